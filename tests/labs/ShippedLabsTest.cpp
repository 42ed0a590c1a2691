/*
 * Checks the lab files under the source tree's labs folder, a deliberately broken lab and the
 * README's example, through both the command line and the reader. Cli runs a command inside the
 * test process and returns its status and both output streams, so the wording of listings and
 * faults can be compared exactly. ReadLab turns a file's bytes into a TLab, whose steps,
 * predictions and formulas the other tests inspect. The tests can run in any order: the one that
 * needs the CARB_ENGINE_LABS variable sets and clears it itself.
 */
#include "LabTestSupport.h"
#include "labs/LabAnswers.h"
#include "labs/LabFile.h"

#include "cli/CliApp.h"
#include "cli/CliLab.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>

namespace {

// CARB_SOURCE_DIR is joined to the literal at compile time, so the tests don't depend on the
// working directory but do need the source tree in place when they run.
const std::filesystem::path Shipped = CARB_SOURCE_DIR "/labs";

struct TRun {
    int Status;
    std::string Out;
    std::string Err;
};

// The status is taken first and the streams are copied out afterwards, so the result holds all
// that the command wrote to them.
TRun Cli(const std::vector<std::string>& Args) {
    std::ostringstream Out;
    std::ostringstream Err;
    const int Status = RunCli(Args, Out, Err);
    return {Status, Out.str(), Err.str()};
}

// The labs the issue of lab works asks for, by id: each one passes lab check.
TEST(ShippedLabsTest, EveryShippedLabPassesLabCheck) {
    const std::set<std::string> Ids{"strokes-pv",    "efficiency-compression", "working-gas",
                                    "spark-advance", "energy-balance",         "homework-cli"};
    // A set, because directory_iterator promises no order. Comparing it whole at the end catches a
    // missing lab as well as one nobody added to Ids.
    std::set<std::string> Found;
    for (const auto& Entry : std::filesystem::directory_iterator(Shipped)) {
        SCOPED_TRACE(Entry.path().string());
        const TRun Run = Cli({"lab", "check", Entry.path().string()});
        EXPECT_EQ(Run.Status, ExitOk) << Run.Err;
        EXPECT_EQ(Run.Err, "");
        // Binary mode hands ReadLab the bytes as they are on disk, with no newline translation.
        std::ifstream In(Entry.path(), std::ios::binary);
        const std::string Bytes((std::istreambuf_iterator<char>(In)), {});
        TLab Lab;
        TLabError Error;
        ASSERT_TRUE(ReadLab(Bytes, Lab, Error)) << Error.Text();
        // Ties the file name to the id: the lab with the id small would have to be small.carb-lab.
        EXPECT_EQ(Entry.path().filename().string(), Lab.Id + ".carb-lab");
        Found.insert(Lab.Id);
        // Every measured point has the model's figure: none stalls.
        for (const TLabAnswer& Answer : LabAnswers(Lab)) {
            EXPECT_TRUE(Answer.Shown) << "step " << Answer.Step << " point " << Answer.Point;
        }
        // A trend prediction asks about a step whose points show one.
        for (const TLabStep& Step : Lab.Steps) {
            if (Step.Prediction && Step.Prediction->Kind == TPredictionKind::Trend) {
                // One point alone cannot rise or fall, so a trend needs at least two.
                EXPECT_GE(Step.Points.size(), 2U);
            }
        }
    }
    EXPECT_EQ(Found, Ids);
}

TEST(ShippedLabsTest, LabListNamesEveryInstalledLabWithItsTitles) {
    // Points the list command at the source tree's labs. The variable is cleared straight after
    // the run, before the first expectation, so that no later test in this process sees it.
    ASSERT_EQ(setenv("CARB_ENGINE_LABS", Shipped.c_str(), 1), 0);
    const TRun Run = Cli({"lab", "list"});
    unsetenv("CARB_ENGINE_LABS");
    EXPECT_EQ(Run.Status, ExitOk) << Run.Err;
    std::istringstream In(Run.Out);
    std::string Line;
    std::getline(In, Line);
    EXPECT_EQ(Line, "id,steps,file,title_ru,title_en");
    std::vector<std::string> Ids;
    while (std::getline(In, Line)) {
        // The id is the first column, so it ends at the first comma: "working-gas,..." gives
        // working-gas.
        Ids.push_back(Line.substr(0, Line.find(',')));
    }
    // In the order a course takes them, as the menu lists them, not by file name.
    EXPECT_EQ(Ids, (std::vector<std::string>{"strokes-pv", "efficiency-compression", "working-gas",
                                             "spark-advance", "energy-balance", "homework-cli"}));
    // One row in full: the id, 3 steps, the path of the file and both titles. The closing newline
    // proves that nothing follows the English title.
    EXPECT_NE(Run.Out.find("efficiency-compression,3," +
                           (Shipped / "efficiency-compression.carb-lab").string() +
                           ",КПД и степень сжатия,Efficiency and the compression ratio\n"),
              std::string::npos)
        << Run.Out;
}

TEST(ShippedLabsTest, LabCheckPrintsOneLinePerFaultWithStatusTwo) {
    const std::filesystem::path Folder = testing::TempDir() + "lab-check";
    std::filesystem::create_directories(Folder);
    const std::filesystem::path Bad = Folder / "bad.carb-lab";
    std::string Text = LabTest::SmallLab;
    Text.replace(Text.find("\"tolerance\": 0.5"), 16, "\"tolerance\": -1");
    Text.replace(Text.find("\"efficiency\""), 12, "\"eff\"");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command reads it.
    std::ofstream(Bad, std::ios::binary) << Text;
    const TRun Run = Cli({"lab", "check", Bad.string()});
    EXPECT_EQ(Run.Status, ExitUsage);
    EXPECT_EQ(Run.Out, "");
    // Both faults come from one run, in the order of their lines although the tolerance was broken
    // first. Steps count from one: the lab's only step is steps[1].
    EXPECT_EQ(
        Run.Err,
        Bad.string() + ":line 13: steps[1].measure.column: no journal column is named \"eff\"\n" +
            Bad.string() + ":line 14: steps[1].check.tolerance: -1 is out of range (0 or more)\n");
    // Asking for the answers to a broken lab gives the same faults as checking it, and no partial
    // answers.
    const TRun Answers = Cli({"lab", "answers", Bad.string()});
    EXPECT_EQ(Answers.Status, ExitUsage);
    EXPECT_EQ(Answers.Out, "");
    EXPECT_EQ(Answers.Err, Run.Err);
}

TEST(ShippedLabsTest, BadLabCommandLinesAreUsageErrors) {
    // The first five lines have a missing, unknown or surplus word. The last two are well formed,
    // but their path is a file that does not exist and a folder.
    for (const std::vector<std::string>& Args :
         std::vector<std::vector<std::string>>{{"lab"},
                                               {"lab", "run"},
                                               {"lab", "check"},
                                               {"lab", "list", "x"},
                                               {"lab", "answers", "a", "b"},
                                               {"lab", "check", "/nonexistent/x.carb-lab"},
                                               {"lab", "check", CARB_SOURCE_DIR "/labs"}}) {
        const TRun Run = Cli(Args);
        EXPECT_EQ(Run.Status, ExitUsage) << Args.size();
        // Counting newlines checks that the message is exactly one finished line, whatever its
        // wording.
        EXPECT_EQ(std::count(Run.Err.begin(), Run.Err.end(), '\n'), 1) << Run.Err;
        EXPECT_EQ(Run.Out, "");
    }
}

} // namespace

namespace {

// A file that cannot be opened gives an empty string, so the README test then stops at its search
// for the section heading.
std::string ReadText(const std::filesystem::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(In), {}};
}

// The README's complete small example is a lab, and names the help's sections a lab may link.
TEST(ShippedLabsTest, TheReadmesExampleIsALab) {
    const std::string Readme = ReadText(CARB_SOURCE_DIR "/README.md");
    const std::size_t Section = Readme.find("### The lab file");
    ASSERT_NE(Section, std::string::npos);
    // Searching from the heading skips any JSON block that stands earlier in the README.
    const std::size_t Begin = Readme.find("```json\n", Section);
    // The 8 is the length of the opening fence with its newline, so the lab's text starts at Begin
    // + 8 and stops just before the closing fence.
    const std::size_t End = Readme.find("```\n", Begin + 8);
    ASSERT_NE(End, std::string::npos);
    TLab Lab;
    TLabError Error;
    EXPECT_TRUE(ReadLab(Readme.substr(Begin + 8, End - Begin - 8), Lab, Error)) << Error.Text();
    EXPECT_EQ(Lab.Steps.size(), 1U);
    std::string Sections;
    // Builds the list as the README prints it, each name in backquotes with commas between. The
    // last closing backquote is left off here and added in the search below.
    for (const std::string& Name : LabHelpSections()) {
        Sections += (Sections.empty() ? "`" : "`, `") + Name;
    }
    std::string Unwrapped = Readme.substr(End);
    // Joins wrapped lines, so that a list broken across lines still matches: a newline and two
    // spaces, three characters, become one space. The search goes on from that space, which cannot
    // match again, so the loop ends.
    for (std::size_t At = 0; (At = Unwrapped.find("\n  ", At)) != std::string::npos;) {
        Unwrapped.replace(At, 3, " ");
    }
    EXPECT_NE(Unwrapped.find(Sections + "`"), std::string::npos) << Sections;
}

} // namespace

namespace {

// A lab links to the help's sections by their anchors: exactly those of both help pages.
TEST(ShippedLabsTest, ALabLinksToTheHelpsSectionsByTheirAnchors) {
    for (const char* Page : {"help.html", "help_en.html"}) {
        const std::string Text =
            ReadText(std::string(CARB_SOURCE_DIR "/src/ui/classroom/help/") + Page);
        std::vector<std::string> Anchors;
        for (std::size_t At = 0; (At = Text.find("<a name=\"", At)) != std::string::npos;) {
            // Steps over the 9 characters of the opening text, up to the name itself: <a
            // name="cycle"> gives cycle.
            At += 9;
            Anchors.push_back(Text.substr(At, Text.find('"', At) - At));
        }
        // Vectors compare in order, so a section moved, repeated or missing on either page fails
        // as well as a renamed one.
        EXPECT_EQ(Anchors, LabHelpSections()) << Page;
    }
}

} // namespace

// The English texts quote as the English interface does (“Pin cycle”), never with the Russian
// guillemets, and hold no Russian word.
TEST(ShippedLabsTest, TheEnglishTextsQuoteAsTheEnglishInterface) {
    // The group takes a backslash together with the character after it, so an escaped quote inside
    // a text does not end the match early.
    const std::regex English(R"re("en": "((?:[^"\\]|\\.)*)")re");
    for (const auto& Entry : std::filesystem::directory_iterator(Shipped)) {
        std::ifstream File(Entry.path());
        const std::string Text((std::istreambuf_iterator<char>(File)),
                               std::istreambuf_iterator<char>());
        int Count = 0;
        for (auto It = std::sregex_iterator(Text.begin(), Text.end(), English);
             It != std::sregex_iterator(); ++It, ++Count) {
            const std::string Said = (*It)[1].str();
            EXPECT_EQ(Said.find("«"), std::string::npos) << Entry.path() << ": " << Said;
            EXPECT_EQ(Said.find("»"), std::string::npos) << Entry.path() << ": " << Said;
            // Cyrillic letters are two bytes led by 0xD0 or 0xD1 in UTF-8.
            EXPECT_TRUE(std::none_of(Said.begin(), Said.end(),
                                     [](char C) {
                                         // Where char is signed, the byte 0xD0 reads as -48 and
                                         // would never equal 0xD0, so it is made unsigned before
                                         // the comparison.
                                         const auto B = static_cast<unsigned char>(C);
                                         return B == 0xD0 || B == 0xD1;
                                     }))
                << Entry.path() << ": " << Said;
        }
        // Without this, a pattern that matched nothing would let the checks above pass on no texts
        // at all.
        EXPECT_GT(Count, 10) << Entry.path();
        // The theory's formulas too, a symbols-only one being the same in both.
        TLab Lab;
        TLabError Error;
        ASSERT_TRUE(ReadLab(Text, Lab, Error)) << Error.Text();
        // A formula written as a plain string, as in SmallLab, has no "en" key for the pattern to
        // find, so its English form is taken from the parsed lab.
        for (const TLabText& Formula : Lab.Formulas) {
            EXPECT_TRUE(std::none_of(Formula.En.begin(), Formula.En.end(),
                                     [](char C) {
                                         const auto B = static_cast<unsigned char>(C);
                                         return B == 0xD0 || B == 0xD1;
                                     }))
                << Entry.path() << ": " << Formula.En;
        }
    }
}

// A step that asks for a share takes its prediction in per cent: the field's unit is what the
// task's words ask for.
TEST(ShippedLabsTest, ANumbersUnitIsWhatTheStepAsksFor) {
    for (const auto& Entry : std::filesystem::directory_iterator(Shipped)) {
        std::ifstream File(Entry.path());
        const std::string Text((std::istreambuf_iterator<char>(File)),
                               std::istreambuf_iterator<char>());
        TLab Lab;
        TLabError Error;
        ASSERT_TRUE(ReadLab(Text, Lab, Error)) << Error.Text();
        for (const TLabStep& Step : Lab.Steps) {
            if (!Step.Prediction || Step.Prediction->Kind != TPredictionKind::Number) {
                continue;
            }
            // Either language is enough to mark the step. This is a plain substring search, so
            // another case form such as «долю» does not count.
            const bool Share = Step.Text.Ru.find("доля") != std::string::npos ||
                               Step.Text.En.find("share") != std::string::npos;
            // Reads as "if a share is asked for, the unit is %"; steps without the word pass with
            // any unit.
            EXPECT_TRUE(!Share || Step.Prediction->Unit.Ru == "%")
                << Entry.path() << ": " << Step.Text.En << " [" << Step.Prediction->Unit.En << "]";
        }
    }
}

// The homework names the sweep's columns as the command line writes them: the compression ratio
// is «parameter» (x only numbers the points), and its point at ε = 10 is there.
TEST(ShippedLabsTest, TheHomeworkPlotsTheSweepAgainstItsCompressionColumn) {
    const TRun Sweep = Cli({"sweep", "compression"});
    ASSERT_EQ(Sweep.Status, 0) << Sweep.Err;
    std::istringstream Lines(Sweep.Out);
    std::string Header;
    std::getline(Lines, Header);
    // rfind from position 0 can match only at the start, so this asks whether the header begins
    // with these columns.
    ASSERT_EQ(Header.rfind("x,label,parameter,", 0), 0U) << Header;
    bool AtTen = false;
    for (std::string Line; std::getline(Lines, Line);) {
        // Matches a row such as 4,10,10,... where label and parameter are both 10. The commas on
        // either side keep out values like 10.5 or 110.
        AtTen = AtTen || Line.find(",10,10,") != std::string::npos;
    }
    EXPECT_TRUE(AtTen) << "no point at parameter = 10";
    std::ifstream File(Shipped / "homework-cli.carb-lab");
    const std::string Text((std::istreambuf_iterator<char>(File)),
                           std::istreambuf_iterator<char>());
    TLab Lab;
    TLabError Error;
    ASSERT_TRUE(ReadLab(Text, Lab, Error)) << Error.Text();
    for (const std::string Language : {"ru", "en"}) {
        // at() throws when the lab has fewer than two steps, which fails the test instead of
        // reading past the end.
        const std::string& First = Lab.Steps.at(0).Text.In(Language);
        const std::string& Second = Lab.Steps.at(1).Text.In(Language);
        // The exponent −2/3 is 1 − γ for γ = 5/3, so at parameter = 10 the formula gives about
        // 0.785.
        EXPECT_NE(First.find("1 − parameter^(−2/3)"), std::string::npos) << First;
        EXPECT_EQ(First.find("x^("), std::string::npos) << First;
        EXPECT_NE(Second.find("parameter = 10"), std::string::npos) << Second;
        EXPECT_EQ(Second.find("x = 10"), std::string::npos) << Second;
    }
}
