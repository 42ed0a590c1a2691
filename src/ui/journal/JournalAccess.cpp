#include "ui/journal/JournalAccess.h"

#include "ui/common/ChoiceAccess.h"
#include "ui/journal/JournalTableAccess.h"

#include <QAccessible>
#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

namespace {

// The note's editor, named by the cycle whose row it is in.
class TNoteDelegate : public QStyledItemDelegate {
public:
    TNoteDelegate(QTableView& Table, int CycleColumn)
        : QStyledItemDelegate(&Table)
        , FTable(Table)
        , FCycleColumn(CycleColumn) {}

    QWidget* createEditor(QWidget* Parent, const QStyleOptionViewItem& Option,
                          const QModelIndex& Index) const override {
        QWidget* Editor = QStyledItemDelegate::createEditor(Parent, Option, Index);
        const QString Cycle = Index.siblingAtColumn(FCycleColumn).data().toString();
        Editor->setAccessibleName(
            QApplication::translate("TJournalWindow", "Заметка к циклу %1").arg(Cycle));
        Editor->setAccessibleDescription(QApplication::translate(
            "TJournalWindow", "Enter записывает заметку, Esc отменяет правку"));
        return Editor;
    }

    // The view takes the focus back with the edited cell current (its own handler of
    // closeEditor, connected before this one, runs first): a reader is told that cell, not only
    // the table.
    void TellCell() const {
        const QModelIndex Current = FTable.currentIndex();
        QAccessibleInterface* View = QAccessible::queryAccessibleInterface(&FTable);
        QAccessibleInterface* Cell =
            FTable.hasFocus() && ReaderListens() && View != nullptr &&
                    View->tableInterface() != nullptr && Current.isValid()
                ? View->tableInterface()->cellAt(Current.row(), Current.column())
                : nullptr;
        if (Cell != nullptr) {
            QAccessibleEvent Event(Cell, QAccessible::Focus);
            ReaderEvents()(&Event);
        }
    }

private:
    QTableView& FTable;
    int FCycleColumn;
};

// The row of the current cell becomes the selection, alone, unless Ctrl or Shift is held (the
// view's own extended selection then stays as the keys make it).
void SelectCurrentRow(QTableView& Table) {
    QItemSelectionModel* Selection = Table.selectionModel();
    const QModelIndex Current = Table.currentIndex();
    const Qt::KeyboardModifiers Held = QApplication::keyboardModifiers();
    if (Current.isValid() && Table.hasFocus() &&
        (Held & (Qt::ControlModifier | Qt::ShiftModifier)) == 0 &&
        !Selection->isRowSelected(Current.row(), Current.parent())) {
        Selection->select(Current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

// A move by the plain keys selects the row it reaches, and so does the focus coming to a row
// that is not selected.
void FollowCurrentRow(QTableView& Table) {
    QObject::connect(Table.selectionModel(), &QItemSelectionModel::currentRowChanged, &Table,
                     [&Table] { SelectCurrentRow(Table); });
    QObject::connect(qApp, &QApplication::focusChanged, &Table, [&Table](QWidget*, QWidget* Now) {
        if (Now == &Table) {
            SelectCurrentRow(Table);
        }
    });
}

} // namespace

void InstallJournalAccess(QTableView& Table, int NoteColumn, int CycleColumn) {
    auto* Notes = new TNoteDelegate(Table, CycleColumn);
    Table.setItemDelegateForColumn(NoteColumn, Notes);
    QObject::connect(Notes, &QAbstractItemDelegate::closeEditor, Notes,
                     [Notes] { Notes->TellCell(); });
    FollowCurrentRow(Table);
    GiveWholeRows(Table);
}
