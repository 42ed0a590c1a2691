// A lesson setup named on the real program's command line under a real X server: the zoom "fit"
// resolved against the screen and the windows it names opened; a bad setup gives one message box
// and the program starts as usual; an unknown option ends with exit status 2.
#include "X11Support.h"

#include <X11/Xlib.h>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace X11Test;

// Returns false on every call, so a caller can report a failure and set its result in one
// expression.
bool Fail(const std::string& Message) {
    std::fprintf(stderr, "lesson: %s\n", Message.c_str());
    return false;
}

// Runs the program with one or two arguments: an empty Second puts the null pointer that ends the
// list right after First.
pid_t Start(const std::string& Program, const std::string& First, const std::string& Second) {
    const pid_t Child = fork();
    if (Child == 0) {
        // HOME and the XDG folders are the launcher's private ones (x11-launch.sh).
        execl(Program.c_str(), Program.c_str(), First.c_str(),
              Second.empty() ? static_cast<char*>(nullptr) : Second.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit keeps the child from flushing stdio buffers copied
        // from the parent, and 127 cannot be mistaken for the status 2 that RefusesAnUnknownOption
        // expects.
        _exit(127);
    }
    return Child;
}

// Waits until the child has ended, so the next check cannot find this program's MainForm and take
// it for its own.
void Stop(pid_t Child) {
    kill(Child, SIGTERM);
    int ExitStatus = 0;
    waitpid(Child, &ExitStatus, 0);
}

int WidthOf(Display* X, Window W) {
    XWindowAttributes A{};
    XGetWindowAttributes(X, W, &A);
    return A.width;
}

bool Write(const std::string& Path, const std::string& Text) {
    // The temporary stream closes at the end of this statement, so the file is complete before
    // Start launches its reader.
    std::ofstream(Path, std::ios::binary) << Text;
    return true;
}

// The screen is 1024 x 768: "fit" is 150 %, the client area 617 px wide at 100 %.
bool OpensTheSetup(Display* X, const std::string& Program, const std::string& Folder) {
    const std::string Path = Folder + "/fit.carb-lesson";
    Write(Path, "{\n  \"format\": \"carb-engine-lesson\",\n  \"version\": 1,\n"
                "  \"zoom\": \"fit\",\n  \"panels\": [\"cycle\", \"journal\"]\n}\n");
    const pid_t Child = Start(Program, "--lesson", Path);
    bool Ok = true;
    const Window Main = WaitForWindow(X, "MainForm", 30);
    if (Main == 0) {
        Ok = Fail("the main window did not appear");
    } else if (WaitForWindow(X, "Диаграмма цикла", 30) == 0) {
        Ok = Fail("the setup did not open the cycle window");
    } else if (WaitForWindow(X, "Журнал циклов", 30) == 0) {
        Ok = Fail("the setup did not open the journal");
    } else {
        int Width = 0;
        // The window may be mapped before it has its zoomed size, so its width is polled, 300
        // times at most. In whole numbers 617 * 3 / 2 is 925, and the check below accepts 925 to
        // 1234.
        for (int I = 0; I < 300 && Width < 617 * 3 / 2; ++I) {
            Width = WidthOf(X, Main);
            Pause(100);
        }
        if (Width < 617 * 3 / 2 || Width > 617 * 2) {
            Ok =
                Fail("\"fit\" gave a main window " + std::to_string(Width) + " px wide, not 150 %");
        }
    }
    Stop(Child);
    return Ok;
}

bool RefusesABadSetup(Display* X, const std::string& Program, const std::string& Folder) {
    const std::string Path = Folder + "/bad.carb-lesson";
    Write(Path, "{\"format\": \"carb-engine-lesson\", \"version\": 1,\n\"speed\": 1000}\n");
    // The path goes alone, without the --lesson that OpensTheSetup puts before it, so both forms
    // of the command line are exercised.
    const pid_t Child = Start(Program, Path, "");
    bool Ok = true;
    if (WaitForWindow(X, "Ошибка чтения", 30) == 0) {
        Ok = Fail("no message box for a bad setup");
    } else if (WaitForWindow(X, "MainForm", 30) == 0) {
        Ok = Fail("the main window did not appear after a bad setup");
    }
    Stop(Child);
    return Ok;
}

bool RefusesAnUnknownOption(const std::string& Program) {
    const pid_t Child = Start(Program, "--no-such-option", "");
    int ExitStatus = 0;
    // No signal is sent, so this returns only once the program ends by itself. Death by a signal
    // fails WIFEXITED and counts as a failure.
    waitpid(Child, &ExitStatus, 0);
    return WIFEXITED(ExitStatus) && WEXITSTATUS(ExitStatus) == 2
               ? true
               : Fail("an unknown option did not end with exit status 2");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: x11_lesson PROGRAM FOLDER\n");
        return 2;
    }
    Display* X = XOpenDisplay(nullptr);
    if (X == nullptr) {
        Fail("no X display");
        return 1;
    }
    // The first failed check skips the rest; the one that needs no window runs first.
    const bool Ok = RefusesAnUnknownOption(argv[1]) && OpensTheSetup(X, argv[1], argv[2]) &&
                    RefusesABadSetup(X, argv[1], argv[2]);
    XCloseDisplay(X);
    std::printf("lesson: %s\n", Ok ? "ok" : "FAILED");
    return Ok ? 0 : 1;
}
