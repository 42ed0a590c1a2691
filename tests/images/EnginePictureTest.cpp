// The cylinder picture: what the moving parts show through and what covers them.
#include "ImagesTestSupport.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace {

class EnginePictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine = LoadPicture("ENGINE");
        ASSERT_FALSE(Engine.isNull());
    }
    QRgb At(int X, int Y) const { return Engine.pixel(X, Y); }
    QImage Engine;
};

TEST_F(EnginePictureTest, BoreIsOpenBelowTheValvesAndElectrodes) {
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

TEST_F(EnginePictureTest, BlockIsOpenAtTheBottom) {
    EXPECT_TRUE(AllBlack(Engine, QRect(59, 228, 108, 1)));
    EXPECT_EQ(CountShown(Engine, QRect(32, 228, 27, 1)), 27);
    EXPECT_EQ(CountShown(Engine, QRect(167, 228, 27, 1)), 27);
}

TEST_F(EnginePictureTest, SparkGapIsFreeOfTheHead) {
    // Where the spark hangs: only the right electrode's column reaches into it.
    EXPECT_TRUE(AllBlack(Engine, QRect(83, 51, 142 - 83, 18)));
}

TEST_F(EnginePictureTest, ElectrodesRunFromAboveTheHeadDownToY60) {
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

class EnginePictureTest_Valve : public EnginePictureTest,
                                public ::testing::WithParamInterface<TValveCase> {};

TEST_P(EnginePictureTest_Valve, StandsOnTheHeadWithCapStemAndHead) {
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

INSTANTIATE_TEST_SUITE_P(Valves, EnginePictureTest_Valve,
                         ::testing::Values(TValveCase{"Intake", 64}, TValveCase{"Exhaust", 154}),
                         [](const auto& Info) { return std::string(Info.param.Side); });

// The intake arrow's top (y 60 on) lies right under the intake valve's head.
TEST_F(EnginePictureTest, IntakeValveHeadEndsJustAboveTheArrow) {
    EXPECT_EQ(CountShown(Engine, QRect(61, 59, 14, 1)), 14);
    EXPECT_TRUE(AllBlack(Engine, QRect(60, 61, 25, 109 - 61 + 1)));
}

} // namespace
