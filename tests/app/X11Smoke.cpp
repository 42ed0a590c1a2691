// Starts the program, waits for its window "MainForm", gives it the focus (the frame timer
// ticks only while the application is active), checks that its picture changes, then closes
// it the way a window manager does and expects a clean exit. On the way it checks the menu bar
// and the classroom keys: F5 pauses, F6 steps once, F7 runs to the next stroke, F8 starts over.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

bool Fail(const std::string& Message) {
    std::fprintf(stderr, "smoke: %s\n", Message.c_str());
    return false;
}

std::string WindowName(Display* X, Window W) {
    char* Name = nullptr;
    std::string Result;
    if (XFetchName(X, W, &Name) && Name != nullptr) {
        Result = Name;
        XFree(Name);
    }
    return Result;
}

std::optional<Window> FindWindow(Display* X, Window Root, const std::string& Title) {
    Window RootReturn, Parent, *Children = nullptr;
    unsigned Count = 0;
    if (!XQueryTree(X, Root, &RootReturn, &Parent, &Children, &Count)) {
        return std::nullopt;
    }
    std::optional<Window> Found;
    for (unsigned I = 0; I < Count && !Found; ++I) {
        XWindowAttributes Attributes;
        if (WindowName(X, Children[I]) == Title &&
            XGetWindowAttributes(X, Children[I], &Attributes) &&
            Attributes.map_state == IsViewable) {
            Found = Children[I];
        } else {
            Found = FindWindow(X, Children[I], Title);
        }
    }
    if (Children != nullptr) {
        XFree(Children);
    }
    return Found;
}

std::vector<unsigned long> Snapshot(Display* X, Window W, int Width, int Height) {
    std::vector<unsigned long> Pixels;
    XImage* Image = XGetImage(X, W, 0, 0, Width, Height, AllPlanes, ZPixmap);
    if (Image == nullptr) {
        return Pixels;
    }
    for (int Y = 0; Y < Height; ++Y) {
        for (int Xp = 0; Xp < Width; ++Xp) {
            Pixels.push_back(XGetPixel(Image, Xp, Y));
        }
    }
    XDestroyImage(Image);
    return Pixels;
}

void SavePpm(const std::string& Path, const std::vector<unsigned long>& Pixels, int Width,
             int Height) {
    std::ofstream Out(Path, std::ios::binary);
    Out << "P6\n" << Width << ' ' << Height << "\n255\n";
    for (unsigned long Pixel : Pixels) {
        const char Rgb[3] = {static_cast<char>((Pixel >> 16) & 255),
                             static_cast<char>((Pixel >> 8) & 255), static_cast<char>(Pixel & 255)};
        Out.write(Rgb, 3);
    }
}

std::optional<int> WaitExit(pid_t Child, std::chrono::seconds Limit) {
    const auto End = Clock::now() + Limit;
    while (Clock::now() < End) {
        int ExitCode = 0;
        if (waitpid(Child, &ExitCode, WNOHANG) == Child) {
            return WIFEXITED(ExitCode) ? WEXITSTATUS(ExitCode) : 128 + WTERMSIG(ExitCode);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return std::nullopt;
}

// Presses a key in the focused window, as a user would (XTEST, through xdotool).
bool PressKey(Display* X, Window W, const char* Key) {
    XSetInputFocus(X, W, RevertToParent, CurrentTime);
    XSync(X, False);
    const std::string Command = std::string("xdotool key ") + Key;
    return std::system(Command.c_str()) == 0;
}

void Wait(int Milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

// The picture Shot gives once two of them a second apart agree, looking for up to Limit; empty
// when it kept changing. A loaded machine may be slow to show a key's effect: this waits for it
// rather than guess how long it takes.
template <typename F> std::vector<unsigned long> Steady(F Shot, std::chrono::seconds Limit) {
    auto Previous = Shot();
    for (auto End = Clock::now() + Limit; Clock::now() < End;) {
        Wait(1000);
        auto Current = Shot();
        if (!Current.empty() && Current == Previous) {
            return Current;
        }
        Previous = std::move(Current);
    }
    return {};
}

// Whether two pictures agree in the rectangle (window coordinates).
bool SameIn(const std::vector<unsigned long>& A, const std::vector<unsigned long>& B, int Width,
            int Left, int Top, int Right, int Bottom) {
    for (int Y = Top; Y < Bottom; ++Y) {
        for (int Xp = Left; Xp < Right; ++Xp) {
            const auto I = static_cast<std::size_t>(Y * Width + Xp);
            if (A[I] != B[I]) {
                return false;
            }
        }
    }
    return true;
}

// Whether the rectangle (window coordinates) holds more than one colour: something is drawn.
bool DrawnIn(const std::vector<unsigned long>& Picture, int Width, int Left, int Top, int Right,
             int Bottom) {
    for (int Y = Top; Y < Bottom; ++Y) {
        for (int Xp = Left; Xp < Right; ++Xp) {
            if (Picture[static_cast<std::size_t>(Y * Width + Xp)] !=
                Picture[static_cast<std::size_t>(Top * Width + Left)]) {
                return true;
            }
        }
    }
    return false;
}

// The client area is 425 pixels high below the menu bar; MainScreen at (8, 8) shows the stroke
// caption and the speed and efficiency readouts where CheckClassroomControls compares them.
bool StartUpDrawn(const std::vector<unsigned long>& Picture, int Width, int Height) {
    const int Top = Height - 425 + 8;
    return Picture.size() == static_cast<std::size_t>(Width * Height) && Top >= 8 &&
           DrawnIn(Picture, Width, 8 + 50, Top + 250, 8 + 240, Top + 282) &&
           DrawnIn(Picture, Width, 8 + 250, Top + 55, 8 + 396, Top + 83);
}

// The menu bar, F5 (pause), F6 (one step), F7 then F8 (reset to the start-up picture).
bool CheckClassroomControls(Display* X, Window W, int Width, int Height,
                            const std::vector<unsigned long>& First) {
    constexpr int ClientHeight = 425;
    const int Bar = Height - ClientHeight;
    if (Bar < 10) {
        return Fail("no menu bar above the client area");
    }
    const auto Shot = [&] { return Snapshot(X, W, Width, Height); };
    const auto Now = Shot();
    if (SameIn(Now, std::vector<unsigned long>(Now.size(), Now[0]), Width, 0, 0, Width, Bar)) {
        return Fail("the menu bar is blank");
    }
    std::printf("smoke: the menu bar is there (%d pixels high)\n", Bar);

    if (!PressKey(X, W, "F5")) {
        return Fail("xdotool failed");
    }
    // Running, the picture changes with every frame: paused, it holds still.
    const auto Paused = Steady(Shot, std::chrono::seconds(30));
    if (Paused.empty()) {
        return Fail("F5 did not pause: the picture kept changing");
    }
    std::printf("smoke: F5 pauses\n");

    PressKey(X, W, "F6");
    bool Changed = false;
    for (auto End = Clock::now() + std::chrono::seconds(30); !Changed && Clock::now() < End;) {
        Changed = Shot() != Paused;
        if (!Changed) {
            Wait(100);
        }
    }
    if (!Changed) {
        return Fail("F6 did not change the picture");
    }
    // One step, then still again.
    if (Steady(Shot, std::chrono::seconds(30)).empty()) {
        return Fail("F6 did not change the picture exactly once: it kept changing");
    }
    std::printf("smoke: F6 steps once\n");

    // F7 runs into compression and pauses; F8 starts over and shows the new start.
    PressKey(X, W, "F7");
    auto Previous = Shot();
    for (auto End = Clock::now() + std::chrono::seconds(40); Clock::now() < End;) {
        Wait(1000);
        const auto Current = Shot();
        if (Current == Previous) {
            break;
        }
        Previous = Current;
    }
    // The stroke caption and the speed and efficiency readouts, on MainScreen at (8, 8); the
    // readouts short of the surface's right edge, where the focus frame may come and go.
    const int Top = Bar + 8;
    const auto StartUpShown = [&](const std::vector<unsigned long>& Picture) {
        return SameIn(Picture, First, Width, 8 + 50, Top + 250, 8 + 240, Top + 282) &&
               SameIn(Picture, First, Width, 8 + 250, Top + 55, 8 + 396, Top + 83);
    };
    if (SameIn(Previous, First, Width, 8 + 50, Top + 250, 8 + 240, Top + 282)) {
        return Fail("F7 did not leave the intake stroke");
    }
    PressKey(X, W, "F8");
    // Paused, the reset draws its start frame at once; a loaded machine may take a while.
    // (That the pause is kept is checked headless, where the time mode can be read.)
    bool Reset = false;
    for (auto End = Clock::now() + std::chrono::seconds(30); !Reset && Clock::now() < End;) {
        Reset = StartUpShown(Shot());
        if (!Reset) {
            Wait(200);
        }
    }
    if (!Reset) {
        return Fail("F8 did not show the start-up caption and readouts");
    }
    std::printf("smoke: F7 runs to the next stroke, F8 starts over\n");
    return true;
}

bool Run(Display* X, pid_t Child, const std::string& Shot, Clock::time_point Launched) {
    const Window Root = DefaultRootWindow(X);
    std::optional<Window> Main;
    for (auto End = Clock::now() + std::chrono::seconds(30); !Main && Clock::now() < End;) {
        Main = FindWindow(X, Root, "MainForm");
        if (!Main) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    if (!Main) {
        return Fail("no window titled MainForm appeared");
    }
    XWindowAttributes Attributes;
    XGetWindowAttributes(X, *Main, &Attributes);
    std::printf("smoke: window MainForm %dx%d after %lld ms\n", Attributes.width, Attributes.height,
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - Launched)
                        .count()));
    XRaiseWindow(X, *Main);
    XSetInputFocus(X, *Main, RevertToParent, CurrentTime);
    XSync(X, False);

    // The window is mapped before it is painted; on a busy machine the first pictures are still
    // black. The start-up picture is the first one with the stroke caption and readouts drawn.
    std::vector<unsigned long> First;
    for (auto End = Clock::now() + std::chrono::seconds(20); Clock::now() < End;) {
        First = Snapshot(X, *Main, Attributes.width, Attributes.height);
        if (StartUpDrawn(First, Attributes.width, Attributes.height)) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!StartUpDrawn(First, Attributes.width, Attributes.height)) {
        return Fail("the window shows no stroke caption and readouts");
    }
    bool Animates = false;
    int Changes = 0;
    auto Previous = First;
    for (auto End = Clock::now() + std::chrono::seconds(20); Clock::now() < End && Changes < 3;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        XSetInputFocus(X, *Main, RevertToParent, CurrentTime);
        const auto Now = Snapshot(X, *Main, Attributes.width, Attributes.height);
        if (!Now.empty() && Now != Previous) {
            ++Changes;
            Previous = Now;
        }
    }
    Animates = Changes >= 3;
    if (!Shot.empty()) {
        SavePpm(Shot, Previous, Attributes.width, Attributes.height);
    }
    if (!Animates) {
        return Fail("the window's picture did not change: no animation");
    }
    std::printf("smoke: the window animates\n");
    if (!CheckClassroomControls(X, *Main, Attributes.width, Attributes.height, First)) {
        return false;
    }

    XEvent Close{};
    Close.xclient.type = ClientMessage;
    Close.xclient.window = *Main;
    Close.xclient.message_type = XInternAtom(X, "WM_PROTOCOLS", False);
    Close.xclient.format = 32;
    Close.xclient.data.l[0] = static_cast<long>(XInternAtom(X, "WM_DELETE_WINDOW", False));
    Close.xclient.data.l[1] = CurrentTime;
    XSendEvent(X, *Main, False, NoEventMask, &Close);
    XSync(X, False);
    const auto ExitCode = WaitExit(Child, std::chrono::seconds(15));
    if (!ExitCode) {
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
        return Fail("the program did not end after its window was closed");
    }
    if (*ExitCode != 0) {
        return Fail("the program ended with status " + std::to_string(*ExitCode));
    }
    std::printf("smoke: closed cleanly\n");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: x11_smoke PROGRAM [FOLDER [SCREENSHOT.ppm]]\n");
        return 2;
    }
    Display* X = XOpenDisplay(nullptr);
    if (X == nullptr) {
        std::fprintf(stderr, "smoke: cannot open the display\n");
        return 1;
    }
    const auto Launched = Clock::now();
    const pid_t Child = fork();
    if (Child == 0) {
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    // argv[2] is the launcher's private folder (x11-launch.sh): HOME and the XDG folders are in it.
    const bool Passed = Run(X, Child, argc > 3 ? argv[3] : "", Launched);
    if (!Passed && WaitExit(Child, std::chrono::seconds(0)) == std::nullopt) {
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
    }
    XCloseDisplay(X);
    return Passed ? 0 : 1;
}
