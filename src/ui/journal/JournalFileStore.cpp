// The journal's file as one copy of the program keeps it: the lock beside it, loading with its
// repairs, appends that wait out a full disk, and a file moved or deleted written anew.
#include "ui/journal/JournalFile.h"

#include "analysis/SpreadsheetCsv.h"
#include "ui/journal/JournalEntries.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace JournalFile {

namespace {

constexpr int MostCopies = 100;

// The N-th copy's file beside Path: journal-2.csv.
QString Numbered(const QString& Path, int N) {
    const QFileInfo Info(Path);
    const QString Suffix = Info.suffix().isEmpty() ? QString() : u'.' + Info.suffix();
    return Info.dir().filePath(Info.completeBaseName() + u'-' + QString::number(N) + Suffix);
}

// Anything at Path, a link to nothing included.
bool Taken(const QString& Path) {
    struct stat Info {};
    return ::lstat(QFile::encodeName(Path).constData(), &Info) == 0;
}

} // namespace

TStore::TStore(QString Path)
    : FAsked(Path)
    , FPath(std::move(Path)) {}

TStore::~TStore() = default;

void TStore::Claim() {
    FLock.reset();
    QDir().mkpath(QFileInfo(FAsked).absolutePath());
    for (int N = 1; N <= MostCopies; ++N) {
        const QString Candidate = N == 1 ? FAsked : Numbered(FAsked, N);
        auto Lock = std::make_unique<QLockFile>(Candidate + QStringLiteral(".lock"));
        // A lesson lasts for hours: a lock is stale when its copy no longer runs, never by age.
        Lock->setStaleLockTime(0);
        if (Lock->tryLock(0)) {
            FPath = Candidate;
            FLock = std::move(Lock);
            return;
        }
        if (Lock->error() != QLockFile::LockFailedError) {
            break; // no file can be made in the folder: the journal's writes fail and are told
        }
    }
    FPath = FAsked;
}

TStore::TLoaded TStore::Load(TOpened& Opened) {
    TShape Shape;
    TLoaded Loaded;
    Loaded.Result = JournalFile::Open(FPath, Shape, Opened);
    if (Loaded.Result == TLoad::Missing) {
        return Loaded;
    }
    if (Loaded.Result != TLoad::Loaded) {
        Opened = TOpened{};
        return SetAsideDamaged(Loaded.Result);
    }
    FBom = Shape.Bom;
    FCrlf = Shape.Crlf;
    Mend(Shape);
    // A file of other columns is written whole in the columns kept, at the first write.
    FLayout = Shape.Layout.Kept();
    FWhole = FWhole || !(FLayout == Shape.Layout);
    QString Reason;
    OpenForAppend(Reason); // a failure is told at the first write
    return Loaded;
}

TStore::TLoaded TStore::Load(std::vector<TJournalEntry>& Entries) {
    TOpened Opened;
    TLoaded Loaded = Load(Opened);
    TJournalEntries Rows;
    if (Loaded.Result == TLoad::Loaded) {
        Loaded.Result = ReadRows(Opened, Rows);
        if (Loaded.Result != TLoad::Loaded) {
            Loaded = SetAsideDamaged(Loaded.Result);
        }
    }
    Entries = Rows.All();
    return Loaded;
}

TStore::TLoaded TStore::SetAsideDamaged(TLoad Result) {
    TLoaded Loaded;
    Loaded.Result = Result;
    FAppend.Close();
    Loaded.Aside = SetAside(FPath, QStringLiteral("damaged"));
    FOff = Loaded.Aside.isEmpty();
    // What was appended went aside with the file.
    FPending.clear();
    FUnended.clear();
    return Loaded;
}

bool TStore::NeedsAll() {
    FoundGone();
    return FWhole && !FOff;
}

// A torn last line is cut off into a file of its own, so that the next row does not join it.
// Where that cannot be done the whole file is set aside and the rows read are written anew.
void TStore::Mend(const TShape& Shape) {
    FUnended = Shape.Unended;
    if (Shape.Torn.empty()) {
        return;
    }
    QString Reason;
    const QString Side = AsideName(FPath, QStringLiteral("torn"), QDateTime::currentDateTime());
    if (UserFiles::WriteWholeFile(Side, Shape.Torn, Reason) &&
        ::truncate(QFile::encodeName(FPath).constData(), static_cast<off_t>(Shape.Whole)) == 0) {
        return;
    }
    FWhole = !SetAside(FPath, QStringLiteral("damaged")).isEmpty();
    FOff = !FWhole;
    if (FOff) {
        FOffReason = QCoreApplication::translate(
            "JournalFile", "его оборванную последнюю строку не удалось отрезать");
    }
}

bool TStore::OpenForAppend(QString& Reason) {
    if (FAppend.IsOpen()) {
        return true;
    }
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    const bool Fresh = !QFileInfo::exists(FPath) || QFileInfo(FPath).size() == 0;
    if (!FAppend.OpenToAppend(FPath)) {
        Reason = FAppend.Reason();
        return false;
    }
    if (Fresh) {
        FUnended.clear();
        if (!FAppend.Write((FBom ? std::string(SpreadsheetBom) : std::string()) + FLayout.Header() +
                           LineEnd())) {
            Reason = FAppend.Reason();
            FAppend.Close();
            return false;
        }
    }
    return true;
}

// The open file is no longer the one at the path: what stands there now is set aside, and the
// journal is to be written there whole.
void TStore::FoundGone() {
    if (!FAppend.IsOpen() || FAppend.StillThere(true)) {
        return;
    }
    FAppend.Close();
    FLost = true;
    FWhole = true;
    if (Taken(FPath)) {
        FRepair.Kept = SetAside(FPath, QStringLiteral("other"));
        if (FRepair.Kept.isEmpty()) {
            FOff = true;
            FOffReason = QCoreApplication::translate(
                "JournalFile", "на его месте оказался другой файл, и его не удалось переместить");
        }
    }
}

void TStore::Admit(const TJournalEntry& Entry) {
    if (!Entry.Separator && Entry.Row.Bench.Given() && !FLayout.HasBench()) {
        FLayout = FLayout.Kept(true);
        FWhole = true;
    }
}

bool TStore::Append(const TJournalEntry& Entry, const TJournalEntries& All, QString& Reason) {
    Admit(Entry);
    if (!FOff && !FWhole) {
        FPending += FLayout.Line(Entry);
        FPending += LineEnd();
    }
    return Flush(All, Reason);
}

bool TStore::Flush(const TJournalEntries& All, QString& Reason) {
    Reason = FOffReason;
    if (FOff) {
        return false;
    }
    FoundGone();
    if (FWhole) {
        return RewriteWhenDue(All, Reason);
    }
    if (FPending.empty()) {
        return true;
    }
    if (!OpenForAppend(Reason)) {
        return false;
    }
    // The rows that waited go out with the new one, in one piece: all of them or none.
    if (!FUnended.empty()) {
        FPending.insert(0, FUnended);
        FUnended.clear();
    }
    if (!FAppend.Write(FPending)) {
        Reason = FAppend.Reason();
        return false;
    }
    FPending.clear();
    return true;
}

// A whole journal written again at every row would cost each frame tick a long write while the
// disk refuses it: the tries grow apart, up to one in 64 rows.
bool TStore::RewriteWhenDue(const TJournalEntries& All, QString& Reason) {
    if (FWholeWait > 0) {
        --FWholeWait;
        Reason = FWholeReason;
        return false;
    }
    if (Rewrite(All, Reason)) {
        return true;
    }
    FWholeGap = std::min(FWholeGap * 2, 64);
    FWholeWait = FWholeGap - 1;
    FWholeReason = Reason;
    return false;
}

bool TStore::Rewrite(const TJournalEntries& Entries, QString& Reason) {
    FoundGone();
    Reason = FOffReason;
    if (FOff) {
        return false;
    }
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    std::string Bytes =
        (FBom ? std::string(SpreadsheetBom) : std::string()) + FLayout.Header() + LineEnd();
    Bytes += Entries.Text(FLayout, LineEnd());
    if (!UserFiles::WriteWholeFile(FPath, Bytes, Reason)) {
        FWhole = true; // the old file stays, with rows the window no longer holds
        return false;
    }
    FWhole = false;
    FWholeGap = 1;
    FWholeWait = 0;
    FPending.clear();
    FUnended.clear();
    FAppend.Close();
    QString Ignored;
    OpenForAppend(Ignored); // the new file, for the next write's check
    FWritten = Written(Bytes, Entries.size());
    if (FLost) {
        FLost = false;
        FRepair.Done = true;
    }
    return true;
}

TStore::TRepair TStore::TakeRepair() { return std::exchange(FRepair, TRepair{}); }

// The file just written, opened to read, and where each of its Count lines after the header
// starts in Bytes, its contents; none when it cannot be opened.
std::optional<TStore::TWritten> TStore::Written(const std::string& Bytes, std::size_t Count) const {
    int Handle = -1;
    long long Size = 0;
    if (OpenRegular(FPath, Handle, Size) != TLoad::Loaded) {
        return std::nullopt;
    }
    TWritten Result;
    Result.Source = std::make_shared<TSource>(Handle, FLayout);
    if (Size != static_cast<long long>(Bytes.size())) {
        return std::nullopt; // not the file written: another took its place at once
    }
    Result.Offsets.reserve(Count);
    for (std::size_t End = Bytes.find('\n'); End + 1 < Bytes.size();
         End = Bytes.find('\n', End + 1)) {
        Result.Offsets.push_back(End + 1);
    }
    if (Result.Offsets.size() != Count) {
        return std::nullopt;
    }
    return Result;
}

std::optional<TStore::TWritten> TStore::TakeWritten() {
    return std::exchange(FWritten, std::nullopt);
}

} // namespace JournalFile
