/*
 * Drives the sprite engine on a 12 x 10 surface and checks the result by reading pixels back. The
 * fixture fills the surface with grey and builds a four-frame strip; tests then add sprites, call
 * DrawSprites and look at the block where a frame should be and at the number of pixels no longer
 * grey. A frame wholly on the surface changes five pixels, since its sixth is transparent. Nothing
 * clears the surface between draws, so a second DrawSprites paints over the first.
 */
#include "platform/Sprites.h"

#include "platform/DXDraw.h"
#include "platform/ImageList.h"

#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// A surface of 12 x 10 with a sprite engine on it, and a strip of four 3 x 2 frames in the
// colours FrameColor(0..3), each with a black (transparent) top-left pixel.
class SpritesTest : public ::testing::Test {
protected:
    // Red runs 50, 100, 150, 200 for frames 0 to 3, so each frame is told apart and none equals
    // the black of the hole or the grey of the background.
    static TColor FrameColor(int Frame) { return RGB(50 * (Frame + 1), 10, 200); }

    SpritesTest()
        : Draw(12, 10)
        , Engine(Draw) {
        QImage Strip(12, 2, QImage::Format_RGB32);
        for (int Frame = 0; Frame < 4; ++Frame) {
            for (int Y = 0; Y < 2; ++Y) {
                for (int X = 0; X < 3; ++X) {
                    const bool Hole = X == 0 && Y == 0;
                    // Frames lie side by side: frame 2 starts at column 2 * 3 = 6, and its hole is
                    // at (6, 0).
                    Strip.setPixel(Frame * 3 + X, Y, ToQRgb(Hole ? clBlack : FrameColor(Frame)));
                }
            }
        }
        Entry = &Images.Add("STRIP", Strip, 3, 2);
        Draw.Surface().Fill(clGray);
    }

    // Bounds equal to the frame size make the centring offset zero, so the frame lands at the cut
    // (X, Y). Everything else keeps its starting value: Z 0, frame 0, visible. The engine owns the
    // sprite; tests change it through the reference.
    TImageSprite& NewSprite(double X, double Y) {
        TImageSprite& Sprite = Engine.AddImageSprite();
        Sprite.ImageEntry = Entry;
        Sprite.Width = Entry->FrameWidth();
        Sprite.Height = Entry->FrameHeight();
        Sprite.X = X;
        Sprite.Y = Y;
        return Sprite;
    }

    // The 3 x 2 block at (X, Y) shows Frame, its top-left pixel showing what was underneath.
    void ExpectFrameAt(int X, int Y, int Frame, TColor Under = clGray) {
        const TDirectDrawSurface& S = Draw.Surface();
        EXPECT_EQ(S.Pixels(X, Y), Under);
        // The offset (0, 0) is left out because it is the hole, checked against Under above.
        for (const auto& [Dx, Dy] : {std::pair{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}) {
            EXPECT_EQ(S.Pixels(X + Dx, Y + Dy), FrameColor(Frame)) << X + Dx << "," << Y + Dy;
        }
    }

    // Scans the whole surface, so a frame drawn in a wrong place is caught even when the expected
    // block is right.
    int CountNotGray() const {
        int Count = 0;
        for (int Y = 0; Y < 10; ++Y) {
            for (int X = 0; X < 12; ++X) {
                Count += Draw.Surface().Pixels(X, Y) != clGray ? 1 : 0;
            }
        }
        return Count;
    }

    // The engine is constructed on Draw, so Draw must stay declared before it.
    TDXDraw Draw;
    TSpriteEngine Engine;
    TDXImageList Images;
    const TPictureCollectionItem* Entry = nullptr;
};

TEST_F(SpritesTest, ANewSpriteHasEmptyAttributesAndJoinsTheDrawingOrder) {
    TImageSprite& Sprite = Engine.AddImageSprite();
    EXPECT_EQ(Sprite.X, 0);
    EXPECT_EQ(Sprite.Y, 0);
    EXPECT_EQ(Sprite.Z(), 0);
    EXPECT_EQ(Sprite.Width, 0);
    EXPECT_EQ(Sprite.Height, 0);
    EXPECT_EQ(Sprite.ImageEntry, nullptr);
    EXPECT_EQ(Sprite.FirstFrame, 0);
    EXPECT_EQ(Sprite.FrameSpan, 0);
    EXPECT_EQ(Sprite.FramePos, 0);
    EXPECT_EQ(Sprite.FrameSpeed, 0);
    EXPECT_FALSE(Sprite.Looping);
    EXPECT_TRUE(Sprite.Visible);
    EXPECT_TRUE(Sprite.Moved);
    EXPECT_FALSE(Sprite.IsDead());
    EXPECT_EQ(&Sprite.Parent(), &Engine);
    EXPECT_EQ(Engine.Count(), 1);
    EXPECT_EQ(Engine.DrawOrder(), std::vector<TImageSprite*>{&Sprite});
}

TEST_F(SpritesTest, AmongEqualZTheLastInsertedIsDrawnFirst) {
    TImageSprite& A = Engine.AddImageSprite();
    TImageSprite& B = Engine.AddImageSprite();
    TImageSprite& C = Engine.AddImageSprite();
    EXPECT_EQ(Engine.DrawOrder(), (std::vector<TImageSprite*>{&C, &B, &A}));
    A.SetZ(0); // unchanged Z: stays where it is
    EXPECT_EQ(Engine.DrawOrder(), (std::vector<TImageSprite*>{&C, &B, &A}));
    // Sprite(I) counts in order of creation, whatever the drawing order is.
    EXPECT_EQ(&Engine.Sprite(0), &A);
    EXPECT_EQ(&Engine.Sprite(2), &C);
}

TEST_F(SpritesTest, SetZSortsAscendingWithTheTieRule) {
    // The scene's order: cylinder 20, spark 19, arrow 17, piston 18, three flames 16.
    TImageSprite& Cylinder = Engine.AddImageSprite();
    // The sprite joined at Z 0, so SetZ has to move it within an order that already exists.
    Cylinder.SetZ(20);
    TImageSprite& Spark = Engine.AddImageSprite();
    Spark.SetZ(19);
    TImageSprite& Arrow = Engine.AddImageSprite();
    Arrow.SetZ(17);
    TImageSprite& Piston = Engine.AddImageSprite();
    Piston.SetZ(18);
    std::vector<TImageSprite*> Flames;
    for (int I = 0; I < 3; ++I) {
        Flames.push_back(&Engine.AddImageSprite());
        Flames.back()->SetZ(16);
    }
    EXPECT_EQ(Engine.DrawOrder(), (std::vector<TImageSprite*>{Flames[2], Flames[1], Flames[0],
                                                              &Arrow, &Piston, &Spark, &Cylinder}));
    // Taken out and put back before the first of Z not smaller: in front of the other 16s.
    Flames[0]->SetZ(15);
    // 15 and then 16 is a real change each time, unlike setting the same Z again, so the tie rule
    // applies afresh.
    Flames[0]->SetZ(16);
    EXPECT_EQ(Engine.DrawOrder(), (std::vector<TImageSprite*>{Flames[0], Flames[2], Flames[1],
                                                              &Arrow, &Piston, &Spark, &Cylinder}));
    Cylinder.SetZ(-5);
    EXPECT_EQ(Engine.DrawOrder().front(), &Cylinder);
    EXPECT_EQ(Cylinder.Z(), -5);
    // With the cylinder at -5, comparing by subtraction would overflow here; the order has to come
    // from a plain comparison.
    Arrow.SetZ(std::numeric_limits<int>::max());
    EXPECT_EQ(Engine.DrawOrder().back(), &Arrow);
}

TEST_F(SpritesTest, RemoveDeadSpritesFreesOnlyTheDeadOnes) {
    TImageSprite& A = Engine.AddImageSprite();
    TImageSprite& B = Engine.AddImageSprite();
    TImageSprite& C = Engine.AddImageSprite();
    Engine.RemoveDeadSprites();
    EXPECT_EQ(Engine.Count(), 3);
    B.Dead();
    EXPECT_TRUE(B.IsDead());
    EXPECT_EQ(Engine.Count(), 3); // freed only by the next removal step
    // B is a dangling reference from here on; only A and C may still be used.
    Engine.RemoveDeadSprites();
    EXPECT_EQ(Engine.Count(), 2);
    EXPECT_EQ(&Engine.Sprite(0), &A);
    EXPECT_EQ(&Engine.Sprite(1), &C);
    EXPECT_EQ(Engine.DrawOrder(), (std::vector<TImageSprite*>{&C, &A}));
}

TEST_F(SpritesTest, DrawsTheRightFrameAtTheTruncatedCornerOverWhatIsThere) {
    // The corner is cut, not rounded: (2.9, 3.99) becomes (2, 3).
    TImageSprite& Sprite = NewSprite(2.9, 3.99);
    Sprite.FirstFrame = 1;
    Sprite.FramePos = 1.97; // frame 1 + 1
    Engine.DrawSprites();
    ExpectFrameAt(2, 3, 2);
    EXPECT_EQ(CountNotGray(), 5);
}

// The offset is half the difference between bounds and frame, cut toward zero. Large lands at 1 +
// 2 = 3 both ways; Small lands at 8 - 1 = 7 and 6 + 0 = 6. Rounding down would put Small at (6,
// 5).
TEST_F(SpritesTest, CentresTheFrameInLargerOrSmallerBounds) {
    TImageSprite& Large = NewSprite(1, 1);
    Large.Width = 8;  // (8 - 3) div 2 = 2
    Large.Height = 7; // (7 - 2) div 2 = 2
    TImageSprite& Small = NewSprite(8, 6);
    Small.Width = 0;  // (0 - 3) div 2 = -1, cut toward zero
    Small.Height = 1; // (1 - 2) div 2 = 0
    Small.FramePos = 3;
    Engine.DrawSprites();
    ExpectFrameAt(3, 3, 0);
    ExpectFrameAt(7, 6, 3);
    EXPECT_EQ(CountNotGray(), 10);
}

TEST_F(SpritesTest, NegativePositionsAreCutTowardZero) {
    // Rounding down would give (-1, -1) and clip the frame to fewer than five pixels.
    NewSprite(-0.9, -0.5); // drawn at (0, 0)
    Engine.DrawSprites();
    ExpectFrameAt(0, 0, 0);
    EXPECT_EQ(CountNotGray(), 5);
}

TEST_F(SpritesTest, SkipsSpritesWhoseBoundsMissTheSurface) {
    // Bounds just off each edge; the wide frame of the first would reach onto the surface.
    TImageSprite& Narrow = NewSprite(-1, 4);
    // Bounds cover column -1 only, but the centred frame starts at -1 + (1 - 3) div 2 = -2 and
    // reaches column 0. The bounds decide, so it is skipped.
    Narrow.Width = 1;
    NewSprite(12, 4);
    NewSprite(4, 10);
    NewSprite(4, -2);
    NewSprite(-3, 4);
    // Far beyond the range of int, so the position must be tested before it is converted.
    NewSprite(1e300, 0);
    // Every ordered comparison with NaN is false, so a test for lying outside would let it
    // through.
    NewSprite(std::numeric_limits<double>::quiet_NaN(), 0);
    Engine.DrawSprites();
    EXPECT_EQ(CountNotGray(), 0);
    // Partly on the surface: drawn and clipped.
    NewSprite(-2, 8.5);
    Engine.DrawSprites();
    EXPECT_EQ(Draw.Surface().Pixels(0, 8), FrameColor(0));
    EXPECT_EQ(Draw.Surface().Pixels(0, 9), FrameColor(0));
    // The frame covers columns -2 to 0 and rows 8 and 9, leaving only its last column, two opaque
    // pixels.
    EXPECT_EQ(CountNotGray(), 2);
}

TEST_F(SpritesTest, DrawsInAscendingZAndEqualZNewestUnderneath) {
    TImageSprite& Bottom = NewSprite(4, 4);
    TImageSprite& Top = NewSprite(4, 4);
    Top.FramePos = 1;
    Engine.DrawSprites(); // equal Z: Top, inserted last, goes first and is covered
    // Both frames have their hole at the same place, so the corner stays grey through all three
    // draws.
    ExpectFrameAt(4, 4, 0);
    Top.SetZ(1);
    Engine.DrawSprites();
    ExpectFrameAt(4, 4, 1);
    Bottom.SetZ(2);
    Engine.DrawSprites();
    ExpectFrameAt(4, 4, 0);
}

TEST_F(SpritesTest, InvisibleSpritesFramesOutsideTheStripAndNoImageDrawNothing) {
    NewSprite(0, 0).Visible = false;
    NewSprite(4, 0).FramePos = 4; // frame 4 of a 4-frame strip
    NewSprite(8, 0).FirstFrame = -1;
    // Its bounds lie on the surface, so only the null ImageEntry keeps it from being drawn.
    TImageSprite& Bare = Engine.AddImageSprite();
    Bare.Width = 5;
    Bare.Height = 5;
    Engine.DrawSprites();
    EXPECT_EQ(CountNotGray(), 0);
}

TEST_F(SpritesTest, DrawsNothingWhileTheSurfaceIsNotInitialised) {
    NewSprite(0, 0);
    Draw.Finalize();
    Engine.DrawSprites();
    EXPECT_EQ(CountNotGray(), 0);
    Draw.Initialize();
    Engine.DrawSprites();
    // Five also shows that the grey fill outlived Finalize and Initialize.
    EXPECT_EQ(CountNotGray(), 5);
}

TEST_F(SpritesTest, ReleasesTheCanvasBeforeDrawing) {
    NewSprite(0, 0);
    Draw.Surface().Canvas().Brush.Style = bsClear;
    // Text at column 6 opens the canvas and stays clear of the block checked at (0, 0).
    Draw.Surface().Canvas().TextOut(6, 0, "x");
    ASSERT_TRUE(Draw.Surface().Canvas().Active());
    Engine.DrawSprites();
    EXPECT_FALSE(Draw.Surface().Canvas().Active());
    ExpectFrameAt(0, 0, 0);
}

TEST_F(SpritesTest, TheDXSpriteEngineHoldsAnEngineOnItsSurface) {
    TDXSpriteEngine SEng(Draw);
    TImageSprite& Sprite = SEng.Engine.AddImageSprite();
    EXPECT_EQ(&Sprite.Parent(), &SEng.Engine);
    EXPECT_EQ(&SEng.Engine.Surface(), &Draw);
}

} // namespace
