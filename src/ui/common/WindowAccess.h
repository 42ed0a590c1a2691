#pragma once

// The program's windows (main, chart, cycle, help) are frames to a screen reader, as the
// windows of other programs are, rather than the "filler" a plain top-level widget becomes.

// Installs the accessibility factory once; windows made before keep no stale interface.
void InstallWindowAccess();

class QWidget;

// Ctrl+W closes Window, as Esc closes a dialog.
void CloseOnCtrlW(QWidget& Window);
