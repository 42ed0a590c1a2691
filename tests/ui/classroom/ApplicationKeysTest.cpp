// Every window of the program answers the same keys, those of the table of actions: with the
// main window, the chart window, the cycle window, the journal or the help focused, each key
// does its job; «Справка → Клавиши» and the help's key table list exactly the table's keys.
#include "LanguageTestSupport.h"
#include "UserFilesSeams.h"

#include "session/TimeControl.h"
#include "ui/classroom/ActionTable.h"
#include "ui/journal/JournalWindow.h"
#include "ui/projection/Zoom.h"
#include "ui/recording/DataRecording.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace {

enum class TWindow { Main, Chart, Cycle, Journal, Help };

const char* WindowName(TWindow Window) {
    switch (Window) {
    case TWindow::Main:
        return "main";
    case TWindow::Chart:
        return "chart";
    case TWindow::Cycle:
        return "cycle";
    case TWindow::Journal:
        return "journal";
    case TWindow::Help:
        return "help";
    }
    return "";
}

class ApplicationKeysTest : public LanguageTest {
protected:
    void SetUp() override {
        // A screen with room for every zoom, so that Ctrl++ is not held back by the screen's size.
        SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 1920, 1080); });
        LanguageTest::SetUp();
        ASSERT_TRUE(Files.isValid());
        Journal = InstallJournalWindow(*Main, Files.filePath("journal.csv"));
        Main->Classroom->AnswerKeysIn(*Journal);
        GraphForm = Graph.get();
        MainForm = Main.get();
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    }
    void TearDown() override {
        Main->Classroom->Help().close();
        Graph->hide();
        GraphForm = nullptr;
        Journal.reset();
        LanguageTest::TearDown();
        SetAvailableAreaSource(nullptr);
        SetApplicationZoom(1);
    }

    // Shows Window (the chart window modal, as the program shows it) and gives it the focus.
    QWidget& Focus(TWindow Which) {
        QWidget* Window = Main.get();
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

    void Press(QWidget& Window, Qt::Key Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
        QTest::keyClick(&Window, Key, Modifiers);
    }

    TTimeControl& Time() { return *Main->Time; }

    TActionTable& Table() { return *Main->Menu->Actions; }

    // Every action of the table counts its triggers in Counts instead of doing its job.
    void CountTriggers() {
        for (const TActionRow& Row : ActionRows()) {
            Counts[Row.Id] = 0;
            Table().Bind(Row.Id, Main.get(), [this, Id = Row.Id] { ++Counts[Id]; });
        }
    }

    TUserFilesSeams Seams;
    QTemporaryDir Files;
    std::unique_ptr<TJournalWindow> Journal;
    std::map<TActionId, int> Counts;
};

TEST_F(ApplicationKeysTest, EachKeyDoesItsJobInEveryWindow) {
    for (const TWindow Which : {TWindow::Main, TWindow::Chart, TWindow::Cycle, TWindow::Help}) {
        SCOPED_TRACE(WindowName(Which));
        QWidget& Window = Focus(Which);
        // F5 pauses and runs, F6 steps, F7 runs to the next stroke, F8 starts over.
        ASSERT_FALSE(Time().Paused());
        Press(Window, Qt::Key_F5);
        EXPECT_TRUE(Time().Paused());
        Press(Window, Qt::Key_F5);
        EXPECT_FALSE(Time().Paused());
        const Extended Before = Main->FEngine->FTime;
        Press(Window, Qt::Key_F6);
        EXPECT_TRUE(Time().Paused());
        EXPECT_GT(Main->FEngine->FTime, Before);
        Press(Window, Qt::Key_F7);
        EXPECT_EQ(Time().Mode(), TTimeControl::TMode::RunToStroke);
        Press(Window, Qt::Key_F5);
        EXPECT_TRUE(Time().Paused());
        const TCarbEngine* Old = Main->FEngine.get();
        Press(Window, Qt::Key_F8);
        EXPECT_NE(Main->FEngine.get(), Old);
        EXPECT_EQ(Main->FEngine->FTime, 0);
        Press(Window, Qt::Key_F5);
        ASSERT_FALSE(Time().Paused());

        // The zoom keys.
        Press(Window, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_EQ(Main->Projection->Zoom(), 1.5);
        Press(Window, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(Main->Projection->Zoom(), 1.0);
        Press(Window, Qt::Key_Plus, Qt::ControlModifier);
        Press(Window, Qt::Key_0, Qt::ControlModifier);
        EXPECT_EQ(Main->Projection->Zoom(), 1.0);

        // Snapshots: the file dialog (answered with "cancel") and the clipboard.
        int Asked = 0;
        UserFiles::SetChooseSaveFile(
            [&Asked](QWidget*, const QString&, const QString&, const QString&) {
                ++Asked;
                return QString();
            });
        Press(Window, Qt::Key_S, Qt::ControlModifier);
        EXPECT_EQ(Asked, 1);
        QGuiApplication::clipboard()->clear();
        Press(Window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_FALSE(QGuiApplication::clipboard()->image().isNull());

        // Ctrl+R starts a recording and stops it.
        TUserFilesSeams::ChooseFile(
            Files.filePath(QStringLiteral("%1.csv").arg(WindowName(Which))));
        Press(Window, Qt::Key_R, Qt::ControlModifier);
        EXPECT_TRUE(Main->Projection->Recorder().Recording());
        Press(Window, Qt::Key_R, Qt::ControlModifier);
        EXPECT_FALSE(Main->Projection->Recorder().Recording());

        // F9 the cycle window, F1 the help, F4 the chart window (modal: it is closed once up).
        // (Pressed in the window they open, they keep it open.)
        if (Which != TWindow::Cycle) {
            Cycle->hide();
        }
        Press(Window, Qt::Key_F9);
        EXPECT_TRUE(Cycle->isVisible());
        if (Which != TWindow::Help) {
            Main->Classroom->Help().hide();
        }
        Press(Focus(Which), Qt::Key_F1);
        EXPECT_TRUE(Main->Classroom->Help().isVisible());
        bool ChartShown = false;
        if (Which == TWindow::Chart) {
            Press(Window, Qt::Key_F4); // already open: it stays, raised
            ChartShown = Graph->isVisible();
        } else {
            Graph->hide();
            QTimer::singleShot(0, Graph.get(), [&] {
                ChartShown = Graph->isVisible() && Graph->isModal();
                Graph->close();
            });
            Press(Focus(Which), Qt::Key_F4);
        }
        EXPECT_TRUE(ChartShown);

        // F11 full screen and back.
        QWidget& Again = Focus(Which);
        Press(Again, Qt::Key_F11);
        EXPECT_TRUE(Main->Projection->FullScreen());
        Press(Again, Qt::Key_F11);
        EXPECT_FALSE(Main->Projection->FullScreen());

        // Ctrl+Q ends the program: the main window closes, a modal window first.
        Press(Focus(Which), Qt::Key_Q, Qt::ControlModifier);
        EXPECT_FALSE(Main->isVisible());
        EXPECT_FALSE(Graph->isVisible());
        Main->Classroom->Help().hide();
        Cycle->hide();
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    }
}

// Ctrl+S saves the window it is pressed in, at the zoom in force, and its dialog names that
// window; in the main window, its client area as before. Ctrl+Shift+C copies the same picture.
TEST_F(ApplicationKeysTest, CtrlSSavesTheWindowItIsPressedIn) {
    for (const qreal Zoom : {1.0, 1.5}) {
        Main->Projection->SetZoom(Zoom);
        for (const TWindow Which : {TWindow::Main, TWindow::Cycle, TWindow::Journal}) {
            SCOPED_TRACE(std::string(WindowName(Which)) + " at " + std::to_string(Zoom));
            QWidget& Window = Focus(Which);
            QCoreApplication::processEvents();
            QWidget& Shown = Which == TWindow::Main ? *Main->ClientArea : Window;
            const QString Path = Files.filePath(
                QStringLiteral("%1-%2.png").arg(WindowName(Which)).arg(qRound(Zoom * 100)));
            QString Caption;
            UserFiles::SetChooseSaveFile(
                [&](QWidget*, const QString& Title, const QString&, const QString&) {
                    Caption = Title;
                    return Path;
                });
            Press(Window, Qt::Key_S, Qt::ControlModifier);
            QImage Saved;
            ASSERT_TRUE(Saved.load(Path));
            const QImage Expected = Shown.grab().toImage().convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(Saved.size(), Shown.size());
            EXPECT_EQ(Saved.convertToFormat(QImage::Format_RGB32), Expected);
            EXPECT_EQ(Caption,
                      Which == TWindow::Main
                          ? QStringLiteral("Сохранить снимок")
                          : QStringLiteral("Сохранить снимок окна «%1»").arg(Window.windowTitle()));
            QGuiApplication::clipboard()->clear();
            Press(Window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(QGuiApplication::clipboard()->image().size(), Shown.size());
        }
        Cycle->hide();
        Journal->hide();
    }
    Main->Projection->SetZoom(1);
    EXPECT_TRUE(Seams.Reports.isEmpty()) << Seams.Reports.join('\n').toStdString();
}

// The letter after "&" in Text, lower case; none when there is no single mnemonic.
QChar Mnemonic(const QString& Text) {
    const qsizetype At = Text.indexOf(QLatin1Char('&'));
    if (At < 0 || At + 1 >= Text.size() || Text.indexOf(QLatin1Char('&'), At + 1) >= 0) {
        return {};
    }
    return Text[At + 1].toLower();
}

// Alt opens every menu, and each item of a menu has a letter of its own, in either language.
void ExpectMnemonics(const QList<QAction*>& Items, const QString& Where) {
    QList<QChar> Taken;
    for (const QAction* Item : Items) {
        if (Item->isSeparator() || !Item->isVisible()) {
            continue;
        }
        const QString Text = Item->menu() != nullptr ? Item->menu()->title() : Item->text();
        // The zoom steps are numbers, and the languages are named as their speakers write them.
        if (Text.endsWith(QLatin1String(" %")) || Item->objectName().startsWith("Language")) {
            continue;
        }
        const QChar Letter = Mnemonic(Text);
        EXPECT_FALSE(Letter.isNull()) << Where.toStdString() << ": " << Text.toStdString();
        EXPECT_FALSE(Taken.contains(Letter)) << Where.toStdString() << ": " << Text.toStdString();
        Taken << Letter;
        if (Item->menu() != nullptr) {
            ExpectMnemonics(Item->menu()->actions(), Text);
        }
    }
}

TEST_F(ApplicationKeysTest, EveryMenuAndItemHasALetterOfItsOwn) {
    for (const TLanguage Language : EveryLanguage()) {
        ASSERT_TRUE(SetLanguage(Language));
        for (int Toggle = 0; Toggle < 2; ++Toggle) { // «Пауза», then «Пуск»
            ExpectMnemonics(Main->Menu->Bar->actions(), LanguageCode(Language));
            Main->Classroom->PauseAction->trigger();
        }
    }
}

// The help opened from the modal chart window belongs to it, so it can be read there; from the
// main window it is the main window's again.
TEST_F(ApplicationKeysTest, TheHelpOpensOverTheModalChartWindow) {
    QWidget& Chart = Focus(TWindow::Chart);
    Press(Chart, Qt::Key_F1);
    THelpWindow& Help = Main->Classroom->Help();
    EXPECT_TRUE(Help.isVisible());
    EXPECT_EQ(Help.parentWidget(), Graph.get());
    Graph->hide();
    Help.hide();
    Press(Focus(TWindow::Main), Qt::Key_F1);
    EXPECT_EQ(Help.parentWidget(), Main.get());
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

class ApplicationKeysTest_ActionKey
    : public ApplicationKeysTest,
      public ::testing::WithParamInterface<std::tuple<TWindow, TActionId>> {};

TEST_P(ApplicationKeysTest_ActionKey, EachKeyOfTheActionReachesItFromTheWindow) {
    const auto [Which, Id] = GetParam();
    const TActionRow& Row = ActionRow(Id);
    QWidget& Window = Focus(Which);
    CountTriggers();
    std::map<TActionId, int> Expected = Counts;
    for (const QKeySequence& Key : ActionKeys(Row)) {
        SCOPED_TRACE(Key.toString().toStdString());
        const QKeyCombination Combination = Key[0];
        Press(Window, Combination.key(), Combination.keyboardModifiers());
        ++Expected[Id];
        // That action, and no other.
        EXPECT_EQ(Counts, Expected);
    }
}

// "Chart_Ctrl_S": the window, then the action's first key.
std::string ActionKeyName(const ::testing::TestParamInfo<std::tuple<TWindow, TActionId>>& Info) {
    const TActionRow& Row = ActionRow(std::get<1>(Info.param));
    std::string Name = WindowName(std::get<0>(Info.param));
    Name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(Name[0])));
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

INSTANTIATE_TEST_SUITE_P(WindowsAndActions, ApplicationKeysTest_ActionKey,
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

TEST_F(ApplicationKeysTest, TheKeyListIsTheTablesKeysInItsOrder) {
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
TEST_F(ApplicationKeysTest, TheHelpsKeyTableHoldsExactlyTheKeyList) {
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
TEST_F(ApplicationKeysTest, EveryActionStandsWhereItsRowSays) {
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
