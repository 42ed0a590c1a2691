/*
 * Composes two images from the program's pictures: a labelled, enlarged sheet and a scene
 * assembled at true size. For the sheet, SheetEntries renders the pictures, ShownSize measures
 * each block, DrawContactSheet assigns positions by index and DrawEntry paints; measuring and
 * painting repeat the same arithmetic, so they must change together. Fonts are used there, so a
 * QGuiApplication has to exist first. The scene needs no text and pastes frames pixel by pixel,
 * later ones covering earlier ones.
 */
#include "ContactSheet.h"

#include "PixelCanvas.h"
#include "ScenePictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int Zoom = 3;
constexpr int Margin = 24;
constexpr int FrameGap = 6;
constexpr int LabelHeight = 22;

struct TSheetEntry {
    const char* Name;
    QImage Picture;
    int FrameWidth;
    int PerRow; // frames shown side by side before the strip wraps
};

// Integer division drops leftover columns, and FrameWidth must not be zero. A strip 600 wide with
// 60-pixel frames gives 10.
int FrameCount(const TSheetEntry& Entry) { return Entry.Picture.width() / Entry.FrameWidth; }

QString LabelOf(const TSheetEntry& Entry) {
    QString Label = QString("%1  %2 \u00d7 %3")
                        .arg(Entry.Name)
                        .arg(Entry.Picture.width())
                        .arg(Entry.Picture.height());
    if (FrameCount(Entry) > 1) {
        Label += QString(", %1 frames").arg(FrameCount(Entry));
    }
    return Label;
}

QFont LabelFont() {
    QFont Font("DejaVu Sans");
    Font.setPixelSize(14);
    return Font;
}

QSize ShownSize(const TSheetEntry& Entry) {
    const int Frames = FrameCount(Entry);
    const int Columns = std::min(Frames, Entry.PerRow);
    // Rounds up so that a part-filled last row still gets its height. Ten 60 x 18 frames at 5 per
    // row take 2 rows: 5 * 180 + 4 * 6 = 924 wide, 2 * 54 + 6 + 22 = 136 high.
    const int Rows = (Frames + Entry.PerRow - 1) / Entry.PerRow;
    const int Label = QFontMetrics(LabelFont()).horizontalAdvance(LabelOf(Entry));
    // A label wider than its frames sets the width, which keeps it clear of the next entry on the
    // line.
    return {std::max(Label, Columns * Entry.FrameWidth * Zoom + (Columns - 1) * FrameGap),
            Rows * Entry.Picture.height() * Zoom + (Rows - 1) * FrameGap + LabelHeight};
}

// Frames are shown apart, so the strips read as what the sprites pick from.
void DrawEntry(QPainter& Painter, const TSheetEntry& Entry, QPoint At) {
    Painter.setPen(QColor(220, 220, 220));
    Painter.drawText(QRect(At.x(), At.y(), 1000, LabelHeight - 4), Qt::AlignLeft | Qt::AlignBottom,
                     LabelOf(Entry));
    const int Height = Entry.Picture.height();
    for (int Frame = 0; Frame < FrameCount(Entry); ++Frame) {
        const QImage Cut =
            Entry.Picture.copy(Frame * Entry.FrameWidth, 0, Entry.FrameWidth, Height);
        const int Column = Frame % Entry.PerRow;
        const int Row = Frame / Entry.PerRow;
        const QPoint Corner(At.x() + Column * (Entry.FrameWidth * Zoom + FrameGap),
                            At.y() + LabelHeight + Row * (Height * Zoom + FrameGap));
        // Nearest-neighbour scaling keeps every source pixel a hard-edged square; smoothing would
        // blend neighbours.
        Painter.drawImage(
            Corner, Cut.scaled(Cut.size() * Zoom, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
}

std::vector<TSheetEntry> SheetEntries() {
    // Both tables match ScenePictures() by position. Adding or reordering pictures means updating
    // them and the index lists in DrawContactSheet.
    const std::array<int, 9> FrameWidths{226, 108, 60, 25, 20, 20, 20, 20, 30};
    const std::array<int, 9> PerRow{1, 1, 5, 2, 10, 10, 10, 10, 1};
    std::vector<TSheetEntry> Entries;
    for (std::size_t I = 0; I < ScenePictures().size(); ++I) {
        const TPicturePainter& Picture = ScenePictures()[I];
        Entries.push_back({Picture.Name, Picture.Draw(), FrameWidths[I], PerRow[I]});
    }
    return Entries;
}

} // namespace

QImage DrawContactSheet() {
    const std::vector<TSheetEntry> Entries = SheetEntries();
    // The cylinder on the left; the other pictures stacked on the right, the arrow, piston and
    // glyph side by side on the first line.
    const QSize Engine = ShownSize(Entries[0]);
    const int RightX = Margin + Engine.width() + Margin;
    std::vector<QPoint> Places(Entries.size());
    Places[0] = {Margin, Margin};
    int Y = Margin;
    int X = RightX;
    int LineHeight = 0;
    int Right = RightX;
    for (const std::size_t I : {1u, 3u, 8u}) {
        Places[I] = {X, Y};
        X += ShownSize(Entries[I]).width() + 2 * Margin;
        LineHeight = std::max(LineHeight, ShownSize(Entries[I]).height());
    }
    // Takes back the gap added after the last picture of the line.
    Right = std::max(Right, X - 2 * Margin);
    Y += LineHeight + Margin;
    for (const std::size_t I : {2u, 4u, 5u, 6u, 7u}) {
        Places[I] = {RightX, Y};
        Y += ShownSize(Entries[I]).height() + Margin;
        Right = std::max(Right, RightX + ShownSize(Entries[I]).width());
    }
    // The note goes below whichever column ends lower; Y already includes its margin.
    const QRect Note(Margin, std::max(Y, Margin + Engine.height() + Margin), Right - Margin,
                     LabelHeight);
    QImage Sheet(Right + Margin, Note.bottom() + Margin, QImage::Format_RGB32);
    Sheet.fill(QColor(46, 46, 50));
    QPainter Painter(&Sheet);
    Painter.setFont(LabelFont());
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        DrawEntry(Painter, Entries[I], Places[I]);
    }
    Painter.setPen(QColor(160, 160, 160));
    Painter.drawText(Note, Qt::AlignLeft | Qt::AlignVCenter,
                     QString("Enlarged %1 times. Black is transparent in the scene; strips are "
                             "shown frame by frame.")
                         .arg(Zoom));
    return Sheet;
}

namespace {

// Draws one frame with black transparent, as the sprites do.
void DrawSprite(QImage& Scene, const QImage& Picture, int FrameWidth, int Frame, int X, int Y) {
    for (int Row = 0; Row < Picture.height(); ++Row) {
        for (int Column = 0; Column < FrameWidth; ++Column) {
            const QRgb Pixel = Picture.pixel(Frame * FrameWidth + Column, Row);
            // The mask ignores alpha, which is 255 even for black in an opaque image. The bounds
            // test clips sprites that overhang the scene.
            if ((Pixel & 0xFFFFFFu) != 0 && Scene.rect().contains(X + Column, Y + Row)) {
                Scene.setPixel(X + Column, Y + Row, Pixel);
            }
        }
    }
}

} // namespace

QImage DrawTestScene() {
    QImage Scene(400, 400, QImage::Format_RGB32);
    Scene.fill(qRgb(0, 0, 0));
    const QImage Flames = DrawFlames(0);
    constexpr int PistonY = 150;
    TPictureRandom Random(0x5CE7E);
    for (int I = 0; I < 40; ++I) {
        // A fixed scatter over the chamber above the piston.
        const int X = 62 + Random.Next(88);
        // Y reaches at most 62 + 71 = 133, so the lowest 20-pixel cells end at 152, slightly
        // behind the piston drawn later. The order of the Random calls fixes the scatter.
        const int Y = 62 + Random.Next(PistonY - 78);
        DrawSprite(Scene, Flames, 20, 3 + Random.Next(3), X, Y);
    }
    DrawSprite(Scene, DrawArrow(), 25, 1, 70, 70);
    // The engine's bore starts at column 59 and is pasted at 10, hence 69; the piston's 108
    // columns fill it exactly.
    DrawSprite(Scene, DrawPiston(), 108, 0, 69, PistonY);
    DrawSprite(Scene, DrawSpark(), 60, 5, 93, 61);
    // Comes last so that the walls cover flames starting left of the bore, at 62 to 68.
    DrawSprite(Scene, DrawEngine(), 226, 0, 10, 10);
    return Scene;
}
