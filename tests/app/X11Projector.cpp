// The projector tools in the real program under a real X server: Ctrl++ twice doubles the
// window with sharp text, F11 fills the screen, Ctrl+S with a typed file name writes a PNG of
// the client area at that zoom. Keys go through xdotool, as a user's keyboard would.
#include "X11Support.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace X11Test;

bool Fail(const std::string& Message) {
    std::fprintf(stderr, "projector: %s\n", Message.c_str());
    return false;
}

struct TSize {
    int Width = 0, Height = 0;
};

TSize SizeOf(Display* X, Window W) {
    XWindowAttributes A{};
    XGetWindowAttributes(X, W, &A);
    return {A.width, A.height};
}

// Waits until the window's size satisfies Test (up to 30 s: a loaded machine may be slow).
template <typename F> bool WaitForSize(Display* X, Window W, F Test) {
    for (int I = 0; I < 300; ++I) {
        if (Test(SizeOf(X, W))) {
            return true;
        }
        Pause(100);
    }
    return false;
}

// Sharp text has pixels of the readout's full green; an enlarged 8-point text has few: each of
// its pixels becomes at most four, so sharp text at twice the size has many times as many.
int FullGreen(Display* X, Window W, int Left, int Top, int Width, int Height) {
    XImage* Image = XGetImage(X, W, Left, Top, Width, Height, AllPlanes, ZPixmap);
    if (Image == nullptr) {
        return 0;
    }
    int Count = 0;
    for (int Y = 0; Y < Height; ++Y) {
        for (int Xp = 0; Xp < Width; ++Xp) {
            Count += XGetPixel(Image, Xp, Y) == 0x008000;
        }
    }
    XDestroyImage(Image);
    return Count;
}

// The width and height a PNG file's header gives.
bool PngSize(const std::string& Path, TSize& Size) {
    std::ifstream In(Path, std::ios::binary);
    unsigned char H[24] = {};
    if (!In.read(reinterpret_cast<char*>(H), sizeof H) || H[1] != 'P' || H[2] != 'N') {
        return false;
    }
    Size.Width = (H[16] << 24) | (H[17] << 16) | (H[18] << 8) | H[19];
    Size.Height = (H[20] << 24) | (H[21] << 16) | (H[22] << 8) | H[23];
    return true;
}

bool Check(Display* X, const std::string& Folder) {
    const Window Main = WaitForWindow(X, "MainForm");
    if (Main == 0) {
        return Fail("no window MainForm");
    }
    if (!FocusWindow(X, Main)) {
        return Fail("MainForm did not take the keyboard focus");
    }
    const TSize Start = SizeOf(X, Main);
    // The readouts at 100 %: x 258..408, y 18..140 of the window below the menu bar, once drawn.
    const int Bar = Start.Height - 425;
    int Green1 = 0;
    for (int I = 0; I < 300 && Green1 == 0; ++I) {
        if (I > 0) {
            Pause(100);
        }
        Green1 = FullGreen(X, Main, 258, Bar + 16, 150, 125);
    }
    Key("ctrl+plus");
    Key("ctrl+plus");
    if (!WaitForSize(X, Main, [](TSize S) { return S.Width == 1234; })) {
        return Fail("Ctrl++ twice: width " + std::to_string(SizeOf(X, Main).Width));
    }
    const TSize Double = SizeOf(X, Main);
    std::printf("projector: 100 %% %dx%d, 200 %% %dx%d\n", Start.Width, Start.Height, Double.Width,
                Double.Height);
    if (Double.Height < 2 * Start.Height - 2 * Bar || Double.Height > 2 * Start.Height + 4) {
        return Fail("Ctrl++ twice: height " + std::to_string(Double.Height));
    }
    // The window takes its size before the readouts are drawn at it (for a moment its text may
    // be the small one enlarged): the sharp text is waited for.
    const int Bar2 = Double.Height - 850;
    const auto Sharp = [Green1](int Green2) { return Green1 > 0 && Green2 >= 10 * Green1; };
    int Green2 = 0;
    for (int I = 0; I < 300 && !Sharp(Green2); ++I) {
        if (I > 0) {
            Pause(100);
        }
        Green2 = FullGreen(X, Main, 516, Bar2 + 32, 300, 250);
    }
    std::printf("projector: full-green text pixels %d at 100 %%, %d at 200 %%\n", Green1, Green2);
    if (!Sharp(Green2)) {
        return Fail("the zoomed text is not drawn at the larger size");
    }

    const std::string Shot = Folder + "/shot.png";
    Key("ctrl+s");
    const Window Dialog = WaitForWindow(X, "Сохранить снимок");
    if (Dialog == 0) {
        return Fail("Ctrl+S opened no file dialog");
    }
    if (!FocusWindow(X, Dialog)) {
        return Fail("the file dialog did not take the keyboard focus");
    }
    Key("ctrl+a");
    Xdotool("type --delay 20 '" + Shot + "'");
    Key("Return");
    TSize Png;
    for (int I = 0; I < 300 && !PngSize(Shot, Png); ++I) {
        Pause(100);
    }
    if (Png.Width != 1234 || Png.Height != 850) {
        return Fail("snapshot " + std::to_string(Png.Width) + "x" + std::to_string(Png.Height));
    }

    if (!FocusWindow(X, Main)) {
        return Fail("MainForm did not take the keyboard focus back");
    }
    Key("F11");
    const TSize Screen{DisplayWidth(X, DefaultScreen(X)), DisplayHeight(X, DefaultScreen(X))};
    if (!WaitForSize(X, Main, [&](TSize S) {
            return S.Width == Screen.Width && S.Height == Screen.Height;
        })) {
        return Fail("F11 did not fill the screen");
    }
    Key("Escape");
    if (!WaitForSize(X, Main, [&](TSize S) { return S.Width == Double.Width; })) {
        return Fail("Esc did not leave full screen: " + std::to_string(SizeOf(X, Main).Width) +
                    "x" + std::to_string(SizeOf(X, Main).Height));
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: x11_projector PROGRAM FOLDER\n");
        return 2;
    }
    const std::string Folder = argv[2];
    Display* X = XOpenDisplay(nullptr);
    if (X == nullptr) {
        Fail("no X display");
        return 1;
    }
    const pid_t Child = fork();
    if (Child == 0) {
        // HOME and the XDG folders are the launcher's private ones (x11-launch.sh).
        execl(argv[1], argv[1], static_cast<char*>(nullptr));
        _exit(127);
    }
    const bool Ok = Check(X, Folder);
    kill(Child, SIGTERM);
    int ExitStatus = 0;
    waitpid(Child, &ExitStatus, 0);
    XCloseDisplay(X);
    std::printf("projector: %s\n", Ok ? "ok" : "FAILED");
    return Ok ? 0 : 1;
}
