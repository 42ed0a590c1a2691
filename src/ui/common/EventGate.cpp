#include "ui/common/EventGate.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QHash>
#include <QTimer>

#include <utility>

namespace {

struct TKey {
    QAccessible::Id Id;
    QAccessible::Event Type;
    bool operator==(const TKey&) const = default;
};

size_t qHash(const TKey& Key, size_t Seed = 0) {
    return ::qHash(std::pair<unsigned, int>(Key.Id, int(Key.Type)), Seed);
}

struct TGate {
    // The text last sent for each object and kind of change.
    QHash<TKey, QString> Sent;
    // What waits for the next flush.
    QList<TKey> Waiting;
    QTimer* Timer = nullptr;
};

TGate& Gate() {
    static TGate State;
    return State;
}

QString TextOf(QAccessibleInterface* Interface, QAccessible::Event Type) {
    return Interface->text(Type == QAccessible::NameChanged ? QAccessible::Name
                                                            : QAccessible::Description);
}

// Qt's own path to the bridge: the gate steps aside for the one event.
void ToBridge(QAccessibleEvent* Event) {
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(Event);
    QAccessible::installUpdateHandler(&EventGate::Pass);
}

void Forward(QAccessibleEvent* Event) { EventGate::Sink()(Event); }

// Sends a change whose text is new; remembers it.
void SendChange(QAccessibleInterface* Interface, QAccessible::Event Type) {
    TGate& State = Gate();
    const TKey Key{QAccessible::uniqueId(Interface), Type};
    QString Text = TextOf(Interface, Type);
    const auto Found = State.Sent.constFind(Key);
    if (Found != State.Sent.constEnd() && *Found == Text) {
        return;
    }
    State.Sent.insert(Key, std::move(Text));
    QAccessibleEvent Event(Interface, Type);
    Forward(&Event);
}

} // namespace

std::function<void(QAccessibleEvent*)>& EventGate::Sink() {
    static std::function<void(QAccessibleEvent*)> Bridge = &ToBridge;
    return Bridge;
}

void EventGate::Install() {
    TGate& State = Gate();
    if (State.Timer != nullptr) {
        return;
    }
    State.Timer = new QTimer(QCoreApplication::instance());
    State.Timer->setSingleShot(true);
    State.Timer->setInterval(FlushInterval);
    QObject::connect(State.Timer, &QTimer::timeout, [] { Flush(); });
    QAccessible::installUpdateHandler(&Pass);
}

void EventGate::Pass(QAccessibleEvent* Event) {
    const QAccessible::Event Type = Event->type();
    QAccessibleInterface* Interface = Event->accessibleInterface();
    if ((Type == QAccessible::TextCaretMoved || Type == QAccessible::TextSelectionChanged) &&
        Interface != nullptr && !Interface->state().focused) {
        // A cell's editor moves its caret as Qt fills it, before its focus: Orca 43, reading
        // the state later, takes the move for the focus and never says the editor's name. A
        // reader follows the caret of the focused object only.
        return;
    }
    if ((Type != QAccessible::NameChanged && Type != QAccessible::DescriptionChanged) ||
        Interface == nullptr) {
        Forward(Event);
        return;
    }
    if (Interface->state().focused) {
        // Qt 6.4 gives these changes the object instead of its new text, which a reader
        // presents for the focused object as an error; the text is read when asked for.
        return;
    }
    TGate& State = Gate();
    const TKey Key{QAccessible::uniqueId(Interface), Type};
    if (!State.Waiting.contains(Key)) {
        State.Waiting.append(Key);
    }
    if (State.Timer != nullptr && !State.Timer->isActive()) {
        State.Timer->start();
    }
}

void EventGate::Flush() {
    const QList<TKey> Waiting = std::exchange(Gate().Waiting, {});
    for (const TKey& Key : Waiting) {
        QAccessibleInterface* Interface = QAccessible::accessibleInterface(Key.Id);
        // Focused since it changed: as a change of the focused object, not sent.
        if (Interface != nullptr && !Interface->state().focused) {
            SendChange(Interface, Key.Type);
        }
    }
}
