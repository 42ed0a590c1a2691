#include "platform/ImageList.h"

#include "platform/DXDraw.h"

#include <algorithm>
#include <cstring>
#include <utility>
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

using TSpans = std::vector<std::pair<int, int>>;

// The spans [first, end) of the Count pixels of Row that are drawn: all of them, or with
// Transparent the runs of pixels other than Key (those of Key leave the surface as it was).
void DrawnSpans(const QRgb* Row, int Count, bool Transparent, QRgb Key, TSpans& Spans) {
    Spans.clear();
    if (!Transparent) {
        Spans.emplace_back(0, Count);
        return;
    }
    for (int I = 0; I < Count;) {
        while (I < Count && (Row[I] | 0xFF000000u) == Key) {
            ++I;
        }
        const int First = I;
        while (I < Count && (Row[I] | 0xFF000000u) != Key) {
            ++I;
        }
        if (I > First) {
            Spans.emplace_back(First, I);
        }
    }
}

// Writes the logical pixels Begin..End of From (counted from logical column First) onto Line
// (a device row counted from DeviceLeft), each over its device columns; then turns Begin and
// End into device columns.
void EnlargeSpan(const TDirectDrawSurface& Dest, int First, int DeviceLeft, const QRgb* From,
                 int& SpanBegin, int& SpanEnd, QRgb* Line) {
    // Copies: Line's pixels may alias the span's ints, which the loops would then reload.
    const int Begin = SpanBegin;
    const int End = SpanEnd;
    const int DeviceBegin = Dest.DevicePos(First + Begin) - DeviceLeft;
    const int DeviceEnd = Dest.DevicePos(First + End) - DeviceLeft;
    const int Count = End - Begin;
    if (DeviceEnd - DeviceBegin == Count) { // one device pixel each
        for (int Col = Begin; Col < End; ++Col) {
            Line[DeviceBegin + (Col - Begin)] = From[Col] | 0xFF000000u;
        }
    } else if (DeviceEnd - DeviceBegin == 2 * Count && Dest.Scale() == 2) { // two each
        for (int Col = Begin; Col < End; ++Col) {
            const QRgb Pixel = From[Col] | 0xFF000000u;
            Line[DeviceBegin + 2 * (Col - Begin)] = Pixel;
            Line[DeviceBegin + 2 * (Col - Begin) + 1] = Pixel;
        }
    } else {
        for (int Col = Begin; Col < End; ++Col) {
            std::fill(Line + (Dest.DevicePos(First + Col) - DeviceLeft),
                      Line + (Dest.DevicePos(First + Col + 1) - DeviceLeft),
                      From[Col] | 0xFF000000u);
        }
    }
    SpanBegin = DeviceBegin;
    SpanEnd = DeviceEnd;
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
    // enlarged by repeating pixels, never smoothed. The drawn runs of a logical row are enlarged
    // onto its first device row and copied from there onto the others it covers.
    const auto First = static_cast<int>(Left);
    const int DeviceLeft = Dest.DevicePos(First);
    thread_local TSpans Spans;
    uchar* const Bits = Image.bits(); // scanLine would check for sharing at every row
    const qsizetype Stride = Image.bytesPerLine();
    for (auto Row = static_cast<int>(Top); Row < Bottom; ++Row) {
        const auto* From =
            reinterpret_cast<const QRgb*>(Pixels.constScanLine(Source.top() + (Row - Y))) +
            (Source.left() + (First - X));
        DrawnSpans(From, static_cast<int>(Right) - First, Transparent, Key, Spans);
        const int FirstDevice = Dest.DevicePos(Row);
        auto* const Line = reinterpret_cast<QRgb*>(Bits + FirstDevice * Stride) + DeviceLeft;
        for (auto& [Begin, End] : Spans) {
            EnlargeSpan(Dest, First, DeviceLeft, From, Begin, End, Line);
        }
        const int Past = Dest.DevicePos(Row + 1);
        for (int Device = FirstDevice + 1; Device < Past; ++Device) {
            auto* To = reinterpret_cast<QRgb*>(Bits + Device * Stride) + DeviceLeft;
            for (const auto& [Begin, End] : Spans) {
                std::memcpy(To + Begin, Line + Begin,
                            static_cast<std::size_t>(End - Begin) * sizeof(QRgb));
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
