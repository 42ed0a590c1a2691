// The journal of cycles in the real program: left running with the engine's controls untouched
// (only «С» at its end, so that a cycle takes half a second instead of fifty), the file it keeps
// after every row is carb-engine-cli cycles, byte for byte, in the columns they share. Then a
// compression ratio stored in the settings before the start: the first row with that ratio has
// the ideal efficiency carb-engine-cli cycles --compression gives.
#include "X11Support.h"
#include "X11Text.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace X11Test;

constexpr int Cycles = 3;
constexpr int SharedFields = CARB_JOURNAL_COLUMNS - 1; // the columns of carb-engine-cli cycles
constexpr int FileFields = SharedFields + 1;           // and the note
constexpr std::size_t CompressionField = 3;            // compression
constexpr std::size_t IdealEfficiencyField = 20;       // ideal_efficiency
constexpr const char* Ratio = "8";

bool Fail(const std::string& Message) {
    std::fprintf(stderr, "journal: %s\n", Message.c_str());
    return false;
}

std::string Joined(const std::vector<std::string>& All, std::size_t Count) {
    std::string Result;
    for (std::size_t I = 0; I < Count && I < All.size(); ++I) {
        Result += (I == 0 ? "" : ",") + All[I];
    }
    return Result;
}

// The output of carb-engine-cli with Arguments, or nothing when it fails.
std::string Cli(const std::string& Program, const std::string& Arguments) {
    return CommandOutput("'" + Program + "' " + Arguments);
}

// journal.csv wherever the program's data folder lies in the private data home.
std::string JournalPath(const std::string& DataHome) {
    std::error_code Error;
    for (const auto& Entry : std::filesystem::recursive_directory_iterator(DataHome, Error)) {
        if (Entry.path().filename() == "journal.csv") {
            return Entry.path().string();
        }
    }
    return {};
}

// The journal's whole lines (a row being written does not count yet), waiting until there are
// Count of them besides the header.
std::vector<std::string> WaitForRows(const std::string& DataHome, std::size_t Count) {
    for (int I = 0; I < 600; ++I) {
        const std::string Path = JournalPath(DataHome);
        if (!Path.empty()) {
            const std::string Text = ReadFile(Path);
            std::vector<std::string> Whole = Lines(Text.substr(0, Text.rfind('\n') + 1));
            if (Whole.size() >= Count + 1) {
                return Whole;
            }
        }
        Pause(100);
    }
    return {};
}

// Starts the program with Settings as its settings file and «С» at its end, and returns the
// journal's first Count rows with the header.
std::vector<std::string> Run(Display* X, const std::string& Program, const std::string& Folder,
                             const std::string& Settings, std::size_t Count) {
    const std::string DataHome = Folder + "/data";
    std::filesystem::remove_all(DataHome);
    std::filesystem::create_directories(DataHome);
    const std::string Config = Folder + "/config/carb-engine";
    std::filesystem::create_directories(Config);
    std::ofstream(Config + "/carb-engine.ini") << Settings;
    const pid_t Child = fork();
    if (Child == 0) {
        execl(Program.c_str(), Program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    std::vector<std::string> Rows;
    const Window Main = WaitForWindow(X, "MainForm", 30);
    if (Main == 0) {
        Fail("no window MainForm");
    } else {
        XWindowAttributes A{};
        XGetWindowAttributes(X, Main, &A);
        const int MenuBar = A.height - 425;
        // A click in the middle of «С» gives it the keys; End, which the server delivers after
        // the click, takes it to 100 steps a frame.
        Xdotool("mousemove --window " + std::to_string(Main) + " 444 " +
                std::to_string(MenuBar + 252) + " click 1");
        Key("End");
        Rows = WaitForRows(DataHome, Count);
        if (Rows.empty()) {
            Fail("the journal file did not get " + std::to_string(Count) + " rows");
        }
    }
    kill(Child, SIGTERM);
    waitpid(Child, nullptr, 0);
    return Rows;
}

bool CompareUntouched(const std::vector<std::string>& Got, const std::string& Expected) {
    const std::vector<std::string> Want = Lines(Expected);
    if (Want.size() != Cycles + 1) {
        return Fail("carb-engine-cli cycles gave " + std::to_string(Want.size()) + " lines");
    }
    if (Got.size() < Want.size()) {
        return false; // told already
    }
    if (Got[0] != Want[0] + ",note") {
        return Fail("header " + Got[0]);
    }
    bool Same = true;
    for (std::size_t I = 1; I < Want.size(); ++I) {
        const std::vector<std::string> Row = Fields(Got[I]);
        if (Row.size() != FileFields) {
            Same = Fail("row " + std::to_string(I) + " has " + std::to_string(Row.size()) +
                        " fields: " + Got[I]);
        } else if (Joined(Row, SharedFields) != Want[I]) {
            Same = Fail("row " + std::to_string(I) + "\n  file:   " + Got[I] +
                        "\n  cycles: " + Want[I]);
        }
    }
    if (Same) {
        std::printf("journal: %d rows equal carb-engine-cli cycles in its %d columns\n", Cycles,
                    SharedFields);
    }
    return Same;
}

bool CompareRatio(const std::vector<std::string>& Got, const std::string& Expected) {
    const std::vector<std::string> Want = Lines(Expected);
    if (Want.size() < 2) {
        return Fail("carb-engine-cli cycles --compression gave no row");
    }
    const std::string Ideal = Fields(Want[1])[IdealEfficiencyField];
    for (std::size_t I = 1; I < Got.size(); ++I) {
        const std::vector<std::string> Row = Fields(Got[I]);
        if (Row.size() == FileFields && Row[CompressionField] == Ratio) {
            if (Row[IdealEfficiencyField] != Ideal) {
                return Fail("row " + std::to_string(I) + " has ideal_efficiency " +
                            Row[IdealEfficiencyField] + ", carb-engine-cli " + Ideal);
            }
            std::printf("journal: row %zu has ε = %s and ideal_efficiency %s\n", I, Ratio,
                        Ideal.c_str());
            return true;
        }
    }
    return Fail(std::string("no row has the compression ratio ") + Ratio);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: x11_journal PROGRAM FOLDER CARB-ENGINE-CLI\n");
        return 2;
    }
    const std::string Program = argv[1];
    const std::string Folder = argv[2];
    const std::string Untouched =
        Cli(argv[3], "cycles --cycles " + std::to_string(Cycles) + " --speed 100");
    const std::string AtRatio =
        Cli(argv[3], std::string("cycles --cycles 1 --speed 100 --compression ") + Ratio);
    if (Untouched.empty() || AtRatio.empty()) {
        return Fail("carb-engine-cli cycles failed") ? 0 : 1;
    }
    Display* X = XOpenDisplay(nullptr);
    if (X == nullptr) {
        return Fail("no X display") ? 0 : 1;
    }
    // Running in the background too: no window manager makes the main window active.
    const std::string Background = "[simulation]\nbackground=true\n";
    const bool First = CompareUntouched(Run(X, Program, Folder, Background, Cycles), Untouched);
    const bool Second = CompareRatio(
        Run(X, Program, Folder, Background + "compression=" + Ratio + "\n", Cycles), AtRatio);
    XCloseDisplay(X);
    const bool Ok = First && Second;
    std::printf("journal: %s\n", Ok ? "ok" : "FAILED");
    return Ok ? 0 : 1;
}
