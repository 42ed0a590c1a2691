// carb-engine-cli ledger and loop.
#include "CliTestSupport.h"

#include "cli/CliApp.h"
#include "runtime/Extended.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TTable = std::vector<std::vector<std::string>>;

// Splits plain CSV into rows of cells. Quotes get no special treatment, so a quoted comma would
// split its field. An empty line becomes a row with no cells, and the newline that ends the text
// adds no row, which lets the tests count rows as the header plus the data.
TTable Rows(const std::string& Csv) {
    TTable Result;
    std::istringstream Lines(Csv);
    for (std::string Line; std::getline(Lines, Line);) {
        std::vector<std::string> Cells;
        std::istringstream Fields(Line);
        for (std::string Cell; std::getline(Fields, Cell, ',');) {
            Cells.push_back(Cell);
        }
        // getline reports no last cell after a trailing comma: "1,2," yields only "1" and "2". The
        // empty third cell is added here so that the row keeps as many cells as the header has
        // columns.
        if (!Line.empty() && Line.back() == ',') {
            Cells.emplace_back();
        }
        Result.push_back(Cells);
    }
    return Result;
}

// The ledger's one row as column name -> field; Warns when its figures are beyond their bounds.
std::vector<std::pair<std::string, std::string>> Ledger(std::vector<std::string> Options,
                                                        bool Warns = false) {
    // The subcommand has to come before its options; Options is the function's own copy, so the
    // caller's list stays as it was.
    Options.insert(Options.begin(), "ledger");
    const TRun Result = RunTool(Options);
    EXPECT_EQ(Result.Status, ExitOk);
    // Checks both directions: without Warns standard error must be empty, and with Warns it must
    // not be.
    EXPECT_EQ(Result.Err.empty(), !Warns) << Result.Err;
    const TTable Table = Rows(Result.Out);
    EXPECT_EQ(Table.size(), 2u);
    std::vector<std::pair<std::string, std::string>> Fields;
    for (std::size_t I = 0; I < Table[0].size(); ++I) {
        // at throws if the data row is shorter than the header, so a dropped cell fails the test
        // instead of being read past the end.
        Fields.emplace_back(Table[0][I], Table[1].at(I));
    }
    return Fields;
}

// A missing column is reported as a failure, because the empty string returned for it is also what
// a column legitimately left empty gives.
std::string Field(const std::vector<std::pair<std::string, std::string>>& Fields,
                  const std::string& Name) {
    for (const auto& [Key, Value] : Fields) {
        if (Key == Name) {
            return Value;
        }
    }
    ADD_FAILURE() << "no column " << Name;
    return {};
}

// Reads the digits in long double, as a double would lose the last bits that the exact comparisons
// below rely on. An empty field reads as 0, so tests that care about emptiness compare the text
// itself.
Extended Real(const std::string& Text) { return std::strtold(Text.c_str(), nullptr); }

} // namespace

TEST(CliCycle, LedgerOfAFreshEngine) {
    const auto Fields = Ledger({});
    const std::vector<std::string> Columns = {"started",         "calls",
                                              "heat_added",      "compression_work",
                                              "expansion_work",  "net_work",
                                              "pv_work",         "pumping_work",
                                              "efficiency",      "thermal_efficiency",
                                              "loop_efficiency", "ideal_efficiency"};
    // Stops here on a different column count, since the loop indexes both lists by the same
    // number. The loop then fixes the order of the columns as well as their names.
    ASSERT_EQ(Fields.size(), Columns.size());
    for (std::size_t I = 0; I < Columns.size(); ++I) {
        EXPECT_EQ(Fields[I].first, Columns[I]);
    }
    EXPECT_EQ(Field(Fields, "started"), "true");
    EXPECT_EQ(Field(Fields, "calls"), "1001");
    EXPECT_NEAR(static_cast<double>(Real(Field(Fields, "heat_added"))), 700, 1e-15);
    // Sixteen characters are the leading "0." and fourteen decimals. The value is the Otto
    // efficiency 1 - 6^(-2/3) = 0.697146..., for compression ratio 6 and a monatomic gas.
    EXPECT_EQ(Field(Fields, "ideal_efficiency").substr(0, 16), "0.69714656786131");
    const Extended Net = Real(Field(Fields, "net_work"));
    // Exact on purpose: the printed figures must carry enough digits that, read back, their
    // difference is the printed net work to the last bit.
    EXPECT_EQ(Net, Real(Field(Fields, "expansion_work")) - Real(Field(Fields, "compression_work")));
    // The efficiency is the net work over the 700 of heat, so multiplying back must return it; the
    // tolerance covers the rounding of the division, the printing and the product.
    EXPECT_NEAR(static_cast<double>(Real(Field(Fields, "thermal_efficiency")) * 700),
                static_cast<double>(Net), 1e-12);
    // The work taken from pressure and volume is a second route to the net work. It agrees only
    // approximately, so the bound is relative: 0.1 percent of the net.
    const Extended Gas = Real(Field(Fields, "pv_work")) - Real(Field(Fields, "pumping_work"));
    EXPECT_LT(std::fabs(Gas - Net) / Net, 0.001L);
}

TEST(CliCycle, LedgerEfficiencyIsTheCyclesBitForBit) {
    const std::vector<std::vector<std::string>> Cases = {
        {},
        {"--compression", "3"},
        {"--compression", "10", "--advance", "0.3"},
        {"--advance", "1"},
        {"--throttle", "0.1"}};
    for (const auto& Options : Cases) {
        std::vector<std::string> Cycle = Options;
        Cycle.insert(Cycle.begin(), "cycle");
        const TTable Reference = Rows(RunTool(Cycle).Out);
        const auto Fields = Ledger(Options);
        // Compared as text, so a difference in any printed digit fails. The cycle command's
        // columns are started, calls and efficiency, in that order.
        EXPECT_EQ(Field(Fields, "efficiency"), Reference[1][2]);
        EXPECT_EQ(Field(Fields, "calls"), Reference[1][1]);
        EXPECT_EQ(Field(Fields, "started"), Reference[1][0]);
    }
}

TEST(CliCycle, LedgerHeatFollowsTheThrottle) {
    // A tenth of the throttle gives a tenth of the full 700 of heat.
    EXPECT_NEAR(static_cast<double>(Real(Field(Ledger({"--throttle", "0.1"}), "heat_added"))), 70,
                1e-15);
}

TEST(CliCycle, LedgerLeavesEmptyWhatTheCycleDoesNotGive) {
    // With full advance there is no compression work to report. The field stays empty rather than
    // 0, the net work is the expansion work alone, and the efficiency is still given because heat
    // was added.
    const auto Early = Ledger({"--advance", "1"});
    EXPECT_EQ(Field(Early, "compression_work"), "");
    EXPECT_EQ(Field(Early, "net_work"), Field(Early, "expansion_work"));
    EXPECT_NE(Field(Early, "thermal_efficiency"), "");

    const auto Cold = Ledger({"--throttle", "0"}, true); // work from no heat: a warning
    EXPECT_EQ(Real(Field(Cold, "heat_added")), 0);
    // With no heat there is nothing to divide by, so both ratios are left empty while the works
    // themselves are still printed.
    EXPECT_EQ(Field(Cold, "thermal_efficiency"), "");
    EXPECT_EQ(Field(Cold, "loop_efficiency"), "");
    EXPECT_NE(Field(Cold, "compression_work"), "");
}

TEST(CliCycle, LoopRowsAreTheTracesStatesOfTheSameSteps) {
    const TRun Loop = RunTool({"loop", "--compression", "8"});
    ASSERT_EQ(Loop.Status, ExitOk);
    const TTable Samples = Rows(Loop.Out);
    ASSERT_EQ(Samples[0],
              (std::vector<std::string>{"step", "stroke", "volume", "pressure", "temperature"}));
    const auto Fields = Ledger({"--compression", "8"});
    // The header is not a step, hence the minus one. The same count is then given to trace so that
    // both commands run equally far.
    ASSERT_EQ(std::to_string(Samples.size() - 1), Field(Fields, "calls"));
    const TTable Trace =
        Rows(RunTool({"trace", "--compression", "8", "--steps", std::to_string(Samples.size() - 1)})
                 .Out);
    // Trace prints one row more than loop, ahead of the first step. That shifts the indexes by
    // one: loop's step 1 is Samples[1] but Trace[2].
    ASSERT_EQ(Trace.size(), Samples.size() + 1);
    // trace: step,stroke,angle,omega,energy,temperature,moles,pressure,volume,...
    for (std::size_t Step = 1; Step < Samples.size(); ++Step) {
        const auto& Row = Samples[Step];
        const auto& Traced = Trace[Step + 1];
        // The two commands order their columns differently, so cells are matched by meaning:
        // volume, pressure and temperature are 2, 3, 4 in loop and 8, 7, 5 in trace. ASSERT stops
        // at the first differing step instead of reporting all that follow.
        ASSERT_EQ(Row[0], Traced[0]);
        ASSERT_EQ(Row[1], Traced[1]) << "step " << Step;
        ASSERT_EQ(Row[2], Traced[8]) << "step " << Step;
        ASSERT_EQ(Row[3], Traced[7]) << "step " << Step;
        ASSERT_EQ(Row[4], Traced[5]) << "step " << Step;
    }
    // Intake entry to intake entry.
    EXPECT_EQ(Samples[1][1], "1");
    EXPECT_EQ(Samples.back()[1], "1");
}

TEST(CliCycle, BadCommandLinesAreRefusedAsForTheOtherCommands) {
    // Covers options that belong to other commands (--steps, --detonate), values out of range, a
    // value that is no number, a missing value and a stray argument. Ratio 1 is refused because it
    // must be greater than 1.
    const std::vector<std::vector<std::string>> Cases = {{"ledger", "--steps", "5"},
                                                         {"loop", "--detonate", "3"},
                                                         {"ledger", "--advance", "1.5"},
                                                         {"loop", "--compression", "1"},
                                                         {"ledger", "--throttle", "x"},
                                                         {"loop", "--advance"},
                                                         {"ledger", "extra"}};
    for (const auto& Args : Cases) {
        const TRun Result = RunTool(Args);
        EXPECT_EQ(Result.Status, ExitUsage) << Args[0] << ' ' << Args[1];
        EXPECT_TRUE(Result.Out.empty());
        // One newline means one line of message, with no usage text after it.
        EXPECT_EQ(std::count(Result.Err.begin(), Result.Err.end(), '\n'), 1);
    }
    const TRun Help = RunTool({"--help"});
    EXPECT_NE(Help.Out.find("carb-engine-cli ledger"), std::string::npos);
    EXPECT_NE(Help.Out.find("carb-engine-cli loop"), std::string::npos);
}

TEST(CliCycle, LedgerWarnsOnceOnStderrOfFiguresBeyondTheirBounds) {
    // Ratios 80 and 90 bracket the point where the efficiencies pass 1: the first must stay silent
    // and the second must warn.
    const struct {
        std::vector<std::string> Options;
        std::vector<std::string> Named; // the figures the warning names; none: no warning
    } Cases[] = {
        {{}, {}},
        {{"--advance", "0.3"}, {}},
        {{"--compression", "80"}, {}},
        {{"--throttle", "0.1"}, {}},
        {{"--compression", "90"}, {"thermal_efficiency above 1", "loop_efficiency above 1"}},
        {{"--compression", "100"}, {"thermal_efficiency above 1", "loop_efficiency above 1"}},
        {{"--throttle", "0"},
         {"net_work above 0 with no heat added", "pv_work above 0 with no heat added"}},
    };
    for (const auto& Case : Cases) {
        std::vector<std::string> Args = Case.Options;
        Args.insert(Args.begin(), "ledger");
        const TRun Run = RunTool(Args);
        // A case holds either no options or one option with its value, so Args[2] exists whenever
        // Args[1] does.
        const std::string Shown = Args.size() > 1 ? Args[1] + " " + Args[2] : "defaults";
        EXPECT_EQ(Run.Status, ExitOk) << Shown;
        // The figures are printed all the same.
        EXPECT_EQ(Rows(Run.Out).size(), 2u) << Shown;
        if (Case.Named.empty()) {
            EXPECT_EQ(Run.Err, "") << Shown;
            continue;
        }
        // Two figures out of bounds still share a single warning line.
        EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << Shown;
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(Run.Err.rfind("carb-engine-cli: warning: ", 0), 0u) << Run.Err;
        EXPECT_NE(Run.Err.find("explicit time step"), std::string::npos) << Run.Err;
        for (const std::string& Figure : Case.Named) {
            EXPECT_NE(Run.Err.find(Figure), std::string::npos) << Shown << ": " << Run.Err;
        }
    }
    // The figures are those the model gives: 709 J of work from 700 J of heat at ratio 100.
    const TTable High = Rows(RunTool({"ledger", "--compression", "100"}).Out);
    // The names are checked before the columns are used by number, so a reordered header fails
    // here and not as a puzzling figure below.
    ASSERT_EQ(High[0][5], "net_work");
    ASSERT_EQ(High[0][9], "thermal_efficiency");
    // 709 / 700 is about 1.013, just above 1; column 2 in the next comparison is heat_added.
    EXPECT_GT(Real(High[1][9]), 1);
    EXPECT_GT(Real(High[1][5]), Real(High[1][2]));
}
