// Recording the main window's engine: the rows of carb-engine-cli trace plus the controls,
// flushed every tick, and the failures that stop a recording but not the simulation.
#include "MainUnitTestSupport.h"
#include "RecordingTestSupport.h"
#include "UserFilesSeams.h"

#include "analysis/TraceCsv.h"
#include "cli/CliApp.h"
#include "ui/common/UserFiles.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/recording/DataRecording.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <fcntl.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class MainUnitRecordingTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
    }
    TProjectionActions& Projection() { return *Form->Projection; }
    TDataRecorder& Recorder() { return Projection().Recorder(); }
    // Starts recording into Path through the menu item.
    void RecordInto(const QString& Path) {
        TUserFilesSeams::ChooseFile(Path);
        Projection().RecordAction->trigger();
    }
    QString File(const char* Name) { return Folder.filePath(Name); }

    TUserFilesSeams Seams;
    QStringList& Reports = Seams.Reports;
    QTemporaryDir Folder;
};

// Every recorded row is the CLI's row followed by the three controls.
void ExpectSameAsCli(const std::vector<std::string>& Recorded, const std::vector<std::string>& Cli,
                     const std::string& Controls) {
    ASSERT_EQ(Recorded.size(), Cli.size());
    EXPECT_EQ(Recorded[0],
              std::string(TraceHeader) + ",speed,advance,throttle,model,gas,compression");
    for (std::size_t I = 1; I < Recorded.size(); ++I) {
        ASSERT_EQ(DropFields(Recorded[I], 6), Cli[I]) << "row " << I - 1;
        ASSERT_EQ(Recorded[I].substr(Cli[I].size()), Controls) << "row " << I - 1;
    }
}

TEST_F(MainUnitRecordingTest, AFreshWindowAtSpeedOneRecordsWhatTheCliTraces) {
    RecordInto(File("fresh.csv"));
    ASSERT_TRUE(Recorder().Recording());
    constexpr int Steps = 700; // through intake, compression and into power
    Tick(Steps);
    Projection().RecordAction->trigger();
    EXPECT_FALSE(Recorder().Recording());
    const std::vector<std::string> Recorded = Lines(FileBytes(File("fresh.csv")));
    ExpectSameAsCli(Recorded, Cli({"trace", "--steps", std::to_string(Steps)}),
                    ",1,0,1,specified,monatomic,6");
    EXPECT_EQ(DropFields(Recorded[1], 6).back(), '1'); // row 0 names the intake
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(MainUnitRecordingTest, DetonateInCompressionIsTheCliWithTheMatchingDetonate) {
    RecordInto(File("detonate.csv"));
    ASSERT_TRUE(TickUntil(stCompression));
    Tick(20);
    const Extended Progress = Form->GetStrokeProgress();
    ASSERT_GT(Progress, 0);
    ASSERT_LT(Progress, 1);
    long long Calls = 0;
    for (const std::string& Line : Lines(FileBytes(File("detonate.csv")))) {
        Calls += !Line.empty();
    }
    Recorder().Flush();
    Calls = static_cast<long long>(Lines(FileBytes(File("detonate.csv"))).size()) - 2;
    Form->Button1->click();
    ASSERT_EQ(Engine().FStroke, stPower);
    Tick(30);
    const long long Total = Calls + 30;
    Projection().ToggleRecording();
    const std::vector<std::string> Recorded = Lines(FileBytes(File("detonate.csv")));
    ExpectSameAsCli(
        Recorded,
        Cli({"trace", "--steps", std::to_string(Total), "--detonate", std::to_string(Calls + 1)}),
        ",1,0,1,specified,monatomic,6");
    // The call after the press names the power stroke it caused.
    EXPECT_EQ(DropFields(Recorded[static_cast<std::size_t>(Calls + 2)], 6)
                  .substr(DropFields(Recorded[static_cast<std::size_t>(Calls + 2)], 6).rfind(',')),
              ",3");
}

TEST_F(MainUnitRecordingTest, TheControlsInForceFollowEachStep) {
    RecordInto(File("controls.csv"));
    Tick();
    Form->Speed->setValue(3);
    Form->PreDet->setValue(5);
    Form->Axell->setValue(4);
    Tick(2);
    Projection().ToggleRecording();
    const std::vector<std::string> Rows = Lines(FileBytes(File("controls.csv")));
    ASSERT_EQ(Rows.size(), 1u + 1 + 1 + 6);
    const std::string Changed =
        ",3," + CsvReal(5 * 0.1L) + "," + CsvReal(4 * 0.1L) + ",specified,monatomic,6";
    EXPECT_TRUE(Rows[2].ends_with(",1,0,1,specified,monatomic,6")) << Rows[2];
    for (std::size_t I = 3; I < Rows.size(); ++I) {
        EXPECT_TRUE(Rows[I].ends_with(Changed)) << Rows[I];
        EXPECT_TRUE(Rows[I].starts_with(std::to_string(I - 1) + ",")) << Rows[I];
    }
}

TEST_F(MainUnitRecordingTest, RowsReachTheFileOnceTheTickIsOverAndTheTitleShowsIt) {
    RecordInto(File("flush.csv"));
    EXPECT_NE(Form->windowTitle(), "MainForm");
    EXPECT_TRUE(Form->windowTitle().startsWith("MainForm"));
    EXPECT_EQ(Projection().RecordAction->text(), "&Остановить запись");
    EXPECT_EQ(Lines(FileBytes(File("flush.csv"))).size(), 2u); // header and row 0 at once
    Form->Speed->setValue(10);
    Tick();
    // Within the tick the rows wait; the loop's next turn writes them.
    EXPECT_EQ(Lines(FileBytes(File("flush.csv"))).size(), 2u);
    QCoreApplication::processEvents();
    EXPECT_EQ(Lines(FileBytes(File("flush.csv"))).size(), 12u);
    Projection().ToggleRecording();
    EXPECT_EQ(Form->windowTitle(), "MainForm");
    EXPECT_EQ(Projection().RecordAction->text(), "&Записать данные…");
}

TEST_F(MainUnitRecordingTest, AfterAResetTheFileGoesOnWithTheFreshEngine) {
    RecordInto(File("reset.csv"));
    Tick(5);
    // What a reset tells the observers: the fresh engine, then its intake.
    TCarbEngine Fresh;
    Recorder().EngineStrokeEntered(Engine()); // a stroke of the old engine, never stepped
    Recorder().EngineReplaced(Fresh);
    Fresh.SetStroke(stIntake);
    Recorder().EngineStrokeEntered(Fresh);
    Fresh.Process(TCarbEngine::StepLength);
    Recorder().EngineStepped(Fresh);
    Projection().ToggleRecording();
    const std::vector<std::string> Rows = Lines(FileBytes(File("reset.csv")));
    ASSERT_EQ(Rows.size(), 8u);
    const std::vector<std::string> FreshTrace = Cli({"trace", "--steps", "1"});
    // The fresh engine's first step is step 1, as in a fresh trace, which names no stroke there;
    // the intake entry before it is named.
    EXPECT_EQ(DropFields(Rows[6], 6).substr(0, 2), "5,");
    EXPECT_EQ(DropFields(Rows[7], 6), FreshTrace[2] + "1");
}

TEST_F(MainUnitRecordingTest, AnUnwritablePlaceGivesOneMessageAndNoRecording) {
    const QString Path = File("missing/folder/data.csv");
    RecordInto(Path);
    EXPECT_FALSE(Recorder().Recording());
    ASSERT_EQ(Reports.size(), 1);
    EXPECT_TRUE(Reports[0].contains(Path));
    EXPECT_TRUE(Reports[0].contains("такой папки нет")) << Reports[0].toStdString();
    EXPECT_EQ(Form->windowTitle(), "MainForm");
    Tick(3); // the simulation carries on
    EXPECT_EQ(Reports.size(), 1);
}

// Only regular files are recorded into: a device or a named pipe gets one message at once
// (no open() that waits for a reader) and no recording.
TEST_F(MainUnitRecordingTest, ADeviceOrANamedPipeGivesOneMessageAndNoRecording) {
    const QString Pipe = File("pipe.csv");
    ASSERT_EQ(mkfifo(QFile::encodeName(Pipe).constData(), 0600), 0);
    // A pipe with a reader would take the rows; it is refused as well.
    const int Reader = ::open(QFile::encodeName(Pipe).constData(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(Reader, 0);
    for (const QString& Path : {QString("/dev/full"), Pipe, File("pipe-without-reader.csv")}) {
        if (Path.endsWith("without-reader.csv")) {
            ASSERT_EQ(mkfifo(QFile::encodeName(Path).constData(), 0600), 0);
        }
        Reports.clear();
        RecordInto(Path);
        EXPECT_FALSE(Recorder().Recording()) << Path.toStdString();
        ASSERT_EQ(Reports.size(), 1) << Path.toStdString();
        EXPECT_TRUE(Reports[0].contains(Path));
        EXPECT_TRUE(Reports[0].contains("это не обычный файл")) << Reports[0].toStdString();
        EXPECT_FALSE(QFileInfo(Path).isFile());
        Tick(3);
        EXPECT_EQ(Reports.size(), 1);
    }
    char Byte = 0;
    EXPECT_LE(::read(Reader, &Byte, 1), 0) << "nothing was written into the pipe";
    ::close(Reader);
}

// A disk that takes not even the header leaves no empty file behind.
TEST_F(MainUnitRecordingTest, ARecordingThatFailsAtOnceLeavesNoFile) {
    std::signal(SIGXFSZ, SIG_DFL); // the program, not the test, keeps the limit from killing it
    rlimit Saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Saved), 0);
    rlimit Limited = Saved;
    Limited.rlim_cur = 10;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limited), 0);
    RecordInto(File("at-once.csv"));
    setrlimit(RLIMIT_FSIZE, &Saved);
    EXPECT_FALSE(Recorder().Recording());
    ASSERT_EQ(Reports.size(), 1);
    EXPECT_TRUE(Reports[0].contains("допустимый размер")) << Reports[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(File("at-once.csv")));
}

// A file-size limit makes a write fail halfway, as a disk filling up does.
TEST_F(MainUnitRecordingTest, AWriteThatFailsMidwayLeavesWholeRows) {
    // The default action would end the process; the program itself must keep it from doing so.
    std::signal(SIGXFSZ, SIG_DFL);
    RecordInto(File("limited.csv"));
    Form->Speed->setValue(7);
    rlimit Saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Saved), 0);
    rlimit Limited = Saved;
    Limited.rlim_cur = 6000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limited), 0);
    for (int I = 0; I < 20 && Recorder().Recording(); ++I) {
        Tick();
        Recorder().Flush();
    }
    setrlimit(RLIMIT_FSIZE, &Saved);
    EXPECT_FALSE(Recorder().Recording());
    ASSERT_EQ(Reports.size(), 1);
    EXPECT_TRUE(Reports[0].contains("limited.csv"));
    EXPECT_TRUE(Reports[0].contains("допустимый размер")) << Reports[0].toStdString();
    const std::string Text = FileBytes(File("limited.csv"));
    ASSERT_FALSE(Text.empty());
    EXPECT_EQ(Text.back(), '\n');
    EXPECT_LE(Text.size(), 6000u);
    const std::vector<std::string> Rows = Lines(Text);
    ASSERT_GT(Rows.size(), 2u);
    for (std::size_t I = 1; I < Rows.size(); ++I) {
        EXPECT_EQ(std::count(Rows[I].begin(), Rows[I].end(), ','), 19) << Rows[I];
        EXPECT_TRUE(Rows[I].starts_with(std::to_string(I - 1) + ",")) << Rows[I];
    }
    Tick(3);
    EXPECT_EQ(Reports.size(), 1);
    EXPECT_EQ(Form->windowTitle(), "MainForm");
}

TEST_F(MainUnitRecordingTest, AFileRemovedWhileRecordingIsReported) {
    RecordInto(File("removed.csv"));
    Tick();
    Recorder().Flush();
    ASSERT_TRUE(QFile::remove(File("removed.csv")));
    Tick();
    EXPECT_FALSE(Recorder().Flush());
    EXPECT_FALSE(Recorder().Recording());
    ASSERT_EQ(Reports.size(), 1);
    EXPECT_TRUE(Reports[0].contains("removed.csv"));
    EXPECT_TRUE(Reports[0].contains("удалён")) << Reports[0].toStdString();
    EXPECT_TRUE(Reports[0].contains("удалены вместе с файлом")) << Reports[0].toStdString();
    EXPECT_FALSE(Reports[0].contains("сохранены")) << "the rows went with the file";
    Tick(2);
    EXPECT_EQ(Reports.size(), 1);
}

} // namespace
