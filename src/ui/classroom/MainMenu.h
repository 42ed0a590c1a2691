#pragma once

// The main window's menu bar. The classroom tools put their actions into these menus; the
// specified client area sits below the bar, unchanged.

class QAction;
class QMenu;
class QMenuBar;
class QWidget;
class TActionTable;

struct TMainMenu {
    explicit TMainMenu(QWidget* Window);

    TActionTable* Actions; // every command of the menus, made from one table
    QMenuBar* Bar;
    QMenu* File;       // «Файл»: snapshots and recording above «Выход»
    QMenu* View;       // «Вид»: zoom, full screen, the cycle window, the language
    QMenu* Simulation; // «Симуляция»: the time controls
    QMenu* Help;       // «Справка»
    QAction* Quit;     // «Выход», Ctrl+Q: the last item of «Файл»
};
