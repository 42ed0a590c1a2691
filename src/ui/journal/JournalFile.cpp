/*
 * Turns journal entries into CSV lines and back by a column layout taken from a file's header, and
 * reads, checks and sets aside the files themselves. Load takes the bytes through OpenRegular,
 * then ParseFile reads the header with TLayout::Read and hands each further line to that layout's
 * Parse, gathering the file's form in a TShape. Line and Header walk the same field list as Parse,
 * so what one writes the other reads by position. The size limit is one variable shared by the
 * check on opening and the check while reading.
 */
#include "ui/journal/JournalFile.h"

#include "analysis/JournalColumns.h"
#include "analysis/SpreadsheetCsv.h"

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

// A quote inside the text is doubled and the whole is wrapped, so a"b becomes "a""b".
std::string InQuotes(const std::string& Text) {
    std::string Out = "\"";
    for (const char C : Text) {
        Out += C;
        if (C == '"') {
            Out += '"';
        }
    }
    return Out + '"';
}

// A note: always quoted, as one line whatever was typed.
std::string Quoted(const QString& Note) { return InQuotes(Note.simplified().toStdString()); }

// A field of a column the program does not know, written again as CsvFields reads it back.
std::string KeptField(const std::string& Text) {
    // Only a comma, a quote, CR or LF makes quotes necessary; other text goes back as it is.
    return Text.find_first_of(",\"\r\n") == std::string::npos ? Text : InQuotes(Text);
}

// The static looks the index up by name on the first call only.
int NoteColumn() {
    static const int Note = JournalColumnIndex("note");
    return Note;
}

} // namespace

TLayout::TLayout(bool WithBench) {
    for (int Column = 0; Column < static_cast<int>(JournalColumnTable().size()); ++Column) {
        if (Column != NoteColumn() &&
            (WithBench || !JournalColumnTable()[static_cast<std::size_t>(Column)].Bench)) {
            FFields.push_back(Column);
        }
    }
    FFields.push_back(NoteColumn()); // the note last, as a spreadsheet's reader expects
}

bool TLayout::HasBench() const {
    // Unknown columns are negative, so the sign is tested before the number may index the table.
    return std::ranges::any_of(FFields, [](int Field) {
        return Field >= 0 && JournalColumnTable()[static_cast<std::size_t>(Field)].Bench;
    });
}

std::optional<TLayout> TLayout::Read(std::string_view Header) {
    TLayout Layout;
    // The default constructor has already filled in the program's own columns, which must go
    // before the header's are added.
    Layout.FFields.clear();
    const int Note = NoteColumn();
    bool Journal = false;
    for (const std::string& Name : CsvFields(Header)) {
        const int Column = JournalColumnIndex(Name);
        // A known column is compared by index and an unknown one by name, as all unknown ones
        // would give the same negative index. One name twice refuses the whole header.
        const bool Twice = Column >= 0 ? std::ranges::count(Layout.FFields, Column) > 0
                                       : std::ranges::count(Layout.FUnknown, Name) > 0;
        if (Twice) {
            return std::nullopt;
        }
        if (Column >= 0) {
            Layout.FFields.push_back(Column);
            // The note alone does not make a journal, as other tables may well have a column of
            // that name.
            Journal = Journal || Column != Note;
        } else {
            // The number is taken before the name is added: the first unknown column gets -1, the
            // second -2. Zero and up stay free for the table's columns.
            Layout.FFields.push_back(-1 - static_cast<int>(Layout.FUnknown.size()));
            Layout.FUnknown.push_back(Name);
        }
    }
    return Journal ? std::optional<TLayout>(std::move(Layout)) : std::nullopt;
}

// With a table of a, b and the note, a file of a,x,b gives a,x,b,note: x goes in at 1, just after
// a, and b is then found at 2. FUnknown is copied in its order, so the negative numbers, and the
// Unknown fields of entries already read, still match.
TLayout TLayout::Kept(bool WithBench) const {
    TLayout Result(WithBench);
    Result.FUnknown = FUnknown;
    // Each unknown column goes after the field it followed in this layout, which is placed.
    std::size_t After = 0; // where the next unknown column goes
    for (const int Field : FFields) {
        if (Field >= 0) {
            // The search relies on Result holding each table column of this layout; Kept() sees to
            // that for the bench's by passing HasBench().
            After = static_cast<std::size_t>(std::ranges::find(Result.FFields, Field) -
                                             Result.FFields.begin()) +
                    1;
        } else {
            Result.FFields.insert(Result.FFields.begin() + static_cast<std::ptrdiff_t>(After),
                                  Field);
            // Stepping past the inserted column keeps neighbours in order: x and y after a land at
            // 1 and 2, not y before x.
            ++After;
        }
    }
    return Result;
}

std::string TLayout::Header() const {
    std::string Text;
    for (std::size_t I = 0; I < FFields.size(); ++I) {
        Text += I == 0 ? "" : ",";
        const int Field = FFields[I];
        Text += Field >= 0 ? std::string(JournalColumnTable()[static_cast<std::size_t>(Field)].Name)
                           : KeptField(FUnknown[static_cast<std::size_t>(-1 - Field)]);
    }
    return Text;
}

std::string TLayout::Line(const TJournalEntry& Entry) const {
    if (Entry.Separator) {
        return "# " + Entry.When.toStdString();
    }
    const int Note = NoteColumn();
    std::string Text;
    for (std::size_t I = 0; I < FFields.size(); ++I) {
        // The comma is written even where the field stays empty, because Parse wants exactly as
        // many fields as the layout has.
        Text += I == 0 ? "" : ",";
        const int Field = FFields[I];
        if (Field == Note) {
            Text += Quoted(Entry.Note);
        } else if (Field >= 0) {
            Text += JournalField(Entry.Row, Field, Entry.Absent);
        } else if (const auto K = static_cast<std::size_t>(-1 - Field); K < Entry.Unknown.size()) {
            // An entry that was not read from this file may hold fewer unknown fields than the
            // layout; those it lacks are left empty.
            Text += KeptField(Entry.Unknown[K]);
        }
    }
    return Text;
}

// Entry is emptied first and filled as the fields are read, so after false it may be half filled
// and must not be used.
bool TLayout::Parse(std::string_view Text, TJournalEntry& Entry) const {
    Entry = TJournalEntry{};
    if (Text.starts_with("# ")) {
        Entry.Separator = true;
        Entry.When = QString::fromStdString(std::string(Text.substr(2)));
        return true;
    }
    std::vector<std::string> Fields = CsvFields(Text);
    if (Fields.size() != FFields.size()) {
        return false;
    }
    // A column the file lacks reads as an empty field: not given.
    const int Note = NoteColumn();
    for (int Column = 0; Column < static_cast<int>(JournalColumnTable().size()); ++Column) {
        if (Column != Note && std::ranges::count(FFields, Column) == 0) {
            ReadJournalField({}, Column, Entry.Row, Entry.Absent);
        }
    }
    // A slot for each unknown column up front lets the fields be stored by their K.
    Entry.Unknown.resize(FUnknown.size());
    for (std::size_t I = 0; I < Fields.size(); ++I) {
        const int Field = FFields[I];
        if (Field == Note) {
            Entry.Note = QString::fromStdString(Fields[I]);
        } else if (Field < 0) {
            Entry.Unknown[static_cast<std::size_t>(-1 - Field)] = std::move(Fields[I]);
        } else if (!ReadJournalField(Fields[I], Field, Entry.Row, Entry.Absent)) {
            return false;
        }
    }
    // This comes last, when each column but the note, given or absent, has been read into Row and
    // Absent.
    SettleJournalRow(Entry.Row, Entry.Absent);
    return true;
}

// This and the two functions below use the default layout, without the bench's columns: their Line
// leaves out an entry's unknown fields, and their Parse refuses a line with a field more.
std::string Header() { return TLayout().Header(); }

std::string Line(const TJournalEntry& Entry) { return TLayout().Line(Entry); }

bool Parse(std::string_view Text, TJournalEntry& Entry) { return TLayout().Parse(Text, Entry); }

namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Returned by reference so that SetLoadLimit changes the very value that OpenRegular and
// ReadHandle compare with.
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
    // The test runs from the header's side: the file must be a beginning of it. An empty file
    // passes, as does a whole header that lacks only its line end.
    if (!std::string_view(Start).starts_with(WithoutCr(Body))) {
        return TLoad::Damaged;
    }
    Shape = TShape{};
    // All the bytes, a byte-order mark included, count as torn, and Whole stays 0.
    Shape.Torn = std::string(All);
    return TLoad::Loaded;
}

// Reads the open regular file Handle, no further than Limit.
TLoad ReadHandle(int Handle, std::string& Bytes) {
    char Buffer[1 << 16];
    for (;;) {
        const ssize_t Now = ::read(Handle, Buffer, sizeof Buffer);
        // A signal interrupted the call before it read anything, so it is simply repeated.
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
        // Checked again here because the file can grow after OpenRegular took its size.
        if (static_cast<long long>(Bytes.size()) > Limit()) {
            return TLoad::TooLarge;
        }
    }
}

// Reads Path's bytes: a regular file only.
TLoad ReadFile(const QString& Path, std::string& Bytes) {
    int Handle = -1;
    long long Size = 0;
    const TLoad Opened = OpenRegular(Path, Handle, Size);
    if (Opened != TLoad::Loaded) {
        return Opened;
    }
    // The size only saves reallocations; reading goes on to the end of the file whatever it says.
    Bytes.reserve(static_cast<std::size_t>(Size));
    const TLoad Result = ReadHandle(Handle, Bytes);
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
    std::optional<TLayout> Layout =
        TLayout::Read(WithoutCr(All.substr(At, HeaderEnd - At), &Shape.Crlf));
    if (!Layout) {
        return TLoad::Damaged;
    }
    Shape.Layout = std::move(*Layout);
    Shape.Bom = At > 0;
    // With only a header, the loop below does not run: the result is Loaded without rows, and
    // Whole is the header's length.
    At = HeaderEnd + 1;
    while (At < All.size()) {
        const std::size_t End = All.find('\n', At);
        const std::string_view Text =
            All.substr(At, End == std::string_view::npos ? All.npos : End - At);
        TJournalEntry Entry;
        const bool Read = Shape.Layout.Parse(WithoutCr(Text), Entry);
        if (End == std::string_view::npos) {
            // The last line without its end: a whole row an editor saved so, or an append a
            // kill cut short.
            if (Read) {
                Entries.push_back(std::move(Entry));
                // If the CR is there, or the file's lines end with LF alone, just the LF is
                // missing; otherwise both are.
                Shape.Unended = Text.ends_with('\r') || !Shape.Crlf ? "\n" : "\r\n";
                At = All.size();
            } else {
                // The raw text is kept, with any CR, and At stays at its start, so Whole plus the
                // length of Torn is the file's length.
                Shape.Torn = std::string(Text);
            }
            break;
        }
        // A line that has its end was not cut short by an append, so one that cannot be read
        // condemns the whole file, and the rows before it are dropped.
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
    // Shape is left untouched when the bytes could not be read, but is filled in even when they
    // turn out damaged.
    if (Shape != nullptr) {
        *Shape = std::move(Form);
    }
    return Parsed;
}

TLoad OpenRegular(const QString& Path, int& Handle, long long& Size) {
    Handle = -1;
    const QByteArray Name = QFile::encodeName(Path);
    struct stat Info {};
    // stat follows a link and lstat does not: when only lstat succeeds, the name is a link whose
    // target cannot be reached.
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
    // Should a pipe take the file's place after the look above, O_NONBLOCK keeps the open from
    // waiting for a writer. O_CLOEXEC keeps the handle out of programs started from this one.
    Handle = ::open(Name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (Handle < 0) {
        return TLoad::Unreadable;
    }
    // fstat asks about what was really opened, whatever the name stands for by now. Each failure
    // closes the handle and resets it to -1, so the caller closes it only after Loaded.
    if (::fstat(Handle, &Info) != 0 || !S_ISREG(Info.st_mode)) {
        ::close(Handle);
        Handle = -1;
        return TLoad::NotRegular;
    }
    if (Info.st_size > Limit()) {
        ::close(Handle);
        Handle = -1;
        return TLoad::TooLarge;
    }
    Size = Info.st_size;
    return TLoad::Loaded;
}

long long LoadLimit() { return Limit(); }

void SetLoadLimit(long long Bytes) { Limit() = Bytes; }

QString AsideName(const QString& Path, const QString& Kind, const QDateTime& When) {
    const QFileInfo Info(Path);
    // The complete base name runs to the last dot: my.journal.csv gives my.journal here and csv as
    // the suffix.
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
    // Taken once, so that further attempts differ by the counter and not by the time.
    const QDateTime Now = QDateTime::currentDateTime();
    // A name taken between the look and the move is looked for again; renameat2 never replaces.
    for (int Attempt = 0; Attempt < 100; ++Attempt) {
        const QString To = AsideName(Path, Kind, Now);
        const QByteArray Name = QFile::encodeName(To);
        if (::renameat2(AT_FDCWD, From.constData(), AT_FDCWD, Name.constData(), RENAME_NOREPLACE) ==
            0) {
            return To;
        }
        // The link is made before the old name is removed, so a kill between the two leaves the
        // file under both names rather than none.
        if (errno == EINVAL || errno == ENOSYS) {
            // A file system without the no-replace move: a hard link never replaces either.
            if (::link(From.constData(), Name.constData()) == 0) {
                ::unlink(From.constData());
                return To;
            }
        }
        // errno is from the last call that failed, the move or the link. Only a name just taken is
        // worth another attempt.
        if (errno != EEXIST) {
            return QString();
        }
    }
    return QString();
}

// This only names the path; the folder is not created here.
QString DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("journal.csv"));
}

} // namespace JournalFile
