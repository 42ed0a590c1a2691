#include "ui/common/WindowAccess.h"

#include "ui/common/EventGate.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QHash>
#include <QShortcut>
#include <QSplitter>
#include <QWidget>

namespace {

// By class name: the factory needs no header of the windows it serves.
bool IsProgramWindow(const QObject* Object) {
    if (!Object->isWidgetType() || !static_cast<const QWidget*>(Object)->isWindow()) {
        return false;
    }
    for (const char* Name :
         {"TMainForm", "TGraphForm", "TCycleWindow", "TJournalWindow", "THelpWindow"}) {
        if (Object->inherits(Name)) {
            return true;
        }
    }
    return false;
}

// A widget's interface with the role this file gives it: a window's, or one of GiveRole's.
class TRoleAccessible : public QAccessibleWidget {
public:
    TRoleAccessible(QWidget* Widget, QAccessible::Role Role)
        : QAccessibleWidget(Widget, Role) {}
};

// The roles GiveRole gave; the factory is a plain function, so the table is global.
QHash<const QObject*, QAccessible::Role>& Roles() {
    static QHash<const QObject*, QAccessible::Role> Table;
    return Table;
}

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    if (IsProgramWindow(Object)) {
        return new TRoleAccessible(static_cast<QWidget*>(Object), QAccessible::Window);
    }
    const auto Found = Roles().constFind(Object);
    return Found != Roles().constEnd() ? new TRoleAccessible(static_cast<QWidget*>(Object), *Found)
                                       : nullptr;
}

void InstallFactory() {
    static const bool Installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)Installed;
}

// An interface Qt made before the factory was there would keep the old role.
void DropStale(QObject* Object) {
    QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Object);
    if (Old != nullptr && dynamic_cast<TRoleAccessible*>(Old) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
    }
}

} // namespace

void InstallWindowAccess() {
    InstallFactory();
    EventGate::Install();
    for (QWidget* Window : QApplication::topLevelWidgets()) {
        if (IsProgramWindow(Window)) {
            DropStale(Window);
        }
    }
}

void CloseOnCtrlW(QWidget& Window) {
    auto* Close = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), &Window);
    Close->setContext(Qt::WindowShortcut);
    QObject::connect(Close, &QShortcut::activated, &Window, &QWidget::close);
}

void CloseOnEsc(QWidget& Window) {
    auto* Close = new QShortcut(QKeySequence(Qt::Key_Escape), &Window);
    Close->setContext(Qt::WindowShortcut);
    QObject::connect(Close, &QShortcut::activated, &Window, &QWidget::close);
}

void GiveRole(QWidget& Widget, QAccessible::Role Role) {
    InstallFactory();
    QWidget* Object = &Widget;
    Roles().insert(Object, Role);
    QObject::connect(Object, &QObject::destroyed, [Object] { Roles().remove(Object); });
    DropStale(Object);
}

void NameSplitter(QSplitter& Split, const QString& Name) {
    for (int I = 0; I < Split.count(); ++I) {
        QWidget* Handle = Split.handle(I);
        if (!Roles().contains(Handle)) {
            GiveRole(*Handle, QAccessible::Separator);
        }
        Handle->setAccessibleName(Name);
    }
}
