// Starts the program, waits for its window "MainForm", gives it the focus (the frame timer
// ticks only while the application is active), checks that its picture changes, then closes
// it the way a window manager does and expects a clean exit.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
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

    const auto First = Snapshot(X, *Main, Attributes.width, Attributes.height);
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
        std::fprintf(stderr, "usage: x11_smoke PROGRAM [SCREENSHOT.ppm]\n");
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
    const bool Passed = Run(X, Child, argc > 2 ? argv[2] : "", Launched);
    if (!Passed && WaitExit(Child, std::chrono::seconds(0)) == std::nullopt) {
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
    }
    XCloseDisplay(X);
    return Passed ? 0 : 1;
}
