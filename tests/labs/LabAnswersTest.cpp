/*
 * Holds the answers CSV of a lab against what other commands of the same CLI print at the same
 * settings, so a lab's expected number and the program's own output must agree. The CLI runs
 * inside the test process, and small helpers cut its CSV into lines and fields, which are then
 * read by position or by header name. One-cycle answers are compared as text, digit for digit,
 * while a bench answer is judged numerically as a peak. The last two tests leave the CLI out and
 * work on a small lab read from memory.
 */
#include "labs/LabAnswers.h"

#include "LabTestSupport.h"

#include "analysis/JournalColumns.h"
#include "analysis/TraceCsv.h"
#include "cli/CliApp.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// std::getline gives no last field when the line ends with the separator, so that one is added by
// hand: "a,b," gives "a", "b" and "". An empty line gives no fields. Quotes mean nothing here, so
// a quoted comma would still cut a field.
std::vector<std::string> Split(const std::string& Line, char By) {
    std::vector<std::string> Fields;
    std::stringstream In(Line);
    for (std::string Field; std::getline(In, Field, By);) {
        Fields.push_back(Field);
    }
    // The trend is the last column and may be empty, as in a row ending "%,". Without this step
    // such a row would have 12 fields and fail the check for 13.
    if (!Line.empty() && Line.back() == By) {
        Fields.emplace_back();
    }
    return Fields;
}

// A text ending in a newline leaves one empty string after the last line, which is dropped:
// "a\nb\n" gives two lines. Just one is dropped, so a blank line before the end stays.
std::vector<std::string> Lines(const std::string& Text) {
    std::vector<std::string> Result = Split(Text, '\n');
    if (!Result.empty() && Result.back().empty()) {
        Result.pop_back();
    }
    return Result;
}

// carb-engine-cli's output for Args; the status is checked to be 0.
std::string Cli(const std::vector<std::string>& Args) {
    std::ostringstream Out;
    std::ostringstream Err;
    // EXPECT and not ASSERT, as ASSERT can't be used in a function that returns a value. After a
    // failure the caller goes on with whatever was printed.
    EXPECT_EQ(RunCli(Args, Out, Err), ExitOk) << Err.str();
    return Out.str();
}

// The value of column Name in the one row of a CSV with a header.
std::string Field(const std::string& Csv, const std::string& Name) {
    // at() throws when the CSV has no header or no row, which fails the test instead of reading
    // past the vector.
    const std::vector<std::string> Rows = Lines(Csv);
    const std::vector<std::string> Header = Split(Rows.at(0), ',');
    const std::vector<std::string> Row = Split(Rows.at(1), ',');
    for (std::size_t I = 0; I < Header.size(); ++I) {
        if (Header[I] == Name) {
            return Row.at(I);
        }
    }
    ADD_FAILURE() << "no column " << Name;
    return {};
}

std::vector<std::filesystem::path> ShippedLabs() {
    std::vector<std::filesystem::path> Files;
    for (const auto& Entry : std::filesystem::directory_iterator(CARB_SOURCE_DIR "/labs")) {
        if (Entry.path().extension() == ".carb-lab") {
            Files.push_back(Entry.path());
        }
    }
    // directory_iterator promises no order, so the files are sorted to be checked in the same
    // order on each run.
    std::sort(Files.begin(), Files.end());
    return Files;
}

// A bench step's answer, the best advance A[8], is the bench's: ledger's brake efficiency there
// is above a degree to either side, and the CLI's advance sweep peaks within the tolerance.
void BenchAnswerIsTheBenchCliPeak(const std::vector<std::string>& A) {
    // These settings go unchanged to both ledger and sweep. The answers CSV has no column for
    // speed or burn duration, so both are written here, and a shipped bench step has to use 3000
    // rpm and 50 degrees.
    const std::vector<std::string> Held{"--model",         A[3], "--compression", A[5],
                                        "--throttle",      A[7], "--rpm",         "3000",
                                        "--burn-duration", "50"};
    const auto Efficiency = [&](double Advance) {
        std::vector<std::string> Ledger{"ledger", "--advance", CsvReal(Advance)};
        Ledger.insert(Ledger.end(), Held.begin(), Held.end());
        return std::stod(Field(Cli(Ledger), "brake_efficiency"));
    };
    // One degree to either side is enough to show a peak: for a best of 20 ledger runs at 19, 20
    // and 21. The comparisons are strict, so a flat top fails.
    const double Best = std::stod(A[8]);
    EXPECT_GT(Efficiency(Best), Efficiency(Best - 1));
    EXPECT_GT(Efficiency(Best), Efficiency(Best + 1));
    std::vector<std::string> Sweep{"sweep", "advance"};
    Sweep.insert(Sweep.end(), Held.begin(), Held.end());
    const std::vector<std::string> Points = Lines(Cli(Sweep));
    double Peak = -1, PeakAdvance = -1;
    // Row 0 is the header. F[2] is the point's advance and F[5] the efficiency compared, and of
    // equal efficiencies the first is kept. The sweep is coarser than the answer, so its peak
    // needs only to lie within the step's tolerance: 18 against 20 passes at 6.
    for (std::size_t P = 1; P < Points.size(); ++P) {
        const std::vector<std::string> F = Split(Points[P], ',');
        if (std::stod(F[5]) > Peak) {
            Peak = std::stod(F[5]);
            PeakAdvance = std::stod(F[2]);
        }
    }
    EXPECT_LE(std::fabs(PeakAdvance - Best), std::stod(A[10]));
    EXPECT_EQ(A[11], "deg");
}

// Every answer of every shipped lab is what cycles prints for its settings, and for the
// balance's figures what ledger prints too; a bench step's is the bench CLI's best advance.
TEST(LabAnswersTest, EveryAnswerOfEveryShippedLabIsWhatCyclesAndLedgerPrint) {
    // Counts the answers so that an empty labs folder can't pass without checking anything.
    int Checked = 0;
    for (const auto& File : ShippedLabs()) {
        SCOPED_TRACE(File.string());
        const std::vector<std::string> Rows = Lines(Cli({"lab", "answers", File.string()}));
        ASSERT_GE(Rows.size(), 2U);
        EXPECT_EQ(Rows[0], "step,point,column,model,gas,compression,advance,throttle,expected,"
                           "shown,tolerance,unit,trend");
        for (std::size_t R = 1; R < Rows.size(); ++R) {
            const std::vector<std::string> A = Split(Rows[R], ',');
            ASSERT_EQ(A.size(), 13U) << Rows[R];
            // A bench answer is the place of a peak over many runs, not a figure of one cycle, so
            // it can't be looked up in what cycles prints.
            if (A[3] == "bench") {
                BenchAnswerIsTheBenchCliPeak(A);
                ++Checked;
                continue;
            }
            const std::vector<std::string> Settings{"--model",       A[3], "--gas",     A[4],
                                                    "--compression", A[5], "--advance", A[6],
                                                    "--throttle",    A[7]};
            std::vector<std::string> Cycles{"cycles", "--cycles", "1"};
            Cycles.insert(Cycles.end(), Settings.begin(), Settings.end());
            EXPECT_EQ(A[8], Field(Cli(Cycles), A[2])) << Rows[R];
            const int Column = JournalColumnIndex(A[2]);
            // ledger is asked just for columns that have a Figure; for the others the match with
            // cycles is the whole check.
            if (JournalColumnTable()[static_cast<std::size_t>(Column)].Figure) {
                std::vector<std::string> Ledger{"ledger"};
                Ledger.insert(Ledger.end(), Settings.begin(), Settings.end());
                EXPECT_EQ(A[8], Field(Cli(Ledger), A[2])) << Rows[R];
            }
            // Two empty fields would compare equal above, so an empty answer has to be refused on
            // its own.
            EXPECT_FALSE(A[8].empty()) << Rows[R];
            ++Checked;
        }
    }
    EXPECT_GE(Checked, 20);
}

// For a monatomic gas at ε = 8 the ideal Otto cycle gives 1 − 8^(−2/3) = 0.75, and the model comes
// out slightly above it. The shown value is the expected one times 100, to match the unit. The row
// ends in a comma because a single point has no trend.
TEST(LabAnswersTest, TheSmallLabsAnswerIsTheModelsEfficiencyInPerCent) {
    TLab Lab;
    TLabError Error;
    ASSERT_TRUE(ReadLab(LabTest::SmallLab, Lab, Error));
    EXPECT_EQ(LabAnswersCsv(Lab),
              "step,point,column,model,gas,compression,advance,throttle,expected,shown,tolerance,"
              "unit,trend\n"
              "1,1,efficiency,specified,monatomic,8,0,1,0.753578987941041580326,"
              "75.3578987941041589238,0.5,%,\n");
}

TEST(LabAnswersTest, ATrendIsJudgedAgainstTheStepsTolerance) {
    TLab Lab;
    TLabError Error;
    ASSERT_TRUE(ReadLab(LabTest::SmallLab, Lab, Error));
    TLabSettings Low = Lab.Steps[0].Points[0];
    Low.Compression = 4;
    // The list copies the old point before the assignment replaces the vector, so the ratios now
    // run 4, 8.
    Lab.Steps[0].Points = {Low, Lab.Steps[0].Points[0]};
    EXPECT_EQ(ExpectedTrend(LabAnswers(Lab)), TTrend::Rises);
    Lab.Steps[0].Tolerance = 20; // 60.6 % and 75.4 % are within 20 points of each other
    EXPECT_EQ(ExpectedTrend(LabAnswers(Lab)), TTrend::Stays);
    // With the points swapped the efficiency goes from 75.4 % to 60.6 %. The tolerance has to go
    // back to 0.5 as well, since at 20 the trend would still be Stays.
    std::swap(Lab.Steps[0].Points[0], Lab.Steps[0].Points[1]);
    Lab.Steps[0].Tolerance = 0.5;
    EXPECT_EQ(ExpectedTrend(LabAnswers(Lab)), TTrend::Falls);
}

} // namespace
