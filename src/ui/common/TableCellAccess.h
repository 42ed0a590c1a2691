#pragma once

#include <QAccessible>
#include <QList>
#include <QPointer>

// The part every cell of our own accessible tables shares: a figure, a column's header
// (Row -1) or a row's header (Column -1), with no children and its table as parent. TTable is
// the table's interface; it gives Cell(Row, Column), the header cells included.
template <class TView, class TTable>
class TTableCellAccess : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TTableCellAccess(TView* View, int Row, int Column)
        : FView(View)
        , FRow(Row)
        , FColumn(Column) {}

    void* interface_cast(QAccessible::InterfaceType Type) override {
        return Type == QAccessible::TableCellInterface
                   ? static_cast<QAccessibleTableCellInterface*>(this)
                   : nullptr;
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        QAccessibleInterface* Table = table();
        return Table != nullptr ? Table->window() : nullptr;
    }
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return table(); }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override {
        if (FRow < 0) {
            return QAccessible::ColumnHeader;
        }
        return FColumn < 0 ? QAccessible::RowHeader : QAccessible::Cell;
    }

    QList<QAccessibleInterface*> columnHeaderCells() const override {
        return Header(FRow >= 0 ? -1 : -2, FColumn);
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override {
        return Header(FRow, FColumn >= 0 ? -1 : -2);
    }
    int columnIndex() const override { return FColumn; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override {
        return FView != nullptr ? QAccessible::queryAccessibleInterface(FView) : nullptr;
    }

protected:
    QPointer<TView> FView;
    int FRow;
    int FColumn;

private:
    // -2 marks a header asked of a header: there is none.
    QList<QAccessibleInterface*> Header(int Row, int Column) const {
        auto* Table = dynamic_cast<TTable*>(table());
        QAccessibleInterface* Head =
            Table != nullptr && Row > -2 && Column > -2 ? Table->Cell(Row, Column) : nullptr;
        return Head != nullptr ? QList<QAccessibleInterface*>{Head}
                               : QList<QAccessibleInterface*>{};
    }
};
