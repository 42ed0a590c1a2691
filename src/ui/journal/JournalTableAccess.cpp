/*
 * Lets a screen reader reach the cells of chosen table views, scrolled into sight or not.
 * GiveWholeRows puts a view into a set that the factory consults, so Qt's accessibility gets the
 * table object below for those views alone. The table makes a cell's object when it is first asked
 * for and keeps its id in FCells; a change of the model, or the table's end, drops them all. A
 * cell works from its row and column and asks the view afresh for each answer.
 */
#include "ui/journal/JournalTableAccess.h"

#include "ui/common/TableCellAccess.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QSet>
#include <QTableView>

#include <algorithm>

namespace {

class TJournalTableAccessible;

// One cell of the table: a figure, a column's header (Row -1) or a row's number (Column -1).
// Every cell of a row is there to a reader, scrolled into view or not: Qt's own cells outside
// the view say they are not shown, and a reader reading the row leaves them out.
class TJournalCell : public TTableCellAccess<QTableView, TJournalTableAccessible> {
public:
    using TTableCellAccess::TTableCellAccess;

    // Tested anew for each answer, as rows may have gone since the cell was made. A column's
    // header passes with Row -1 even in a table of no rows; -1 and -1 together is the corner,
    // which is a button and no cell.
    bool isValid() const override {
        const QAbstractItemModel* Model = FView != nullptr ? FView->model() : nullptr;
        return Model != nullptr && FRow < Model->rowCount() && FColumn < Model->columnCount() &&
               (FRow >= 0 || FColumn >= 0);
    }
    QString text(QAccessible::Text What) const override {
        if (!isValid() || What != QAccessible::Name) {
            return QString();
        }
        const QAbstractItemModel* Model = FView->model();
        if (FRow < 0 || FColumn < 0) {
            return Model
                ->headerData(FRow < 0 ? FColumn : FRow, FRow < 0 ? Qt::Horizontal : Qt::Vertical,
                             Qt::DisplayRole)
                .toString();
        }
        // With its column, as a row read whole names each figure: «Шагов: 838», not «838».
        const QString Title =
            Model->headerData(FColumn, Qt::Horizontal, Qt::DisplayRole).toString().simplified();
        const QString Value = Model->index(FRow, FColumn).data(Qt::DisplayRole).toString();
        // An empty cell is said to be empty, not left as a title with nothing after it. Both texts
        // go in by one call, so a percent sign with a digit in the title is not taken for a place
        // to fill.
        return Value.isEmpty()
                   ? QCoreApplication::translate("TJournalTableAccess", "%1: нет").arg(Title)
                   : QCoreApplication::translate("TJournalTableAccess", "%1: %2").arg(Title, Value);
    }
    QRect rect() const override {
        if (!isValid()) {
            return QRect();
        }
        QRect At;
        if (FRow < 0) {
            const QHeaderView* Head = FView->horizontalHeader();
            At = QRect(Head->mapToGlobal(QPoint(Head->sectionViewportPosition(FColumn), 0)),
                       QSize(Head->sectionSize(FColumn), Head->height()));
        } else if (FColumn < 0) {
            const QHeaderView* Head = FView->verticalHeader();
            At = QRect(Head->mapToGlobal(QPoint(0, Head->sectionViewportPosition(FRow))),
                       QSize(Head->width(), Head->sectionSize(FRow)));
        } else {
            const QRect Cell = FView->visualRect(FView->model()->index(FRow, FColumn));
            At = QRect(FView->viewport()->mapToGlobal(Cell.topLeft()), Cell.size());
        }
        return At;
    }
    QAccessible::State state() const override {
        QAccessible::State State;
        if (!isValid()) {
            State.invalid = true;
            return State;
        }
        // Follows the view alone: a cell scrolled out of sight is not marked invisible, which
        // keeps it in a row read whole.
        State.invisible = !FView->isVisible();
        if (FRow >= 0 && FColumn >= 0) {
            const QModelIndex Index = FView->model()->index(FRow, FColumn);
            State.selectable = true;
            State.focusable = true;
            State.extSelectable = true;
            State.selected = FView->selectionModel()->isSelected(Index);
            State.focused = FView->hasFocus() && FView->currentIndex() == Index;
            State.editable = (Index.flags() & Qt::ItemIsEditable) != 0;
        }
        return State;
    }

    bool isSelected() const override { return state().selected; }
};

// The table: its children are laid out as Qt's own table view numbers them in its events (the
// corner, the column headers, then a row's number and its cells, row by row).
class TJournalTableAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TJournalTableAccessible(QTableView* View)
        : QAccessibleWidget(View, QAccessible::Table) {}
    // Qt's registry holds the cells by id and would keep them after the table if they were not
    // deleted here.
    ~TJournalTableAccessible() override { Drop(); }

    // The cast matters: with two base classes the table interface sits at another address than the
    // object's start, and void* would lose that.
    void* interface_cast(QAccessible::InterfaceType Type) override {
        return Type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : QAccessibleWidget::interface_cast(Type);
    }
    // Row -1 the column headers, Column -1 the rows' numbers.
    QAccessibleInterface* Cell(int Row, int Column) const {
        if (Row < -1 || Row >= rowCount() || Column < -1 || Column >= columnCount() ||
            (Row < 0 && Column < 0)) {
            return nullptr;
        }
        // Both numbers are shifted by one so that headers fit: row 2, column 3 gives 3 * 4096 + 4
        // = 12292, and row -1, column 5 gives 6. Keys stay distinct while Column + 1 is below
        // 4096.
        const qint64 Key = (static_cast<qint64>(Row) + 1) * 4096 + Column + 1;
        auto Found = FCells.constFind(Key);
        if (Found == FCells.constEnd()) {
            Found = FCells.insert(Key, QAccessible::registerAccessibleInterface(
                                           new TJournalCell(View(), Row, Column)));
        }
        return QAccessible::accessibleInterface(*Found);
    }

    int childCount() const override { return (rowCount() + 1) * (columnCount() + 1); }
    // With 5 columns Width is 6: child 3 is the header of column 2, and child 8 is row 0, column
    // 1, as 8 / 6 - 1 = 0 and 8 % 6 - 1 = 1. An index past the end gives a row that Cell refuses.
    QAccessibleInterface* child(int Index) const override {
        const int Width = columnCount() + 1;
        if (Index == 0) {
            return Corner();
        }
        return Index < 0 ? nullptr : Cell(Index / Width - 1, Index % Width - 1);
    }
    // Undoes child: row 0, column 1 of 5 columns gives 1 * 6 + 1 + 1 = 8. The corner is tried
    // first because it is a button, not a table cell; a cell of another table gives -1.
    int indexOfChild(const QAccessibleInterface* Child) const override {
        if (Child != nullptr && Child == Corner()) {
            return 0;
        }
        const QAccessibleTableCellInterface* Cell =
            Child != nullptr ? const_cast<QAccessibleInterface*>(Child)->tableCellInterface()
                             : nullptr;
        if (Cell == nullptr || Child->parent() != this) {
            return -1;
        }
        return (Cell->rowIndex() + 1) * (columnCount() + 1) + Cell->columnIndex() + 1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex Current = View()->currentIndex();
        return View()->hasFocus() && Current.isValid() ? Cell(Current.row(), Current.column())
                                                       : nullptr;
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int Row, int Column) const override {
        return Row >= 0 && Column >= 0 ? Cell(Row, Column) : nullptr;
    }
    int selectedCellCount() const override { return static_cast<int>(Selected().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> Cells;
        for (const QModelIndex& Index : Selected()) {
            Cells << Cell(Index.row(), Index.column());
        }
        return Cells;
    }
    QString columnDescription(int Column) const override {
        return View()->model()->headerData(Column, Qt::Horizontal).toString();
    }
    QString rowDescription(int Row) const override {
        return View()->model()->headerData(Row, Qt::Vertical).toString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
    int columnCount() const override { return View()->model()->columnCount(); }
    int rowCount() const override { return View()->model()->rowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    // The selection model lists only rows selected in full, so a row with one cell selected is
    // missing here though selectedCells has it.
    QList<int> selectedRows() const override {
        QList<int> Rows;
        for (const QModelIndex& Index : View()->selectionModel()->selectedRows()) {
            Rows << Index.row();
        }
        return Rows;
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int Row) const override {
        return View()->selectionModel()->isRowSelected(Row, QModelIndex());
    }
    bool selectRow(int Row) override {
        // Adds to the selection instead of replacing it; Rows widens the first cell to the whole
        // row.
        View()->selectionModel()->select(View()->model()->index(Row, 0),
                                         QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int Row) override {
        View()->selectionModel()->select(View()->model()->index(Row, 0),
                                         QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Rows come and go: the cells a reader met are made again when asked.
    void modelChange(QAccessibleTableModelChangeEvent*) override { Drop(); }

private:
    QTableView* View() const { return static_cast<QTableView*>(widget()); }
    // The button where the headers meet (it selects every row), as Qt's own table has it.
    QAccessibleInterface* Corner() const {
        // Direct children only, or a button deeper in the view, such as one in a cell's editor,
        // could be taken for the corner.
        auto* Button = View()->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        return Button != nullptr ? QAccessible::queryAccessibleInterface(Button) : nullptr;
    }
    QModelIndexList Selected() const { return View()->selectionModel()->selectedIndexes(); }
    // Keys are positions, so after a change of rows the same key may mean another cell; all go at
    // once. The ids are forgotten along with the objects, so that Cell makes new ones.
    void Drop() const {
        for (const QAccessible::Id Id : std::as_const(FCells)) {
            QAccessible::deleteAccessibleInterface(Id);
        }
        FCells.clear();
    }
    mutable QHash<qint64, QAccessible::Id> FCells;
};

QSet<const QObject*>& Views() {
    static QSet<const QObject*> Table;
    return Table;
}

// Goes by the object, not its class name, so other table views keep their usual interface; a null
// answer lets Qt go on looking.
QAccessibleInterface* Factory(const QString&, QObject* Object) {
    return Views().contains(Object) ? new TJournalTableAccessible(static_cast<QTableView*>(Object))
                                    : nullptr;
}

} // namespace

void GiveWholeRows(QTableView& View) {
    static const bool Installed = (QAccessible::installFactory(Factory), true);
    (void)Installed;
    QTableView* Object = &View;
    Views().insert(Object);
    // The entry must go with the view: a later object at the same address would otherwise be cast
    // to a table view by the factory.
    QObject::connect(Object, &QObject::destroyed, [Object] { Views().remove(Object); });
    // Qt keeps one interface per object, so one made before the view was listed would stay in use;
    // deleting it makes Qt ask the factory next time. The view must be in the set by now, as this
    // query may itself create the interface.
    if (QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Object)) {
        if (dynamic_cast<TJournalTableAccessible*>(Old) == nullptr) {
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
        }
    }
}
