// The cylinder picture: what the moving parts show through and what covers them.
#include "ImagesTestSupport.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

class TEngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine = LoadPicture("ENGINE");
        ASSERT_FALSE(Engine.isNull());
    }
    QRgb At(int X, int Y) const { return Engine.pixel(X, Y); }
    QImage Engine;
};

// From the outer face inwards, 27 pixels.
std::array<int, 27> WallBands() {
    std::array<int, 27> Bands{};
    constexpr std::array<int, 6> Greys{192, 168, 140, 107, 81, 70};
    constexpr std::array<int, 6> Widths{5, 5, 5, 4, 4, 4};
    std::size_t Depth = 0;
    for (std::size_t Band = 0; Band < Greys.size(); ++Band) {
        for (int I = 0; I < Widths[Band]; ++I) {
            Bands[Depth++] = Greys[Band];
        }
    }
    return Bands;
}

// Rows clear of the fins, from just below the head to the bottom edge.
class TEngineWallTest : public TEngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(TEngineWallTest, WallsAreBandedFromLightOutsideToDarkInside) {
    const int Y = GetParam();
    const std::array<int, 27> Bands = WallBands();
    for (int Depth = 0; Depth < 27; ++Depth) {
        const int Grey = Bands[static_cast<std::size_t>(Depth)];
        EXPECT_TRUE(IsGrey(At(32 + Depth, Y), Grey)) << "left wall, depth " << Depth;
        EXPECT_TRUE(IsGrey(At(193 - Depth, Y), Grey)) << "right wall, depth " << Depth;
    }
    // Outside the block and in the bore: nothing.
    EXPECT_TRUE(AllBlack(Engine, QRect(0, Y, 32, 1)));
    EXPECT_TRUE(AllBlack(Engine, QRect(194, Y, 32, 1)));
    EXPECT_TRUE(AllBlack(Engine, QRect(59, Y, 108, 1)));
}

INSTANTIATE_TEST_SUITE_P(Rows, TEngineWallTest, ::testing::Values(61, 65, 90, 130, 170, 205, 228));

// Columns of the head clear of the valves and electrodes.
class TEngineHeadTest : public TEngineTest, public ::testing::WithParamInterface<int> {};

TEST_P(TEngineHeadTest, HeadIsBandedFromItsTopDown) {
    const int X = GetParam();
    const std::array<int, 27> Bands = WallBands();
    for (int Depth = 0; Depth < 27; ++Depth) {
        EXPECT_TRUE(IsGrey(At(X, 24 + Depth), Bands[static_cast<std::size_t>(Depth)]))
            << "depth " << Depth;
    }
    EXPECT_TRUE(IsBlack(At(X, 23)));
}

INSTANTIATE_TEST_SUITE_P(Columns, TEngineHeadTest, ::testing::Values(59, 77, 100, 112, 125, 166));

TEST_F(TEngineTest, BoreIsOpenBelowTheValvesAndElectrodes) {
    EXPECT_TRUE(AllBlack(Engine, QRect(59, 61, 108, 229 - 61)));
    // Between the head and y 60 only the valve heads and the electrodes stand in the bore.
    const QRect Intake(61, 51, 14, 9);
    const QRect Exhaust(151, 51, 14, 9);
    const QRect Plus(80, 51, 3, 10);
    const QRect Minus(142, 51, 3, 10);
    for (int Y = 51; Y <= 60; ++Y) {
        for (int X = 59; X <= 166; ++X) {
            const QPoint P(X, Y);
            if (!Intake.contains(P) && !Exhaust.contains(P) && !Plus.contains(P) &&
                !Minus.contains(P)) {
                EXPECT_TRUE(IsBlack(At(X, Y))) << X << ", " << Y;
            }
        }
    }
}

TEST_F(TEngineTest, BlockIsOpenAtTheBottom) {
    EXPECT_TRUE(AllBlack(Engine, QRect(59, 228, 108, 1)));
    EXPECT_EQ(CountShown(Engine, QRect(32, 228, 27, 1)), 27);
    EXPECT_EQ(CountShown(Engine, QRect(167, 228, 27, 1)), 27);
}

TEST_F(TEngineTest, SparkGapIsFreeOfTheHead) {
    // Where the spark hangs: only the right electrode's column reaches into it.
    EXPECT_TRUE(AllBlack(Engine, QRect(83, 51, 142 - 83, 18)));
}

TEST_F(TEngineTest, ElectrodesRunFromAboveTheHeadDownToY60) {
    for (const int Left : {80, 142}) {
        SCOPED_TRACE(Left);
        EXPECT_EQ(CountShown(Engine, QRect(Left, 18, 3, 60 - 18 + 1)), 3 * (60 - 18 + 1));
        EXPECT_TRUE(AllBlack(Engine, QRect(Left, 61, 3, 1)));
        EXPECT_TRUE(AllBlack(Engine, QRect(Left, 17, 3, 1)));
        EXPECT_TRUE(AllBlack(Engine, QRect(Left - 1, 51, 1, 10))) << "3 pixels wide";
        EXPECT_TRUE(AllBlack(Engine, QRect(Left + 3, 51, 1, 10))) << "3 pixels wide";
    }
}

struct TValveCase {
    const char* Side;
    int StemLeft;
};

void PrintTo(const TValveCase& Case, std::ostream* Out) { *Out << Case.Side; }

class TEngineValveTest : public TEngineTest, public ::testing::WithParamInterface<TValveCase> {};

TEST_P(TEngineValveTest, StandsOnTheHeadWithCapStemAndHead) {
    const int Stem = GetParam().StemLeft;
    // The stem is 8 pixels wide through the head.
    EXPECT_EQ(CountShown(Engine, QRect(Stem, 23, 8, 28)), 8 * 28);
    // The cap and spring stay within 16 pixels centred on the stem.
    EXPECT_TRUE(AllBlack(Engine, QRect(Stem - 8, 0, 4, 23)));
    EXPECT_TRUE(AllBlack(Engine, QRect(Stem + 12, 0, 4, 23)));
    EXPECT_EQ(CountShown(Engine, QRect(Stem - 4, 1, 16, 1)), 16) << "cap";
    // The valve head: 14 pixels wide in its lowest rows, nothing beside it.
    for (const int Y : {57, 58, 59}) {
        EXPECT_EQ(CountShown(Engine, QRect(Stem - 3, Y, 14, 1)), 14) << Y;
        EXPECT_TRUE(IsBlack(At(Stem - 4, Y)));
        EXPECT_TRUE(IsBlack(At(Stem + 11, Y)));
    }
    EXPECT_TRUE(AllBlack(Engine, QRect(Stem - 3, 60, 14, 1)));
}

INSTANTIATE_TEST_SUITE_P(Valves, TEngineValveTest,
                         ::testing::Values(TValveCase{"Intake", 64}, TValveCase{"Exhaust", 154}),
                         [](const auto& Info) { return std::string(Info.param.Side); });

// The intake arrow's top (y 60 on) lies right under the intake valve's head.
TEST_F(TEngineTest, IntakeValveHeadEndsJustAboveTheArrow) {
    EXPECT_EQ(CountShown(Engine, QRect(61, 59, 14, 1)), 14);
    EXPECT_TRUE(AllBlack(Engine, QRect(60, 61, 25, 109 - 61 + 1)));
}

TEST_F(TEngineTest, FinsReachFromTheWallsToTheEdges) {
    for (const int Top : {71, 110, 149, 190}) {
        SCOPED_TRACE(Top);
        for (int Y = Top + 1; Y <= Top + 4; ++Y) {
            EXPECT_EQ(CountShown(Engine, QRect(0, Y, 32, 1)), 32) << Y;
            EXPECT_EQ(CountShown(Engine, QRect(194, Y, 32, 1)), 32) << Y;
        }
        EXPECT_TRUE(AllBlack(Engine, QRect(0, Top - 3, 29, 1)));
        EXPECT_TRUE(AllBlack(Engine, QRect(0, Top + 8, 29, 1)));
    }
}

bool IsRed(QRgb Pixel) { return qRed(Pixel) > 150 && qGreen(Pixel) < 120 && qBlue(Pixel) < 120; }

TEST_F(TEngineTest, PlusAndMinusSignsAreRedAndElevenPixelsLong) {
    for (int I = -5; I <= 5; ++I) {
        EXPECT_TRUE(IsRed(At(89 + I, 13))) << "plus, across " << I;
        EXPECT_TRUE(IsRed(At(89, 13 + I))) << "plus, down " << I;
        EXPECT_TRUE(IsRed(At(134 + I, 13))) << "minus " << I;
    }
    EXPECT_TRUE(IsBlack(At(83, 13)));
    EXPECT_TRUE(IsBlack(At(95, 13)));
    EXPECT_TRUE(IsBlack(At(89, 7)));
    EXPECT_TRUE(IsBlack(At(89, 19)));
    EXPECT_TRUE(IsBlack(At(128, 13)));
    EXPECT_TRUE(IsBlack(At(140, 13)));
    EXPECT_TRUE(AllBlack(Engine, QRect(129, 5, 11, 6))) << "a minus has no upright";
    EXPECT_TRUE(AllBlack(Engine, QRect(129, 16, 11, 6)));
}

} // namespace
