/*
 * Builds a checkable menu from one row of the action table and ties its check to the value in
 * force, not to the last click. A triggered item runs the owner's handler; when that returns true
 * the row's value goes to the setting, and either way the checks are set again from the owner's
 * current value. Retranslate rewrites title and items in place. An index means the same choice in
 * the rows and in the item list, so the two must stay in step.
 */
#include "ui/classroom/ChoiceMenu.h"

#include "platform/Application.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QMenu>

#include <utility>

TChoiceMenu::TChoiceMenu(TChoiceId Id, QWidget& MenuParent, QObject& Owner, THandler Handler,
                         TCurrent Current)
    : FId(Id)
    , FRows(ChoiceMenuRow(Id).Items())
    , FChoose(std::move(Handler))
    , FCurrent(std::move(Current)) {
    const TChoiceMenuRow& Row = ChoiceMenuRow(Id);
    Menu = new QMenu(&MenuParent);
    setParent(Menu); // found with its menu, gone with it
    if (Row.ObjectName != nullptr) {
        Menu->setObjectName(QString::fromLatin1(Row.ObjectName));
    }
    auto* Group = new QActionGroup(Menu);
    Group->setExclusive(true);
    for (qsizetype I = 0; I < static_cast<qsizetype>(FRows.size()); ++I) {
        const TChoiceRow& Item = FRows[static_cast<std::size_t>(I)];
        QAction* Action = Menu->addAction(QString());
        Action->setCheckable(true);
        if (Item.Key.key() != Qt::Key_unknown) {
            Action->setShortcut(QKeySequence(Item.Key));
        }
        if (Row.ItemPrefix != nullptr && Item.ObjectName != nullptr) {
            Action->setObjectName(QString::fromLatin1(Row.ItemPrefix) +
                                  QString::fromLatin1(Item.ObjectName));
        }
        Group->addAction(Action);
        FItems << Action;
        connect(Action, &QAction::triggered, &Owner,
                [this, I] { CallHandler([this, I] { Choose(I); }); });
    }
    OnLanguageChange(*Menu, Owner, [this] { Retranslate(); });
}

void TChoiceMenu::Choose(qsizetype Item) {
    const TChoiceRow& Row = FRows[static_cast<std::size_t>(Item)];
    // Qt has already moved the check to the clicked item by now. On false the setting keeps its
    // old value.
    if (FChoose(Row)) {
        Remember(FId, ValueOf(FId, Row));
    }
    ShowCurrent(); // a choice refused leaves the check where the value is
}

void TChoiceMenu::Retranslate() {
    const TChoiceMenuRow& Row = ChoiceMenuRow(FId);
    Menu->setTitle(QCoreApplication::translate(Row.Context, Row.Title));
    for (qsizetype I = 0; I < FItems.size(); ++I) {
        const TChoiceRow& Item = FRows[static_cast<std::size_t>(I)];
        QString Text;
        switch (Row.Texts) {
        case TChoiceText::Translated:
            Text = QCoreApplication::translate(Row.Context, Item.Text);
            break;
        case TChoiceText::AsWritten:
            Text = QString::fromUtf8(Item.Text);
            break;
        case TChoiceText::Percent:
            // The fraction becomes a whole percentage: 0.29 * 100 falls just short of 29 in
            // binary, and qRound gives 29 where a cast would give 28.
            Text =
                QCoreApplication::translate(Row.Context, Item.Text).arg(qRound(Item.Number * 100));
            break;
        }
        FItems[I]->setText(Text);
    }
    ShowCurrent();
}

void TChoiceMenu::ShowCurrent() {
    // With -1 no index matches and every item is cleared. setChecked does not emit triggered, so
    // this cannot lead back into Choose.
    const qsizetype Checked = Find(FCurrent());
    for (qsizetype I = 0; I < FItems.size(); ++I) {
        FItems[I]->setChecked(I == Checked);
    }
}

qsizetype TChoiceMenu::Find(const QVariant& Value) const {
    if (!Value.isValid()) {
        return -1;
    }
    for (qsizetype I = 0; I < static_cast<qsizetype>(FRows.size()); ++I) {
        // A number lying between two rows matches neither: with rows 6 and 7, a value of 6.5 ends
        // in -1.
        if (ValueOf(FId, FRows[static_cast<std::size_t>(I)]) == Value) {
            return I;
        }
    }
    return -1;
}

std::size_t TChoiceMenu::Position(TChoiceId Id, const TChoiceRow& Row) {
    // Pointer subtraction gives the index, so Row must refer to the table's own element, not a
    // copy; the third row gives 2.
    return static_cast<std::size_t>(&Row - ChoiceMenuRow(Id).Items().data());
}

QVariant TChoiceMenu::ValueOf(TChoiceId Id, const TChoiceRow& Row) {
    if (ChoiceMenuRow(Id).Named != nullptr) {
        return QString::fromLatin1(Row.Name);
    }
    return Row.Number;
}

QVariant TChoiceMenu::Stored(TChoiceId Id) {
    const TChoiceMenuRow& Row = ChoiceMenuRow(Id);
    // Named decides the kind of setting here, in ValueOf and in Remember. A menu without it must
    // have Numbered, which is dereferenced untested.
    if (Row.Named != nullptr) {
        return Settings::Read(*Row.Named);
    }
    return Settings::Read(*Row.Numbered);
}

void TChoiceMenu::Remember(TChoiceId Id, const QVariant& Value) {
    const TChoiceMenuRow& Row = ChoiceMenuRow(Id);
    if (Row.Named != nullptr) {
        Settings::Write(*Row.Named, Value.toString());
    } else {
        Settings::Write(*Row.Numbered, Value.toDouble());
    }
}
