#include "ui/common/WindowAccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QShortcut>
#include <QWidget>

namespace {

// By class name: the factory needs no header of the windows it serves.
bool IsProgramWindow(const QObject* Object) {
    if (!Object->isWidgetType() || !static_cast<const QWidget*>(Object)->isWindow()) {
        return false;
    }
    for (const char* Name : {"TMainForm", "TGraphForm", "TCycleWindow", "THelpWindow"}) {
        if (Object->inherits(Name)) {
            return true;
        }
    }
    return false;
}

class TWindowAccessible : public QAccessibleWidget {
public:
    explicit TWindowAccessible(QWidget* Window)
        : QAccessibleWidget(Window, QAccessible::Window) {}
};

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    return IsProgramWindow(Object) ? new TWindowAccessible(static_cast<QWidget*>(Object)) : nullptr;
}

} // namespace

void InstallWindowAccess() {
    static const bool Installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)Installed;
    // An interface Qt made before the factory was there would keep the old role.
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (!IsProgramWindow(Window)) {
            continue;
        }
        QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Window);
        if (Old != nullptr && dynamic_cast<TWindowAccessible*>(Old) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
        }
    }
}

void CloseOnCtrlW(QWidget& Window) {
    auto* Close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &Window);
    Close->setContext(Qt::WindowShortcut);
    QObject::connect(Close, &QShortcut::activated, &Window, &QWidget::close);
}
