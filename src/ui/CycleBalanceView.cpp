/*
 * Shows one cycle's energy balance as a table of joules and percentages, with a note and a bar
 * below it. The constructor builds the labels once; after that SetBalance rewrites their texts and
 * hands the same balance to the bar. The bar keeps a copy and draws from it whenever it is
 * repainted, so new data and a new zoom both just ask for a repaint. Names, cells and labels share
 * one row order, which ties the constructor to SetBalance and to the text getters.
 */
#include "ui/CycleBalanceView.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString None = QStringLiteral("—");

// The default locale picks the decimal sign, so these texts are for reading and not for parsing
// back.
QString Number(Extended Value, int Decimals) {
    return QLocale().toString(static_cast<double>(Value), 'f', Decimals);
}

} // namespace

TBalanceBar::TBalanceBar(QWidget* Parent)
    : QWidget(Parent) {
    setObjectName("BalanceBar");
    SetZoom(1);
}

void TBalanceBar::SetBalance(const TEnergyBalance& Balance) {
    FBalance = Balance;
    update();
}

// Font and minimum size grow together so that the captions keep their room: at 1.5 the font is 12
// points and the minimum 390 by 138 pixels.
void TBalanceBar::SetZoom(qreal Zoom) {
    FZoom = Zoom;
    QFont Font = font();
    Font.setPointSizeF(8 * Zoom);
    setFont(Font);
    setMinimumSize(QSize(qRound(260 * Zoom), qRound(92 * Zoom)));
    update();
}

void TBalanceBar::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF Metrics(font());
    const qreal BarHeight = 20 * FZoom;
    const qreal Left = 4 * FZoom;
    const qreal Width = width() - 2 * Left;
    // Both bars are measured against the heat, so without a full cycle or without heat a message
    // takes their place.
    if (!FBalance.Complete || !FBalance.HasHeat) {
        Painter.setPen(Qt::darkGray);
        Painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         FBalance.Complete ? tr("Теплота не подведена: делить нечего")
                                           : tr("Ждём полного цикла"));
        return;
    }
    const double Heat = static_cast<double>(FBalance.HeatAdded);
    const double Loop = std::max(0.0, static_cast<double>(FBalance.PvWork));
    // Pumping work is a loss when negative: -30 J becomes a segment 30 long, while a positive
    // value gives an empty one. The clamps here and for the loop keep widths from going negative.
    const double Pumping = std::max(0.0, static_cast<double>(-FBalance.PumpingWork));
    const double Net = static_cast<double>(FBalance.NetWork);
    // A negative net work counts as zero, so the remainder never exceeds the heat.
    const double Rest = std::max(0.0, Heat - std::max(Net, 0.0));
    // The longer of the two bars sets the scale, so neither passes the right edge. With heat 100,
    // loop and net 120 and no pumping, the rest is 0 and the total 120: the loop fills the width
    // and the heat five sixths of it.
    const double Total = std::max(Heat, Loop + Pumping + Rest);
    // From and Size are in joules and are scaled to pixels here. A caption is left out when its
    // box is too narrow, rather than spilling over the next segment.
    auto Segment = [&](qreal Y, double From, double Size, QColor Color, const QString& Text) {
        const QRectF Box(Left + Width * From / Total, Y, Width * Size / Total, BarHeight);
        Painter.setPen(QPen(Qt::black, 0.8));
        Painter.setBrush(Color);
        Painter.drawRect(Box);
        if (Metrics.horizontalAdvance(Text) + 4 < Box.width()) {
            Painter.drawText(Box, Qt::AlignCenter, Text);
        }
    };
    Segment(Metrics.height() + 2, 0, Heat, QColor(255, 190, 90), tr("теплота"));
    const qreal Y2 = Metrics.height() * 2 + BarHeight + 8 * FZoom;
    Segment(Y2, 0, Loop, QColor(120, 200, 120), tr("петля"));
    Segment(Y2, Loop, Pumping, QColor(230, 120, 120), tr("насос"));
    Segment(Y2, Loop + Pumping, Rest, QColor(190, 190, 190), tr("с газом"));
    Painter.setPen(Qt::black);
    Painter.drawText(QPointF(Left, Metrics.ascent()), tr("Подведено теплоты — 100 %"));
    Painter.drawText(QPointF(Left, Y2 - 4 * FZoom),
                     tr("Полезная работа = петля + насос; остаток уходит с газом"));
}

TCycleBalanceView::TCycleBalanceView(QWidget* Parent)
    : QWidget(Parent) {
    setObjectName("CycleBalance");
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    auto* Grid = new QGridLayout;
    Layout->addLayout(Grid);
    // The order must match Cells in SetBalance and the TRow values used as indexes, or figures
    // appear beside the wrong names.
    const std::array<QString, RowCount> Names = {
        tr("Подведённая теплота"),        tr("Работа сжатия"),
        tr("Работа расширения"),          tr("Полезная работа"),
        tr("Работа петли ∮P dV"),         tr("Насосная работа"),
        tr("КПД модели"),                 tr("Термический КПД"),
        tr("КПД петли"),                  tr("КПД идеального цикла Отто")};
    Grid->addWidget(new QLabel(tr("Баланс последнего цикла"), this), 0, 0);
    Grid->addWidget(new QLabel(tr("Дж"), this), 0, 1, Qt::AlignRight);
    Grid->addWidget(new QLabel(tr("% теплоты"), this), 0, 2, Qt::AlignRight);
    // Grid row 0 holds the headings, hence the shift by one.
    for (int Row = 0; Row < RowCount; ++Row) {
        Grid->addWidget(new QLabel(Names[Row], this), Row + 1, 0);
        FJoules[Row] = new QLabel(this);
        FPercent[Row] = new QLabel(this);
        Grid->addWidget(FJoules[Row], Row + 1, 1, Qt::AlignRight);
        Grid->addWidget(FPercent[Row], Row + 1, 2, Qt::AlignRight);
    }
    FNote = new QLabel(this);
    FNote->setWordWrap(true);
    Layout->addWidget(FNote);
    FBar = new TBalanceBar(this);
    Layout->addWidget(FBar);
    // Has to come last, as SetBalance writes to the labels, the note and the bar made above.
    SetBalance(TEnergyBalance{});
}

void TCycleBalanceView::SetBalance(const TEnergyBalance& B) {
    // Joules tells an energy from a ratio; a cell that is not Given shows a dash.
    struct TCell {
        bool Joules;
        Extended Value;
        bool Given;
    };
    const bool All = B.Complete;
    const bool Shares = All && B.HasHeat;
    const std::array<TCell, RowCount> Cells = {{
        {true, B.HeatAdded, All},
        {true, B.CompressionWork, All && B.HasCompression},
        {true, B.ExpansionWork, All},
        {true, B.NetWork, All},
        {true, B.PvWork, All},
        {true, B.PumpingWork, All},
        {false, B.Efficiency, All},
        {false, B.ThermalEfficiency, Shares},
        {false, B.LoopEfficiency, Shares},
        {false, B.IdealEfficiency, All},
    }};
    for (int Row = 0; Row < RowCount; ++Row) {
        const TCell& Cell = Cells[Row];
        FJoules[Row]->setText(Cell.Joules && Cell.Given ? Number(Cell.Value, 2) : None);
        QString Share = None;
        // A ratio is only scaled, 0.253 to 25.3, and has no joules. An energy is divided by the
        // heat, 250 J of 1000 J giving 25.0, so it needs Shares as well.
        if (Cell.Given && !Cell.Joules) {
            Share = Number(Cell.Value * 100, 1);
        } else if (Cell.Given && Shares) {
            Share = Number(Cell.Value / B.HeatAdded * 100, 1);
        }
        FPercent[Row]->setText(Share);
    }
    QStringList Notes;
    if (!All) {
        Notes << tr("Ждём полного цикла: от впуска до следующего впуска.");
    } else {
        if (!B.HasCompression) {
            Notes << tr("В этом цикле нет такта сжатия: смесь подожжена в начале сжатия.");
        }
        if (!B.HasHeat) {
            Notes << tr("В этом цикле теплота не подведена.");
        }
    }
    FNote->setText(Notes.join(' '));
    FNote->setVisible(!Notes.isEmpty());
    FBar->SetBalance(B);
}

// The labels inherit this font, but the bar sets a point size of its own and must be told
// separately.
void TCycleBalanceView::SetZoom(qreal Zoom) {
    QFont Font = font();
    Font.setPointSizeF(9 * Zoom);
    setFont(Font);
    FBar->SetZoom(Zoom);
}

QString TCycleBalanceView::Joules(TRow Row) const { return FJoules[Row]->text(); }
QString TCycleBalanceView::Percent(TRow Row) const { return FPercent[Row]->text(); }
// A widget inside a hidden window is not visible either, so this is empty until the window is
// shown.
QString TCycleBalanceView::Note() const { return FNote->isVisible() ? FNote->text() : QString(); }
