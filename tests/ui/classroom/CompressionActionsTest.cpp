// «Симуляция → Степень сжатия» and the spin box under the scene: a choice waits for the next
// intake entry, the cycle after it has the new ratio and its ideal efficiency, «Сброс» keeps it,
// it is remembered, and recordings name it.
#include "ui/classroom/CompressionActions.h"

#include "UserFilesSeams.h"

#include "analysis/CycleRecorder.h"
#include "analysis/EnergyBalance.h"
#include "analysis/IdealCycle.h"
#include "session/EngineObserver.h"
#include "support/SettingsFileScope.h"
#include "ui/common/Settings.h"
#include "ui/common/UserFiles.h"
#include "ui/main/MainUnit.h"
#include "ui/projection/ProjectionActions.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <memory>

namespace {

// The cycle recorder the cycle window uses, fed by the window's events.
struct TCycles : TEngineObserver {
    TCycleRecorder Recorder;
    void EngineStepped(const TCarbEngine& Engine) override { Recorder.Stepped(Engine); }
    void EngineStrokeEntered(const TCarbEngine& Engine) override { Recorder.StrokeEntered(Engine); }
    // A new engine gets the same Reset that Open gives the first one, so the recorder starts over
    // with it.
    void EngineReplaced(const TCarbEngine& Engine) override { Recorder.Reset(Engine); }
};

// Open and Close are separate from SetUp and TearDown so that a test can restart the window on the
// same settings file. Form is null between the two, and TearDown closes once more, so a Close
// inside a test needs an Open after it.
class CompressionActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Open();
    }
    void TearDown() override { Close(); }
    void Open() {
        Form = std::make_unique<TMainForm>();
        Form->Timer->SetEnabled(false);
        Form->Speed->setValue(100);
        Form->AddEngineObserver(&Cycles);
        // The window made its engine before the observer was added, so the recorder has to be
        // given that engine by hand.
        Cycles.Recorder.Reset(*Form->FEngine);
    }
    void Close() {
        // Close must detach the observer while the window still exists. Cycles outlives each
        // window and is added again by the next Open.
        Form->RemoveEngineObserver(&Cycles);
        Form.reset();
    }
    TCompressionActions& Actions() { return *Form->Compression; }
    TCarbEngine& Engine() { return *Form->FEngine; }
    void Tick() { Form->TimerTimer(Form->Timer, 0); }
    // Ticks until the engine has entered intake again (at speed 100, within a tick).
    bool TickToNextIntake() {
        // Entering intake gives the engine a new cycle start time, so a difference from the value
        // noted here marks the entry. The limit of 200 frames turns an engine that never gets
        // there into a failed assertion instead of an endless loop.
        const Extended Start = Engine().FCycleStartTime;
        for (int I = 0; I < 200; ++I) {
            Tick();
            if (Engine().FCycleStartTime != Start) {
                return true;
            }
        }
        return false;
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    std::unique_ptr<TMainForm> Form;
    TCycles Cycles;
};

TEST_F(CompressionActionsTest, UntouchedItIsSixInTheMenuTheBoxAndTheEngine) {
    EXPECT_EQ(Actions().Wanted(), 6);
    EXPECT_EQ(Engine().FCompression, 6);
    EXPECT_EQ(Actions().Box->value(), 6.0);
    // The items run from 3 to 10 in whole ratios, so an item's index is its ratio less 3.
    EXPECT_TRUE(Actions().Choices[3]->isChecked());
    EXPECT_EQ(Actions().Choices.size(), 8u);
    EXPECT_TRUE(Form->Menu->Simulation->actions().contains(Actions().Menu->menuAction()));
    EXPECT_EQ(Actions().Box->accessibleName(), "Степень сжатия");
    EXPECT_EQ(Actions().Box->focusPolicy(), Qt::StrongFocus);
    // Under the scene, inside the client area, clear of every other component.
    for (QWidget* Mine :
         {static_cast<QWidget*>(Actions().Box), static_cast<QWidget*>(Actions().Label)}) {
        EXPECT_EQ(Mine->parentWidget(), Form->ClientArea);
        EXPECT_TRUE(Form->ClientArea->rect().contains(Mine->geometry()));
        EXPECT_GE(Mine->y(), 408);
        // Only direct children are compared: they share the client area's coordinates, so their
        // geometries can be intersected as they stand.
        for (QWidget* Other :
             Form->ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            // isVisibleTo tells whether a widget would appear along with the window, so the check
            // also works when the window itself is not on screen.
            if (Other != Actions().Box && Other != Actions().Label &&
                Other->isVisibleTo(Form.get())) {
                EXPECT_FALSE(Other->geometry().intersects(Mine->geometry()))
                    << Other->objectName().toStdString();
            }
        }
    }
    // The model caption beside them still shows its longest text whole, in either language.
    const QLabel* Caption = Form->ClientArea->findChild<QLabel*>("ModelCaption");
    ASSERT_NE(Caption, nullptr);
    EXPECT_LE(Caption->geometry().right(), Actions().Label->x());
    for (const char* Text : {"Модель: как задано · газ: одноатомный (γ = 5/3)",
                             "Модель: уточнённая · газ: одноатомный (γ = 5/3)",
                             "Model: as specified · gas: monatomic (γ = 5/3)"}) {
        // Measured in the caption's own font, so a change of font or width that would cut the text
        // off fails here.
        EXPECT_LE(Caption->fontMetrics().horizontalAdvance(QString::fromUtf8(Text)),
                  Caption->width())
            << Text;
    }
    EXPECT_LE(Actions().Label->fontMetrics().horizontalAdvance("Compression ε:"),
              Actions().Label->width());
    // Several cycles later nothing has touched the engine's geometry.
    const TCarbEngine Fresh;
    for (int I = 0; I < 3; ++I) {
        ASSERT_TRUE(TickToNextIntake());
    }
    // Compared exactly with a default engine: even a recalculation that came out a rounding error
    // away would fail.
    EXPECT_EQ(Engine().FCompression, Fresh.FCompression);
    EXPECT_EQ(Engine().FClearanceVolume, Fresh.FClearanceVolume);
    EXPECT_EQ(Engine().FClearanceHeight, Fresh.FClearanceHeight);
}

TEST_F(CompressionActionsTest, AChoiceTakesEffectAtTheNextIntakeWithItsIdealEfficiency) {
    const struct {
        Extended Ratio;
        // 99 is beyond the last index, so for 4.5 the loop below expects every item unchecked.
        std::size_t Item; // the menu item, or none for a half step
    } Cases[] = {{8, 5}, {3, 0}, {10, 7}, {4.5L, 99}};
    // The cases share one window, so each starts from the ratio the previous one left: the choice
    // of 3 is made while 8 is in force.
    for (const auto& Case : Cases) {
        ASSERT_TRUE(TickToNextIntake());
        // Moves past the intake entry, so the choice falls in the middle of a cycle and has to
        // wait.
        Tick(); // into the cycle
        const Extended Before = Engine().FCompression;
        Actions().Choose(Case.Ratio);
        EXPECT_EQ(Actions().Box->value(), static_cast<double>(Case.Ratio));
        for (std::size_t I = 0; I < Actions().Choices.size(); ++I) {
            EXPECT_EQ(Actions().Choices[I]->isChecked(), I == Case.Item);
        }
        Tick();
        EXPECT_EQ(Engine().FCompression, Before) << "the cycle under way keeps its geometry";
        ASSERT_TRUE(TickToNextIntake());
        // As an engine built with the ratio has it at its intake entry.
        TCarbEngine Fresh;
        // A separate engine given the ratio directly supplies the reference clearances, which the
        // running engine must match exactly.
        Fresh.SetCompression(Case.Ratio);
        EXPECT_EQ(Engine().FCompression, Case.Ratio);
        EXPECT_EQ(Engine().FClearanceVolume, Fresh.FClearanceVolume);
        EXPECT_EQ(Engine().FClearanceHeight, Fresh.FClearanceHeight);
        EXPECT_TRUE(Form->FCalibrating); // the PV diagram measures the new cycle first
        // The previous entry put the ratio in force; this one completes the first cycle run wholly
        // with it, which is the record read below.
        ASSERT_TRUE(TickToNextIntake());
        EXPECT_FALSE(Form->FCalibrating);
        Tick();
        ASSERT_TRUE(Cycles.Recorder.HasComplete());
        const TCycleRecord& Cycle = Cycles.Recorder.LastComplete();
        EXPECT_EQ(Cycle.Marks.Ratio, Case.Ratio);
        // The ideal is the Otto efficiency, 1 − r^(1 − γ). For ratio 8 and a monatomic gas with γ
        // = 5/3 it is 1 − 8^(−2/3) = 0.75.
        EXPECT_EQ(EnergyBalance(Cycle).IdealEfficiency,
                  OttoEfficiency(Case.Ratio, TGas::Monatomic));
    }
}

TEST_F(CompressionActionsTest, TheMenuAndTheBoxStepByHalvesWithinThreeToTen) {
    // From the default 6, one step down gives 5.5 and the two steps up after it give 6.5.
    Actions().DownAction->trigger();
    EXPECT_EQ(Actions().Wanted(), 5.5L);
    Actions().UpAction->trigger();
    Actions().UpAction->trigger();
    EXPECT_EQ(Actions().Wanted(), 6.5L);
    Actions().Choices[7]->trigger();
    EXPECT_EQ(Actions().Wanted(), 10);
    // 10 is the top of the range, so there is no further step up to offer.
    EXPECT_FALSE(Actions().UpAction->isEnabled());
    Actions().Box->setFocus();
    // A key press in the box must take the same half step as the menu and reach the same wanted
    // ratio.
    QTest::keyClick(Actions().Box, Qt::Key_Down);
    EXPECT_EQ(Actions().Wanted(), 9.5L);
    // 9.5 lies between two whole ratios, so the item for 10 must lose its check.
    EXPECT_TRUE(Actions().Choices[7]->isChecked() == false);
    EXPECT_EQ(TCompressionActions::Snapped(42), 10);
    EXPECT_EQ(TCompressionActions::Snapped(1), 3);
    // Values inside the range go to the nearest half: 6.3 is 0.2 from 6.5 and 0.3 from 6. The two
    // calls above show values outside it held to the ends.
    EXPECT_EQ(TCompressionActions::Snapped(6.3L), 6.5L);
}

TEST_F(CompressionActionsTest, ResetKeepsTheRatioAndTheSettingsRemember) {
    Actions().Choose(7.5L);
    Form->ResetSimulation();
    EXPECT_EQ(Engine().FCompression, 7.5L) << "the fresh engine takes it at its first intake";
    // The charge must follow the ratio as well as the geometry: the fresh engine holds the full
    // charge divided by 7.5.
    EXPECT_EQ(Engine().FMoles, Engine().FFullCharge / 7.5L);
    EXPECT_EQ(Actions().Wanted(), 7.5L);
    Close();
    Open();
    EXPECT_EQ(Actions().Wanted(), 7.5L);
    EXPECT_EQ(Engine().FCompression, 7.5L);
    EXPECT_EQ(Actions().Box->value(), 7.5);
    // Anything but a ratio in range gives the nearest one, or the default.
    const struct {
        QVariant Stored;
        Extended Expected;
    } Cases[] = {{"abc", 6}, {42, 10}, {2, 3}, {"8.5", 8.5L}};
    // Text that is no number falls back to the default 6, while 42 and 2 are held to 10 and 3. The
    // string "8.5" must be read as a number, since an INI file keeps its values as text.
    for (const auto& Case : Cases) {
        Close();
        // Written while no window exists, so that the next Open has to read it.
        Settings::SetValue("simulation/compression", Case.Stored);
        Open();
        EXPECT_EQ(Engine().FCompression, Case.Expected) << Case.Stored.toString().toStdString();
    }
}

TEST_F(CompressionActionsTest, ARecordingNamesTheRatioOfEachStep) {
    Actions().Choose(8);
    // The reset puts 8 in force from the first step; without it the recording would begin in a
    // cycle still at 6.
    Form->ResetSimulation();
    TUserFilesSeams Seams;
    const QString Path = Folder.filePath("ratio.csv");
    // Supplies the path in place of a user's choice, so that starting the recording does not wait
    // for one.
    TUserFilesSeams::ChooseFile(Path);
    Form->Projection->RecordAction->trigger();
    for (int I = 0; I < 3; ++I) {
        Tick();
    }
    // The same action stops the recording, and does so before the file is read back.
    Form->Projection->RecordAction->trigger();
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    const QList<QByteArray> Rows = File.readAll().split('\n');
    // The split leaves an empty element after the final line break, so more than three elements
    // mean the header and at least two recorded steps.
    ASSERT_GT(Rows.size(), 3);
    EXPECT_TRUE(Rows[0].endsWith(",model,gas,compression")) << Rows[0].toStdString();
    // Starts after the header and stops short of the last element, the empty one behind the final
    // line break.
    for (qsizetype I = 1; I + 1 < Rows.size(); ++I) {
        EXPECT_TRUE(Rows[I].endsWith(",specified,monatomic,8")) << Rows[I].toStdString();
    }
}

} // namespace
