// A window that the workspace may hold as a dock panel (the cycle diagram, the journal, help).
#pragma once

class QDockWidget;
class QWidget;

// The dock panel Window lies in, or null while it is a window of its own.
QDockWidget* PanelOf(const QWidget& Window);

// Where Window lies in a panel: the panel shown and put in front of the panels tabbed with it,
// and true. False, and nothing done, while Window is a window of its own.
bool ShowAsPanel(QWidget& Window);
