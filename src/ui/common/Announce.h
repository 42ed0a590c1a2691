#pragma once

// Says a sentence to a screen reader, whichever control of the program has the focus. Orca 43
// speaks an object of the notification role that becomes showing, wherever it is; it drops a
// description change of an object that is not focused, and Qt 6.4 has no announcement event. So
// each window keeps one silent notification object (no widget, nothing on the screen), renamed
// and shown for every sentence. With no accessibility client active nothing is made or sent.

#include <QString>

#include <functional>

class QAccessibleEvent;
class QWidget;

// Tells Text to a reader, through the notification object of Context's window.
void Announce(QWidget* Context, const QString& Text);

// Brings a window just opened or asked for by a key to the front with the focus; a reader then
// presents it as the active window. Under a modal window (the chart window) it cannot take the
// keys: then a reader is told that it opened, behind which window, and how the keys reach it.
void PresentOpenedWindow(QWidget& Window);

// Where the announcements go: Qt's accessibility bridge while a client listens (a test puts
// itself in both places).
struct TAnnounceSink {
    std::function<bool()> Active;
    std::function<void(QAccessibleEvent*)> Send;
};
TAnnounceSink& AnnounceSink();
