#pragma once

// The program's windows (main, chart, cycle, journal, help) are frames to a screen reader, as
// the windows of other programs are, rather than the "filler" a plain top-level widget becomes.

#include <QAccessible>

// Installs the accessibility factory once; windows made before keep no stale interface.
void InstallWindowAccess();

class QSplitter;
class QString;
class QWidget;

// Ctrl+W closes Window, as Esc closes a dialog.
void CloseOnCtrlW(QWidget& Window);
// Esc closes Window (a line being edited takes its Esc first).
void CloseOnEsc(QWidget& Window);

// Widget has Role to a reader instead of the one Qt gives it (a chart view is a scroll area to
// Qt, a splitter's handle has a role the bus does not know); its name and description stay its
// own.
void GiveRole(QWidget& Widget, QAccessible::Role Role);
// The handles of Split are separators named Name; call again after a change of language.
void NameSplitter(QSplitter& Split, const QString& Name);
