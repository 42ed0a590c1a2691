// A journal's file opened at start-up without its rows, and its rows read later: the start
// reads its ends as a reading of the whole file would, the rows come out as that reading gives
// them and cost a few bytes each, the rows of this run that come meanwhile are kept, a damaged
// row found later sets the file aside, and a file moved or deleted before its rows were read is
// written anew with all of them.
#include "FileTestSupport.h"
#include "JournalRunSupport.h"
#include "MainUnitTestSupport.h"
#include "UserFilesSeams.h"

#include "support/SettingsFileScope.h"
#include "ui/journal/JournalEntries.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"

#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QTableView>
#include <QTemporaryDir>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> EntryLines(const std::vector<TJournalEntry>& Entries) {
    std::vector<std::string> Result;
    for (const TJournalEntry& Entry : Entries) {
        Result.push_back(JournalFile::Line(Entry) + '|' + Entry.Note.toStdString());
    }
    return Result;
}

// Count rows of a free-running engine, renumbered, a note on every seventh, a separator after
// the tenth; the note of row 3 has a comma and a quote.
std::string JournalText(std::size_t Count, const std::string& End = "\n") {
    const std::vector<TCycleJournalRow> Rows = FreeRunRows(TEngineOptions{}, 0, 3);
    std::string Text = JournalFile::Header() + End;
    for (std::size_t I = 0; I < Count; ++I) {
        TJournalEntry Entry;
        Entry.Row = Rows[I % Rows.size()];
        Entry.Row.Number = I + 1;
        Entry.Note = I % 7 == 3 ? QStringLiteral("опыт, «%1» \"x\"").arg(I) : QString();
        Text += JournalFile::Line(Entry) + End;
        if (I == 10) {
            Text += "# 2027-01-02T07:00:00Z" + End;
        }
    }
    return Text;
}

class JournalLoadTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        QDir().mkpath(Folder.filePath("data"));
    }
    void TearDown() override {
        Window.reset();
        TJournalWindow::SetLoadRunner(nullptr);
        MainFormTest::TearDown();
    }
    // Ticks until the table shows Count more rows, never asking for the file's rows (as Rows()
    // and Entries() would).
    bool TickRows(int Count, int Limit = 20000) {
        const int Target = Window->Model->rowCount() + Count;
        for (int I = 0; I < Limit && Window->Model->rowCount() < Target; ++I) {
            Tick();
            Window->TakeWaitingRows();
        }
        return Window->Model->rowCount() >= Target;
    }
    QStringList Named(const QString& Pattern) const {
        return QDir(Folder.filePath("data")).entryList({Pattern}, QDir::Files);
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    QString Path = Folder.filePath("data/journal.csv");
    std::unique_ptr<TJournalWindow> Window;
};

// Opening reads the header and the last lines only, and yet gives the form, the torn or
// unended last line and the end of the whole lines exactly as reading the whole file does;
// the rows read later are those of the whole reading, and hold no more than a few bytes each.
// Long files are read in parts on several threads; a part's first line begins anywhere.
TEST_F(JournalLoadTest, OpeningAndReadingLaterGiveWhatReadingWholeGives) {
    const std::string Bom = "\xEF\xBB\xBF";
    const std::string Long = JournalText(30000); // several parts
    const struct {
        const char* Name;
        std::string Bytes;
    } Cases[] = {
        {"header only", JournalFile::Header() + "\n"},
        {"one row", JournalText(1)},
        {"short", JournalText(20)},
        {"long", Long},
        {"crlf and bom", Bom + JournalText(300, "\r\n")},
        {"unended row", Long.substr(0, Long.size() - 1)},
        {"unended crlf row",
         [&] {
             const std::string Text = JournalText(40, "\r\n");
             return Text.substr(0, Text.size() - 2);
         }()},
        {"torn row", Long.substr(0, Long.size() - 40)},
        {"torn header", JournalFile::Header().substr(0, 30)},
        {"ends with a separator", JournalText(11)},
        {"a row longer than a read",
         [] {
             TJournalEntry Entry;
             Entry.Row = FreeRunRows(TEngineOptions{}, 0, 1)[0];
             Entry.Note = QString(70000, QChar(u'я'));
             return JournalText(3) + JournalFile::Line(Entry) + "\n" + JournalFile::Line(Entry) +
                    "\n";
         }()},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        WriteFile(Path, Case.Bytes);
        std::vector<TJournalEntry> Whole;
        JournalFile::TShape Expected;
        const JournalFile::TLoad Parsed = JournalFile::ParseFile(Case.Bytes, Whole, Expected);
        JournalFile::TShape Shape;
        JournalFile::TOpened Opened;
        ASSERT_EQ(Parsed, JournalFile::TLoad::Loaded);
        ASSERT_EQ(JournalFile::Open(Path, Shape, Opened), JournalFile::TLoad::Loaded);
        EXPECT_EQ(Shape.Layout, Expected.Layout);
        EXPECT_EQ(Shape.Bom, Expected.Bom);
        EXPECT_EQ(Shape.Crlf, Expected.Crlf);
        EXPECT_EQ(Shape.Unended, Expected.Unended);
        EXPECT_EQ(Shape.Whole, Expected.Whole);
        EXPECT_EQ(Shape.Torn, Expected.Torn);
        EXPECT_EQ(Opened.LastSeparator, !Whole.empty() && Whole.back().Separator);
        TJournalEntries Rows;
        ASSERT_EQ(JournalFile::ReadRows(Opened, Rows), JournalFile::TLoad::Loaded);
        EXPECT_EQ(EntryLines(Rows.All()), EntryLines(Whole));
        if (Rows.size() > 1000) {
            EXPECT_LE(Rows.HeldBytes() / Rows.size(), 150U);
        }
    }
}

// A row that is not a journal's among the others is not looked at by the start; reading the
// rows finds it, sets the file aside (with what this run appended to it) and starts the journal
// anew with this run's rows, with one message, as a damaged file found at the start does.
TEST_F(JournalLoadTest, ADamagedRowFoundLaterSetsTheFileAside) {
    std::string Damaged = JournalText(20);
    Damaged.insert(Damaged.find("\n5,") + 1, "not,a,row\n");
    WriteFile(Path, Damaged);
    TUserFilesSeams Seams;
    Window = InstallJournalWindow(*Form, Path);
    EXPECT_TRUE(Seams.Reports.isEmpty());
    EXPECT_TRUE(Window->Loading());
    ASSERT_TRUE(TickRows(2));
    Window->FinishLoading();
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(Seams.Reports.size(), 1);
    EXPECT_EQ(Seams.Titles.back(), QStringLiteral("Ошибка чтения"));
    const QStringList Kept = Named("journal-damaged-*.csv");
    ASSERT_EQ(Kept.size(), 1);
    EXPECT_TRUE(Seams.Reports[0].contains(Kept[0])) << Seams.Reports[0].toStdString();
    // The file set aside is the damaged one with this run's separator and rows after it.
    const std::string Aside = FileBytes(QDir(Folder.filePath("data")).filePath(Kept[0]));
    EXPECT_TRUE(Aside.starts_with(Damaged));
    EXPECT_EQ(Lines(Aside).size(), Lines(Damaged).size() + 3);
    // The journal is this run's two rows, and so is its file.
    ASSERT_EQ(Window->Entries().size(), 2U);
    EXPECT_FALSE(Window->Entries()[0].Separator);
    std::vector<TJournalEntry> File;
    ASSERT_EQ(JournalFile::Load(Path, File), JournalFile::TLoad::Loaded);
    EXPECT_EQ(EntryLines(File), EntryLines(Window->Entries().All()));
    ASSERT_TRUE(TickRows(1));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Seams.Reports.size(), 1);
}

// The rows this run makes while the file's rows are still to be read, or being read, follow
// them in the window and in the file, whenever the reading ends: before the cycles, after them,
// or only when something asks for every row.
TEST_F(JournalLoadTest, RowsArrivingBeforeTheFileIsReadAreKept) {
    const std::string Earlier = JournalText(25);
    enum class TWhen { Before, After, Asked };
    for (const TWhen When : {TWhen::Before, TWhen::After, TWhen::Asked}) {
        SCOPED_TRACE(static_cast<int>(When));
        WriteFile(Path, Earlier);
        std::function<void()> Held;
        TJournalWindow::SetLoadRunner([&Held](std::function<void()> Job) { Held = Job; });
        Window = InstallJournalWindow(*Form, Path);
        Window->show();
        ASSERT_TRUE(Held);
        EXPECT_TRUE(Window->LoadProgress->isVisibleTo(Window.get()));
        if (When == TWhen::Before) {
            Held();
        }
        ASSERT_TRUE(TickRows(3));
        if (When == TWhen::After) {
            Held();
        }
        // Read or not, the rows wait to be taken (no event loop ran the window's poll).
        EXPECT_TRUE(Window->Loading());
        Window->FinishLoading();
        Held(); // a job run late finds the rows taken and does nothing
        EXPECT_FALSE(Window->Loading());
        EXPECT_FALSE(Window->LoadProgress->isVisibleTo(Window.get()));
        std::vector<TJournalEntry> Old;
        JournalFile::TShape Shape;
        ASSERT_EQ(JournalFile::ParseFile(Earlier, Old, Shape), JournalFile::TLoad::Loaded);
        const std::vector<TJournalEntry> Shown = Window->Entries().All();
        ASSERT_EQ(Shown.size(), Old.size() + 4);
        EXPECT_EQ(EntryLines(std::vector(Shown.begin(),
                                         Shown.begin() + static_cast<std::ptrdiff_t>(Old.size()))),
                  EntryLines(Old));
        EXPECT_TRUE(Shown[Old.size()].Separator);
        EXPECT_EQ(Shown.back().Row.Number, 3U);
        EXPECT_EQ(Window->Model->rowCount(), static_cast<int>(Shown.size()));
        std::vector<TJournalEntry> File;
        ASSERT_EQ(JournalFile::Load(Path, File), JournalFile::TLoad::Loaded);
        EXPECT_EQ(EntryLines(File), EntryLines(Shown));
        Window.reset();
    }
}

// Rows selected in the table before the file's rows were read are the rows deleted: the
// selection follows them as the file's rows go before them.
TEST_F(JournalLoadTest, RowsSelectedBeforeTheFileIsReadAreTheOnesDeleted) {
    WriteFile(Path, JournalText(12));
    TJournalWindow::SetLoadRunner([](std::function<void()>) {}); // never run: read when asked
    Window = InstallJournalWindow(*Form, Path);
    Window->show();
    ASSERT_TRUE(TickRows(2));
    const int Last = Window->Model->rowCount() - 1; // the separator, then this run's two rows
    ASSERT_EQ(Last, 2);
    Window->Table->selectionModel()->select(
        Window->Model->index(Last, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Window->DeleteSelected(); // which reads the file's rows first
    EXPECT_FALSE(Window->Loading());
    const std::vector<TJournalEntry> Shown = Window->Entries().All();
    ASSERT_EQ(Shown.size(), 12U + 1 + 1 + 1);
    EXPECT_EQ(Shown.back().Row.Number, 1U); // the second went
    EXPECT_TRUE(Shown.end()[-2].Separator);
    std::vector<TJournalEntry> File;
    ASSERT_EQ(JournalFile::Load(Path, File), JournalFile::TLoad::Loaded);
    EXPECT_EQ(EntryLines(File), EntryLines(Shown));
}

// A journal moved or deleted before its rows were read is written there again whole: its rows
// are read from the file as it was opened.
TEST_F(JournalLoadTest, AFileGoneBeforeItsRowsWereReadIsWrittenWhole) {
    const std::string Earlier = JournalText(30);
    for (const bool Moved : {false, true}) {
        SCOPED_TRACE(Moved);
        WriteFile(Path, Earlier);
        TUserFilesSeams Seams;
        Window = InstallJournalWindow(*Form, Path);
        ASSERT_TRUE(Window->Loading());
        if (Moved) {
            ASSERT_TRUE(QFile::rename(Path, Folder.filePath("data/elsewhere.csv")));
        } else {
            ASSERT_TRUE(QFile::remove(Path));
        }
        ASSERT_TRUE(TickRows(1));
        EXPECT_FALSE(Window->Loading());
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Seams.Reports.size(), 1);
        std::vector<TJournalEntry> File;
        ASSERT_EQ(JournalFile::Load(Path, File), JournalFile::TLoad::Loaded);
        ASSERT_EQ(File.size(), 30U + 1 + 1 + 1);
        EXPECT_EQ(FileBytes(Path).substr(0, Earlier.size()), Earlier);
        EXPECT_EQ(EntryLines(File), EntryLines(Window->Entries().All()));
        Window.reset();
        QFile::remove(Folder.filePath("data/elsewhere.csv"));
    }
}

// The files this process holds open that are gone from their folder.
int DeletedFilesHeld() {
    int Count = 0;
    for (const auto& Link : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code Failed;
        Count +=
            std::filesystem::read_symlink(Link.path(), Failed).string().ends_with(" (deleted)");
    }
    return Count;
}

// After a rewrite the rows are read from the file written: the file they were read from before
// is let go (its space on the disk with it) and this run's rows are no longer held whole.
TEST_F(JournalLoadTest, ARewriteReadsTheRowsFromTheFileItWrote) {
    WriteFile(Path, JournalText(20));
    Window = InstallJournalWindow(*Form, Path);
    Window->show();
    ASSERT_TRUE(TickRows(2));
    Window->FinishLoading();
    const std::vector<TJournalEntry> Before = Window->Entries().All();
    const std::size_t HeldBefore = Window->Entries().HeldBytes();
    const int DeletedBefore = DeletedFilesHeld();
    Window->SetNote(4, QStringLiteral("опыт 4"));
    std::vector<TJournalEntry> Expected = Before;
    Expected[4].Note = QStringLiteral("опыт 4");
    EXPECT_EQ(EntryLines(Window->Entries().All()), EntryLines(Expected));
    EXPECT_LT(Window->Entries().HeldBytes() + 2 * sizeof(TJournalEntry), HeldBefore);
    EXPECT_EQ(DeletedFilesHeld(), DeletedBefore);
    ASSERT_TRUE(QFile::remove(Path)); // the rows now come from the file written, kept open
    EXPECT_EQ(EntryLines(Window->Entries().All()), EntryLines(Expected));
}

// A note set, a row deleted, rows put before and after: the entries held as offsets answer as
// the same entries held whole.
TEST_F(JournalLoadTest, EntriesReadFromTheFileAnswerAsEntriesHeldWhole) {
    const std::string Text = JournalText(40);
    WriteFile(Path, Text);
    std::vector<TJournalEntry> Whole;
    JournalFile::TShape Shape;
    ASSERT_EQ(JournalFile::ParseFile(Text, Whole, Shape), JournalFile::TLoad::Loaded);
    JournalFile::TOpened Opened;
    ASSERT_EQ(JournalFile::Open(Path, Shape, Opened), JournalFile::TLoad::Loaded);
    TJournalEntries Rows;
    ASSERT_EQ(JournalFile::ReadRows(Opened, Rows), JournalFile::TLoad::Loaded);
    TJournalEntries Own;
    Own.push_back(Whole[2]);
    Own.push_back(Whole[3]);
    Rows.Append(std::move(Own));
    Whole.push_back(Whole[2]);
    Whole.push_back(Whole[3]);
    TJournalEntries First(std::vector<TJournalEntry>{Whole[5]});
    Rows.Prepend(std::move(First));
    Whole.insert(Whole.begin(), Whole[5]);
    const auto Same = [&] {
        ASSERT_EQ(Rows.size(), Whole.size());
        EXPECT_EQ(EntryLines(Rows.All()), EntryLines(Whole));
        std::vector<std::size_t> Marked;
        for (std::size_t I = 0; I < Whole.size(); ++I) {
            EXPECT_EQ(Rows.IsSeparator(I), Whole[I].Separator) << I;
            EXPECT_EQ(Rows.Note(I), Whole[I].Note) << I;
            if (!Whole[I].Separator && !Whole[I].Note.isEmpty()) {
                Marked.push_back(I);
            }
        }
        EXPECT_EQ(Rows.MarkedRows(), Marked);
    };
    Same();
    for (const std::size_t I : {std::size_t{1}, std::size_t{4}, std::size_t{9}, Whole.size() - 1}) {
        Rows.SetNote(I, QStringLiteral("новая %1").arg(I));
        Whole[I].Note = QStringLiteral("новая %1").arg(I);
    }
    Rows.SetNote(4, QString());
    Whole[4].Note.clear();
    Same();
    Rows.Remove({0, 3, 12, static_cast<int>(Whole.size()) - 2});
    for (const std::size_t I :
         {Whole.size() - 2, std::size_t{12}, std::size_t{3}, std::size_t{0}}) {
        Whole.erase(Whole.begin() + static_cast<std::ptrdiff_t>(I));
    }
    Same();
}

} // namespace
