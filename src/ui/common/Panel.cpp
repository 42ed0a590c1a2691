/*
 * Finds the dock panel around a window by climbing its parents, and brings that panel forward if
 * there is one.
 */
#include "ui/common/Panel.h"

#include <QDockWidget>
#include <QWidget>

QDockWidget* PanelOf(const QWidget& Window) {
    for (QWidget* Parent = Window.parentWidget(); Parent != nullptr && !Window.isWindow();
         Parent = Parent->parentWidget()) {
        if (auto* Dock = qobject_cast<QDockWidget*>(Parent)) {
            return Dock;
        }
        // Tested after the cast: a floating dock is itself a window and would otherwise end the
        // climb unrecognised.
        if (Parent->isWindow()) {
            break;
        }
    }
    return nullptr;
}

bool ShowAsPanel(QWidget& Window) {
    QDockWidget* Dock = PanelOf(Window);
    if (Dock == nullptr) {
        return false;
    }
    // Showing the dock does not show a child that was hidden explicitly.
    Window.show();
    Dock->show();
    Dock->raise(); // in front of the panels tabbed with it
    if (Dock->isFloating()) {
        Dock->activateWindow();
    }
    return true;
}
