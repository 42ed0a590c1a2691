// What assistive technology reads from the windows, through Qt's accessibility interface.
#include "LanguageTestSupport.h"

#include "platform/DXDraw.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/common/NumberFormat.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleValueInterface>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolButton>

namespace {

// Goes through the interface Qt hands to assistive technology rather than the widget's own
// properties. An object without an interface reads as an empty string, so a check for non-empty
// text fails for it too.
QString Read(QObject* Object, QAccessible::Text What) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
    return Interface != nullptr ? Interface->text(What) : QString();
}

// The widgets the keyboard can reach, as a screen reader meets them.
QList<QWidget*> Focusable(QWidget& Window) {
    // The search is recursive but leaves out the window itself. Visibility in Qt depends on the
    // ancestors, so nothing is found in a window that has not been shown.
    QList<QWidget*> Found;
    for (QWidget* Widget : Window.findChildren<QWidget*>()) {
        // A widget with a focus proxy passes its focus on to another widget, so it is not a stop
        // of its own. Widgets whose window is a menu are left out as well, since menus are
        // children of the window that owns them.
        if (Widget->focusPolicy() != Qt::NoFocus && Widget->isEnabled() && Widget->isVisible() &&
            Widget->focusProxy() == nullptr && qobject_cast<QMenu*>(Widget->window()) == nullptr) {
            Found << Widget;
        }
    }
    return Found;
}

// Bar is the key into the test's map of sliders. Position is the raw slider value, so the text for
// the same case may show ten times as much: PreDet at 3 is described as 30 %.
struct TTrackBarCase {
    const char* Bar;
    int Position;
    QString Russian;
    QString English;
};

} // namespace

// Adds nothing to LanguageTest; it only gives these tests a suite name of their own.
class AccessibilityTest : public LanguageTest {};

TEST_F(AccessibilityTest, EveryFocusableWidgetHasANameAndADescriptionInEitherLanguage) {
    // Shown, so that only what the user can reach counts (a tab bar's scroll buttons hide).
    Main->show();
    Graph->show();
    Cycle->show();
    // Keyed by the widget's address, so the comparison works because the same widget objects live
    // through the language switch.
    QMap<QWidget*, QString> RussianNames;
    // Russian has to come first: its pass fills RussianNames, and the English pass compares
    // against it.
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        for (QWidget* Window :
             {static_cast<QWidget*>(Main.get()), static_cast<QWidget*>(Graph.get()),
              static_cast<QWidget*>(Cycle.get())}) {
            // Collected anew for each language and window. The minimum sizes asserted below keep
            // the loop from passing without having checked anything if the filter finds too few
            // widgets.
            const QList<QWidget*> Widgets = Focusable(*Window);
            // The main window's bars, buttons and surfaces with the cycle window's button; the
            // chart window's tabs, modes, check box, export buttons and chart; the check box.
            ASSERT_GE(Widgets.size(), Window == Main.get() ? 9 : Window == Graph.get() ? 8 : 1);
            for (QWidget* Widget : Widgets) {
                const QString Name = Read(Widget, QAccessible::Name);
                const QString Description = Read(Widget, QAccessible::Description);
                const std::string Where = Widget->metaObject()->className();
                EXPECT_FALSE(Name.isEmpty()) << Where;
                // Qt's tab-bar interface reads out the current tab and no description: the
                // tab bar's own description waits for an interface of ours.
                const QString Told = qobject_cast<QTabBar*>(Widget) != nullptr
                                         ? Widget->accessibleDescription()
                                         : Description;
                EXPECT_FALSE(Told.isEmpty()) << Where << " " << Name.toStdString();
                if (Language == TLanguage::Russian) {
                    RussianNames[Widget] = Name;
                } else {
                    // Name and description are joined so that one check catches a Russian remnant
                    // in either.
                    EXPECT_FALSE(HasCyrillic(Name + Told)) << Name.toStdString();
                    // Catches a name left untranslated even where it holds no Cyrillic letters.
                    // For a widget not met in the Russian pass, value() gives an empty string, and
                    // the check then says no more than that the name is not empty.
                    EXPECT_NE(Name, RussianNames.value(Widget)) << Where;
                }
            }
        }
    }
}

TEST_F(AccessibilityTest, TheSurfacesAndTheChartSayWhatTheyAre) {
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Read(Main->MainScreen, QAccessible::Name), QStringLiteral("Cylinder"));
    EXPECT_EQ(Read(Main->PV, QAccessible::Name), QStringLiteral("PV diagram"));
    // Then its scale and current point (ReadoutAccessTest).
    EXPECT_TRUE(
        Read(Main->PV, QAccessible::Description)
            .startsWith(QStringLiteral("Pressure against volume over the last 50 frames; ")));
    EXPECT_EQ(Read(Main->SpeedButton1, QAccessible::Name), QStringLiteral("Efficiency charts"));
    EXPECT_EQ(Read(Main->Button1, QAccessible::Name), QStringLiteral("Ignite the mixture"));
    EXPECT_EQ(Read(Graph->Chart1, QAccessible::Name), QStringLiteral("Efficiency chart"));
    // No sweep has been run in this test, so the description has no points to read. The part
    // before the colon is the same in both languages; only the words after it change.
    EXPECT_EQ(Read(Graph->Chart1, QAccessible::Description), QStringLiteral("xxx: no points"));
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_EQ(Read(Main->MainScreen, QAccessible::Name), QStringLiteral("Цилиндр"));
    EXPECT_EQ(Read(Graph->Chart1, QAccessible::Description), QStringLiteral("xxx: точек нет"));
}

// Qt names the tab strip's scroll buttons once, when the strip is made: they follow a switch.
TEST_F(AccessibilityTest, TheTabStripsScrollButtonsAreNamedInTheInterfacesLanguage) {
    // Direct children only, so tool buttons deeper inside the tab pages are not counted with the
    // strip's own two.
    const QList<QToolButton*> Buttons =
        Graph->Tabs->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(Buttons.size(), 2);
    // English comes twice, so a switch away and back is covered as well as the first one.
    const struct {
        TLanguage Language;
        QStringList Names;
    } Cases[] = {
        {TLanguage::English, {"Scroll left", "Scroll right"}},
        {TLanguage::Russian, {"Прокрутить влево", "Прокрутить вправо"}},
        {TLanguage::English, {"Scroll left", "Scroll right"}},
    };
    for (const auto& Case : Cases) {
        ASSERT_TRUE(SetLanguage(Case.Language));
        QStringList Names;
        for (QToolButton* Button : Buttons) {
            Names << Read(Button, QAccessible::Name);
        }
        Names.sort(); // «Прокрутить в…» and "Scroll …" sort left before right
        EXPECT_EQ(Names, Case.Names) << LanguageCode(Case.Language).toStdString();
    }
}

// The ideal cycle's note shows its power as a superscript; a reader hears it in words.
TEST_F(AccessibilityTest, TheIdealCyclesNoteSaysItsFormulaInWords) {
    // The exponent is 1 − γ: 1 − 5/3 = −2/3 for a monatomic gas and 1 − 1.4 = −0.4 for air. The
    // decimal separator follows the language. Said is only the beginning of the text, up to the
    // first semicolon.
    const struct {
        TGas Gas;
        TLanguage Language;
        QString Said;
    } Cases[] = {
        {TGas::Monatomic, TLanguage::Russian,
         "КПД идеального цикла: 1 минус r в степени минус две третьих; "},
        {TGas::Monatomic, TLanguage::English,
         "Ideal cycle efficiency: 1 minus r to the power minus two thirds; "},
        {TGas::Air, TLanguage::Russian, "КПД идеального цикла: 1 минус r в степени минус 0,4; "},
        {TGas::Air, TLanguage::English,
         "Ideal cycle efficiency: 1 minus r to the power minus 0.4; "},
    };
    QLabel* Note = Graph->Instrument->GammaNote;
    for (const auto& Case : Cases) {
        // The gas is chosen before the language, so the text read below is the one left after the
        // switch, which has to keep the gas.
        Graph->Instrument->ShowGas(Case.Gas);
        ASSERT_TRUE(SetLanguage(Case.Language));
        const QString Said = Read(Note, QAccessible::Name);
        EXPECT_TRUE(Said.startsWith(Case.Said)) << Said.toStdString();
        // Neither the typographic minus nor the Greek letter may be left for a reader to
        // pronounce, and a "<" would mean that the markup of the superscript had leaked into the
        // spoken text.
        EXPECT_FALSE(Said.contains(u'−') || Said.contains(u'γ') || Said.contains(u'<'))
            << Said.toStdString();
        // The note shown keeps its formula.
        EXPECT_TRUE(Note->text().contains(QStringLiteral("<sup>")));
    }
}

TEST_F(AccessibilityTest, EachTrackBarTellsItsPositionWithItsUnit) {
    const TTrackBarCase Cases[] = {
        {"Speed", 1, "Шагов двигателя по 0,5 мкс за кадр: 1",
         "Engine steps of 0.5 µs per frame: 1"},
        {"Speed", 0, "Шагов двигателя по 0,5 мкс за кадр: 0",
         "Engine steps of 0.5 µs per frame: 0"},
        {"Speed", 100, "Шагов двигателя по 0,5 мкс за кадр: 100",
         "Engine steps of 0.5 µs per frame: 100"},
        {"PreDet", 0, "Опережение зажигания: 0 %", "Ignition advance: 0 %"},
        {"PreDet", 3, "Опережение зажигания: 30 %", "Ignition advance: 30 %"},
        {"PreDet", 10, "Опережение зажигания: 100 %", "Ignition advance: 100 %"},
        {"Axell", 1, "Доля теплоты сгорания: 10 %", "Fraction of the heat of combustion: 10 %"},
        {"Axell", 10, "Доля теплоты сгорания: 100 %", "Fraction of the heat of combustion: 100 %"},
    };
    // The cases name their bar by a string, which also serves in the failure message. A name
    // missing from this map would give a null slider, dereferenced right below, so each new case
    // needs its bar here.
    const QMap<QString, QSlider*> Bars = {
        {"Speed", Main->Speed}, {"PreDet", Main->PreDet}, {"Axell", Main->Axell}};
    for (const TTrackBarCase& Case : Cases) {
        QSlider* Bar = Bars.value(QLatin1String(Case.Bar));
        // Set once for both languages, so the second description has to come from the language
        // switch alone, with no change of value to prompt it.
        Bar->setValue(Case.Position);
        for (const TLanguage Language : {TLanguage::English, TLanguage::Russian}) {
            ASSERT_TRUE(SetLanguage(Language));
            QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Bar);
            ASSERT_NE(Interface, nullptr);
            EXPECT_EQ(Interface->role(), QAccessible::Slider);
            // Asserted rather than expected because the next check dereferences it.
            ASSERT_NE(Interface->valueInterface(), nullptr);
            // In the bar's unit: steps a frame, or per cent for «Д» and «Г».
            EXPECT_EQ(Interface->valueInterface()->currentValue().toInt(),
                      Bar == Main->Speed ? Case.Position : Case.Position * 10);
            EXPECT_EQ(Interface->text(QAccessible::Description),
                      Language == TLanguage::English ? Case.English : Case.Russian)
                << Case.Bar << " at " << Case.Position;
        }
    }
}

TEST_F(AccessibilityTest, TheSpeedDescriptionFollowsTheAutomaticSpeed) {
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    Main->AutoSpeed->click(); // before the first cycle: 100 steps per frame
    EXPECT_EQ(Main->Speed->value(), 100);
    // The value was changed by the program, not by dragging the bar, and the description has to
    // follow all the same.
    EXPECT_EQ(Read(Main->Speed, QAccessible::Description),
              QStringLiteral("Engine steps of 0.5 µs per frame: 100"));
}

TEST_F(AccessibilityTest, TheChartDescriptionReadsThePointsOfTheLastSweep) {
    // Checking the mode is what fills the chart: the description read next already lists points.
    Graph->Cmp->setChecked(true);
    const QString Russian = Read(Graph->Chart1, QAccessible::Description);
    ASSERT_TRUE(Russian.startsWith(QStringLiteral("КПД-сжатие: при 3 — ")))
        << Russian.toStdString();
    // The points, then the «сейчас» point: the engine's own ratio, 6; then what the sweep holds.
    const QStringList Sentences = Russian.split(QStringLiteral(". "));
    // The split is on a full stop followed by a space, so a decimal separator inside a figure does
    // not cut a sentence. The count is asserted because the sentences are indexed below.
    ASSERT_EQ(Sentences.size(), 3) << Russian.toStdString();
    EXPECT_EQ(Sentences[2], QStringLiteral("Развёртка при Д = 0 %, Г = 100 %"));
    // As a point's tooltip and the arrow keys give it: one decimal, the locale's separator (the
    // curve itself is drawn at whole per cents).
    const auto Tip = [this](int I) {
        // Takes the tooltip's second line and drops its label up to the first colon, leaving just
        // the figure.
        return Graph->Instrument->TipFor(Graph->DataSeries, I)
            .section(QLatin1Char('\n'), 1, 1)
            .section(QStringLiteral(": "), 1);
    };
    // The points start at ratio 3, so index 3 is ratio 3 + 3 = 6, the engine's own. The first
    // three characters, "6, ", are split off again below to put the curve's name between the ratio
    // and its figure.
    const QString Now = QStringLiteral("6, ") + Tip(3);
    EXPECT_EQ(Sentences[1], QStringLiteral("Отметка «сейчас», настройка главного окна: ") +
                                Now.left(3) + QStringLiteral("КПД-сжатие ") + Now.mid(3));
    // Drops the heading before the first colon, then cuts the list into single points.
    const QStringList Points =
        Sentences[0].section(QStringLiteral(": "), 1).split(QStringLiteral("; "));
    ASSERT_EQ(Points.size(), 8);
    for (int I = 0; I < 8; ++I) {
        // Index 0 is ratio 3 and index 7 is ratio 10.
        EXPECT_EQ(Points[I], QStringLiteral("при %1 — %2").arg(I + 3).arg(Tip(I)));
    }
    // No new sweep is made here: the description has to be reworded from the points already held.
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    const QString English = Read(Graph->Chart1, QAccessible::Description);
    // Built from the Russian sentence by exchanging the words only, so the figures must come out
    // character for character the same, decimal separator included.
    EXPECT_EQ(English, QStringLiteral("Efficiency vs. compression: ") +
                           Sentences[0]
                               .section(QStringLiteral(": "), 1)
                               .replace(QStringLiteral("при "), QStringLiteral("at ")) +
                           QStringLiteral(". The \"now\" mark, the main window's setting: ") +
                           Now.left(3) + QStringLiteral("Efficiency vs. compression ") +
                           Now.mid(3) + QStringLiteral(". Sweep at A = 0 %, Th = 100 %"));
    // Another mode replaces the points, and here the horizontal values carry a per cent sign,
    // running from 0% to 100%.
    Graph->PreDet->setChecked(true);
    EXPECT_TRUE(Read(Graph->Chart1, QAccessible::Description)
                    .startsWith(QStringLiteral("Efficiency vs. ignition advance: at 0% — ")));
    EXPECT_TRUE(
        Read(Graph->Chart1, QAccessible::Description).contains(QStringLiteral("; at 100% — ")));
}

// The tool buttons take no focus (their keys reach the actions), but a screen reader meets them.
TEST_F(AccessibilityTest, TheToolButtonsAndTheCycleWindowSayWhatTheyDo) {
    struct TCase {
        QWidget* Widget;
        QString Russian;
        QString English;
    };
    // The widgets are looked up once, before any switch, so each must be renamed in place and not
    // made anew.
    const TCase Cases[] = {
        {Main->Classroom->PauseButton, "Пауза", "Pause"},
        {Main->Classroom->StepButton, "Шаг", "Step"},
        {Main->Classroom->ResetButton, "Сброс", "Reset"},
        {Cycle->OpenButton, "Диаграмма цикла", "Cycle diagram"},
        {Cycle->Diagram, "Диаграмма цикла", "Cycle diagram"},
        {Cycle->Balance, "Баланс энергии", "Energy balance"},
        {Graph->Instrument->CopyButton, "Копировать график", "Copy the chart"},
    };
    // Russian comes last on purpose: the pause button's texts after the loop are expected in
    // Russian.
    for (const TLanguage Language : {TLanguage::English, TLanguage::Russian}) {
        ASSERT_TRUE(SetLanguage(Language));
        for (const TCase& Case : Cases) {
            const bool English = Language == TLanguage::English;
            EXPECT_EQ(Read(Case.Widget, QAccessible::Name), English ? Case.English : Case.Russian);
            const QString Description = Read(Case.Widget, QAccessible::Description);
            // Checked on its own because an empty description has no Cyrillic letters and would
            // pass the next check in English.
            EXPECT_FALSE(Description.isEmpty()) << Case.English.toStdString();
            EXPECT_EQ(HasCyrillic(Description), !English) << Description.toStdString();
        }
    }
    // The pause button names what a press does now.
    Main->Classroom->PauseAction->trigger();
    EXPECT_EQ(Read(Main->Classroom->PauseButton, QAccessible::Name), QStringLiteral("Пуск"));
    EXPECT_EQ(Read(Main->Classroom->PauseButton, QAccessible::Description),
              QStringLiteral("Пуск: продолжить (F5)"));
}

// A focused drawing surface shows a frame over its picture; the picture is not touched.
TEST_F(AccessibilityTest, AFocusedSurfaceShowsAFrameAndKeepsItsPicture) {
    Main->show();
    Main->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the focus checks below depend
    // on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Main.get()));
    for (TDXDraw* Surface : {Main->MainScreen, Main->PV}) {
        // The focus is parked on a button first, so that the reference picture is taken without
        // the frame.
        Main->Button1->setFocus();
        ASSERT_FALSE(Surface->hasFocus());
        // A deep copy, so that the later comparison does not share pixels with the surface.
        const QImage Presented = Surface->Presented().copy();
        // Both sides are brought to one format, so that only the pixels are compared.
        const QImage Plain = Surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Plain, Presented.convertToFormat(QImage::Format_RGB32));
        Surface->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Surface->hasFocus());
        const QImage Framed = Surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Surface->Presented(), Presented);
        // White 2 px wide at the very edge, all round; inside the frame (2 px of black dashes)
        // the picture as presented.
        const int W = Framed.width();
        // The points below probe both pixels of the white band, offsets 0 and 1, on each of the
        // four sides, plus the top left corner.
        const int H = Framed.height();
        for (const QPoint At :
             {QPoint(0, 0), QPoint(W / 2, 0), QPoint(W - 1, H / 2), QPoint(W / 2, H - 1),
              QPoint(0, H / 2), QPoint(1, 1), QPoint(W / 2, 1), QPoint(W - 2, H / 2),
              QPoint(W / 2, H - 2), QPoint(1, H / 2)}) {
            EXPECT_EQ(Framed.pixel(At), qRgb(255, 255, 255)) << At.x() << ", " << At.y();
        }
        // The frame takes 2 px of white and 2 px of black on each side; leaving out 5 px clears it
        // with one to spare.
        EXPECT_EQ(Framed.copy(5, 5, W - 10, H - 10), Plain.copy(5, 5, W - 10, H - 10));
        // Once the focus leaves, the whole picture, edges included, must be back as it was.
        Main->Button1->setFocus();
        EXPECT_EQ(Surface->grab().toImage().convertToFormat(QImage::Format_RGB32), Plain);
    }
}

TEST_F(AccessibilityTest, TheFocusedChartShowsAFrameBeforeAnyPointIsChosen) {
    Graph->show();
    Graph->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Graph.get()));
    // Starts with the focus elsewhere in the same window, so that the frame's appearance can be
    // put down to the chart gaining it.
    Graph->Instrument->CopyButton->setFocus();
    EXPECT_FALSE(Graph->Instrument->FocusFrame()->isVisible());
    Graph->Chart1->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Graph->Chart1->hasFocus());
    // The frame and the mark are separate items: focus alone shows the frame, while the mark stays
    // hidden as no point has been chosen.
    EXPECT_TRUE(Graph->Instrument->FocusFrame()->isVisible());
    EXPECT_FALSE(Graph->Instrument->FocusMark()->isVisible());
    Graph->Instrument->CopyButton->setFocus();
    EXPECT_FALSE(Graph->Instrument->FocusFrame()->isVisible());
}
