#pragma once

// A radio menu made from its row of the action table (ChoiceMenuRow): one checkable item per
// row in one exclusive group, the texts in the language shown and after every switch, the item
// of the value in force checked, and a choice kept in the row's setting. The owner places the
// menu, runs the choice and says what is in force.

#include "ui/classroom/ActionTable.h"

#include <QList>
#include <QObject>
#include <QVariant>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QWidget;

class TChoiceMenu : public QObject {
    Q_OBJECT
public:
    // Runs the choice of Row, one of Rows(); true when it was made, and is to be remembered.
    using THandler = std::function<bool(const TChoiceRow& Row)>;
    // The value in force as the setting keeps it (a name or a number); none when no item is.
    using TCurrent = std::function<QVariant()>;

    // The menu of Id, a child of MenuParent, not yet placed; the choices and the texts are
    // answered for as long as Owner lives. The item of Current() is checked.
    TChoiceMenu(TChoiceId Id, QWidget& MenuParent, QObject& Owner, THandler Handler,
                TCurrent Current);

    QMenu* Menu = nullptr;
    const QList<QAction*>& Items() const { return FItems; }
    std::span<const TChoiceRow> Rows() const { return FRows; }
    TChoiceId Id() const { return FId; }

    // Checks the item of the value in force, and no other (none when it has none).
    void ShowCurrent();
    // The row whose value Value is; -1 for none.
    qsizetype Find(const QVariant& Value) const;
    // The value the settings keep for Id, the setting's default when they keep none.
    static QVariant Stored(TChoiceId Id);
    // Keeps Value in Id's setting.
    static void Remember(TChoiceId Id, const QVariant& Value);
    // Where Row, one of Id's rows, stands among them (the rows of an enum stand in its order).
    static std::size_t Position(TChoiceId Id, const TChoiceRow& Row);
    // The value of Row as Id's setting keeps it.
    static QVariant ValueOf(TChoiceId Id, const TChoiceRow& Row);

private:
    TChoiceId FId;
    std::span<const TChoiceRow> FRows;
    QList<QAction*> FItems;
    THandler FChoose;
    TCurrent FCurrent;

    void Choose(qsizetype Item);
    void Retranslate();
};
