// carb-engine-cli cycles: the journal's rows of one free-running engine.
#include "CliTestSupport.h"

#include "analysis/CycleJournal.h"
#include "cli/CliApp.h"
#include "engine/CarbEngine.h"
#include "runtime/FloatFaults.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

// The newline that ends the output opens no extra line, so the size is the header plus the rows.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Result;
    std::istringstream Stream(Text);
    for (std::string Line; std::getline(Stream, Line);) {
        Result.push_back(Line);
    }
    return Result;
}

// Starts with one empty cell and opens another at each comma, so empty cells survive anywhere, the
// last place included: "a,," gives three. The cell count is the number of commas plus one, which
// the column checks rely on.
std::vector<std::string> Cells(const std::string& Line) {
    std::vector<std::string> Result(1);
    for (char C : Line) {
        if (C == ',') {
            Result.emplace_back();
        } else {
            Result.back() += C;
        }
    }
    return Result;
}

// Puts the command in front of a copy of Options, so one list of settings can be run through
// several commands.
std::vector<std::string> With(const char* Command, std::vector<std::string> Options) {
    Options.insert(Options.begin(), Command);
    return Options;
}

TEST(CliCycles, FiveCyclesByDefaultUnderTheJournalsHeader) {
    const TRun Run = RunTool({"cycles"});
    ASSERT_EQ(Run.Status, ExitOk);
    EXPECT_EQ(Run.Err, "");
    const std::vector<std::string> Rows = Lines(Run.Out);
    ASSERT_EQ(Rows.size(), 6u);
    EXPECT_EQ(Rows[0], CycleJournalHeader());
    for (std::size_t I = 1; I < Rows.size(); ++I) {
        const std::vector<std::string> Row = Cells(Rows[I]);
        ASSERT_EQ(Row.size(), Cells(CycleJournalHeader()).size());
        EXPECT_EQ(Row[0], std::to_string(I));
        EXPECT_EQ(std::vector<std::string>(Row.begin() + 1, Row.begin() + 10),
                  (std::vector<std::string>{"specified", "monatomic", "6", "0", "1", "", "false",
                                            "false", Row[9]}));
    }
}

// The first cycle runs from the same state as ledger's fresh Start (the constructor's 300 K,
// crank at 0 and StartOmega): every figure of the balance, and its steps, agree to the byte.
// Later cycles start from the state the previous one left and differ.
TEST(CliCycles, TheFirstCycleHasLedgersFiguresAndCalls) {
    // Every combination is tried: 2 models, 2 gases, 3 advances, 2 throttles and 3 ratios make 72
    // settings.
    std::vector<std::vector<std::string>> Settings;
    for (const char* Model : {"specified", "refined"}) {
        for (const char* Gas : {"monatomic", "air"}) {
            for (const char* Advance : {"0", "0.3", "1"}) {
                for (const char* Throttle : {"0.1", "1"}) {
                    for (const char* Ratio : {"3", "6", "10"}) {
                        Settings.push_back({"--model", Model, "--gas", Gas, "--advance", Advance,
                                            "--throttle", Throttle, "--compression", Ratio});
                    }
                }
            }
        }
    }
    for (const auto& Options : Settings) {
        // Options alternates names and values, so the odd indexes give a label such as "specified
        // monatomic 0 0.1 3" for a failure.
        SCOPED_TRACE(Options[1] + ' ' + Options[3] + ' ' + Options[5] + ' ' + Options[7] + ' ' +
                     Options[9]);
        std::vector<std::string> Cycles = With("cycles", Options);
        // Two cycles are enough: the first to compare with ledger, the second to show that it
        // differs.
        Cycles.insert(Cycles.end(), {"--cycles", "2"});
        const TRun Run = RunTool(Cycles);
        ASSERT_EQ(Run.Status, ExitOk);
        const std::vector<std::string> Rows = Lines(Run.Out);
        ASSERT_EQ(Rows.size(), 3u);
        const std::vector<std::string> First = Cells(Rows[1]);
        const std::vector<std::string> Ledger =
            Cells(Lines(RunTool(With("ledger", Options)).Out)[1]);
        // Guards the slice below: without started and calls, ledger's 12 columns leave 10, which
        // must match the journal's cells 11 to 20.
        ASSERT_EQ(Ledger.size(), 12u);
        EXPECT_EQ(First[9], Ledger[1]); // steps and calls
        EXPECT_EQ(std::vector<std::string>(First.begin() + 11, First.begin() + 21),
                  std::vector<std::string>(Ledger.begin() + 2, Ledger.end()));
        const std::vector<std::string> Cycle = Cells(Lines(RunTool(With("cycle", Options)).Out)[1]);
        EXPECT_EQ(First[10], Cycle[3]);           // the period
        // Cell 15 is pv_work because ledger has it at 6 and the journal's balance begins 9 cells
        // further on.
        EXPECT_NE(Cells(Rows[2])[15], First[15]); // the second cycle's pv_work is its own
    }
}

// The rows are those of a journal on an engine stepped here as trace steps it.
TEST(CliCycles, RowsAreAHandSteppedJournalsWithDetonateAndSpeed) {
    const TRun Run = RunTool({"cycles", "--cycles", "3", "--advance", "0.3", "--speed", "40",
                              "--detonate", "1300", "--gas", "air"});
    ASSERT_EQ(Run.Status, ExitOk);
    TCarbEngine Engine({TModel::Specified, TGas::Air});
    TCycleJournal Journal;
    Journal.SetSpeed(40);
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Journal.StrokeEntered(Sender); });
    FloatGuarded([&] {
        Engine.SetAdvance(0.3L);
        Engine.FThrottle = 1;
        Engine.SetStroke(stIntake);
    });
    for (long Call = 1; Journal.Rows().size() < 3; ++Call) {
        if (Call == 1300) {
            ASSERT_EQ(Engine.FStroke, stCompression);
            FloatGuarded([&] { Engine.SetStroke(stPower); });
            Journal.MarkDetonated();
        }
        Engine.Process(TCarbEngine::StepLength);
        FloatGuarded([&] { Journal.Stepped(Engine); });
    }
    std::string Expected = std::string(CycleJournalHeader()) + '\n';
    for (const TCycleJournalRow& Row : Journal.Rows()) {
        Expected += CycleJournalRow(Row) + '\n';
    }
    EXPECT_EQ(Run.Out, Expected);
    const std::vector<std::string> Rows = Lines(Run.Out);
    EXPECT_EQ(Cells(Rows[1])[6], "40");
    EXPECT_EQ(Cells(Rows[1])[7], "false");
    EXPECT_EQ(Cells(Rows[2])[7], "true");
    EXPECT_EQ(Cells(Rows[3])[7], "false");
}

TEST(CliCycles, AStallEndsTheRunWithTheCompleteCyclesAndOneLine) {
    const TRun Run =
        RunTool({"cycles", "--compression", "100", "--advance", "1", "--cycles", "60"});
    // A stall is a result of the run and not an error, so the status is still ExitOk.
    EXPECT_EQ(Run.Status, ExitOk);
    const std::vector<std::string> Rows = Lines(Run.Out);
    // The header and 51 complete cycles; the cycle in which the engine stalled gets no row.
    ASSERT_EQ(Rows.size(), 52u);
    EXPECT_EQ(Cells(Rows.back())[0], "51");
    EXPECT_EQ(Run.Err, "carb-engine-cli: the engine stalled in cycle 52, after 72088 steps; 51 of "
                       "60 cycles written\n");
    // Asked for no more than were complete, the run says nothing.
    const TRun Short =
        RunTool({"cycles", "--compression", "100", "--advance", "1", "--cycles", "51"});
    // The run ends with cycle 51, before the stall in cycle 52 is reached, so there is nothing to
    // report though the rows are as many as above.
    EXPECT_EQ(Short.Err, "");
    EXPECT_EQ(Lines(Short.Out).size(), 52u);
}

// Discards what is written and notes the heap in use at the end of each line.
class THeapAtLineEnds : public std::streambuf {
public:
    std::vector<std::size_t> InUse;

protected:
    int_type overflow(int_type Ch) override {
        if (Ch == '\n') {
            const struct mallinfo2 Heap = mallinfo2();
            InUse.push_back(Heap.uordblks + Heap.hblkhd);
        }
        return traits_type::not_eof(Ch);
    }
    std::streamsize xsputn(const char* Text, std::streamsize Count) override {
        for (std::streamsize I = 0; I < Count; ++I) {
            overflow(traits_type::to_int_type(Text[I]));
        }
        return Count;
    }
};

// Each row goes out as its cycle completes and is not kept: the heap in use after the 1000th
// row is within a few KB of that after the 50th (kept rows would take some 300 KB more).
TEST(CliCycles, TheMemoryDoesNotGrowWithTheCycles) {
    THeapAtLineEnds Sink;
    std::ostream Out(&Sink);
    std::ostringstream Err;
    ASSERT_EQ(RunCli({"cycles", "--cycles", "1000"}, Out, Err), ExitOk);
    EXPECT_EQ(Err.str(), "");
    ASSERT_EQ(Sink.InUse.size(), 1001u);
    const long long Growth =
        static_cast<long long>(Sink.InUse[1000]) - static_cast<long long>(Sink.InUse[50]);
    EXPECT_LT(Growth, 16 * 1024) << Sink.InUse[50] << " bytes after row 50";
}

TEST(CliCycles, BadArgumentsAreAUsageErrorOfOneLine) {
    // Messages are matched in full. The count is tried just outside both ends (0 and 100001) and
    // as a fraction, "-1" must be taken as a value and not as an option, and the last two cases
    // show that options of cycles are unknown to other commands.
    const std::vector<std::pair<std::vector<std::string>, std::string>> Cases = {
        {{"cycles", "--cycles", "0"}, "--cycles: 0 is out of range (1 to 100000)"},
        {{"cycles", "--cycles", "100001"}, "--cycles: 100001 is out of range (1 to 100000)"},
        {{"cycles", "--cycles", "2.5"}, "--cycles: expected a whole number, got '2.5'"},
        {{"cycles", "--cycles"}, "--cycles: missing value"},
        {{"cycles", "--speed", "101"}, "--speed: 101 is out of range (0 to 100)"},
        {{"cycles", "--speed", "-1"}, "--speed: -1 is out of range (0 to 100)"},
        {{"cycles", "--compression", "1"},
         "--compression: 1 is out of range (greater than 1, at most 100)"},
        {{"cycles", "--gas", "steam"}, "--gas: expected 'monatomic' or 'air', got 'steam'"},
        {{"cycles", "--steps", "10"}, "unknown option '--steps' for 'cycles'"},
        {{"cycles", "--detonate", "0"}, "--detonate: 0 is out of range (a call number from 1)"},
        {{"trace", "--cycles", "3"}, "unknown option '--cycles' for 'trace'"},
        {{"ledger", "--speed", "3"}, "unknown option '--speed' for 'ledger'"},
    };
    for (const auto& [Args, Message] : Cases) {
        SCOPED_TRACE(Args.back());
        const TRun Run = RunTool(Args);
        EXPECT_EQ(Run.Status, ExitUsage);
        // Nothing may reach standard output, so a script reading it never takes a refused command
        // for an empty journal.
        EXPECT_EQ(Run.Out, "");
        EXPECT_EQ(Run.Err, "carb-engine-cli: " + Message + "\n");
    }
}

// The two columns whose names a textbook reads otherwise are defined where they are listed.
TEST(CliCycles, HelpDefinesTheGrossWorkColumns) {
    const TRun Run = RunTool({"--help"});
    std::string Text;
    for (const char C : Run.Out) { // the usage as running text, its lines joined
        if (C != '\n' && !(C == ' ' && !Text.empty() && Text.back() == ' ')) {
            Text += C;
        } else if (C == '\n') {
            Text += ' ';
        }
    }
    EXPECT_NE(Text.find("net_work is the gross work of the closed strokes"), std::string::npos);
    EXPECT_NE(Text.find("thermal_efficiency is net_work over heat_added"), std::string::npos);
}

TEST(CliCycles, HelpNamesTheCommand) {
    const TRun Run = RunTool({"--help"});
    // The match includes the start of the option list, so naming the command alone would not pass.
    EXPECT_NE(Run.Out.find("carb-engine-cli cycles [--cycles C]"), std::string::npos);
}

// In the refined model the journal's exhaust temperature, as the sweep's, is taken as the valve
// opens, before the blowdown: 579.9 K at r = 6 (the ideal cycle's T4), not 445.5 K.
TEST(CliCycles, TheRefinedExhaustTemperatureIsTheOneAsTheValveOpens) {
    const TRun Cycles = RunTool({"cycles", "--model", "refined", "--cycles", "3"});
    ASSERT_EQ(Cycles.Status, ExitOk) << Cycles.Err;
    const std::vector<std::string> Rows = Lines(Cycles.Out);
    ASSERT_EQ(Rows.size(), 4u);
    for (std::size_t I = 1; I < Rows.size(); ++I) {
        EXPECT_NEAR(std::stod(Cells(Rows[I]).at(23)), 579.9, 0.05) << Rows[I];
    }
    const TRun Sweep = RunTool({"sweep", "compression", "--model", "refined"});
    ASSERT_EQ(Sweep.Status, ExitOk) << Sweep.Err;
    const std::vector<std::string> Six = Cells(Lines(Sweep.Out).at(4));
    ASSERT_EQ(Six.at(1), "6");
    EXPECT_NEAR(std::stod(Six.at(8)), 579.9, 0.05);
}

} // namespace
