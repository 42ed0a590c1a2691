// The figure eight of the model's loop: its lobes, their orientation and their signed areas.
#include "analysis/LoopLobes.h"

#include "analysis/EnergyBalance.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(LoopLobes, AFigureEightSplitsIntoItsTwoLobesWithOppositeSigns) {
    // A bow tie of two squares' halves crossing at (1,1), the left one traversed clockwise;
    // dense sides, so that the side rule comes close to the areas (1 each).
    std::vector<TPvPoint> Eight;
    const int Steps = 999; // no corner on the crossing itself
    const TPvPoint Corners[] = {{0, 0}, {0, 2}, {2, 0}, {2, 2}};
    for (int C = 0; C < 4; ++C) {
        const TPvPoint A = Corners[C], B = Corners[(C + 1) % 4];
        for (int I = 0; I < Steps; ++I) {
            const Extended T = static_cast<Extended>(I) / Steps;
            Eight.push_back(
                {A.Volume + (B.Volume - A.Volume) * T, A.Pressure + (B.Pressure - A.Pressure) * T});
        }
    }
    const std::vector<TLoopLobe> Lobes = LoopLobes(Eight);
    ASSERT_EQ(Lobes.size(), 2u);
    EXPECT_NEAR(static_cast<double>(Lobes[0].Work + Lobes[1].Work),
                static_cast<double>(LoopWork(Eight)), 1e-2);
    const TLoopLobe& Left = Lobes[0].Outline.front().Volume < 1 ? Lobes[0] : Lobes[1];
    const TLoopLobe& Right = &Left == &Lobes[0] ? Lobes[1] : Lobes[0];
    EXPECT_NEAR(static_cast<double>(Left.Work), 1, 1e-2);
    EXPECT_NEAR(static_cast<double>(Right.Work), -1, 1e-2);
    // A simple loop is one lobe: clockwise (V right, P up) is the gas's work, positive.
    const std::vector<TPvPoint> Square = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    ASSERT_EQ(LoopLobes(Square).size(), 1u);
    EXPECT_NEAR(static_cast<double>(LoopLobes(Square)[0].Work), 1, 1e-15);
}

// The model's loop: the compression curve crosses the exhaust line, so the gas strokes' lobe
// (clockwise, +) and the pumping lobe (counter-clockwise, -) are smaller than the two strokes'
// own areas; their sum is the loop's ∮P dV.
TEST(LoopLobes, TheModelsLoopAtAdvanceZeroThirtyAndHundredPerCent) {
    const struct {
        Extended Advance;
        double Gain, Loss; // the shaded areas (J), or 0 to check only the sum
    } Cases[] = {{0, 471, -93}, {0.3L, 0, 0}, {1, 0, 0}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << "advance " << static_cast<double>(Case.Advance));
        const TRecordedStart Run =
            RecordStart([&](TCarbEngine& Engine) { Engine.SetAdvance(Case.Advance); });
        ASSERT_TRUE(Run.Recorder.HasComplete());
        const TCycleRecord& Cycle = Run.Recorder.LastComplete();
        const std::vector<TPvPoint> Loop = LoopOf(Cycle);
        const std::vector<TLoopLobe> Lobes = LoopLobes(Loop);
        ASSERT_GE(Lobes.size(), 2u);
        Extended Gain = 0, Loss = 0;
        for (const TLoopLobe& Lobe : Lobes) {
            (Lobe.Work > 0 ? Gain : Loss) += Lobe.Work;
        }
        const Extended Whole = LoopWork(Loop);
        // The parts of a cut side keep its pressure: the lobes add up to the whole loop.
        EXPECT_NEAR(static_cast<double>(Gain + Loss), static_cast<double>(Whole), 1e-9);
        // The samples' loop is the ledger's pv_work but for the steps at top dead centre that
        // enter power or intake at their start, whose entered pressure no sample shows.
        const TEnergyBalance Balance = EnergyBalance(Cycle);
        EXPECT_NEAR(static_cast<double>(Whole), static_cast<double>(Balance.PvWork), 0.5);
        if (Case.Gain != 0) {
            EXPECT_NEAR(static_cast<double>(Gain), Case.Gain, 1.0);
            EXPECT_NEAR(static_cast<double>(Loss), Case.Loss, 1.0);
            // Not the strokes' own areas, 495 J and 117 J.
            EXPECT_LT(static_cast<double>(Gain), static_cast<double>(Balance.NetWork) - 10);
        }
    }
}

} // namespace
