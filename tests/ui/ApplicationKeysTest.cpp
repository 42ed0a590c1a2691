// Every window of the program answers the same keys: with the main window, the chart window,
// the cycle window or the help focused, each key does its job.
#include "LanguageTestSupport.h"
#include "UserFilesSeams.h"

#include "session/TimeControl.h"
#include "ui/projection/Zoom.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

enum class TWindow { Main, Chart, Cycle, Help };

const char* WindowName(TWindow Window) {
    switch (Window) {
    case TWindow::Main:
        return "main";
    case TWindow::Chart:
        return "chart";
    case TWindow::Cycle:
        return "cycle";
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
        GraphForm = Graph.get();
        MainForm = Main.get();
        Main->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Main.get()));
    }
    void TearDown() override {
        Main->Classroom->Help().close();
        Graph->hide();
        GraphForm = nullptr;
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

    TUserFilesSeams Seams;
    QTemporaryDir Files;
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
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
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

} // namespace
