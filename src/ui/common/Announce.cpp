/*
 * Passes a sentence to a screen reader as the name of a hidden object, one for each window that
 * needs it. Announce stores the text in that object and sends a show event through the sink; a
 * reader that then asks for the name is answered by the accessible interface the factory makes.
 * PresentOpenedWindow uses the same path when a modal window keeps the keys.
 */
#include "ui/common/Announce.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QApplication>
#include <QCoreApplication>
#include <QObject>
#include <QWidget>

namespace {

// The window's notification object: a plain QObject, so it is no widget of the window's tree.
class TAnnouncer : public QObject {
    Q_OBJECT
public:
    // The window is the parent and deletes the object with itself, so the reference to it stays
    // good.
    explicit TAnnouncer(QWidget& Window)
        : QObject(&Window)
        , Window(Window) {
        setObjectName(QStringLiteral("Announcer"));
    }

    QWidget& Window;
    QString Text;
};

// Keeps no text of its own: each query reads the announcer's current sentence.
class TAnnouncerAccessible : public QAccessibleObject {
public:
    explicit TAnnouncerAccessible(TAnnouncer* Announcer)
        : QAccessibleObject(Announcer) {}

    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(&Owner()->Window);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text What) const override {
        return What == QAccessible::Name ? Owner()->Text : QString();
    }

private:
    TAnnouncer* Owner() const { return static_cast<TAnnouncer*>(object()); }
};

// The class name is checked before the cast; a null result lets Qt try its other factories.
QAccessibleInterface* Factory(const QString& ClassName, QObject* Object) {
    if (ClassName == QLatin1String("TAnnouncer")) {
        return new TAnnouncerAccessible(static_cast<TAnnouncer*>(Object));
    }
    return nullptr;
}

TAnnouncer& AnnouncerOf(QWidget& Window) {
    static const bool Installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)Installed;
    // Direct children only, as a dialog may be a child of this window and have an announcer of its
    // own.
    auto* Found = Window.findChild<TAnnouncer*>(QString(), Qt::FindDirectChildrenOnly);
    return Found != nullptr ? *Found : *new TAnnouncer(Window);
}

} // namespace

// Returned by reference, so a caller can replace both functions for the whole program.
TAnnounceSink& AnnounceSink() {
    static TAnnounceSink Sink{&QAccessible::isActive, &QAccessible::updateAccessibility};
    return Sink;
}

void Announce(QWidget* Context, const QString& Text) {
    if (Context == nullptr || Text.isEmpty() || !AnnounceSink().Active()) {
        return;
    }
    TAnnouncer& Announcer = AnnouncerOf(*Context->window());
    // Set before the event is sent, since a reader may ask for the name while handling it.
    Announcer.Text = Text;
    // Showing again: Orca speaks a notification each time it becomes showing.
    QAccessibleEvent Event(&Announcer, QAccessible::ObjectShow);
    AnnounceSink().Send(&Event);
}

void PresentOpenedWindow(QWidget& Window) {
    Window.raise();
    Window.activateWindow();
    QWidget* Modal = QApplication::activeModalWidget();
    if (Modal != nullptr && Modal != &Window && !Modal->isAncestorOf(&Window)) {
        // Spoken through the modal window, which holds the focus. Both titles go into one arg
        // call, so a "%2" inside the first title is not replaced.
        Announce(Modal, QCoreApplication::translate("Announce", "Окно «%1» открыто за окном «%2»: "
                                                                "клавиши перейдут к нему, когда "
                                                                "окно «%2» закроется (Esc)")
                            .arg(Window.windowTitle(), Modal->windowTitle()));
    }
}

#include "Announce.moc"
