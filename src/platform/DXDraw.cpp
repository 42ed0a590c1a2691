#include "platform/DXDraw.h"

#include "platform/LineRaster.h"

#include <QFont>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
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

// The device pixels of one logical pixel along each axis (lines are this thick when zoomed).
int Thickness(qreal Scale) { return std::max(1, static_cast<int>(std::ceil(Scale))); }

QSize DeviceSize(int Width, int Height, qreal Scale) {
    return {static_cast<int>(std::floor(Width * Scale)),
            static_cast<int>(std::floor(Height * Scale))};
}

QImage NewSurfaceImage(int Width, int Height, qreal Scale) {
    QImage Image(DeviceSize(std::max(0, Width), std::max(0, Height), Scale), QImage::Format_RGB32);
    Image.setDotsPerMeterX(DotsPerMetre96);
    Image.setDotsPerMeterY(DotsPerMetre96);
    Image.setDevicePixelRatio(Scale);
    return Image;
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
    QImage& Image = FOwner.WritableImage();
    const TPixelBlock Block{reinterpret_cast<std::uint32_t*>(Image.bits()), Image.width(),
                            Image.height(), Image.bytesPerLine() / 4};
    const std::uint32_t Color = ToQRgb(Pen.Color);
    const qreal Scale = FOwner.Scale();
    if (Scale == 1) {
        RasterLine(Block, X0, Y0, X1, Y1, Color);
        return;
    }
    // Zoomed: the same rule at the device resolution, repeated across the line to make it one
    // logical pixel thick; along the line it still ends before the end pixel.
    const int Band = Thickness(Scale);
    const int DX0 = FOwner.DevicePos(X0);
    const int DY0 = FOwner.DevicePos(Y0);
    const int DX1 = FOwner.DevicePos(X1);
    const int DY1 = FOwner.DevicePos(Y1);
    const bool XMajor = std::abs(std::int64_t{DX1} - DX0) >= std::abs(std::int64_t{DY1} - DY0);
    for (int Offset = 0; Offset < Band; ++Offset) {
        const int Dx = XMajor ? 0 : Offset;
        const int Dy = XMajor ? Offset : 0;
        RasterLine(Block, DX0 + Dx, DY0 + Dy, DX1 + Dx, DY1 + Dy, Color);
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
    QImage& Image = FOwner.WritableImage();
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

TDirectDrawSurface::TDirectDrawSurface(int Width, int Height, qreal Scale)
    : FWidth(std::max(0, Width))
    , FHeight(std::max(0, Height))
    , FScale(Scale)
    , FImage(NewSurfaceImage(FWidth, FHeight, Scale))
    , FCanvas(std::make_unique<TDirectDrawSurfaceCanvas>(*this)) {
    MapDevicePositions();
    FImage.fill(ToQRgb(clBlack));
}

void TDirectDrawSurface::SetScale(qreal Value) {
    if (Value == FScale || !(Value > 0)) {
        return;
    }
    FCanvas->Release();
    Refresh();
    QImage Enlarged = FImage.scaled(DeviceSize(FWidth, FHeight, Value), Qt::IgnoreAspectRatio,
                                    Qt::FastTransformation);
    FImage = NewSurfaceImage(FWidth, FHeight, Value);
    if (!Enlarged.isNull()) {
        Enlarged.setDevicePixelRatio(Value);
        QPainter P(&FImage);
        P.drawImage(QPoint(0, 0), Enlarged);
    }
    FScale = Value;
    MapDevicePositions();
}

int TDirectDrawSurface::ScaledPos(int V) const {
    return FScale == 1 ? V : static_cast<int>(std::floor(V * FScale));
}

void TDirectDrawSurface::MapDevicePositions() {
    FDevicePos.resize(static_cast<std::size_t>(std::max(FWidth, FHeight)) + 2);
    for (std::size_t V = 0; V < FDevicePos.size(); ++V) {
        FDevicePos[V] = ScaledPos(static_cast<int>(V));
    }
}

TDirectDrawSurface::~TDirectDrawSurface() { FCanvas->Release(); }

int TDirectDrawSurface::Width() const { return FWidth; }

int TDirectDrawSurface::Height() const { return FHeight; }

void TDirectDrawSurface::Fill(TColor Pixel) {
    FStaleFrom = nullptr; // every row is replaced
    WritableImage().fill(ToQRgb(Pixel));
}

TDirectDrawSurfaceCanvas& TDirectDrawSurface::Canvas() { return *FCanvas; }

QImage& TDirectDrawSurface::Image() {
    Refresh();
    return FImage;
}

const QImage& TDirectDrawSurface::Image() const {
    Refresh();
    return FImage;
}

void TDirectDrawSurface::HandOver(QImage& Presented, int First, int Last) {
    FCanvas->Release();
    Refresh();
    const qreal Ratio = Presented.devicePixelRatio();
    FImage.swap(Presented);
    // Both are now the only holders of their pixels (or shared with a copy someone took): the
    // ratios change without copying.
    Presented.setDevicePixelRatio(Ratio);
    FImage.setDevicePixelRatio(FScale);
    FStaleFrom = &Presented;
    FStaleFirst = First;
    FStaleLast = Last;
}

void TDirectDrawSurface::Refresh() const {
    if (FStaleFrom == nullptr) {
        return;
    }
    const QImage& From = *FStaleFrom;
    FStaleFrom = nullptr;
    const auto RowBytes = static_cast<std::size_t>(FImage.width()) * 4;
    for (int Row = FStaleFirst; Row <= FStaleLast; ++Row) {
        std::memcpy(FImage.scanLine(Row), From.constScanLine(Row), RowBytes);
    }
}

QImage& TDirectDrawSurface::WritableImage() {
    Refresh();
    // A copy taken elsewhere shares the pixels; writing would then move them away from under an
    // open painter, so the painter goes first.
    if (!FImage.isDetached()) {
        FCanvas->Release();
    }
    return FImage;
}

TColor TDirectDrawSurface::Pixels(int X, int Y) const {
    if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) {
        return 0;
    }
    Refresh();
    const int Dx = DevicePos(X);
    const int Dy = DevicePos(Y);
    if (Dx >= FImage.width() || Dy >= FImage.height()) {
        return 0;
    }
    return FromQRgb(reinterpret_cast<const QRgb*>(FImage.constScanLine(Dy))[Dx]);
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
    ++FFlipCount;
    if (FPresented.size() != Back.size() || FPresented.format() != Back.format()) {
        FPresented = Back.copy();
        // The widget is as large in its own pixels as the image is in device pixels.
        FPresented.setDevicePixelRatio(1);
        update();
        return;
    }
    if (Back.isNull()) {
        return;
    }
    // Repaint only the band of rows that changed: most of a zoomed frame is the same. Its ends
    // are found by comparing from the top and from the bottom; then the pictures trade places,
    // the back surface getting the band back only when it is read before its next Fill (a frame
    // that starts with a Fill copies nothing).
    const auto RowBytes = static_cast<std::size_t>(Back.width()) * 4;
    const auto Same = [&](int Row) {
        return std::memcmp(FPresented.constScanLine(Row), Back.constScanLine(Row), RowBytes) == 0;
    };
    int First = 0;
    while (First < Back.height() && Same(First)) {
        ++First;
    }
    if (First == Back.height()) {
        return;
    }
    int Last = Back.height() - 1;
    while (Last > First && Same(Last)) {
        --Last;
    }
    FSurface->HandOver(FPresented, First, Last);
    update(QRect(0, First, Back.width(), Last - First + 1));
}

const QImage& TDXDraw::Presented() const { return FPresented; }

int TDXDraw::FlipCount() const { return FFlipCount; }

void TDXDraw::SetScale(qreal Value) {
    if (Value == FSurface->Scale() || !(Value > 0)) {
        return;
    }
    FSurface->SetScale(Value);
    // Until the next frame, the last one enlarged.
    FPresented =
        FPresented.scaled(FSurface->Image().size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QSize Size = FSurface->Image().size();
    setFixedSize(Size);
    update();
}

qreal TDXDraw::Scale() const { return FSurface->Scale(); }

void TDXDraw::paintEvent(QPaintEvent* Event) {
    QPainter P(this);
    // One presented pixel per widget pixel: the picture was made at this size, never rescaled.
    P.drawImage(Event->rect(), FPresented, Event->rect());
    if (hasFocus()) {
        // White outside, black dashes inside: seen on the dark scene and on a light picture.
        // Each line 2 px at 100 %, as wide again at every zoom step.
        const int Width = std::max(2, qRound(2 * Scale()));
        const QRect Edge =
            rect().adjusted(Width / 2, Width / 2, -(Width + 1) / 2, -(Width + 1) / 2);
        P.setBrush(Qt::NoBrush);
        P.setPen(QPen(Qt::white, Width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        P.drawRect(Edge);
        P.setPen(QPen(Qt::black, Width, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
        P.drawRect(Edge.adjusted(Width, Width, -Width, -Width));
    }
}

void TDXDraw::focusInEvent(QFocusEvent* Event) {
    QWidget::focusInEvent(Event);
    update();
}

void TDXDraw::focusOutEvent(QFocusEvent* Event) {
    QWidget::focusOutEvent(Event);
    update();
}
