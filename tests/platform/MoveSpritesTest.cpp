/*
 * Checks how an engine move advances a sprite's frame position by its speed times the move count.
 * A looping sprite wraps into the range from 0 up to its frame span; any other sprite is held at
 * its first or last frame and has its speed set to 0. The table gives a fresh engine one move per
 * case, while the later tests run series of moves, compare two sprites or feed in extreme values.
 */
#include "platform/DXDraw.h"
#include "platform/Sprites.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// ExpectedSpeed is part of the case because reaching an end changes the speed too. Name becomes
// part of the test name, so it must be unique and made of letters, digits and underscores.
struct TMoveCase {
    const char* Name;
    double FramePos, FrameSpeed, MoveCount;
    int FrameSpan;
    bool Looping;
    double ExpectedPos, ExpectedSpeed;
};

// The test framework finds this overload by the argument type and prints the case name instead of
// the raw bytes.
void PrintTo(const TMoveCase& Case, std::ostream* Out) { *Out << Case.Name; }

class MoveSpritesTest : public ::testing::TestWithParam<TMoveCase> {};

TEST_P(MoveSpritesTest, AdvancesWrapsOrClampsTheFramePosition) {
    const TMoveCase& C = GetParam();
    TDXDraw Draw(10, 10);
    TSpriteEngine Engine(Draw);
    TImageSprite& Sprite = Engine.AddImageSprite();
    Sprite.FramePos = C.FramePos;
    Sprite.FrameSpeed = C.FrameSpeed;
    Sprite.FrameSpan = C.FrameSpan;
    Sprite.Looping = C.Looping;
    Engine.MoveSprites(C.MoveCount);
    // The position comes out of binary fractions and needs a tolerance. The speed is either left
    // alone or set to 0, so it can be compared exactly.
    EXPECT_NEAR(Sprite.FramePos, C.ExpectedPos, 1e-12);
    EXPECT_EQ(Sprite.FrameSpeed, C.ExpectedSpeed);
}

constexpr bool Loop = true;
constexpr bool Stop = false;

// In loop_past_span, 1.9 + 0.003 * 50 = 2.05 wraps to 0.05. In loop_negative_past_span, -3.5 gains
// two spans of 3 and becomes 2.5. In stop_at_end, 9.25 + 0.75 = 10 reaches the span, so the
// position falls back to 9, whereas 9.65 in the row above may stay.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveSpritesTest,
    ::testing::Values(TMoveCase{"loop_inside", 0, 0.001, 50, 3, Loop, 0.05, 0.001},
                      TMoveCase{"loop_exactly_at_span", 2.5, 0.05, 10, 3, Loop, 0, 0.05},
                      TMoveCase{"loop_past_span", 1.9, 0.003, 50, 2, Loop, 0.05, 0.003},
                      TMoveCase{"loop_several_spans", 7.25, 0, 50, 3, Loop, 1.25, 0},
                      TMoveCase{"loop_negative_fraction", -0.5, 0, 50, 3, Loop, 2.5, 0},
                      TMoveCase{"loop_negative_past_span", -3.5, 0, 50, 3, Loop, 2.5, 0},
                      TMoveCase{"loop_negative_whole_spans", -6, 0, 50, 3, Loop, 0, 0},
                      TMoveCase{"loop_backwards", 0.25, -0.01, 50, 10, Loop, 9.75, -0.01},
                      TMoveCase{"loop_span_zero", 5, 1, 50, 0, Loop, 0, 1},
                      TMoveCase{"loop_span_negative", 1, 0.5, 1, -2, Loop, 0, 0.5},
                      TMoveCase{"stop_moving", 0, 0.015, 50, 10, Stop, 0.75, 0.015},
                      TMoveCase{"stop_just_below_end", 8.9, 0.015, 50, 10, Stop, 9.65, 0.015},
                      TMoveCase{"stop_at_end", 9.25, 0.015, 50, 10, Stop, 9, 0},
                      TMoveCase{"stop_start_past_end", 10, 0.015, 50, 10, Stop, 9, 0},
                      TMoveCase{"stop_below_zero", 1, -0.1, 50, 5, Stop, 0, 0},
                      TMoveCase{"stop_span_zero", 0, 0.001, 50, 0, Stop, 0, 0},
                      TMoveCase{"stop_span_zero_backwards", 0, -0.001, 50, 0, Stop, 0, 0},
                      TMoveCase{"no_move_count", 2.5, 7, 0, 3, Stop, 2.5, 7}),
    [](const ::testing::TestParamInfo<TMoveCase>& Info) { return std::string(Info.param.Name); });

class MoveSpritesRulesTest : public ::testing::Test {
protected:
    MoveSpritesRulesTest()
        : Draw(10, 10)
        , Engine(Draw) {}
    // Must be declared before Engine, whose constructor takes it; members are built in declaration
    // order.
    TDXDraw Draw;
    TSpriteEngine Engine;
};

TEST_F(MoveSpritesRulesTest, TheSparkFlashesThroughItsFramesAndRestsOnTheLast) {
    TImageSprite& Spark = Engine.AddImageSprite();
    Spark.FrameSpan = 10;
    Spark.FrameSpeed = 0.015;
    Spark.FramePos = 0;
    std::vector<int> Shown;
    for (int Tick = 0; Tick < 15; ++Tick) {
        // Each tick adds 0.015 * 50 = 0.75. The 13th reaches 9.75, still showing frame 9; the 14th
        // would reach 10.5, so the position is set to 9 and the speed to 0, and the 15th changes
        // nothing.
        Engine.MoveSprites(50);
        Shown.push_back(static_cast<int>(std::trunc(Spark.FramePos)));
    }
    EXPECT_EQ(Shown, (std::vector<int>{0, 1, 2, 3, 3, 4, 5, 6, 6, 7, 8, 9, 9, 9, 9}));
    EXPECT_EQ(Spark.FrameSpeed, 0);
    EXPECT_EQ(Spark.FramePos, 9);
}

TEST_F(MoveSpritesRulesTest, TheArrowBlinksOverItsTwoFrames) {
    TImageSprite& Arrow = Engine.AddImageSprite();
    Arrow.FrameSpan = 2;
    Arrow.Looping = true;
    Arrow.FrameSpeed = 0.003;
    int Hidden = 0;
    for (int Tick = 0; Tick < 40; ++Tick) {
        Engine.MoveSprites(50);
        ASSERT_GE(Arrow.FramePos, 0);
        ASSERT_LT(Arrow.FramePos, 2);
        // A tick adds 0.15, so a full cycle of 2 takes 13 1/3 ticks and 40 ticks make three
        // cycles. Frame 0 then shows for about 20 ticks, with one tick of slack for rounding.
        Hidden += Arrow.FramePos < 1 ? 1 : 0;
    }
    EXPECT_GE(Hidden, 19); // about 6 2/3 ticks each way
    EXPECT_LE(Hidden, 21);
}

TEST_F(MoveSpritesRulesTest, OnlySpritesTakingPartInMovesAreMoved) {
    TImageSprite& Moving = Engine.AddImageSprite();
    TImageSprite& Still = Engine.AddImageSprite();
    for (TImageSprite* Sprite : {&Moving, &Still}) {
        Sprite->FrameSpan = 10;
        Sprite->FrameSpeed = 0.01;
    }
    // Both sprites have the same span and speed, so this flag alone accounts for the difference.
    Still.Moved = false;
    Engine.MoveSprites(50);
    EXPECT_DOUBLE_EQ(Moving.FramePos, 0.5);
    EXPECT_EQ(Still.FramePos, 0);
}

TEST_F(MoveSpritesRulesTest, HugeAndNonFinitePositionsNeitherRaiseNorLeaveTheSpan) {
    TImageSprite& Sprite = Engine.AddImageSprite();
    Sprite.FrameSpan = 3;
    Sprite.Looping = true;
    // The speed is still 0 here, so the move does nothing but wrap. 9.3e18 lies just past the
    // range of a signed 64-bit integer, which would defeat wrapping through an integer conversion.
    // NaN fails both comparisons, so it has to be replaced as well.
    for (const double Pos :
         {1e300, -1e300, 9.3e18, -9.3e18, std::numeric_limits<double>::infinity(),
          std::numeric_limits<double>::quiet_NaN()}) {
        Sprite.FramePos = Pos;
        Engine.MoveSprites(1);
        EXPECT_GE(Sprite.FramePos, 0) << Pos;
        EXPECT_LT(Sprite.FramePos, 3) << Pos;
    }
    Sprite.Looping = false;
    Sprite.FramePos = 1e300;
    Sprite.FrameSpeed = 1e300;
    // The product of speed and count overflows to infinity, and the position must still end on the
    // last frame, 3 - 1 = 2.
    Engine.MoveSprites(1e10);
    EXPECT_EQ(Sprite.FramePos, 2);
}

} // namespace
