// A recording made in class: «Сброс» while paused, then «Шаг» and «До следующего такта», with
// and without Detonate, holds the rows carb-engine-cli trace gives for the same steps.
#include "MainUnitTestSupport.h"
#include "RecordingTestSupport.h"
#include "UserFilesSeams.h"

#include "analysis/TraceCsv.h"
#include "cli/CliApp.h"
#include "session/TimeControl.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/common/UserFiles.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/recording/DataRecording.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sstream>
#include <string>
#include <vector>

namespace {

// Counts the window's engine steps.
struct TStepCount : TEngineObserver {
    long long Steps = 0;
    void EngineStepped(const TCarbEngine&) override { ++Steps; }
    void EngineStrokeEntered(const TCarbEngine&) override {}
    void EngineReplaced(const TCarbEngine&) override { Steps = 0; }
};

// How a step is asked for: the menu's action or its key.
enum class TVia { Action, Key };

class MainUnitRecordingResetTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        Form->AddEngineObserver(&Count);
    }
    void TearDown() override {
        Form->RemoveEngineObserver(&Count);
        MainFormTest::TearDown();
    }
    TClassroomActions& Classroom() { return *Form->Classroom; }
    TProjectionActions& Projection() { return *Form->Projection; }

    // Runs the engine somewhere else first, then pauses, resets and starts a recording paused.
    void ResetAndRecord(const char* Name) {
        Form->Speed->setValue(37);
        Tick(30);
        Form->Speed->setValue(1); // back to the start position
        if (!Form->Time->Paused()) {
            Classroom().PauseAction->trigger();
        }
        Classroom().ResetAction->trigger(); // a reset keeps the pause
        ASSERT_TRUE(Form->Time->Paused());
        Path = Folder.filePath(Name);
        TUserFilesSeams::ChooseFile(Path);
        Projection().RecordAction->trigger();
        ASSERT_TRUE(Projection().Recorder().Recording());
        ASSERT_EQ(Count.Steps, 0);
    }
    void Press(QAction* Action, Qt::Key Key, TVia Via) {
        if (Via == TVia::Key) {
            QTest::keyClick(Form.get(), Key);
        } else {
            Action->trigger();
        }
    }
    // «Шаг» at the start speed: one engine step, then paused.
    void Step(TVia Via) {
        const long long Before = Count.Steps;
        Press(Classroom().StepAction, Qt::Key_F6, Via);
        EXPECT_EQ(Count.Steps, Before + 1);
        EXPECT_TRUE(Form->Time->Paused());
    }
    // «До следующего такта», then the ticks the timer would run until it pauses.
    void RunToNextStroke(TVia Via) {
        const TStroke Before = Engine().FStroke;
        Press(Classroom().RunToStrokeAction, Qt::Key_F7, Via);
        for (int I = 0; I < 5000 && !Form->Time->Paused(); ++I) {
            Tick();
        }
        ASSERT_TRUE(Form->Time->Paused());
        ASSERT_NE(Engine().FStroke, Before);
    }
    void ShowForKeys() {
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
    }
    // The recording, ended, against the CLI's trace with Args and as many steps as were made.
    void ExpectTheCliTrace(std::vector<std::string> Args) {
        Projection().ToggleRecording();
        ASSERT_FALSE(Projection().Recorder().Recording());
        Args.insert(Args.begin(), {"trace", "--steps", std::to_string(Count.Steps)});
        const std::vector<std::string> Recorded = Lines(FileBytes(Path)), Trace = Cli(Args);
        ASSERT_EQ(Recorded.size(), static_cast<std::size_t>(Count.Steps) + 2);
        ASSERT_EQ(Recorded.size(), Trace.size());
        EXPECT_EQ(Recorded[0], RecordingHeader());
        EXPECT_EQ(DropFields(Recorded[0], 6), Trace[0]);
        for (std::size_t I = 1; I < Recorded.size(); ++I) {
            ASSERT_EQ(DropFields(Recorded[I], 6), Trace[I]) << "step " << I - 1;
            ASSERT_EQ(Recorded[I].substr(Trace[I].size()), ",1,0,1,specified,monatomic,6")
                << "step " << I - 1;
        }
    }

    TUserFilesSeams Seams{[](QWidget*, const QString& Text) {
        ADD_FAILURE() << "unexpected failure: " << Text.toStdString();
    }};
    QTemporaryDir Folder;
    QString Path;
    TStepCount Count;
};

TEST_F(MainUnitRecordingResetTest, StepsAndStrokesAreTheCliTrace) {
    for (TVia Via : {TVia::Action, TVia::Key}) {
        SCOPED_TRACE(Via == TVia::Key ? "keys" : "actions");
        if (Via == TVia::Key) {
            ShowForKeys();
        }
        ResetAndRecord(Via == TVia::Key ? "keys.csv" : "actions.csv");
        for (int I = 0; I < 3; ++I) {
            Step(Via);
        }
        RunToNextStroke(Via); // into compression
        EXPECT_EQ(Engine().FStroke, stCompression);
        Step(Via);
        RunToNextStroke(Via); // into power
        RunToNextStroke(Via); // into exhaust
        RunToNextStroke(Via); // into the next intake: a whole cycle
        EXPECT_EQ(Engine().FStroke, stIntake);
        Step(Via);
        ExpectTheCliTrace({});
    }
}

TEST_F(MainUnitRecordingResetTest, DetonateInCompressionIsTheCliWithTheMatchingDetonate) {
    ResetAndRecord("detonate.csv");
    RunToNextStroke(TVia::Action); // into compression
    ASSERT_EQ(Engine().FStroke, stCompression);
    for (int I = 0; I < 40; ++I) {
        Step(TVia::Action);
    }
    ASSERT_EQ(Engine().FStroke, stCompression);
    const long long Press = Count.Steps + 1; // the CLI's call that the press comes before
    Form->Button1->click();
    ASSERT_EQ(Engine().FStroke, stPower); // at once, while paused
    for (int I = 0; I < 5; ++I) {
        Step(TVia::Action);
    }
    RunToNextStroke(TVia::Action); // into exhaust
    ExpectTheCliTrace({"--detonate", std::to_string(Press)});
    const std::vector<std::string> Rows = Lines(FileBytes(Path));
    const std::string Pressed = DropFields(Rows[static_cast<std::size_t>(Press) + 1], 6);
    EXPECT_EQ(Pressed.substr(Pressed.rfind(',')), ",3"); // the row after it names the power
}

TEST_F(MainUnitRecordingResetTest, DetonatePressedTwiceCountsOnce) {
    ResetAndRecord("twice.csv");
    RunToNextStroke(TVia::Action);
    for (int I = 0; I < 10; ++I) {
        Step(TVia::Action);
    }
    const long long Press = Count.Steps + 1;
    Form->Button1->click();
    Form->Button1->click(); // in the power stroke: no effect
    Step(TVia::Action);
    ExpectTheCliTrace({"--detonate", std::to_string(Press)});
}

} // namespace
