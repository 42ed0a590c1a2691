// Tab walks every window: every control that can be operated is reached, Tab comes back to the
// first, no control keeps it, and each window is left from the keyboard.
#include "LanguageTestSupport.h"

#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"

#include <QAbstractButton>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <functional>
#include <vector>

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

struct TWalk {
    QList<QWidget*> Stops; // in the order reached
    QSet<QWidget*> Kept;   // the controls a Tab left the focus in
    bool CameBack = false; // to where it started
};

// Presses Tab (or Shift+Tab) from Start until the focus comes back to it.
TWalk Walk(QWidget& Window, QWidget* Start, bool Back = false) {
    Start->setFocus(Qt::TabFocusReason);
    TWalk Result;
    for (int I = 0; I < 400; ++I) {
        QWidget* At = Window.focusWidget();
        QTest::keyClick(At, Back ? Qt::Key_Backtab : Qt::Key_Tab,
                        Back ? Qt::ShiftModifier : Qt::NoModifier);
        QWidget* Next = Window.focusWidget();
        if (Next == Start) {
            Result.CameBack = true;
            return Result;
        }
        if (Next == At) {
            Result.Kept.insert(At);
        } else {
            Result.Stops << Next;
        }
    }
    return Result;
}

// A window as a keyboard user meets it.
struct TWindowCase {
    const char* Name;
    QWidget* Window;
    QWidget* Start;                     // the first control
    std::vector<QWidget*> Stops;        // stops of their own a reader needs, beside the controls
    QWidget* KeepsTab = nullptr;        // may keep Tab a while (the help text, from link to link)
    std::vector<QKeyCombination> Leave; // each closes the window
    std::function<void()> Prepare = [] {};
};

void ExpectTabWalksEveryControl(const TWindowCase& Case) {
    SCOPED_TRACE(Case.Name);
    Case.Prepare();
    Case.Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Case.Window));
    for (const bool Back : {false, true}) {
        const TWalk Steps = Walk(*Case.Window, Case.Start, Back);
        EXPECT_TRUE(Steps.CameBack) << (Back ? "Shift+Tab" : "Tab") << " never comes back";
        QSet<QWidget*> Missed = Operable(*Case.Window);
        Missed.remove(Case.Start);
        for (QWidget* Stop : Steps.Stops) {
            Missed.remove(Stop);
        }
        EXPECT_TRUE(Missed.isEmpty()) << (Back ? "back: " : "") << Names(Missed).toStdString();
        QSet<QWidget*> Kept = Steps.Kept;
        Kept.remove(Case.KeepsTab);
        EXPECT_TRUE(Kept.isEmpty()) << "keep Tab: " << Names(Kept).toStdString();
        for (QWidget* Stop : Case.Stops) {
            EXPECT_TRUE(Steps.Stops.contains(Stop) || Stop == Case.Start)
                << Stop->metaObject()->className();
        }
    }
    for (const QKeyCombination Key : Case.Leave) {
        Case.Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Case.Window));
        Case.Window->activateWindow();
        Case.Start->setFocus();
        QTest::keyClick(Case.Start, Key.key(), Key.keyboardModifiers());
        EXPECT_FALSE(Case.Window->isVisible()) << QKeySequence(Key).toString().toStdString();
        Case.Window->hide();
    }
}

const std::vector<QKeyCombination> EscOrCtrlW = {QKeyCombination(Qt::Key_Escape),
                                                 QKeyCombination(Qt::CTRL, Qt::Key_W)};

} // namespace

class TabOrderTest : public LanguageTest {};

TEST_F(TabOrderTest, TabWalksEveryControlOfEveryWindowAndEachWindowIsLeftByAKey) {
    THelpWindow Help({}, nullptr);
    TJournalWindow& Journal = *Windows.Journal;
    const auto Cycles = [this, &Journal] {
        // Rows in the table, so that Tab has cells it could keep.
        Main->Speed->setValue(100);
        for (int I = 0; I < 5000 && Journal.Rows().size() < 3; ++I) {
            Main->RunTick(0);
        }
        ASSERT_GE(Journal.Rows().size(), 3U);
    };
    const TWindowCase Cases[] = {
        {"chart, efficiency",
         Graph.get(),
         Graph->Tabs,
         {Graph->Chart1},
         nullptr,
         EscOrCtrlW,
         [this] { Graph->Tabs->setCurrentIndex(0); }},
        {"chart, temperature",
         Graph.get(),
         Graph->Tabs,
         {Graph->Chart1},
         nullptr,
         EscOrCtrlW,
         [this] { Graph->Tabs->setCurrentIndex(1); }},
        // The balance and the diagram are stops of their own, for a reader.
        {"cycle", Cycle.get(), Cycle->Diagram, {Cycle->Balance}, nullptr, EscOrCtrlW},
        {"journal",
         &Journal,
         Journal.Recording,
         {Journal.Table, Journal.Plot->View},
         nullptr,
         EscOrCtrlW,
         Cycles},
        // The text keeps Tab only to go from link to link, then lets it go.
        {"help", &Help, Help.Sections, {Help.Browser}, Help.Browser, EscOrCtrlW},
        // Last: Ctrl+Q ends the program.
        {"main",
         Main.get(),
         Main->Speed,
         {Main->MainScreen, Main->PV, Main->Classroom->PauseButton, Main->Classroom->StepButton,
          Main->Classroom->ResetButton},
         nullptr,
         {QKeyCombination(Qt::CTRL, Qt::Key_Q)}},
    };
    for (const TWindowCase& Case : Cases) {
        ExpectTabWalksEveryControl(Case);
    }
}

// Esc in a note being written gives the note up; the next Esc closes the journal.
TEST_F(TabOrderTest, EscLeavesTheJournalsNoteBeforeTheWindow) {
    TJournalWindow& Journal = *Windows.Journal;
    Main->Speed->setValue(100);
    for (int I = 0; I < 5000 && Journal.Rows().empty(); ++I) {
        Main->RunTick(0);
    }
    ASSERT_FALSE(Journal.Rows().empty());
    Journal.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Journal));
    Journal.activateWindow();
    const QModelIndex Note = Journal.Model->index(0, JournalColumns::Note);
    Journal.Table->setFocus();
    Journal.Table->setCurrentIndex(Note);
    Journal.Table->edit(Note);
    auto* Editor = qobject_cast<QLineEdit*>(Journal.Table->indexWidget(Note));
    if (Editor == nullptr) {
        Editor = Journal.Table->findChild<QLineEdit*>();
    }
    ASSERT_NE(Editor, nullptr);
    Editor->setFocus();
    QTest::keyClicks(Editor, QStringLiteral("x"));
    QTest::keyClick(Editor, Qt::Key_Escape);
    EXPECT_TRUE(Journal.isVisible());
    EXPECT_TRUE(Journal.Entries().front().Note.isEmpty());
    QTest::keyClick(Journal.Table, Qt::Key_Escape);
    EXPECT_FALSE(Journal.isVisible());
}
