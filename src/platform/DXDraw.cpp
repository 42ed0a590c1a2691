#include "platform/DXDraw.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

// 96 pixels per inch, in the image's dots per metre.
constexpr int DotsPerMetre96 = 3780;

// The pixel height of a point size at 96 dpi, rounded as the classic font mapper does.
int PixelHeight(int PointSize) {
    const int Scaled = PointSize * 96;
    return Scaled >= 0 ? (Scaled + 36) / 72 : -((-Scaled + 36) / 72);
}

// Lines between far-apart ints need more than 64 bits for their error terms.
__extension__ using TWide = __int128;

// The minor-axis offset of step I of a line with major length Major and minor length Minor:
// the nearest whole number to I * Minor / Major, halves rounded down (towards the start).

std::int64_t MinorOffset(std::int64_t I, std::int64_t Major, std::int64_t Minor) {
    return static_cast<std::int64_t>((2 * TWide{I} * Minor + Major - 1) / (2 * TWide{Major}));
}

// The first step I in [Lo, Hi) whose minor offset is at least Bound, or Hi when none is.
std::int64_t FirstStepReaching(std::int64_t Lo, std::int64_t Hi, std::int64_t Major,
                               std::int64_t Minor, std::int64_t Bound) {
    while (Lo < Hi) {
        const std::int64_t Mid = Lo + (Hi - Lo) / 2;
        if (MinorOffset(Mid, Major, Minor) >= Bound) {
            Hi = Mid;
        } else {
            Lo = Mid + 1;
        }
    }
    return Lo;
}

// The steps [First, Last) of a walk from Start in direction Sign that stay inside [0, Size).
void ClipSteps(std::int64_t Start, int Sign, std::int64_t Size, std::int64_t& First,
               std::int64_t& Last) {
    // Position after I steps: Start + Sign * I.
    const std::int64_t Lo = Sign > 0 ? -Start : Start - (Size - 1);
    const std::int64_t Hi = Sign > 0 ? Size - Start : Start + 1;
    First = std::max(First, Lo);
    Last = std::min(Last, Hi);
}

} // namespace

// ---- TDirectDrawSurfaceCanvas ----

TDirectDrawSurfaceCanvas::TDirectDrawSurfaceCanvas(TDirectDrawSurface& Owner)
    : FOwner(Owner) {}

TDirectDrawSurfaceCanvas::~TDirectDrawSurfaceCanvas() { Release(); }

void TDirectDrawSurfaceCanvas::MoveTo(int X, int Y) {
    FPenX = X;
    FPenY = Y;
}

void TDirectDrawSurfaceCanvas::LineTo(int X, int Y) {
    if (Pen.Width <= 1) {
        ThinLine(FPenX, FPenY, X, Y);
    } else {
        WideLine(FPenX, FPenY, X, Y);
    }
    FPenX = X;
    FPenY = Y;
}

void TDirectDrawSurfaceCanvas::ThinLine(int X0, int Y0, int X1, int Y1) {
    QImage& Image = FOwner.DirectImage();
    const std::int64_t Dx = std::int64_t{X1} - X0;
    const std::int64_t Dy = std::int64_t{Y1} - Y0;
    const bool XMajor = (Dx < 0 ? -Dx : Dx) >= (Dy < 0 ? -Dy : Dy);
    const std::int64_t Major = XMajor ? (Dx < 0 ? -Dx : Dx) : (Dy < 0 ? -Dy : Dy);
    if (Major == 0) {
        return; // the end pixel is excluded, and here it is the only one
    }
    const std::int64_t Minor = XMajor ? (Dy < 0 ? -Dy : Dy) : (Dx < 0 ? -Dx : Dx);
    const int MajorSign = (XMajor ? Dx : Dy) < 0 ? -1 : 1;
    const int MinorSign = (XMajor ? Dy : Dx) < 0 ? -1 : 1;
    const std::int64_t MajorStart = XMajor ? X0 : Y0;
    const std::int64_t MinorStart = XMajor ? Y0 : X0;
    const std::int64_t MajorSize = XMajor ? Image.width() : Image.height();
    const std::int64_t MinorSize = XMajor ? Image.height() : Image.width();

    // Clip by steps rather than walking pixels that lie off the surface.
    std::int64_t First = 0;
    std::int64_t Last = Major;
    ClipSteps(MajorStart, MajorSign, MajorSize, First, Last);
    // The minor offset never decreases, so the steps inside the minor range are one run.
    const std::int64_t MinorLo = MinorSign > 0 ? -MinorStart : MinorStart - (MinorSize - 1);
    const std::int64_t MinorHi = MinorSign > 0 ? MinorSize - MinorStart : MinorStart + 1;
    if (First >= Last || MinorHi <= 0 || MinorLo >= MinorHi) {
        return;
    }
    First = std::max(First, FirstStepReaching(First, Last, Major, Minor, MinorLo));
    Last = std::min(Last, FirstStepReaching(First, Last, Major, Minor, MinorHi));

    const QRgb Color = ToQRgb(Pen.Color);
    for (std::int64_t I = First; I < Last; ++I) {
        const std::int64_t A = MajorStart + MajorSign * I;
        const std::int64_t B = MinorStart + MinorSign * MinorOffset(I, Major, Minor);
        const int Px = static_cast<int>(XMajor ? A : B);
        const int Py = static_cast<int>(XMajor ? B : A);
        reinterpret_cast<QRgb*>(Image.scanLine(Py))[Px] = Color;
    }
}

void TDirectDrawSurfaceCanvas::WideLine(int X0, int Y0, int X1, int Y1) {
    QPainter& P = Painter();
    P.setRenderHint(QPainter::Antialiasing, false);
    P.setPen(QPen(QColor(ToQRgb(Pen.Color)), Pen.Width, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(X0, Y0, X1, Y1);
}

QFont TDirectDrawSurfaceCanvas::CurrentFont() const {
    QFont Result(Font.Name);
    Result.setPixelSize(std::max(1, PixelHeight(Font.Size)));
    Result.setBold((Font.Style & fsBold) != 0);
    Result.setItalic((Font.Style & fsItalic) != 0);
    Result.setUnderline((Font.Style & fsUnderline) != 0);
    Result.setStrikeOut((Font.Style & fsStrikeOut) != 0);
    // Smoothed edges: at 8 points an outline font without them reads badly on a classroom screen.
    Result.setStyleStrategy(QFont::PreferAntialias);
    return Result;
}

const QFontMetrics& TDirectDrawSurfaceCanvas::Metrics() {
    if (!FCachedFont || FCachedName != Font.Name || FCachedSize != Font.Size ||
        FCachedStyle != Font.Style) {
        FCachedFont = std::make_unique<QFont>(CurrentFont());
        FCachedMetrics = std::make_unique<QFontMetrics>(*FCachedFont, &FOwner.Image());
        FCachedName = Font.Name;
        FCachedSize = Font.Size;
        FCachedStyle = Font.Style;
    }
    return *FCachedMetrics;
}

void TDirectDrawSurfaceCanvas::TextOut(int X, int Y, const QString& Text) {
    const QFontMetrics& TextMetrics = Metrics();
    QPainter& P = Painter();
    const int Advance = TextMetrics.horizontalAdvance(Text);
    if (Brush.Style == bsSolid) {
        P.fillRect(QRect(X, Y, Advance, TextMetrics.height()), QColor(ToQRgb(Brush.Color)));
    }
    P.setFont(*FCachedFont);
    P.setPen(QColor(ToQRgb(Font.Color)));
    P.drawText(X, Y + TextMetrics.ascent(), Text);
    // The pen ends up after the text, as on the classic canvas.
    MoveTo(X + Advance, Y);
}

int TDirectDrawSurfaceCanvas::TextWidth(const QString& Text) {
    return Metrics().horizontalAdvance(Text);
}

int TDirectDrawSurfaceCanvas::TextHeight(const QString&) { return Metrics().height(); }

QPainter& TDirectDrawSurfaceCanvas::Painter() {
    // DirectImage ends a painter whose pixels someone else has come to share; a new one then
    // paints on pixels of the surface's own.
    QImage& Image = FOwner.DirectImage();
    if (!FPainter) {
        FPainter = std::make_unique<QPainter>(&Image);
    }
    return *FPainter;
}

void TDirectDrawSurfaceCanvas::Release() {
    if (FPainter) {
        FPainter->end();
        FPainter.reset();
    }
}

bool TDirectDrawSurfaceCanvas::Active() const { return FPainter != nullptr; }

// ---- TDirectDrawSurface ----

TDirectDrawSurface::TDirectDrawSurface(int Width, int Height)
    : FImage(std::max(0, Width), std::max(0, Height), QImage::Format_RGB32)
    , FCanvas(std::make_unique<TDirectDrawSurfaceCanvas>(*this)) {
    FImage.setDotsPerMeterX(DotsPerMetre96);
    FImage.setDotsPerMeterY(DotsPerMetre96);
    FImage.fill(ToQRgb(clBlack));
}

TDirectDrawSurface::~TDirectDrawSurface() { FCanvas->Release(); }

int TDirectDrawSurface::Width() const { return FImage.width(); }

int TDirectDrawSurface::Height() const { return FImage.height(); }

void TDirectDrawSurface::Fill(TColor Pixel) { DirectImage().fill(ToQRgb(Pixel)); }

TDirectDrawSurfaceCanvas& TDirectDrawSurface::Canvas() { return *FCanvas; }

QImage& TDirectDrawSurface::Image() { return FImage; }

const QImage& TDirectDrawSurface::Image() const { return FImage; }

QImage& TDirectDrawSurface::DirectImage() {
    // A copy taken elsewhere shares the pixels; writing would then move them away from under an
    // open painter, so the painter goes first.
    if (!FImage.isDetached()) {
        FCanvas->Release();
    }
    return FImage;
}

TColor TDirectDrawSurface::Pixels(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= FImage.width() || Y >= FImage.height()) {
        return 0;
    }
    return FromQRgb(reinterpret_cast<const QRgb*>(FImage.constScanLine(Y))[X]);
}

// ---- TDXDraw ----

TDXDraw::TDXDraw(int SurfaceWidth, int SurfaceHeight, QWidget* Parent)
    : QWidget(Parent)
    , FSurfaceWidth(std::max(0, SurfaceWidth))
    , FSurfaceHeight(std::max(0, SurfaceHeight))
    , FSurface(std::make_unique<TDirectDrawSurface>(FSurfaceWidth, FSurfaceHeight))
    , FPresented(FSurface->Image().copy()) {
    setFixedSize(FSurfaceWidth, FSurfaceHeight);
    // Every pixel comes from the presented image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Initialize();
}

TDXDraw::~TDXDraw() = default;

bool TDXDraw::CanDraw() const { return FInitialized && FSurface != nullptr; }

bool TDXDraw::Initialized() const { return FInitialized; }

void TDXDraw::Finalize() {
    FSurface->Canvas().Release();
    FInitialized = false;
}

void TDXDraw::Initialize() { FInitialized = true; }

TDirectDrawSurface& TDXDraw::Surface() { return *FSurface; }

const TDirectDrawSurface& TDXDraw::Surface() const { return *FSurface; }

void TDXDraw::Flip() {
    FSurface->Canvas().Release();
    const QImage& Back = FSurface->Image();
    if (FPresented.size() != Back.size() || FPresented.format() != Back.format()) {
        FPresented = Back.copy();
    } else if (!Back.isNull()) {
        // Copy into the presented image's own pixels: it never shares them with the back surface.
        std::memcpy(FPresented.bits(), Back.constBits(),
                    static_cast<std::size_t>(Back.sizeInBytes()));
    }
    ++FFlipCount;
    update();
}

const QImage& TDXDraw::Presented() const { return FPresented; }

int TDXDraw::FlipCount() const { return FFlipCount; }

void TDXDraw::paintEvent(QPaintEvent* Event) {
    QPainter P(this);
    P.drawImage(Event->rect(), FPresented, Event->rect());
}
