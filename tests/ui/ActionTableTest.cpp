// The table of actions: every key of it reaches its action from every window of the program,
// and «Справка → Клавиши» and the help's key table list exactly the table's keys.
#include "ui/classroom/ActionTable.h"

#include "LanguageTestSupport.h"

#include "ui/journal/JournalWindow.h"

#include <QTest>
#include <QTextBrowser>

#include <cctype>
#include <map>
#include <string>
#include <tuple>

namespace {

enum class TWindow { Main, Chart, Cycle, Journal, Help };

std::string WindowName(TWindow Window) {
    switch (Window) {
    case TWindow::Main:
        return "Main";
    case TWindow::Chart:
        return "Chart";
    case TWindow::Cycle:
        return "Cycle";
    case TWindow::Journal:
        return "Journal";
    case TWindow::Help:
        return "Help";
    }
    return {};
}

// The rows whose keys every window answers (Esc leaves full screen in the main window only).
std::vector<TActionId> ApplicationKeyed() {
    std::vector<TActionId> Ids;
    for (const TActionRow& Row : ActionRows()) {
        if (Row.Menu != TActionMenu::MainWindow && !ActionKeys(Row).isEmpty()) {
            Ids.push_back(Row.Id);
        }
    }
    return Ids;
}

// The whole program as main() puts it together, every window answering the table's keys.
class ActionTableTest : public LanguageTest {
protected:
    void SetUp() override {
        LanguageTest::SetUp();
        Journal = InstallJournalWindow(*Main, Store.filePath("journal.csv"));
        Main->Classroom->AnswerKeysIn(*Journal);
        GraphForm = Graph.get();
        MainForm = Main.get();
    }
    void TearDown() override {
        if (Main->Classroom->Help().isVisible()) {
            Main->Classroom->Help().close();
        }
        Graph->hide();
        GraphForm = nullptr;
        Journal.reset();
        LanguageTest::TearDown();
    }

    TActionTable& Table() { return *Main->Menu->Actions; }

    // Shows Which (the chart window modal, as the program shows it) and gives it the focus.
    QWidget& Focus(TWindow Which) {
        QWidget* Window = Main.get();
        Main->show();
        if (Which == TWindow::Chart) {
            Graph->setWindowModality(Qt::ApplicationModal);
            Graph->show();
            Window = Graph.get();
        } else if (Which == TWindow::Cycle) {
            Cycle->Open();
            Window = Cycle.get();
        } else if (Which == TWindow::Journal) {
            Journal->Open();
            Window = Journal.get();
        } else if (Which == TWindow::Help) {
            Main->Classroom->ShowHelp(QString());
            Window = &Main->Classroom->Help();
        }
        Window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window)) << WindowName(Which);
        return *Window;
    }

    // Every action of the table counts its triggers instead of doing its job.
    std::map<TActionId, int> CountTriggers() {
        std::map<TActionId, int> Counts;
        for (const TActionRow& Row : ActionRows()) {
            Counts[Row.Id] = 0;
        }
        for (const TActionRow& Row : ActionRows()) {
            Table().Bind(Row.Id, Main.get(), [this, Id = Row.Id] { ++FCounts[Id]; });
        }
        FCounts = Counts;
        return Counts;
    }

    std::unique_ptr<TJournalWindow> Journal;
    std::map<TActionId, int> FCounts;
};

class ActionKeyTest : public ActionTableTest,
                      public ::testing::WithParamInterface<std::tuple<TWindow, TActionId>> {};

TEST_P(ActionKeyTest, EachKeyOfTheActionReachesItFromTheWindow) {
    const auto [Which, Id] = GetParam();
    const TActionRow& Row = ActionRow(Id);
    QWidget& Window = Focus(Which);
    std::map<TActionId, int> Expected = CountTriggers();
    for (const QKeySequence& Key : ActionKeys(Row)) {
        SCOPED_TRACE(Key.toString().toStdString());
        const QKeyCombination Combination = Key[0];
        QTest::keyClick(&Window, Combination.key(), Combination.keyboardModifiers());
        ++Expected[Id];
        // That action, and no other.
        EXPECT_EQ(FCounts, Expected);
    }
}

// "Chart_Ctrl_S": the window, then the action's first key.
std::string ActionKeyName(const ::testing::TestParamInfo<std::tuple<TWindow, TActionId>>& Info) {
    const TActionRow& Row = ActionRow(std::get<1>(Info.param));
    std::string Name = WindowName(std::get<0>(Info.param));
    const QString Key = ActionKeys(Row).front().toString();
    // The keys that are signs: «Ctrl++» and «Ctrl+-» read Ctrl_Plus and Ctrl_Minus.
    const QString Spelt = Key.endsWith(QLatin1String("++"))   ? Key.chopped(1) + "Plus"
                          : Key.endsWith(QLatin1String("+-")) ? Key.chopped(1) + "Minus"
                                                              : Key;
    for (const char Char : "_" + Spelt.toStdString()) {
        Name += std::isalnum(static_cast<unsigned char>(Char)) != 0 ? Char : '_';
    }
    return Name;
}

INSTANTIATE_TEST_SUITE_P(WindowsAndActions, ActionKeyTest,
                         ::testing::Combine(::testing::Values(TWindow::Main, TWindow::Chart,
                                                              TWindow::Cycle, TWindow::Journal,
                                                              TWindow::Help),
                                            ::testing::ValuesIn(ApplicationKeyed())),
                         ActionKeyName);

// The keys a reader is told of: the keypad's + and − read as the plain keys.
QStringList ListedKeys(const TActionRow& Row) {
    QStringList Keys;
    for (const QKeySequence& Key : ActionKeys(Row)) {
        if ((Key[0].keyboardModifiers() & Qt::KeypadModifier) == 0) {
            Keys << Key.toString(QKeySequence::NativeText);
        }
    }
    return Keys;
}

TEST_F(ActionTableTest, TheKeyListIsTheTablesKeysInItsOrder) {
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        SCOPED_TRACE(LanguageCode(Language).toStdString());
        QStringList Expected;
        for (const TActionRow& Row : ActionRows()) {
            if (!ListedKeys(Row).isEmpty()) {
                Expected << ListedKeys(Row).join(QStringLiteral(", "));
            }
        }
        const auto Keys = Main->Classroom->KeyList();
        QStringList Listed;
        for (const auto& [Key, What] : Keys) {
            Listed << Key;
            EXPECT_FALSE(What.isEmpty()) << Key.toStdString();
            EXPECT_FALSE(What.contains('&')) << What.toStdString();
        }
        // Then the three lines of what the keyboard does where no action has a key.
        ASSERT_EQ(Listed.size(), Expected.size() + 3);
        EXPECT_EQ(Listed.mid(0, Expected.size()), Expected);
        // Each action is named by its text in the language shown.
        for (const TActionRow& Row : ActionRows()) {
            if (!ListedKeys(Row).isEmpty() && !Row.Stateful) {
                const QString Text = QCoreApplication::translate(Row.Context, Row.Text).remove('&');
                EXPECT_TRUE(Keys.contains({ListedKeys(Row).join(QStringLiteral(", ")), Text}))
                    << Text.toStdString();
            }
        }
    }
}

// The help page's key table is made from the list when the page is loaded: one row per line.
TEST_F(ActionTableTest, TheHelpsKeyTableHoldsExactlyTheKeyList) {
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        SCOPED_TRACE(LanguageCode(Language).toStdString());
        const auto Keys = Main->Classroom->KeyList();
        const QString Page = THelpWindow::PageHtml(Keys);
        EXPECT_EQ(Page.count(QLatin1String("<tr>")) -
                      THelpWindow::PageHtml({}).count(QLatin1String("<tr>")),
                  Keys.size());
        for (const auto& [Key, What] : Keys) {
            EXPECT_TRUE(Page.contains(QStringLiteral("<tr><td><b>%1</b></td><td>%2</td></tr>")
                                          .arg(Key.toHtmlEscaped(), What.toHtmlEscaped())))
                << Key.toStdString();
        }
        // «Справка → Клавиши» opens the help at that table, every key of the table in it.
        Main->Classroom->KeysAction->trigger();
        QCoreApplication::processEvents();
        const QString Shown = Main->Classroom->Help().Browser->toPlainText();
        for (const TActionRow& Row : ActionRows()) {
            for (const QString& Key : ListedKeys(Row)) {
                EXPECT_TRUE(Shown.contains(Key)) << Key.toStdString();
            }
        }
        Main->Classroom->Help().close();
    }
}

// Every command of the table stands in the menu its row names, or in the main window alone.
TEST_F(ActionTableTest, EveryActionStandsWhereItsRowSays) {
    const std::map<TActionMenu, QMenu*> Menus = {{TActionMenu::File, Main->Menu->File},
                                                 {TActionMenu::View, Main->Menu->View},
                                                 {TActionMenu::Simulation, Main->Menu->Simulation},
                                                 {TActionMenu::Help, Main->Menu->Help}};
    for (const TActionRow& Row : ActionRows()) {
        QAction* Action = Table().Action(Row.Id);
        SCOPED_TRACE(Row.Text);
        EXPECT_TRUE(Table().Bound(Row.Id));
        EXPECT_EQ(Action->shortcuts(), ActionKeys(Row));
        EXPECT_EQ(Action->isCheckable(), Row.Checkable);
        EXPECT_EQ(Action->icon().isNull(), Row.Icon == NoIcon);
        if (Row.Menu == TActionMenu::MainWindow) {
            EXPECT_TRUE(Main->actions().contains(Action));
            continue;
        }
        QList<QAction*> Items = Menus.at(Row.Menu)->actions();
        for (const QAction* Item : Menus.at(Row.Menu)->actions()) {
            if (Item->menu() != nullptr) {
                Items += Item->menu()->actions();
            }
        }
        EXPECT_TRUE(Items.contains(Action));
        if (!Row.Stateful) {
            EXPECT_EQ(Action->text(), QString::fromUtf8(Row.Text));
        }
    }
}

} // namespace
