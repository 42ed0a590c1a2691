// How often a recording writes a row (every step, frame or cycle; remembered) and the
// spreadsheet form of the file: every thinned row is the trace's row at its step.
#include "MainUnitTestSupport.h"
#include "RecordingTestSupport.h"
#include "UserFilesSeams.h"

#include "analysis/SpreadsheetCsv.h"
#include "analysis/TraceCsv.h"
#include "cli/CliApp.h"
#include "support/CalcImport.h"
#include "support/SettingsFileScope.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/common/Settings.h"
#include "ui/common/UserFiles.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/recording/DataRecording.h"

#include <QAction>
#include <QLocale>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Trace(long long Steps) {
    return Cli({"trace", "--steps", std::to_string(Steps)});
}

// The trace's row at Step, with the controls of a fresh window at speed Speed.
std::string TraceRowAt(const std::vector<std::string>& Trace, long long Step, int Speed) {
    return Trace[static_cast<std::size_t>(Step + 1)] + ',' + std::to_string(Speed) +
           ",0,1,specified,monatomic,6";
}

class MainUnitRecordingFormTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
    }
    void TearDown() override { MainFormTest::TearDown(); }
    TProjectionActions& Projection() { return *Form->Projection; }
    // Records Ticks frames of Speed steps each into Name, each frame written as it ends.
    std::vector<std::string> Record(const char* Name, int Speed, int Ticks) {
        Form->Speed->setValue(Speed);
        TUserFilesSeams::ChooseFile(Folder.filePath(Name));
        Projection().RecordAction->trigger();
        EXPECT_TRUE(Projection().Recorder().Recording());
        for (int I = 0; I < Ticks; ++I) {
            Tick();
            Projection().Recorder().Flush(); // the frame is over
        }
        Projection().RecordAction->trigger();
        return Lines(FileBytes(Folder.filePath(Name)));
    }

    TUserFilesSeams Seams;
    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
};

TEST_F(MainUnitRecordingFormTest, EveryStepIsTheDefault) {
    EXPECT_TRUE(Projection().IntervalActions[0]->isChecked());
    EXPECT_EQ(Projection().Recorder().Interval(), TRecordInterval::Step);
    EXPECT_EQ(Projection().IntervalActions[0]->text(), "Каждый &шаг двигателя");
    EXPECT_EQ(Projection().IntervalActions[1]->text(), "Раз в &кадр");
    EXPECT_EQ(Projection().IntervalActions[2]->text(), "Раз в &цикл двигателя");
}

TEST_F(MainUnitRecordingFormTest, TheDialogOffersTheExactCsvFirstAndTheSpreadsheetForm) {
    QString Offered;
    UserFiles::SetChooseSaveFile(
        [&Offered](QWidget*, const QString&, const QString&, const QString& Filter) {
            Offered = Filter;
            return QString();
        });
    Projection().RecordAction->trigger();
    EXPECT_EQ(Offered, "Таблицы CSV (*.csv);;Таблица для электронной таблицы (*.csv)");
    EXPECT_FALSE(Projection().Recorder().Recording());
}

TEST_F(MainUnitRecordingFormTest, OncePerFrameWritesTheTracesRowAtEachFramesLastStep) {
    Projection().IntervalActions[1]->trigger();
    constexpr int Speed = 10, Ticks = 60;
    const std::vector<std::string> Rows = Record("frames.csv", Speed, Ticks);
    const std::vector<std::string> Cli = Trace(Speed * Ticks);
    ASSERT_EQ(Rows.size(), 1u + 1 + Ticks);
    EXPECT_EQ(Rows[0], RecordingHeader());
    EXPECT_EQ(Rows[1], TraceRowAt(Cli, 0, Speed));
    for (int Frame = 1; Frame <= Ticks; ++Frame) {
        ASSERT_EQ(Rows[static_cast<std::size_t>(Frame + 1)], TraceRowAt(Cli, Frame * Speed, Speed))
            << "frame " << Frame;
    }
    // Step 250 entered compression; its frame ends at step 260, whose row names nothing.
    EXPECT_TRUE(Rows[26].ends_with(",,10,0,1,specified,monatomic,6")) << Rows[26];
}

// The frame's row is its last step's: the controls moved and a reset after the frame, before
// its row reaches the file, change nothing in it.
TEST_F(MainUnitRecordingFormTest, AFramesRowIsItsLastStepsWhateverComesBeforeItIsWritten) {
    Projection().IntervalActions[1]->trigger();
    constexpr int Speed = 10, Ticks = 30;
    Form->Speed->setValue(Speed);
    TUserFilesSeams::ChooseFile(Folder.filePath("late.csv"));
    Projection().RecordAction->trigger();
    for (int I = 0; I < Ticks; ++I) {
        if (I > 0) {
            Projection().Recorder().Flush();
        }
        Tick();
    }
    Form->Speed->setValue(3);
    Form->PreDet->setValue(5);
    Form->Axell->setValue(4);
    Form->Classroom->ResetAction->trigger();
    Projection().RecordAction->trigger();
    const std::vector<std::string> Rows = Lines(FileBytes(Folder.filePath("late.csv")));
    const std::vector<std::string> Cli = Trace(Speed * Ticks);
    ASSERT_EQ(Rows.size(), 1u + 1 + Ticks);
    EXPECT_EQ(Rows.back(), TraceRowAt(Cli, Speed * Ticks, Speed));
}

TEST_F(MainUnitRecordingFormTest, OncePerCycleWritesTheTracesRowWhereEachCycleBegins) {
    Projection().IntervalActions[2]->trigger();
    constexpr int Speed = 100, Ticks = 31; // three cycles of about 1001 steps
    const std::vector<std::string> Rows = Record("cycles.csv", Speed, Ticks);
    const std::vector<std::string> Cli = Trace(Speed * Ticks);
    std::vector<std::string> Expected{RecordingHeader(), TraceRowAt(Cli, 0, Speed)};
    for (long long Step = 1; Step <= Speed * Ticks; ++Step) {
        const std::string& Line = Cli[static_cast<std::size_t>(Step + 1)];
        const std::string Notified = Line.substr(Line.rfind(',') + 1);
        if (Notified == "1" || Notified.ends_with(";1") || Notified.ends_with(";1\"")) {
            Expected.push_back(TraceRowAt(Cli, Step, Speed));
        }
    }
    ASSERT_EQ(Expected.size(), 2u + 3);
    EXPECT_EQ(Rows, Expected);
}

// A recording begun mid-run numbers its rows by the engine's steps since the reset, not from 0,
// at every interval: each row is the trace's row at its step.
TEST_F(MainUnitRecordingFormTest, ARecordingBegunMidRunHasTheEnginesStepNumbers) {
    constexpr int Speed = 100, Before = 13, Ticks = 22; // begun in the second cycle, at step 1300
    for (int Interval = 0; Interval < 3; ++Interval) {
        SCOPED_TRACE(Interval);
        Form.reset();
        Form = std::make_unique<TMainForm>();
        Form->Timer->SetEnabled(false);
        Projection().IntervalActions[Interval]->trigger();
        Form->Speed->setValue(Speed);
        Tick(Before);
        const std::string Name = "midrun" + std::to_string(Interval) + ".csv";
        const std::vector<std::string> Rows = Record(Name.c_str(), Speed, Ticks);
        const std::vector<std::string> Cli = Trace(Speed * (Before + Ticks));
        std::vector<std::string> Expected{RecordingHeader(),
                                          TraceRowAt(Cli, Speed * Before, Speed)};
        for (long long Step = Speed * Before + 1; Step <= Speed * (Before + Ticks); ++Step) {
            const std::string& Line = Cli[static_cast<std::size_t>(Step + 1)];
            const std::string Notified = Line.substr(Line.rfind(',') + 1);
            const bool Intake =
                Notified == "1" || Notified.ends_with(";1") || Notified.ends_with(";1\"");
            if (Interval == 0 || (Interval == 1 && Step % Speed == 0) ||
                (Interval == 2 && Intake)) {
                Expected.push_back(TraceRowAt(Cli, Step, Speed));
            }
        }
        EXPECT_EQ(Expected.size(), Interval == 0   ? 2u + Speed * Ticks
                                   : Interval == 1 ? 2u + Ticks
                                                   : 2u + 2);
        EXPECT_EQ(Rows, Expected);
        EXPECT_TRUE(Rows.at(1).starts_with("1300,")) << Rows.at(1);
    }
}

TEST_F(MainUnitRecordingFormTest, TheChoiceIsRememberedForTheNextRun) {
    Projection().IntervalActions[2]->trigger();
    EXPECT_EQ(Settings::Value("recording/interval", QString()).toString(), "cycle");
    Form.reset();
    Form = std::make_unique<TMainForm>();
    Form->Timer->SetEnabled(false);
    EXPECT_TRUE(Projection().IntervalActions[2]->isChecked());
    EXPECT_FALSE(Projection().IntervalActions[0]->isChecked());
    EXPECT_EQ(Projection().Recorder().Interval(), TRecordInterval::Cycle);
    Projection().IntervalActions[1]->trigger();
    EXPECT_EQ(Settings::Value("recording/interval", QString()).toString(), "frame");
}

// «Таблица для электронной таблицы»: the same rows with ";", the locale's decimal comma,
// 15 digits, a byte-order mark and a header in the interface's language.
TEST_F(MainUnitRecordingFormTest, TheSpreadsheetFormHoldsTheSameRowsForASpreadsheet) {
    const QLocale Before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    TUserFilesSeams::ChooseFilter("Таблица для электронной таблицы (*.csv)");
    constexpr int Speed = 1, Ticks = 300;
    const std::string Text = [&] {
        Record("sheet.csv", Speed, Ticks);
        return FileBytes(Folder.filePath("sheet.csv"));
    }();
    QLocale::setDefault(Before);
    ASSERT_TRUE(Text.starts_with("\xEF\xBB\xBF"
                                 "Шаг;Такт;\"Угол коленвала, рад\";"));
    const std::vector<std::string> Rows = Lines(Text);
    const std::vector<std::string> Cli = Trace(Ticks);
    ASSERT_EQ(Rows.size(), 1u + 1 + Ticks);
    for (long long Step = 0; Step <= Ticks; ++Step) {
        const std::string& Row = Rows[static_cast<std::size_t>(Step + 1)];
        ASSERT_EQ(Row, SpreadsheetRow(TraceRowAt(Cli, Step, Speed), ",") + '\r') << Step;
    }
    EXPECT_EQ(std::count(Rows[1].begin(), Rows[1].end(), ';'), 19);
    EXPECT_NE(Rows[2].find("0,"), std::string::npos) << Rows[2];
    // Calc's default import splits at commas and tabs too: still 20 cells a row.
    for (const std::size_t Row :
         {std::size_t{0}, std::size_t{1}, std::size_t{2}, Rows.size() - 1}) {
        std::string Line = Rows[Row].substr(Row == 0 ? 3 : 0); // the byte-order mark
        Line.pop_back();                                       // '\r'
        EXPECT_EQ(ImportedCells(Line, CalcDefaultSeparators).size(), 20u) << Line;
    }
}

} // namespace
