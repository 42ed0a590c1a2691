#include "ui/common/ChoiceAccess.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QSet>

#include <algorithm>

namespace {

class TChoiceAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TChoiceAccessible(QComboBox* Box)
        : QAccessibleWidget(Box, QAccessible::ComboBox) {
        addControllingSignal(QStringLiteral("currentIndexChanged(int)"));
    }

    void* interface_cast(QAccessible::InterfaceType Type) override {
        return Type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(Type);
    }
    // The chosen item is the name, as Qt gives it on this platform, and the value.
    QString text(QAccessible::Text What) const override {
        if (What == QAccessible::Name || What == QAccessible::Value) {
            return Box()->currentText();
        }
        return QAccessibleWidget::text(What);
    }
    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        State.expandable = true;
        State.expanded = Box()->view()->isVisible();
        State.collapsed = !State.expanded;
        State.readOnly = true;
        return State;
    }
    // The popup list, as in Qt's own interface.
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int Index) const override {
        return Index == 0 ? QAccessible::queryAccessibleInterface(Box()->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        return Child != nullptr && Child->object() == Box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& Name) override {
        if (Name == showMenuAction() || Name == pressAction()) {
            Box()->showPopup();
        } else {
            QAccessibleWidget::doAction(Name);
        }
    }

    // The text: the chosen item, read only and selected whole, as in a box whose entry shows
    // the choice (a reader speaks a new choice as that selected text).
    void selection(int Index, int* Start, int* End) const override {
        *Start = 0;
        *End = Index == 0 ? characterCount() : 0;
    }
    int selectionCount() const override { return characterCount() > 0 ? 1 : 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int Start, int End) const override {
        const QString All = Box()->currentText();
        Start = std::clamp(Start, 0, static_cast<int>(All.size()));
        End = End < 0 ? static_cast<int>(All.size())
                      : std::clamp(End, Start, static_cast<int>(All.size()));
        return All.mid(Start, End - Start);
    }
    int characterCount() const override { return static_cast<int>(Box()->currentText().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* Start, int* End) const override {
        *Start = 0;
        *End = characterCount();
        return QString();
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// Whether a reader listens, as Qt last told its observers.
class TActivity : public QAccessible::ActivationObserver {
public:
    TActivity() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool Active) override { FActive = Active; }
    bool Active() const { return FActive; }

private:
    bool FActive = QAccessible::isActive();
};

const TActivity& Activity() {
    static const TActivity* const Observer = new TActivity; // lives as long as Qt's list of them
    return *Observer;
}

// The factory is a plain function, so the table is global.
QSet<const QObject*>& Boxes() {
    static QSet<const QObject*> Table;
    return Table;
}

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    return Boxes().contains(Object) ? new TChoiceAccessible(static_cast<QComboBox*>(Object))
                                    : nullptr;
}

} // namespace

bool ReaderListens() { return Activity().Active(); }

std::function<void(QAccessibleEvent*)>& ReaderEvents() {
    static std::function<void(QAccessibleEvent*)> Send = &QAccessible::updateAccessibility;
    return Send;
}

void GiveSpokenChoice(QComboBox& Box) {
    static const bool Installed = (QAccessible::installFactory(Factory), true);
    (void)Installed;
    (void)Activity();
    QComboBox* Object = &Box;
    Boxes().insert(Object);
    QObject::connect(Object, &QObject::destroyed, [Object] { Boxes().remove(Object); });
    if (QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Object)) {
        if (dynamic_cast<TChoiceAccessible*>(Old) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
        }
    }
    // A reader presents the focused box's new text, selected, where it ignores a new name. Only
    // the insertion is told: a deletion of selected text would be spoken as such.
    QObject::connect(Object, &QComboBox::currentTextChanged, Object, [Object](const QString& Now) {
        if (ReaderListens() && Object->hasFocus() && !Now.isEmpty()) {
            QAccessibleTextInsertEvent Event(Object, 0, Now);
            ReaderEvents()(&Event);
        }
    });
}
