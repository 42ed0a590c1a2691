// The energy balance, the loop and the ideal bound under the model and gas options.
#include "analysis/EnergyBalance.h"
#include "analysis/IdealCycle.h"
#include "analysis/IdealOttoLoop.h"
#include "analysis/SweepFigures.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

struct TCycleRun {
    TRecordedStart Started;
    TEnergyBalance Balance;
};

TCycleRun RunCycle(TEngineOptions Options, Extended Compression, Extended Advance,
                   Extended Throttle) {
    TCycleRun Result{RecordStart(
                         [&](TCarbEngine& Engine) {
                             Engine.SetCompression(Compression);
                             Engine.SetAdvance(Advance);
                             Engine.FThrottle = Throttle;
                         },
                         Options),
                     {}};
    EXPECT_TRUE(Result.Started.Recorder.HasComplete());
    Result.Balance = EnergyBalance(Result.Started.Recorder.LastComplete());
    return Result;
}

std::string Name(TEngineOptions Options, Extended Ratio) {
    return std::string(ModelName(Options)) + "/" + GasName(Options.Gas) +
           " r=" + std::to_string(static_cast<double>(Ratio));
}

constexpr TEngineOptions RefinedMonatomic{TModel::Refined, TGas::Monatomic};
constexpr TEngineOptions RefinedAir{TModel::Refined, TGas::Air};

} // namespace

// The refined loop is the sum of the work the model computed, so it closes on the balance: what
// is left is the step in which compression begins, which the intake integrator takes, a hundredth
// of a joule whatever the heat. That is within 0.01 % of a full charge's net work; at a tenth of
// the accelerator, or with ignition at bottom dead centre (advance 1, no net work to speak of),
// the same hundredth of a joule is all that is left.
TEST(ModelOptionsBalance, RefinedLoopAgreesWithTheNetWork) {
    for (const TEngineOptions Options : {RefinedMonatomic, RefinedAir}) {
        for (const Extended Ratio : {3.0L, 6.0L, 10.0L}) {
            for (const Extended Advance : {0.0L, 0.3L, 1.0L}) {
                for (const Extended Throttle : {0.1L, 1.0L}) {
                    const TEnergyBalance B = RunCycle(Options, Ratio, Advance, Throttle).Balance;
                    ASSERT_TRUE(B.Complete);
                    const Extended Loop = B.PvWork - B.PumpingWork;
                    const std::string Case = Name(Options, Ratio) +
                                             " a=" + std::to_string(static_cast<double>(Advance)) +
                                             " t=" + std::to_string(static_cast<double>(Throttle));
                    EXPECT_LT(std::fabs(Loop - B.NetWork), 0.02L) << Case;
                    if (Throttle == 1 && Advance < 1) {
                        EXPECT_LE(std::fabs(Loop - B.NetWork), 1e-4L * std::fabs(B.NetWork))
                            << Case;
                    }
                }
            }
        }
    }
}

// At advance 0 the refined model meets the ideal Otto cycle of its gas: within 0.05 points, both
// its own readout and net work over heat; and its pumping loop all but vanishes.
TEST(ModelOptionsBalance, RefinedEfficiencyMeetsTheIdealOttoCycle) {
    for (const TEngineOptions Options : {RefinedMonatomic, RefinedAir}) {
        for (const Extended Ratio : {3.0L, 6.0L, 10.0L}) {
            const TEnergyBalance B = RunCycle(Options, Ratio, 0, 1).Balance;
            const Extended Ideal = 1 - std::pow(Ratio, 1 - GasGamma(Options.Gas));
            EXPECT_EQ(B.IdealEfficiency, Ideal) << Name(Options, Ratio);
            EXPECT_NEAR(static_cast<double>(B.ThermalEfficiency), static_cast<double>(Ideal),
                        0.0005)
                << Name(Options, Ratio);
            EXPECT_NEAR(static_cast<double>(B.Efficiency), static_cast<double>(Ideal), 0.0005)
                << Name(Options, Ratio);
            EXPECT_NEAR(static_cast<double>(B.LoopEfficiency), static_cast<double>(Ideal), 0.0005)
                << Name(Options, Ratio);
            EXPECT_LT(std::fabs(B.PumpingWork), 1.0L) << Name(Options, Ratio);
        }
    }
}

// The specified model beats the bound of either gas and keeps its pumping loop: the reason the
// refined model exists, and the figures its notes explain.
TEST(ModelOptionsBalance, SpecifiedModelExceedsTheBoundOfEitherGas) {
    for (const TGas Gas : {TGas::Monatomic, TGas::Air}) {
        const TEnergyBalance B = RunCycle({TModel::Specified, Gas}, 6, 0, 1).Balance;
        EXPECT_GT(B.ThermalEfficiency, B.IdealEfficiency) << GasName(Gas);
        EXPECT_LT(B.PumpingWork, -100) << GasName(Gas);
    }
}

TEST(ModelOptionsBalance, TheIdealCycleFollowsTheGas) {
    EXPECT_EQ(OttoEfficiency(6), OttoEfficiency(6, TGas::Monatomic));
    EXPECT_NEAR(static_cast<double>(OttoEfficiency(6, TGas::Air)), 0.5116, 0.0001);
    EXPECT_NEAR(static_cast<double>(OttoEfficiency(6, TGas::Monatomic)), 0.6971, 0.0001);
    for (const TGas Gas : {TGas::Monatomic, TGas::Air}) {
        const TCycleRun R = RunCycle({TModel::Refined, Gas}, 8, 0, 1);
        TIdealOttoLoop Loop;
        ASSERT_TRUE(IdealOttoLoopOf(R.Started.Recorder.LastComplete(), Loop));
        EXPECT_EQ(Loop.Gamma, GasGamma(Gas));
        EXPECT_EQ(Loop.Efficiency, OttoEfficiency(8, Gas));
        // T V^(gamma - 1) is constant along the compression, and the heat warms by Q / (k n R).
        EXPECT_NEAR(static_cast<double>(Loop.Temperature[1] / Loop.Temperature[0]),
                    std::pow(8.0, static_cast<double>(GasGamma(Gas)) - 1), 1e-12);
        const Extended Warming = Loop.Temperature[2] - Loop.Temperature[1];
        EXPECT_NEAR(static_cast<double>(Warming * GasFactor(Gas) *
                                        R.Started.Recorder.LastComplete().Marks.Moles * 8.31L),
                    700, 1e-9);
        // P V^gamma constant along the outline's adiabats.
        const std::vector<TPvPoint> Outline = Loop.Outline(5);
        const Extended First = Outline[0].Pressure * std::pow(Outline[0].Volume, Loop.Gamma);
        const Extended Last = Outline[4].Pressure * std::pow(Outline[4].Volume, Loop.Gamma);
        EXPECT_NEAR(static_cast<double>(Last / First), 1, 1e-15);
    }
}

TEST(ModelOptionsBalance, SweepFiguresUseTheEnginesGas) {
    for (const TEngineOptions Options :
         {TEngineOptions{}, TEngineOptions{TModel::Specified, TGas::Air}, RefinedAir}) {
        TObservedEngine Engine(Options);
        const TSweepFigures Figures = RunSweepFigures(TSweepKind::Compression, 3, Engine);
        EXPECT_EQ(Figures.IdealEfficiency, OttoEfficiency(6, Options.Gas));
        EXPECT_EQ(Engine.Options(), Options);
    }
}
