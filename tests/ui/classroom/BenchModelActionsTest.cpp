// «Модель → Моторный стенд»: the session runs the test bench, the scene, readouts and bars
// follow it, its speed, burn and parts come from the menu, and leaving it brings back the
// other models' engine as it was.
#include "MainUnitTestSupport.h"

#include "engine/bench/BenchEngine.h"
#include "session/Simulation.h"
#include "session/TimeControl.h"
#include "support/SettingsFileScope.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/NumberFormat.h"
#include "ui/main/Readouts.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QTemporaryDir>

#include <cmath>
#include <cstdint>

namespace {

// Drives a real main window through its model menu, bars and timer handler, and checks what the
// bench, the scene and the readouts then hold. The window's own timer is off, so simulated time
// moves only when a test calls the handler through Tick, or runs the bench directly. Bench()
// dereferences the session's pointer, which is null until BenchAction has been triggered, so each
// test chooses the bench before using it. The counting observer tells a fresh bench engine from a
// replaced ordinary one, and shows which of the two is being stepped.
struct TBenchLog : TEngineObserver {
    int Replaced = 0, Fresh = 0, Cycles = 0, Steps = 0;
    void EngineStepped(const TCarbEngine&) override { ++Steps; }
    void EngineReplaced(const TCarbEngine&) override { ++Replaced; }
    void BenchReplaced(const TBenchEngine&) override { ++Fresh; }
    void BenchCycleCompleted(const TBenchEngine&) override { ++Cycles; }
};

class BenchModelActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        Form = std::make_unique<TMainForm>();
        Form->Timer->SetEnabled(false);
        // Added once the window is built, so the counts leave out whatever its constructor
        // reports.
        Form->AddEngineObserver(&Log);
        OldMain = MainForm;
        MainForm = Form.get();
    }
    void TearDown() override {
        MainForm = OldMain;
        // Log is declared after Form and would be destroyed before it, so the observer is detached
        // and the window destroyed here, while Log still exists.
        Form->RemoveEngineObserver(&Log);
        Form.reset();
    }
    TModelActions& Actions() { return *Form->Model; }
    const TBenchEngine& Bench() { return *Form->Session().Bench(); }
    void Tick(int Count) {
        for (int I = 0; I < Count; ++I) {
            Form->TimerTimer(Form->Timer, 0);
        }
    }
    QString Line(TReadoutKey Key) { return QString::fromStdString(Form->Readout(Key).Text); }

    QTemporaryDir Folder;
    // Declared after Folder because its path comes from it; in reverse order of destruction, the
    // scope also ends before the folder is removed.
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    TMainForm* OldMain = nullptr;
    std::unique_ptr<TMainForm> Form;
    TBenchLog Log;
};

TEST_F(BenchModelActionsTest, TheBenchRunsInPlaceOfTheEngineAtItsDefaults) {
    EXPECT_EQ(Form->Session().Bench(), nullptr);
    EXPECT_FALSE(Actions().RpmMenu->isEnabled());
    Actions().BenchAction->trigger();
    ASSERT_NE(Form->Session().Bench(), nullptr);
    EXPECT_TRUE(Actions().BenchAction->isChecked());
    EXPECT_FALSE(Actions().SpecifiedAction->isChecked());
    EXPECT_TRUE(Bench().Options() == TBenchOptions{});
    // Choosing the bench is reported as one fresh bench and not as a replaced engine.
    EXPECT_EQ(Log.Fresh, 1);
    EXPECT_EQ(Log.Replaced, 0);
    for (QMenu* Menu : {Actions().RpmMenu, Actions().BurnMenu, Actions().PartsMenu}) {
        EXPECT_TRUE(Menu->isEnabled());
    }
    EXPECT_EQ(Actions().Caption->text(), "Модель: стенд · 3000 об/мин · 50°");
    EXPECT_EQ(Actions().Caption->toolTip(), "Модель: моторный стенд · 3000 об/мин · сгорание 50°");
    // «С» steps of 0.5° a frame; the other models' engine is not stepped.
    Form->Speed->setValue(20);
    const Extended EngineTime = Form->FEngine->FTime;
    Tick(3);
    EXPECT_DOUBLE_EQ(Bench().Angle(), 3 * 20 * 0.5);
    // The time noted before the frames must be unchanged: the ordinary engine stays in the window
    // but stands still.
    EXPECT_EQ(Form->FEngine->FTime, EngineTime);
    EXPECT_EQ(Log.Steps, 0);
    // Three frames of 10° end at 30°, inside the intake stroke of 0–180°.
    EXPECT_EQ(Form->SceneStroke(), stIntake);
    // The readouts are the bench's; its speed the dynamometer's 25 cycles a second.
    EXPECT_EQ(Line(TReadoutKey::Speed), "Скорость , об/с : 25");
    EXPECT_EQ(Line(TReadoutKey::Amount), "Кол-во : —");
    EXPECT_EQ(Line(TReadoutKey::Energy), "E,Дж : —");
    EXPECT_EQ(Line(TReadoutKey::Temperature),
              "T : " + QString::number(std::lround(Bench().Temperature())));
    EXPECT_DOUBLE_EQ(Form->ScenePressure(), Bench().Pressure());
    EXPECT_DOUBLE_EQ(Form->SceneVolume(), Bench().Volume());
    const TBenchGeometry& G = Bench().Geometry();
    // The scene's position is 1 less the share of the stroke travelled: no travel gives 1, a full
    // stroke of 2 * Radius gives 0.
    EXPECT_DOUBLE_EQ(Form->ScenePistonPos(), 1 - G.Travel(Bench().Angle()) / (2 * G.Radius));
    // A whole cycle: its brake efficiency is the window's.
    Tick(BenchModel::StepsPerCycle / 20 + 1);
    // At 0.5° a step, 720° takes 1440 steps, or 72 frames of 20. The 73 frames here and the 3
    // before them reach 760°, past one cycle's end and short of the second.
    EXPECT_EQ(Log.Cycles, 1);
    EXPECT_EQ(Form->FEfficiency, Bench().LastCycle().BrakeEfficiency);
    // The piston, the traces and the PV diagram (measured over the first cycle) are the bench's.
    Tick(1);
    const Extended Top = Form->FPistonTopY, Bottom = Form->FPistonBottomY;
    // Position 1 puts the sprite at Top and position 0 at Bottom, rounded to a whole pixel.
    EXPECT_EQ(Form->FPistonSprite->Y,
              static_cast<double>(Round(Bottom - Form->ScenePistonPos() * (Bottom - Top))));
    // Element 49 holds the latest frame's value. Position 0 gives 239 and position 1 gives 159.
    EXPECT_EQ(Form->FPistonTrace[49],
              static_cast<std::int32_t>(Round(240 - Form->ScenePistonPos() * 80) - 1));
    EXPECT_FALSE(Form->FCalibrating);
    // The highest pressure a frame ended at, at most the cycle's peak.
    EXPECT_LE(Form->FMaxPressure, Bench().LastCycle().PeakPressure);
    // Frames end 10° apart, so the true peak can fall between two of them; the lower bound allows
    // for a tenth lost that way.
    EXPECT_GT(Form->FMaxPressure, 0.9 * Bench().LastCycle().PeakPressure);
    // The largest volume lands at 110: 100 units of width after an offset of 10.
    EXPECT_EQ(Form->FPVPoints[49].X,
              static_cast<std::int32_t>(Round(Bench().Volume() * 100 / Form->FMaxVolume + 10)));
    EXPECT_EQ(Line(TReadoutKey::Efficiency),
              "КПД , % : " +
                  QString::number(std::lround(Bench().LastCycle().BrakeEfficiency * 100)));
}

TEST_F(BenchModelActionsTest, TheBarsSetTheSparkAdvanceInDegreesAndTheIntakePressure) {
    Actions().BenchAction->trigger();
    // Advance and Throttle are bar positions, the rest what they must give. A step of advance is
    // 6°, so 4 gives 24°. A step of throttle is 0.1 atm with a floor of 0.3, so 5 gives 0.5 while
    // 1 and 2 both give 0.3.
    const struct {
        int Advance, Throttle;
        double Degrees, Atmospheres;
        const char *AdvanceText, *ThrottleText;
    } Cases[] = {
        {4, 10, 24, 1.0, "Д: 24°", "Г: 1,0 атм"},
        {10, 5, 60, 0.5, "Д: 60°", "Г: 0,5 атм"},
        {0, 1, 0, 0.3, "Д: 0°", "Г: 0,3 атм"},
        {6, 2, 36, 0.3, "Д: 36°", "Г: 0,3 атм"},
    };
    for (const auto& Case : Cases) {
        Form->PreDet->setValue(Case.Advance);
        Form->Axell->setValue(Case.Throttle);
        EXPECT_DOUBLE_EQ(Bench().Settings().Advance, Case.Degrees);
        EXPECT_DOUBLE_EQ(Bench().Settings().Throttle, Case.Atmospheres);
        EXPECT_EQ(Form->Classroom->AdvanceValue->text(), Case.AdvanceText);
        // The expected texts are written with a comma, which is exchanged for the decimal point in
        // use on the machine running the test.
        EXPECT_EQ(
            Form->Classroom->ThrottleValue->text(),
            QString(Case.ThrottleText).replace(',', QString::fromStdString(LocalDecimalPoint())));
        EXPECT_EQ(Form->PreDet->toolTip(), "Опережение зажигания: 0–60° до ВМТ");
    }
    // They take effect at the next cycle's start: the cycle in progress keeps those of its own.
    Form->PreDet->setValue(5);
    // No frame has run since the bench was chosen, so its first cycle still has the 0° it began
    // with, neither the 36° of the last case nor the 30° just set.
    EXPECT_DOUBLE_EQ(Bench().CycleInProgress().Settings.Advance, 0);
    const_cast<TBenchEngine&>(Bench()).RunCycle();
    EXPECT_DOUBLE_EQ(Bench().CycleInProgress().Settings.Advance, 30);
}

TEST_F(BenchModelActionsTest, TheSparkFlashesAsTheCrankPassesTheSparkAngle) {
    // Set before the bench is chosen, because a cycle takes its advance at its start; the first
    // cycle then already has it.
    Form->PreDet->setValue(5); // 30° before firing top dead centre: at 330°
    Actions().BenchAction->trigger();
    Form->Speed->setValue(10); // 5° a frame
    Tick(65);                  // to 325°
    EXPECT_DOUBLE_EQ(Bench().Angle(), 325);
    // Cleared by hand so that a nonzero value after the next frame can only come from that frame.
    Form->FSparkSprite->FrameSpeed = 0;
    Tick(1); // to 330°
    EXPECT_EQ(Form->FSparkSprite->FrameSpeed, 0.015);
    EXPECT_EQ(Form->SceneStroke(), stCompression);
    // The next frame starts at the spark angle itself and must not flash a second time.
    Form->FSparkSprite->FrameSpeed = 0;
    Tick(1);
    EXPECT_EQ(Form->FSparkSprite->FrameSpeed, 0);
}

TEST_F(BenchModelActionsTest, SpeedBurnAndEachPartMakeAFreshBenchEngine) {
    Actions().BenchAction->trigger();
    ASSERT_EQ(Actions().RpmItems.size(), 6U);
    ASSERT_EQ(Actions().BurnItems.size(), 5U);
    ASSERT_EQ(Actions().PartItems.size(), BenchSwitches.size());
    EXPECT_TRUE(Actions().RpmItems[2]->isChecked());  // 3000
    EXPECT_TRUE(Actions().BurnItems[2]->isChecked()); // 50°
    Actions().RpmItems[4]->trigger();
    EXPECT_EQ(Bench().Options().Rpm, 5000);
    // 5000 rpm is 5000 / 60 / 2 = 41.67 cycles a second, shown rounded to 42.
    EXPECT_EQ(Line(TReadoutKey::Speed), "Скорость , об/с : 42");
    Actions().BurnItems[0]->trigger();
    EXPECT_EQ(Bench().Options().BurnDuration, 30);
    // One for choosing the bench, one for the speed and one for the burn.
    EXPECT_EQ(Log.Fresh, 3);
    for (std::size_t I = 0; I < BenchSwitches.size(); ++I) {
        QAction* Item = Actions().PartItems[I];
        EXPECT_TRUE(Item->isChecked());
        // A text equal to the raw name would mean that the part has no caption of its own.
        EXPECT_FALSE(TModelActions::PartText(BenchSwitches[I].Name) ==
                     QString::fromLatin1(BenchSwitches[I].Name));
        Item->trigger(); // off
        EXPECT_FALSE(Bench().Options().*BenchSwitches[I].Field) << BenchSwitches[I].Name;
        // The menu text carries an & for its shortcut key, which the tooltip leaves out.
        EXPECT_TRUE(Actions().Caption->toolTip().contains(
            TModelActions::PartText(BenchSwitches[I].Name).remove('&')));
        // The count stays at 1 because each part is switched on again before the next is switched
        // off.
        EXPECT_TRUE(Actions().Caption->text().endsWith(" · выкл. частей: 1"));
        Item->trigger(); // on again
        EXPECT_TRUE(Bench().Options().*BenchSwitches[I].Field) << BenchSwitches[I].Name;
    }
    EXPECT_EQ(Log.Fresh, 3 + 2 * static_cast<int>(BenchSwitches.size()));
}

TEST_F(BenchModelActionsTest, LeavingTheBenchBringsBackTheChosenModelAndKeepsTheBenchOptions) {
    Actions().BenchAction->trigger();
    Actions().RpmItems[0]->trigger();
    Tick(5);
    Actions().SpecifiedAction->trigger();
    EXPECT_EQ(Form->Session().Bench(), nullptr);
    EXPECT_EQ(Log.Replaced, 1);
    EXPECT_TRUE(Actions().SpecifiedAction->isChecked());
    EXPECT_FALSE(Actions().RpmMenu->isEnabled());
    EXPECT_EQ(Actions().Caption->text(), "Модель: как задано · газ: одноатомный (γ = 5/3)");
    // The ordinary engine starts from time zero instead of resuming where it stood.
    EXPECT_EQ(Form->FEngine->FTime, 0);
    Tick(2);
    EXPECT_GT(Log.Steps, 0);
    EXPECT_EQ(Form->Classroom->AdvanceValue->text(), "Д: 0 %");
    EXPECT_EQ(Form->PreDet->toolTip(), "Опережение детонации");
    // Not remembered: a window made now starts on the specified model; the bench, chosen
    // again, has the speed it had.
    Actions().BenchAction->trigger();
    // 1000 is the speed picked before leaving, not the default 3000.
    EXPECT_EQ(Bench().Options().Rpm, 1000);
    // Built while the first window is on the bench and with the same settings file, so a
    // remembered bench would show here.
    TMainForm Next;
    EXPECT_EQ(Next.Session().Bench(), nullptr);
}

} // namespace
