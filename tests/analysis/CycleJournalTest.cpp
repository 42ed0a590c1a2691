// The journal of cycles against a free-running engine stepped here by hand, with a cycle
// recorder and the energy balance beside it.
#include "analysis/CycleJournal.h"

#include "analysis/CycleRecorder.h"
#include "analysis/EnergyBalance.h"
#include "analysis/IdealCycle.h"
#include "engine/CarbEngine.h"
#include "runtime/FloatFaults.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The defaults are full throttle, ratio 6 and no advance, which the tests that change one control
// take as their starting point.
struct TSettings {
    TEngineOptions Options;
    Extended Advance = 0;
    Extended Throttle = 1;
    Extended Compression = 6;
    bool Detonate = false; // press Detonate in the second cycle's compression
};

// What the test itself finds about one complete cycle.
struct TExpected {
    TEnergyBalance Balance;
    Extended PeakTemperature = 0;
    Extended PeakPressure = 0;
    Extended ExhaustTemperature = 0;
    Extended Period = 0;
    std::size_t Steps = 0;
    bool Detonated = false;
};

// One engine from its intake entry, a recorder and a journal on it, stepped until Cycles cycles
// are complete. Between steps, Between may touch the engine (the call number, the cycles done).
class TBench {
public:
    // The engine's callback holds this bench's address, so a bench must stay where it was made.
    // The callback is set before the first SetStroke: the journal and the recorder both see that
    // intake entry and count the first cycle from its first step.
    explicit TBench(const TSettings& Settings)
        : FEngine(Settings.Options)
        , FSettings(Settings) {
        FEngine.SetOnStroke([this](TCarbEngine& Sender) { Stroke(Sender); });
        FloatGuarded([&] {
            FEngine.SetCompression(Settings.Compression);
            FEngine.SetAdvance(Settings.Advance);
            FEngine.FThrottle = Settings.Throttle;
            FEngine.SetStroke(stIntake);
        });
    }
    std::function<void(TCarbEngine&, long)> Between;
    std::function<void(TCarbEngine&)> AtIntake; // after the journal has seen the entry

    // Cycles is the total since the bench was made, not a number to add: Run(5) after Run(4) steps
    // through one more cycle. Call starts again at 1 in each run, and its limit ends a run in
    // which no cycle completes.
    void Run(std::size_t Cycles) {
        for (long Call = 1; Expected.size() < Cycles; ++Call) {
            ASSERT_LT(Call, 100000L) << "no progress";
            if (Between) {
                Between(FEngine, Call);
            }
            // One complete cycle means that the second is under way. FDetonated stays set for the
            // bench's life, so the stroke is forced once, while FDetonatedNow belongs to the
            // current cycle and is cleared when that cycle is stored.
            if (FSettings.Detonate && Expected.size() == 1 && !FDetonated &&
                FEngine.FStroke == stCompression) {
                // SetStroke runs the stroke callback, so the journal hears of the power stroke
                // first and is told of the detonation afterwards.
                FloatGuarded([&] { FEngine.SetStroke(stPower); });
                Journal.MarkDetonated();
                FDetonated = true;
                FDetonatedNow = true;
            }
            FEngine.Process(TCarbEngine::StepLength);
            // Strokes entered during Process have already been reported by the callback when Step
            // runs.
            FloatGuarded([&] { Step(); });
        }
    }

    TCycleJournal Journal;
    std::vector<TExpected> Expected;

private:
    TCarbEngine FEngine;
    TSettings FSettings;
    TCycleRecorder FRecorder;
    TExpected FNow;
    bool FDetonated = false;
    bool FDetonatedNow = false;
    // The gas as the last step left it: the exhaust opens at the start of a step, so this is the
    // temperature as the valve opens, before the refined model's blowdown.
    Extended FSteppedTemperature = 0;

    // Raises the peaks of the cycle in progress to the engine's present state. They start from 0
    // again with each new TExpected.
    void Peak() {
        FNow.PeakTemperature = std::max(FNow.PeakTemperature, FEngine.FTemperature);
        FNow.PeakPressure = std::max(FNow.PeakPressure, FEngine.GetPressure());
    }
    // Takes the state after one engine step. The journal is stepped first and Expected grows last,
    // so a row sink called from the journal still sees the count of cycles before this one; the
    // sink's test relies on that.
    void Step() {
        FSteppedTemperature = FEngine.FTemperature;
        Journal.Stepped(FEngine);
        const std::uint64_t Before = FRecorder.CycleVersion();
        FRecorder.Stepped(FEngine);
        // Before the check for a completed cycle, so that the closing step still counts towards
        // the peaks of the cycle it ends.
        Peak();
        // A changed version is the sign that the recorder has just completed a cycle. Its record
        // is then the source of the expected balance and step count, found independently of the
        // journal.
        if (FRecorder.CycleVersion() != Before) {
            FNow.Balance = EnergyBalance(FRecorder.LastComplete());
            FNow.Steps = FRecorder.LastComplete().Samples.size();
            FNow.Period = FEngine.FPeriod;
            FNow.Detonated = FDetonatedNow;
            Expected.push_back(FNow);
            FNow = TExpected{};
            FDetonatedNow = false;
        }
    }
    // Called from inside SetStroke, and so in the middle of an engine step when the engine changes
    // stroke by itself. Values kept by Step are still those of the step before.
    void Stroke(TCarbEngine& Sender) {
        Journal.StrokeEntered(Sender);
        FRecorder.StrokeEntered(Sender);
        FloatGuarded([&] {
            if (Sender.FStroke == stPower) {
                // The state at the power entry is sampled here because the rest of the step may
                // already move away from it, and the sample at the step's end would miss that
                // peak.
                Peak();
            } else if (Sender.FStroke == stExhaust) {
                FNow.ExhaustTemperature = FSteppedTemperature;
            }
        });
        // Runs after the journal and the recorder have seen the entry, so a control changed here
        // reaches them as a change made after it.
        if (Sender.FStroke == stIntake && AtIntake) {
            AtIntake(Sender);
        }
    }
};

// Exact equality without a tolerance: the journal has to arrive at the very values that the ledger
// computes from the recorded samples.
void ExpectSameBalance(const TEnergyBalance& Row, const TEnergyBalance& Ledger) {
    EXPECT_EQ(Row.Complete, Ledger.Complete);
    EXPECT_EQ(Row.HasCompression, Ledger.HasCompression);
    EXPECT_EQ(Row.HasHeat, Ledger.HasHeat);
    EXPECT_EQ(Row.HeatAdded, Ledger.HeatAdded);
    EXPECT_EQ(Row.CompressionWork, Ledger.CompressionWork);
    EXPECT_EQ(Row.ExpansionWork, Ledger.ExpansionWork);
    EXPECT_EQ(Row.NetWork, Ledger.NetWork);
    EXPECT_EQ(Row.PvWork, Ledger.PvWork);
    EXPECT_EQ(Row.PumpingWork, Ledger.PumpingWork);
    EXPECT_EQ(Row.Efficiency, Ledger.Efficiency);
    EXPECT_EQ(Row.ThermalEfficiency, Ledger.ThermalEfficiency);
    EXPECT_EQ(Row.LoopEfficiency, Ledger.LoopEfficiency);
    EXPECT_EQ(Row.IdealEfficiency, Ledger.IdealEfficiency);
}

// For each of the four pairs of model and gas there are 3 advances x 2 throttles x 3 ratios = 18
// settings and two with a detonation, 80 in all.
std::vector<TSettings> SettingsTable() {
    std::vector<TSettings> Table;
    for (TModel Model : {TModel::Specified, TModel::Refined}) {
        for (TGas Gas : {TGas::Monatomic, TGas::Air}) {
            for (Extended Advance : {0.0L, 0.3L, 1.0L}) {
                for (Extended Throttle : {0.1L, 1.0L}) {
                    for (Extended Compression : {3.0L, 6.0L, 10.0L}) {
                        Table.push_back({{Model, Gas}, Advance, Throttle, Compression, false});
                    }
                }
            }
            Table.push_back({{Model, Gas}, 0, 1, 6, true});
            Table.push_back({{Model, Gas}, 0.3L, 0.1L, 10, true});
        }
    }
    return Table;
}

std::string Describe(const TSettings& S) {
    std::ostringstream Text;
    Text << ModelName(S.Options) << ' ' << GasName(S.Options.Gas) << " advance "
         << static_cast<double>(S.Advance) << " throttle " << static_cast<double>(S.Throttle)
         << " compression " << static_cast<double>(S.Compression)
         << (S.Detonate ? " detonate" : "");
    return Text.str();
}

TEST(CycleJournal, RowsHoldTheLedgersFiguresOfEachCycleOfAFreeRunningEngine) {
    for (const TSettings& Settings : SettingsTable()) {
        SCOPED_TRACE(Describe(Settings));
        TBench Bench(Settings);
        Bench.Run(3);
        const std::vector<TCycleJournalRow>& Rows = Bench.Journal.Rows();
        // An assertion that stops the test, since the loop below indexes Expected by the rows'
        // positions.
        ASSERT_EQ(Rows.size(), 3u);
        for (std::size_t I = 0; I < Rows.size(); ++I) {
            SCOPED_TRACE("cycle " + std::to_string(I + 1));
            const TCycleJournalRow& Row = Rows[I];
            const TExpected& Expected = Bench.Expected[I];
            EXPECT_EQ(Row.Number, I + 1);
            EXPECT_EQ(Row.Options, Settings.Options);
            EXPECT_EQ(Row.Compression, Settings.Compression);
            EXPECT_EQ(Row.Advance, Settings.Advance);
            EXPECT_EQ(Row.Throttle, Settings.Throttle);
            // SetSpeed is not called on this journal, and -1 stands for a speed that is not known.
            EXPECT_EQ(Row.Speed, -1);
            EXPECT_FALSE(Row.Changed);
            EXPECT_EQ(Row.Detonated, Expected.Detonated);
            EXPECT_EQ(static_cast<std::size_t>(Row.Steps), Expected.Steps);
            EXPECT_EQ(Row.Period, Expected.Period);
            ExpectSameBalance(Row.Balance, Expected.Balance);
            EXPECT_TRUE(Row.Balance.Complete);
            EXPECT_EQ(Row.Balance.IdealEfficiency,
                      OttoEfficiency(Settings.Compression, Settings.Options.Gas));
            EXPECT_EQ(Row.PeakTemperature, Expected.PeakTemperature);
            EXPECT_EQ(Row.PeakPressure, Expected.PeakPressure);
            EXPECT_TRUE(Row.ReachedExhaust);
            EXPECT_EQ(Row.ExhaustTemperature, Expected.ExhaustTemperature);
        }
        // The detonation is made in the second cycle, so its mark must be there for those settings
        // and absent for the others.
        EXPECT_EQ(Rows[1].Detonated, Settings.Detonate);
    }
}

TEST(CycleJournal, AControlChangedWithinACycleMarksItsRowWithTheValueAtItsEnd) {
    struct TCase {
        const char* Name;
        std::function<void(TCarbEngine&)> Change;
        // A pointer to the row's field that this control fills, so that one loop can check three
        // different columns.
        Extended TCycleJournalRow::*Column;
        Extended Value;
    };
    const std::vector<TCase> Cases = {
        {"advance", [](TCarbEngine& E) { E.SetAdvance(0.5L); }, &TCycleJournalRow::Advance, 0.5L},
        {"throttle", [](TCarbEngine& E) { E.FThrottle = 0.3L; }, &TCycleJournalRow::Throttle, 0.3L},
        {"compression", [](TCarbEngine& E) { E.SetCompression(8); }, &TCycleJournalRow::Compression,
         8},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TBench Bench(TSettings{});
        // Half way through the second cycle.
        Bench.Between = [&](TCarbEngine& Engine, long) {
            // One row kept means that the second cycle is running. The condition holds for many
            // steps of its power stroke, so the change is made again and again with the same
            // value.
            if (Bench.Journal.Rows().size() == 1 && Engine.FStroke == stPower) {
                Case.Change(Engine);
            }
        };
        Bench.Run(3);
        const auto& Rows = Bench.Journal.Rows();
        ASSERT_EQ(Rows.size(), 3u);
        EXPECT_FALSE(Rows[0].Changed);
        EXPECT_TRUE(Rows[1].Changed);
        EXPECT_FALSE(Rows[2].Changed);
        // The first row must differ from the new value, or the two checks after it would prove
        // nothing. The third row has the new value but no mark, because it ran with it from
        // beginning to end.
        EXPECT_NE(Rows[0].*Case.Column, Case.Value);
        EXPECT_EQ(Rows[1].*Case.Column, Case.Value);
        EXPECT_EQ(Rows[2].*Case.Column, Case.Value);
    }
}

TEST(CycleJournal, ACompressionRatioSetAtAnIntakeEntryBelongsToTheCycleItBegins) {
    TBench Bench(TSettings{});
    Bench.AtIntake = [&](TCarbEngine& Engine) {
        // The intake is entered inside the step, before the journal adds that step's row. One row
        // here therefore means the entry that ends the second cycle. The test for ratio 6 keeps
        // the change from being made twice.
        if (Bench.Journal.Rows().size() == 1 && Engine.FCompression == 6) {
            Engine.SetCompression(10);
        }
    };
    Bench.Run(3);
    const auto& Rows = Bench.Journal.Rows();
    ASSERT_EQ(Rows.size(), 3u);
    // The entry that closes the second cycle sets the ratio the third one runs with.
    EXPECT_EQ(Rows[1].Compression, 6);
    EXPECT_EQ(Rows[2].Compression, 10);
    EXPECT_FALSE(Rows[1].Changed);
    EXPECT_FALSE(Rows[2].Changed);
    EXPECT_EQ(Rows[1].Balance.IdealEfficiency, OttoEfficiency(6, TGas::Monatomic));
    EXPECT_EQ(Rows[2].Balance.IdealEfficiency, OttoEfficiency(10, TGas::Monatomic));
}

TEST(CycleJournal, ResetDropsTheCycleInProgressKeepsTheNumbersAndClearStartsAgain) {
    TBench Bench(TSettings{});
    bool Done = false;
    Bench.Between = [&](TCarbEngine& Engine, long) {
        // Two rows kept and compression under way put the reset inside the third cycle. Done
        // limits it to one reset, as the journal still has two rows for the rest of that cycle.
        if (!Done && Bench.Journal.Rows().size() == 2 && Engine.FStroke == stCompression) {
            Bench.Journal.Reset(Engine); // mid-cycle: recording resumes at the next intake
            Bench.Journal.SetSpeed(40);
            Done = true;
        }
    };
    Bench.Run(4);
    const auto& Rows = Bench.Journal.Rows();
    // The bench's own recorder is not reset and finds four cycles, while the journal loses the
    // third. The journal's third row is therefore the bench's fourth cycle, Expected[3], and has
    // number 3: the numbers follow the rows, not the engine's cycles.
    ASSERT_EQ(Rows.size(), 3u);
    EXPECT_EQ(Rows[2].Number, 3u);
    EXPECT_EQ(Rows[1].Speed, -1);
    EXPECT_EQ(Rows[2].Speed, 40);
    EXPECT_EQ(Rows[2].Balance.NetWork, Bench.Expected[3].Balance.NetWork);
    // Recording resumed at an intake entry made inside a step; that step is the new cycle's too.
    EXPECT_EQ(static_cast<std::size_t>(Rows[2].Steps), Bench.Expected[3].Steps + 1);

    const std::uint64_t Version = Bench.Journal.Version();
    // Rows is a reference to the journal's own list, so it shows the clearing at once. The version
    // has to grow, not start again, for a reader to notice the change.
    Bench.Journal.Clear();
    EXPECT_TRUE(Rows.empty());
    EXPECT_GT(Bench.Journal.Version(), Version);
    // The fourth cycle has just ended, so the journal is cleared at a cycle's boundary and the one
    // more cycle run here is recorded whole, as number 1.
    Bench.Run(5);
    ASSERT_EQ(Rows.size(), 1u);
    EXPECT_EQ(Rows[0].Number, 1u);
    EXPECT_EQ(Rows[0].Balance.NetWork, Bench.Expected[4].Balance.NetWork);
}

// With a sink each row is handed over in the step that completes its cycle, the very row the
// journal would have kept, and none is kept; Clear starts the numbers again.
TEST(CycleJournal, ASinkTakesEachRowAsItsCycleCompletesAndNoneIsKept) {
    // The defaults, and a refined engine with air and a detonation, so that a row with its mark
    // set is handed over as well.
    for (const TSettings& Settings :
         {TSettings{}, TSettings{{TModel::Refined, TGas::Air}, 0.3L, 0.1L, 10, true}}) {
        SCOPED_TRACE(Describe(Settings));
        TBench Kept(Settings);
        Kept.Run(4);
        TBench Handed(Settings);
        std::vector<std::string> Rows;
        std::vector<std::size_t> CyclesBefore; // complete by the bench's count, before the step
        Handed.Journal.SetSink([&](const TCycleJournalRow& Row) {
            Rows.push_back(CycleJournalRow(Row));
            // The bench adds to Expected after the journal's step. Row 0 must therefore arrive
            // with 0 cycles counted and row 3 with 3; a row handed over one step late would find
            // one more.
            CyclesBefore.push_back(Handed.Expected.size());
        });
        Handed.Run(4);
        EXPECT_TRUE(Handed.Journal.Rows().empty());
        ASSERT_EQ(Rows.size(), 4u);
        ASSERT_EQ(Kept.Journal.Rows().size(), 4u);
        for (std::size_t I = 0; I < Rows.size(); ++I) {
            // Compared as CSV text, which covers the fields that are written.
            EXPECT_EQ(Rows[I], CycleJournalRow(Kept.Journal.Rows()[I])) << I;
            EXPECT_EQ(CyclesBefore[I], I);
        }
        Handed.Journal.Clear();
        Handed.Run(5);
        // The fifth row shows that Clear leaves the sink in place while the numbering starts
        // again.
        ASSERT_EQ(Rows.size(), 5u);
        EXPECT_TRUE(Rows.back().starts_with("1,")) << Rows.back();
    }
}

TEST(CycleJournal, ARowIsSmall) {
    // 100 000 rows, a lesson at the highest speed, stay within some 32 MB.
    EXPECT_LE(sizeof(TCycleJournalRow), 320u);
}

} // namespace
