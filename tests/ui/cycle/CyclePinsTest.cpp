// Pinned cycles in the cycle window: drawn in their own colours, tabulated as their settings
// say, kept through «Сброс», up to four, cleared by «Открепить все», and drawn into the cached
// background so that a tick costs what it did.
#include "MainUnitTestSupport.h"

#include "analysis/EnergyBalance.h"
#include "analysis/IdealCycle.h"
#include "support/SettingsFileScope.h"
#include "support/TestOutput.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

// Drives a cycle window installed on the main form through pinning, unpinning, reset, zoom and
// language changes, and checks the outcome in the pin list, the balance table, the unpin menu and
// the painted pixels. The fixture opens the window, ticks the form until the recorder has counted
// enough cycles, and then lets the event queue run so that deferred updates are visible to the
// checks. Tests that replace the available screen area or the language put them back at their end,
// because both reach beyond the fixture.
class CyclePinsTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        Window = InstallCycleWindow(*Form);
        Window->Open();
        Form->Speed->setValue(100);
    }
    void TearDown() override {
        // The window was installed on Form, so it is released before the base fixture tears down.
        Window.reset();
        MainFormTest::TearDown();
    }
    // The target is relative to the current count: at version 2 with Count 2 it waits for version
    // 4. The cap of 500 ticks turns a stalled engine into a false result instead of a hang, so
    // callers assert on it. After a setting change tests ask for at least two cycles, since the
    // one in progress began under the old setting.
    bool TickCycles(int Count) {
        const std::uint64_t Target = Window->Recorder().CycleVersion() + Count;
        for (int I = 0; I < 500 && Window->Recorder().CycleVersion() < Target; ++I) {
            Tick();
        }
        Settle();
        return Window->Recorder().CycleVersion() >= Target;
    }
    // Several passes, because handling one event may post another, such as a repaint after a
    // layout change.
    static void Settle() {
        for (int I = 0; I < 3; ++I) {
            QCoreApplication::processEvents();
        }
    }
    // Pixels of the diagram near Color (the pens are smoothed).
    int PixelsOf(const QColor& Color) {
        const QImage Image =
            Window->Diagram->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int Count = 0;
        for (int Y = 0; Y < Image.height(); ++Y) {
            for (int X = 0; X < Image.width(); ++X) {
                const QColor P = Image.pixelColor(X, Y);
                // Each comparison adds 0 or 1. All three channels must be less than 16 away, so a
                // channel of 200 accepts 185 to 215.
                Count += std::abs(P.red() - Color.red()) < 16 &&
                         std::abs(P.green() - Color.green()) < 16 &&
                         std::abs(P.blue() - Color.blue()) < 16;
            }
        }
        return Count;
    }
    // A figure as the balance table writes it.
    static QString Shown(Extended Value, int Decimals) {
        // The default locale supplies the decimal mark, but thousands are not grouped: 1234.5
        // keeps its four leading digits together.
        QLocale Locale;
        Locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return Locale.toString(static_cast<double>(Value), 'f', Decimals);
    }

    // Declaration order matters: SettingsFile takes its path from Folder, so Folder is built first
    // and destroyed after it.
    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    std::unique_ptr<TCycleWindow> Window;
};

TEST_F(CyclePinsTest, AdvanceZeroAndThirtyPinnedSideBySide) {
    EXPECT_FALSE(Window->Pin()) << "no complete cycle yet";
    // A zero baseline, so that pixels of this colour counted later can only come from the pin.
    EXPECT_EQ(PixelsOf(PinColor(0)), 0);
    ASSERT_TRUE(TickCycles(2));
    ASSERT_TRUE(Window->Pin());
    // The control counts in tens of per cent: 3 appears as 30 % in the second pin's label.
    Form->PreDet->setValue(3);
    ASSERT_TRUE(TickCycles(2));
    ASSERT_TRUE(Window->Pin());
    Settle();
    ASSERT_EQ(Window->Pins().size(), 2u);
    EXPECT_EQ(Window->Pins()[0].Label(), "ε = 6, Д = 0 %, Г = 100 %, как задано, одноатомный газ");
    EXPECT_EQ(Window->Pins()[1].Label(), "ε = 6, Д = 30 %, Г = 100 %, как задано, одноатомный газ");
    EXPECT_GT(PixelsOf(PinColor(0)), 20);
    EXPECT_GT(PixelsOf(PinColor(1)), 20);
    EXPECT_TRUE(Window->grab().save(TestOutputPath("cyclewindow-pins.png")));
    // One column per pin, each the figures of its own cycle.
    ASSERT_EQ(Window->Balance->PinColumns(), 2u);
    for (std::size_t C = 0; C < 2; ++C) {
        const TEnergyBalance& B = Window->Pins()[C].Balance;
        EXPECT_EQ(Window->Balance->PinText(C, TCycleBalanceView::rowHeat), Shown(B.HeatAdded, 2));
        EXPECT_EQ(Window->Balance->PinText(C, TCycleBalanceView::rowEfficiency),
                  Shown(B.Efficiency * 100, 1));
        // Row -1 is the column's heading, numbered from 1, so column 0 reads "■ 1".
        EXPECT_EQ(Window->Balance->PinText(C, -1), QString("■ %1").arg(C + 1));
    }
    // The columns must differ, which shows that the pins hold two distinct cycles and not the
    // latest one twice.
    EXPECT_NE(Window->Balance->PinText(0, TCycleBalanceView::rowEfficiency),
              Window->Balance->PinText(1, TCycleBalanceView::rowEfficiency));
    // The unpin menu names both, and «Открепить все».
    const QList<QAction*> Items = Window->UnpinMenu->actions();
    ASSERT_EQ(Items.size(), 4);
    EXPECT_EQ(Items[1]->text(),
              "Открепить 2: ε = 6, Д = 30 %, Г = 100 %, как задано, одноатомный газ");
    EXPECT_EQ(Items[3]->text(), "Открепить все");
}

TEST_F(CyclePinsTest, PinsSurviveResetAndOpenAllClearsThem) {
    ASSERT_TRUE(TickCycles(2));
    ASSERT_TRUE(Window->Pin());
    Form->ResetSimulation();
    Settle();
    ASSERT_EQ(Window->Pins().size(), 1u);
    // The recorder has no complete cycle after the reset, so the curve and the column checked next
    // must come from what the pin itself keeps.
    EXPECT_FALSE(Window->Recorder().HasComplete());
    EXPECT_GT(PixelsOf(PinColor(0)), 20);
    EXPECT_EQ(Window->Balance->PinColumns(), 1u);
    Window->UnpinMenu->actions().back()->trigger(); // «Открепить все»
    Settle();
    EXPECT_TRUE(Window->Pins().empty());
    EXPECT_EQ(Window->Balance->PinColumns(), 0u);
    EXPECT_EQ(PixelsOf(PinColor(0)), 0);
    EXPECT_FALSE(Window->UnpinButton->isEnabled());
}

TEST_F(CyclePinsTest, UpToFourEachKeepingItsColourAndANewRatioShowsInItsIdealEfficiency) {
    Form->Compression->Choose(8);
    ASSERT_TRUE(TickCycles(3));
    // No ticks run between these pins: the same cycle may be pinned repeatedly, and only the limit
    // of four refuses the fifth.
    for (int I = 0; I < 4; ++I) {
        ASSERT_TRUE(Window->Pin()) << I;
    }
    EXPECT_FALSE(Window->Pin());
    EXPECT_FALSE(Window->PinButton->isEnabled());
    EXPECT_EQ(Window->Pins()[0].Label(), "ε = 8, Д = 0 %, Г = 100 %, как задано, одноатомный газ");
    EXPECT_EQ(Window->Balance->PinText(0, TCycleBalanceView::rowIdeal),
              Shown(OttoEfficiency(8) * 100, 1));
    // Position and colour slot part ways here. Removing the pin at 1 leaves slots 0, 2, 3, so
    // position 1 now holds slot 2; the next pin goes to the end but takes the free slot, giving 0,
    // 2, 3, 1.
    Window->Unpin(1);
    ASSERT_EQ(Window->Pins().size(), 3u);
    EXPECT_EQ(Window->Pins()[1].Slot, 2) << "the others keep their colours";
    ASSERT_TRUE(Window->Pin());
    EXPECT_EQ(Window->Pins().back().Slot, 1) << "the free colour is taken again";
}

// Four pins widen the balance by four columns: a window against the screen's right edge is
// moved back onto the screen, whatever its width now.
TEST_F(CyclePinsTest, AWindowWidenedByPinsStaysWhollyOnTheScreen) {
    const QRect Screen(0, 0, 1280, 1024);
    // A fixed area makes the result independent of the real monitor. The lambda holds its own copy
    // of Screen.
    SetAvailableAreaSource([Screen](const QWidget&) { return Screen; });
    Form->show();
    Form->move(Screen.topLeft());
    Window->hide();
    Window->Open(); // placed on this screen
    ASSERT_TRUE(TickCycles(2));
    // QRect::right() is left + width - 1, here 1279, hence the + 1: a frame 700 wide would go to x
    // = 580 and end flush with the edge.
    Window->move(Screen.right() + 1 - Window->frameGeometry().width(), 0);
    Settle();
    const int Before = Window->frameGeometry().width();
    for (int I = 0; I < 4; ++I) {
        ASSERT_TRUE(Window->Pin()) << I;
    }
    Settle();
    // Without actual growth the containment check below would prove nothing.
    EXPECT_GT(Window->frameGeometry().width(), Before);
    EXPECT_TRUE(Screen.contains(Window->frameGeometry()))
        << Window->frameGeometry().x() << "+" << Window->frameGeometry().width();
    SetAvailableAreaSource(nullptr);
}

TEST_F(CyclePinsTest, ATickDrawsNoBackgroundWithPins) {
    ASSERT_TRUE(TickCycles(2));
    ASSERT_TRUE(Window->Pin());
    ASSERT_TRUE(Window->Pin());
    // This tick absorbs the redraw that the new pins cause, before the render count is read.
    Tick();
    Settle();
    const std::uint64_t Renders = Window->Diagram->BackgroundRenders();
    const std::uint64_t Cycle = Window->Recorder().CycleVersion();
    for (int I = 0; I < 3; ++I) {
        Tick();
        Settle();
    }
    // The comparison of renders is meant for ticks within one cycle, so a cycle completing during
    // the three ticks fails the test here.
    ASSERT_EQ(Window->Recorder().CycleVersion(), Cycle);
    EXPECT_EQ(Window->Diagram->BackgroundRenders(), Renders);
}

// Each pin's label names its model and gas, so that a monatomic and an air cycle of the same
// settings are told apart; the legend keeps every label whole inside the diagram at every zoom
// and in either language.
TEST_F(CyclePinsTest, PinLabelsNameTheModelAndGasAndStayWholeAtEveryZoom) {
    Form->PreDet->setValue(5); // 50 %
    ASSERT_TRUE(TickCycles(2));
    ASSERT_TRUE(Window->Pin());
    Form->Model->Choose({TModel::Refined, TGas::Air});
    ASSERT_TRUE(TickCycles(2));
    ASSERT_TRUE(Window->Pin());
    Form->Model->Choose({TModel::Refined, TGas::Monatomic});
    ASSERT_TRUE(TickCycles(2));
    ASSERT_TRUE(Window->Pin());
    // The same cycle again, only to fill the fourth place and make the legend as tall as pins can
    // make it.
    ASSERT_TRUE(Window->Pin());
    Settle();
    ASSERT_EQ(Window->Pins().size(), 4u);
    EXPECT_EQ(Window->Pins()[0].Label(), "ε = 6, Д = 50 %, Г = 100 %, как задано, одноатомный газ");
    EXPECT_EQ(Window->Pins()[1].Label(), "ε = 6, Д = 50 %, Г = 100 %, уточнённая, воздух");
    EXPECT_EQ(Window->Pins()[2].Label(), "ε = 6, Д = 50 %, Г = 100 %, уточнённая, одноатомный газ");
    EXPECT_EQ(Window->UnpinMenu->actions()[1]->text(),
              "Открепить 2: ε = 6, Д = 50 %, Г = 100 %, уточнённая, воздух");
    // A screen that takes the window with four pins at every zoom.
    SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 3840, 2160); });
    for (const TLanguage Language : EveryLanguage()) {
        ASSERT_TRUE(SetLanguage(Language));
        for (const qreal Zoom : {1.0, 1.5, 2.0}) {
            Window->SetZoom(Zoom);
            Settle();
            const QStringList Texts = Window->Diagram->LegendTexts();
            // The legend may hold other entries besides the four pins; the pins come last, so its
            // final text is the last pin's label.
            ASSERT_GE(Texts.size(), 4);
            EXPECT_EQ(Texts.back(), Window->Pins().back().Label());
            const QRectF Box = Window->Diagram->LegendArea();
            const QRectF Inside = QRectF(Window->Diagram->rect());
            EXPECT_TRUE(Inside.contains(Box))
                << Zoom << ": " << Box.left() << "+" << Box.width() << " in " << Inside.width();
            // Every label within the box: the widest one sets its width.
            EXPECT_EQ(Window->Diagram->font().pointSizeF(), 9 * Zoom);
            // Measured with the diagram's own font, just checked to scale with the zoom (18 points
            // at 2.0), so text and box widths are comparable.
            const QFontMetricsF Metrics(Window->Diagram->font());
            for (const QString& Text : Texts) {
                EXPECT_LT(Metrics.horizontalAdvance(Text), Box.width()) << Text.toStdString();
            }
            // The language code and the zoom in per cent (100, 150, 200) keep each picture from
            // overwriting another.
            Window->grab().save(TestOutputPath(QStringLiteral("cyclewindow-pins-%1-%2.png")
                                                   .arg(LanguageCode(Language))
                                                   .arg(Zoom * 100)));
        }
    }
    // Language, zoom and screen area go back to their usual values, so that later tests do not
    // inherit the last ones of the loop.
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    Window->SetZoom(1);
    SetAvailableAreaSource(nullptr);
}

} // namespace
