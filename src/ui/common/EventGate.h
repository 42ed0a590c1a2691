#pragma once

// Every accessibility event of the program passes one gate before the bus. A change of name or
// description that tells nothing new (the text is the one last sent) is dropped; one of an object
// without the focus (a balance cell, a plot, a label re-set every cycle) waits and goes with the
// others at most once a FlushInterval, its latest text only. The focused object's changes go not
// at all: Qt 6.4 sends the object for the new text, which Orca 43 tries to speak and cannot (what
// the student must hear goes through Announce.h). A caret or selection of an object without the
// focus does not move on the bus. Every other event goes at once. Qt calls the
// gate only while a client listens: without one it costs nothing.

#include <functional>

class QAccessibleEvent;

namespace EventGate {

inline constexpr int FlushInterval = 2000; // ms

// Once per program, before the windows send their first events.
void Install();

// What the gate does with one event (the test's way in; Install routes Qt's events here).
void Pass(QAccessibleEvent* Event);
// Where the events that pass go: Qt's bridge (a test looks at them here).
std::function<void(QAccessibleEvent*)>& Sink();
// Sends what waits now (the timer does it every FlushInterval).
void Flush();

} // namespace EventGate
