// The classroom controls on the main window: pause, step, run to the next stroke, reset, the
// settings readouts, the tool buttons, a failing tick, background running and help.
#include "MainUnitTestSupport.h"

#include "runtime/Version.h"
#include "session/TimeControl.h"
#include "support/ErrorReportGuard.h"
#include "support/TestOutput.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleWindow.h"

#include <QAction>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocumentFragment>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Counts the window's engine steps and remembers the stroke after each.
struct TStepLog : TEngineObserver {
    // One entry per engine step, so the size counts the steps taken since the log was last
    // cleared.
    std::vector<TStroke> Strokes;
    // Goes up once for each whole-engine replacement, which is how the reset test tells a new
    // engine from an altered one.
    int Replaced = 0;
    // Filled from the stroke-entered notice and kept apart from Strokes, which repeats a stroke
    // for as many steps as it lasts.
    std::vector<TStroke> Entered;
    void EngineStepped(const TCarbEngine& Engine) override { Strokes.push_back(Engine.FStroke); }
    void EngineStrokeEntered(const TCarbEngine& Engine) override {
        Entered.push_back(Engine.FStroke);
    }
    void EngineReplaced(const TCarbEngine&) override { ++Replaced; }
};

// Adds a step log to the main window fixture. The tests drive the window by hand with Tick and
// compare three things: the steps logged, the engine's fields, and the pictures with their flip
// counts.
class MainUnitClassroomTest : public MainFormTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the next line already uses Form.
        MainFormTest::SetUp();
        Form->AddEngineObserver(&Log);
    }
    void TearDown() override {
        // The log is removed while Form can still be used, so that the window holds no pointer to
        // it during the base tear-down.
        Form->RemoveEngineObserver(&Log);
        MainFormTest::TearDown();
    }
    TClassroomActions& Actions() { return *Form->Classroom; }
    // A readout's text as it reads on the screen.
    static std::string Read(const QLabel* Label) {
        // Labels may hold rich text, so the markup is dropped before comparing. Line breaks then
        // become spaces, and a label wrapped over two lines still reads as one, such as "С: 13
        // шаг/кадр".
        QString Text = QTextDocumentFragment::fromHtml(Label->text()).toPlainText();
        return Text.replace(QChar::LineSeparator, ' ').replace('\n', ' ').toStdString();
    }
    TTimeControl& Time() { return *Form->Time; }
    // QImage compares by content, so two results are equal when the pictures are, even if the
    // window was drawn again in between. The flip count tells those cases apart.
    QImage Shown() const { return Form->MainScreen->Presented(); }

    TStepLog Log;
};

TEST_F(MainUnitClassroomTest, PausedTheWholeWindowIsFrozen) {
    // At 13 steps a tick, the five ticks below log 5 * 13 = 65 steps.
    Form->Speed->setValue(13);
    Tick(5);
    Actions().PauseAction->trigger();
    ASSERT_TRUE(Time().Paused());
    const QImage Picture = Shown(), Diagram = Form->PV->Presented();
    const Extended EngineTime = Engine().FTime;
    const double ArrowPos = Form->FArrowSprite->FramePos, FlameX = Form->FFlames[7]->X;
    const auto Trace = Form->FPistonTrace;
    // The count catches a redraw that happens to give the same picture, which the image comparison
    // would miss.
    const int Flips = Form->MainScreen->FlipCount();
    // Forty ticks would add 520 steps if the pause let any through.
    Tick(40);
    EXPECT_EQ(Shown(), Picture);
    EXPECT_EQ(Form->PV->Presented(), Diagram);
    EXPECT_EQ(Engine().FTime, EngineTime);
    EXPECT_EQ(Form->FArrowSprite->FramePos, ArrowPos);
    EXPECT_EQ(Form->FFlames[7]->X, FlameX);
    EXPECT_EQ(Form->FPistonTrace, Trace);
    EXPECT_EQ(Form->MainScreen->FlipCount(), Flips);
    EXPECT_EQ(Log.Strokes.size(), 65u); // the five ticks before the pause
    // It says so, and «Пуск» resumes where it stopped.
    EXPECT_TRUE(Actions().PauseSign->isVisibleTo(Form.get()));
    EXPECT_EQ(Actions().PauseAction->text(), "&Пуск");
    // The same action pauses and resumes, so its text has to change with the state.
    Actions().PauseAction->trigger();
    EXPECT_FALSE(Actions().PauseSign->isVisibleTo(Form.get()));
    EXPECT_EQ(Actions().PauseAction->text(), "&Пауза");
    Tick();
    EXPECT_GT(Engine().FTime, EngineTime);
    // One more tick at speed 13: 65 + 13 = 78, so the ticks spent paused were not made up for
    // afterwards.
    EXPECT_EQ(Log.Strokes.size(), 78u);
    EXPECT_NE(Shown(), Picture);
}

TEST_F(MainUnitClassroomTest, AStepTakesTheSpeedsStepsAtLeastOneAndShowsTheNewState) {
    // Each pair is a speed setting and the steps expected for it. Speed 0 still takes one step,
    // otherwise the step button would do nothing there.
    const std::pair<int, std::size_t> Cases[] = {{0, 1}, {1, 1}, {13, 13}, {100, 100}};
    Actions().PauseAction->trigger();
    for (const auto& [Speed, Steps] : Cases) {
        Form->Speed->setValue(Speed);
        // Cleared for each case, so the size below counts the steps of this case alone.
        Log.Strokes.clear();
        const QImage Before = Shown();
        const int Flips = Form->MainScreen->FlipCount();
        Actions().StepAction->trigger();
        EXPECT_EQ(Log.Strokes.size(), Steps) << Speed;
        // One flip however many steps were taken: the 100 steps of the last case are shown as a
        // single frame.
        EXPECT_EQ(Form->MainScreen->FlipCount(), Flips + 1);
        EXPECT_NE(Shown(), Before);
        EXPECT_TRUE(Time().Paused());
        // Three ticks that must add no steps, which shows that the step did not leave the window
        // running.
        Tick(3); // paused again
        EXPECT_EQ(Log.Strokes.size(), Steps);
    }
    // From running, a step pauses first and takes one tick.
    Actions().PauseAction->trigger();
    ASSERT_FALSE(Time().Paused());
    Form->Speed->setValue(7);
    Log.Strokes.clear();
    Actions().StepButton->click();
    // Exactly one tick's worth at speed 7. More would mean that the tick ran on before the pause
    // took hold.
    EXPECT_EQ(Log.Strokes.size(), 7u);
    EXPECT_TRUE(Time().Paused());
}

TEST_F(MainUnitClassroomTest, RunToTheNextStrokeStopsInTheFirstTickOfTheNewStroke) {
    // Speed 0 takes one step a tick, so the stroke changes on a tick's only step. At 37 it can
    // change in the middle of a tick, which then has to be cut short.
    for (int Speed : {0, 37}) {
        Form->Speed->setValue(Speed);
        const TStroke From = Engine().FStroke;
        Actions().RunToStrokeAction->trigger();
        int Ticks = 0;
        while (!Time().Paused()) {
            // The limit ends the test if the window never pauses by itself; without it the loop
            // would hang.
            ASSERT_LT(++Ticks, 2000);
            // Checked before each tick: as long as the window is not paused, the engine must still
            // be in the stroke it started from.
            ASSERT_EQ(Engine().FStroke, From);
            // Clearing before each tick leaves only the last tick's steps in the log once the loop
            // ends, which the checks below rely on.
            Log.Strokes.clear();
            Tick();
        }
        EXPECT_NE(Engine().FStroke, From);
        // The last logged step is the one that entered the new stroke. With the loop below, which
        // wants the old stroke in every earlier entry, this shows that no step followed the
        // change.
        EXPECT_EQ(Engine().FStroke, Log.Strokes.back());
        // It stopped at the step that entered the stroke.
        for (std::size_t I = 0; I + 1 < Log.Strokes.size(); ++I) {
            EXPECT_EQ(Log.Strokes[I], From);
        }
        // The run must outlast a single tick, or it would not show that the mode carries over from
        // one tick to the next.
        EXPECT_GT(Ticks, 1);
        Tick(5);
        EXPECT_EQ(Log.Strokes.back(), Engine().FStroke);
        Actions().PauseAction->trigger(); // run on for the next case
    }
}

TEST_F(MainUnitClassroomTest, TheBarsAndDetonateActWhilePaused) {
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickUntil(stCompression));
    Actions().PauseAction->trigger();
    // One step up from 0 makes the advance 0.1, and one step down from full makes the throttle 9
    // tenths. Both must reach the engine without a tick.
    Form->PreDet->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Form->Axell->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Engine().GetAdvance(), 0.1L);
    // The expected value is written as a product because the comparison is exact, and 9 * 0.1L
    // need not equal 0.9L in the last bit.
    EXPECT_EQ(Engine().FThrottle, 9 * 0.1L);
    const QImage Picture = Shown();
    Form->Button1->click();
    EXPECT_EQ(Engine().FStroke, stPower); // at once
    // The stroke has changed, but nothing is drawn until the window takes a step.
    EXPECT_EQ(Shown(), Picture);
    // With speed 0 the step below is a single engine step, so the spark is seen at its first
    // frame.
    Form->Speed->setValue(0);
    Actions().StepAction->trigger();
    EXPECT_EQ(Frame(*Form->FSparkSprite), 0); // the flash starts in the frame after the step
    EXPECT_NE(Shown(), Picture);
}

TEST_F(MainUnitClassroomTest, ResetGivesTheStartUpStateWithTheBarsSettings) {
    Form->Speed->setValue(100);
    // Going through exhaust and on to the next compression puts the engine in its second cycle, so
    // the reset has used values and a finished calibration to clear.
    ASSERT_TRUE(TickUntil(stExhaust));
    ASSERT_TRUE(TickUntil(stCompression));
    for (int I = 0; I < 3; ++I) {
        Form->PreDet->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    }
    for (int I = 0; I < 3; ++I) {
        Form->Axell->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
    // Switched on before the reset to show further down that the reset leaves it on.
    Form->AutoSpeed->click();
    // Drops the strokes entered so far, so that only the reset's own entry is left to compare.
    Log.Entered.clear();
    Actions().ResetButton->click(); // running: nothing is drawn until the next tick

    // The reference is a new engine given what the bars now say: three steps up is an advance of
    // 0.3, and three steps down from full is a throttle of 0.7. Entering the intake stroke
    // completes the start state.
    TCarbEngine Fresh;
    Fresh.SetAdvance(3 * 0.1L);
    Fresh.FThrottle = 7 * 0.1L;
    Fresh.SetStroke(stIntake);
    const TCarbEngine& E = Engine();
    for (const auto& [Got, Want] :
         std::vector<std::pair<Extended, Extended>>{{E.FAngle, Fresh.FAngle},
                                                    {E.FOmega, Fresh.FOmega},
                                                    {E.FEnergy, Fresh.FEnergy},
                                                    {E.FMoles, Fresh.FMoles},
                                                    {E.FTemperature, Fresh.FTemperature},
                                                    {E.FTime, Fresh.FTime},
                                                    {E.FPeriod, Fresh.FPeriod},
                                                    {E.FCycleStartTime, Fresh.FCycleStartTime},
                                                    {E.GetAdvance(), Fresh.GetAdvance()},
                                                    {E.FThrottle, Fresh.FThrottle},
                                                    {E.FBurnEnergy, Fresh.FBurnEnergy}}) {
        // Compared without a tolerance: the reset engine has to match the new one to the last bit,
        // so a field that kept a trace of the old run fails here.
        EXPECT_EQ(Got, Want);
    }
    EXPECT_EQ(E.FStroke, stIntake);
    EXPECT_EQ(Log.Replaced, 1);
    // The intake stroke must be announced once, so that observers learn of the new engine's first
    // stroke.
    EXPECT_EQ(Log.Entered, (std::vector<TStroke>{stIntake}));
    ExpectFiguresAtRest();
    EXPECT_EQ(Form->SEng->Engine.Count(), 304);
    EXPECT_EQ(Form->FSparkSprite->FramePos, 10);
    EXPECT_EQ(Form->FFlames[0]->ImageEntry, Image("EXPLOINC"));
    EXPECT_TRUE(Form->AutoSpeed->isChecked()); // kept
    EXPECT_FALSE(Time().Paused());             // running stays running
    // Fixes the default locale before the readouts are made, so that their number format does not
    // depend on the machine.
    QLocale::setDefault(QLocale::c());
    Tick();
    EXPECT_EQ(Form->Readout(TReadoutKey::Efficiency).Text, "КПД , % : 0");
    EXPECT_EQ(Form->Readout(TReadoutKey::Speed).Text, "Скорость , об/с : 1");
    // The PV diagram is calibrated again in the next cycle.
    Form->AutoSpeed->click();
    Form->Speed->setValue(100);
    // Taken after the reset, so the single flip expected below belongs to the new calibration.
    const int DiagramFlips = Form->PV->FlipCount();
    ASSERT_TRUE(TickUntil(stExhaust));
    EXPECT_FALSE(Form->FCalibrating);
    EXPECT_GT(Form->FMaxPressure, 0);
    EXPECT_EQ(Form->PV->FlipCount(), DiagramFlips + 1);
}

TEST_F(MainUnitClassroomTest, ResetKeepsTheTimeModeAndPausedShowsTheStartFrame) {
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickUntil(stPower));
    // Paused: the fresh engine's frame is drawn at once, without a step, and it stays paused.
    Actions().PauseAction->trigger();
    const QImage Running = Shown();
    const int Flips = Form->MainScreen->FlipCount();
    // From here the log must stay empty: the start frame has to be drawn without a step.
    Log.Strokes.clear();
    Actions().ResetAction->trigger();
    EXPECT_TRUE(Time().Paused());
    EXPECT_TRUE(Actions().PauseSign->isVisibleTo(Form.get()));
    // Paused, no tick would draw the new state, so the reset has to present the frame itself.
    EXPECT_EQ(Form->MainScreen->FlipCount(), Flips + 1);
    EXPECT_TRUE(Log.Strokes.empty());
    EXPECT_EQ(Engine().FTime, 0);
    EXPECT_EQ(Engine().FStroke, stIntake);
    EXPECT_NE(Shown(), Running);
    EXPECT_EQ(Form->FPistonTrace[48], 160); // one frame since the reset
    const QImage Start = Shown();
    Tick(5);
    EXPECT_EQ(Shown(), Start);
    EXPECT_TRUE(Log.Strokes.empty());
    // Running: it goes on running, and the next tick steps the fresh engine.
    Actions().PauseAction->trigger();
    Tick(3);
    Actions().ResetAction->trigger();
    EXPECT_FALSE(Time().Paused());
    Log.Strokes.clear();
    Tick();
    // A full tick at speed 100, so the reset did not leave the window paused or in single steps.
    EXPECT_EQ(Log.Strokes.size(), 100u);
    // A step or a run to the next stroke under way is running too.
    Actions().RunToStrokeAction->trigger();
    Actions().ResetAction->trigger();
    // The reset ends the run to the next stroke and leaves plain running, so the window will not
    // pause by itself at the fresh engine's first stroke change.
    EXPECT_EQ(Time().Mode(), TTimeControl::TMode::Running);
}

TEST_F(MainUnitClassroomTest, TheSettingsReadoutsFollowTheBars) {
    EXPECT_EQ(Read(Actions().SpeedValue), "С: 1 шаг/кадр");
    EXPECT_EQ(Read(Actions().AdvanceValue), "Д: 0 %");
    EXPECT_EQ(Read(Actions().ThrottleValue), "Г: 100 %");
    Form->Speed->setValue(13);
    Form->PreDet->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Form->PreDet->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Form->PreDet->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // The bar's lowest position reads 10 %, not 0: the throttle cannot be closed completely.
    Form->Axell->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Read(Actions().SpeedValue), "С: 13 шаг/кадр");
    EXPECT_EQ(Read(Actions().AdvanceValue), "Д: 30 %");
    EXPECT_EQ(Read(Actions().ThrottleValue), "Г: 10 %");
    Form->AutoSpeed->click(); // before the first cycle: flat out
    EXPECT_EQ(Read(Actions().SpeedValue), "С: 100 шаг/кадр");
}

TEST_F(MainUnitClassroomTest, TheNewControlsStayInsideTheirFramesAndAreReadable) {
    Form->Speed->setValue(100); // the widest texts
    // Two pixels in from each edge, so that a label may not cover the frame's own lines.
    const QRect Frame4 = Form->Bevel4->geometry().adjusted(2, 2, -2, -2);
    for (QLabel* Label : {Actions().SpeedValue, Actions().AdvanceValue, Actions().ThrottleValue}) {
        EXPECT_TRUE(Frame4.contains(Label->geometry())) << Read(Label);
        // Wrapped at most at its spaces, never cut.
        const QFontMetrics Metrics(Label->font());
        for (const QString& Word : QString::fromStdString(Read(Label)).split(' ')) {
            // Words are measured one by one because a label can wrap only between them. A single
            // word wider than the label would be cut.
            EXPECT_LE(Metrics.horizontalAdvance(Word), Label->width()) << Word.toStdString();
        }
        // Narrow words are not enough: the wrapped lines together must also fit the label's
        // height.
        EXPECT_LE(Label->heightForWidth(Label->width()), Label->height()) << Read(Label);
        EXPECT_FALSE(Label->geometry().intersects(Form->AutoSpeed->geometry()));
    }
    // The buttons are 24 wide and start 26 apart, which leaves a gap of 2: the first ends at 472 +
    // 24 = 496 and the next begins at 498.
    const int Lefts[] = {472, 498, 524};
    QToolButton* Buttons[] = {Actions().PauseButton, Actions().StepButton, Actions().ResetButton};
    for (int I = 0; I < 3; ++I) {
        EXPECT_EQ(Buttons[I]->geometry(), QRect(Lefts[I], 368, 24, 24));
        EXPECT_TRUE(Form->Bevel3->geometry().contains(Buttons[I]->geometry()));
        EXPECT_FALSE(Buttons[I]->icon().isNull());
        EXPECT_FALSE(Buttons[I]->toolTip().isEmpty());
        EXPECT_FALSE(Buttons[I]->geometry().intersects(Form->Button1->geometry()));
    }
    Actions().PauseButton->click();
    EXPECT_TRUE(Time().Paused());
    EXPECT_NE(Actions().PauseButton->toolTip(), Actions().StepButton->toolTip());
}

TEST_F(MainUnitClassroomTest, TheMenusHoldTheTimeControlsAndHelpWithTheirKeys) {
    struct TCase {
        QAction* Action;
        const char* Text;
        QKeySequence Key;
    };
    const TCase Cases[] = {
        {Actions().PauseAction, "&Пауза", QKeySequence(Qt::Key_F5)},
        {Actions().StepAction, "&Шаг", QKeySequence(Qt::Key_F6)},
        {Actions().RunToStrokeAction, "&До следующего такта", QKeySequence(Qt::Key_F7)},
        {Actions().ResetAction, "С&брос", QKeySequence(Qt::Key_F8)},
        {Actions().ChartAction, "&Графики КПД", QKeySequence(Qt::Key_F4)},
        {Actions().HelpAction, "&Как пользоваться", QKeySequence(Qt::Key_F1)},
        {Actions().KeysAction, "К&лавиши", QKeySequence()},
        {Actions().AboutAction, "&О программе", QKeySequence()},
    };
    for (const TCase& Case : Cases) {
        EXPECT_EQ(Case.Action->text(), Case.Text);
        // An empty sequence in the table means that the action must have no key. Only the first
        // key is compared here, since shortcut() returns just that one.
        EXPECT_EQ(Case.Action->shortcut(), Case.Key) << Case.Text;
    }
    // The Pause key is a second key of the same action, so it has to be looked for in the whole
    // list.
    EXPECT_TRUE(Actions().PauseAction->shortcuts().contains(QKeySequence(Qt::Key_Pause)));
    EXPECT_TRUE(Form->Menu->Simulation->actions().contains(Actions().BackgroundAction));
    EXPECT_TRUE(Form->Menu->Help->actions().contains(Actions().AboutAction));
    EXPECT_TRUE(Actions().BackgroundAction->isCheckable());
    // The keys reach the window (function keys: no control takes them).
    Form->show();
    // Shortcuts reach only a window that is shown and active, so the key presses have to wait for
    // that.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->activateWindow();
    QTest::keyClick(Form.get(), Qt::Key_F5);
    EXPECT_TRUE(Time().Paused());
    // Both keys drive one toggle: F5 paused the window and the Pause key resumes it.
    QTest::keyClick(Form.get(), Qt::Key_Pause);
    EXPECT_FALSE(Time().Paused());
}

TEST_F(MainUnitClassroomTest, AFailingTickReportsOnceAndPausesAndResumingTriesAgain) {
    QStringList Reports;
    // Collects the error reports in the list for as long as the guard lives, so that they can be
    // counted and compared.
    const TErrorReportGuard Guard([&](const QString& Text) { Reports << Text; });
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickUntil(stCompression));
    Engine().FInertia = 0; // the crank's torque now divides by zero
    const int Flips = Form->MainScreen->FlipCount();
    // Runs the tick through the handler wrapper, so that a fault ends as a report and does not
    // escape into the test.
    auto TimerTick = [&] { CallHandler([&] { Form->RunTick(0); }); };
    // The first tick fails and pauses the window. The other four find it paused, so five ticks
    // give one report.
    for (int I = 0; I < 5; ++I) {
        TimerTick();
    }
    EXPECT_EQ(Reports, QStringList{"Floating point division by zero."});
    EXPECT_TRUE(Time().Paused());
    Actions().PauseAction->trigger(); // «Пуск» tries again
    for (int I = 0; I < 5; ++I) {
        TimerTick();
    }
    // One more report for the second try, again from the first of its five ticks.
    EXPECT_EQ(Reports.size(), 2);
    EXPECT_TRUE(Time().Paused());
    // Neither failed tick presented a frame.
    EXPECT_EQ(Form->MainScreen->FlipCount(), Flips);
    // «Сброс» starts over, and the window closes.
    Actions().ResetAction->trigger();
    // The window is still paused here, so this tick does nothing. The one flip expected below is
    // the start frame that the reset drew itself.
    TimerTick();
    EXPECT_EQ(Reports.size(), 2);
    EXPECT_EQ(Form->MainScreen->FlipCount(), Flips + 1);
    Form->show();
    EXPECT_TRUE(Form->close());
}

TEST_F(MainUnitClassroomTest, AfterAFailedTickTheSceneShowsTheEnginesStroke) {
    QStringList Reports;
    const TErrorReportGuard Guard([&](const QString& Text) { Reports << Text; });
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickUntil(stCompression));
    Form->Button1->click();           // the window reacts to the power stroke...
    Engine().FStroke = stCompression; // ...which the engine then takes back, as after a fault
    Engine().FInertia = 0;
    // The failing tick must also bring the sprites back in line with the engine's stroke, since
    // the click had set them for the power stroke.
    CallHandler([&] { Form->RunTick(0); });
    ASSERT_EQ(Reports.size(), 1);
    for (const TImageSprite* Flame : Form->FFlames) {
        // Every flame is checked, so one left with its power stroke image would fail.
        EXPECT_EQ(Flame->ImageEntry, Image("EXPLOCOMP"));
    }
    EXPECT_EQ(Frame(*Form->FSparkSprite), 9); // hidden
    EXPECT_EQ(Form->FArrowSprite->FrameSpeed, 0);
    // A state that is not finite is never shown, even when no fault flag was raised.
    Engine().FInertia = 1;
    // Arithmetic on a quiet NaN raises no floating point flag, so only a check of the values
    // themselves can catch this state.
    Engine().FTemperature = std::numeric_limits<Extended>::quiet_NaN();
    Form->Speed->setValue(0);
    const int Flips = Form->MainScreen->FlipCount();
    // The first failure left the window paused, so it has to be resumed or the next tick would do
    // nothing.
    Actions().PauseAction->trigger();
    CallHandler([&] { Form->RunTick(0); });
    EXPECT_EQ(Reports.size(), 2);
    EXPECT_EQ(Reports.back(), "Invalid floating point operation.");
    EXPECT_EQ(Form->MainScreen->FlipCount(), Flips);
}

// The engine puts every field back when a step faults, so the window goes on from the state
// before the failed tick once the cause is gone, and never shows a value that is not finite.
TEST_F(MainUnitClassroomTest, AfterAFaultTheEngineIsAsBeforeAndEveryLaterFrameIsFinite) {
    QStringList Reports;
    const TErrorReportGuard Guard([&](const QString& Text) { Reports << Text; });
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickUntil(stCompression));
    // The stroke and the values that a step moves, copied out so that they can be compared after
    // the fault.
    struct TState {
        TStroke Stroke;
        Extended Angle, Omega, Energy, Time;
    };
    auto State = [&] {
        const TCarbEngine& E = Engine();
        return TState{E.FStroke, E.FAngle, E.FOmega, E.FEnergy, E.FTime};
    };
    const TState Before = State();
    // Kept so that the cause of the fault can be taken away again without a reset, which would
    // replace the engine.
    const Extended Inertia = Engine().FInertia;
    Engine().FInertia = 0;
    CallHandler([&] { Form->RunTick(0); });
    ASSERT_EQ(Reports, QStringList{"Floating point division by zero."});
    ASSERT_TRUE(Time().Paused());
    const TState After = State();
    EXPECT_EQ(After.Stroke, Before.Stroke);
    EXPECT_EQ(After.Angle, Before.Angle);
    EXPECT_EQ(After.Omega, Before.Omega);
    EXPECT_EQ(After.Energy, Before.Energy);
    // The time matters most here: the sum further down starts from this value.
    EXPECT_EQ(After.Time, Before.Time);

    Engine().FInertia = Inertia;
    Actions().PauseAction->trigger(); // «Пуск»
    const int Flips = Form->MainScreen->FlipCount();
    Extended Expected = Before.Time;
    for (int I = 0; I < 30; ++I) {
        CallHandler([&] { Form->RunTick(0); });
        // Adds the step length once for each of the 30 * 100 = 3000 steps, as the engine does.
        // Multiplying would round differently and spoil the exact comparison below.
        for (int K = 0; K < 100; ++K) {
            Expected += TCarbEngine::StepLength;
        }
        for (const TMainForm::TReadout& Line : Form->ReadoutLines()) {
            // Lower case first, so that spellings such as "INF" or "NaN" are found too.
            const QString Text = QString::fromStdString(Line.Text).toLower();
            EXPECT_FALSE(Text.contains("inf") || Text.contains("nan")) << Line.Text;
        }
    }
    EXPECT_EQ(Reports.size(), 1);
    EXPECT_EQ(Form->MainScreen->FlipCount(), Flips + 30);
    // The failed step added no time: the engine went on from the state before it.
    EXPECT_EQ(Engine().FTime, Expected);
    EXPECT_TRUE(std::isfinite(Engine().FOmega) && std::isfinite(Engine().FEnergy));
}

TEST_F(MainUnitClassroomTest, RunningInTheBackgroundIsRememberedAndSetsTheTimer) {
    // A settings file of its own keeps the test away from the user's settings and starts it with
    // nothing stored.
    QTemporaryDir Dir;
    const QString Saved = Settings::FilePath();
    Settings::SetFilePath(Dir.filePath("settings.ini"));
    {
        TMainForm Fresh;
        EXPECT_FALSE(Fresh.Classroom->BackgroundAction->isChecked()); // off by default
        EXPECT_TRUE(Fresh.Timer->ActiveOnly);
        Fresh.Classroom->BackgroundAction->trigger();
        EXPECT_FALSE(Fresh.Timer->ActiveOnly);
        // Read while the window is still open, so the choice is stored when it is made and not on
        // closing.
        EXPECT_TRUE(Settings::Value("simulation/background", false).toBool());
    }
    {
        // A second window on the same settings file: its state can only come from what the first
        // one stored.
        TMainForm Next;
        EXPECT_TRUE(Next.Classroom->BackgroundAction->isChecked());
        EXPECT_FALSE(Next.Timer->ActiveOnly);
        Next.Classroom->BackgroundAction->trigger();
        EXPECT_TRUE(Next.Timer->ActiveOnly);
    }
    Settings::SetFilePath(Saved == Settings::FilePath() ? Saved : QString());
}

TEST_F(MainUnitClassroomTest, TheFirstFrameIsDrawnWithoutActivation) {
    TMainForm Fresh;
    // The timer is told that the program is not active. With ticks limited to the active program,
    // only an exception for the first frame can let one through.
    Fresh.Timer->SetActiveProbe([] { return false; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return Fresh.MainScreen->FlipCount() >= 1; }, 5000));
    // Exactly one: later ticks must still wait for the program to become active.
    EXPECT_EQ(Fresh.Timer->TickCount(), 1);
}

TEST_F(MainUnitClassroomTest, HelpExplainsTheControlsReadoutsStrokesAndKeys) {
    Actions().HelpAction->trigger();
    THelpWindow& Help = Actions().Help();
    EXPECT_TRUE(Help.isVisible());
    // The page has to stay open beside the main window while the controls are used, so it must not
    // block them.
    EXPECT_FALSE(Help.isModal());
    const QString Text = Help.Browser->toPlainText();
    for (const char* Needle :
         {"1 − опережение", "циклов двигателя в секунду", "шагов модели за кадр", "Впуск", "Сжатие",
          "Работа", "Вывод", "первые три такта", "моль", "атм", "Дж", "F5", "F6", "F7", "F8", "F1",
          "Ctrl+Q", "До следующего такта", "Пауза / Пуск"}) {
        EXPECT_TRUE(Text.contains(QString::fromUtf8(Needle))) << Needle;
    }
    EXPECT_TRUE(Text.contains(QStringLiteral("Выход")));
    Actions().KeysAction->trigger();
    // The key list opens in the same help window, which must still be visible afterwards.
    EXPECT_TRUE(Help.isVisible());
    const QStringList About = {"Симулятор двигателя", CarbVersion, CarbReleaseDate, "MIT"};
    for (const QString& Needle : About) {
        EXPECT_TRUE(TClassroomActions::AboutText().contains(Needle)) << Needle.toStdString();
    }
    Help.close();
}

// The menu items under Menu and its submenus, without separators, mnemonics or hidden items.
void CollectMenuTexts(const QMenu* Menu, QStringList& Texts) {
    // The menu's own title is listed too, so a help page has to mention the menus as well as their
    // items. Without the mnemonic sign "&Пауза" becomes "Пауза".
    Texts << QString(Menu->title()).remove('&');
    for (const QAction* Action : Menu->actions()) {
        if (Action->isSeparator() || !Action->isVisible()) {
            continue;
        }
        if (const QMenu* Sub = Action->menu()) {
            // A submenu is entered instead of being listed here, because the call adds its title
            // itself. Listing it here as well would count it twice.
            CollectMenuTexts(Sub, Texts);
        } else {
            Texts << QString(Action->text()).remove('&');
        }
    }
}

// A new menu item without a word of help fails here. The page is read without its key table,
// which the window fills from the actions themselves.
TEST_F(MainUnitClassroomTest, TheHelpPageMentionsEveryMenuItem) {
    // The program also adds the cycle window's item to «Вид»; it remembers its state.
    QTemporaryDir Dir;
    const QString Saved = Settings::FilePath();
    Settings::SetFilePath(Dir.filePath("settings.ini"));
    auto Cycle = InstallCycleWindow(*Form);
    QStringList Items;
    for (const QAction* Menu : Form->Menu->Bar->actions()) {
        // Checked first because the next line follows the pointer.
        ASSERT_NE(Menu->menu(), nullptr);
        CollectMenuTexts(Menu->menu(), Items);
    }
    // Non-breaking spaces become plain ones and runs of white space shrink to one, so that a line
    // break on the page does not hide an item. Page and items go through the same steps.
    const auto Plain = [](QString Text) { return Text.replace(QChar(0x00A0), ' ').simplified(); };
    const QString Page =
        Plain(QTextDocumentFragment::fromHtml(THelpWindow::PageHtml({})).toPlainText());
    // Stops at once if the page text is only a notice that something was not found; otherwise
    // every item below would fail for the same reason.
    ASSERT_FALSE(Page.contains("не найдена"));
    // The View, File, Simulation and Help menus with their items and the zoom submenu.
    EXPECT_GE(Items.size(), 4 + 4 + 7 + 5 + 3);
    for (const QString& Item : Items) {
        EXPECT_TRUE(Page.contains(Plain(Item))) << Item.toStdString();
    }
    // The recording's own columns and the file that keeps the settings.
    for (const char* Needle : {"speed", "advance", "throttle", "каждый шаг модели",
                               "~/.config/carb-engine/carb-engine.ini", "Остановить запись"}) {
        EXPECT_TRUE(Page.contains(QString::fromUtf8(Needle))) << Needle;
    }
    EXPECT_TRUE(Items.contains("Диаграмма цикла"));
    // The cycle window remembers its state, so it is released before the settings path changes.
    Cycle.reset();
    Settings::SetFilePath(Saved == Settings::FilePath() ? Saved : QString());
}

// «Клавиши» lists the keys of every action, also of those the zoom, files and cycle window add.
TEST_F(MainUnitClassroomTest, TheKeyTableListsEveryShortcutOfTheWindow) {
    QTemporaryDir Dir;
    const QString Saved = Settings::FilePath();
    Settings::SetFilePath(Dir.filePath("settings.ini"));
    auto Cycle = InstallCycleWindow(*Form);
    Actions().KeysAction->trigger();
    const QString Text = Actions().Help().Browser->toPlainText();
    // Starts with the window's own actions and adds those of the menus and one level of submenus.
    // An action found twice is only checked twice, which does no harm.
    QList<QAction*> All = Form->actions();
    for (QAction* Menu : Form->Menu->Bar->actions()) {
        All += Menu->menu()->actions();
        for (QAction* Item : Menu->menu()->actions()) {
            if (Item->menu() != nullptr) {
                All += Item->menu()->actions();
            }
        }
    }
    int Keys = 0;
    for (const QAction* Action : All) {
        for (const QKeySequence& Key : Action->shortcuts()) {
            // The keypad's + and − are listed as the plain keys.
            if ((Key[0].keyboardModifiers() & Qt::KeypadModifier) != 0) {
                continue;
            }
            // The keys are written in the native form, as a user sees them, so the table has to
            // use the same form.
            EXPECT_TRUE(Text.contains(Key.toString(QKeySequence::NativeText)))
                << Key.toString().toStdString();
            ++Keys;
        }
    }
    // A lower bound, so that the test cannot pass just because the loops found no keys.
    EXPECT_GE(Keys, 15);
    for (const char* Key :
         {"Ctrl+S", "Ctrl+Shift+C", "Ctrl+0", "Ctrl++", "Ctrl+R", "F4", "F9", "F11", "Esc", "F1"}) {
        EXPECT_TRUE(Text.contains(Key)) << Key;
    }
    // Qt writes keypad keys with the prefix "Num", so this shows that the skipped duplicates are
    // missing from the table as well.
    EXPECT_FALSE(Text.contains("Num")) << Text.toStdString();
    Actions().Help().close();
    Cycle.reset();
    Settings::SetFilePath(Saved == Settings::FilePath() ? Saved : QString());
}

} // namespace

namespace {

// Pictures of the paused window and of the help page, for a look by eye.
TEST_F(MainUnitClassroomTest, ScreenshotsOfThePausedWindowAndTheHelpPage) {
    Form->show();
    Form->Speed->setValue(13);
    ASSERT_TRUE(TickUntil(stCompression));
    // A few more ticks take the picture past the very first frame of the compression stroke.
    Tick(3);
    Actions().PauseAction->trigger();
    const QImage Window = Form->grab().toImage();
    // The picture must be exactly as high as the menu bar and the drawing area together, so
    // nothing is cut off or added between them.
    EXPECT_EQ(Window.height(), Form->ClientArea->height() + Form->Menu->Bar->height());
    EXPECT_TRUE(Window.save(TestOutputPath("mainform-paused.png")));
    Actions().HelpAction->trigger();
    EXPECT_TRUE(Actions().Help().grab().save(TestOutputPath("help.png")));
    Actions().Help().close();
}

} // namespace
