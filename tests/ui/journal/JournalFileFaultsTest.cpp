// The journal's file under faults, one test each: two copies of the program, a file moved,
// deleted or replaced while the program runs, a torn last line, an earlier set-aside file, a
// link to /dev/zero, a named pipe, a file too large, CRLF line ends and a byte-order mark, and a
// full disk in the frame tick. After each, every row a window shows is in its journal file.
#include "FileTestSupport.h"
#include "MainUnitTestSupport.h"
#include "UserFilesSeams.h"

#include "support/SettingsFileScope.h"
#include "support/TestOutput.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cfenv>
#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace {

std::vector<std::string> Lines(const std::vector<TJournalEntry>& Entries) {
    std::vector<std::string> Result;
    for (const TJournalEntry& Entry : Entries) {
        Result.push_back(JournalFile::Line(Entry));
    }
    return Result;
}

// Bytes with every "\n" written as "\r\n".
std::string WithCrlf(const std::string& Bytes) {
    std::string Result;
    for (const char C : Bytes) {
        Result += C == '\n' ? std::string("\r\n") : std::string(1, C);
    }
    return Result;
}

// Lowers the file-size limit to Bytes for its lifetime, as a disk that fills up does: a write
// beyond it fails (EFBIG).
class TDiskFull {
public:
    explicit TDiskFull(qint64 Bytes) {
        getrlimit(RLIMIT_FSIZE, &FSaved);
        rlimit Limited = FSaved;
        Limited.rlim_cur = static_cast<rlim_t>(Bytes);
        FActive = setrlimit(RLIMIT_FSIZE, &Limited) == 0;
    }
    ~TDiskFull() { setrlimit(RLIMIT_FSIZE, &FSaved); }
    TDiskFull(const TDiskFull&) = delete;
    TDiskFull& operator=(const TDiskFull&) = delete;
    bool Active() const { return FActive; }

private:
    rlimit FSaved{};
    bool FActive = false;
};

class JournalFileFaultsTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        Data = Folder.filePath("data");
        Path = Folder.filePath("data/journal.csv");
        QDir().mkpath(Data);
    }
    void TearDown() override {
        Second.reset();
        Window.reset();
        MainFormTest::TearDown();
        TJournalWindow::SetAskClear(nullptr);
        JournalFile::SetLoadLimit(1LL << 30);
        SetLanguage(TLanguage::Russian);
    }
    void Install() { Window = InstallJournalWindow(*Form, Path); }
    // A second copy of the program on the same journal: a window of its own on the same path.
    std::unique_ptr<TJournalWindow> AnotherCopy() {
        return std::make_unique<TJournalWindow>(
            Form->Session(), *Form, *Form->Button1, [this] { return Form->Speed->value(); }, Path);
    }
    // Ticks until the window holds Count more cycles; false after Limit ticks. Ticking tells a
    // report made inside the tick.
    bool TickCycles(std::size_t Count, int Limit = 20000) {
        const std::size_t Target = Window->Rows().size() + Count;
        for (int I = 0; I < Limit && Window->Rows().size() < Target; ++I) {
            Ticking = true;
            Tick();
            Ticking = false;
        }
        return Window->Rows().size() >= Target;
    }
    // The messages the window queued, shown as after the tick.
    const QStringList& Told() {
        QCoreApplication::sendPostedEvents();
        return Seams.Reports;
    }
    QStringList Named(const QString& Pattern) const {
        return QDir(Data).entryList({Pattern}, QDir::Files | QDir::System | QDir::Hidden,
                                    QDir::Name);
    }
    // What must hold after every fault: the file a window keeps holds exactly the rows it shows.
    static void ExpectShownRowsInItsFile(const TJournalWindow& Shown) {
        std::vector<TJournalEntry> Kept;
        ASSERT_EQ(JournalFile::Load(Shown.FilePath(), Kept), JournalFile::TLoad::Loaded)
            << Shown.FilePath().toStdString();
        EXPECT_EQ(Lines(Kept), Lines(Shown.Entries().All())) << Shown.FilePath().toStdString();
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    TUserFilesSeams Seams;
    QString Data;
    QString Path;
    bool Ticking = false;
    std::unique_ptr<TJournalWindow> Window;
    std::unique_ptr<TJournalWindow> Second;
};

// Two copies: the second keeps journal-2.csv and says so; clearing in one and deleting rows in
// the other touch only each one's own rows. A copy that crashed leaves a lock the next takes.
TEST_F(JournalFileFaultsTest, TwoCopiesKeepAFileEach) {
    Install();
    Second = AnotherCopy();
    EXPECT_EQ(Window->FilePath(), Path);
    EXPECT_TRUE(Window->OtherCopyNote->isHidden());
    EXPECT_EQ(Second->FilePath(), Folder.filePath("data/journal-2.csv"));
    ASSERT_FALSE(Second->OtherCopyNote->isHidden());
    const QString Note = Second->OtherCopyNote->text();
    EXPECT_TRUE(Note.contains("journal.csv") && Note.contains("journal-2.csv") &&
                Note.contains("другая запущенная копия"))
        << Note.toStdString();
    EXPECT_EQ(Second->OtherCopyNote->accessibleName(), Note);
    Second->show();
    EXPECT_TRUE(Second->OtherCopyNote->isVisible());
    Second->grab().save(TestOutputPath(QStringLiteral("journal-second-copy.png")));
    Second->hide();
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_TRUE(Second->OtherCopyNote->text().contains("another running copy"))
        << Second->OtherCopyNote->text().toStdString();
    EXPECT_EQ(Second->OtherCopyNote->accessibleName(), Second->OtherCopyNote->text());
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));

    ASSERT_TRUE(TickCycles(4));
    ASSERT_EQ(Second->Rows().size(), 4U);
    TJournalWindow::SetAskClear([](QWidget*, const QString&) { return true; });
    Window->ClearJournal();
    ExpectShownRowsInItsFile(*Second);
    Second->Table->selectionModel()->select(
        Second->Model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Second->DeleteSelected();
    ASSERT_TRUE(TickCycles(2));
    ExpectShownRowsInItsFile(*Window);
    ExpectShownRowsInItsFile(*Second);
    EXPECT_EQ(Second->Rows().size(), 5U);
    EXPECT_TRUE(Told().isEmpty());

    // Both end; a copy that crashed left its lock (a process that no longer runs).
    Second.reset();
    Window.reset();
    constexpr long long NoProcess = 1LL << 23; // above any process number Linux gives
    WriteFile(Path + ".lock", std::to_string(NoProcess) + "\n\n\n");
    Install();
    EXPECT_EQ(Window->FilePath(), Path);
    EXPECT_TRUE(Window->OtherCopyNote->isHidden());
    ExpectShownRowsInItsFile(*Window);
}

// Moved or deleted while the program runs: the rows the window holds are written to the path
// again, with one message; so too at the end, when no row came after.
TEST_F(JournalFileFaultsTest, AFileMovedOrDeletedIsWrittenAgain) {
    for (const bool Moved : {true, false}) {
        SCOPED_TRACE(Moved ? "moved" : "deleted");
        Seams.Reports.clear();
        Install();
        ASSERT_TRUE(TickCycles(2));
        const QString Away = Folder.filePath("moved.csv");
        QFile::remove(Away);
        ASSERT_TRUE(Moved ? QFile::rename(Path, Away) : QFile::remove(Path));
        ASSERT_TRUE(TickCycles(3));
        ExpectShownRowsInItsFile(*Window);
        ASSERT_EQ(Told().size(), 1);
        EXPECT_TRUE(Seams.Reports[0].contains("перемещён или удалён"))
            << Seams.Reports[0].toStdString();
        EXPECT_TRUE(Seams.Reports[0].contains(Path));
        ASSERT_TRUE(TickCycles(2));
        EXPECT_EQ(Told().size(), 1);
        ExpectShownRowsInItsFile(*Window);
        // Gone once more, and the program ends before the next cycle.
        QFile::remove(Path);
        const std::vector<TJournalEntry> Shown = Window->Entries().All();
        Window.reset();
        std::vector<TJournalEntry> Kept;
        ASSERT_EQ(JournalFile::Load(Path, Kept), JournalFile::TLoad::Loaded);
        EXPECT_EQ(Lines(Kept), Lines(Shown));
        QFile::remove(Path);
    }
}

// Another file put in the journal's place is kept beside it, not overwritten.
TEST_F(JournalFileFaultsTest, AFilePutInItsPlaceIsKept) {
    Install();
    ASSERT_TRUE(TickCycles(2));
    const std::string Other = "a teacher's own notes\n";
    WriteFile(Folder.filePath("other.csv"), Other);
    ASSERT_TRUE(QFile::remove(Path));
    ASSERT_TRUE(QFile::rename(Folder.filePath("other.csv"), Path));
    ASSERT_TRUE(TickCycles(1));
    ExpectShownRowsInItsFile(*Window);
    const QStringList Kept = Named("journal-other-*.csv");
    ASSERT_EQ(Kept.size(), 1);
    EXPECT_EQ(FileBytes(QDir(Data).filePath(Kept[0])), Other);
    ASSERT_EQ(Told().size(), 1);
    EXPECT_TRUE(Seams.Reports[0].contains(Kept[0])) << Seams.Reports[0].toStdString();
}

// A torn last line is cut off into a file of its own before anything is appended; a whole last
// row an editor saved without its end is kept and ended.
TEST_F(JournalFileFaultsTest, ATornLastLineIsCutOffBeforeTheNextRow) {
    Install();
    ASSERT_TRUE(TickCycles(3));
    Window.reset();
    const std::string Whole = FileBytes(Path);
    const std::string Torn = "21,specified,monat";
    WriteFile(Path, Whole + Torn);
    Install();
    EXPECT_EQ(Window->Rows().size(), 3U);
    const QStringList Side = Named("journal-torn-*.csv");
    ASSERT_EQ(Side.size(), 1);
    EXPECT_EQ(FileBytes(QDir(Data).filePath(Side[0])), Torn);
    ASSERT_TRUE(TickCycles(1));
    ExpectShownRowsInItsFile(*Window);
    Window.reset();
    Install(); // the next start reads the journal whole
    EXPECT_TRUE(Told().isEmpty());
    EXPECT_EQ(Window->Rows().size(), 4U);
    ExpectShownRowsInItsFile(*Window);

    Window.reset();
    std::string Unended = FileBytes(Path);
    Unended.pop_back();
    WriteFile(Path, Unended);
    Install();
    EXPECT_EQ(Window->Rows().size(), 4U);
    ASSERT_TRUE(TickCycles(1));
    ExpectShownRowsInItsFile(*Window);
    EXPECT_TRUE(Told().isEmpty());
    EXPECT_EQ(Named("journal-torn-*.csv").size(), 1);
}

// Each damaged journal is set aside under a name of its own: an earlier one is never replaced,
// and the message names the file really kept.
TEST_F(JournalFileFaultsTest, AnEarlierSetAsideFileIsNeverReplaced) {
    const std::string Earlier = "an earlier damaged journal\n";
    WriteFile(Folder.filePath("data/journal-damaged.csv"), Earlier);
    std::vector<std::string> Damages = {"first damage\n", "second damage\n", "third damage\n"};
    for (const std::string& Damage : Damages) {
        WriteFile(Path, Damage);
        Seams.Reports.clear();
        Install();
        ASSERT_EQ(Seams.Reports.size(), 1);
        EXPECT_EQ(Seams.Titles.back(), QStringLiteral("Ошибка чтения"));
        ASSERT_TRUE(TickCycles(1));
        ExpectShownRowsInItsFile(*Window);
        Window.reset();
        QFile::remove(Path);
        const QStringList Kept = Named("journal-damaged-*.csv");
        ASSERT_FALSE(Kept.isEmpty());
        bool Found = false;
        for (const QString& Name : Kept) {
            if (FileBytes(QDir(Data).filePath(Name)) == Damage) {
                Found = Seams.Reports[0].contains("«" + Name + "»");
            }
        }
        EXPECT_TRUE(Found) << Seams.Reports[0].toStdString();
    }
    EXPECT_EQ(FileBytes(Folder.filePath("data/journal-damaged.csv")), Earlier);
    const QStringList Kept = Named("journal-damaged-*.csv");
    ASSERT_EQ(Kept.size(), 3);
    std::vector<std::string> Bytes;
    for (const QString& Name : Kept) {
        Bytes.push_back(FileBytes(QDir(Data).filePath(Name)));
    }
    std::sort(Bytes.begin(), Bytes.end());
    std::sort(Damages.begin(), Damages.end());
    EXPECT_EQ(Bytes, Damages);
}

// The names of set-aside files, at a fixed time: a counter after a name taken, a link to
// nothing counted as taken.
TEST_F(JournalFileFaultsTest, ASetAsideNameIsFreeAndCarriesTheTime) {
    const QDateTime When(QDate(2027, 1, 2), QTime(4, 6, 53));
    const QString First = JournalFile::AsideName(Path, "damaged", When);
    EXPECT_EQ(First, Folder.filePath("data/journal-damaged-2027-01-02-040653.csv"));
    WriteFile(First, "kept");
    const QString Second = JournalFile::AsideName(Path, "damaged", When);
    EXPECT_EQ(Second, Folder.filePath("data/journal-damaged-2027-01-02-040653-2.csv"));
    ASSERT_TRUE(QFile::link(Folder.filePath("nowhere"), Second));
    EXPECT_EQ(JournalFile::AsideName(Path, "damaged", When),
              Folder.filePath("data/journal-damaged-2027-01-02-040653-3.csv"));
}

// What is not a regular file, or larger than a journal ever grows, is never read (a link to
// /dev/zero, a named pipe without a writer): it is set aside with one message, titled as a
// reading problem, and the program starts with a fresh journal.
TEST_F(JournalFileFaultsTest, ALinkToDevZeroAPipeOrAHugeFileIsSetAside) {
    enum class TKind { DevZero, Pipe, Huge };
    for (const TKind Kind : {TKind::DevZero, TKind::Pipe, TKind::Huge}) {
        SCOPED_TRACE(static_cast<int>(Kind));
        const QByteArray Name = QFile::encodeName(Path);
        if (Kind == TKind::DevZero) {
            ASSERT_EQ(::symlink("/dev/zero", Name.constData()), 0);
        } else if (Kind == TKind::Pipe) {
            ASSERT_EQ(::mkfifo(Name.constData(), 0600), 0);
        } else {
            WriteFile(Path, JournalFile::Header() + '\n');
            JournalFile::SetLoadLimit(JournalFile::Header().size());
        }
        Seams.Reports.clear();
        Seams.Titles.clear();
        Install();
        JournalFile::SetLoadLimit(1LL << 30);
        ASSERT_EQ(Seams.Reports.size(), 1);
        EXPECT_EQ(Seams.Titles[0], QStringLiteral("Ошибка чтения"));
        EXPECT_TRUE(
            Seams.Reports[0].contains(Kind == TKind::Huge ? "слишком велик" : "не обычный файл"))
            << Seams.Reports[0].toStdString();
        EXPECT_TRUE(Window->Entries().empty());
        const QStringList Kept = Named("journal-damaged-*.csv");
        ASSERT_EQ(Kept.size(), 1);
        EXPECT_TRUE(Seams.Reports[0].contains(Kept[0])) << Seams.Reports[0].toStdString();
        ASSERT_TRUE(TickCycles(2));
        EXPECT_EQ(Told().size(), 1);
        ExpectShownRowsInItsFile(*Window);
        Window.reset();
        QFile::remove(QDir(Data).filePath(Kept[0]));
        QFile::remove(Path);
    }
}

// A journal saved by an editor or a spreadsheet with CRLF line ends and/or a byte-order mark is
// read whole, and the rows added keep its form.
TEST_F(JournalFileFaultsTest, CrlfAndAByteOrderMarkAreRead) {
    Install();
    ASSERT_TRUE(TickCycles(3));
    Window.reset();
    const std::string Plain = FileBytes(Path);
    const std::string Bom = "\xEF\xBB\xBF";
    for (const std::string& Saved : {WithCrlf(Plain), Bom + Plain, Bom + WithCrlf(Plain)}) {
        WriteFile(Path, Saved);
        Install();
        EXPECT_TRUE(Told().isEmpty()) << (Told().isEmpty() ? "" : Told()[0].toStdString());
        EXPECT_EQ(Window->Rows().size(), 3U);
        ASSERT_TRUE(TickCycles(1));
        ExpectShownRowsInItsFile(*Window);
        const std::string After = FileBytes(Path);
        EXPECT_EQ(After.substr(0, Saved.size()), Saved);
        const bool Crlf = Saved.find("\r\n") != std::string::npos;
        EXPECT_EQ(After.substr(After.size() - 2), Crlf ? "\r\n" : "\"\n");
        Window.reset();
    }
}

// A full disk while rows are appended in the frame tick: no message inside the tick (a box's
// event loop there painted inside the tick's floating-point guard), the engine goes on, one
// message an episode, and the rows not written go out once the disk has room again.
TEST_F(JournalFileFaultsTest, AFullDiskInTheTickIsToldAfterItAndTheRowsWaitForRoom) {
    std::vector<bool> InTick;
    UserFiles::SetReportTitled([&](QWidget*, const QString&, const QString& Text) {
        InTick.push_back(Ticking);
        Seams.Reports.push_back(Text);
        std::feraiseexcept(FE_INVALID); // as a message box's drawing may
    });
    // As in a shell with ulimit -f: the program must keep the signal from ending it.
    std::signal(SIGXFSZ, SIG_DFL);
    Install();
    ASSERT_TRUE(TickCycles(1));
    const std::string Before = FileBytes(Path);
    {
        const TDiskFull Full(QFileInfo(Path).size());
        ASSERT_TRUE(Full.Active());
        ASSERT_TRUE(TickCycles(3)); // the engine goes on
        EXPECT_EQ(FileBytes(Path), Before);
        ASSERT_EQ(Told().size(), 1);
        std::feclearexcept(FE_ALL_EXCEPT);
        EXPECT_TRUE(Seams.Reports[0].contains("допустимый размер"))
            << Seams.Reports[0].toStdString();
        ASSERT_TRUE(TickCycles(2));
        EXPECT_EQ(Told().size(), 1);
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    ASSERT_TRUE(TickCycles(1));
    ExpectShownRowsInItsFile(*Window);
    EXPECT_EQ(Window->Rows().size(), 7U);
    EXPECT_EQ(Told().size(), 1);
    {
        const TDiskFull Full(QFileInfo(Path).size()); // a second episode, told again
        ASSERT_TRUE(TickCycles(1));
        EXPECT_EQ(Told().size(), 2);
        std::feclearexcept(FE_ALL_EXCEPT);
    }
    EXPECT_EQ(InTick, std::vector<bool>({false, false}));
    ASSERT_TRUE(TickCycles(1));
    ExpectShownRowsInItsFile(*Window);
}

// A rewrite (a deletion) that a full disk refuses leaves the old file, with the deleted rows:
// the journal is written whole once the disk has room again, and told once.
TEST_F(JournalFileFaultsTest, ARewriteAFullDiskRefusedIsTriedAgain) {
    std::signal(SIGXFSZ, SIG_DFL);
    Install();
    ASSERT_TRUE(TickCycles(3));
    {
        const TDiskFull Full(100); // not even the header
        ASSERT_TRUE(Full.Active());
        Window->Table->selectionModel()->select(
            Window->Model->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
        Window->DeleteSelected();
        ASSERT_TRUE(TickCycles(3));
        ASSERT_EQ(Told().size(), 1);
        EXPECT_TRUE(Seams.Reports[0].contains("допустимый размер"))
            << Seams.Reports[0].toStdString();
    }
    // The tries grow apart while the disk refuses them: within a few rows of the room.
    ASSERT_TRUE(TickCycles(4));
    ExpectShownRowsInItsFile(*Window);
    EXPECT_EQ(Window->Rows().size(), 9U);
    EXPECT_EQ(Told().size(), 1);
}

} // namespace
