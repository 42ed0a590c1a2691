#include "CliTestSupport.h"

#include "analysis/IdealCycle.h"
#include "analysis/SweepFigures.h"
#include "analysis/TraceCsv.h"
#include "cli/CliApp.h"
#include "cli/CliArguments.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Splits at each comma and knows nothing of quotes, so a quoted cell keeps its quote marks and
// must hold no comma. Empty cells are kept: "a,,b" gives three cells, and "a," gives "a" and an
// empty one. The newline that ends the last line adds no row.
std::vector<std::vector<std::string>> Rows(const std::string& Csv) {
    std::vector<std::vector<std::string>> Result;
    std::istringstream Lines(Csv);
    for (std::string Line; std::getline(Lines, Line);) {
        std::vector<std::string> Cells;
        std::size_t Start = 0;
        for (;;) {
            const std::size_t Comma = Line.find(',', Start);
            // In the last cell Comma is npos, so the length is a huge number, which substr cuts to
            // the end of the line. For "a,b" the second pass starts at 2 and takes "b".
            Cells.push_back(Line.substr(Start, Comma - Start));
            // Tested only after the cell is stored, otherwise the last cell of each line would be
            // lost.
            if (Comma == std::string::npos) {
                break;
            }
            Start = Comma + 1;
        }
        Result.push_back(Cells);
    }
    return Result;
}

// Labels and values are compared as text, so a change in rounding or in the percent sign fails as
// well as a change in the model.
TEST(Cli, SweepsPrintTheChartPoints) {
    struct {
        const char* Kind;
        std::vector<std::string> Labels;
        std::vector<std::string> Values;
    } Cases[] = {
        {"compression",
         {"3", "4", "5", "6", "7", "8", "9", "10"},
         {"52", "61", "66", "70", "73", "75", "77", "79"}},
        {"advance",
         {"0%", "10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%"},
         {"70", "61", "53", "45", "38", "32", "25", "19", "13", "8", "2"}},
    };
    for (const auto& Case : Cases) {
        const TRun Result = RunTool({"sweep", Case.Kind});
        ASSERT_EQ(Result.Status, ExitOk);
        EXPECT_TRUE(Result.Err.empty());
        const auto Table = Rows(Result.Out);
        // One row more than the points, for the header: 8 compression points need 9 rows. It must
        // stop the test on a mismatch, since the loop below indexes the table by point.
        ASSERT_EQ(Table.size(), Case.Values.size() + 1);
        EXPECT_EQ(Table[0], (std::vector<std::string>{"x", "label", "parameter", "started", "calls",
                                                      "efficiency", "value", "peak_temperature",
                                                      "exhaust_temperature", "ideal_efficiency"}));
        for (std::size_t I = 0; I < Case.Values.size(); ++I) {
            const auto& Row = Table[I + 1];
            ASSERT_EQ(Row.size(), 10u);
            EXPECT_EQ(Row[0], std::to_string(I));
            EXPECT_EQ(Row[1], Case.Labels[I]);
            EXPECT_EQ(Row[3], "true");
            // The number of calls varies a little with the setting, so a narrow range is checked
            // here; the next test compares the exact count.
            const int Calls = std::stoi(Row[4]);
            EXPECT_GE(Calls, 1001);
            EXPECT_LE(Calls, 1004);
            EXPECT_EQ(Row[6], Case.Values[I]);
        }
    }
}

// Recomputes each point with RunSweepFigures and expects the same text in the row, so the printed
// table cannot differ from the figures by even a digit.
TEST(Cli, SweepsEndEachRowWithTheSweepFigures) {
    for (const TSweepKind Kind : {TSweepKind::Compression, TSweepKind::Advance}) {
        const auto Table = Rows(
            RunTool({"sweep", Kind == TSweepKind::Compression ? "compression" : "advance"}).Out);
        ASSERT_EQ(Table.size(), static_cast<std::size_t>(SweepPointCount(Kind)) + 1);
        for (int I = 0; I < SweepPointCount(Kind); ++I) {
            // A new engine for each point, so nothing from the point before can affect the
            // figures.
            TObservedEngine Engine;
            const TSweepFigures Figures = RunSweepFigures(Kind, I, Engine);
            const auto& Row = Table[I + 1];
            ASSERT_EQ(Row.size(), 10u);
            EXPECT_EQ(Row[4], std::to_string(Figures.Calls));
            EXPECT_EQ(Row[7], CsvReal(Figures.PeakTemperature));
            EXPECT_EQ(Row[8], CsvReal(Figures.ExhaustTemperature));
            const Extended Ratio = Kind == TSweepKind::Compression ? I + 3 : 6;
            EXPECT_EQ(Row[9], CsvReal(OttoEfficiency(Ratio)));
            // Hot gas at the peak, cooler when the exhaust opens, above the fresh charge's 300 K.
            EXPECT_GT(std::stold(Row[7]), std::stold(Row[8]));
            EXPECT_GT(std::stold(Row[8]), 300.0L);
        }
    }
}

// Equality is exact, so the parameter must be printed with enough digits to restore the same long
// double. Rows 11, 2 and 4 are points 10, 1 and 3. The expected values are written as products
// because 3 * 0.1L need not round to the same value as 0.3L.
TEST(Cli, ExtendedValuesReadBackExactly) {
    const auto Table = Rows(RunTool({"sweep", "advance"}).Out);
    EXPECT_EQ(std::strtold(Table[11][2].c_str(), nullptr), 1.0L);
    EXPECT_EQ(std::strtold(Table[2][2].c_str(), nullptr), 1 * 0.1L);
    EXPECT_EQ(std::strtold(Table[4][2].c_str(), nullptr), 3 * 0.1L);
}

TEST(Cli, CycleOfAFreshEngine) {
    const auto Table = Rows(RunTool({"cycle"}).Out);
    ASSERT_EQ(Table.size(), 2u);
    EXPECT_EQ(Table[0], (std::vector<std::string>{"started", "calls", "efficiency", "period",
                                                  "omega", "time"}));
    EXPECT_EQ(Table[1][0], "true");
    // The same count shows in the trace test below, where intake comes round again at call 1001.
    EXPECT_EQ(Table[1][1], "1001");
    EXPECT_NEAR(std::stod(Table[1][2]), 0.70027, 1e-5);
    EXPECT_NEAR(std::stod(Table[1][3]), 0.0005, 1e-12);
}

TEST(Cli, CycleTakesTheEngineSettings) {
    const auto Table = Rows(RunTool({"cycle", "--compression", "10", "--advance", "0.5"}).Out);
    ASSERT_EQ(Table.size(), 2u);
    EXPECT_EQ(Table[1][0], "true");
    const auto Low = Rows(RunTool({"cycle", "--throttle", "0.1"}).Out);
    // Column 2 is the efficiency. Only a difference from the default run is asked for, which shows
    // that the throttle reaches the engine.
    EXPECT_NE(Low[1][2], Rows(RunTool({"cycle"}).Out)[1][2]);
}

TEST(Cli, TraceShowsTheStrokeChangesOfAFreshEngine) {
    const TRun Result = RunTool({"trace", "--steps", "1001"});
    ASSERT_EQ(Result.Status, ExitOk);
    const auto Table = Rows(Result.Out);
    // The header, the row for call 0 and 1001 calls make 1003 rows, so call N is in row N + 1.
    ASSERT_EQ(Table.size(), 1003u);
    ASSERT_EQ(Table[0].size(), 14u);
    EXPECT_EQ(Table[0][13], "notified");
    EXPECT_EQ(Table[1][0], "0");
    EXPECT_EQ(Table[1][1], "1");
    EXPECT_EQ(Table[1][13], "1");
    std::vector<std::pair<int, std::string>> Changes;
    // Starts at 2 to pass over the header and the call 0 row, whose notice of stroke 1 is checked
    // above.
    for (std::size_t I = 2; I < Table.size(); ++I) {
        if (!Table[I][13].empty()) {
            Changes.emplace_back(std::stoi(Table[I][0]), Table[I][13]);
        }
    }
    const std::vector<std::pair<int, std::string>> Expected = {
        {252, "2"}, {502, "3"}, {752, "4"}, {1001, "1"}};
    EXPECT_EQ(Changes, Expected);
    EXPECT_EQ(Table[1002][1], "1");
}

// Without a press the third stroke begins at call 502, as the test above shows, so a "3" at call
// 300 can only come from --detonate. The option may be given more than once.
TEST(Cli, TraceDetonatesOnlyInCompression) {
    const auto Table =
        Rows(RunTool({"trace", "--steps", "400", "--detonate", "10", "--detonate", "300"}).Out);
    ASSERT_EQ(Table.size(), 402u);
    EXPECT_EQ(Table[11][13], "");   // call 10 is in intake: nothing
    EXPECT_EQ(Table[301][13], "3"); // the press before call 300
    EXPECT_EQ(Table[301][1], "3");
    const auto Advance = Rows(RunTool({"trace", "--steps", "300", "--advance", "1"}).Out);
    // With full advance, compression and the stroke after it begin within one call. The two
    // notices are joined by a semicolon, so Rows leaves them in one cell, and the test does not
    // fix which call it is.
    bool BothInOneCall = false;
    for (const auto& Row : Advance) {
        BothInOneCall = BothInOneCall || Row[13] == "\"2;3\""; // quoted, one cell
    }
    EXPECT_TRUE(BothInOneCall);
}

TEST(Cli, ZeroStepsPrintsOnlyTheIntakeRow) {
    const auto Table = Rows(RunTool({"trace", "--steps", "0"}).Out);
    ASSERT_EQ(Table.size(), 2u);
}

TEST(Cli, HelpPrintsUsage) {
    const TRun Result = RunTool({"--help"});
    EXPECT_EQ(Result.Status, ExitOk);
    EXPECT_NE(Result.Out.find("carb-engine-cli sweep compression|advance"), std::string::npos);
    EXPECT_TRUE(Result.Err.empty());
}

// The cases cover a missing or unknown command, surplus words, options that belong to another
// command, missing values, and values that are malformed or out of range.
TEST(Cli, BadCommandLinesGetStatusTwoAndOneLine) {
    const std::vector<std::vector<std::string>> Cases = {
        {},
        {"run"},
        {"sweep"},
        {"sweep", "speed"},
        {"sweep", "compression", "extra"},
        {"cycle", "--speed", "3"},
        {"cycle", "--compression"},
        {"cycle", "--compression", "1"},
        {"cycle", "--compression", "0.5"},
        {"cycle", "--compression", "101"},
        {"cycle", "--compression", "nan"},
        {"cycle", "--compression", "inf"},
        {"cycle", "--compression", "6x"},
        {"cycle", "--compression", ""},
        {"cycle", "--compression", " 6"},
        {"cycle", "--advance", "1.1"},
        {"cycle", "--advance", "-0.1"},
        {"cycle", "--throttle", "2"},
        {"cycle", "--steps", "5"},
        {"cycle", "extra"},
        {"trace", "--steps", "-1"},
        {"trace", "--steps", "100000001"},
        {"trace", "--steps", "1.5"},
        {"trace", "--steps", "99999999999999999999999"},
        {"trace", "--detonate", "0"},
        {"trace", "--detonate", "x"},
        {"--help", "sweep"},
        {"cycle", "--advance", "1e99999"},
    };
    for (const auto& Args : Cases) {
        const TRun Result = RunTool(Args);
        // The joined arguments only label a failure, since many cases share the same checks.
        std::string Line;
        for (const auto& Arg : Args) {
            Line += Arg + " ";
        }
        EXPECT_EQ(Result.Status, ExitUsage) << Line;
        EXPECT_TRUE(Result.Out.empty()) << Line;
        EXPECT_EQ(std::count(Result.Err.begin(), Result.Err.end(), '\n'), 1) << Line;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(Result.Err.rfind("carb-engine-cli: ", 0), 0u) << Result.Err;
    }
}

TEST(Cli, ErrorsNameTheArgument) {
    EXPECT_NE(RunTool({"cycle", "--advance", "2"}).Err.find("--advance"), std::string::npos);
    EXPECT_NE(RunTool({"cycle", "--bogus", "2"}).Err.find("--bogus"), std::string::npos);
    EXPECT_NE(RunTool({"trace", "--steps", "x"}).Err.find("'x'"), std::string::npos);
}

} // namespace

namespace {

// One command line with its expected outcome; Name appears in the failure trace, because some
// arguments are too long or unprintable to show.
struct TArgumentCase {
    const char* Name;
    std::vector<std::string> Args;
    int Status;
    std::string ErrPart; // a part of the one line on standard error; empty for a success
};

TEST(Cli, ArgumentsAreCheckedAndEchoedSafely) {
    // Far longer than an error line may be, so the message must shorten it, both as a value and as
    // an option name.
    const std::string Long(100000, '7');
    const TArgumentCase Cases[] = {
        {"newline", {"cycle", "--compression", "6\n7"}, ExitUsage, "got '6\\x0a7'"},
        {"escape", {"sweep", "\x1b[31mred"}, ExitUsage, "got '\\x1b[31mred'"},
        {"long value", {"cycle", "--compression", Long}, ExitUsage, "7777..."},
        {"long option", {"cycle", "--" + Long, "6"}, ExitUsage, "unknown option '--777"},
        {"hexadecimal", {"cycle", "--compression", "0x6"}, ExitUsage, "expected a number"},
        {"hexadecimal float", {"cycle", "--advance", "0x1p-3"}, ExitUsage, "expected a number"},
        {"infinity word", {"cycle", "--throttle", "infinity"}, ExitUsage, "expected a number"},
        {"lone exponent", {"cycle", "--compression", "6e"}, ExitUsage, "expected a number"},
        {"lone point", {"cycle", "--advance", "."}, ExitUsage, "expected a number"},
        {"plus real", {"cycle", "--compression", "+6"}, ExitOk, ""},
        {"plus whole", {"trace", "--steps", "+5"}, ExitOk, ""},
        {"plus detonate", {"trace", "--steps", "5", "--detonate", "+3"}, ExitOk, ""},
        {"double sign", {"trace", "--steps", "+-5"}, ExitUsage, "expected a whole number"},
        {"minus whole", {"trace", "--steps", "-1"}, ExitUsage, "-1 is out of range"},
        {"tiny in range", {"cycle", "--advance", "1e-4950"}, ExitOk, ""},
        {"tiny below range", {"cycle", "--compression", "1e-4950"}, ExitUsage, "out of range"},
        {"huge", {"cycle", "--advance", "1e99999"}, ExitUsage, "1e99999 is out of range (0 to 1)"},
        {"huge whole", {"trace", "--steps", "99999999999999999999"}, ExitUsage, "out of range"},
        {"fraction forms",
         {"cycle", "--advance", ".5", "--throttle", "1.", "--compression", "7E0"},
         ExitOk,
         ""},
    };
    // The value 1e-4950 appears twice because the option's range decides: it lies within 0 to 1
    // for --advance, but below the lower end for --compression. In the expected parts a doubled
    // backslash is one printed backslash, so the newline in "6\n7" must appear as the four
    // characters \x0a.
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const TRun Result = RunTool(Case.Args);
        EXPECT_EQ(Result.Status, Case.Status);
        // Successful runs leave here, since the checks below need an error line to look at.
        if (Case.Status == ExitOk) {
            EXPECT_EQ(Result.Err, "");
            EXPECT_FALSE(Result.Out.empty());
            continue;
        }
        EXPECT_EQ(Result.Out, "") << "nothing partial for bad input";
        EXPECT_EQ(std::count(Result.Err.begin(), Result.Err.end(), '\n'), 1) << Result.Err;
        EXPECT_EQ(Result.Err.back(), '\n');
        EXPECT_LT(Result.Err.size(), 160u) << "one short line";
        EXPECT_NE(Result.Err.find(Case.ErrPart), std::string::npos) << Result.Err;
        // A raw escape byte would let an argument send control sequences to the terminal.
        EXPECT_EQ(Result.Err.find('\x1b'), std::string::npos);
    }
}

TEST(Cli, ASignedNumberMeansWhatItsPlainFormMeans) {
    // The whole output is compared, so a leading plus may change neither the numbers nor the count
    // of rows.
    EXPECT_EQ(RunTool({"cycle", "--compression", "+6"}).Out,
              RunTool({"cycle", "--compression", "6"}).Out);
    EXPECT_EQ(RunTool({"trace", "--steps", "+5"}).Out, RunTool({"trace", "--steps", "5"}).Out);
    EXPECT_EQ(RunTool({"cycle", "--advance", "1e-4950"}).Out.substr(0, 20),
              RunTool({"cycle", "--advance", "0"}).Out.substr(0, 20));
}

// Control characters and bytes that are not valid UTF-8 turn into \x and two hex digits, byte by
// byte, while other text passes unchanged. Text of 64 letters stays whole and 65 are cut to 64
// with dots. After 63 letters one two-byte "й" still fits, which gives 65 bytes before the dots.
TEST(CliArguments, ShownArgumentKeepsOneShortLine) {
    const struct {
        std::string Text;
        std::string Shown;
    } Cases[] = {
        {"plain", "plain"},
        {"tab\there", "tab\\x09here"},
        {"cr\r", "cr\\x0d"},
        {"del\x7f", "del\\x7f"},
        {"c1 \xc2\x85.", "c1 \\xc2\\x85."},
        {"bad \xff byte", "bad \\xff byte"},
        {"cut \xd0", "cut \\xd0"},
        {"surrogate \xed\xa0\x80",
         "surrogate \\xed\\xa0\\x80"}, // not a character a terminal can show
        {"overlong \xe0\x80\xaf", "overlong \\xe0\\x80\\xaf"},
        {"Ошибка", "Ошибка"},
        {std::string(64, 'a'), std::string(64, 'a')},
        {std::string(65, 'a'), std::string(64, 'a') + "..."},
        // Cut before a whole character, never inside one.
        {std::string(63, 'a') + "ййй", std::string(63, 'a') + "й..."},
    };
    for (const auto& Case : Cases) {
        EXPECT_EQ(ShownArgument(Case.Text), Case.Shown) << Case.Text;
    }
}

// These helpers judge only the form, not the range: "-6" passes here. A real needs a digit beside
// its point and, if it has an exponent, a digit there too. Spaces, a decimal comma, hexadecimal
// and digits of other scripts are refused.
TEST(CliArguments, DecimalNumbersOnly) {
    for (const char* Good : {"6", "+6", "-6", "6.", ".5", "6.25", "1e-4950", "1E+3", "-0.0e0"}) {
        EXPECT_TRUE(IsDecimalReal(Good)) << Good;
    }
    for (const char* Bad : {"", " 6", "6 ", "0x6", "0X1P3", "inf", "nan", "+", ".", "e3", "6e",
                            "6e+", "1,5", "++6", "6..", "١"}) {
        EXPECT_FALSE(IsDecimalReal(Bad)) << Bad;
    }
    // "-1" is a well-formed whole number, which is why --steps answers it with "out of range" and
    // not "expected a whole number".
    for (const char* Good : {"0", "+5", "-1", "100000000"}) {
        EXPECT_TRUE(IsDecimalWhole(Good)) << Good;
    }
    for (const char* Bad : {"", "+", "1.5", "1e3", "0x10", " 5", "5 "}) {
        EXPECT_FALSE(IsDecimalWhole(Bad)) << Bad;
    }
}

} // namespace
