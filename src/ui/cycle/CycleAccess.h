#pragma once

// What a screen reader gets of the cycle window: the energy balance is a table (a row per
// figure; a column of joules, one of the per cent of the heat and one per pinned cycle; each
// cell with its unit), the bar under it is named with the heat's shares, and the diagram is
// described by the last cycle's work, the state now and the pinned cycles. In the focused
// balance the arrow keys move a reader from cell to cell, each told as it is reached. The texts
// are made
// when a reader asks for them; a completed cycle or a change of the pins is announced (a
// description change of the diagram, name changes of the cells) only while an accessibility
// client is active.

#include <QAccessible>
#include <QObject>
#include <QString>

#include <functional>

class TBalanceBar;
class TCycleBalanceView;
class TCycleDiagram;
class TCycleWindow;

class TCycleAccess : public QObject, public QAccessible::ActivationObserver {
    Q_OBJECT
public:
    explicit TCycleAccess(TCycleWindow& Window);
    ~TCycleAccess() override;

    // Column 0 is the joules, 1 the per cent of the heat, 2 on the pinned cycles.
    static int Columns(const TCycleBalanceView& View);
    // A cell as shown, with its unit («123,45 Дж», «31,2 %»); «нет» where the cycle gives none.
    static QString CellText(const TCycleBalanceView& View, int Row, int Column);
    // A cell as a reader hears it: its row's name, a pinned cycle's number, then the cell
    // («Работа сжатия: 150,00 Дж»).
    static QString CellName(const TCycleBalanceView& View, int Row, int Column);
    // A row's name as shown, its formula in words («расширение минус сжатие»).
    static QString RowName(const TCycleBalanceView& View, int Row);
    // What a row means (its name's tooltip), its formula in words: the row header's description.
    static QString RowDefinition(int Row);
    static QString ColumnHeader(const TCycleBalanceView& View, int Column);
    // «Работа цикла: 31 %, насосные потери: 2 %, с отработавшими газами: 67 %».
    static QString BarName(const TBalanceBar& Bar);
    // The last cycle's work (the loop's area), the state now and the pinned cycles.
    static QString DiagramText(const TCycleDiagram& Diagram);

    void accessibilityActiveChanged(bool Active) override;
    // The arrow keys move a reader from cell to cell of the balance (Home and End to the first
    // and last column, Page Up and Page Down to the first and last row).
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    // Where the announcements go: Qt's accessibility bridge (a test looks at them here).
    std::function<void(QAccessibleEvent*)> SendEvent = &QAccessible::updateAccessibility;

private:
    void LoopChanged();
    bool MoveCell(int Key);
    // Tells a reader the balance's current cell (a focus event) while the balance has focus.
    void AnnounceCell();
    void BalanceChanged();

    TCycleWindow& FWindow;
    // The window's balance, compared with without touching the window: the filter still sees
    // the balance's events while the window is being destroyed.
    TCycleBalanceView* const FBalance;
    // Whether an accessibility client listens, as Qt last told.
    bool FActive = false;
};

// Gives the window's balance, bar and diagram their interfaces, the Tab order and the keys
// that close it (Esc, Ctrl+W); once per window, which owns it.
TCycleAccess& InstallCycleAccess(TCycleWindow& Window);
