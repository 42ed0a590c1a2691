/*
 * Finds a window by walking the server's window tree for an exact UTF-8 title, and sends focus
 * requests and keys by running xdotool in a shell. The finder and the focus check poll every 100
 * ms, since the server and the program answer in their own time. A caller gets the window first,
 * then focuses it, then sends keys, because a key goes to whichever window holds the focus.
 */
#include "X11Support.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace X11Test {

void Pause(int Milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(Milliseconds));
}

// The older WM_NAME is encoded for the program's locale and read back by xdotool for its own, so
// under the C locale (LANG unset) a Russian title never matches there; these bytes are the same
// under every locale.
std::string Utf8Title(Display* X, Window W) {
    const Atom Name = XInternAtom(X, "_NET_WM_NAME", False);
    const Atom Utf8 = XInternAtom(X, "UTF8_STRING", False);
    Atom Type = None;
    int Format = 0;
    unsigned long Count = 0, After = 0;
    unsigned char* Data = nullptr;
    std::string Title;
    // The length 1024 counts 32-bit units, so up to 4096 bytes of title are read. A missing
    // property or one of another type leaves Title empty.
    if (XGetWindowProperty(X, W, Name, 0, 1024, False, Utf8, &Type, &Format, &Count, &After,
                           &Data) == Success &&
        Data != nullptr) {
        if (Type == Utf8 && Format == 8) {
            Title.assign(reinterpret_cast<const char*>(Data), Count);
        }
        XFree(Data);
    }
    return Title;
}

// Depth first, with W tested before its children; an unmapped match is passed over, but its
// children are still searched.
Window FindTitled(Display* X, Window W, const std::string& Title) {
    XWindowAttributes A{};
    if (Utf8Title(X, W) == Title && XGetWindowAttributes(X, W, &A) && A.map_state == IsViewable) {
        return W;
    }
    Window Root = 0, Parent = 0, *Children = nullptr;
    unsigned Count = 0;
    Window Found = 0;
    if (XQueryTree(X, W, &Root, &Parent, &Children, &Count)) {
        for (unsigned I = 0; I < Count && Found == 0; ++I) {
            Found = FindTitled(X, Children[I], Title);
        }
        if (Children != nullptr) {
            XFree(Children);
        }
    }
    return Found;
}

Window WaitForWindow(Display* X, const std::string& Title, int Seconds) {
    // Ten tries a second: 30 seconds give 300 searches, plus the time they take. Zero seconds
    // returns 0 without looking.
    for (int I = 0; I < Seconds * 10; ++I) {
        if (const Window W = FindTitled(X, DefaultRootWindow(X), Title)) {
            return W;
        }
        Pause(100);
    }
    return 0;
}

void Xdotool(const std::string& Arguments) {
    if (std::system(("xdotool " + Arguments).c_str()) != 0) {
        std::fprintf(stderr, "xdotool %s failed\n", Arguments.c_str());
    }
}

void Key(const std::string& Keys) { Xdotool("key " + Keys); }

namespace {

// Whether Inner is W or lies inside it.
bool Within(Display* X, Window Inner, Window W) {
    const Window Root = DefaultRootWindow(X);
    // The focus may sit on a child of W, so the walk climbs from Inner through its parents until
    // it meets W or the root.
    while (Inner != 0 && Inner != Root) {
        if (Inner == W) {
            return true;
        }
        Window RootReturn = 0, Parent = 0, *Children = nullptr;
        unsigned Count = 0;
        if (!XQueryTree(X, Inner, &RootReturn, &Parent, &Children, &Count)) {
            return false;
        }
        if (Children != nullptr) {
            XFree(Children);
        }
        Inner = Parent;
    }
    return false;
}

} // namespace

bool FocusWindow(Display* X, Window W, int Seconds) {
    for (int I = 0; I < Seconds * 10; ++I) {
        // The request is repeated on tries 0, 10, 20 and so on, about once a second, while the
        // focus is checked on each try.
        if (I % 10 == 0) {
            Xdotool("windowfocus " + std::to_string(W));
        }
        Window Focus = 0;
        int Revert = 0;
        XGetInputFocus(X, &Focus, &Revert);
        if (Within(X, Focus, W)) {
            return true;
        }
        Pause(100);
    }
    std::fprintf(stderr, "window %lu did not take the keyboard focus\n", W);
    return false;
}

} // namespace X11Test
