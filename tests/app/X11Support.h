#pragma once

// What the tests that drive the real program in a real X server share: finding its windows by
// their UTF-8 title, pressing keys as a user's keyboard would (xdotool) and waiting.

#include <X11/Xlib.h>
#include <string>

namespace X11Test {

void Pause(int Milliseconds);

// A window's title as the program set it in UTF-8 (_NET_WM_NAME).
std::string Utf8Title(Display* X, Window W);

// A viewable window titled exactly Title among W and its descendants, or 0.
Window FindTitled(Display* X, Window W, const std::string& Title);

// The first window whose title is exactly Title (UTF-8), waiting up to Seconds.
Window WaitForWindow(Display* X, const std::string& Title, int Seconds = 15);

// Runs an xdotool command; a failure shows up in the checks that follow, so it is only noted.
void Xdotool(const std::string& Arguments);

// Presses Keys (xdotool's names) in the focused window. The server keeps the order of what
// it is sent, so keys that follow reach the program after these; a check of their effect waits
// for it.
void Key(const std::string& Keys);

// Gives W the keyboard focus and waits up to Seconds until the server says it has it (keys
// sent before that would go to the window that had it); false when it never came.
bool FocusWindow(Display* X, Window W, int Seconds = 30);

} // namespace X11Test
