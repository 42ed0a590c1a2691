/*
 * Turns journal entries into lines of CSV and back, and keeps the file that holds them. Line and
 * Parse are the two directions of one format: TStore writes through Line, Load reads through
 * Parse, and a change of columns has to reach both as well as Header. TStore keeps its append
 * writer open from one row to the next; Rewrite and SetAside close it first, because they replace
 * or move the file under it, and the next Append opens it again.
 */
#include "ui/journal/JournalFile.h"

#include "analysis/SpreadsheetCsv.h"
#include "analysis/TraceCsv.h"
#include "ui/common/UserFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <charconv>

namespace JournalFile {

namespace {

constexpr std::size_t RowFields = 25; // the journal's 24 columns and the note

// Quotes are doubled as CSV asks: say "hi" becomes "say ""hi""". Folding the note to one line
// matters to Load, which cuts the file at each line end without looking at quotes.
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

// The whole field has to be the number: an empty field, "12x" or a value too large for the type
// fails.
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

// Only the exact words pass; anything else fails and leaves Value false.
bool ReadBool(const std::string& Text, bool& Value) {
    Value = Text == "true";
    return Value || Text == "false";
}

// Fields are taken by position, so F must hold RowFields of them, which Parse checks first.
// Reading stops at the first bad field and leaves Entry partly filled, so a failed Entry must not
// be used.
bool ParseRow(const std::vector<std::string>& F, TJournalEntry& Entry) {
    TCycleJournalRow& R = Entry.Row;
    TEnergyBalance& B = R.Balance;
    // Stays -1 when the speed field is empty, which is allowed.
    R.Speed = -1;
    bool Ok = ReadInt(F[0], R.Number) && ParseModel(F[1], R.Options.Model) &&
              ParseGas(F[2], R.Options.Gas) && ReadReal(F[3], R.Compression) &&
              ReadReal(F[4], R.Advance) && ReadReal(F[5], R.Throttle) &&
              (F[6].empty() || ReadInt(F[6], R.Speed)) && ReadBool(F[7], R.Detonated) &&
              ReadBool(F[8], R.Changed) && ReadInt(F[9], R.Steps) && ReadReal(F[10], R.Period);
    // Only four of the optional fields set a lasting flag: Complete, HasCompression, HasHeat
    // (through Shares) and ReachedExhaust. Given takes the answers of the others, whose empty
    // fields simply read as 0.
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

// Load compares this text exactly, so changing a column makes files written before count as
// damaged.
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

// Damaged also covers a file that cannot be opened and one without a complete header line, an
// empty file included. One bad row refuses the whole file.
TLoad Load(const QString& Path, std::vector<TJournalEntry>& Entries) {
    Entries.clear();
    QFile File(Path);
    if (!File.exists()) {
        return TLoad::Missing;
    }
    if (!File.open(QIODevice::ReadOnly)) {
        return TLoad::Damaged;
    }
    const QByteArray Bytes = File.readAll();
    const std::string_view All(Bytes.constData(), static_cast<std::size_t>(Bytes.size()));
    std::size_t At = All.find('\n');
    if (At == std::string_view::npos || All.substr(0, At) != Header()) {
        return TLoad::Damaged;
    }
    ++At;
    // A last line without its end is an append a kill cut short: it is dropped.
    while (At < All.size()) {
        const std::size_t End = All.find('\n', At);
        if (End == std::string_view::npos) {
            break;
        }
        TJournalEntry Entry;
        if (!Parse(All.substr(At, End - At), Entry)) {
            Entries.clear();
            return TLoad::Damaged;
        }
        Entries.push_back(std::move(Entry));
        At = End + 1;
    }
    return TLoad::Loaded;
}

QString DefaultPath() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("journal.csv"));
}

bool TStore::OpenForAppend(QString& Reason) {
    if (FAppend.IsOpen()) {
        return true;
    }
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    // Asked before opening, since opening to append may create the file and hide that it needs a
    // header.
    const bool Fresh = !QFileInfo::exists(FPath) || QFileInfo(FPath).size() == 0;
    if (!FAppend.OpenToAppend(FPath) || (Fresh && !FAppend.Write(Header() + '\n'))) {
        Reason = FAppend.Reason();
        FAppend.Close();
        return false;
    }
    return true;
}

bool TStore::Append(const TJournalEntry& Entry, QString& Reason) {
    Reason.clear();
    if (!OpenForAppend(Reason)) {
        return false;
    }
    // The row and its line end go in one write, because Load drops a last line without an end.
    // After a failure the writer is closed, so the next Append starts by opening again.
    if (!FAppend.Write(Line(Entry) + '\n')) {
        Reason = FAppend.Reason();
        FAppend.Close();
        return false;
    }
    return true;
}

bool TStore::Rewrite(const std::vector<TJournalEntry>& Entries, QString& Reason) {
    FAppend.Close();
    QDir().mkpath(QFileInfo(FPath).absolutePath());
    std::string Bytes = Header() + '\n';
    for (const TJournalEntry& Entry : Entries) {
        Bytes += Line(Entry);
        Bytes += '\n';
    }
    return UserFiles::WriteWholeFile(FPath, Bytes, Reason);
}

void TStore::SetAside() {
    FAppend.Close();
    const QString Aside = QFileInfo(FPath).dir().filePath(QStringLiteral("journal-damaged.csv"));
    // QFile::rename does not replace an existing file, so the earlier damaged copy goes first and
    // only the latest is kept.
    QFile::remove(Aside);
    QFile::rename(FPath, Aside);
}

} // namespace JournalFile
