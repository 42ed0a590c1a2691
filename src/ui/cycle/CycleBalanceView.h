#pragma once

// The energy balance of the last complete cycle: a table in joules and per cent of the heat,
// and a bar of where the heat goes.

#include "analysis/EnergyBalance.h"
#include "ui/cycle/CyclePins.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <vector>

class QGridLayout;
class QLabel;
class QPainter;
class QRectF;

// A figure as the balance shows it: the locale's decimal separator, no digit grouping, and 0 for a
// figure within rounding of zero, never «−0,00» (its sign lies below the digits shown).
QString ShownFigure(double Value, int Places);
// Part as a whole per cent of Heat, as the bar labels its segments.
QString HeatShare(double Part, double Heat);

// Heat in on top; below it the loop's work, the pumping loss and the rest that leaves with the
// exhaust gas, all to the same scale.
class TBalanceBar : public QWidget {
    Q_OBJECT

public:
    explicit TBalanceBar(QWidget* Parent = nullptr);
    void SetBalance(const TEnergyBalance& Balance);
    void SetZoom(qreal Zoom);
    // The label each segment showed when last painted, top to bottom and left to right (empty
    // where none fitted).
    const QStringList& Labels() const { return FLabels; }
    // The captions above the bars when last painted, top to bottom.
    const QStringList& Captions() const { return FCaptions; }
    const TEnergyBalance& Balance() const { return FBalance; }

    // What the third row shows for a balance with heat added: the loop and the pumping loss to
    // scale, the losses exceeding the strokes' work (the loop then gives none), or, beyond the
    // bar's scale, the loop's figure alone. Pumping is the loss drawn: 0 where it rounds to 0 %.
    // The bar and its accessible name both follow this.
    enum class TLoopRow { Drawn, LossesExceedWork, Beyond };
    static TLoopRow LoopRow(const TEnergyBalance& Balance, double& Pumping);

protected:
    void paintEvent(QPaintEvent* Event) override;

private:
    // The first of Texts that fits Box, written in it and kept as a segment's label.
    void LabelBeside(QPainter& Painter, const QRectF& Box, const QStringList& Texts);

    TEnergyBalance FBalance;
    qreal FZoom = 1;
    QStringList FLabels;
    QStringList FCaptions;
};

class TCycleBalanceView : public QWidget {
    Q_OBJECT

public:
    enum TRow {
        rowHeat,
        rowCompression,
        rowExpansion,
        rowNet,
        rowPv,
        rowPumping,
        rowEfficiency,
        rowThermal,
        rowLoop,
        rowIdeal,
        RowCount
    };

    explicit TCycleBalanceView(QWidget* Parent = nullptr);
    void SetBalance(const TEnergyBalance& Balance);
    void SetZoom(qreal Zoom);
    // One column more per pinned cycle, headed by its number in its colour: the joules of the
    // work rows and the per cent of the efficiency rows, as the live columns give them.
    void SetPins(const std::vector<TPinnedCycle>& Pins);
    std::size_t PinColumns() const { return FPinCells.size(); }
    // The text of pinned column Column in Row (the head for Row -1).
    QString PinText(std::size_t Column, int Row) const;
    // The settings pinned column Column ran with, as its head's tooltip names them.
    QString PinName(std::size_t Column) const;
    // The label of a cell: Row -1 is the heads, Column -1 the names, 0 the joules, 1 the per
    // cent and 2 on the pinned columns; the title at (-1, -1). Null outside the grid.
    QLabel* CellLabel(int Row, int Column) const;
    QLabel* NoteLabel() const { return FNote; }

    // The joules and per cent of a row as shown ("—" where the cycle gives none).
    QString Joules(TRow Row) const;
    QString Percent(TRow Row) const;
    QString Note() const;
    TBalanceBar* Bar() const { return FBar; }
    // The name of a row as shown.
    QString Name(TRow Row) const;

    // The note for figures beyond their physical bounds; empty when none is.
    static QString BoundsNote(const TBeyondBounds& Beyond);
    // The note for a cycle whose loop gives negative work (LoopWorkNegative).
    static QString NegativeLoopNote();
    // What each row means, in the order of TRow (the names' tooltips).
    static std::array<QString, RowCount> RowDefinitions();

signals:
    // The figures or the pinned columns have changed.
    void Changed();

private:
    void Retranslate();
    void KeepFigureRoom();
    void KeepNoteRoom();

private:
    TEnergyBalance FBalance;
    QLabel* FTitle;
    QLabel* FJoulesHead;
    QLabel* FPercentHead;
    std::array<QLabel*, RowCount> FNames{};
    std::array<QLabel*, RowCount> FJoules{};
    std::array<QLabel*, RowCount> FPercent{};
    QLabel* FNote;
    TBalanceBar* FBar;
    QGridLayout* FGrid;
    // Per pinned column: its head, then one label per row.
    std::vector<std::array<QLabel*, RowCount + 1>> FPinCells;
};
