// A note being written in the journal's table when something else happens to the window: the
// window closes or goes, docked in the workspace or alone, the program quits, rows are deleted
// or cleared, or the file's rows arrive. The student's text reaches its row and the file, and
// nothing writes from a window half gone; the file's reader outlives no window.
#include "FileTestSupport.h"
#include "JournalRunSupport.h"
#include "LanguageTestSupport.h"
#include "MainUnitTestSupport.h"
#include "UserFilesSeams.h"
#include "app/Workspace.h"

#include "support/SettingsFileScope.h"
#include "ui/journal/JournalEntries.h"
#include "ui/journal/JournalFile.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"

#include <QApplication>
#include <QDir>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The notes of the file's cycles, keyed by the cycle's number within its run, this run's only
// (after the last separator).
std::vector<QString> RunNotes(const QString& Path) {
    std::vector<TJournalEntry> Entries;
    if (JournalFile::Load(Path, Entries) != JournalFile::TLoad::Loaded) {
        return {};
    }
    std::vector<QString> Notes;
    for (const TJournalEntry& Entry : Entries) {
        if (Entry.Separator) {
            Notes.clear();
        } else {
            Notes.push_back(Entry.Note);
        }
    }
    return Notes;
}

// Opens the note's editor on Row and types Text into it, the editor holding the focus of the
// active window, as a student leaves it.
QWidget* StartNote(QTableView& Table, int Row, const QString& Text) {
    QWidget* Window = Table.window();
    Window->activateWindow();
    if (!QTest::qWaitForWindowActive(Window)) {
        return nullptr;
    }
    const QModelIndex Cell = Table.model()->index(Row, JournalColumns::Note);
    Table.setFocus();
    Table.setCurrentIndex(Cell);
    Table.edit(Cell);
    QWidget* Editor = Table.indexWidget(Cell);
    if (Editor == nullptr || QApplication::focusWidget() != Editor) {
        return nullptr;
    }
    // Typed as a key whose text is the whole note (QTest's keys are Latin only).
    QKeyEvent Typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, Text);
    QApplication::sendEvent(Editor, &Typed);
    return Editor;
}

class JournalNoteEditTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        QDir().mkpath(Folder.filePath("data"));
    }
    void TearDown() override {
        Window.reset();
        TJournalWindow::SetLoadRunner(nullptr);
        TJournalWindow::SetAskClear(nullptr);
        MainFormTest::TearDown();
    }
    // Ticks until the table shows Count more rows, never asking for the file's rows.
    bool TickRows(int Count, int Limit = 20000) {
        const int Target = Window->Model->rowCount() + Count;
        for (int I = 0; I < Limit && Window->Model->rowCount() < Target; ++I) {
            Tick();
            Window->TakeWaitingRows();
        }
        return Window->Model->rowCount() >= Target;
    }
    // A window of this run's rows only, shown, with Count rows.
    void OpenWithRows(int Count) {
        Window = InstallJournalWindow(*Form, Path);
        Window->show();
        ASSERT_TRUE(TickRows(Count));
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    QString Path = Folder.filePath("data/journal.csv");
    std::unique_ptr<TJournalWindow> Window;
};

// The window goes with the editor open and typed in: the text is its row's note in the file.
TEST_F(JournalNoteEditTest, ANoteBeingWrittenWhenTheWindowGoesReachesTheFile) {
    enum class TEnd { Destroyed, ClosedThenDestroyed, HiddenThenDestroyed };
    for (const TEnd End : {TEnd::Destroyed, TEnd::ClosedThenDestroyed, TEnd::HiddenThenDestroyed}) {
        SCOPED_TRACE(static_cast<int>(End));
        QFile::remove(Path);
        OpenWithRows(3);
        ASSERT_NE(StartNote(*Window->Table, 1, QStringLiteral("опыт №2")), nullptr);
        if (End == TEnd::ClosedThenDestroyed) {
            Window->close();
        } else if (End == TEnd::HiddenThenDestroyed) {
            Window->hide();
        }
        Window.reset();
        const std::vector<QString> Notes = RunNotes(Path);
        ASSERT_GE(Notes.size(), 3U);
        EXPECT_EQ(Notes[0], QString());
        EXPECT_EQ(Notes[1], QStringLiteral("опыт №2"));
        EXPECT_EQ(Notes[2], QString());
    }
}

// Rows deleted with a note being written on another row: the note goes with its row, which
// moves up; cleared, nothing is left open on a row that is gone.
TEST_F(JournalNoteEditTest, ANoteBeingWrittenWhenRowsAreDeletedStaysWithItsRow) {
    OpenWithRows(4);
    Window->Table->selectionModel()->select(Window->Model->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    QWidget* Editor = StartNote(*Window->Table, 2, QStringLiteral("третий"));
    ASSERT_NE(Editor, nullptr);
    Window->Table->selectionModel()->select(Window->Model->index(0, 0),
                                            QItemSelectionModel::ClearAndSelect |
                                                QItemSelectionModel::Rows);
    Window->DeleteSelected();
    ASSERT_EQ(Window->Model->rowCount(), 3);
    EXPECT_EQ(Window->Entries()[1].Note, QStringLiteral("третий"));
    EXPECT_EQ(Window->Entries()[1].Row.Number, 3U);
    EXPECT_EQ(RunNotes(Path), (std::vector<QString>{{}, QStringLiteral("третий"), {}}));
    EXPECT_EQ(Window->Table->indexWidget(Window->Model->index(2, JournalColumns::Note)), nullptr);

    TJournalWindow::SetAskClear([](QWidget*, const QString&) { return true; });
    ASSERT_NE(StartNote(*Window->Table, 0, QStringLiteral("первый")), nullptr);
    Window->ClearJournal();
    EXPECT_EQ(Window->Model->rowCount(), 0);
    for (const QLineEdit* Left : Window->Table->viewport()->findChildren<QLineEdit*>()) {
        EXPECT_FALSE(Left->isVisible()); // released, if not yet deleted
    }
    EXPECT_TRUE(RunNotes(Path).empty());
    Window.reset();
    EXPECT_TRUE(RunNotes(Path).empty());
}

// The file's rows arrive while a note of this run is being written: they go before it, and the
// note stays with the cycle it was written for, in the window and in the file.
TEST_F(JournalNoteEditTest, ANoteBeingWrittenWhenTheFilesRowsArriveStaysWithItsCycle) {
    // Finished: something needs every row; Polled: the window's timer finds them read;
    // Returned: the student's Return saves the note, which reads them.
    enum class TArrival { Finished, Polled, Returned };
    for (const TArrival Arrival : {TArrival::Finished, TArrival::Polled, TArrival::Returned}) {
        SCOPED_TRACE(static_cast<int>(Arrival));
        WriteFile(Path, JournalFile::Header() + "\n");
        {
            // A file of earlier rows: a first window's run, its rows noted nowhere.
            Window = InstallJournalWindow(*Form, Path);
            ASSERT_TRUE(TickRows(5));
            Window.reset();
        }
        std::function<void()> Held;
        TJournalWindow::SetLoadRunner([&Held](std::function<void()> Job) { Held = Job; });
        OpenWithRows(2); // a separator and two cycles after the file's rows
        ASSERT_TRUE(Held);
        ASSERT_TRUE(Window->Loading());
        ASSERT_NE(StartNote(*Window->Table, 2, QStringLiteral("второй")), nullptr);
        Held();
        if (Arrival == TArrival::Finished) {
            Window->FinishLoading();
        } else if (Arrival == TArrival::Returned) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QCoreApplication::sendPostedEvents(); // the delegate commits in a queued call
            EXPECT_EQ(QApplication::focusWidget(), Window->Table); // on the cell, as ever
            QCoreApplication::sendPostedEvents(); // then the note is saved, which reads the rows
        } else {
            // The window's poll finds the rows read, as its timer would.
            for (QTimer* Poll : Window->findChildren<QTimer*>()) {
                if (Poll->isActive() && Poll != Window->RowTimer()) {
                    QMetaObject::invokeMethod(Poll, "timeout");
                }
            }
        }
        ASSERT_FALSE(Window->Loading());
        const TJournalEntries& Entries = Window->Entries();
        ASSERT_EQ(Entries.size(), 5U + 1U + 2U);
        EXPECT_EQ(Entries[7].Row.Number, 2U);
        EXPECT_EQ(Entries[7].Note, QStringLiteral("второй"));
        for (std::size_t I = 0; I < 7; ++I) {
            EXPECT_EQ(Entries[I].Note, QString()) << I;
        }
        EXPECT_EQ(RunNotes(Path), (std::vector<QString>{{}, QStringLiteral("второй")}));
        Window.reset();
        EXPECT_EQ(RunNotes(Path), (std::vector<QString>{{}, QStringLiteral("второй")}));
        TJournalWindow::SetLoadRunner(nullptr);
    }
}

// Return writes a note while the file's rows are not read, and the window goes before the save
// that follows the editor's commit: the note is in the file all the same.
TEST_F(JournalNoteEditTest, ANoteReturnedBeforeTheFilesRowsAreReadReachesTheFileAsTheWindowGoes) {
    WriteFile(Path, JournalFile::Header() + "\n");
    Window = InstallJournalWindow(*Form, Path);
    ASSERT_TRUE(TickRows(5));
    Window.reset();
    TJournalWindow::SetLoadRunner([](std::function<void()>) {}); // read when asked
    OpenWithRows(2);
    ASSERT_NE(StartNote(*Window->Table, 1, QStringLiteral("первый")), nullptr);
    // What Return's queued call does: the editor's text committed, the editor closed; the save
    // this asks for waits for the event loop.
    QWidget* Editor = QApplication::focusWidget();
    QAbstractItemDelegate* Notes = Window->Table->itemDelegateForColumn(JournalColumns::Note);
    emit Notes->commitData(Editor);
    emit Notes->closeEditor(Editor, QAbstractItemDelegate::NoHint);
    ASSERT_EQ(QApplication::focusWidget(), Window->Table);
    ASSERT_TRUE(Window->Loading());
    Window.reset();
    EXPECT_EQ(RunNotes(Path), (std::vector<QString>{QStringLiteral("первый"), {}}));
    std::vector<TJournalEntry> File;
    ASSERT_EQ(JournalFile::Load(Path, File), JournalFile::TLoad::Loaded);
    EXPECT_EQ(File.size(), 5U + 1U + 2U);
}

// A row arrives with a note being written while the file, its rows not read, is gone: the
// rows are read, the file is written whole with the note and the new row, once each.
TEST_F(JournalNoteEditTest, ANoteBeingWrittenWhenAGoneFileIsWrittenWholeIsWrittenOnce) {
    WriteFile(Path, JournalFile::Header() + "\n");
    Window = InstallJournalWindow(*Form, Path);
    ASSERT_TRUE(TickRows(5));
    Window.reset();
    TUserFilesSeams Seams; // the window tells of the file written anew
    TJournalWindow::SetLoadRunner([](std::function<void()>) {}); // read when asked
    OpenWithRows(2);
    ASSERT_TRUE(Window->Loading());
    ASSERT_NE(StartNote(*Window->Table, 2, QStringLiteral("к файлу")), nullptr);
    ASSERT_TRUE(QFile::remove(Path));
    ASSERT_TRUE(TickRows(1));
    EXPECT_FALSE(Window->Loading());
    std::vector<TJournalEntry> File;
    ASSERT_EQ(JournalFile::Load(Path, File), JournalFile::TLoad::Loaded);
    ASSERT_EQ(File.size(), 5U + 1U + 3U);
    EXPECT_EQ(File[7].Note, QStringLiteral("к файлу"));
    EXPECT_EQ(File[8].Row.Number, 3U);
    EXPECT_EQ(Window->Entries()[7].Note, QStringLiteral("к файлу"));
    Window.reset();
    EXPECT_EQ(RunNotes(Path), (std::vector<QString>{{}, QStringLiteral("к файлу"), {}}));
}

// The window goes while its reader of the file's rows is held, or runs on a thread of its own:
// a reader not begun never reads after it, one reading is waited for.
TEST_F(JournalNoteEditTest, TheFilesReaderOutlivesNoWindow) {
    for (const bool Threaded : {false, true}) {
        SCOPED_TRACE(Threaded);
        WriteFile(Path, JournalFile::Header() + "\n");
        Window = InstallJournalWindow(*Form, Path);
        ASSERT_TRUE(TickRows(4));
        Window.reset();
        const std::string Before = FileBytes(Path);
        std::function<void()> Held;
        std::thread Reader;
        TJournalWindow::SetLoadRunner([&](std::function<void()> Job) {
            if (Threaded) {
                Reader = std::thread(std::move(Job));
            } else {
                Held = std::move(Job);
            }
        });
        Window = InstallJournalWindow(*Form, Path);
        Window->show();
        Window.reset();
        if (Held) {
            Held(); // after the window: reads nothing, writes nothing
        }
        if (Reader.joinable()) {
            Reader.join();
        }
        std::vector<TJournalEntry> Entries;
        ASSERT_EQ(JournalFile::Load(Path, Entries), JournalFile::TLoad::Loaded);
        EXPECT_EQ(Entries.size(), 4U + 1U);
        EXPECT_EQ(FileBytes(Path).substr(0, Before.size()), Before);
        TJournalWindow::SetLoadRunner(nullptr);
    }
}

// The whole program, its journal a panel of the workspace's «Урок» layout or a window of its
// own: a note being written when the program's windows go, or when the program quits, is in the
// file.
class JournalNoteProgramTest : public LanguageTest {
protected:
    bool TickRows(int Count, int Limit = 20000) {
        TJournalWindow& Journal = *Windows.Journal;
        const int Target = Journal.Model->rowCount() + Count;
        for (int I = 0; I < Limit && Journal.Model->rowCount() < Target; ++I) {
            Main->TimerTimer(Main->Timer, 0);
            Journal.TakeWaitingRows();
        }
        return Journal.Model->rowCount() >= Target;
    }
};

struct TProgramCase {
    const char* Name;
    bool Docked;
    bool Quit; // the main window closed first, as the program's «Выход» does
};

class JournalNoteProgramCase : public JournalNoteProgramTest,
                               public ::testing::WithParamInterface<TProgramCase> {};

TEST_P(JournalNoteProgramCase, ANoteBeingWrittenWhenTheProgramsWindowsGoReachesTheFile) {
    const TProgramCase& Case = GetParam();
    const QString Path = Windows.Journal->FilePath();
    Windows.Workspace->show();
    if (Case.Docked) {
        ASSERT_TRUE(Windows.Workspace->SetLayout(TWorkspace::LessonLayout));
        ASSERT_TRUE(Windows.Workspace->SetPanelOpen(QStringLiteral("journal"), true));
        ASSERT_FALSE(Windows.Journal->isWindow());
    } else {
        Windows.Journal->Open();
        ASSERT_TRUE(Windows.Journal->isWindow());
    }
    ASSERT_TRUE(TickRows(3));
    const int Last = Windows.Journal->Model->rowCount() - 1; // the run's last cycle
    ASSERT_NE(StartNote(*Windows.Journal->Table, Last, QStringLiteral("заметка")), nullptr);
    if (Case.Quit) {
        Main->close();
    }
    Windows.Close();
    EXPECT_EQ(RunNotes(Path), (std::vector<QString>{{}, {}, QStringLiteral("заметка")}));
}

INSTANTIATE_TEST_SUITE_P(Layouts, JournalNoteProgramCase,
                         ::testing::Values(TProgramCase{"panel", true, false},
                                           TProgramCase{"panel_quit", true, true},
                                           TProgramCase{"window", false, false},
                                           TProgramCase{"window_quit", false, true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
