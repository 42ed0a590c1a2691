// The cycle window on the main window's engine: recording, the drawn loop, the balance, pause,
// reset, opening and its remembered state. Pictures land in the working folder as
// cyclewindow-<case>.png.
#include "ui/CycleWindow.h"

#include "MainUnitTestSupport.h"

#include "analysis/EnergyBalance.h"
#include "support/TestOutput.h"
#include "ui/CycleBalanceView.h"
#include "ui/CycleDiagram.h"
#include "ui/Settings.h"

#include <QAction>
#include <QCheckBox>
#include <QImage>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Drives the installed window through the main form's controls and ticks, then checks the
// recorder, the widgets and grabbed pixels against values worked out independently. The fixture
// points the settings at a temporary folder before the form is built, and installs the window only
// once the form exists. Teardown runs in the opposite order, so the window goes before the form it
// is attached to, and the real settings path returns last. Redraws are deferred, so a test that
// reads pixels or labels after ticking must first let the event loop run, which the cycle-ticking
// helper does itself.
class CycleWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        OldSettings = Settings::FilePath();
        Settings::SetFilePath(Folder.filePath("settings.ini"));
        MainFormTest::SetUp();
        Window = InstallCycleWindow(*Form);
    }
    void TearDown() override {
        Window.reset();
        MainFormTest::TearDown();
        Settings::SetFilePath(OldSettings);
    }
    // Ticks until Count more cycles have completed; false after Limit ticks.
    bool TickCycles(int Count, int Limit = 5000) {
        // The target is relative to the cycles already completed: at version 4 with Count 2 the
        // loop runs until 6. A test can therefore call this repeatedly without resetting the
        // recorder.
        const std::uint64_t Target = Window->Recorder().CycleVersion() + Count;
        for (int I = 0; I < Limit && Window->Recorder().CycleVersion() < Target; ++I) {
            Tick();
        }
        // Without this the widgets could still show the state before the last ticks when the
        // caller reads them.
        Settle();
        return Window->Recorder().CycleVersion() >= Target;
    }
    // The coalesced redraw and the layout it may ask for.
    static void Settle() {
        // One pass may only post further events, such as a layout request followed by another
        // paint, so several passes are made.
        for (int I = 0; I < 3; ++I) {
            QCoreApplication::processEvents();
        }
    }
    QImage Picture() { return Window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // How many pixels have the colour of Stroke in the left half of the plot, away from the
    // legend.
    int StrokePixels(TStroke Stroke) {
        // RGB32 makes every pixel opaque, so it can be compared directly with the opaque value
        // that rgb() gives for the stroke's colour.
        const QImage Image =
            Window->Diagram->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb Wanted = TCycleDiagram::StrokeColor(Stroke).rgb();
        // The plot rectangle is in widget coordinates and is used below as image pixels, which
        // relies on a device pixel ratio of 1.
        const QRect Plot = Window->Diagram->PlotRect().toRect();
        int Count = 0;
        for (int Y = Plot.top(); Y <= Plot.bottom(); ++Y) {
            for (int X = Plot.left(); X < Plot.center().x(); ++X) {
                // Only an exact match counts, so pixels blended at a smoothed edge are left out
                // and the total is lower than the visible line's area.
                Count += Image.pixel(X, Y) == Wanted;
            }
        }
        return Count;
    }

    QTemporaryDir Folder;
    QString OldSettings;
    std::unique_ptr<TCycleWindow> Window;
};

TEST_F(CycleWindowTest, RecordsTheWindowsCycleAsACliTraceOfTheSameSteps) {
    // The controls untouched: one step per tick, a cycle in about a thousand ticks.
    ASSERT_TRUE(TickCycles(1, 1100));
    const TCycleRecord& Cycle = Window->Recorder().LastComplete();
    const TRecordedStart Started = RecordStart([](TCarbEngine&) {});
    // Equal lengths also make Samples[Step - 1] valid for every step of the loop below.
    ASSERT_EQ(static_cast<long>(Cycle.Samples.size()), Started.Calls);
    TCarbEngine Trace; // a trace: the intake entry, then one call per row
    Trace.SetStroke(stIntake);
    for (long Step = 1; Step <= Started.Calls; ++Step) {
        Trace.Process(TCarbEngine::StepLength);
        // The engine's state carries over from step to step, so comparing the first and last rows
        // exactly is enough to expose a shifted start or a differing step between them.
        if (Step == 1 || Step == Started.Calls) {
            const TCycleSample& Sample = Cycle.Samples[Step - 1];
            EXPECT_EQ(Sample.Volume, Trace.GetVolume()) << "step " << Step;
            EXPECT_EQ(Sample.Pressure, Trace.GetPressure()) << "step " << Step;
            EXPECT_EQ(Sample.Temperature, Trace.FTemperature) << "step " << Step;
            EXPECT_EQ(Sample.Stroke, Trace.FStroke) << "step " << Step;
        }
    }
    const TEnergyBalance Shown = EnergyBalance(Cycle);
    EXPECT_EQ(Shown.Efficiency, Started.Efficiency);
    EXPECT_EQ(Shown.Efficiency, Engine().FEfficiency);
}

TEST_F(CycleWindowTest, OpensFromTheViewMenuAndTheButtonAndRemembersIt) {
    ASSERT_NE(Window->ViewAction, nullptr);
    EXPECT_TRUE(Form->Menu->View->actions().contains(Window->ViewAction));
    EXPECT_EQ(Window->ViewAction->text(), QString("Диаграмма цикла"));
    EXPECT_EQ(Window->ViewAction->shortcut(), QKeySequence(Qt::Key_F9));
    ASSERT_NE(Window->OpenButton, nullptr);
    EXPECT_EQ(Window->OpenButton->parentWidget(), Form->ClientArea);
    // The Screenshots test crops x 408 to 616 and y 320 to 424 of the same client area; moving the
    // button outside that range would lose it from the picture.
    EXPECT_EQ(Window->OpenButton->geometry(), QRect(560, 336, 40, 40));
    EXPECT_FALSE(Window->OpenButton->icon().isNull());
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Window->isModal());

    QTest::mouseClick(Window->OpenButton, Qt::LeftButton);
    EXPECT_TRUE(Window->isVisible());
    // The fallback passed here and after closing is the opposite of the expected value, so a key
    // that was never written fails the check.
    EXPECT_TRUE(Settings::Value("cycleWindow/open", false).toBool());
    Window->close();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Settings::Value("cycleWindow/open", true).toBool());
    // Leaves the window open on purpose: the reinstallation below depends on the open state being
    // stored.
    Window->ViewAction->trigger();
    EXPECT_TRUE(Window->isVisible());

    // Open at the end of a run: the next run opens it again.
    Window.reset();
    Window = InstallCycleWindow(*Form);
    // It opens once the event loop runs, when the main window is up at its zoom.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window->isVisible(); }, 5000));
    EXPECT_EQ(Window->windowTitle(), QString("Диаграмма цикла"));
}

TEST_F(CycleWindowTest, RedrawsAtMostOncePerTick) {
    Window->Open();
    Form->Speed->setValue(100);
    struct TPaints : QObject {
        int Count = 0;
        bool eventFilter(QObject*, QEvent* Event) override {
            Count += Event->type() == QEvent::Paint;
            // Returning false lets the event go on to the diagram, so counting does not suppress
            // the painting.
            return false;
        }
    } Paints;
    Window->Diagram->installEventFilter(&Paints);
    for (int I = 0; I < 3; ++I) {
        Tick();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
    Window->Diagram->removeEventFilter(&Paints);
    // The lower bound keeps the test from passing when nothing is painted at all; the upper one is
    // one paint for each of the three ticks.
    EXPECT_GE(Paints.Count, 1);
    EXPECT_LE(Paints.Count, 3);
}

TEST_F(CycleWindowTest, PauseFreezesTheWindowAndResetClearsIt) {
    Window->Open();
    Window->ShowIdeal->setChecked(false); // the loop's own colours, undashed
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickCycles(1));
    Tick(3);
    Settle();
    EXPECT_GT(StrokePixels(stPower), 50);
    EXPECT_GT(StrokePixels(stExhaust), 50);
    EXPECT_NE(Window->Balance->Joules(TCycleBalanceView::rowHeat), QString("—"));
    const QImage Before = Picture();
    // Compared after the paused ticks: an unchanged version shows that the recorder took in
    // nothing, apart from what the picture shows.
    const std::uint64_t Version = Window->Recorder().Version();

    Form->Speed->setValue(0); // no steps: what a paused window does to the engine
    Tick(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->Recorder().Version(), Version);
    const QImage After = Picture();
    // The two pictures are written out only on a mismatch, to show what changed.
    if (After != Before) {
        Before.save(TestOutputPath("pause-before.png"));
        After.save(TestOutputPath("pause-after.png"));
    }
    EXPECT_EQ(After, Before);

    // Reset: a fresh engine replaces the window's one.
    auto Fresh = std::make_unique<TCarbEngine>();
    Fresh->SetStroke(stIntake);
    // The observers are notified directly, so this checks their response to a replaced engine
    // without going through the form's own reset control.
    for (TEngineObserver* Observer : Form->EngineObservers()) {
        Observer->EngineReplaced(*Fresh);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window->Recorder().HasComplete());
    EXPECT_EQ(Window->Balance->Joules(TCycleBalanceView::rowHeat), QString("—"));
    EXPECT_FALSE(Window->Balance->Note().isEmpty());
    // Zero is meaningful because the same counter found over 50 pixels of each colour before the
    // reset.
    EXPECT_EQ(StrokePixels(stPower), 0);
    EXPECT_EQ(StrokePixels(stExhaust), 0);
}

TEST_F(CycleWindowTest, TheBalanceTableShowsTheCyclesFigures) {
    Window->Open();
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickCycles(2));
    const TEnergyBalance B = EnergyBalance(Window->Recorder().LastComplete());
    QLocale Locale;
    // Group separators are off, so a figure of a thousand or more is expected as plain digits; the
    // decimal sign still follows the locale.
    Locale.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_EQ(Window->Balance->Joules(TCycleBalanceView::rowHeat),
              Locale.toString(static_cast<double>(B.HeatAdded), 'f', 2));
    // Heat added is the base of the percentages, hence exactly 100.
    EXPECT_EQ(Window->Balance->Percent(TCycleBalanceView::rowHeat), Locale.toString(100.0, 'f', 1));
    EXPECT_EQ(Window->Balance->Joules(TCycleBalanceView::rowNet),
              Locale.toString(static_cast<double>(B.NetWork), 'f', 2));
    // The balance holds efficiency as a fraction: 0.294 is expected as 29.4, with the locale's
    // decimal sign.
    EXPECT_EQ(Window->Balance->Percent(TCycleBalanceView::rowEfficiency),
              Locale.toString(static_cast<double>(B.Efficiency * 100), 'f', 1));
    EXPECT_EQ(Window->Balance->Percent(TCycleBalanceView::rowIdeal), Locale.toString(69.7, 'f', 1));
    EXPECT_EQ(Window->Balance->Joules(TCycleBalanceView::rowEfficiency), QString("—"));
    EXPECT_TRUE(Window->Balance->Note().isEmpty());

    // Ignition at the start of compression: no compression stroke, and the window says so.
    Form->PreDet->setValue(10);
    // The first cycle to complete may have begun under the old advance; the second has run wholly
    // under the new one.
    ASSERT_TRUE(TickCycles(2));
    EXPECT_EQ(Window->Balance->Joules(TCycleBalanceView::rowCompression), QString("—"));
    EXPECT_TRUE(Window->Balance->Note().contains("нет такта сжатия"));
}

TEST_F(CycleWindowTest, TheIdealLoopIsDashedAndSwitchable) {
    Window->Open();
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickCycles(1));
    EXPECT_TRUE(Window->Diagram->HasIdeal());
    EXPECT_TRUE(Window->ShowIdeal->isChecked());
    const QImage With = Picture();
    Window->ShowIdeal->click();
    EXPECT_FALSE(Window->Diagram->ShowIdeal());
    // No ticks come between the two pictures, so the recorded loop is the same in both and only
    // the switch can change them.
    QCoreApplication::processEvents();
    EXPECT_NE(Picture(), With);
    Window->ShowIdeal->click();
    EXPECT_TRUE(Window->Diagram->ShowIdeal());
}

TEST_F(CycleWindowTest, ZoomScalesTheFontsAndTheMinimumSizes) {
    const QSize Plain = Window->Diagram->minimumSize();
    const qreal Font = Window->Diagram->font().pointSizeF();
    Window->SetZoom(1.5);
    EXPECT_EQ(Window->Diagram->minimumSize(), Plain * 1.5);
    EXPECT_DOUBLE_EQ(Window->Diagram->font().pointSizeF(), Font * 1.5);
    // Returning to 1 must restore the original size, which holds only if each zoom scales the
    // unzoomed base; multiplying the current size by 1 would leave it at 1.5 times.
    Window->SetZoom(1);
    EXPECT_EQ(Window->Diagram->minimumSize(), Plain);
}

TEST_F(CycleWindowTest, Screenshots) {
    const struct {
        const char* Name;
        // The sliders count in tenths while the names give percent, so position 3 is saved as
        // advance30.
        int Advance;  // PreDet position, tenths
        int Throttle; // Axell position, tenths
    } Cases[] = {{"advance0", 0, 10},
                 {"advance30", 3, 10},
                 {"advance100", 10, 10},
                 {"throttle10", 0, 1},
                 {"throttle100", 0, 10}};
    Window->Open();
    Window->resize(1000, 560);
    Form->Speed->setValue(37);
    for (const auto& Case : Cases) {
        Form->PreDet->setValue(Case.Advance);
        Form->Axell->setValue(Case.Throttle);
        ASSERT_TRUE(TickCycles(2)) << Case.Name;
        // Stops a few ticks into the power stroke, so each picture is taken at a like point of the
        // cycle, with a complete one already recorded.
        ASSERT_TRUE(TickUntil(stPower));
        Tick(4);
        QCoreApplication::processEvents();
        EXPECT_TRUE(Picture().save(TestOutputPath(QString("cyclewindow-%1.png").arg(Case.Name))));
    }
    // The button beside «Detonate» in the main window.
    EXPECT_TRUE(Form->ClientArea->grab(QRect(408, 320, 209, 105))
                    .save(TestOutputPath("cyclewindow-button.png")));
}

} // namespace
