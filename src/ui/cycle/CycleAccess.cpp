/*
 * Gives a screen reader the cycle window's balance as a table, and its bar and diagram as charts
 * with spoken texts. Register enters a widget in the global Parts table, from which Factory picks
 * the interface Qt asks for; CurrentCells, global too, holds the cell the reader is at.
 * TCycleAccess filters the balance's keys, moves that cell and announces it, and the interfaces
 * read it back through CurrentCell. Signals from the diagram and balance become accessibility
 * events, sent only while accessibility is active.
 */
#include "ui/cycle/CycleAccess.h"

#include "analysis/Units.h"
#include "ui/common/TableCellAccess.h"
#include "ui/common/WindowAccess.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"
#include "ui/cycle/CycleWindow.h"

#include <QAccessibleWidget>
#include <QCheckBox>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <vector>

namespace {

// As the balance shows its figures.
QString Number(Extended Value, int Decimals) {
    // The figure is narrowed to double only here, for showing.
    return ShownFigure(static_cast<double>(Value), Decimals);
}

// Stored for each registered widget, and decides both the interface made and the class the widget
// is cast to.
enum class TPart { Balance, Bar, Diagram };

// The widgets whose interfaces are ours; the factory is a plain function, so the table is global.
QHash<const QObject*, TPart>& Parts() {
    static QHash<const QObject*, TPart> Table;
    return Table;
}

// The cell a reader is at in each balance (x the column, y the row), moved by the arrow keys.
QHash<const QObject*, QPoint>& CurrentCells() {
    static QHash<const QObject*, QPoint> Table;
    return Table;
}

// The current cell of View, kept inside the table as its pinned columns come and go.
QPoint CurrentCell(const TCycleBalanceView& View) {
    // A view with no entry gives (0, 0), its first cell. With two pinned columns there are 4
    // columns; if the reader is at x 3 and both go, this gives 1. The stored point is left alone,
    // so x 3 is back when the columns return, unless a key moved it meanwhile.
    const QPoint At = CurrentCells().value(&View);
    return QPoint(std::clamp(At.x(), 0, TCycleAccess::Columns(View) - 1),
                  std::clamp(At.y(), 0, TCycleBalanceView::RowCount - 1));
}

// The base of this file's interfaces, so that one made by Qt before ours is told apart.
class TCycleAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
};

class TBalanceAccessible;

// One cell of the balance: a figure, a column head (Row -1) or a row's name (Column -1).
class TBalanceCell : public TTableCellAccess<TCycleBalanceView, TBalanceAccessible> {
public:
    using TTableCellAccess::TTableCellAccess;

    // The cell lives as long as its label can be found, so each call asks for the label again
    // instead of keeping it.
    bool isValid() const override { return Label() != nullptr; }
    QString text(QAccessible::Text What) const override {
        if (!isValid()) {
            return QString();
        }
        // Only a row's name has a description; column heads and figures get an empty one.
        if (What == QAccessible::Description && FRow >= 0 && FColumn < 0) {
            return TCycleAccess::RowDefinition(FRow); // the row name's tooltip, said
        }
        if (What != QAccessible::Name) {
            return QString();
        }
        if (FRow < 0) {
            return TCycleAccess::ColumnHeader(*FView, FColumn);
        }
        return FColumn < 0 ? TCycleAccess::RowName(*FView, FRow)
                           : TCycleAccess::CellName(*FView, FRow, FColumn);
    }
    QRect rect() const override {
        const QLabel* Shown = Label();
        // Accessibility works in screen coordinates, hence the mapping. A cell with no label gives
        // an empty rectangle, which contains no point.
        return Shown != nullptr ? QRect(Shown->mapToGlobal(QPoint(0, 0)), Shown->size()) : QRect();
    }
    QAccessible::State state() const override {
        QAccessible::State State;
        const QLabel* Shown = Label();
        State.invalid = Shown == nullptr;
        State.invisible = Shown == nullptr || !Shown->isVisible();
        State.readOnly = true;
        // Only figures can take the focus, since the arrow keys never lead to a head or a row's
        // name.
        State.focusable = FRow >= 0 && FColumn >= 0;
        // The keyboard focus stays with the whole view; the cell counts as focused when the view
        // has it and the current cell is this one. The point is column first, then row.
        State.focused =
            State.focusable && FView->hasFocus() && CurrentCell(*FView) == QPoint(FColumn, FRow);
        return State;
    }

    bool isSelected() const override { return false; }

private:
    // The title at (-1, -1) is the table's caption, not a cell.
    QLabel* Label() const {
        return FView == nullptr || (FRow < 0 && FColumn < 0) ? nullptr
                                                             : FView->CellLabel(FRow, FColumn);
    }
};

// The balance as a table: its children are the column heads, then the rows' names, then the
// cells row by row, then the title, the note (when shown) and the bar.
class TBalanceAccessible : public TCycleAccessible, public QAccessibleTableInterface {
public:
    explicit TBalanceAccessible(TCycleBalanceView* View)
        : TCycleAccessible(View, QAccessible::Table) {}
    ~TBalanceAccessible() override {
        // The cells were registered with Qt by Cell and belong to no widget, so they are removed
        // here by their ids.
        for (const QAccessible::Id Id : std::as_const(FCells)) {
            QAccessible::deleteAccessibleInterface(Id);
        }
    }

    void* interface_cast(QAccessible::InterfaceType Type) override {
        // The cast to the table base must come before the conversion to void*: with two base
        // classes, that part has an address of its own.
        return Type == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                   : TCycleAccessible::interface_cast(Type);
    }

    // Row -1 the column heads, Column -1 the rows' names; null outside the table.
    QAccessibleInterface* Cell(int Row, int Column) const {
        if (Row < -1 || Row >= rowCount() || Column < -1 || Column >= columnCount() ||
            (Row < 0 && Column < 0)) {
            return nullptr;
        }
        // One number for each pair, heads and names included: column head 0 is 64 * 0 + 1 = 1, row
        // name 0 is 64, and the cell at row 2, column 1 is 3 * 64 + 2 = 194. Keys stay distinct
        // while Column + 1 is below 64.
        const int Key = (Row + 1) * 64 + Column + 1;
        auto Found = FCells.constFind(Key);
        // A cell is made when first asked for and then kept, so the same place gives the same
        // interface each time; indexOfChild compares pointers and needs this.
        if (Found == FCells.constEnd()) {
            Found = FCells.insert(Key, QAccessible::registerAccessibleInterface(
                                           new TBalanceCell(View(), Row, Column)));
        }
        return QAccessible::accessibleInterface(*Found);
    }
    // The cells a reader has met, to tell it that their texts changed.
    std::vector<QAccessibleInterface*> MadeCells() const {
        std::vector<QAccessibleInterface*> Made;
        for (const QAccessible::Id Id : std::as_const(FCells)) {
            QAccessibleInterface* Cell = QAccessible::accessibleInterface(Id);
            // An id no longer registered gives null, and a cell whose label is gone is not valid;
            // neither is reported.
            if (Cell != nullptr && Cell->isValid()) {
                Made.push_back(Cell);
            }
        }
        return Made;
    }

    int childCount() const override {
        // The heads, then one name and a full set of cells for each row, then the extras. This
        // must agree with the ranges in child.
        return Columns() + rowCount() * (Columns() + 1) + static_cast<int>(Others().size());
    }
    QAccessibleInterface* child(int Index) const override {
        // The index is split by ranges in the order of the children. If there were 2 columns and
        // 10 rows, Heads would be 12, and index 17 would be 5 past it: row 5 / 2 = 2, column 5 % 2
        // = 1.
        const int Heads = Columns() + rowCount();
        if (Index < 0) {
            return nullptr;
        }
        if (Index < Columns()) {
            return Cell(-1, Index);
        }
        if (Index < Heads) {
            return Cell(Index - Columns(), -1);
        }
        if (Index < Heads + rowCount() * Columns()) {
            return Cell((Index - Heads) / Columns(), (Index - Heads) % Columns());
        }
        const std::vector<QAccessibleInterface*> Rest = Others();
        const auto At = static_cast<std::size_t>(Index - Heads - rowCount() * Columns());
        // The extras can change in number when the note is hidden or shown, so an index past them
        // gives null.
        return At < Rest.size() ? Rest[At] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* Child) const override {
        // Walks the children in order, which also makes the cells on its way. A child that is not
        // of this table gives -1.
        for (int I = 0; I < childCount(); ++I) {
            if (child(I) == Child) {
                return I;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int X, int Y) const override {
        for (int I = 0; I < childCount(); ++I) {
            QAccessibleInterface* Child = child(I);
            if (Child != nullptr && Child->rect().contains(X, Y)) {
                return Child;
            }
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override {
        // The point holds the column in x and the row in y, while Cell takes the row first.
        const QPoint At = CurrentCell(*View());
        return View()->hasFocus() ? Cell(At.y(), At.x()) : nullptr;
    }

    QAccessibleInterface* caption() const override {
        return QAccessible::queryAccessibleInterface(View()->CellLabel(-1, -1));
    }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int Row, int Column) const override {
        // Heads and names are within Cell's range but are not cells of the table to a reader, so
        // negative numbers are turned away here.
        return Row >= 0 && Column >= 0 ? Cell(Row, Column) : nullptr;
    }
    // Nothing in the table can be selected: the counts are zero, the lists empty, and requests to
    // select are refused.
    int selectedCellCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override { return {}; }
    QString columnDescription(int Column) const override {
        return TCycleAccess::ColumnHeader(*View(), Column);
    }
    QString rowDescription(int Row) const override {
        return Row >= 0 && Row < rowCount() ? TCycleAccess::RowName(*View(), Row) : QString();
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Columns(); }
    int rowCount() const override { return TCycleBalanceView::RowCount; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    TCycleBalanceView* View() const { return static_cast<TCycleBalanceView*>(widget()); }
    int Columns() const { return TCycleAccess::Columns(*View()); }
    std::vector<QAccessibleInterface*> Others() const {
        std::vector<QAccessibleInterface*> Rest;
        for (QWidget* Widget :
             {static_cast<QWidget*>(View()->CellLabel(-1, -1)),
              static_cast<QWidget*>(View()->NoteLabel()), static_cast<QWidget*>(View()->Bar())}) {
            // isHidden tells of a widget hidden by itself, unlike isVisible, which is also false
            // while the window is not shown. The extras therefore do not drop out with the window.
            if (!Widget->isHidden()) {
                Rest.push_back(QAccessible::queryAccessibleInterface(Widget));
            }
        }
        return Rest;
    }
    mutable QHash<int, QAccessible::Id> FCells;
};

// The bar of where the heat goes, named with its shares; the diagram, described by what it
// shows and then by what it shows now.
class TPictureAccessible : public TCycleAccessible {
public:
    TPictureAccessible(QWidget* Picture, TPart Part)
        : TCycleAccessible(Picture, QAccessible::Chart)
        , FPart(Part) {}
    QString text(QAccessible::Text What) const override {
        const bool Bar = FPart == TPart::Bar;
        if (Bar && What == QAccessible::Name) {
            // The casts here rest on FPart: Bar must be registered for a TBalanceBar, and the
            // other value given to this class for a TCycleDiagram.
            return TCycleAccess::BarName(*static_cast<TBalanceBar*>(widget()));
        }
        if (What != QAccessible::Description) {
            // The diagram's name, and texts other than name and description, come from the widget
            // as usual.
            return TCycleAccessible::text(What);
        }
        return Bar ? TCycleAccess::tr("Подведённая за цикл теплота и куда она ушла")
                   : widget()->accessibleDescription() + QStringLiteral(". ") +
                         TCycleAccess::DiagramText(*static_cast<TCycleDiagram*>(widget()));
    }

private:
    TPart FPart;
};

QAccessibleInterface* Factory(const QString&, QObject* Object) {
    const auto Found = Parts().constFind(Object);
    if (Found == Parts().constEnd()) {
        // Null means the object is not one of ours, which leaves it to Qt's other factories.
        return nullptr;
    }
    auto* Widget = static_cast<QWidget*>(Object);
    if (*Found == TPart::Balance) {
        return new TBalanceAccessible(static_cast<TCycleBalanceView*>(Widget));
    }
    return new TPictureAccessible(Widget, *Found);
}

// Gives Object our interface, dropping one Qt made for it before (a name set while a client
// listens makes one).
void Register(QWidget* Object, TPart Part) {
    // Being a static, this runs on the first call only, so the factory is installed once however
    // many widgets are registered.
    static const bool Installed = (QAccessible::installFactory(Factory), true);
    (void)Installed;
    Parts().insert(Object, Part);
    // The tables are keyed by address. Without this removal, a later object at the same address
    // would be taken for the registered one.
    QObject::connect(Object, &QObject::destroyed, [Object] {
        Parts().remove(Object);
        CurrentCells().remove(Object);
    });
    // Parts is already filled at this point, so if no interface existed, this query makes ours and
    // nothing is dropped. One of another class is deleted, and the next query then goes to
    // Factory.
    QAccessibleInterface* Old = QAccessible::queryAccessibleInterface(Object);
    if (Old != nullptr && dynamic_cast<TCycleAccessible*>(Old) == nullptr) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Old));
    }
}

} // namespace

TCycleAccess::TCycleAccess(TCycleWindow& Window)
    : QObject(&Window)
    , FWindow(Window)
    , FBalance(Window.Balance) {
    // The window's widgets must exist before this constructor runs, since they are registered and
    // connected at once. The window is the parent and deletes this object.
    Register(Window.Balance, TPart::Balance);
    Register(Window.Balance->Bar(), TPart::Bar);
    Register(Window.Diagram, TPart::Diagram);
    // As the window reads: the diagram, the controls above the balance, then the balance.
    QWidget::setTabOrder(Window.Diagram, Window.ShowIdeal);
    // Each call places one widget after another, so the chain is built from first to last.
    QWidget::setTabOrder(Window.ShowIdeal, Window.PinButton);
    QWidget::setTabOrder(Window.PinButton, Window.UnpinButton);
    QWidget::setTabOrder(Window.UnpinButton, Window.Balance);
    CloseOnCtrlW(Window);
    CloseOnEsc(Window);
    Window.Balance->installEventFilter(this);
    connect(Window.Diagram, &TCycleDiagram::LoopChanged, this, [this] { LoopChanged(); });
    connect(Window.Balance, &TCycleBalanceView::Changed, this, [this] { BalanceChanged(); });
    QAccessible::installActivationObserver(this);
    // The observer hears only of changes, so the present state is taken over by hand; otherwise a
    // reader already running would get no events.
    accessibilityActiveChanged(QAccessible::isActive());
}

// Qt holds a plain pointer to the observer, which must not outlive it.
TCycleAccess::~TCycleAccess() { QAccessible::removeActivationObserver(this); }

void TCycleAccess::accessibilityActiveChanged(bool Active) { FActive = Active; }

bool TCycleAccess::eventFilter(QObject* Watched, QEvent* Event) {
    if (Watched == FBalance && Event->type() == QEvent::FocusIn) {
        // After Qt has told the reader of the table itself.
        QTimer::singleShot(0, this, [this] { AnnounceCell(); });
    } else if (Watched == FBalance && Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        // Keys with a modifier are left to others. A key that moves the cell is consumed, even at
        // the table's edge, where the same cell is announced again.
        if (Key->modifiers() == Qt::NoModifier && MoveCell(Key->key())) {
            AnnounceCell();
            return true;
        }
    }
    return QObject::eventFilter(Watched, Event);
}

bool TCycleAccess::MoveCell(int Key) {
    const TCycleBalanceView& View = *FWindow.Balance;
    const QPoint At = CurrentCell(View);
    const int LastColumn = Columns(View) - 1;
    const int LastRow = TCycleBalanceView::RowCount - 1;
    // Targets may lie outside the table and are clamped below: in a table of 2 columns, Right from
    // x 1 asks for 2 and stays at 1. PageUp and PageDown go to the first and last row of the same
    // column.
    const QHash<int, QPoint> Moves = {
        {Qt::Key_Left, {At.x() - 1, At.y()}}, {Qt::Key_Right, {At.x() + 1, At.y()}},
        {Qt::Key_Up, {At.x(), At.y() - 1}},   {Qt::Key_Down, {At.x(), At.y() + 1}},
        {Qt::Key_Home, {0, At.y()}},          {Qt::Key_End, {LastColumn, At.y()}},
        {Qt::Key_PageUp, {At.x(), 0}},        {Qt::Key_PageDown, {At.x(), LastRow}}};
    const auto To = Moves.constFind(Key);
    // A key not in the table is reported as unused, and the event then goes on to the view.
    if (To == Moves.constEnd()) {
        return false;
    }
    CurrentCells().insert(
        &View, QPoint(std::clamp(To->x(), 0, LastColumn), std::clamp(To->y(), 0, LastRow)));
    return true;
}

void TCycleAccess::AnnounceCell() {
    auto* Table = QAccessible::queryAccessibleInterface(FWindow.Balance);
    // Asks the table for its focus child, which is null when the view has lost the focus
    // meanwhile; the delayed call after FocusIn then says nothing.
    QAccessibleInterface* Cell = FActive && Table != nullptr ? Table->focusChild() : nullptr;
    if (Cell != nullptr) {
        QAccessibleEvent Event(Cell, QAccessible::Focus);
        SendEvent(&Event);
    }
}

void TCycleAccess::LoopChanged() {
    if (!FActive) {
        return;
    }
    // The loop is part of the diagram's description, whose text is put together by DiagramText
    // only when a reader asks for it.
    QAccessibleEvent Event(FWindow.Diagram, QAccessible::DescriptionChanged);
    SendEvent(&Event);
}

void TCycleAccess::BalanceChanged() {
    if (!FActive) {
        return;
    }
    auto* Table =
        dynamic_cast<TBalanceAccessible*>(QAccessible::queryAccessibleInterface(FWindow.Balance));
    // If the interface is not ours there are no cells to report, but the bar is still told. Only
    // cells already made get an event, as a reader cannot hold the others.
    if (Table != nullptr) {
        for (QAccessibleInterface* Cell : Table->MadeCells()) {
            QAccessibleEvent Event(Cell, QAccessible::NameChanged);
            SendEvent(&Event);
        }
    }
    QAccessibleEvent Bar(FWindow.Balance->Bar(), QAccessible::NameChanged);
    SendEvent(&Bar);
}

int TCycleAccess::Columns(const TCycleBalanceView& View) {
    // Two columns that are always there, and the pinned ones after them.
    return 2 + static_cast<int>(View.PinColumns());
}

QString TCycleAccess::BarName(const TBalanceBar& Bar) {
    const TEnergyBalance& B = Bar.Balance();
    if (!B.Complete) {
        return TBalanceBar::tr("Ждём полного цикла");
    }
    if (!B.HasHeat) {
        return TBalanceBar::tr("Теплота не подведена: делить нечего");
    }
    // The bar's own segments: see TBalanceBar::paintEvent.
    const double Heat = static_cast<double>(B.HeatAdded);
    // Held between nothing and the whole heat, so that the two shares add up to the whole: with
    // 1000 of heat, a work of 400 gives 40 and 60 percent, and a work of -50 gives 0 and 100.
    const double Net = std::clamp(static_cast<double>(B.NetWork), 0.0, Heat);
    const double Loop = static_cast<double>(B.PvWork);
    const auto Share = [Heat](double Part) { return HeatShare(Part, Heat); };
    double Pumping = 0;
    // LoopRow makes the choice for the bar as well, which keeps the spoken text in step with the
    // picture; it also hands back Pumping, used in the first case.
    switch (TBalanceBar::LoopRow(B, Pumping)) {
    case TBalanceBar::TLoopRow::Drawn:
        return tr("Работа цикла: %1, насосные потери: %2, с отработавшими газами: %3")
            .arg(Share(Loop), Share(Pumping), Share(Heat - Net));
    case TBalanceBar::TLoopRow::LossesExceedWork:
        return tr("Работа тактов: %1, с отработавшими газами: %2; насосные потери больше работы "
                  "за цикл")
            .arg(Share(Net), Share(Heat - Net));
    case TBalanceBar::TLoopRow::Beyond:
        break;
    }
    // Here the loop's work is said as a figure beside the two shares, not as one of the parts that
    // make up the heat.
    return tr("Работа тактов: %1, с отработавшими газами: %2; работа за цикл, сумма p дельта V: %3")
        .arg(Share(Net), Share(Heat - Net), Share(Loop));
}

QString TCycleAccess::DiagramText(const TCycleDiagram& Diagram) {
    const TCycleRecorder& Recorder = Diagram.Recorder();
    QStringList Said;
    // LastComplete is read only once a complete cycle exists; before that, a sentence says there
    // is none.
    if (Recorder.HasComplete()) {
        const TCycleMarks& Marks = Recorder.LastComplete().Marks;
        Said << tr("Последний цикл: площадь петли, работа за цикл, %1 Дж, из них насосная "
                   "работа %2 Дж")
                    .arg(Number(Marks.PvWork, 2), Number(Marks.PumpingWork, 2));
    } else {
        Said << tr("Полного цикла ещё нет");
    }
    // Said with or without a complete cycle. Pressure goes from pascals to atmospheres, so 101325
    // is said as 1; volume goes from cubic metres to litres, so 0.0005 is said as 0.5.
    Said << tr("сейчас давление %1 атм, объём %2 л")
                .arg(Number(Recorder.CurrentPressure() * Units::PascalToAtmosphere, 2),
                     Number(Recorder.CurrentVolume() * 1000, 3));
    // Both are needed: the ideal cycle may be switched on while there is none to draw.
    if (Diagram.ShowIdeal() && Diagram.HasIdeal()) {
        Said << tr("пунктиром идеальный цикл Отто");
    }
    const std::vector<TPinnedCycle>& Pins = Diagram.Pins();
    for (std::size_t I = 0; I < Pins.size(); ++I) {
        // Pins are numbered from 1 for the listener, in the order the diagram keeps them.
        Said << tr("закреплённый цикл %1 (%2): работа за цикл %3 Дж")
                    .arg(QString::number(I + 1), Pins[I].Label(),
                         Number(Pins[I].Balance.PvWork, 2));
    }
    return Said.join(QStringLiteral("; "));
}

// The window owns the new object as its parent, so the reference holds while the window lives and
// must not be deleted by the caller.
TCycleAccess& InstallCycleAccess(TCycleWindow& Window) { return *new TCycleAccess(Window); }
