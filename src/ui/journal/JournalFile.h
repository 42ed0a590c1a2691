#pragma once

// The journal window's rows on the disk, so that a lesson's journal is never lost. The file is
// the exact CSV of carb-engine-cli cycles with a note column, kept append-only through UserFiles'
// checked writer: a new row costs one short write, written whole or not at all, whatever the
// journal's length, so the frame tick never waits for a long journal. Deleting, clearing and
// editing a note rewrite the whole file through QSaveFile, so a kill during that leaves either the
// old file or the new one. A kill during an append can only leave a last line without its end,
// which loading cuts off (into a file of its own) before the next row is appended. A file is
// read by its header, so that one of another version, with more columns or fewer, loads whole.

#include "analysis/CycleJournal.h"
#include "analysis/JournalColumns.h"
#include "ui/common/UserFiles.h"

#include <QDateTime>
#include <QLockFile>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TJournalEntries;

// One line of the journal: a cycle, or the separator a new start of the program adds.
struct TJournalEntry {
    TCycleJournalRow Row;
    QString Note;
    bool Separator = false;
    QString When; // a separator's date and time (ISO 8601, UTC)
    // The fields of the file's columns the program does not know, kept for every rewrite, in
    // the order of its header (see TLayout).
    std::vector<std::string> Unknown;
    // The columns the file gave no field for (see TJournalAbsent).
    TJournalAbsent Absent = 0;
};

namespace JournalFile {

struct TOpened;
class TSource;

// The columns of a journal's file in the order of its header: the table's, found by name
// (analysis/JournalColumns), and any the program does not know (a later version's), whose
// fields each entry keeps. A column of the table the file lacks is not given for its rows.
class TLayout {
public:
    // The program's own: every column of the table in its order, the bench's only With them.
    TLayout()
        : TLayout(false) {}
    explicit TLayout(bool WithBench);
    // The layout a header line (without its end) names; none when it is not a journal's: no
    // column of the table but the note, or a name twice.
    static std::optional<TLayout> Read(std::string_view Header);
    // Every column of the table in its order and this layout's unknown ones, each after the
    // column it followed: the layout a file is written in from now on. A file of the program's
    // columns with others among them keeps its header as it is.
    // The bench's columns come with it where this layout has one of them.
    TLayout Kept() const { return Kept(HasBench()); }
    // The same with the bench's columns whether or not this layout has them: a journal's file
    // gains them with its first bench row.
    TLayout Kept(bool WithBench) const;
    bool HasBench() const;

    std::string Header() const;
    // One line without its end: the row's fields with the note quoted, or "# " and a
    // separator's date.
    std::string Line(const TJournalEntry& Entry) const;
    // False when Text is not a line of this layout.
    bool Parse(std::string_view Text, TJournalEntry& Entry) const;

    friend bool operator==(const TLayout&, const TLayout&) = default;

private:
    std::vector<int> FFields;          // a table column, or -1 - K for the K-th unknown one
    std::vector<std::string> FUnknown; // the unknown columns' names
};

// The program's own layout: the journal's columns and ",note".
std::string Header();
std::string Line(const TJournalEntry& Entry);
bool Parse(std::string_view Text, TJournalEntry& Entry);

// What loading found at a journal's path.
enum class TLoad {
    Missing,    // nothing: a new journal
    Loaded,     // every whole row read
    Damaged,    // not a journal
    NotRegular, // a named pipe, a device, a folder, a link to nothing: never opened
    TooLarge,   // larger than LoadLimit
    Unreadable, // a file that could not be opened or read
};

// The form of a loaded file, which rows added to it keep, and its end.
struct TShape {
    TLayout Layout;        // its columns
    bool Bom = false;      // it starts with a UTF-8 byte-order mark
    bool Crlf = false;     // its lines end with CR LF
    std::string Unended;   // what its last row lacks of its line end (an editor saved it so)
    std::size_t Whole = 0; // the bytes up to the end of its last whole line
    std::string Torn;      // what follows them: a line an append cut short
};

// Reads the file at Path into Entries (emptied first), with Shape its form when given: only a
// regular file, opened without waiting (a named pipe is never opened), and no more than
// LoadLimit bytes. Only Loaded leaves rows; a torn last line is not read.
TLoad Load(const QString& Path, std::vector<TJournalEntry>& Entries, TShape* Shape = nullptr);
// The same for the bytes of a file.
TLoad ParseFile(std::string_view Bytes, std::vector<TJournalEntry>& Entries, TShape& Shape);

// Opens Path to read when it is a regular file (seen before it is opened, as opening a device
// can act on it and opening a named pipe waits for a writer, and again once open) of no more
// than LoadLimit bytes: Loaded with Handle open and Size its length, or what it is instead.
TLoad OpenRegular(const QString& Path, int& Handle, long long& Size);

// The largest file Load reads: 1 GiB, far more than a lesson's 100 000 rows (35 MB). Tests set
// a small one.
long long LoadLimit();
void SetLoadLimit(long long Bytes);

// A free name beside Path for a file set aside, with When in it and a counter where needed:
// journal-damaged-2027-01-02-040653.csv, then journal-damaged-2027-01-02-040653-2.csv, …
QString AsideName(const QString& Path, const QString& Kind, const QDateTime& When);
// Moves the file at Path (whatever it is; a link is moved, not followed) to a free name of Kind
// beside it, never over another file; the name it took, or empty when it could not be moved.
QString SetAside(const QString& Path, const QString& Kind);

// Where the program keeps its journal: journal.csv in the application's data folder.
QString DefaultPath();

// The file a journal window keeps: loaded once, then appended to and rewritten whole. Only one
// running copy of the program keeps a file (a lock beside it); a row not written waits for the
// next write, and a file moved or deleted meanwhile is written anew. Each failure gives Reason
// in the interface's language; the caller tells the user once.
class TStore {
public:
    explicit TStore(QString Path);
    ~TStore();
    TStore(const TStore&) = delete;
    TStore& operator=(const TStore&) = delete;

    // Takes the file for this copy of the program until the store is destroyed: Path, or where
    // another running copy keeps it the first of journal-2.csv, journal-3.csv, … beside it that
    // no copy keeps. The lock of a copy that ended without releasing it is taken over.
    void Claim();
    // The file kept: Path, or the one Claim took.
    const QString& Path() const { return FPath; }
    const QString& AskedPath() const { return FAsked; }
    // Claim found Path kept by another running copy.
    bool OtherCopy() const { return FPath != FAsked; }

    struct TLoaded {
        TLoad Result = TLoad::Missing;
        QString Aside; // where a file that was not loaded went; empty when it stayed
    };
    // Opens Path: its header and its last lines, never its other rows, which Opened gives to
    // read later (ReadRows). A file that is not a journal is set aside (see SetAside); one that
    // cannot be moved stays as it is and the store writes nothing. A torn last line is cut off
    // into a file of its own (journal-torn-….csv) before anything is appended.
    TLoaded Load(TOpened& Opened);
    // The same with every row read into Entries at once.
    TLoaded Load(std::vector<TJournalEntry>& Entries);
    // The file is not a journal (Result says how; the rows read later may show it): it is set
    // aside as Load does, and the next write starts it anew.
    TLoaded SetAsideDamaged(TLoad Result = TLoad::Damaged);
    // The next write rewrites the whole journal (a file of other columns, or gone from its
    // path): its rows must all be at hand.
    bool NeedsAll();

    // Before Entry is added: the file's columns grow by the bench's with its first bench row,
    // and the file is then rewritten whole (see NeedsAll).
    void Admit(const TJournalEntry& Entry);
    // The file's columns include the bench's.
    bool HasBench() const { return FLayout.HasBench(); }
    // Adds Entry, the last of All, to the file (admitted first), with the rows an earlier failure
    // left waiting; false when they could not be written (they wait for the next call). A file gone
    // from the path is written anew with All (see TakeRepair).
    bool Append(const TJournalEntry& Entry, const TJournalEntries& All, QString& Reason);
    // Writes what is waiting (true when nothing is).
    bool Flush(const TJournalEntries& All, QString& Reason);
    // Replaces the file with Entries, atomically.
    bool Rewrite(const TJournalEntries& Entries, QString& Reason);

    // A write found the file gone from its path (moved, deleted, or another file put there) and
    // wrote the whole journal there anew; Kept names where a file found in its place went.
    struct TRepair {
        bool Done = false;
        QString Kept;
    };
    // The repair since the last call, once.
    TRepair TakeRepair();

    // The file a rewrite wrote, opened to read, and where each entry's line starts in it: the
    // entries can be read from it rather than the file they were read from or held whole
    // (TJournalEntries::Rebase). The last rewrite's, once.
    struct TWritten {
        std::shared_ptr<const TSource> Source;
        std::vector<std::uint64_t> Offsets;
    };
    std::optional<TWritten> TakeWritten();

private:
    QString FAsked;
    QString FPath;
    std::unique_ptr<QLockFile> FLock;
    UserFiles::TFileWriter FAppend;
    std::string FPending; // rows not written yet, each with its line end
    std::string FUnended; // what the file's last row lacks of its end: the next write adds it
    bool FWhole = false;  // the file is not the journal (a rewrite failed): rewrite it whole
    int FWholeGap = 1;    // the rows between tries of a rewrite that fails
    int FWholeWait = 0;   // the rows before the next
    QString FWholeReason; // why the last one failed
    bool FLost = false;   // the file went from the path and is not written anew yet
    bool FOff = false;    // a file that is not the journal could not be moved: write nothing
    QString FOffReason;   // why, where it was not told already
    bool FBom = false;    // the loaded file's form, kept
    bool FCrlf = false;
    TLayout FLayout; // the columns written: the loaded file's, with any the program adds
    TRepair FRepair;
    std::optional<TWritten> FWritten;

    const char* LineEnd() const { return FCrlf ? "\r\n" : "\n"; }
    bool OpenForAppend(QString& Reason);
    bool RewriteWhenDue(const TJournalEntries& All, QString& Reason);
    void Mend(const TShape& Shape);
    void FoundGone();
    std::optional<TWritten> Written(const std::string& Bytes, std::size_t Count) const;
};

} // namespace JournalFile
