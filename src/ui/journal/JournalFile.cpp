#include "ui/journal/JournalFile.h"

#include "analysis/SpreadsheetCsv.h"
#include "analysis/TraceCsv.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace JournalFile {

namespace {

constexpr std::size_t RowFields = 25; // the journal's 24 columns and the note

std::string Quoted(const QString& Note) {
    std::string Text = Note.simplified().toStdString(); // one line, whatever was typed
    std::string Out = "\"";
    for (const char C : Text) {
        Out += C;
        if (C == '"') {
            Out += '"';
        }
    }
    return Out + '"';
}

bool ReadInt(const std::string& Text, auto& Value) {
    const char* End = Text.data() + Text.size();
    const auto Result = std::from_chars(Text.data(), End, Value);
    return !Text.empty() && Result.ec == std::errc() && Result.ptr == End;
}

bool ReadReal(const std::string& Text, Extended& Value) {
    if (Text.empty()) {
        return false;
    }
    char* End = nullptr;
    Value = ReadCReal(Text.c_str(), &End);
    return End == Text.c_str() + Text.size();
}

// An empty field is a figure the cycle does not give: Given false, Value 0.
bool ReadOptional(const std::string& Text, bool& Given, Extended& Value) {
    Given = !Text.empty();
    Value = 0;
    return !Given || ReadReal(Text, Value);
}

bool ReadBool(const std::string& Text, bool& Value) {
    Value = Text == "true";
    return Value || Text == "false";
}

bool ParseRow(const std::vector<std::string>& F, TJournalEntry& Entry) {
    TCycleJournalRow& R = Entry.Row;
    TEnergyBalance& B = R.Balance;
    R.Speed = -1;
    bool Ok = ReadInt(F[0], R.Number) && ParseModel(F[1], R.Options) &&
              ParseGas(F[2], R.Options.Gas) && ReadReal(F[3], R.Compression) &&
              ReadReal(F[4], R.Advance) && ReadReal(F[5], R.Throttle) &&
              (F[6].empty() || ReadInt(F[6], R.Speed)) && ReadBool(F[7], R.Detonated) &&
              ReadBool(F[8], R.Changed) && ReadInt(F[9], R.Steps) && ReadReal(F[10], R.Period);
    bool Shares = false;
    bool Given = false;
    Ok = Ok && ReadOptional(F[11], B.Complete, B.HeatAdded) &&
         ReadOptional(F[12], B.HasCompression, B.CompressionWork) &&
         ReadOptional(F[13], Given, B.ExpansionWork) && ReadOptional(F[14], Given, B.NetWork) &&
         ReadOptional(F[15], Given, B.PvWork) && ReadOptional(F[16], Given, B.PumpingWork) &&
         ReadOptional(F[17], Given, B.Efficiency) &&
         ReadOptional(F[18], Shares, B.ThermalEfficiency) &&
         ReadOptional(F[19], Given, B.LoopEfficiency) &&
         ReadOptional(F[20], Given, B.IdealEfficiency) && ReadReal(F[21], R.PeakTemperature) &&
         ReadReal(F[22], R.PeakPressure) &&
         ReadOptional(F[23], R.ReachedExhaust, R.ExhaustTemperature);
    B.HasHeat = Shares;
    Entry.Note = QString::fromStdString(F[24]);
    return Ok;
}

} // namespace

std::string Header() { return std::string(CycleJournalHeader) + ",note"; }

std::string Line(const TJournalEntry& Entry) {
    if (Entry.Separator) {
        return "# " + Entry.When.toStdString();
    }
    return CycleJournalRow(Entry.Row) + ',' + Quoted(Entry.Note);
}

bool Parse(std::string_view Text, TJournalEntry& Entry) {
    Entry = TJournalEntry{};
    if (Text.starts_with("# ")) {
        Entry.Separator = true;
        Entry.When = QString::fromStdString(std::string(Text.substr(2)));
        return true;
    }
    const std::vector<std::string> Fields = CsvFields(Text);
    return Fields.size() == RowFields && ParseRow(Fields, Entry);
}

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

long long& Limit() {
    static long long Bytes = 1LL << 30;
    return Bytes;
}

// Line without a CR that ends it; Crlf tells whether there was one.
std::string_view WithoutCr(std::string_view Line, bool* Crlf = nullptr) {
    const bool Cr = Line.ends_with('\r');
    if (Crlf != nullptr) {
        *Crlf = Cr;
    }
    return Cr ? Line.substr(0, Line.size() - 1) : Line;
}

// A file of no whole line: an append that wrote part of the header, or not a journal.
TLoad ParseHeaderless(std::string_view All, TShape& Shape) {
    const std::string Start = Header() + '\n';
    const std::string_view Body = All.starts_with(Bom) ? All.substr(Bom.size()) : All;
    if (!std::string_view(Start).starts_with(WithoutCr(Body))) {
        return TLoad::Damaged;
    }
    Shape = TShape{};
    Shape.Torn = std::string(All);
    return TLoad::Loaded;
}

// Reads the open regular file Handle, no further than Limit.
TLoad ReadHandle(int Handle, std::string& Bytes) {
    char Buffer[1 << 16];
    for (;;) {
        const ssize_t Now = ::read(Handle, Buffer, sizeof Buffer);
        if (Now < 0 && errno == EINTR) {
            continue;
        }
        if (Now < 0) {
            return TLoad::Unreadable;
        }
        if (Now == 0) {
            return TLoad::Loaded;
        }
        Bytes.append(Buffer, static_cast<std::size_t>(Now));
        if (static_cast<long long>(Bytes.size()) > Limit()) {
            return TLoad::TooLarge;
        }
    }
}

// Reads Path's bytes: a regular file only, seen before it is opened (opening a device can act
// on it, opening a named pipe waits for a writer) and again once open.
TLoad ReadFile(const QString& Path, std::string& Bytes) {
    const QByteArray Name = QFile::encodeName(Path);
    struct stat Info {};
    if (::stat(Name.constData(), &Info) != 0) {
        struct stat Link {};
        return ::lstat(Name.constData(), &Link) == 0 ? TLoad::NotRegular : TLoad::Missing;
    }
    if (!S_ISREG(Info.st_mode)) {
        return TLoad::NotRegular;
    }
    if (Info.st_size > Limit()) {
        return TLoad::TooLarge;
    }
    const int Handle = ::open(Name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Handle < 0) {
        return TLoad::Unreadable;
    }
    TLoad Result = TLoad::NotRegular;
    if (::fstat(Handle, &Info) == 0 && S_ISREG(Info.st_mode)) {
        Bytes.reserve(static_cast<std::size_t>(std::min<long long>(Info.st_size, Limit())));
        Result = ReadHandle(Handle, Bytes);
    }
    ::close(Handle);
    return Result;
}

} // namespace

TLoad ParseFile(std::string_view All, std::vector<TJournalEntry>& Entries, TShape& Shape) {
    Entries.clear();
    Shape = TShape{};
    std::size_t At = All.starts_with(Bom) ? Bom.size() : 0;
    const std::size_t HeaderEnd = All.find('\n', At);
    if (HeaderEnd == std::string_view::npos) {
        return ParseHeaderless(All, Shape);
    }
    if (WithoutCr(All.substr(At, HeaderEnd - At), &Shape.Crlf) != Header()) {
        return TLoad::Damaged;
    }
    Shape.Bom = At > 0;
    At = HeaderEnd + 1;
    while (At < All.size()) {
        const std::size_t End = All.find('\n', At);
        const std::string_view Text =
            All.substr(At, End == std::string_view::npos ? All.npos : End - At);
        TJournalEntry Entry;
        const bool Read = Parse(WithoutCr(Text), Entry);
        if (End == std::string_view::npos) {
            // The last line without its end: a whole row an editor saved so, or an append a
            // kill cut short.
            if (Read) {
                Entries.push_back(std::move(Entry));
                Shape.Unended = Text.ends_with('\r') || !Shape.Crlf ? "\n" : "\r\n";
                At = All.size();
            } else {
                Shape.Torn = std::string(Text);
            }
            break;
        }
        if (!Read) {
            Entries.clear();
            return TLoad::Damaged;
        }
        Entries.push_back(std::move(Entry));
        At = End + 1;
    }
    Shape.Whole = At;
    return TLoad::Loaded;
}

TLoad Load(const QString& Path, std::vector<TJournalEntry>& Entries, TShape* Shape) {
    Entries.clear();
    std::string Bytes;
    const TLoad Result = ReadFile(Path, Bytes);
    if (Result != TLoad::Loaded) {
        return Result;
    }
    TShape Form;
    const TLoad Parsed = ParseFile(Bytes, Entries, Form);
    if (Shape != nullptr) {
        *Shape = std::move(Form);
    }
    return Parsed;
}

long long LoadLimit() { return Limit(); }

void SetLoadLimit(long long Bytes) { Limit() = Bytes; }

QString AsideName(const QString& Path, const QString& Kind, const QDateTime& When) {
    const QFileInfo Info(Path);
    const QString Stem = Info.dir().filePath(Info.completeBaseName() + u'-' + Kind + u'-' +
                                             When.toString(QStringLiteral("yyyy-MM-dd-HHmmss")));
    const QString Suffix = Info.suffix().isEmpty() ? QString() : u'.' + Info.suffix();
    for (int Count = 1;; ++Count) {
        const QString Name =
            Count == 1 ? Stem + Suffix : Stem + u'-' + QString::number(Count) + Suffix;
        // A link to nothing is a name taken too.
        if (!QFileInfo::exists(Name) && !QFileInfo(Name).isSymLink()) {
            return Name;
        }
    }
}

QString SetAside(const QString& Path, const QString& Kind) {
    const QByteArray From = QFile::encodeName(Path);
    const QDateTime Now = QDateTime::currentDateTime();
    // A name taken between the look and the move is looked for again; renameat2 never replaces.
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        const QString To = AsideName(Path, Kind, Now);
        const QByteArray Name = QFile::encodeName(To);
        if (::renameat2(AT_FDCWD, From.constData(), AT_FDCWD, Name.constData(), RENAME_NOREPLACE) ==
            0) {
            return To;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without the no-replace move: a hard link never replaces either.
            if (::link(From.constData(), Name.constData()) == 0) {
                ::unlink(From.constData());
                return To;
            }
        }
        if (errno != EEXIST) {
            return QString();
        }
    }
    return QString();
}

QString DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("journal.csv"));
}

} // namespace JournalFile
