// Drawing surfaces at a zoom: logical coordinates, device pixels, crisp text and lines, sprites
// enlarged without smoothing.
#include "platform/DXDraw.h"

#include "platform/ImageList.h"

#include <QPaintEvent>
#include <QTest>

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

using TPixel = std::pair<int, int>;

TColor DevicePixel(const TDirectDrawSurface& Surface, int X, int Y) {
    // X and Y are device pixels and must lie inside the image, unlike those of Surface.Pixels,
    // which takes logical coordinates and answers 0 outside the surface.
    return FromQRgb(Surface.Image().pixel(X, Y));
}

// The bounds of the device pixels that are not black.
QRect DeviceInk(const TDirectDrawSurface& Surface) {
    // Stays null when everything is black, so a caller can tell missing text by isEmpty().
    QRect Result;
    const QImage& Image = Surface.Image();
    for (int Y = 0; Y < Image.height(); ++Y) {
        for (int X = 0; X < Image.width(); ++X) {
            if (FromQRgb(Image.pixel(X, Y)) != clBlack) {
                Result |= QRect(X, Y, 1, 1);
            }
        }
    }
    return Result;
}

TEST(DXDrawZoomTest, ASurfaceAtScaleTwoHoldsFourDevicePixelsPerLogicalOne) {
    TDirectDrawSurface Surface(40, 30, 2);
    EXPECT_EQ(Surface.Width(), 40);
    EXPECT_EQ(Surface.Height(), 30);
    EXPECT_EQ(Surface.Image().size(), QSize(80, 60));
    EXPECT_EQ(Surface.Image().devicePixelRatio(), 2);
    EXPECT_EQ(Surface.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(Surface.Pixels(39, 29), clBlack);
    EXPECT_EQ(Surface.Pixels(40, 0), 0u);
    Surface.Fill(clBlue);
    EXPECT_EQ(Surface.Pixels(39, 29), clBlue);
    // The last device pixel of the 80 x 60 image. Filling 40 x 30 device pixels instead of logical
    // ones would leave it black.
    EXPECT_EQ(DevicePixel(Surface, 79, 59), clBlue);
}

struct TScaleCase {
    // Factor from logical to device pixels; it need not be a whole number.
    qreal Scale;
    QSize Device;
};

TEST(DXDrawZoomTest, DeviceSizeAndPositionsFollowTheScale) {
    const TScaleCase Cases[] = {
        {1, {400, 400}}, {1.5, {600, 600}}, {2, {800, 800}}, {2.25, {900, 900}}};
    for (const TScaleCase& C : Cases) {
        TDirectDrawSurface Surface(400, 400, C.Scale);
        EXPECT_EQ(Surface.Image().size(), C.Device) << C.Scale;
        // Positions are cut down to whole device pixels: at 2.25 the logical 10 is 22.5 and
        // becomes 22.
        EXPECT_EQ(Surface.DevicePos(10), static_cast<int>(10 * C.Scale)) << C.Scale;
        // The position one past the last logical pixel is the device width, so the logical pixels
        // fill the image without a gap or an overhang.
        EXPECT_EQ(Surface.DevicePos(400), C.Device.width()) << C.Scale;
    }
}

// A straight line covers whole logical pixels at the device resolution, end pixel excluded.
TEST(DXDrawZoomTest, StraightLinesAreOneLogicalPixelThickAndKeepTheirEnds) {
    TDirectDrawSurface Surface(20, 20, 2);
    Surface.Canvas().Pen.Color = clRed;
    Surface.Canvas().MoveTo(2, 3);
    Surface.Canvas().LineTo(12, 3);
    Surface.Canvas().MoveTo(15, 2);
    Surface.Canvas().LineTo(15, 9);
    for (int X = 0; X < 20; ++X) {
        // The horizontal line covers columns 2 to 11. Column 15 belongs to the vertical line,
        // which passes through row 3 on its way from row 2 to row 8.
        EXPECT_EQ(Surface.Pixels(X, 3) == clRed, (X >= 2 && X < 12) || X == 15) << X;
    }
    for (int Y = 0; Y < 20; ++Y) {
        EXPECT_EQ(Surface.Pixels(15, Y) == clRed, (Y >= 2 && Y < 9) || Y == 3) << Y;
    }
    // At scale 2 the logical columns 2 to 11 are device columns 4 to 23, and row 3 is device rows
    // 6 and 7. The rows on either side, 5 and 8, must stay black.
    for (int X = 4; X < 24; ++X) {
        EXPECT_EQ(DevicePixel(Surface, X, 6), clRed) << X;
        EXPECT_EQ(DevicePixel(Surface, X, 7), clRed) << X;
        EXPECT_EQ(DevicePixel(Surface, X, 5), clBlack) << X;
        EXPECT_EQ(DevicePixel(Surface, X, 8), clBlack) << X;
    }
}

// A slanted line zoomed lies within a logical pixel of the unzoomed one, and steps at the finer
// resolution: its device pixels are not just the unzoomed pixels doubled.
TEST(DXDrawZoomTest, SlantedLinesFollowTheUnzoomedOneAtTheFinerResolution) {
    TDirectDrawSurface Plain(64, 64);
    TDirectDrawSurface Zoomed(64, 64, 2);
    for (TDirectDrawSurface* Surface : {&Plain, &Zoomed}) {
        Surface->Canvas().Pen.Color = clWhite;
        Surface->Canvas().MoveTo(3, 40);
        Surface->Canvas().LineTo(50, 22);
    }
    bool Finer = false;
    for (int Y = 0; Y < 128; ++Y) {
        for (int X = 0; X < 128; ++X) {
            if (DevicePixel(Zoomed, X, Y) != clWhite) {
                continue;
            }
            bool Near = false;
            // Looks at the logical pixel under the device pixel and its eight neighbours.
            // Neighbours off the surface read as 0, which is not white, so the edges need no check
            // of their own.
            for (int Dy = -1; Dy <= 1; ++Dy) {
                for (int Dx = -1; Dx <= 1; ++Dx) {
                    Near = Near || Plain.Pixels(X / 2 + Dx, Y / 2 + Dy) == clWhite;
                }
            }
            EXPECT_TRUE(Near) << X << "," << Y;
            // One lit device pixel over an unlit logical one is enough: merely doubling the plain
            // line could never produce it.
            Finer = Finer || Plain.Pixels(X / 2, Y / 2) != clWhite;
        }
    }
    EXPECT_TRUE(Finer);
}

TEST(DXDrawZoomTest, TextIsTwiceAsLargeAndDrawnAtTheDeviceResolution) {
    TDirectDrawSurface Plain(200, 60);
    TDirectDrawSurface Zoomed(200, 60, 2);
    for (TDirectDrawSurface* Surface : {&Plain, &Zoomed}) {
        Surface->Canvas().Brush.Style = bsClear;
        Surface->Canvas().Font.Color = clWhite;
        Surface->Canvas().TextOut(10, 10, "Кол-во : 0,04");
        Surface->Canvas().Release();
    }
    // The same logical metrics at both scales.
    EXPECT_EQ(Plain.Canvas().TextWidth("Кол-во"), Zoomed.Canvas().TextWidth("Кол-во"));
    const QRect P = DeviceInk(Plain);
    const QRect Z = DeviceInk(Zoomed);
    ASSERT_FALSE(P.isEmpty());
    // A tolerance of 2 device pixels is one logical pixel. The width and height below may be off
    // at both edges, hence 4.
    EXPECT_NEAR(Z.left(), 2 * P.left(), 2);
    EXPECT_NEAR(Z.top(), 2 * P.top(), 2);
    EXPECT_NEAR(Z.width(), 2 * P.width(), 4);
    EXPECT_NEAR(Z.height(), 2 * P.height(), 4);
    // Crisp: some 2 x 2 block of device pixels is not one colour, so the glyphs were not made at
    // 100 % and enlarged.
    int Mixed = 0;
    // Clearing the lowest bit rounds down to an even number, 21 to 20, so that each block covers
    // exactly one logical pixel. The bounds of a QRect are inclusive, so stopping before bottom
    // and right keeps the + 1 neighbours inside the ink.
    for (int Y = Z.top() & ~1; Y < Z.bottom(); Y += 2) {
        for (int X = Z.left() & ~1; X < Z.right(); X += 2) {
            const QRgb A = Zoomed.Image().pixel(X, Y);
            // Adds 1 for a block whose right or lower neighbour differs from its first pixel. Text
            // enlarged from scale 1 by repeating pixels would leave the sum at 0.
            Mixed += A != Zoomed.Image().pixel(X + 1, Y) || A != Zoomed.Image().pixel(X, Y + 1);
        }
    }
    EXPECT_GT(Mixed, 20);
}

struct TSpriteScale {
    qreal Scale;
};

// A 3 x 2 picture with a black (transparent) pixel, drawn at (1, 1) over grey.
TEST(DXDrawZoomTest, SpritesAreEnlargedByRepeatingPixelsKeepingBlackTransparent) {
    QImage Picture(3, 2, QImage::Format_RGB32);
    // Indexed by row and then column, as in the picture. Five of the colours are visible and
    // differ from each other, so a mirrored or shifted sprite is noticed.
    const TColor Colors[2][3] = {{clRed, clBlack, clBlue}, {clYellow, clGreen, clWhite}};
    for (int Y = 0; Y < 2; ++Y) {
        for (int X = 0; X < 3; ++X) {
            Picture.setPixel(X, Y, ToQRgb(Colors[Y][X]));
        }
    }
    TDXImageList List;
    const TPictureCollectionItem& Item = List.Add("P", Picture, 3, 2);
    // At 1.5 the logical pixels cannot all have the same device width, which is where gaps or
    // doubled columns would appear.
    for (const qreal Scale : {1.0, 1.5, 2.0, 3.0}) {
        TDirectDrawSurface Surface(8, 6, Scale);
        Surface.Fill(clGray);
        Item.Draw(Surface, 1, 1, 0);
        const QImage& Image = Surface.Image();
        for (int Y = 0; Y < Image.height(); ++Y) {
            for (int X = 0; X < Image.width(); ++X) {
                // The logical pixel this device pixel belongs to.
                int LX = 0;
                // Inverts DevicePos by searching, since dividing by a broken scale could round
                // differently from the drawing. At scale 2, column 5 gives 2, because DevicePos(2)
                // is 4 and DevicePos(3) is 6.
                while (Surface.DevicePos(LX + 1) <= X) {
                    ++LX;
                }
                int LY = 0;
                while (Surface.DevicePos(LY + 1) <= Y) {
                    ++LY;
                }
                // Three columns and two rows from (1, 1) on: logical columns 1 to 3 and rows 1 to
                // 2.
                const bool Inside = LX >= 1 && LX < 4 && LY >= 1 && LY < 3;
                TColor Expected = Inside ? Colors[LY - 1][LX - 1] : clGray;
                // A black source pixel is not drawn, so the grey beneath it must show through at
                // each scale.
                if (Expected == clBlack) {
                    Expected = clGray;
                }
                ASSERT_EQ(FromQRgb(Image.pixel(X, Y)), Expected)
                    << "scale " << Scale << " at " << X << "," << Y;
            }
        }
    }
}

TEST(DXDrawZoomTest, TheWidgetGrowsWithItsSurfaceAndShowsItOnePixelForOne) {
    TDXDraw Draw(30, 20);
    Draw.Surface().Fill(clRed);
    Draw.Flip();
    // Comes after the flip on purpose: the widget already has a frame on show, which must be
    // carried over to the new size.
    Draw.SetScale(2);
    EXPECT_EQ(Draw.size(), QSize(60, 40));
    EXPECT_EQ(Draw.minimumSize(), Draw.maximumSize());
    EXPECT_EQ(Draw.Surface().Width(), 30);
    EXPECT_EQ(Draw.Scale(), 2);
    // Until the next frame the last one is shown enlarged.
    EXPECT_EQ(Draw.Presented().size(), QSize(60, 40));
    EXPECT_EQ(FromQRgb(Draw.Presented().pixel(59, 39)), clRed);
    Draw.Surface().Fill(clBlack);
    Draw.Surface().Canvas().Pen.Color = clYellow;
    Draw.Surface().Canvas().MoveTo(0, 5);
    Draw.Surface().Canvas().LineTo(30, 5);
    Draw.Flip();
    const QImage Shown = Draw.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Shown.size(), QSize(60, 40));
    for (int Y = 0; Y < 40; ++Y) {
        // Logical row 5 is device rows 10 and 11. Column 31 stands for the whole width, as the
        // line runs from edge to edge.
        ASSERT_EQ(FromQRgb(Shown.pixel(31, Y)), Y == 10 || Y == 11 ? clYellow : clBlack) << Y;
    }
}

TEST(DXDrawZoomTest, BackToOneDrawsExactlyAsASurfaceThatWasNeverZoomed) {
    TDXDraw Zoomed(50, 40);
    TDXDraw Plain(50, 40);
    Zoomed.SetScale(2);
    // Going through 2 and back must leave nothing behind, such as a scaled font or an image of the
    // wrong size.
    Zoomed.SetScale(1);
    EXPECT_EQ(Zoomed.size(), QSize(50, 40));
    for (TDXDraw* Draw : {&Zoomed, &Plain}) {
        TDirectDrawSurfaceCanvas& Canvas = Draw->Surface().Canvas();
        Draw->Surface().Fill(0);
        Canvas.Pen.Color = clGreen;
        Canvas.MoveTo(1, 38);
        Canvas.LineTo(47, 3);
        Canvas.Font.Color = clYellow;
        Canvas.TextOut(5, 5, "Сжатие");
        Draw->Flip();
    }
    // Compares the images pixel by pixel, so even a different antialiasing of the text would fail.
    EXPECT_EQ(Zoomed.Presented(), Plain.Presented());
}

TEST(DXDrawZoomTest, PenBrushAndFontSurviveAChangeOfScale) {
    TDXDraw Draw(20, 20);
    TDirectDrawSurfaceCanvas& Canvas = Draw.Surface().Canvas();
    Canvas.Pen.Color = clRed;
    Canvas.Brush.Style = bsClear;
    Canvas.Font.Size = 20;
    Draw.SetScale(1.5);
    // The canvas must stay the same object when the scale changes, because callers keep references
    // to it, as this test does.
    EXPECT_EQ(&Draw.Surface().Canvas(), &Canvas);
    EXPECT_EQ(Canvas.Pen.Color, clRed);
    EXPECT_EQ(Canvas.Brush.Style, bsClear);
    EXPECT_EQ(Canvas.Font.Size, 20);
}

// Records the areas it is asked to repaint.
class TPaintSpy : public TDXDraw {
public:
    using TDXDraw::TDXDraw;
    QRegion Painted;

protected:
    void paintEvent(QPaintEvent* Event) override {
        // Collects over several events, since one change may be painted in more than one go. The
        // base class still has to do the painting.
        Painted += Event->region();
        TDXDraw::paintEvent(Event);
    }
};

TEST(DXDrawZoomTest, AFlipRepaintsOnlyTheRowsThatChanged) {
    TPaintSpy Draw(40, 30);
    Draw.SetScale(2);
    Draw.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Draw));
    // The first exposure paints the whole widget. That must be over before the record is cleared,
    // or it would be taken for the work of the flip.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Draw.Painted.isEmpty(); }));
    Draw.Painted = QRegion();
    Draw.Surface().Canvas().Pen.Color = clBlue;
    Draw.Surface().Canvas().MoveTo(3, 10);
    Draw.Surface().Canvas().LineTo(20, 12);
    Draw.Flip();
    // Flip only asks for a repaint; the paint event arrives once the event loop runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Draw.Painted.isEmpty(); }));
    // The line touches logical rows 10 to 12: by its last pixel, at X = 19, it has dropped 16 * 2
    // / 17 = 1.88, which rounds to 2. At scale 2 these are device rows 20 to 25, six rows over the
    // full width of 80.
    EXPECT_EQ(Draw.Painted.boundingRect(), QRect(0, 20, 80, 6));
}

} // namespace
