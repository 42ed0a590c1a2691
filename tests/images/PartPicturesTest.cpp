// The piston, the spark, the intake arrow and the chart glyph.
#include "ImagesTestSupport.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace {

// ---- Piston

// Black is transparent in the scene: the piston must hide what lies behind it everywhere.
TEST(PartPicturesTest_Piston, IsOpaqueAllOver) {
    // Shown means not black, so one black pixel anywhere among the 3240 would let the background
    // through and fail the count.
    const QImage Piston = LoadPicture("PORS");
    ASSERT_EQ(Piston.size(), QSize(108, 30));
    EXPECT_EQ(CountShown(Piston, Piston.rect()), 108 * 30) << "no transparent pixel";
}

// ---- Spark

constexpr int SparkWidth = 60;
constexpr int SparkHeight = 18;

// The weights add up to 100 and the sum is not divided, so the result runs from 0 to 25500. Limits
// compared with it are written as a 0 to 255 level times 100.
int Luma(QRgb Pixel) { return qRed(Pixel) * 30 + qGreen(Pixel) * 59 + qBlue(Pixel) * 11; }

// Takes the single brightest pixel, not an average, so a growing area alone does not raise it.
int Brightest(const QImage& Picture) {
    int Best = 0;
    for (int Y = 0; Y < Picture.height(); ++Y) {
        for (int X = 0; X < Picture.width(); ++X) {
            Best = std::max(Best, Luma(Picture.pixel(X, Y)));
        }
    }
    return Best;
}

// Fails just when red exceeds green or blue. Greys and white have equal channels and pass, which
// the almost white frame 7 relies on.
bool IsCyanish(QRgb Pixel) { return qBlue(Pixel) >= qRed(Pixel) && qGreen(Pixel) >= qRed(Pixel); }

// A failed assertion in SetUp keeps the test body from running, so the tests can rely on ten
// frames of 60 by 18.
class PartPicturesTest_Spark : public ::testing::Test {
protected:
    void SetUp() override {
        Strip = LoadPicture("LIGHT");
        ASSERT_EQ(Strip.size(), QSize(10 * SparkWidth, SparkHeight));
    }
    QImage Arc(int Index) const { return Frame(Strip, SparkWidth, Index); }
    QImage Strip;
};

// Adds the frame number as a parameter to the same fixture, so the TEST_F and TEST_P tests share
// one SetUp.
class PartPicturesTest_SparkArc : public PartPicturesTest_Spark,
                                  public ::testing::WithParamInterface<int> {};

// Frames 0..7 are an unbroken arc from tip to tip, in the arc's colours.
TEST_P(PartPicturesTest_SparkArc, SpansTheGapAndMeetsBothElectrodes) {
    // This local variable hides the Frame() function for the rest of the body; further frames have
    // to come from Arc().
    const QImage Frame = Arc(GetParam());
    for (int X = 0; X < SparkWidth; ++X) {
        EXPECT_GT(CountShown(Frame, QRect(X, 0, 1, SparkHeight)), 0) << "gap in column " << X;
    }
    // The electrodes end on row 9 of the frame: the arc must reach them there.
    EXPECT_GT(CountShown(Frame, QRect(0, 0, 1, 10)), 0);
    // The rectangle takes in rows 0 to 9. In the ENGINE picture the gap runs from x 83 to 141, 59
    // columns, so with the frame's left edge at 83, column 58 is the last one before the right
    // electrode.
    EXPECT_GT(CountShown(Frame, QRect(SparkWidth - 2, 0, 1, 10)), 0);
    EXPECT_EQ(CountPixels(Frame, Frame.rect(),
                          [](QRgb Pixel) { return !IsBlack(Pixel) && !IsCyanish(Pixel); }),
              0);
}

// Range leaves out its end, so this gives 0 to 7; frames 8 and 9 have their own test.
INSTANTIATE_TEST_SUITE_P(Frames, PartPicturesTest_SparkArc, ::testing::Range(0, 8));

TEST_F(PartPicturesTest_Spark, GrowsThickerAndBrighterUpToFrame7) {
    // Both measures must rise strictly at each step, so two equal neighbouring frames fail.
    for (int Index = 1; Index <= 7; ++Index) {
        EXPECT_GT(CountShown(Arc(Index), Arc(Index).rect()),
                  CountShown(Arc(Index - 1), Arc(Index - 1).rect()))
            << "frame " << Index;
        EXPECT_GT(Brightest(Arc(Index)), Brightest(Arc(Index - 1))) << "frame " << Index;
    }
    // Frame 0 is a thin dim line, frame 7 almost white.
    EXPECT_LE(CountShown(Arc(0), Arc(0).rect()), 3 * SparkWidth);
    // A level of 150 on the 0 to 255 scale, multiplied by the 100 that Luma's weights add up to.
    EXPECT_LT(Brightest(Arc(0)), 150 * 100);
    EXPECT_GT(Brightest(Arc(7)), 235 * 100);
}

TEST_F(PartPicturesTest_Spark, BreaksIntoScatteredDotsThenVanishes) {
    const QImage Dots = Arc(8);
    const int Shown = CountShown(Dots, Dots.rect());
    EXPECT_GT(Shown, 15);
    // Frame 0 has at most 180 lit pixels by the test above, so the dots number from 16 to 179 at
    // the most.
    EXPECT_LT(Shown, CountShown(Arc(0), Arc(0).rect()));
    int EmptyColumns = 0;
    for (int X = 0; X < SparkWidth; ++X) {
        EmptyColumns += CountShown(Dots, QRect(X, 0, 1, SparkHeight)) == 0 ? 1 : 0;
    }
    // At least 6 of the 60 columns must be empty, whereas frames 0 to 7 may have none.
    EXPECT_GT(EmptyColumns, 5) << "the arc is broken";
    EXPECT_EQ(CountPixels(Dots, Dots.rect(),
                          [](QRgb Pixel) { return !IsBlack(Pixel) && !IsCyanish(Pixel); }),
              0);
    EXPECT_TRUE(AllBlack(Arc(9), Arc(9).rect())) << "the resting frame is empty";
}

// ---- Intake arrow

class PartPicturesTest_Arrow : public ::testing::Test {
protected:
    void SetUp() override {
        const QImage Strip = LoadPicture("ARROWIN");
        ASSERT_EQ(Strip.size(), QSize(50, 50));
        Hidden = Frame(Strip, 25, 0);
        Shown = Frame(Strip, 25, 1);
    }
    // Counts lit pixels rather than the span from first to last, so the notch in the tail makes
    // its rows count narrower.
    int RowWidth(int Y) const { return CountShown(Shown, QRect(0, Y, 25, 1)); }
    QImage Hidden;
    QImage Shown;
};

TEST_F(PartPicturesTest_Arrow, FirstFrameIsEmpty) { EXPECT_TRUE(AllBlack(Hidden, Hidden.rect())); }

TEST_F(PartPicturesTest_Arrow, PointsDownFromY4ToY48AcrossTheWholeFrame) {
    EXPECT_TRUE(AllBlack(Shown, QRect(0, 0, 25, 4)));
    EXPECT_TRUE(AllBlack(Shown, QRect(0, 49, 25, 1)));
    EXPECT_GT(RowWidth(4), 0);
    EXPECT_GT(RowWidth(48), 0);
    EXPECT_LE(RowWidth(48), 3);
    EXPECT_TRUE(!IsBlack(Shown.pixel(12, 48))) << "the tip is centred";
    // Any one of the three rows may carry the full width, so the barbs need not sit on an exact
    // row.
    EXPECT_EQ(std::max({RowWidth(30), RowWidth(31), RowWidth(32)}), 25) << "barbs";
    // Widest at the barbs, narrowing to the tip.
    EXPECT_GT(RowWidth(32), RowWidth(40));
    EXPECT_GT(RowWidth(40), RowWidth(46));
    EXPECT_LT(RowWidth(20), RowWidth(32)) << "the shaft is narrower than the head";
}

TEST_F(PartPicturesTest_Arrow, TailIsNotched) {
    // Column 12 is the middle of 0 to 24. On row 5 it is black with lit pixels five columns to
    // either side, and by row 12 the notch has closed.
    EXPECT_TRUE(IsBlack(Shown.pixel(12, 5)));
    EXPECT_FALSE(IsBlack(Shown.pixel(7, 5)));
    EXPECT_FALSE(IsBlack(Shown.pixel(17, 5)));
    EXPECT_FALSE(IsBlack(Shown.pixel(12, 12)));
}

TEST_F(PartPicturesTest_Arrow, IsDarkBlueOutlinedInGrey) {
    // None of these points may fall on the outline, since grey has equal red and blue and would
    // fail the first check.
    for (const QPoint P : {QPoint(12, 20), QPoint(10, 36), QPoint(14, 26)}) {
        const QRgb Pixel = Shown.pixel(P);
        EXPECT_GT(qBlue(Pixel), qRed(Pixel) + 60) << P.x() << ", " << P.y();
        EXPECT_GT(qBlue(Pixel), qGreen(Pixel) + 40);
        EXPECT_LT(qBlue(Pixel), 230) << "dark blue";
    }
    // The leftmost and rightmost lit pixel of every row is the grey outline.
    for (int Y = 4; Y <= 48; ++Y) {
        for (int X = 0; X < 25; ++X) {
            const QRgb Pixel = Shown.pixel(X, Y);
            // Counts as an edge any lit pixel with black or the frame's border to its left or
            // right, so the inner sides of the notch must be grey too. The tests of X come first
            // to keep pixel() from being called outside the picture.
            const bool Edge = !IsBlack(Pixel) && (X == 0 || IsBlack(Shown.pixel(X - 1, Y)) ||
                                                  X == 24 || IsBlack(Shown.pixel(X + 1, Y)));
            if (Edge) {
                EXPECT_EQ(qRed(Pixel), qBlue(Pixel)) << X << ", " << Y;
                EXPECT_EQ(qGreen(Pixel), qBlue(Pixel)) << X << ", " << Y;
            }
        }
    }
}

// ---- Chart glyph

TEST(PartPicturesTest_Glyph, FirstAndLastRowsAreTheTransparentDarkRed) {
    const QImage Glyph = LoadPicture("GLYPH");
    ASSERT_EQ(Glyph.size(), QSize(30, 30));
    const QRgb Transparent = Glyph.pixel(0, 29); // what the button takes as transparent
    EXPECT_EQ(Transparent & 0xFFFFFFu, qRgb(128, 0, 0) & 0xFFFFFFu);
    // Compares whole values, alpha included, which works because both pixels come from the same
    // image.
    const auto IsTransparent = [Transparent](QRgb Pixel) { return Pixel == Transparent; };
    EXPECT_EQ(CountPixels(Glyph, QRect(0, 0, 30, 1), IsTransparent), 30);
    EXPECT_EQ(CountPixels(Glyph, QRect(0, 29, 30, 1), IsTransparent), 30);
    // The chart itself is opaque.
    EXPECT_EQ(CountPixels(Glyph, QRect(2, 3, 21, 24), IsTransparent), 0);
}

TEST(PartPicturesTest_Glyph, UsesOnlyTheSixteenBasicColours) {
    const std::set<QRgb> Basic{
        qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
        qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
        qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
        qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
    const QImage Glyph = LoadPicture("GLYPH");
    EXPECT_EQ(CountPixels(Glyph, Glyph.rect(),
                          [&Basic](QRgb Pixel) {
                              // Rebuilding the colour with qRgb sets alpha to 255 as in the set's
                              // entries, so the lookup depends on red, green and blue alone.
                              return Basic.count(qRgb(qRed(Pixel), qGreen(Pixel), qBlue(Pixel))) ==
                                     0;
                          }),
              0);
}

// Mean row of a colour's pixels in the plot's left and right halves.
std::pair<double, double> MeanRows(const QImage& Glyph, QRgb Colour) {
    std::array<double, 2> Sum{};
    std::array<int, 2> Count{};
    for (int Y = 0; Y < 30; ++Y) {
        for (int X = 2; X <= 22; ++X) {
            // Leaving out column 12 gives two halves of ten columns, 2 to 11 and 13 to 22.
            if ((Glyph.pixel(X, Y) & 0xFFFFFFu) == (Colour & 0xFFFFFFu) && X != 12) {
                const std::size_t Half = X < 12 ? 0 : 1;
                Sum[Half] += Y;
                ++Count[Half];
            }
        }
    }
    // A half without the colour gives 0 instead of dividing by zero; a colour missing from both
    // halves then fails either comparison below.
    return {Count[0] ? Sum[0] / Count[0] : 0.0, Count[1] ? Sum[1] / Count[1] : 0.0};
}

TEST(PartPicturesTest_Glyph, RedLineRisesAndDarkBlueLineFalls) {
    const QImage Glyph = LoadPicture("GLYPH");
    const auto [RedLeft, RedRight] = MeanRows(Glyph, qRgb(255, 0, 0));
    const auto [BlueLeft, BlueRight] = MeanRows(Glyph, qRgb(0, 0, 128));
    // A rising line has the smaller mean row on the right: 18 on the left and 10 on the right
    // passes, as 18 is above 14.
    EXPECT_GT(RedLeft, RedRight + 4) << "rows grow downwards";
    EXPECT_LT(BlueLeft + 4, BlueRight);
}

} // namespace
