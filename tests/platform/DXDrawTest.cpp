#include "platform/DXDraw.h"

#include <QFontInfo>

#include <cstdlib>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

using TPixel = std::pair<int, int>;

// Every pixel of the surface that has the colour.
std::set<TPixel> PixelsOf(const TDirectDrawSurface& Surface, TColor Color) {
    std::set<TPixel> Result;
    for (int Y = 0; Y < Surface.Height(); ++Y) {
        for (int X = 0; X < Surface.Width(); ++X) {
            if (Surface.Pixels(X, Y) == Color) {
                Result.insert({X, Y});
            }
        }
    }
    return Result;
}

// Every pixel that shows some of the colour over black: text is antialiased, so its edges are
// darker shades of the font colour, and only the shade's channels may be lit.
std::set<TPixel> InkOf(const TDirectDrawSurface& Surface, TColor Color) {
    std::set<TPixel> Result;
    for (int Y = 0; Y < Surface.Height(); ++Y) {
        for (int X = 0; X < Surface.Width(); ++X) {
            const TColor Pixel = Surface.Pixels(X, Y);
            // Each channel is compared on its own. For clGreen, which is (0, 128, 0), a pixel of
            // (0, 60, 0) is ink, while (0, 60, 1) is not because its blue is lit, and (0, 200, 0)
            // is not because it is brighter than the font colour.
            const bool Shade = Pixel != clBlack && GetRValue(Pixel) <= GetRValue(Color) &&
                               GetGValue(Pixel) <= GetGValue(Color) &&
                               GetBValue(Pixel) <= GetBValue(Color);
            if (Shade) {
                Result.insert({X, Y});
            }
        }
    }
    return Result;
}

// Every pixel that is not black.
std::set<TPixel> NotBlack(const TDirectDrawSurface& Surface) { return InkOf(Surface, clWhite); }

// The smallest rectangle holding the pixels.
QRect BoundsOf(const std::set<TPixel>& Pixels) {
    // Starts as a null rectangle, which drops out of the union with the first pixel. An empty set
    // gives back the null rectangle, so callers test isEmpty() before relying on the bounds.
    QRect Result;
    for (const auto& [X, Y] : Pixels) {
        Result |= QRect(X, Y, 1, 1);
    }
    return Result;
}

TEST(DXDrawTest_DirectDrawSurface, IsA96DpiRgb32ImageThatStartsBlack) {
    TDirectDrawSurface Surface(40, 30);
    EXPECT_EQ(Surface.Width(), 40);
    EXPECT_EQ(Surface.Height(), 30);
    EXPECT_EQ(Surface.Image().format(), QImage::Format_RGB32);
    EXPECT_EQ(Surface.Image().logicalDpiX(), 96);
    EXPECT_EQ(Surface.Image().logicalDpiY(), 96);
    EXPECT_EQ(PixelsOf(Surface, clBlack).size(), 40U * 30U);
}

TEST(DXDrawTest_DirectDrawSurface, FillCoversTheWholeSurfaceAndZeroIsBlack) {
    TDirectDrawSurface Surface(7, 5);
    Surface.Fill(RGB(1, 2, 3));
    EXPECT_EQ(PixelsOf(Surface, RGB(1, 2, 3)).size(), 35U);
    EXPECT_EQ(qRed(Surface.Image().pixel(6, 4)), 1);
    EXPECT_EQ(qBlue(Surface.Image().pixel(6, 4)), 3);
    Surface.Fill(0);
    EXPECT_EQ(PixelsOf(Surface, clBlack).size(), 35U);
}

TEST(DXDrawTest_DirectDrawSurface, PixelsOutOfRangeReadAsZero) {
    TDirectDrawSurface Surface(4, 4);
    Surface.Fill(clWhite);
    EXPECT_EQ(Surface.Pixels(3, 3), clWhite);
    for (const auto& [X, Y] : {TPixel{-1, 0}, TPixel{0, -1}, TPixel{4, 0}, TPixel{0, 4}}) {
        EXPECT_EQ(Surface.Pixels(X, Y), 0U) << X << "," << Y;
    }
}

TEST(DXDrawTest_Colors, PacksRedGreenBlueAndConvertsToQt) {
    EXPECT_EQ(RGB(1, 2, 3), 1U + 2U * 256U + 3U * 65536U);
    EXPECT_EQ(clGreen, RGB(0, 128, 0));
    EXPECT_EQ(clYellow, 0x00FFFFU);
    EXPECT_EQ(GetRValue(RGB(10, 20, 30)), 10);
    EXPECT_EQ(GetGValue(RGB(10, 20, 30)), 20);
    EXPECT_EQ(GetBValue(RGB(10, 20, 30)), 30);
    EXPECT_EQ(ToQRgb(RGB(10, 20, 30)), qRgb(10, 20, 30));
    EXPECT_EQ(FromQRgb(qRgba(10, 20, 30, 7)), RGB(10, 20, 30));
}

// ---- lines ----

struct TLineCase {
    // Start and end of the line. The end is where the pen stops, but its pixel is not drawn. The
    // clipping test also uses points that lie off the surface.
    int X0, Y0, X1, Y1;
};

class DXDrawTest_LineTo : public ::testing::TestWithParam<TLineCase> {};

// One pixel per step along the longer axis, the start included and the end left out, each
// within half a pixel of the ideal line and touching the previous one.
TEST_P(DXDrawTest_LineTo, DrawsABresenhamLineWithoutItsEndPixel) {
    const TLineCase& L = GetParam();
    TDirectDrawSurface Surface(64, 64);
    TDirectDrawSurfaceCanvas& Canvas = Surface.Canvas();
    Canvas.Pen.Color = clRed;
    Canvas.MoveTo(L.X0, L.Y0);
    Canvas.LineTo(L.X1, L.Y1);
    EXPECT_EQ(Canvas.PenX(), L.X1);
    EXPECT_EQ(Canvas.PenY(), L.Y1);
    EXPECT_FALSE(Canvas.Active());

    const int Dx = L.X1 - L.X0;
    const int Dy = L.Y1 - L.Y0;
    const int Steps = std::max(std::abs(Dx), std::abs(Dy));
    const std::set<TPixel> Drawn = PixelsOf(Surface, clRed);
    ASSERT_EQ(Drawn.size(), static_cast<std::size_t>(Steps));
    if (Steps == 0) {
        return;
    }
    EXPECT_TRUE(Drawn.count({L.X0, L.Y0}));
    EXPECT_FALSE(Drawn.count({L.X1, L.Y1}));
    for (const auto& [X, Y] : Drawn) {
        // Distance from the ideal line, along the shorter axis, at most half a pixel.
        const long Cross = static_cast<long>(X - L.X0) * Dy - static_cast<long>(Y - L.Y0) * Dx;
        EXPECT_LE(2 * std::labs(Cross), static_cast<long>(Steps)) << X << "," << Y;
        const int Step = std::abs(Dx) >= std::abs(Dy) ? std::abs(X - L.X0) : std::abs(Y - L.Y0);
        EXPECT_LT(Step, Steps);
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, DXDrawTest_LineTo,
                         ::testing::Values(TLineCase{2, 3, 12, 3}, TLineCase{12, 3, 2, 3},
                                           TLineCase{5, 1, 5, 20}, TLineCase{5, 20, 5, 1},
                                           TLineCase{0, 0, 10, 10}, TLineCase{10, 10, 0, 0},
                                           TLineCase{3, 40, 50, 22}, TLineCase{50, 22, 3, 40},
                                           TLineCase{7, 7, 9, 30}, TLineCase{30, 5, 1, 6},
                                           TLineCase{20, 20, 20, 20}, TLineCase{1, 1, 2, 2},
                                           TLineCase{0, 63, 63, 0}));

// Lines reaching off the surface draw exactly the part of the unclipped line that lies on it.
TEST(DXDrawTest_LineToClip, ClipsToTheSurfaceLikeCroppingALargerOne) {
    const TLineCase Cases[] = {{-30, -7, 25, 17}, {25, 17, -30, -7},  {-5, 4, 40, 6},
                               {4, -50, 6, 40},   {-40, 30, 40, -30}, {9, 9, 80, 12},
                               {-3, -3, -20, 8},  {11, 30, 11, -30}};
    constexpr int Offset = 100;
    for (const TLineCase& L : Cases) {
        TDirectDrawSurface Small(20, 20);
        TDirectDrawSurface Large(300, 300);
        Small.Canvas().Pen.Color = clYellow;
        Large.Canvas().Pen.Color = clYellow;
        Small.Canvas().MoveTo(L.X0, L.Y0);
        Small.Canvas().LineTo(L.X1, L.Y1);
        Large.Canvas().MoveTo(L.X0 + Offset, L.Y0 + Offset);
        Large.Canvas().LineTo(L.X1 + Offset, L.Y1 + Offset);
        for (int Y = 0; Y < 20; ++Y) {
            for (int X = 0; X < 20; ++X) {
                ASSERT_EQ(Small.Pixels(X, Y), Large.Pixels(X + Offset, Y + Offset))
                    << "line " << L.X0 << "," << L.Y0 << " -> " << L.X1 << "," << L.Y1 << " at "
                    << X << "," << Y;
            }
        }
    }
}

TEST(DXDrawTest_LineToClip, AHugeLineCostsOnlyThePixelsOnTheSurface) {
    TDirectDrawSurface Surface(10, 10);
    Surface.Canvas().Pen.Color = clWhite;
    Surface.Canvas().MoveTo(-2000000000, 5);
    Surface.Canvas().LineTo(2000000000, 5);
    Surface.Canvas().MoveTo(-2000000000, -2000000000);
    Surface.Canvas().LineTo(2000000000, 2000000000);
    std::set<TPixel> Expected;
    for (int I = 0; I < 10; ++I) {
        Expected.insert({I, 5});
        Expected.insert({I, I});
    }
    EXPECT_EQ(PixelsOf(Surface, clWhite), Expected);
}

// ---- text ----

class DXDrawTest_CanvasText : public ::testing::Test {
protected:
    DXDrawTest_CanvasText()
        : Surface(200, 120) {
        Surface.Fill(clBlack);
    }
    TDirectDrawSurface Surface;
    TDirectDrawSurfaceCanvas& Canvas = Surface.Canvas();
};

TEST_F(DXDrawTest_CanvasText, DefaultsAreTheClassicCanvasOnes) {
    EXPECT_EQ(Canvas.Pen.Color, clBlack);
    EXPECT_EQ(Canvas.Pen.Width, 1);
    EXPECT_EQ(Canvas.Brush.Style, bsSolid);
    EXPECT_EQ(Canvas.Brush.Color, clWhite);
    EXPECT_EQ(Canvas.Font.Name, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Canvas.Font.Size, 8);
    EXPECT_EQ(Canvas.Font.Style, 0U);
    EXPECT_EQ(Canvas.Font.Color, clBlack);
    EXPECT_EQ(QFontInfo(QFont(Canvas.Font.Name)).family(), QStringLiteral("Liberation Sans"));
}

TEST_F(DXDrawTest_CanvasText, SolidBrushFillsTheTextBoxFromItsTopLeftCorner) {
    Canvas.Brush.Color = clGray;
    Canvas.Font.Color = clYellow;
    Canvas.TextOut(30, 40, QStringLiteral("Hello"));
    Canvas.Release();
    const int Width = Canvas.TextWidth(QStringLiteral("Hello"));
    const int Height = Canvas.TextHeight(QStringLiteral("Hello"));
    const QRect Box(30, 40, Width, Height);
    // Background and glyphs make up the box exactly, and nothing else is touched.
    const std::set<TPixel> Touched = NotBlack(Surface);
    EXPECT_EQ(BoundsOf(Touched), Box);
    EXPECT_EQ(Touched.size(), static_cast<std::size_t>(Width * Height));
    std::set<TPixel> Glyphs;
    for (const TPixel& P : Touched) {
        if (Surface.Pixels(P.first, P.second) != clGray) {
            Glyphs.insert(P);
        }
    }
    ASSERT_FALSE(Glyphs.empty());
    EXPECT_TRUE(Box.contains(BoundsOf(Glyphs)));
    EXPECT_FALSE(PixelsOf(Surface, clYellow).empty()); // the strokes' cores are the font colour
}

TEST_F(DXDrawTest_CanvasText, ClearBrushWritesOnlyTheGlyphsAtTheBaselineBelowTheTop) {
    Canvas.Brush.Style = bsClear;
    Canvas.Font.Color = clGreen;
    Canvas.TextOut(20, 10, QStringLiteral("H"));
    Canvas.Font.Color = clRed;
    Canvas.TextOut(120, 37, QStringLiteral("H"));
    Canvas.Release();
    const std::set<TPixel> Green = InkOf(Surface, clGreen);
    const std::set<TPixel> Red = InkOf(Surface, clRed);
    const QRect First = BoundsOf(Green);
    const QRect Second = BoundsOf(Red);
    ASSERT_FALSE(First.isEmpty());
    // Nothing but the two glyphs, each in shades of its own colour.
    EXPECT_EQ(Green.size() + Red.size(), NotBlack(Surface).size());
    // The same glyph, moved exactly by the difference of the corners.
    EXPECT_EQ(Second, First.translated(100, 27));
    EXPECT_EQ(Green.size(), Red.size());
    // Inside the line box, left edge near X, the cap height of an 8-point font on 11 pixels.
    EXPECT_TRUE(QRect(20, 10, Canvas.TextWidth("H"), Canvas.TextHeight("H")).contains(First));
    EXPECT_LE(First.left() - 20, 2);
    EXPECT_GE(First.height(), 7);
    EXPECT_LE(First.height(), 10);
    EXPECT_GT(First.top(), 10);
}

TEST_F(DXDrawTest_CanvasText, SizeAndBoldChangeTheGlyphs) {
    const int Small = Canvas.TextHeight("Такт");
    const int SmallWidth = Canvas.TextWidth("Такт");
    Canvas.Font.Style |= fsBold;
    const int BoldWidth = Canvas.TextWidth("Такт");
    Canvas.Font.Size = 20;
    EXPECT_GT(BoldWidth, SmallWidth);
    EXPECT_GT(Canvas.TextHeight("Такт"), 2 * Small);
    Canvas.Brush.Style = bsClear;
    Canvas.Font.Color = clYellow;
    Canvas.TextOut(5, 5, QString::fromUtf8("ВПУСК"));
    Canvas.Release();
    const QRect Glyphs = BoundsOf(InkOf(Surface, clYellow));
    EXPECT_GE(Glyphs.height(), 19); // a 27-pixel font's capitals
    EXPECT_LE(Glyphs.height(), 22);
}

TEST_F(DXDrawTest_CanvasText, PenBrushAndFontKeepTheirValuesAcrossUsesAndRelease) {
    Canvas.Pen.Color = clBlue;
    Canvas.Brush.Style = bsClear;
    Canvas.Font.Size = 20;
    Canvas.Font.Style = fsBold | fsItalic;
    Canvas.Font.Color = clYellow;
    EXPECT_FALSE(Canvas.Active());
    Canvas.TextOut(1, 1, "x");
    EXPECT_TRUE(Canvas.Active());
    Canvas.MoveTo(0, 100);
    Canvas.LineTo(50, 100);
    Canvas.Release();
    EXPECT_FALSE(Canvas.Active());
    Canvas.Release(); // harmless when nothing is open
    TDirectDrawSurfaceCanvas& Again = Surface.Canvas();
    EXPECT_EQ(&Again, &Canvas);
    EXPECT_EQ(Again.Pen.Color, clBlue);
    EXPECT_EQ(Again.Brush.Style, bsClear);
    EXPECT_EQ(Again.Font.Size, 20);
    EXPECT_EQ(Again.Font.Style, static_cast<TFontStyles>(fsBold | fsItalic));
    EXPECT_EQ(Again.Font.Color, clYellow);
    EXPECT_EQ(Surface.Pixels(49, 100), clBlue);
}

TEST_F(DXDrawTest_CanvasText, LinesAndTextMixWhileThePainterIsOpen) {
    Canvas.Brush.Style = bsClear;
    Canvas.Font.Color = clRed;
    Canvas.TextOut(10, 10, "A");
    Canvas.Pen.Color = clBlue;
    Canvas.MoveTo(0, 60);
    Canvas.LineTo(200, 60);
    const QImage Copy = Surface.Image(); // shares the pixels for a moment
    Canvas.TextOut(10, 80, "B");
    Canvas.Release();
    EXPECT_EQ(PixelsOf(Surface, clBlue).size(), 200U);
    EXPECT_TRUE(BoundsOf(InkOf(Surface, clRed)).bottom() > 80);
    // The copy taken before the second text does not see it.
    for (int Y = 80; Y < 120; ++Y) {
        for (int X = 0; X < 200; ++X) {
            ASSERT_EQ(FromQRgb(Copy.pixel(X, Y)), clBlack);
        }
    }
}

TEST_F(DXDrawTest_CanvasText, TextOutLeavesThePenAfterTheText) {
    Canvas.TextOut(7, 9, "abc");
    EXPECT_EQ(Canvas.PenX(), 7 + Canvas.TextWidth("abc"));
    EXPECT_EQ(Canvas.PenY(), 9);
}

// ---- the widget ----

TEST(DXDrawTest, IsInitialisedAtConstructionWithAFixedSize) {
    TDXDraw Draw(400, 300);
    EXPECT_TRUE(Draw.Initialized());
    EXPECT_TRUE(Draw.CanDraw());
    EXPECT_EQ(Draw.size(), QSize(400, 300));
    // Equal limits keep a layout or the user from resizing the widget away from its surface.
    EXPECT_EQ(Draw.minimumSize(), Draw.maximumSize());
    EXPECT_EQ(Draw.Surface().Width(), 400);
    EXPECT_EQ(Draw.Surface().Height(), 300);
    EXPECT_EQ(Draw.FlipCount(), 0);
}

TEST(DXDrawTest, CannotDrawAfterFinalizeUntilInitialisedAgain) {
    TDXDraw Draw(10, 10);
    Draw.Finalize();
    EXPECT_FALSE(Draw.CanDraw());
    EXPECT_FALSE(Draw.Initialized());
    // The same object becomes usable again; Finalize does not end its life.
    Draw.Initialize();
    EXPECT_TRUE(Draw.CanDraw());
}

TEST(DXDrawTest, FlipPresentsTheWholeBackSurfaceInOneGo) {
    TDXDraw Draw(30, 20);
    TDirectDrawSurface& Back = Draw.Surface();
    Back.Fill(clGray);
    Back.Canvas().Font.Color = clRed;
    Back.Canvas().TextOut(0, 0, "8");
    Back.Canvas().Pen.Color = clGreen;
    Back.Canvas().MoveTo(0, 19);
    Back.Canvas().LineTo(30, 19);
    // Nothing of the frame is shown before the flip.
    EXPECT_NE(Draw.Presented(), Back.Image());
    // A point on the plain grey background, clear of the "8" in the corner and of the line in row
    // 19. It still reads black because the widget presents a black image until the first flip.
    EXPECT_EQ(FromQRgb(Draw.Presented().pixel(20, 10)), clBlack);
    Draw.Flip();
    // The "8" left the painter open, and Flip has to close it so that the finished text is part of
    // the frame.
    EXPECT_FALSE(Back.Canvas().Active());
    EXPECT_EQ(Draw.Presented(), Back.Image());
    EXPECT_EQ(Draw.FlipCount(), 1);
    // The next frame being composed does not leak into the presented one.
    Back.Fill(clBlue);
    // Presenting must not hand out the pixels the next frame is drawn into: the back surface is
    // now blue all over, yet the shown frame keeps its grey and its green line.
    EXPECT_EQ(FromQRgb(Draw.Presented().pixel(20, 10)), clGray);
    EXPECT_EQ(FromQRgb(Draw.Presented().pixel(5, 19)), clGreen);
}

TEST(DXDrawTest, PaintingShowsThePresentedImageOnly) {
    TDXDraw Draw(16, 12);
    Draw.Surface().Fill(clYellow);
    Draw.Flip();
    // Not flipped, so the blue must stay invisible; a paintEvent that read the back surface would
    // show it.
    Draw.Surface().Fill(clBlue);
    // grab() renders the widget at once, without a window on the screen. The conversion gives a
    // known pixel format for the comparison.
    const QImage Shown = Draw.grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Shown.size(), QSize(16, 12));
    for (int Y = 0; Y < 12; ++Y) {
        for (int X = 0; X < 16; ++X) {
            ASSERT_EQ(FromQRgb(Shown.pixel(X, Y)), clYellow) << X << "," << Y;
        }
    }
}

// The back surface keeps its frame after a flip, however the flip moved the pixels, at every
// zoom: drawn on again without a fill, read, or flipped again.
TEST(DXDrawTest, TheBackSurfaceKeepsItsFrameAfterAFlip) {
    for (const qreal Scale : {1.0, 1.5, 2.0}) {
        TDXDraw Draw(30, 20);
        Draw.SetScale(Scale);
        TDirectDrawSurface& Back = Draw.Surface();
        Back.Fill(clGray);
        Draw.Flip();
        Back.Canvas().Pen.Color = clGreen;
        Back.Canvas().MoveTo(0, 10);
        Back.Canvas().LineTo(30, 10);
        Draw.Flip(); // only the line's rows differ from the last frame
        const QImage First = Draw.Presented();
        EXPECT_EQ(Back.Pixels(5, 10), clGreen) << Scale;
        EXPECT_EQ(Back.Pixels(5, 3), clGray) << Scale;
        // More on the same frame, in rows the last flip did not change.
        Back.Canvas().Pen.Color = clRed;
        Back.Canvas().MoveTo(0, 2);
        Back.Canvas().LineTo(30, 2);
        EXPECT_EQ(Back.Pixels(5, 10), clGreen) << Scale;
        Draw.Flip();
        EXPECT_EQ(Draw.Presented(), Back.Image()) << Scale;
        EXPECT_EQ(FromQRgb(Draw.Presented().pixel(Back.DevicePos(5), Back.DevicePos(10))), clGreen);
        EXPECT_EQ(FromQRgb(Draw.Presented().pixel(Back.DevicePos(5), Back.DevicePos(2))), clRed);
        EXPECT_EQ(Draw.Presented().devicePixelRatio(), 1) << Scale;
        EXPECT_EQ(Back.Image().devicePixelRatio(), Scale) << Scale;
        // A copy of a presented frame stays that frame.
        EXPECT_EQ(FromQRgb(First.pixel(Back.DevicePos(5), Back.DevicePos(2))), clGray) << Scale;
        // A frame that starts with a fill shows only what it draws.
        Back.Fill(clBlue);
        Draw.Flip();
        EXPECT_EQ(FromQRgb(Draw.Presented().pixel(Back.DevicePos(5), Back.DevicePos(10))), clBlue);
        EXPECT_EQ(Draw.Presented(), Back.Image()) << Scale;
    }
}

} // namespace
