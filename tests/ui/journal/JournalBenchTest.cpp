// The journal on the test bench: a bench cycle's row gives the bench's columns and says "bench"
// in its model column; its figures are carb-engine-cli cycles --model bench's by name; a
// journal's file gains the bench's columns with its first bench row (the other models' files
// stay as they were), and the window shows them and offers them on the plot's axes.
#include "FileTestSupport.h"
#include "MainUnitTestSupport.h"

#include "analysis/BenchColumns.h"
#include "analysis/SpreadsheetCsv.h"
#include "analysis/TraceCsv.h"
#include "session/Simulation.h"
#include "support/SettingsFileScope.h"
#include "ui/classroom/ModelActions.h"
#include "ui/journal/JournalFile.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"

#include <QAction>
#include <QComboBox>
#include <QSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Names(const std::string& Joined) {
    std::vector<std::string> Out;
    std::istringstream In(Joined);
    for (std::string Name; std::getline(In, Name, ',');) {
        Out.push_back(Name);
    }
    return Out;
}

TBenchCycle BenchCycle(const TBenchOptions& Options, double Advance) {
    TBenchEngine Engine(Options, {.Compression = 8, .Advance = Advance, .Throttle = 0.6});
    Engine.RunCycle();
    Engine.RunCycle();
    return Engine.LastCycle();
}

TEST(JournalBenchTest, ABenchRowsColumnsAreTheCommandLinesByName) {
    const TBenchCycle Cycle = BenchCycle({}, 24);
    const TCycleJournalRow Row = BenchJournalRow(Cycle, {}, 7);
    const std::vector<std::string> Cli = Names(BenchColumnNames());
    const std::vector<std::string> Fields = Names(BenchColumnFields(Cycle) + ",");
    int Shared = 0;
    for (const std::string& Name : Names(JournalBenchNames())) {
        const int Column = JournalColumnIndex(Name);
        ASSERT_GE(Column, 0) << Name;
        EXPECT_TRUE(JournalColumnTable()[static_cast<std::size_t>(Column)].Bench) << Name;
        EXPECT_TRUE(JournalColumnTable()[static_cast<std::size_t>(Column)].Plotted) << Name;
        const auto At = std::find(Cli.begin(), Cli.end(), Name);
        if (At != Cli.end()) {
            ++Shared;
            EXPECT_EQ(JournalField(Row, Column), Fields[static_cast<std::size_t>(At - Cli.begin())])
                << Name;
        }
    }
    EXPECT_EQ(Shared, 17); // all but the advance in degrees and the intake pressure
    EXPECT_EQ(JournalField(Row, JournalColumnIndex("spark_advance")), "24");
    EXPECT_EQ(JournalValue(Row, JournalColumnIndex("intake_pressure")), 0.6);
    // The other models' columns as cycles --model bench writes them, but the bars' positions.
    for (const std::string& Name : Names(JournalCsvNames())) {
        const std::string Field = JournalField(Row, JournalColumnIndex(Name));
        if (Name == "advance") {
            EXPECT_EQ(Field, CsvReal(static_cast<Extended>(24.0 / 60)));
        } else if (Name == "throttle") {
            EXPECT_EQ(Field, CsvReal(Extended{0.6}));
        } else {
            EXPECT_EQ(Field, BenchJournalField(Name, Cycle, {}, 7)) << Name;
        }
    }
    // Not a bench row: the bench's columns are empty, and the row is written as before.
    TCycleJournalRow Other = Row;
    Other.Bench.Reset();
    EXPECT_EQ(JournalField(Other, JournalColumnIndex("torque")), "");
    EXPECT_EQ(JournalField(Other, JournalColumnIndex("model")), "specified");
}

TEST(JournalBenchTest, ABenchRowReadsBackWithItsModelsParts) {
    for (const bool Friction : {true, false}) {
        TBenchOptions Options;
        Options.Friction = Friction;
        TJournalEntry Entry;
        Entry.Row = BenchJournalRow(BenchCycle(Options, 30), Options, -1);
        Entry.Note = QStringLiteral("МОТ");
        const JournalFile::TLayout Layout(true);
        const std::string Line = Layout.Line(Entry);
        EXPECT_NE(Line.find(Friction ? ",bench,fuel-air," : ",bench-friction,fuel-air,"),
                  std::string::npos)
            << Line;
        const auto Read = JournalFile::TLayout::Read(Layout.Header());
        ASSERT_TRUE(Read);
        EXPECT_TRUE(Read->HasBench());
        TJournalEntry Again;
        ASSERT_TRUE(Read->Parse(Line, Again)) << Line;
        ASSERT_TRUE(Again.Row.Bench.Given());
        EXPECT_EQ(Again.Row.Bench->Options.Friction, Friction);
        EXPECT_EQ(Layout.Line(Again), Line);
        EXPECT_EQ(JournalValue(Again.Row, JournalColumnIndex("brake_efficiency")),
                  JournalValue(Entry.Row, JournalColumnIndex("brake_efficiency")));
        // Read as the other models' file: the bench's columns are not given.
        TJournalEntry Plain;
        ASSERT_TRUE(JournalFile::TLayout().Parse(JournalFile::Line(Entry), Plain));
        EXPECT_FALSE(JournalValue(Plain.Row, JournalColumnIndex("torque"), Plain.Absent));
    }
}

class JournalBenchWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        Path = Folder.filePath("journal.csv");
    }
    void TearDown() override {
        Window.reset();
        MainFormTest::TearDown();
    }
    void TickRows(std::size_t Count) {
        for (int I = 0; I < 20000 && Window->Rows().size() < Count; ++I) {
            Tick();
        }
        ASSERT_GE(Window->Rows().size(), Count);
    }
    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    QString Path;
    std::unique_ptr<TJournalWindow> Window;
};

// The other model's rows first: the file keeps the header it had; the first bench row writes it
// anew with the bench's columns before the note, the earlier rows' fields there empty.
TEST_F(JournalBenchWindowTest, TheFirstBenchRowGrowsTheFilesHeaderAndTheTable) {
    Window = InstallJournalWindow(*Form, Path);
    Form->Speed->setValue(100);
    TickRows(2);
    const std::vector<std::string> Before = Lines(FileBytes(Path));
    ASSERT_EQ(Before[0], JournalFile::Header());
    EXPECT_EQ(Window->Model->columnCount(), JournalColumns::OwnCount);
    Form->PreDet->setValue(4);
    Form->Model->BenchAction->trigger();
    TickRows(Window->Rows().size() + 2);
    const std::vector<TCycleJournalRow> Rows = Window->Rows();
    ASSERT_TRUE(Rows.back().Bench.Given());
    EXPECT_EQ(JournalField(Rows.back(), JournalColumnIndex("model")), "bench");
    EXPECT_EQ(JournalField(Rows.back(), JournalColumnIndex("rpm")), "3000");
    EXPECT_EQ(JournalValue(Rows.back(), JournalColumnIndex("spark_advance")),
              TSimulation::BenchAdvance(Form->Session().Advance()));
    const std::vector<std::string> After = Lines(FileBytes(Path));
    const JournalFile::TLayout Bench(true);
    EXPECT_EQ(After[0], Bench.Header());
    EXPECT_TRUE(After[0].ends_with(",intake_pressure,note")) << After[0];
    const std::size_t Extra = Names(JournalBenchNames()).size();
    for (std::size_t I = 1; I < Before.size(); ++I) {
        std::vector<std::string> Expected = CsvFields(Before[I]);
        Expected.insert(Expected.end() - 1, Extra, std::string());
        EXPECT_EQ(CsvFields(After[I]), Expected) << I;
    }
    EXPECT_EQ(CsvFields(After.back())[1], "bench");
    EXPECT_EQ(Window->Model->columnCount(), JournalColumns::Count);
    EXPECT_EQ(Lines(Window->CsvText())[0], Bench.Header());
    // The plot offers the bench's figures.
    QStringList Choices;
    for (int I = 0; I < Window->Plot->YColumn->count(); ++I) {
        Choices << Window->Plot->YColumn->itemText(I);
    }
    EXPECT_TRUE(Choices.contains(JournalColumns::Title(JournalColumnIndex("brake_efficiency"))));
    EXPECT_TRUE(Choices.contains(JournalColumns::Title(JournalColumnIndex("spark_advance"))));
    // A new start reads the bench's columns back from the file.
    Window.reset();
    Window = InstallJournalWindow(*Form, Path);
    EXPECT_EQ(Window->Model->columnCount(), JournalColumns::Count);
    const TJournalEntries& Entries = Window->Entries();
    ASSERT_TRUE(Entries.back().Separator);
    EXPECT_TRUE(Entries[Entries.size() - 2].Row.Bench.Given());
}

} // namespace
