// The cycle window on the main window's engine: recording, the drawn loop, the balance, pause,
// reset, opening and its remembered state. Pictures land in the working folder as
// cyclewindow-<case>.png.
#include "ui/cycle/CycleWindow.h"

#include "MainUnitTestSupport.h"

#include "analysis/EnergyBalance.h"
#include "support/SettingsFileScope.h"
#include "support/TestOutput.h"
#include "ui/classroom/MainMenu.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

namespace {

class CycleWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        Window = InstallCycleWindow(*Form);
    }
    void TearDown() override {
        Window.reset();
        MainFormTest::TearDown();
    }
    // Ticks until Count more cycles have completed; false after Limit ticks.
    bool TickCycles(int Count, int Limit = 5000) {
        const std::uint64_t Target = Window->Recorder().CycleVersion() + Count;
        for (int I = 0; I < Limit && Window->Recorder().CycleVersion() < Target; ++I) {
            Tick();
        }
        Settle();
        return Window->Recorder().CycleVersion() >= Target;
    }
    // The coalesced redraw and the layout it may ask for.
    static void Settle() {
        for (int I = 0; I < 3; ++I) {
            QCoreApplication::processEvents();
        }
    }
    QImage Picture() { return Window->grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // How many pixels have the colour of Stroke in the left half of the plot, away from the
    // legend.
    int StrokePixels(TStroke Stroke) {
        const QImage Image =
            Window->Diagram->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb Wanted = TCycleDiagram::StrokeColor(Stroke).rgb();
        const QRect Plot = Window->Diagram->PlotRect().toRect();
        int Count = 0;
        for (int Y = Plot.top(); Y <= Plot.bottom(); ++Y) {
            for (int X = Plot.left(); X < Plot.center().x(); ++X) {
                Count += Image.pixel(X, Y) == Wanted;
            }
        }
        return Count;
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    std::unique_ptr<TCycleWindow> Window;
};

TEST_F(CycleWindowTest, RecordsTheWindowsCycleAsACliTraceOfTheSameSteps) {
    // The controls untouched: one step per tick, a cycle in about a thousand ticks.
    ASSERT_TRUE(TickCycles(1, 1100));
    const TCycleRecord& Cycle = Window->Recorder().LastComplete();
    const TRecordedStart Started = RecordStart([](TCarbEngine&) {});
    ASSERT_EQ(static_cast<long>(Cycle.Samples.size()), Started.Calls);
    TCarbEngine Trace; // a trace: the intake entry, then one call per row
    Trace.SetStroke(stIntake);
    for (long Step = 1; Step <= Started.Calls; ++Step) {
        Trace.Process(TCarbEngine::StepLength);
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
    EXPECT_EQ(Window->ViewAction->text(), QString("&Диаграмма цикла"));
    EXPECT_EQ(Window->ViewAction->shortcut(), QKeySequence(Qt::Key_F9));
    ASSERT_NE(Window->OpenButton, nullptr);
    EXPECT_EQ(Window->OpenButton->parentWidget(), Form->ClientArea);
    EXPECT_EQ(Window->OpenButton->geometry(), QRect(560, 336, 40, 40));
    EXPECT_FALSE(Window->OpenButton->icon().isNull());
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Window->isModal());

    QTest::mouseClick(Window->OpenButton, Qt::LeftButton);
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Settings::Value("cycleWindow/open", false).toBool());
    Window->close();
    EXPECT_FALSE(Window->isVisible());
    EXPECT_FALSE(Settings::Value("cycleWindow/open", true).toBool());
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
    const std::uint64_t Version = Window->Recorder().Version();

    Form->Speed->setValue(0); // no steps: what a paused window does to the engine
    Tick(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(Window->Recorder().Version(), Version);
    const QImage After = Picture();
    if (After != Before) {
        Before.save(TestOutputPath("pause-before.png"));
        After.save(TestOutputPath("pause-after.png"));
    }
    EXPECT_EQ(After, Before);

    // Reset: a fresh engine replaces the window's one.
    auto Fresh = std::make_unique<TCarbEngine>();
    Fresh->SetStroke(stIntake);
    for (TEngineObserver* Observer : Form->EngineObservers()) {
        Observer->EngineReplaced(*Fresh);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(Window->Recorder().HasComplete());
    EXPECT_EQ(Window->Balance->Joules(TCycleBalanceView::rowHeat), QString("—"));
    EXPECT_FALSE(Window->Balance->Note().isEmpty());
    EXPECT_EQ(StrokePixels(stPower), 0);
    EXPECT_EQ(StrokePixels(stExhaust), 0);
}

TEST_F(CycleWindowTest, TheBalanceTableShowsTheCyclesFigures) {
    Window->Open();
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickCycles(2));
    const TEnergyBalance B = EnergyBalance(Window->Recorder().LastComplete());
    QLocale Locale;
    Locale.setNumberOptions(QLocale::OmitGroupSeparator);
    EXPECT_EQ(Window->Balance->Joules(TCycleBalanceView::rowHeat),
              Locale.toString(static_cast<double>(B.HeatAdded), 'f', 2));
    EXPECT_EQ(Window->Balance->Percent(TCycleBalanceView::rowHeat), Locale.toString(100.0, 'f', 1));
    EXPECT_EQ(Window->Balance->Joules(TCycleBalanceView::rowNet),
              Locale.toString(static_cast<double>(B.NetWork), 'f', 2));
    EXPECT_EQ(Window->Balance->Percent(TCycleBalanceView::rowEfficiency),
              Locale.toString(static_cast<double>(B.Efficiency * 100), 'f', 1));
    EXPECT_EQ(Window->Balance->Percent(TCycleBalanceView::rowIdeal), Locale.toString(69.7, 'f', 1));
    EXPECT_EQ(Window->Balance->Joules(TCycleBalanceView::rowEfficiency), QString("—"));
    EXPECT_TRUE(Window->Balance->Note().isEmpty());

    // Ignition at the start of compression: no compression stroke, and the window says so.
    Form->PreDet->setValue(10);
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
    Window->SetZoom(1);
    EXPECT_EQ(Window->Diagram->minimumSize(), Plain);
}

TEST_F(CycleWindowTest, Screenshots) {
    const struct {
        const char* Name;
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

namespace {

// A note that appears under the table (here the negative loop work at «Д» = 60 %) takes room of
// its own: the window grows, and no row of the table gives up the height of its text.
TEST_F(CycleWindowTest, ANoteUnderTheBalanceLeavesEveryRowItsHeight) {
    Window->Open();
    Form->Speed->setValue(100);
    Form->PreDet->setValue(6);
    ASSERT_TRUE(TickCycles(2));
    ASSERT_TRUE(Window->Balance->Note().contains(TCycleBalanceView::NegativeLoopNote()))
        << Window->Balance->Note().toStdString();
    for (const QLabel* Label : Window->Balance->findChildren<QLabel*>()) {
        if (!Label->isVisible() || Label->text().isEmpty()) {
            continue;
        }
        const int Needed =
            Label->wordWrap() ? Label->heightForWidth(Label->width()) : Label->sizeHint().height();
        EXPECT_GE(Label->height(), Needed) << Label->text().toStdString();
    }
}

TEST_F(CycleWindowTest, TheBalanceNotesFiguresBeyondTheirBoundsAsTheCommandLineDoes) {
    Window->Open();
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickCycles(2));
    EXPECT_FALSE(Window->Balance->Note().contains("За физическим пределом"));
    // A ratio the window's controls do not reach, as a command line's --compression 90.
    Engine().SetCompression(90);
    ASSERT_TRUE(TickCycles(2));
    const TEnergyBalance B = EnergyBalance(Window->Recorder().LastComplete());
    ASSERT_TRUE(BeyondBounds(B).ThermalEfficiency);
    EXPECT_TRUE(Window->Balance->Note().contains("За физическим пределом"))
        << Window->Balance->Note().toStdString();
    EXPECT_TRUE(Window->Balance->Note().contains("КПД по тактам сжатия и расширения больше 100 %"));
    EXPECT_EQ(Window->Balance->Note(), TCycleBalanceView::BoundsNote(BeyondBounds(B)));

    // Every figure the rule names has its words in the note.
    TBeyondBounds All;
    All.Efficiency = All.ThermalEfficiency = All.LoopEfficiency = true;
    All.NetWorkWithoutHeat = All.PvWorkWithoutHeat = true;
    const QString Note = TCycleBalanceView::BoundsNote(All);
    for (const char* Words : {"КПД модели", "КПД по тактам сжатия и расширения", "индикаторный КПД",
                              "работа тактов", "работа за цикл", "явного шага"}) {
        EXPECT_TRUE(Note.contains(QString::fromUtf8(Words))) << Words;
    }
    EXPECT_TRUE(TCycleBalanceView::BoundsNote(TBeyondBounds{}).isEmpty());
}

} // namespace

namespace {

// Quitting closes the main window, then Qt closes every other window: the cycle window's state
// is the one the user left it in.
TEST_F(CycleWindowTest, QuittingKeepsTheStateTheUserLeftTheWindowIn) {
    EXPECT_EQ(Form->Menu->Quit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    const struct {
        const char* Name;
        bool Open; // the cycle window open when the program ends
        std::function<void(TMainForm&)> Quit;
    } Cases[] = {
        {"Ctrl+Q / «Выход», window open", true, [](TMainForm& F) { F.Menu->Quit->trigger(); }},
        {"closing the main window, window open", true, [](TMainForm& F) { F.close(); }},
        {"«Выход», window closed", false, [](TMainForm& F) { F.Menu->Quit->trigger(); }},
        {"closing the main window, window closed", false, [](TMainForm& F) { F.close(); }},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Form->show();
        Window->Open();
        if (!Case.Open) {
            Window->close(); // the user's own close
        }
        EXPECT_EQ(Settings::Value("cycleWindow/open", !Case.Open).toBool(), Case.Open);
        Case.Quit(*Form);
        EXPECT_FALSE(Form->isVisible());
        QApplication::closeAllWindows(); // what quitting does to the windows still open
        EXPECT_FALSE(Window->isVisible());
        EXPECT_EQ(Settings::Value("cycleWindow/open", !Case.Open).toBool(), Case.Open);
        // The next run.
        Window.reset();
        Form->show();
        Window = InstallCycleWindow(*Form);
        if (Case.Open) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return Window->isVisible(); }, 5000));
        } else {
            QCoreApplication::processEvents();
            EXPECT_FALSE(Window->isVisible());
        }
        Window->close();
    }
}

} // namespace

namespace {

// The background drawn once per completed cycle and copied on every redraw gives the very
// pixels that drawing all of it every time does, at the zooms a class uses.
TEST_F(CycleWindowTest, TheCachedBackgroundGivesTheSamePixelsAsDrawingItAll) {
    Window->Open();
    Form->Speed->setValue(100);
    for (const qreal Zoom : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << Zoom);
        Window->SetZoom(Zoom);
        for (const bool Ideal : {true, false}) {
            Window->ShowIdeal->setChecked(Ideal);
            for (const TStroke Stroke : {stCompression, stPower, stExhaust}) {
                ASSERT_TRUE(TickCycles(1));
                ASSERT_TRUE(TickUntil(Stroke));
                Settle();
                TCycleDiagram& Diagram = *Window->Diagram;
                ASSERT_TRUE(Diagram.Caching());
                const std::uint64_t Renders = Diagram.BackgroundRenders();
                const QImage Cached = Diagram.grab().toImage();
                const QImage CachedAgain = Diagram.grab().toImage();
                EXPECT_GT(Diagram.BackgroundRenders(), 0u);
                EXPECT_LE(Diagram.BackgroundRenders(), Renders + 1); // at most once for both
                Diagram.SetCaching(false);
                const QImage Direct = Diagram.grab().toImage();
                Diagram.SetCaching(true);
                ASSERT_EQ(Cached.size(), Direct.size());
                ASSERT_EQ(Cached.format(), Direct.format());
                if (Cached != Direct) {
                    Cached.save(QString("%1/cached.png").arg(Folder.path()));
                    Direct.save(QString("%1/direct.png").arg(Folder.path()));
                }
                EXPECT_TRUE(Cached == Direct) << "stroke " << int(Stroke) << " ideal " << Ideal;
                EXPECT_TRUE(CachedAgain == Cached);
                // Onto pictures of either format a backing store may have.
                for (const QImage::Format Format :
                     {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
                    QImage Through(Diagram.size(), Format), Whole(Diagram.size(), Format);
                    Diagram.render(&Through);
                    Diagram.SetCaching(false);
                    Diagram.render(&Whole);
                    Diagram.SetCaching(true);
                    EXPECT_TRUE(Through == Whole) << "format " << int(Format);
                }
                // The grab itself went through the image: switching back drew it once.
                const std::uint64_t Before = Diagram.BackgroundRenders();
                EXPECT_TRUE(Diagram.grab().toImage() == Cached);
                EXPECT_EQ(Diagram.BackgroundRenders(), Before + 1);
            }
        }
    }
}

// Steps within a cycle draw only what moves; a completed cycle the band its loops cover; a
// resize, a zoom and a change of language draw the background again.
TEST_F(CycleWindowTest, TheBackgroundIsDrawnAgainOnlyWhenItChanges) {
    Window->Open();
    Form->Speed->setValue(100);
    ASSERT_TRUE(TickCycles(2));
    TCycleDiagram& Diagram = *Window->Diagram;
    auto Paint = [&] {
        Settle();
        Diagram.repaint();
        return Diagram.BackgroundRenders();
    };
    std::uint64_t Renders = Paint();
    const std::uint64_t Cycle = Window->Recorder().CycleVersion();
    int Ticks = 0;
    for (; Ticks < 5 && Window->Recorder().CycleVersion() == Cycle; ++Ticks) {
        Tick();
        EXPECT_EQ(Paint(), Renders) << "tick " << Ticks;
    }
    EXPECT_EQ(Ticks, 5);
    // A completed cycle redraws the band its loops cover, or the whole background with the scale.
    const std::uint64_t Bands = Diagram.BandRenders();
    ASSERT_TRUE(TickCycles(1));
    EXPECT_GT(Paint() + Diagram.BandRenders(), Renders + Bands);
    Renders = Paint();
    Window->resize(Window->size() + QSize(40, 30));
    EXPECT_GT(Paint(), Renders);
    Renders = Paint();
    Window->SetZoom(1.5);
    EXPECT_GT(Paint(), Renders);
    Renders = Paint();
    QEvent Language(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&Diagram, &Language);
    EXPECT_GT(Paint(), Renders);
}

} // namespace

namespace {

// A tick asks to redraw only where the cycle in progress and the dot moved; a picture kept and
// painted over only there, as a backing store is, stays the whole picture drawn afresh.
TEST_F(CycleWindowTest, RedrawingOnlyTheChangedAreaKeepsTheWholePicture) {
    Window->Open();
    Window->resize(1000, 560);
    TCycleDiagram& Diagram = *Window->Diagram;
    for (const qreal Zoom : {1.0, 2.0}) {
        SCOPED_TRACE(testing::Message() << "zoom " << Zoom);
        Window->SetZoom(Zoom);
        Form->Speed->setValue(7);
        ASSERT_TRUE(TickCycles(2));
        Settle();
        QImage Kept(Diagram.size(), QImage::Format_RGB32);
        Diagram.render(&Kept);
        int Partial = 0;
        const std::uint64_t Cycles = Window->Recorder().CycleVersion();
        for (int I = 0; I < 400; ++I) { // through stroke changes and a completed cycle
            Tick();
            Settle();
            const QRect Dirty = Diagram.DirtyArea();
            ASSERT_FALSE(Dirty.isEmpty());
            Partial += Dirty != Diagram.rect();
            Diagram.render(&Kept, Dirty.topLeft(), QRegion(Dirty));
            QImage Whole(Diagram.size(), QImage::Format_RGB32);
            Diagram.render(&Whole);
            if (Kept != Whole) {
                Kept.save(QString("%1/kept.png").arg(Folder.path()));
                Whole.save(QString("%1/whole.png").arg(Folder.path()));
                FAIL() << "tick " << I << ", stroke " << int(Engine().FStroke);
            }
        }
        EXPECT_GT(Window->Recorder().CycleVersion(), Cycles);
        EXPECT_GT(Partial, 300); // nearly every tick redraws only a part
    }
}

} // namespace
