// Tab walks every window: every control that can be operated is reached, and Tab never stops
// at a control that keeps it (each window can be left, see WindowAccessTest).
#include "LanguageTestSupport.h"

#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"

#include <QAbstractButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

namespace {

// What Tab can reach in Window: shown, enabled, taking the focus by Tab.
QSet<QWidget*> Operable(QWidget& Window) {
    QSet<QWidget*> Controls;
    for (QWidget* Widget : Window.findChildren<QWidget*>()) {
        if (Widget->isVisibleTo(&Window) && Widget->isEnabled() &&
            (Widget->focusPolicy() & Qt::TabFocus) != 0 && Widget->focusProxy() == nullptr) {
            Controls.insert(Widget);
        }
    }
    return Controls;
}

QString Names(const QSet<QWidget*>& Widgets) {
    QStringList Names;
    for (const QWidget* Widget : Widgets) {
        Names << QStringLiteral("%1 «%2»").arg(Widget->metaObject()->className(),
                                               Widget->accessibleName());
    }
    return Names.join(QStringLiteral(", "));
}

// Presses Tab (or Shift+Tab) from Start until the focus comes back to it; the stops on the way.
QList<QWidget*> Walk(QWidget& Window, QWidget* Start, bool Back = false) {
    Start->setFocus(Qt::TabFocusReason);
    QList<QWidget*> Stops;
    for (int I = 0; I < 400; ++I) {
        QWidget* At = Window.focusWidget();
        QTest::keyClick(At, Back ? Qt::Key_Backtab : Qt::Key_Tab,
                        Back ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* Next = Window.focusWidget();
        if (Next == Start) {
            return Stops;
        }
        if (Next != At || Stops.isEmpty() || Stops.constLast() != Next) {
            Stops << Next;
        }
    }
    ADD_FAILURE() << "Tab never comes back to where it started";
    return Stops;
}

void ExpectEveryControlReached(QWidget& Window, QWidget* Start) {
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    for (const bool Back : {false, true}) {
        const QList<QWidget*> Stops = Walk(Window, Start, Back);
        QSet<QWidget*> Missed = Operable(Window);
        Missed.remove(Start);
        for (QWidget* Stop : Stops) {
            Missed.remove(Stop);
        }
        EXPECT_TRUE(Missed.isEmpty()) << Window.metaObject()->className() << (Back ? " back" : "")
                                      << ": " << Names(Missed).toStdString();
    }
}

} // namespace

TEST_F(LanguageTest, TabReachesEveryControlOfTheMainWindow) {
    ExpectEveryControlReached(*Main, Main->Speed);
}

TEST_F(LanguageTest, TabReachesEveryControlOfTheChartWindowOnBothTabs) {
    for (const int Tab : {0, 1}) {
        Graph->Tabs->setCurrentIndex(Tab);
        ExpectEveryControlReached(*Graph, Graph->Tabs);
    }
}

TEST_F(LanguageTest, TabReachesEveryControlOfTheHelp) {
    THelpWindow Help({}, nullptr);
    ExpectEveryControlReached(Help, Help.Sections);
    // The text keeps Tab only to go from link to link, then lets it go.
    const QList<QWidget*> Stops = Walk(Help, Help.Sections);
    EXPECT_TRUE(Stops.contains(Help.Browser));
}

TEST_F(LanguageTest, TabReachesEveryControlOfTheCycleWindow) {
    ExpectEveryControlReached(*Cycle, Cycle->Diagram);
    // The balance and the diagram are stops of their own, for a reader.
    const QList<QWidget*> Stops = Walk(*Cycle, Cycle->Diagram);
    EXPECT_TRUE(Stops.contains(static_cast<QWidget*>(Cycle->Balance)));
}
