#include "ui/classroom/HelpAccess.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QSet>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace {

// The marks between the cells of one table row become tabs: a row is one line, so a reader's
// line (and Down, the caret going to the next row) reads a key with its action.
void JoinTableRows(const QTextDocument& Document, QString& Text) {
    for (QTextFrame::iterator It = Document.rootFrame()->begin(); !It.atEnd(); ++It) {
        auto* Table = qobject_cast<QTextTable*>(It.currentFrame());
        if (Table == nullptr) {
            continue;
        }
        for (int Row = 0; Row < Table->rows(); ++Row) {
            for (int Column = 1; Column < Table->columns(); ++Column) {
                const int Mark = Table->cellAt(Row, Column).firstPosition() - 1;
                if (Mark >= 0 && Mark < Text.size() && Text[Mark] == QLatin1Char('\n')) {
                    Text[Mark] = QLatin1Char('\t');
                }
            }
        }
    }
}

// What a reader reads at each caret position: one character per position, so that offsets and
// the caret stay the same; the text engine's frame and block marks become line breaks.
QString ReadableText(const QTextDocument& Document) {
    const int Count = std::max(0, Document.characterCount() - 1);
    QString Text;
    Text.reserve(Count);
    for (int I = 0; I < Count; ++I) {
        QChar Char = Document.characterAt(I);
        if (Char == QChar(0xfdd0) || Char == QChar(0xfdd1) || Char == QChar::ParagraphSeparator ||
            Char == QChar::LineSeparator) {
            Char = QLatin1Char('\n');
        } else if (Char == QChar::Nbsp) {
            Char = QLatin1Char(' ');
        }
        Text += Char;
    }
    JoinTableRows(Document, Text);
    return Text;
}

class THelpTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit THelpTextAccessible(QTextBrowser* Browser)
        : QAccessibleWidget(Browser, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType Type) override {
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
        return What == QAccessible::Value ? Text() : QAccessibleWidget::text(What);
    }

    void selection(int Index, int* Start, int* End) const override {
        const QTextCursor Caret = Browser()->textCursor();
        *Start = Index == 0 && Caret.hasSelection() ? Caret.selectionStart() : 0;
        *End = Index == 0 && Caret.hasSelection() ? Caret.selectionEnd() : 0;
    }
    int selectionCount() const override { return Browser()->textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int Start, int End) override { setSelection(0, Start, End); }
    void removeSelection(int) override {
        QTextCursor Caret = Browser()->textCursor();
        Caret.clearSelection();
        Browser()->setTextCursor(Caret);
    }
    void setSelection(int, int Start, int End) override {
        QTextCursor Caret(Browser()->document());
        Caret.setPosition(Clamp(Start));
        Caret.setPosition(Clamp(End), QTextCursor::KeepAnchor);
        Browser()->setTextCursor(Caret);
    }
    int cursorPosition() const override { return Browser()->textCursor().position(); }
    void setCursorPosition(int Position) override {
        QTextCursor Caret(Browser()->document());
        Caret.setPosition(Clamp(Position));
        Browser()->setTextCursor(Caret);
        Browser()->ensureCursorVisible();
    }
    QString text(int Start, int End) const override {
        const QString All = Text();
        Start = std::clamp(Start, 0, static_cast<int>(All.size()));
        End = End < 0 ? static_cast<int>(All.size())
                      : std::clamp(End, Start, static_cast<int>(All.size()));
        return All.mid(Start, End - Start);
    }
    int characterCount() const override {
        return std::max(0, Browser()->document()->characterCount() - 1);
    }
    QRect characterRect(int Offset) const override {
        QTextCursor Caret(Browser()->document());
        Caret.setPosition(Clamp(Offset));
        const QRect At = Browser()->cursorRect(Caret);
        return QRect(Browser()->viewport()->mapToGlobal(At.topLeft()), At.size());
    }
    int offsetAtPoint(const QPoint& Point) const override {
        const QPoint At = Browser()->viewport()->mapFromGlobal(Point);
        return Browser()->cursorForPosition(At).position();
    }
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
    int Clamp(int Position) const { return std::clamp(Position, 0, characterCount()); }
    // Made again only when the page changes.
    QString Text() const {
        const QTextDocument* Document = Browser()->document();
        if (Document != FDocument || Document->revision() != FRevision ||
            FText.size() != characterCount()) {
            FDocument = Document;
            FRevision = Document->revision();
            FText = ReadableText(*Document);
        }
        return FText;
    }
    mutable const QTextDocument* FDocument = nullptr;
    mutable int FRevision = -1;
    mutable QString FText;
};

QSet<const QObject*>& Browsers() {
    static QSet<const QObject*> Table;
    return Table;
}

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    return Browsers().contains(Object) ? new THelpTextAccessible(static_cast<QTextBrowser*>(Object))
                                       : nullptr;
}

} // namespace

void GiveReadableText(QTextBrowser& Browser) {
    static const bool Installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)Installed;
    QTextBrowser* Object = &Browser;
    Browsers().insert(Object);
    QObject::connect(Object, &QObject::destroyed, [Object] { Browsers().remove(Object); });
    if (QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Object)) {
        if (dynamic_cast<THelpTextAccessible*>(Old) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
        }
    }
}
