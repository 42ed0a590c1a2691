// --model and --gas on every command: the defaults as they were, the options in force, and bad
// values as usage errors.
#include "CliTestSupport.h"

#include "analysis/SweepFigures.h"
#include "analysis/TraceCsv.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

// No entry may name --model or --gas itself, because With appends both and an option given twice
// is a usage error. The second word of a sweep is its kind, not an option, and has to stay next to
// the command when options are put in front.
const std::vector<std::vector<std::string>> Commands = {
    {"sweep", "compression"},        {"sweep", "advance"},
    {"cycle", "--compression", "8"}, {"trace", "--steps", "1200", "--detonate", "300"},
    {"ledger", "--throttle", "0.1"}, {"loop", "--advance", "0.3"},
};

// Args is taken by value, so the entry of the table that the caller passes stays as it was for the
// next test.
std::vector<std::string> With(std::vector<std::string> Args, const std::string& Model,
                              const std::string& Gas) {
    Args.insert(Args.end(), {"--model", Model, "--gas", Gas});
    return Args;
}

TEST(CliOptions, TheSpecifiedModelAndGasPrintWhatTheDefaultsPrint) {
    for (const auto& Args : Commands) {
        const TRun Default = RunTool(Args);
        const TRun Explicit = RunTool(With(Args, "specified", "monatomic"));
        ASSERT_EQ(Default.Status, 0) << Args[0] << Default.Err;
        EXPECT_EQ(Explicit.Status, 0) << Args[0];
        EXPECT_EQ(Explicit.Out, Default.Out) << Args[0];
        // Either option alone, and in either order, before the others.
        std::vector<std::string> First = {Args[0]};
        // The kind of sweep moves along with the command, ahead of the inserted options.
        if (Args[0] == "sweep") {
            First.push_back(Args[1]);
        }
        First.insert(First.end(), {"--gas", "monatomic", "--model", "specified"});
        // Less the four words just inserted, First.size() is the number of leading words already
        // copied: 1, or 2 for a sweep. So cycle --compression 8 becomes cycle --gas monatomic
        // --model specified --compression 8, and a sweep has nothing left to append.
        First.insert(First.end(), Args.begin() + static_cast<long>(First.size() - 4), Args.end());
        EXPECT_EQ(RunTool(First).Out, Default.Out) << Args[0];
    }
}

TEST(CliOptions, EveryOtherCombinationChangesTheFigures) {
    for (const auto& Args : Commands) {
        const std::string Default = RunTool(Args).Out;
        // These are the three pairs of the specified and refined models with the two gases that
        // differ from the default pair; bench is not among them.
        for (const auto& [Model, Gas] : std::vector<std::pair<std::string, std::string>>{
                 {"specified", "air"}, {"refined", "monatomic"}, {"refined", "air"}}) {
            const TRun Run = RunTool(With(Args, Model, Gas));
            EXPECT_EQ(Run.Status, 0) << Args[0] << ' ' << Model << ' ' << Gas << Run.Err;
            EXPECT_NE(Run.Out, Default) << Args[0] << ' ' << Model << ' ' << Gas;
            // The same header: only the figures change.
            EXPECT_EQ(Run.Out.substr(0, Run.Out.find('\n')), Default.substr(0, Default.find('\n')));
        }
    }
}

TEST(CliOptions, BadValuesAreUsageErrorsOnOneLine) {
    // The value with a line break is expected back as the escape \x0a, which keeps the message on
    // one line.
    const struct {
        std::vector<std::string> Extra;
        std::string Message;
    } Cases[] = {
        {{"--model", "exact"}, "--model: expected 'specified', 'refined' or 'bench', got 'exact'"},
        {{"--model", "Refined"},
         "--model: expected 'specified', 'refined' or 'bench', got 'Refined'"},
        {{"--gas", "diatomic"}, "--gas: expected 'monatomic' or 'air', got 'diatomic'"},
        {{"--gas", ""}, "--gas: expected 'monatomic' or 'air', got ''"},
        {{"--gas", "a\nb"}, "--gas: expected 'monatomic' or 'air', got 'a\\x0ab'"},
        {{"--model"}, "--model: missing value"},
        {{"--gas"}, "--gas: missing value"},
    };
    for (const auto& Args : Commands) {
        for (const auto& Case : Cases) {
            std::vector<std::string> Line = Args;
            // The extra words go last, so that a bare --model or --gas ends the line and has no
            // following word to take as its value.
            Line.insert(Line.end(), Case.Extra.begin(), Case.Extra.end());
            const TRun Run = RunTool(Line);
            EXPECT_EQ(Run.Status, 2) << Args[0];
            EXPECT_EQ(Run.Out, "") << Args[0];
            EXPECT_EQ(Run.Err, "carb-engine-cli: " + Case.Message + "\n") << Args[0];
        }
    }
}

TEST(CliOptions, SweepTakesOnlyTheEngineOptions) {
    // The value 6 is a ratio that other commands accept for --compression, so it is the option's
    // name that is refused here.
    for (const char* Option : {"--compression", "--steps", "--throttle"}) {
        const TRun Run = RunTool({"sweep", "compression", Option, "6"});
        EXPECT_EQ(Run.Status, 2);
        EXPECT_EQ(Run.Err,
                  std::string("carb-engine-cli: unknown option '") + Option + "' for 'sweep'\n");
    }
    // With the kind left out, the next word is an option; it must be reported as a missing kind
    // and not be read as one.
    const TRun Missing = RunTool({"sweep", "--model", "refined"});
    EXPECT_EQ(Missing.Status, 2);
    EXPECT_EQ(Missing.Err, "carb-engine-cli: sweep: missing 'compression' or 'advance'\n");
}

// The sweep's rows are the figures of fresh engines made with the options.
TEST(CliOptions, SweepRowsAreTheFiguresOfEnginesWithTheOptions) {
    const TEngineOptions Options{TModel::Refined, TGas::Air};
    const TRun Run = RunTool({"sweep", "compression", "--model", "refined", "--gas", "air"});
    ASSERT_EQ(Run.Status, 0);
    // The header is copied from the output under test, so this comparison covers the rows only.
    std::string Expected = Run.Out.substr(0, Run.Out.find('\n') + 1);
    for (int I = 0; I < SweepPointCount(TSweepKind::Compression); ++I) {
        // A fresh engine for each point, so that no state left by one run reaches the figures of
        // the next.
        TObservedEngine Engine(Options);
        const TSweepFigures F = RunSweepFigures(TSweepKind::Compression, I, Engine);
        // The fields must follow the order of the sweep's columns, and the reals go through
        // CsvReal, since the comparison at the end is byte for byte.
        Expected += std::to_string(F.Point.X) + ',' + F.Point.Label + ',' +
                    CsvReal(F.Point.Parameter) + ',' + (F.Point.Started ? "true" : "false") + ',' +
                    std::to_string(F.Calls) + ',' + CsvReal(F.Point.Efficiency) + ',' +
                    std::to_string(F.Point.Value) + ',' + CsvReal(F.PeakTemperature) + ',' +
                    CsvReal(F.ExhaustTemperature) + ',' + CsvReal(F.IdealEfficiency) + '\n';
    }
    EXPECT_EQ(Run.Out, Expected);
}

// Every option of every command, given twice, is a usage error on one line: the second value
// would otherwise silently replace the first. Only --detonate names a list and may repeat.
TEST(CliOptions, AnOptionGivenTwiceIsAUsageError) {
    // Each option has a first and a second value. Some pairs are equal, as air and air, because
    // repeating the same value is refused too. An option listed for a command below needs an entry
    // here, or Values.at throws.
    const std::map<std::string, std::pair<std::string, std::string>> Values = {
        {"--model", {"refined", "specified"}},
        {"--gas", {"air", "air"}},
        {"--compression", {"6", "7"}},
        {"--advance", {"0.1", "0.2"}},
        {"--throttle", {"0.5", "1"}},
        {"--steps", {"5", "5"}},
        {"--cycles", {"1", "2"}},
        {"--speed", {"10", "20"}},
    };
    const std::vector<std::string> Controls = {"--model", "--gas", "--compression", "--advance",
                                               "--throttle"};
    // Puts the five shared options in front of those a command has of its own: Plus({"--steps"})
    // gives six.
    auto Plus = [&](std::vector<std::string> More) {
        More.insert(More.begin(), Controls.begin(), Controls.end());
        return More;
    };
    // This local table hides the one at the top of the file. Trace and cycles already carry one
    // --detonate, so the duplicate of another option is caught with it present.
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> Commands = {
        {{"sweep", "compression"}, {"--model", "--gas"}},
        {{"sweep", "advance"}, {"--gas", "--model"}},
        {{"cycle"}, Controls},
        {{"ledger"}, Controls},
        {{"loop"}, Controls},
        {{"trace", "--detonate", "3"}, Plus({"--steps"})},
        {{"cycles", "--detonate", "3"}, Plus({"--cycles", "--speed"})},
    };
    int Checked = 0;
    for (const auto& [Command, Options] : Commands) {
        for (const std::string& Option : Options) {
            const auto& [First, Second] = Values.at(Option);
            std::vector<std::string> Line = Command;
            Line.insert(Line.end(), {Option, First, Option, Second});
            const TRun Run = RunTool(Line);
            EXPECT_EQ(Run.Status, 2) << Command[0] << ' ' << Option;
            EXPECT_EQ(Run.Out, "") << Command[0] << ' ' << Option;
            EXPECT_EQ(Run.Err, "carb-engine-cli: " + Option + ": given more than once\n")
                << Command[0] << ' ' << Option;
            ++Checked;
        }
    }
    // One term for each command in the table's order, 32 in all. An option added to a list or
    // dropped from it fails here until the sum is changed as well.
    EXPECT_EQ(Checked, 2 + 2 + 5 + 5 + 5 + 6 + 7);
}

TEST(CliOptions, DetonateMayRepeatAsBefore) {
    // Each call number gets its own --detonate: {"280", "300"} runs trace --steps 600 --detonate
    // 280 --detonate 300.
    const auto Trace = [](std::vector<std::string> Calls) {
        std::vector<std::string> Line{"trace", "--steps", "600"};
        for (const std::string& Call : Calls) {
            Line.insert(Line.end(), {"--detonate", Call});
        }
        return RunTool(Line);
    };
    const TRun Twice = Trace({"280", "300"});
    ASSERT_EQ(Twice.Status, 0) << Twice.Err;
    EXPECT_EQ(Twice.Err, "");
    // The first press in compression ignites, the second finds the power stroke.
    EXPECT_TRUE(Twice.Out == Trace({"280"}).Out);
    // Shows that the call number does change the output; without this, the equality above would
    // hold even if the presses had no effect.
    EXPECT_FALSE(Twice.Out == Trace({"300"}).Out);
    // The same call twice is the same list.
    EXPECT_TRUE(Trace({"300", "300"}).Out == Trace({"300"}).Out);
}

TEST(CliOptions, UsageNamesTheOptions) {
    const TRun Help = RunTool({"--help"});
    // A substring search: it also matches when the help goes on to list further models after
    // refined.
    EXPECT_NE(Help.Out.find("--model specified|refined"), std::string::npos);
    EXPECT_NE(Help.Out.find("--gas monatomic|air"), std::string::npos);
}

} // namespace
