// A recording made in the real program under a Russian locale, as a teacher makes it: F5 pauses,
// F8 starts over, Ctrl+R with a typed file name starts the recording, F6 takes one step per press,
// Ctrl+R stops. The program adopts the desktop's locale, whose decimal separator is a comma; the
// file must still be carb-engine-cli trace, byte for byte, in the columns they share.
#include "X11Support.h"
#include "X11Text.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <array>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace X11Test;

constexpr const char* Locale = "ru_RU.UTF-8";
constexpr int Steps = 30;
constexpr int SharedFields = 14; // the trace's columns
constexpr int RecordedFields = SharedFields + 6;
// ctest's SKIP_RETURN_CODE for this test.
constexpr int Skipped = 77;

bool Fail(const std::string& Message) {
    std::fprintf(stderr, "recording: %s\n", Message.c_str());
    return false;
}

// Whole lines only: a row being written does not count yet.
std::size_t WholeLines(const std::string& Path) {
    const std::string Text = ReadFile(Path);
    std::size_t Count = 0;
    for (char Ch : Text) {
        Count += Ch == '\n';
    }
    return Count;
}

bool WaitForLines(const std::string& Path, std::size_t Count) {
    for (int I = 0; I < 300; ++I) {
        if (WholeLines(Path) >= Count) {
            return true;
        }
        Pause(100);
    }
    return false;
}

// The text of Line's first Count fields, without the comma after them.
std::string Prefix(const std::string& Line, int Count) {
    const std::vector<std::string> All = Fields(Line);
    std::string Result;
    for (int I = 0; I < Count && I < static_cast<int>(All.size()); ++I) {
        Result += (I == 0 ? "" : ",") + All[static_cast<std::size_t>(I)];
    }
    return Result;
}

// carb-engine-cli trace --steps Steps, or nothing when it fails.
std::string Trace(const std::string& Cli) {
    return CommandOutput("'" + Cli + "' trace --steps " + std::to_string(Steps));
}

// The white sign «Пауза» under the stroke caption, on MainScreen at (8, 8) below the menu bar.
bool PauseShown(Display* X, Window Main) {
    XWindowAttributes A{};
    XGetWindowAttributes(X, Main, &A);
    const int Top = A.height - 425 + 8 + 284;
    XImage* Image = XGetImage(X, Main, 8 + 50, Top, 80, 24, AllPlanes, ZPixmap);
    if (Image == nullptr) {
        return false;
    }
    int White = 0;
    for (int Y = 0; Y < 24; ++Y) {
        for (int Xp = 0; Xp < 80; ++Xp) {
            White += (XGetPixel(Image, Xp, Y) & 0xE0E0E0) == 0xE0E0E0;
        }
    }
    XDestroyImage(Image);
    return White > 20;
}

bool WaitForPause(Display* X, Window Main) {
    for (int I = 0; I < 300; ++I) {
        if (PauseShown(X, Main)) {
            return true;
        }
        Pause(100);
    }
    return false;
}

bool WaitForTitle(Display* X, Window Main, const std::string& Title) {
    for (int I = 0; I < 300; ++I) {
        if (Utf8Title(X, Main) == Title) {
            return true;
        }
        Pause(100);
    }
    return false;
}

// Pauses, starts over and records Steps steps into Path.
bool Record(Display* X, const std::string& Path) {
    const Window Main = WaitForWindow(X, "MainForm", 30);
    if (Main == 0) {
        return Fail("no window MainForm");
    }
    if (!FocusWindow(X, Main)) {
        return Fail("MainForm did not take the keyboard focus");
    }
    Key("F5");
    if (!WaitForPause(X, Main)) {
        return Fail("F5 did not show the pause");
    }
    Key("F8"); // the pause stays; the engine is the one the command-line tool starts with
    Key("ctrl+r");
    const Window Dialog = WaitForWindow(X, "Записать данные", 30);
    if (Dialog == 0) {
        return Fail("Ctrl+R opened no file dialog");
    }
    if (!FocusWindow(X, Dialog)) {
        return Fail("the file dialog did not take the keyboard focus");
    }
    Key("ctrl+a");
    Xdotool("type --delay 20 '" + Path + "'");
    Key("Return");
    if (!WaitForLines(Path, 2) || !WaitForTitle(X, Main, "MainForm — ● запись")) {
        return Fail("the recording did not start: no header and first row");
    }
    if (!FocusWindow(X, Main)) {
        return Fail("MainForm did not take the keyboard focus back");
    }
    for (int I = 1; I <= Steps; ++I) {
        Key("F6");
        if (!WaitForLines(Path, static_cast<std::size_t>(I) + 2)) {
            return Fail("F6 number " + std::to_string(I) + " wrote no row");
        }
    }
    Key("ctrl+r");
    if (!WaitForTitle(X, Main, "MainForm")) {
        return Fail("the second Ctrl+R did not stop the recording");
    }
    std::printf("recording: %d steps recorded\n", Steps);
    return true;
}

bool Compare(const std::string& Recorded, const std::string& Expected) {
    const std::vector<std::string> Got = Lines(Recorded), Want = Lines(Expected);
    if (Want.size() != Steps + 2) {
        return Fail("carb-engine-cli trace gave " + std::to_string(Want.size()) + " lines");
    }
    if (Got.size() != Want.size()) {
        return Fail("the file has " + std::to_string(Got.size()) + " lines, the trace " +
                    std::to_string(Want.size()));
    }
    if (Got[0] != Want[0] + ",speed,advance,throttle,model,gas,compression") {
        return Fail("header " + Got[0]);
    }
    bool Same = true;
    for (std::size_t I = 0; I < Got.size(); ++I) {
        // A decimal comma would split a real into two fields.
        if (Fields(Got[I]).size() != RecordedFields ||
            Fields(Want[I]).size() != static_cast<std::size_t>(SharedFields)) {
            Same = Fail("line " + std::to_string(I + 1) + " has " +
                        std::to_string(Fields(Got[I]).size()) + " fields: " + Got[I]);
        } else if (I > 0 && Prefix(Got[I], SharedFields) != Want[I]) {
            Same =
                Fail("row " + std::to_string(I) + "\n  file:  " + Got[I] + "\n  trace: " + Want[I]);
        }
    }
    if (Same) {
        std::printf("recording: %zu lines equal the trace in its %d columns\n", Got.size(),
                    SharedFields);
    }
    return Same;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: x11_recording PROGRAM FOLDER CARB-ENGINE-CLI\n");
        return 2;
    }
    if (std::setlocale(LC_ALL, Locale) == nullptr) {
        const char* Required = std::getenv("CARB_REQUIRE_LOCALES");
        if (Required != nullptr && std::strcmp(Required, "1") == 0) {
            Fail(std::string("locale ") + Locale + " is not available (CARB_REQUIRE_LOCALES=1)");
            return 1;
        }
        std::printf("recording: skipped, locale %s is not generated on this machine\n", Locale);
        return Skipped;
    }
    std::setlocale(LC_ALL, "C");
    const std::string Folder = argv[2];
    const std::string Path = Folder + "/recording.csv";
    const std::string Expected = Trace(argv[3]);
    if (Expected.empty()) {
        return Fail("carb-engine-cli trace failed") ? 0 : 1;
    }
    Display* X = XOpenDisplay(nullptr);
    if (X == nullptr) {
        return Fail("no X display") ? 0 : 1;
    }
    const pid_t Child = fork();
    if (Child == 0) {
        // The desktop's locale, whatever the caller's; HOME and the XDG folders are the
        // launcher's private ones (x11-launch.sh).
        setenv("LC_ALL", Locale, 1);
        setenv("LANG", Locale, 1);
        unsetenv("LANGUAGE");
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool Ok = Record(X, Path) && Compare(ReadFile(Path), Expected);
    kill(Child, SIGTERM);
    waitpid(Child, nullptr, 0);
    XCloseDisplay(X);
    std::printf("recording: %s\n", Ok ? "ok" : "FAILED");
    return Ok ? 0 : 1;
}
