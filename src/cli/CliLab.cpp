/*
 * Lists, validates and answers lab files from the command line. RunLabCommand checks the words
 * first, then either scans the lab folder or loads the single file named. Both ways go through
 * LoadLab, which reads a bounded number of bytes, has LabFaults parse them into a TLab and prints
 * the faults. Results go to Out and faults to Err, so the CSV stays free of messages.
 */
#include "cli/CliLab.h"

#include "labs/LabAnswers.h"
#include "labs/LabFile.h"

#include "cli/CliApp.h"
#include "cli/CliArguments.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#ifndef CARB_LABS_DIR
// Has to stay a string literal, also when the build defines it: LabUsage joins it to the
// neighbouring literals.
#define CARB_LABS_DIR "/usr/share/carb-engine/labs"
#endif

namespace {

const std::string Program = "carb-engine-cli: ";

// A file's bytes; false when it cannot be read, or is far larger than any lab (read no further).
bool ReadBytes(const std::string& Path, std::string& Bytes, std::string& Why) {
    std::error_code Error;
    // Tested before opening, because a folder may open as a stream and fail only on reading. A
    // failed test, as for a missing path, falls through to the open below.
    if (std::filesystem::is_directory(Path, Error)) {
        Why = "is a folder";
        return false;
    }
    std::ifstream In(Path, std::ios::binary);
    if (!In) {
        Why = "cannot be opened";
        return false;
    }
    // One byte past the limit is enough to refuse the file for its size.
    Bytes.resize(MaxLabFileBytes + 1);
    In.read(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    Bytes.resize(static_cast<std::size_t>(In.gcount()));
    // A file shorter than the buffer sets eofbit and failbit but not badbit, so the normal short
    // read passes and only a real read error is refused.
    if (In.bad()) {
        Why = "cannot be read";
        return false;
    }
    return true;
}

// A CSV field, quoted when it holds a comma, a quote or a line break.
std::string CsvText(const std::string& Text) {
    if (Text.find_first_of(",\"\n\r") == std::string::npos) {
        return Text;
    }
    std::string Result = "\"";
    for (const char C : Text) {
        // An inner quote is doubled: the field a "b", c is written as "a ""b"", c".
        Result += C == '"' ? std::string("\"\"") : std::string(1, C);
    }
    return Result + '"';
}

// Reads the lab at Path; false with one line on Err per fault.
bool LoadLab(const std::string& Path, TLab& Lab, std::ostream& Err) {
    std::string Bytes;
    std::string Why;
    if (!ReadBytes(Path, Bytes, Why)) {
        Err << Program << ShownArgument(Path) << ": " << Why << '\n';
        return false;
    }
    // Lab may be partly filled when faults come back, so callers use it only after a true result.
    const std::vector<TLabError> Faults = LabFaults(Bytes, Lab);
    for (const TLabError& Fault : Faults) {
        Err << ShownArgument(Path) << ':' << Fault.Text() << '\n';
    }
    return Faults.empty();
}

int ListLabs(std::ostream& Out, std::ostream& Err) {
    const std::string Folder = LabFolder();
    std::vector<std::filesystem::path> Files;
    std::error_code Error;
    for (const auto& Entry : std::filesystem::directory_iterator(Folder, Error)) {
        if (Entry.path().extension() == ".carb-lab") {
            Files.push_back(Entry.path());
        }
    }
    // A folder that cannot be opened gives an end iterator, so the loop above runs zero times and
    // the error is reported here.
    if (Error) {
        Err << Program << "no labs in " << ShownArgument(Folder) << ": " << Error.message() << '\n';
        return ExitFault;
    }
    // Directory order is unspecified. Sorting by path fixes the order of the fault lines, and the
    // stable sort below keeps it for labs that LabListedBefore does not tell apart.
    std::sort(Files.begin(), Files.end());
    int Status = ExitOk;
    std::vector<std::pair<std::filesystem::path, TLab>> Labs;
    for (const auto& File : Files) {
        TLab Lab;
        if (!LoadLab(File.string(), Lab, Err)) {
            Status = ExitFault; // the others are still listed
            continue;
        }
        Labs.emplace_back(File, std::move(Lab));
    }
    std::stable_sort(Labs.begin(), Labs.end(), [](const auto& A, const auto& B) {
        return LabListedBefore(A.second.Order, A.first.filename().string(), B.second.Order,
                               B.first.filename().string());
    });
    Out << "id,steps,file,title_ru,title_en\n";
    for (const auto& [File, Lab] : Labs) {
        Out << Lab.Id << ',' << Lab.Steps.size() << ',' << CsvText(File.string()) << ','
            << CsvText(Lab.Title.Ru) << ',' << CsvText(Lab.Title.En) << '\n';
    }
    return Status;
}

std::size_t Checks(const TLab& Lab) {
    return static_cast<std::size_t>(std::count_if(Lab.Steps.begin(), Lab.Steps.end(),
                                                  [](const TLabStep& S) { return S.Measure; }));
}

} // namespace

std::string LabFolder() {
    const char* Folder = std::getenv("CARB_ENGINE_LABS");
    // A variable set to the empty string counts as unset.
    return Folder != nullptr && *Folder != '\0' ? Folder : CARB_LABS_DIR;
}

const std::string& LabUsage() {
    static const std::string Text =
        "  carb-engine-cli lab list\n"
        "      the lab works in $CARB_ENGINE_LABS, or else the installed ones in\n"
        "      " CARB_LABS_DIR ": id,steps,file,title_ru,title_en\n"
        "  carb-engine-cli lab check FILE\n"
        "      validates a lab file: status 0, or 2 with one line per fault (line and field)\n"
        "  carb-engine-cli lab answers FILE\n"
        "      every value the model expects for the lab, one row per point of a step:\n"
        "      step,point,column,model,gas,compression,advance,throttle,expected,shown,\n"
        "      tolerance,unit,trend; expected as cycles writes the column, shown and tolerance\n"
        "      in the unit the journal window shows\n";
    return Text;
}

int RunLabCommand(const std::vector<std::string>& Args, std::ostream& Out, std::ostream& Err) {
    // Args[0] is "lab" itself, so a bare "lab" leaves Sub empty and the message below omits its
    // "got" part.
    const std::string Sub = Args.size() > 1 ? Args[1] : "";
    const bool WithFile = Sub == "check" || Sub == "answers";
    if (Sub != "list" && !WithFile) {
        Err << Program << "lab: expected 'list', 'check FILE' or 'answers FILE'"
            << (Sub.empty() ? std::string() : ", got '" + ShownArgument(Sub) + "'") << '\n';
        return ExitUsage;
    }
    // The count includes "lab": "lab check" has 2 words where 3 are needed and reports a missing
    // FILE, while "lab list x" has 3 instead of 2.
    if (Args.size() != (WithFile ? 3U : 2U)) {
        Err << Program << "lab " << Sub << ": "
            << (WithFile ? (Args.size() < 3 ? "missing FILE" : "one FILE only")
                         : "takes no arguments")
            << '\n';
        return ExitUsage;
    }
    if (Sub == "list") {
        return ListLabs(Out, Err);
    }
    TLab Lab;
    if (!LoadLab(Args[2], Lab, Err)) {
        // A faulty file ends with the same status as a bad command line, unlike in ListLabs, where
        // it gives ExitFault.
        return ExitUsage;
    }
    if (Sub == "check") {
        Out << ShownArgument(Args[2]) << ": a lab of " << Lab.Steps.size() << " steps, "
            << Checks(Lab) << " checked\n";
    } else {
        Out << LabAnswersCsv(Lab);
    }
    return ExitOk;
}
