/*
 * Keeps a list of named pictures, each cut into a grid of equal frames, and copies single frames
 * onto a surface pixel by pixel. Pictures enter through Add, directly or by way of
 * AddFromResource, and are held as RGB32. To draw, a frame number is turned into a source
 * rectangle by FrameRect; Draw then clips it against the surface's logical size and writes each
 * remaining pixel into its block of device pixels.
 */
#include "platform/ImageList.h"

#include "platform/DXDraw.h"

#include <algorithm>
#include <vector>

namespace {

char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

// The sizes must match first, since std::equal reads as many characters from B as A has.
bool SameNameIgnoringCase(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char L, char R) {
               return AsciiUpper(L) == AsciiUpper(R);
           });
}

QImage AsRgb32(QImage Picture) {
    return Picture.format() == QImage::Format_RGB32 ? Picture
                                                    : Picture.convertToFormat(QImage::Format_RGB32);
}

} // namespace

// ---- TPictureCollectionItem ----

int TPictureCollectionItem::FrameWidth() const {
    return PatternWidth != 0 ? PatternWidth : Picture.width();
}

int TPictureCollectionItem::FrameHeight() const {
    return PatternHeight != 0 ? PatternHeight : Picture.height();
}

int TPictureCollectionItem::FrameTotal() const {
    const int CellWidth = FrameWidth() + SkipWidth;
    const int CellHeight = FrameHeight() + SkipHeight;
    // Also keeps a zero divisor out of the divisions here and in FrameRect, which calls this
    // first.
    if (CellWidth <= 0 || CellHeight <= 0) {
        return 0; // an empty picture has no frames
    }
    // A column or row counts only when its skip fits too: width 100 with frames of 32 and a skip
    // of 2 gives 100 / 34 = 2 columns.
    return (Picture.width() / CellWidth) * (Picture.height() / CellHeight);
}

QRect TPictureCollectionItem::FrameRect(int Frame) const {
    if (Frame < 0 || Frame >= FrameTotal()) {
        return {};
    }
    const int CellWidth = FrameWidth() + SkipWidth;
    const int CellHeight = FrameHeight() + SkipHeight;
    const int Columns = Picture.width() / CellWidth;
    // With 3 columns of 32 by 32 cells, frame 5 lies in column 2, row 1, at (64, 32).
    return {(Frame % Columns) * CellWidth, (Frame / Columns) * CellHeight, FrameWidth(),
            FrameHeight()};
}

void TPictureCollectionItem::Draw(TDirectDrawSurface& Dest, int X, int Y, int Frame) const {
    const QRect Source = FrameRect(Frame);
    if (Source.isEmpty()) {
        return;
    }
    // The part of the frame that lands on the surface, in surface coordinates; 64-bit so that far
    // away positions cannot overflow.
    const qint64 Left = std::max<qint64>(X, 0);
    const qint64 Top = std::max<qint64>(Y, 0);
    // A 32-wide frame at X = -5 gives Left 0 and Right 27, so copying starts at the frame's column
    // 5.
    const qint64 Right = std::min<qint64>(qint64{X} + Source.width(), Dest.Width());
    const qint64 Bottom = std::min<qint64>(qint64{Y} + Source.height(), Dest.Height());
    if (Left >= Right || Top >= Bottom) {
        return;
    }
    // The list keeps RGB32; a picture assigned directly in another format is converted here.
    const QImage Pixels = Picture.depth() == 32 ? Picture : AsRgb32(Picture);
    QImage& Image = Dest.WritableImage();
    const QRgb Key = ToQRgb(TransparentColor);
    // Each logical pixel covers a block of device pixels (one when not zoomed): the picture is
    // enlarged by repeating pixels, never smoothed.
    std::vector<int> SourceCols;
    for (auto Col = static_cast<int>(Left); Col < Right; ++Col) {
        // One entry per device column, naming the picture column to read; built once and reused
        // for each row. At a fractional scale the repeat count may differ between columns.
        SourceCols.insert(SourceCols.end(), Dest.DevicePos(Col + 1) - Dest.DevicePos(Col),
                          Source.left() + (Col - X));
    }
    const int DeviceLeft = Dest.DevicePos(static_cast<int>(Left));
    for (auto Row = static_cast<int>(Top); Row < Bottom; ++Row) {
        const auto* From =
            reinterpret_cast<const QRgb*>(Pixels.constScanLine(Source.top() + (Row - Y)));
        for (int DeviceRow = Dest.DevicePos(Row); DeviceRow < Dest.DevicePos(Row + 1);
             ++DeviceRow) {
            auto* To = reinterpret_cast<QRgb*>(Image.scanLine(DeviceRow)) + DeviceLeft;
            for (std::size_t I = 0; I < SourceCols.size(); ++I) {
                // Forcing the alpha byte keeps a 32-bit picture's own alpha out of both the key
                // test and the result.
                const QRgb Pixel = From[SourceCols[I]] | 0xFF000000u;
                if (!Transparent || Pixel != Key) {
                    To[I] = Pixel;
                }
            }
        }
    }
}

// ---- TDXImageList ----

TDXImageList::TDXImageList() = default;

TDXImageList::~TDXImageList() = default;

TPictureCollectionItem& TDXImageList::Add(std::string Name, QImage Picture, int PatternWidth,
                                          int PatternHeight, bool SystemMemory) {
    auto Item = std::make_unique<TPictureCollectionItem>();
    Item->Name = std::move(Name);
    Item->Picture = AsRgb32(std::move(Picture));
    Item->PatternWidth = PatternWidth;
    Item->PatternHeight = PatternHeight;
    Item->SystemMemory = SystemMemory;
    FItems.push_back(std::move(Item));
    // Item was moved from above, so the reference comes from the list.
    return *FItems.back();
}

TPictureCollectionItem& TDXImageList::AddFromResource(std::string Name, const QString& ResourcePath,
                                                      int PatternWidth, int PatternHeight,
                                                      bool SystemMemory) {
    QImage Picture(ResourcePath);
    // Checked before Add, so a failed load leaves the list unchanged.
    if (Picture.isNull()) {
        throw EPictureCollectionError("Cannot load image '" + Name + "' from " +
                                      ResourcePath.toStdString());
    }
    return Add(std::move(Name), std::move(Picture), PatternWidth, PatternHeight, SystemMemory);
}

// Add accepts duplicate names; the search runs in insertion order, so the earliest one wins.
TPictureCollectionItem* TDXImageList::FindImage(std::string_view Name) const {
    for (const auto& Item : FItems) {
        if (SameNameIgnoringCase(Item->Name, Name)) {
            return Item.get();
        }
    }
    throw EPictureCollectionError("Image '" + std::string(Name) + "' not found");
}

int TDXImageList::Count() const { return static_cast<int>(FItems.size()); }

TPictureCollectionItem& TDXImageList::Item(int Index) {
    // A negative index becomes a huge unsigned one, so at() throws std::out_of_range for it as
    // well.
    return *FItems.at(static_cast<std::size_t>(Index));
}
