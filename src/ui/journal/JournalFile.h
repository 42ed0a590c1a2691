#pragma once

// The journal window's rows on the disk, so that a lesson's journal is never lost. The file is
// the exact CSV of carb-engine-cli cycles with a note column, kept append-only through UserFiles'
// checked writer: a new row costs one short write, written whole or not at all, whatever the
// journal's length, so the frame tick never waits for a long journal. Deleting, clearing and
// editing a note rewrite the whole file through QSaveFile, so a kill during that leaves either the
// old file or the new one. A kill during an append can only leave a last line without its end,
// which loading drops.

#include "analysis/CycleJournal.h"
#include "ui/common/UserFiles.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// One line of the journal: a cycle, or the separator a new start of the program adds.
struct TJournalEntry {
    TCycleJournalRow Row;
    QString Note;
    bool Separator = false;
    QString When; // a separator's date and time (ISO 8601, UTC)
};

namespace JournalFile {

// The file's header: the journal's columns and ",note".
std::string Header();
// One line without its end: the exact CSV row with the note quoted, or "# " and a separator's
// date.
std::string Line(const TJournalEntry& Entry);
// False when Text is not a line Line writes.
bool Parse(std::string_view Text, TJournalEntry& Entry);

enum class TLoad { Missing, Loaded, Damaged };
// Reads the whole file at Path into Entries (emptied first). A damaged file leaves Entries
// empty.
TLoad Load(const QString& Path, std::vector<TJournalEntry>& Entries);

// Where the program keeps its journal: journal.csv in the application's data folder.
QString DefaultPath();

// The file a journal window writes: appends and whole rewrites. Each failure gives Reason in
// the interface's language; the caller tells the user once.
class TStore {
public:
    explicit TStore(QString Path)
        : FPath(std::move(Path)) {}
    const QString& Path() const { return FPath; }
    bool Append(const TJournalEntry& Entry, QString& Reason);
    bool Rewrite(const std::vector<TJournalEntry>& Entries, QString& Reason);
    // Moves a damaged file aside (journal-damaged.csv) so that it is kept and not appended to.
    void SetAside();

private:
    QString FPath;
    UserFiles::TFileWriter FAppend;
    bool OpenForAppend(QString& Reason);
};

} // namespace JournalFile
