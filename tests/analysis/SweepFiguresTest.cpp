// The sweep's extra figures against a fresh engine stepped by hand.
#include "analysis/SweepFigures.h"

#include "analysis/CycleRecorder.h"
#include "analysis/IdealCycle.h"
#include "analysis/IdealOttoLoop.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Checks a sweep point's extra figures (steps taken, peak and exhaust temperatures, ideal
// efficiencies) by reaching them along a second route. RunSweepFigures drives the engine it is
// handed, while StepByHand sets up its own, steps it until exhaust gives way to intake or the
// crank stops, and returns what it saw in this struct. Both take the same steps, so results are
// compared exactly. Other tests set the figures against RunSweepPoint, the ideal cycle and a
// recorded start, and cover stalls, the engine's own handlers and the refined and specified
// models.
struct THandRun {
    bool Started = false;
    long long Calls = 0;
    Extended Efficiency = 0;
    Extended Peak = 0;
    Extended Exhaust = 0;
    bool ReachedExhaust = false;
};

// Start's cycle taken step by step in the open, watching the stroke entries and every step.
// StallAfter > 0 stops the crank after that many steps, as a stall would.
THandRun StepByHand(TSweepKind Kind, int Index, long long StallAfter = 0) {
    TCarbEngine Engine;
    THandRun Run;
    if (Kind == TSweepKind::Compression) {
        // Index 0 is ratio 3, so index 3 is ratio 6. On the other sweep index 3 is an advance of
        // 0.3.
        Engine.SetCompression(Index + 3);
    } else {
        Engine.SetAdvance(Index * 0.1L);
    }
    Engine.SetOnStroke([&Run](TCarbEngine& Sender) {
        if (Sender.FStroke == stPower) {
            // The peak is sampled here as well as after each step, because a temperature held only
            // at the entry to power could be gone by the time Process returns.
            Run.Peak = std::max(Run.Peak, Sender.FTemperature);
        } else if (Sender.FStroke == stExhaust) {
            Run.Exhaust = Sender.FTemperature;
            Run.ReachedExhaust = true;
        }
    });
    // The qualified call runs the base class's Start and bypasses any override, so the loop below
    // takes the steps itself. The stroke and the speed must be set before the first Process.
    Engine.TEngine::Start();
    Engine.SetStroke(stIntake);
    Engine.FOmega = TCarbEngine::StartOmega;
    for (;;) {
        // The stroke is kept from before the step because the run also begins in intake. Testing
        // only the stroke after the step would end the loop on its first pass.
        const TStroke Before = Engine.FStroke;
        Engine.Process(TCarbEngine::StepLength);
        ++Run.Calls;
        Run.Peak = std::max(Run.Peak, Engine.FTemperature);
        // Calls is at least 1 here, so the default StallAfter of 0 never matches. The stall is
        // applied before the end-of-cycle test, so a crank stopped on the closing step does not
        // count as started.
        if (Run.Calls == StallAfter) {
            Engine.FOmega = -1;
        }
        // Written as a negation so that a speed that is not a number also ends the loop. A speed
        // of exactly 0 goes on.
        if (!(Engine.FOmega >= 0)) {
            break;
        }
        if (Before == stExhaust && Engine.FStroke == stIntake) {
            Run.Started = true;
            break;
        }
    }
    Run.Efficiency = Engine.FEfficiency;
    return Run;
}

// Stops its crank after a given step, so Start reports a stall there.
class TStallingEngine : public TCarbEngine {
public:
    explicit TStallingEngine(long long StallAfter)
        : FStallAfter(StallAfter) {}
    bool Process(Extended Dt) override {
        const bool Result = TCarbEngine::Process(Dt);
        // The step is completed first and the crank stopped after it, in the same order as in
        // StepByHand, so both runs hold the same temperatures when they stall.
        if (++FCalls == FStallAfter) {
            FOmega = -1;
        }
        return Result;
    }

private:
    long long FStallAfter;
    long long FCalls = 0;
};

struct TPointCase {
    TSweepKind Kind;
    int Index;
};

// Lists each index of both sweeps, with the lengths taken from SweepPointCount, so a longer sweep
// is covered without a change here.
std::vector<TPointCase> AllPoints() {
    std::vector<TPointCase> Cases;
    for (const TSweepKind Kind : {TSweepKind::Compression, TSweepKind::Advance}) {
        for (int Index = 0; Index < SweepPointCount(Kind); ++Index) {
            Cases.push_back({Kind, Index});
        }
    }
    return Cases;
}

TEST(SweepFiguresTest, EveryPointEqualsAFreshEngineSteppedByHand) {
    for (const TPointCase& Case : AllPoints()) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << static_cast<int>(Case.Kind) << " point " << Case.Index);
        TObservedEngine Engine;
        const TSweepFigures Figures = RunSweepFigures(Case.Kind, Case.Index, Engine);
        const THandRun Hand = StepByHand(Case.Kind, Case.Index);
        ASSERT_TRUE(Hand.Started);
        EXPECT_TRUE(Figures.Point.Started);
        // Exact equality is intended: the same operations in the same order give the same bits,
        // and a tolerance could hide a skipped or an extra step.
        EXPECT_EQ(Figures.Point.Efficiency, Hand.Efficiency);
        EXPECT_EQ(Figures.Calls, Hand.Calls);
        EXPECT_EQ(Figures.PeakTemperature, Hand.Peak);
        EXPECT_EQ(Figures.ExhaustTemperature, Hand.Exhaust);
        EXPECT_TRUE(Figures.ReachedExhaust);
        // The figures say what a lesson expects of them.
        EXPECT_GT(Figures.PeakTemperature, Figures.ExhaustTemperature);
        EXPECT_GT(Figures.ExhaustTemperature, 300);
    }
}

TEST(SweepFiguresTest, PointFieldsAreThoseOfRunSweepPoint) {
    for (const TPointCase& Case : AllPoints()) {
        // One engine is observed and the other is plain, so equal fields also show that watching a
        // run does not change its outcome.
        TObservedEngine Observed;
        TCarbEngine Plain;
        const TSweepFigures Figures = RunSweepFigures(Case.Kind, Case.Index, Observed);
        const TSweepPoint Point = RunSweepPoint(Case.Kind, Case.Index, Plain);
        EXPECT_EQ(Figures.Point.X, Point.X);
        EXPECT_EQ(Figures.Point.Label, Point.Label);
        EXPECT_EQ(Figures.Point.Parameter, Point.Parameter);
        EXPECT_EQ(Figures.Point.Started, Point.Started);
        EXPECT_EQ(Figures.Point.Efficiency, Point.Efficiency);
        EXPECT_EQ(Figures.Point.Value, Point.Value);
    }
}

TEST(SweepFiguresTest, IdealEfficiencyIsTheOttoCycleAtThePointsRatio) {
    for (const TPointCase& Case : AllPoints()) {
        TObservedEngine Engine;
        const TSweepFigures Figures = RunSweepFigures(Case.Kind, Case.Index, Engine);
        // Only the compression sweep changes the ratio. The advance sweep stays at 6 throughout.
        const Extended Ratio = Case.Kind == TSweepKind::Compression ? Case.Index + 3 : 6;
        EXPECT_EQ(Figures.IdealEfficiency, OttoEfficiency(Ratio));
        // The model may pass the ideal figure, but by less than one percentage point: at ratio 6
        // the ideal is about 0.6971, so the efficiency must stay below about 0.7071.
        EXPECT_GT(Figures.IdealEfficiency, Figures.Point.Efficiency - 0.01L) << "near the bound";
    }
}

// On the advance sweep the ideal cycle with its heat added at the spark falls as the model
// does: the refined model (monatomic, ratio 6) stays within half a point of it at every advance
// it runs at (60.66, 44.39 and 23.82 % against 60.31, 44.21 and 23.69 % at 10, 30 and 60 %).
TEST(SweepFiguresTest, TheRefinedModelFollowsTheIdealCycleWithItsHeatAddedAtTheSpark) {
    struct {
        int Index;
        double Model;
        double Ideal;
    } const Named[] = {{1, 60.66, 60.31}, {3, 44.39, 44.21}, {6, 23.82, 23.69}};
    for (const auto& Case : Named) {
        SCOPED_TRACE(Case.Index);
        TObservedEngine Engine(TEngineOptions{TModel::Refined, TGas::Monatomic});
        const TSweepFigures Figures = RunSweepFigures(TSweepKind::Advance, Case.Index, Engine);
        ASSERT_TRUE(Figures.Point.Started);
        // Both sides are in per cent here, so 0.005 means agreement to the two decimals in the
        // table.
        EXPECT_NEAR(static_cast<double>(Figures.Point.Efficiency * 100), Case.Model, 0.005);
        EXPECT_NEAR(static_cast<double>(Figures.SparkIdealEfficiency * 100), Case.Ideal, 0.005);
    }
    for (int Index = 0; Index < SweepPointCount(TSweepKind::Advance); ++Index) {
        SCOPED_TRACE(Index);
        TObservedEngine Engine(TEngineOptions{TModel::Refined, TGas::Monatomic});
        const TSweepFigures Figures = RunSweepFigures(TSweepKind::Advance, Index, Engine);
        // Index 3 is an advance of 0.3, which leaves a ratio of 2.4 out of 6 to compress: 1 -
        // 2.4^(-2/3) is about 0.4421.
        EXPECT_EQ(Figures.SparkIdealEfficiency, SparkIdealEfficiency(6, Index * 0.1L));
        // The level line stays the Otto cycle at the engine's ratio.
        EXPECT_EQ(Figures.IdealEfficiency, OttoEfficiency(6));
        // A point that stalled or did no net work has no efficiency to compare, but its two ideal
        // figures are still checked above.
        if (Figures.Point.Started && Figures.Point.Efficiency > 0) {
            // These are fractions, so 0.005 is half a percentage point, a hundred times wider than
            // the same number in the loop above.
            EXPECT_NEAR(static_cast<double>(Figures.Point.Efficiency),
                        static_cast<double>(Figures.SparkIdealEfficiency), 0.005);
        }
    }
}

TEST(SweepFiguresTest, StalledPointKeepsTheTemperaturesReachedBeforeTheStall) {
    struct {
        long long StallAfter;
        bool ReachesExhaust;
    } const Cases[] = {{50, false}, {300, false}, {900, true}};
    // The first two stalls come before the exhaust stroke. The third comes after it has begun but
    // before the cycle closes, so the exhaust temperature is known although the point did not
    // start.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.StallAfter);
        TStallingEngine Engine(Case.StallAfter);
        const TSweepFigures Figures = RunSweepFigures(TSweepKind::Compression, 3, Engine);
        const THandRun Hand = StepByHand(TSweepKind::Compression, 3, Case.StallAfter);
        EXPECT_FALSE(Figures.Point.Started);
        EXPECT_EQ(Figures.Point.Value, 0);
        EXPECT_EQ(Figures.Calls, Case.StallAfter);
        EXPECT_EQ(Figures.PeakTemperature, Hand.Peak);
        EXPECT_EQ(Figures.ReachedExhaust, Case.ReachesExhaust);
        EXPECT_EQ(Figures.ExhaustTemperature, Hand.Exhaust);
        if (!Case.ReachesExhaust) {
            // Zero stands for an exhaust never reached, and ReachedExhaust is what tells that
            // apart from a reading.
            EXPECT_EQ(Figures.ExhaustTemperature, 0);
        }
    }
}

TEST(SweepFiguresTest, AnyEngineIsSeenAtEveryStepAndStrokeAndKeepsItsOwnHandlers) {
    TCarbEngine Engine;
    std::vector<TStroke> Seen;
    long long OwnSteps = 0;
    // Both handlers are installed on a plain TCarbEngine before the run. RunSweepFigures has to do
    // its own watching and still let these be called.
    Engine.SetOnStroke([&Seen](TCarbEngine& Sender) { Seen.push_back(Sender.FStroke); });
    Engine.FOnStep = [&OwnSteps](TCarbEngine&) { ++OwnSteps; };
    const TSweepFigures Figures = RunSweepFigures(TSweepKind::Compression, 3, Engine);
    const THandRun Hand = StepByHand(TSweepKind::Compression, 3);
    EXPECT_EQ(Figures.Calls, Hand.Calls);
    EXPECT_EQ(OwnSteps, Hand.Calls);
    // The list opens with the entry into intake that begins the run and closes with the one that
    // ends the cycle, hence five entries for four strokes.
    EXPECT_EQ(Seen, (std::vector<TStroke>{stIntake, stCompression, stPower, stExhaust, stIntake}));
    EXPECT_EQ(Figures.ExhaustTemperature, Hand.Exhaust);
    EXPECT_EQ(Figures.PeakTemperature, Hand.Peak);
    // The engine's own handlers are back in place afterwards.
    Seen.clear();
    // A stroke set by hand after the run must reach the test's own handler, exactly once.
    Engine.SetStroke(stCompression);
    EXPECT_EQ(Seen, std::vector<TStroke>{stCompression});
    ASSERT_TRUE(Engine.FOnStep);
}

// The exhaust temperature is the gas's as the exhaust valve opens, in every model: in the
// refined one, before its blowdown, so that it is the ideal Otto cycle's T4 (579.9 K at r = 6 with
// the monatomic gas), not the 445.5 K the blowdown leaves.
TEST(SweepFiguresTest, TheRefinedExhaustTemperatureIsTakenAsTheValveOpens) {
    const struct {
        TGas Gas;
        Extended AtOpening; // r = 6
        Extended AfterBlowdown;
    } Cases[] = {{TGas::Monatomic, 579.87L, 445.50L}, {TGas::Air, 570.78L, 474.96L}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(GasName(Case.Gas));
        const TEngineOptions Options{TModel::Refined, Case.Gas};
        for (int Index = 0; Index < SweepPointCount(TSweepKind::Compression); ++Index) {
            TObservedEngine Engine(Options);
            Extended Blown = 0; // what the gas holds once the blowdown is over
            // In the refined model the gas has already blown down when this handler runs, so it
            // sees the lower temperature, while the figures must report the one before it.
            Engine.SetOnStroke([&Blown](TCarbEngine& Sender) {
                if (Sender.FStroke == stExhaust) {
                    Blown = Sender.FTemperature;
                }
            });
            const TSweepFigures Figures = RunSweepFigures(TSweepKind::Compression, Index, Engine);
            ASSERT_TRUE(Figures.ReachedExhaust);
            // A separate recorded start at the same ratio supplies the cycle from which the ideal
            // loop is built. Its fourth corner is the temperature at the end of expansion.
            const TRecordedStart Run =
                RecordStart([Index](TCarbEngine& E) { E.SetCompression(Index + 3); }, Options);
            TIdealOttoLoop Ideal;
            ASSERT_TRUE(IdealOttoLoopOf(Run.Recorder.LastComplete(), Ideal));
            EXPECT_NEAR(static_cast<double>(Figures.ExhaustTemperature),
                        static_cast<double>(Ideal.Temperature[3]), 0.5)
                << "r = " << Index + 3;
            // The margin shows which side of the blowdown was reported. At ratio 6 the drop is
            // about 134 K for the monatomic gas and 96 K for air.
            EXPECT_GT(Figures.ExhaustTemperature, Blown + 50) << "r = " << Index + 3;
            // The table holds values for ratio 6 only, which is index 3. The other ratios rely on
            // the comparisons above.
            if (Index + 3 == 6) {
                EXPECT_NEAR(static_cast<double>(Figures.ExhaustTemperature),
                            static_cast<double>(Case.AtOpening), 0.01);
                EXPECT_NEAR(static_cast<double>(Blown), static_cast<double>(Case.AfterBlowdown),
                            0.01);
            }
        }
    }
}

// The specified model has no blowdown: the temperature as the valve opens is FTemperature at
// the exhaust entry, as it always was.
TEST(SweepFiguresTest, TheSpecifiedExhaustTemperatureIsTheTemperatureAtTheEntry) {
    for (const TGas Gas : {TGas::Monatomic, TGas::Air}) {
        TObservedEngine Engine({TModel::Specified, Gas});
        Extended AtEntry = 0;
        Engine.SetOnStroke([&AtEntry](TCarbEngine& Sender) {
            if (Sender.FStroke == stExhaust) {
                AtEntry = Sender.FTemperature;
            }
        });
        const TSweepFigures Figures = RunSweepFigures(TSweepKind::Advance, 3, Engine);
        EXPECT_EQ(Figures.ExhaustTemperature, AtEntry) << GasName(Gas);
        // The engine's own field must agree with the handler's reading too, not only the figure
        // copied out of the run.
        EXPECT_EQ(Engine.FExhaustTemperature, AtEntry) << GasName(Gas);
    }
}

} // namespace
