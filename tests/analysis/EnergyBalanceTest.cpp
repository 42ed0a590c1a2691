/*
 * Runs the model engine through a recorded start and checks the energy figures derived from that
 * record against the engine's own efficiency, the ideal Otto cycle and known amounts of heat. The
 * usual path is RunCycle, which sets the controls, then the recorder's last complete cycle, then
 * EnergyBalance. Exact comparisons are used where two ways must give the same bits, and tolerances
 * where rounding or the stepwise model makes a difference. The later tests check the ideal loop's
 * geometry, the physical bounds and the rule for figures that a cycle cannot give, partly with
 * balances made up by hand.
 */
#include "analysis/EnergyBalance.h"

#include "analysis/IdealCycle.h"
#include "analysis/IdealOttoLoop.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

TRecordedStart RunCycle(Extended Compression, Extended Advance, Extended Throttle) {
    // The controls are set in the callback, on the engine that RecordStart makes and runs.
    return RecordStart([&](TCarbEngine& Engine) {
        Engine.SetCompression(Compression);
        Engine.SetAdvance(Advance);
        Engine.FThrottle = Throttle;
    });
}

TEnergyBalance Balance(Extended Compression, Extended Advance, Extended Throttle) {
    const TRecordedStart Started = RunCycle(Compression, Advance, Throttle);
    // EXPECT and not ASSERT, because GoogleTest's ASSERT macros return without a value and cannot
    // be used in a function that returns one.
    EXPECT_TRUE(Started.Recorder.HasComplete());
    return EnergyBalance(Started.Recorder.LastComplete());
}

// The unit in the last place of an extended value.
Extended Ulp(Extended Value) {
    return std::nextafter(std::fabs(Value), static_cast<Extended>(INFINITY)) - std::fabs(Value);
}

} // namespace

TEST(EnergyBalanceTest, HeatAddedIsTheChargesHeatToTheRoundingOfTheSum) {
    const struct {
        Extended Throttle;
        // The heat is in proportion to the throttle: 700 at full throttle, 0.1 x 700 = 70 and 0.5
        // x 700 = 350.
        Extended Heat;
    } Cases[] = {{1, 700}, {0.1L, 70}, {0.5L, 350}};
    // Advance 1 is left out: ignition then comes as compression begins, the cycle has no
    // compression figure and the assertion below would fail.
    for (const Extended Advance : {0.0L, 0.3L}) {
        for (const auto& Case : Cases) {
            const TRecordedStart Started = RunCycle(6, Advance, Case.Throttle);
            const TEnergyBalance B = EnergyBalance(Started.Recorder.LastComplete());
            ASSERT_TRUE(B.Complete && B.HasHeat && B.HasCompression);
            // The sum's rounding is a unit in the last place of the energy after combustion.
            const Extended Rounding = Ulp(Started.Recorder.LastComplete().Marks.BurnEnergy);
            EXPECT_LE(std::fabs(B.HeatAdded - Case.Heat), 2 * Rounding)
                << "throttle " << static_cast<double>(Case.Throttle) << " advance "
                << static_cast<double>(Advance);
        }
    }
}

// The plain engine runs Start with no recorder attached. Both the efficiency worked out from the
// record and the one returned with it must equal the plain engine's to the last bit, which also
// shows that recording does not disturb the run.
TEST(EnergyBalanceTest, EfficiencyIsStartsOwnBitForBit) {
    for (const Extended Ratio : {3.0L, 6.0L, 10.0L}) {
        for (const Extended Advance : {0.0L, 0.5L, 1.0L}) {
            const TRecordedStart Started = RunCycle(Ratio, Advance, 1);
            TCarbEngine Plain;
            Plain.SetCompression(Ratio);
            Plain.SetAdvance(Advance);
            ASSERT_TRUE(Plain.Start());
            EXPECT_EQ(EnergyBalance(Started.Recorder.LastComplete()).Efficiency, Plain.FEfficiency);
            EXPECT_EQ(Started.Efficiency, Plain.FEfficiency);
        }
    }
}

TEST(EnergyBalanceTest, TheFiguresHoldTogether) {
    for (const Extended Ratio : {3.0L, 4.0L, 5.0L, 6.0L, 7.0L, 8.0L, 9.0L, 10.0L}) {
        for (const Extended Throttle : {0.1L, 1.0L}) {
            const TEnergyBalance B = Balance(Ratio, 0, Throttle);
            const std::string Case = "ratio " + std::to_string(static_cast<double>(Ratio)) +
                                     " throttle " + std::to_string(static_cast<double>(Throttle));
            EXPECT_EQ(B.NetWork, B.ExpansionWork - B.CompressionWork) << Case;
            // Multiplying the quotient back by the heat rounds once more, so this comparison has a
            // relative tolerance, while the sums and quotients around it are repeated exactly.
            EXPECT_NEAR(static_cast<double>(B.ThermalEfficiency * B.HeatAdded),
                        static_cast<double>(B.NetWork), 1e-15 * static_cast<double>(B.NetWork))
                << Case;
            EXPECT_EQ(B.LoopEfficiency, B.PvWork / B.HeatAdded) << Case;
            EXPECT_EQ(B.IdealEfficiency, OttoEfficiency(Ratio)) << Case;
            // The loop's area less the pumping loop is the work of the gas strokes.
            const Extended Gas = B.PvWork - B.PumpingWork;
            EXPECT_LT(std::fabs(Gas - B.NetWork) / B.NetWork, 1e-3L) << Case;
            // The absolute limit is the tighter of the two once the net work is above 20 J, as
            // 0.001 x 20 = 0.02. Below that the relative one decides.
            EXPECT_LT(std::fabs(Gas - B.NetWork), 0.02L) << Case;
            // The gas is pushed out hotter than it was drawn in.
            EXPECT_LT(B.PumpingWork, 0) << Case;
        }
    }
}

// Fixes the size and the sign of the difference at ratio 6, no advance and full throttle, where
// the test above only limits it.
TEST(EnergyBalanceTest, AtTheDefaultsTheLoopAgreesWithTheEnergyWithinAFewHundredthsOfAJoule) {
    const TEnergyBalance B = Balance(6, 0, 1);
    const Extended Gas = B.PvWork - B.PumpingWork;
    // What is left is the charge the last intake step draws in while compression has begun.
    EXPECT_NEAR(static_cast<double>(Gas - B.NetWork), -0.0138, 0.001);
    EXPECT_LT(std::fabs(Gas - B.NetWork) / B.NetWork, 0.001L);
    // Pumping costs about a quarter of the net work.
    EXPECT_NEAR(static_cast<double>(-B.PumpingWork / B.NetWork), 0.24, 0.02);
    // For a monatomic gas, gamma is 5/3 and the ideal efficiency is 1 - 6^(-2/3), about 1 - 0.3029
    // = 0.6971.
    EXPECT_NEAR(static_cast<double>(B.IdealEfficiency), 0.697146567861310, 1e-15);
}

TEST(EnergyBalanceTest, CyclesWithoutCompressionOrHeatSaySo) {
    // At advance 1 the charge ignites as compression begins. The compression work is then 0 and
    // the net work is the expansion work alone, but the cycle still counts as complete.
    const TEnergyBalance Early = Balance(6, 1, 1);
    EXPECT_TRUE(Early.Complete);
    EXPECT_FALSE(Early.HasCompression);
    EXPECT_TRUE(Early.HasHeat);
    EXPECT_EQ(Early.CompressionWork, 0);
    EXPECT_EQ(Early.NetWork, Early.ExpansionWork);

    // A closed throttle gives no heat. The two efficiencies that divide by the heat must come out
    // as 0, not as infinity or NaN.
    const TEnergyBalance Cold = Balance(6, 0, 0);
    EXPECT_TRUE(Cold.Complete);
    EXPECT_TRUE(Cold.HasCompression);
    EXPECT_FALSE(Cold.HasHeat);
    EXPECT_EQ(Cold.HeatAdded, 0);
    EXPECT_EQ(Cold.ThermalEfficiency, 0);
    EXPECT_EQ(Cold.LoopEfficiency, 0);

    // A record without samples must give an incomplete balance.
    EXPECT_FALSE(EnergyBalance(TCycleRecord{}).Complete);
}

TEST(EnergyBalanceTest_IdealOttoLoop, CornersFollowTheAdiabatsAndTheHeat) {
    // The smallest volume is the largest divided by the ratio: 0.0015 / 6 = 0.00025.
    const TIdealOttoLoop Loop = IdealOttoLoop(6, 0.0015L, 0.067L, 300, 700);
    const Extended Gamma = MonatomicGamma;
    EXPECT_NEAR(static_cast<double>(Loop.MinVolume), 0.00025, 1e-18);
    // Corner 0 starts the compression from the largest volume and corner 2 the expansion from the
    // smallest. The volumes at the two ends are therefore swapped between the two passes.
    for (int Corner : {0, 2}) {
        // P V^gamma is the same at both ends of each adiabat.
        const Extended Start =
            Loop.Pressure[Corner] * std::pow(Corner == 0 ? Loop.MaxVolume : Loop.MinVolume, Gamma);
        const Extended End = Loop.Pressure[Corner + 1] *
                             std::pow(Corner == 0 ? Loop.MinVolume : Loop.MaxVolume, Gamma);
        EXPECT_NEAR(static_cast<double>(End / Start), 1, 1e-15);
    }
    // 1.5 R per mole is a monatomic gas's heat capacity at constant volume, here 1.5 x 0.067 x
    // 8.31 = 0.835 J/K. The 700 J added between corners 1 and 2 thus raise the temperature by
    // about 838 K.
    const Extended HeatCapacity = 1.5L * 0.067L * 8.31L;
    EXPECT_NEAR(static_cast<double>((Loop.Temperature[2] - Loop.Temperature[1]) * HeatCapacity),
                700, 1e-12);
    // The work is the heat in less the heat out at bottom dead centre.
    const Extended Out = (Loop.Temperature[3] - Loop.Temperature[0]) * HeatCapacity;
    EXPECT_NEAR(static_cast<double>(Loop.Work), static_cast<double>(700 - Out), 1e-12);
    const std::vector<TPvPoint> Outline = Loop.Outline(50);
    // 2 x 50 + 1 points: the last one repeats the first, so that the drawn outline closes.
    ASSERT_EQ(Outline.size(), 101u);
    EXPECT_EQ(Outline.front().Volume, Outline.back().Volume);
    EXPECT_EQ(Outline.front().Pressure, Outline.back().Pressure);
}

// At advance 0 the model's compression and expansion follow the ideal adiabats closely: the
// explicit steps put both a little below them, and the heat comes one step past top dead centre.
TEST(EnergyBalanceTest_IdealOttoLoop, TheModelsGasStrokesLieCloseToTheIdealAdiabats) {
    for (const Extended Ratio : {3.0L, 6.0L, 10.0L}) {
        const TRecordedStart Started = RunCycle(Ratio, 0, 1);
        const TCycleRecord& Cycle = Started.Recorder.LastComplete();
        TIdealOttoLoop Ideal;
        ASSERT_TRUE(IdealOttoLoopOf(Cycle, Ideal));
        // A positive pressure is always more than -1 away from the adiabat in relative terms, so
        // the first sample of a gas stroke replaces this starting value.
        Extended WorstCompression = 0, WorstExpansion = 0, Highest = -1;
        for (const TCycleSample& Sample : Cycle.Samples) {
            if (Sample.Stroke == stCompression) {
                // The adiabat through corner 0 at the sample's own volume. At half the largest
                // volume the pressure would be 2^(5/3), about 3.17 times that at the corner. The
                // expansion is compared in the same way with the adiabat through corner 2.
                const Extended Adiabat =
                    Ideal.Pressure[0] * std::pow(Ideal.MaxVolume / Sample.Volume, MonatomicGamma);
                WorstCompression =
                    std::max(WorstCompression, std::fabs(Sample.Pressure / Adiabat - 1));
                // Highest keeps the sign and is shared by both strokes, while the two worst values
                // are magnitudes. Together they tell on which side of the adiabats the model lies
                // and how far away.
                Highest = std::max(Highest, Sample.Pressure / Adiabat - 1);
            } else if (Sample.Stroke == stPower) {
                const Extended Adiabat =
                    Ideal.Pressure[2] * std::pow(Ideal.MinVolume / Sample.Volume, MonatomicGamma);
                WorstExpansion = std::max(WorstExpansion, std::fabs(Sample.Pressure / Adiabat - 1));
                Highest = std::max(Highest, Sample.Pressure / Adiabat - 1);
            }
        }
        std::printf("ratio %g: compression within %.4f %%, expansion within %.4f %%\n",
                    static_cast<double>(Ratio), static_cast<double>(WorstCompression * 100),
                    static_cast<double>(WorstExpansion * 100));
        // Each step takes the pressure it starts from: the model runs below both adiabats.
        EXPECT_LT(Highest, 0) << "ratio " << static_cast<double>(Ratio);
        EXPECT_LT(WorstCompression, 0.02L);
        EXPECT_LT(WorstExpansion, 0.05L);
    }
}

TEST(EnergyBalance, BeyondBoundsNamesEveryFigureOutsideWhatPhysicsAllows) {
    // Builds a complete balance from the four values a case needs. With heat, the two quotients
    // are taken over 700; without it they stay 0, so a case without heat can break only the two
    // rules made for it or the one for Efficiency.
    const auto Made = [](bool HasHeat, Extended Net, Extended Pv, Extended Efficiency) {
        TEnergyBalance B;
        B.Complete = true;
        B.HasHeat = HasHeat;
        B.HeatAdded = HasHeat ? 700 : 0;
        B.NetWork = Net;
        B.PvWork = Pv;
        B.Efficiency = Efficiency;
        B.ThermalEfficiency = HasHeat ? Net / 700 : 0;
        B.LoopEfficiency = HasHeat ? Pv / 700 : 0;
        return B;
    };
    // With 700 J of heat, a net work of 705 gives 705 / 700 = 1.007 and a loop work of 703 gives
    // 1.004, both beyond 1, while 700 gives exactly 1 and passes. Without heat the bound is on the
    // work itself: 5.1 J from nothing is too much, -2 J is a loss and passes.
    const struct {
        TEnergyBalance Balance;
        bool Efficiency, Thermal, Loop, NetNoHeat, PvNoHeat;
    } Cases[] = {
        {Made(true, 495, 378, 0.70L), false, false, false, false, false},
        {Made(true, 700, 700, 1), false, false, false, false, false}, // at the bound itself
        {Made(true, 705, 703, 0.95L), false, true, true, false, false},
        {Made(true, 600, 703, 0.95L), false, false, true, false, false},
        {Made(true, 400, 300, 1.01L), true, false, false, false, false},
        {Made(true, 100, -180, 0.2L), false, false, false, false, false}, // a loss is allowed
        {Made(false, 5.1L, 5.5L, 0.70L), false, false, false, true, true},
        {Made(false, -2, 0, 0.70L), false, false, false, false, false},
    };
    for (const auto& Case : Cases) {
        const TBeyondBounds Beyond = BeyondBounds(Case.Balance);
        const double Net = static_cast<double>(Case.Balance.NetWork);
        EXPECT_EQ(Beyond.Efficiency, Case.Efficiency) << Net;
        EXPECT_EQ(Beyond.ThermalEfficiency, Case.Thermal) << Net;
        EXPECT_EQ(Beyond.LoopEfficiency, Case.Loop) << Net;
        EXPECT_EQ(Beyond.NetWorkWithoutHeat, Case.NetNoHeat) << Net;
        EXPECT_EQ(Beyond.PvWorkWithoutHeat, Case.PvNoHeat) << Net;
        EXPECT_EQ(Beyond.Any(),
                  Case.Efficiency || Case.Thermal || Case.Loop || Case.NetNoHeat || Case.PvNoHeat);
    }
    // An incomplete cycle gives no figure, so none is beyond its bound.
    TEnergyBalance Incomplete = Made(true, 900, 900, 2);
    Incomplete.Complete = false;
    EXPECT_FALSE(BeyondBounds(Incomplete).Any());
    // The model's own cases: ratio 90 and no heat.
    const TRecordedStart High = RecordStart([](TCarbEngine& E) { E.SetCompression(90); });
    EXPECT_TRUE(BeyondBounds(EnergyBalance(High.Recorder.LastComplete())).ThermalEfficiency);
    const TRecordedStart Cold = RecordStart([](TCarbEngine& E) { E.FThrottle = 0; });
    EXPECT_TRUE(BeyondBounds(EnergyBalance(Cold.Recorder.LastComplete())).NetWorkWithoutHeat);
    const TRecordedStart Plain = RecordStart([](TCarbEngine&) {});
    EXPECT_FALSE(BeyondBounds(EnergyBalance(Plain.Recorder.LastComplete())).Any());
}

// One rule says which figures a cycle gives; the ledger's fields, the journal's and the cycle
// window's dashes all follow it.
TEST(EnergyBalance, GivenFiguresFollowTheCycle) {
    using F = TBalanceFigure;
    // Lists the figures that are not given, in the order of TBalanceFigure. The index is cast to
    // the enumeration, so GivenFigures has to keep the same order, and the expected lists below
    // must be written in it too.
    const auto Missing = [](const TEnergyBalance& B) {
        std::vector<F> Result;
        for (std::size_t I = 0; I < BalanceFigureCount; ++I) {
            if (!GivenFigures(B)[I].Given) {
                Result.push_back(static_cast<F>(I));
            }
        }
        return Result;
    };
    const struct {
        const char* Name;
        TEnergyBalance Balance;
        std::vector<F> Missing;
    } Cases[] = {
        {"a whole cycle", Balance(6, 0, 1), {}},
        {"ignited as compression began", Balance(6, 1, 1), {F::CompressionWork}},
        {"no heat", Balance(6, 0, 0), {F::ThermalEfficiency, F::LoopEfficiency}},
        {"no cycle yet",
         TEnergyBalance{},
         {F::HeatAdded, F::CompressionWork, F::ExpansionWork, F::NetWork, F::PvWork, F::PumpingWork,
          F::Efficiency, F::ThermalEfficiency, F::LoopEfficiency, F::IdealEfficiency}},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(Missing(Case.Balance), Case.Missing) << Case.Name;
        const auto Figures = GivenFigures(Case.Balance);
        // The value is carried along even where the figure is not given, as in the case with no
        // cycle yet; Given alone says whether it may be shown.
        EXPECT_EQ(Figures[static_cast<std::size_t>(F::NetWork)].Value, Case.Balance.NetWork);
        // The CSV fields: ten of them, empty exactly where a figure is not given.
        const std::string Fields = BalanceCsvFields(Case.Balance);
        // Starts with one empty field, and each comma opens another, so nine commas give ten
        // fields and an empty last one is not lost.
        std::vector<std::string> Split(1);
        for (const char C : Fields) {
            if (C == ',') {
                Split.emplace_back();
            } else {
                Split.back().push_back(C);
            }
        }
        ASSERT_EQ(Split.size(), BalanceFigureCount) << Case.Name;
        for (std::size_t I = 0; I < BalanceFigureCount; ++I) {
            EXPECT_EQ(Split[I].empty(), !Figures[I].Given) << Case.Name << " field " << I;
        }
    }
}
