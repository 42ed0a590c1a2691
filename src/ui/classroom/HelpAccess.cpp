/*
 * Offers a help browser to assistive technology as one read-only text, taken from the reading that
 * ReadHelpPage makes of the page. GiveReadableText registers a browser, and the accessibility
 * factory then answers for registered objects with the custom interface. Callers speak in offsets
 * of the reading while the browser's caret works in document positions, so each caret operation
 * passes through one of two lookup tables. The reading and its tables are cached together and
 * replaced together when the page or language changes.
 */
#include "ui/classroom/HelpAccess.h"

#include "ui/classroom/HelpReading.h"
#include "ui/i18n/Language.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSet>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>

namespace {

// The widget base supplies the general answers, such as place and parent; the text base adds
// reading, caret and selection. Nothing here edits the document.
class THelpTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit THelpTextAccessible(QTextBrowser* Browser)
        : QAccessibleWidget(Browser, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType Type) override {
        // The explicit cast matters: the text base sits at a different address from the first
        // base, and the result travels as a void pointer that cannot be adjusted later.
        return Type == QAccessible::TextInterface ? static_cast<QAccessibleTextInterface*>(this)
                                                  : QAccessibleWidget::interface_cast(Type);
    }
    QAccessible::State state() const override {
        QAccessible::State State = QAccessibleWidget::state();
        State.readOnly = true;
        State.multiLine = true;
        State.selectableText = true;
        return State;
    }
    QString text(QAccessible::Text What) const override {
        return What == QAccessible::Value ? Reading().Text : QAccessibleWidget::text(What);
    }

    // The offsets are the reading's; the browser's caret is at their positions in the page.
    void selection(int Index, int* Start, int* End) const override {
        const QTextCursor Caret = Browser()->textCursor();
        // A text browser has one selection, so any index but 0 gets the empty range 0 to 0.
        const bool Selected = Index == 0 && Caret.hasSelection();
        *Start = Selected ? Offset(Caret.selectionStart()) : 0;
        *End = Selected ? Offset(Caret.selectionEnd()) : 0;
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    // With a single selection available, adding one replaces the one before.
    void addSelection(int Start, int End) override { setSelection(0, Start, End); }
    void removeSelection(int) override {
        QTextCursor Caret = Browser()->textCursor();
        Caret.clearSelection();
        Browser()->setTextCursor(Caret);
    }
    void setSelection(int, int Start, int End) override {
        // The anchor goes to Start and the caret to End. The cursor is a separate object and
        // changes nothing on screen until it is handed to the browser.
        QTextCursor Caret(Browser()->document());
        Caret.setPosition(Position(Start));
        Caret.setPosition(Position(End), QTextCursor::KeepAnchor);
        Browser()->setTextCursor(Caret);
    }
    int cursorPosition() const override { return Offset(Browser()->textCursor().position()); }
    void setCursorPosition(int At) override {
        QTextCursor Caret(Browser()->document());
        Caret.setPosition(Position(At));
        Browser()->setTextCursor(Caret);
        Browser()->ensureCursorVisible();
    }
    QString text(int Start, int End) const override {
        const QString& All = Reading().Text;
        // A negative End means up to the end, and End never falls below Start. In a text of 10
        // characters, -2 to 50 gives all of it and 8 to 3 gives an empty string.
        Start = std::clamp(Start, 0, static_cast<int>(All.size()));
        End = End < 0 ? static_cast<int>(All.size())
                      : std::clamp(End, Start, static_cast<int>(All.size()));
        return All.mid(Start, End - Start);
    }
    int characterCount() const override { return static_cast<int>(Reading().Text.size()); }
    QRect characterRect(int At) const override {
        QTextCursor Caret(Browser()->document());
        Caret.setPosition(Position(At));
        const QRect Rect = Browser()->cursorRect(Caret);
        // cursorRect answers in viewport coordinates, while the accessibility interface works in
        // screen coordinates; offsetAtPoint makes the reverse conversion.
        return QRect(Browser()->viewport()->mapToGlobal(Rect.topLeft()), Rect.size());
    }
    int offsetAtPoint(const QPoint& Point) const override {
        const QPoint At = Browser()->viewport()->mapFromGlobal(Point);
        return Offset(Browser()->cursorForPosition(At).position());
    }
    // Scrolling also moves the caret to Start, because setCursorPosition brings the caret into
    // view.
    void scrollToSubstring(int Start, int) override { setCursorPosition(Start); }
    // The text has no attributes of its own: one run covers it all (a run of no characters
    // makes a reader drop the last character of the line it builds from the runs).
    QString attributes(int, int* Start, int* End) const override {
        *Start = 0;
        *End = characterCount();
        return QString();
    }

private:
    QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(widget()); }
    // An offset of the reading at a position of the page, and back.
    int Offset(int Position) const {
        const std::vector<int>& Offsets = Reading().TextOffset;
        // Out-of-range input lands on the nearest end: with 5 entries, position 9 reads entry 4.
        // The table needs at least one entry, or the upper bound would be -1.
        return Offsets[static_cast<std::size_t>(
            std::clamp(Position, 0, static_cast<int>(Offsets.size()) - 1))];
    }
    int Position(int Offset) const {
        const std::vector<int>& Positions = Reading().PagePosition;
        return Positions[static_cast<std::size_t>(
            std::clamp(Offset, 0, static_cast<int>(Positions.size()) - 1))];
    }
    // Made again only when the page or the language changes.
    const THelpReading& Reading() const {
        const QTextDocument* Document = Browser()->document();
        // The null pointer at the start forces the first reading. Address and revision could
        // coincide for a different document, so the length is compared too: a characterCount of
        // 101 calls for 101 offsets, for positions 0 to 100.
        if (Document != FDocument || Document->revision() != FRevision ||
            FLanguage != CurrentLanguage() ||
            FReading.TextOffset.size() !=
                static_cast<std::size_t>(std::max(0, Document->characterCount() - 1) + 1)) {
            FDocument = Document;
            FRevision = Document->revision();
            FLanguage = CurrentLanguage();
            FReading = ReadHelpPage(*Document);
        }
        return FReading;
    }
    // Mutable because the const queries fill the cache on demand.
    mutable const QTextDocument* FDocument = nullptr;
    mutable int FRevision = -1;
    mutable TLanguage FLanguage = TLanguage::Russian;
    mutable THelpReading FReading;
};

QSet<const QObject*>& Browsers() {
    static QSet<const QObject*> Table;
    return Table;
}

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    // The cast relies on the set holding nothing but text browsers, which GiveReadableText ensures
    // by its parameter type. A null answer leaves the object to Qt's other factories.
    return Browsers().contains(Object) ? new THelpTextAccessible(static_cast<QTextBrowser*>(Object))
                                       : nullptr;
}

} // namespace

void GiveReadableText(QTextBrowser& Browser) {
    // The static initialiser runs once per process, however many browsers are registered.
    static const bool Installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)Installed;
    QTextBrowser* Object = &Browser;
    // Registration precedes the query below, which may itself call the factory and must find the
    // browser in the set.
    Browsers().insert(Object);
    // Without the removal, a later object at the same address would be taken for a browser. The
    // pointer serves only as a key here, since the object is already being destroyed.
    QObject::connect(Object, &QObject::destroyed, [Object] { Browsers().remove(Object); });
    // Qt caches interfaces, so one made before registration would go on answering. Deleting it
    // lets the next query reach the factory; an interface of the right type is kept.
    if (QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Object)) {
        if (dynamic_cast<THelpTextAccessible*>(Old) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
        }
    }
}
