// The journal's table of columns against every place that names them: cycles' header and rows,
// ledger's figures, the usage text, the manual page and the README. A column added to the
// table and left out of any of them fails here.
#include "analysis/JournalColumns.h"

#include "analysis/CycleJournal.h"
#include "cli/CliApp.h"

#include <fstream>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Read(const std::string& Name) {
    std::ifstream In(std::string(CARB_SOURCE_DIR) + "/" + Name);
    std::ostringstream Text;
    Text << In.rdbuf();
    EXPECT_FALSE(Text.str().empty()) << Name;
    return Text.str();
}

std::vector<std::string> Split(const std::string& Text, char Separator) {
    std::vector<std::string> Parts;
    std::istringstream In(Text);
    for (std::string Part; std::getline(In, Part, Separator);) {
        Parts.push_back(Part);
    }
    return Parts;
}

std::vector<std::string> TableNames(bool FiguresOnly) {
    std::vector<std::string> Names;
    for (const TJournalColumn& Column : JournalColumnTable()) {
        if (std::holds_alternative<TJournalNote>(Column.Field) || Column.Bench ||
            (FiguresOnly && !Column.Figure)) {
            continue;
        }
        Names.emplace_back(Column.Name);
    }
    return Names;
}

// Names as a text lists them, where "first ... last" stands for the table's columns from
// first to last.
std::vector<std::string> Expanded(const std::vector<std::string>& Listed) {
    std::vector<std::string> Names;
    const std::regex Range(R"(^(\w+) *\.\.\. *(\w+)$)");
    for (const std::string& Item : Listed) {
        std::smatch Match;
        if (!std::regex_match(Item, Match, Range)) {
            Names.push_back(Item);
            continue;
        }
        const int First = JournalColumnIndex(Match[1].str());
        const int Last = JournalColumnIndex(Match[2].str());
        EXPECT_TRUE(First >= 0 && Last > First) << Item;
        for (int Column = First; Column >= 0 && Column <= Last; ++Column) {
            Names.emplace_back(JournalColumnTable()[static_cast<std::size_t>(Column)].Name);
        }
    }
    return Names;
}

// The names a manual page's command lists under "Columns:", in order.
std::vector<std::string> ManualColumns(const std::string& Page, const std::string& Command) {
    const std::size_t Start = Page.find(".TP\n.B " + Command + "\n");
    EXPECT_NE(Start, std::string::npos) << Command;
    const std::size_t List = Page.find("Columns:\n.RS\n", Start);
    const std::size_t End = Page.find("\n.RE\n", List);
    std::vector<std::string> Listed;
    const std::regex Entry(R"(^\.(?:TP 12|TQ)\n\.BR? (\w+)(?: " \.\\\|\.\\\|\. " (\w+))?)");
    const std::vector<std::string> Lines = Split(Page.substr(List, End - List), '\n');
    for (std::size_t I = 0; I + 1 < Lines.size(); ++I) {
        std::smatch Match;
        const std::string Pair = Lines[I] + '\n' + Lines[I + 1];
        if (std::regex_search(Pair, Match, Entry)) {
            Listed.push_back(Match[2].matched ? Match[1].str() + " ... " + Match[2].str()
                                              : Match[1].str());
        }
    }
    return Expanded(Listed);
}

// The names in the README's comment lines under the example of Command.
std::vector<std::string> ReadmeColumns(const std::string& Readme, const std::string& Example) {
    const std::size_t Start = Readme.find(Example);
    EXPECT_NE(Start, std::string::npos) << Example;
    std::string Listed;
    for (std::size_t At = Readme.find('\n', Start) + 1; Readme.compare(At, 6, "    # ") == 0;
         At = Readme.find('\n', At) + 1) {
        Listed += Readme.substr(At + 6, Readme.find('\n', At) - At - 6);
    }
    Listed = std::regex_replace(Listed, std::regex(R"( *\(as ledger\))"), "");
    return Expanded(Split(Listed, ','));
}

// The usage text's paragraphs on one line each: a list of names breaks after a comma.
std::string Unfilled(const std::string& Text) {
    return std::regex_replace(std::regex_replace(Text, std::regex(",\n +"), ","),
                              std::regex("\n +"), " ");
}

TEST(JournalColumnsTest, CyclesWritesEveryColumnButTheNoteInTheTablesOrder) {
    EXPECT_EQ(Split(CycleJournalHeader(), ','), TableNames(false));
    std::ostringstream Out;
    std::ostringstream Err;
    ASSERT_EQ(RunCli({"cycles", "--cycles", "1", "--speed", "3"}, Out, Err), ExitOk);
    const std::vector<std::string> Lines = Split(Out.str(), '\n');
    ASSERT_EQ(Lines.size(), 2U);
    EXPECT_EQ(Lines[0], CycleJournalHeader());
    // Every column of the default cycle is given, so that a column the row leaves out shows.
    const std::vector<std::string> Fields = Split(Lines[1] + ",", ',');
    ASSERT_EQ(Fields.size(), TableNames(false).size());
    for (std::size_t C = 0; C < Fields.size(); ++C) {
        EXPECT_FALSE(Fields[C].empty()) << TableNames(false)[C];
    }
}

// ledger's figures are the table's figure columns, in the balance's order.
TEST(JournalColumnsTest, LedgerWritesTheTablesFiguresInTheBalancesOrder) {
    int Next = 0;
    for (const TJournalColumn& Column : JournalColumnTable()) {
        if (Column.Figure) {
            EXPECT_EQ(static_cast<int>(*Column.Figure), Next++) << Column.Name;
        }
    }
    EXPECT_EQ(Next, static_cast<int>(BalanceFigureCount));
    std::ostringstream Out;
    std::ostringstream Err;
    ASSERT_EQ(RunCli({"ledger"}, Out, Err), ExitOk);
    std::vector<std::string> Expected = {"started", "calls"};
    for (const std::string& Name : TableNames(true)) {
        Expected.push_back(Name);
    }
    EXPECT_EQ(Split(Split(Out.str(), '\n')[0], ','), Expected);
}

TEST(JournalColumnsTest, TheUsageTextListsTheColumnsOfCyclesAndLedger) {
    const std::string Usage = Unfilled(CliUsage());
    EXPECT_NE(Usage.find("one row per cycle: " + JournalCsvNames() + ";"), std::string::npos);
    EXPECT_NE(Usage.find("(J, fractions): started,calls," + JournalFigureNames() + ";"),
              std::string::npos);
    for (const std::string& Line : Split(CliUsage(), '\n')) {
        EXPECT_LE(Line.size(), 87U) << Line;
    }
}

TEST(JournalColumnsTest, TheManualPageListsTheColumnsOfTheTable) {
    const std::string Page = Read("packaging/carb-engine-cli.1.in");
    EXPECT_EQ(ManualColumns(Page, "cycles"), TableNames(false));
    std::vector<std::string> Ledger = {"started", "calls"};
    for (const std::string& Name : TableNames(true)) {
        Ledger.push_back(Name);
    }
    EXPECT_EQ(ManualColumns(Page, "ledger"), Ledger);
}

TEST(JournalColumnsTest, TheReadmeListsTheColumnsOfTheTable) {
    const std::string Readme = Read("README.md");
    EXPECT_EQ(ReadmeColumns(Readme, "carb-engine-cli cycles --cycles 10"), TableNames(false));
    std::vector<std::string> Ledger = {"started", "calls"};
    for (const std::string& Name : TableNames(true)) {
        Ledger.push_back(Name);
    }
    EXPECT_EQ(ReadmeColumns(Readme, "carb-engine-cli ledger --throttle 0.1"), Ledger);
}

} // namespace
