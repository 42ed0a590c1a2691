#include "platform/ImageList.h"

#include "platform/DXDraw.h"

#include <algorithm>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

char AsciiUpper(char C) { return C >= 'a' && C <= 'z' ? static_cast<char>(C - 'a' + 'A') : C; }

bool SameNameIgnoringCase(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char L, char R) {
               return AsciiUpper(L) == AsciiUpper(R);
           });
}

QImage AsRgb32(QImage Picture) {
    return Picture.format() == QImage::Format_RGB32 ? Picture
                                                    : Picture.convertToFormat(QImage::Format_RGB32);
}

// Count pixels of Row onto To; with Transparent, the pixels of colour Key leave To as it was.
void LayRow(QRgb* To, const QRgb* Row, std::size_t Count, bool Transparent, QRgb Key) {
    if (!Transparent) {
        std::memcpy(To, Row, Count * sizeof(QRgb));
        return;
    }
    std::size_t I = 0;
#if defined(__SSE2__)
    // Four pixels at a time: the key's lanes keep To, the others take Row.
    const __m128i Keys = _mm_set1_epi32(static_cast<int>(Key));
    for (; I + 4 <= Count; I += 4) {
        const __m128i Pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Row + I));
        const __m128i Old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(To + I));
        const __m128i Keep = _mm_cmpeq_epi32(Pixels, Keys);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(To + I),
                         _mm_or_si128(_mm_and_si128(Keep, Old), _mm_andnot_si128(Keep, Pixels)));
    }
#endif
    for (; I < Count; ++I) {
        To[I] = Row[I] != Key ? Row[I] : To[I];
    }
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
    if (CellWidth <= 0 || CellHeight <= 0) {
        return 0; // an empty picture has no frames
    }
    return (Picture.width() / CellWidth) * (Picture.height() / CellHeight);
}

QRect TPictureCollectionItem::FrameRect(int Frame) const {
    if (Frame < 0 || Frame >= FrameTotal()) {
        return {};
    }
    const int CellWidth = FrameWidth() + SkipWidth;
    const int CellHeight = FrameHeight() + SkipHeight;
    const int Columns = Picture.width() / CellWidth;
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
    // enlarged by repeating pixels, never smoothed. One device row of the frame is made per
    // logical row and laid on each device row the logical one covers.
    const int DeviceLeft = Dest.DevicePos(static_cast<int>(Left));
    const auto DeviceWidth =
        static_cast<std::size_t>(Dest.DevicePos(static_cast<int>(Right)) - DeviceLeft);
    thread_local std::vector<int> SourceCols;
    thread_local std::vector<QRgb> DeviceRow;
    SourceCols.clear();
    for (auto Col = static_cast<int>(Left); Col < Right; ++Col) {
        SourceCols.insert(SourceCols.end(), Dest.DevicePos(Col + 1) - Dest.DevicePos(Col),
                          Source.left() + (Col - X));
    }
    DeviceRow.resize(DeviceWidth);
    uchar* const Bits = Image.bits(); // scanLine would check for sharing at every row
    const qsizetype Stride = Image.bytesPerLine();
    for (auto Row = static_cast<int>(Top); Row < Bottom; ++Row) {
        const auto* From =
            reinterpret_cast<const QRgb*>(Pixels.constScanLine(Source.top() + (Row - Y)));
        for (std::size_t I = 0; I < DeviceWidth; ++I) {
            DeviceRow[I] = From[SourceCols[I]] | 0xFF000000u;
        }
        const int End = Dest.DevicePos(Row + 1);
        for (int Device = Dest.DevicePos(Row); Device < End; ++Device) {
            auto* To = reinterpret_cast<QRgb*>(Bits + Device * Stride) + DeviceLeft;
            LayRow(To, DeviceRow.data(), DeviceWidth, Transparent, Key);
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
    return *FItems.back();
}

TPictureCollectionItem& TDXImageList::AddFromResource(std::string Name, const QString& ResourcePath,
                                                      int PatternWidth, int PatternHeight,
                                                      bool SystemMemory) {
    QImage Picture(ResourcePath);
    if (Picture.isNull()) {
        throw EPictureCollectionError("Cannot load image '" + Name + "' from " +
                                      ResourcePath.toStdString());
    }
    return Add(std::move(Name), std::move(Picture), PatternWidth, PatternHeight, SystemMemory);
}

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
    return *FItems.at(static_cast<std::size_t>(Index));
}
