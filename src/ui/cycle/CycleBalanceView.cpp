/*
 * Shows the energy balance of a cycle as a table of labels with a bar drawn under it. SetBalance
 * turns a balance into cell texts and notes, passes it to the bar, which paints it later, and then
 * emits Changed; SetPins does the like for the columns of pinned cycles. The labels themselves
 * hold the shown texts, and the accessors read them back from there, so what a caller gets is what
 * the table shows. A change of language, zoom or pins measures the room for figures and note
 * again, because both depend on font and text.
 */
#include "ui/cycle/CycleBalanceView.h"

#include "ui/common/NumberFormat.h"
#include "ui/i18n/Language.h"

#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString None = QStringLiteral("—");

} // namespace

// A small negative value that rounds to zero loses its sign: -0.004 at two places would read
// «−0,00» and is shown as «0,00». The comparison is made on the formatted texts, so it follows the
// locale's own minus and the rounding in use.
QString ShownFigure(double Value, int Places) {
    const QString Text = LocalNumber(Value, Places);
    const QString Zero = LocalNumber(0.0, Places);
    return Text == QLocale().negativeSign() + Zero ? Zero : Text;
}

// Whole per cent: 155 of 500 J gives «31 %». Heat must not be zero; paintEvent returns before it
// gets here when the balance has no heat.
QString HeatShare(double Part, double Heat) { return ShownFigure(Part / Heat * 100, 0) + " %"; }

// Decides what the bar's third row can show and hands back the pumping loss, with the sign turned:
// work of -10 J becomes a loss of 10. With 500 J of heat, a loop of 150 and a loss of 10 are
// drawn; a loop of -5 with a loss of 20 is LossesExceedWork; a gain of 10 makes Pumping negative
// and gives Beyond. Needs heat above zero, as HeatShare divides by it.
TBalanceBar::TLoopRow TBalanceBar::LoopRow(const TEnergyBalance& Balance, double& Pumping) {
    const auto Heat = static_cast<double>(Balance.HeatAdded);
    const auto Loop = static_cast<double>(Balance.PvWork);
    // A pumping loss that rounds to 0 % of the heat is none: its sign is the time step's noise
    // (the refined model's intake and exhaust at 1 atm give a few hundredths of a joule).
    Pumping = static_cast<double>(-Balance.PumpingWork);
    // Comparing the rounded texts ties this to what is displayed: 2 J of 500 is 0.4 %, shown as «0
    // %», so it counts as no loss. A gain that small is dropped too, since ShownFigure removes the
    // minus.
    if (HeatShare(Pumping, Heat) == HeatShare(0, Heat)) {
        Pumping = 0;
    }
    // These three bounds keep both segments inside the bar: neither has a negative width, and
    // together they are no longer than the heat.
    if (Loop >= 0 && Pumping >= 0 && Loop + Pumping <= Heat) {
        return TLoopRow::Drawn;
    }
    // The losses exceed the strokes' work: the loop gives none (see LoopWorkNegative).
    return Loop < 0 && Pumping > 0 ? TLoopRow::LossesExceedWork : TLoopRow::Beyond;
}

TBalanceBar::TBalanceBar(QWidget* Parent)
    : QWidget(Parent) {
    setObjectName("BalanceBar");
    SetZoom(1);
}

void TBalanceBar::SetBalance(const TEnergyBalance& Balance) {
    FBalance = Balance;
    update();
}

// Font and minimum size are worked out from the base values and not from the current ones, so
// repeated calls do not add up. A zoom of 1.5 gives 12 pt and at least 405 by 189 pixels.
void TBalanceBar::SetZoom(qreal Zoom) {
    FZoom = Zoom;
    QFont Font = font();
    Font.setPointSizeF(8 * Zoom);
    setFont(Font);
    setMinimumSize(QSize(qRound(270 * Zoom), qRound(126 * Zoom)));
    update();
}

// Texts go from longest to shortest, and the first that fits the box is drawn. If none fits, an
// empty string is still added to FLabels, which keeps its entries in step with the segments.
void TBalanceBar::LabelBeside(QPainter& Painter, const QRectF& Box, const QStringList& Texts) {
    const QFontMetricsF Metrics(font());
    QString Shown;
    for (const QString& Text : Texts) {
        if (Metrics.horizontalAdvance(Text) < Box.width()) {
            Shown = Text;
            break;
        }
    }
    Painter.setPen(Qt::black);
    Painter.drawText(Box, Qt::AlignLeft | Qt::AlignVCenter, Shown);
    FLabels << Shown;
}

void TBalanceBar::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    Painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF Metrics(font());
    const qreal BarHeight = 20 * FZoom;
    const qreal Left = 4 * FZoom;
    const qreal Width = width() - 2 * Left;
    FLabels.clear();
    // The shares and widths below divide by the heat, so a cycle that is unfinished or got no heat
    // ends here with a sentence in place of the bars.
    if (!FBalance.Complete || !FBalance.HasHeat) {
        Painter.setPen(Qt::darkGray);
        Painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         FBalance.Complete ? tr("Теплота не подведена: делить нечего")
                                           : tr("Ждём полного цикла"));
        return;
    }
    const double Heat = static_cast<double>(FBalance.HeatAdded);
    // Clamped so that the two parts of the second bar always fill it exactly: with 500 J of heat,
    // a net work of 520 is drawn as 500 and leaves the gas 0, and one of -20 is drawn as 0.
    const double Net = std::clamp(static_cast<double>(FBalance.NetWork), 0.0, Heat);
    const double Loop = static_cast<double>(FBalance.PvWork);
    auto Share = [&](double Part) { return HeatShare(Part, Heat); };
    double Pumping = 0;
    const TLoopRow Third = LoopRow(FBalance, Pumping);
    // The first of the texts that fits the segment: a narrow one gets its short label.
    auto Segment = [&](qreal Y, double From, double Size, QColor Color, const QStringList& Texts) {
        // From and Size are joules on a scale where the heat takes the full width. In a widget 270
        // wide at zoom 1 the bar has 262 pixels, so 155 of 500 J gets about 81 of them.
        const QRectF Box(Left + Width * From / Heat, Y, Width * Size / Heat, BarHeight);
        Painter.setPen(QPen(Qt::black, 0.8));
        Painter.setBrush(Color);
        Painter.drawRect(Box);
        QString Shown;
        for (const QString& Text : Texts) {
            if (Metrics.horizontalAdvance(Text) + 4 < Box.width()) {
                Shown = Text;
                Painter.drawText(Box, Qt::AlignCenter, Text);
                break;
            }
        }
        // Added even when no text fitted, so a segment too narrow for a label leaves an empty
        // entry and does not shift the ones after it.
        FLabels << Shown;
    };
    // The step from one caption to the next: caption line, bar and a gap. The three rows start at
    // 0, Row and 2 * Row.
    const qreal Row = Metrics.height() + BarHeight + 6 * FZoom;
    FCaptions.clear();
    auto Caption = [&](qreal Y, const QString& Text) {
        Painter.setPen(Qt::black);
        // Drawing text at a point takes the baseline, so the ascent is added to make Y the top of
        // the caption.
        Painter.drawText(QPointF(Left, Y + Metrics.ascent()), Text);
        FCaptions << Text;
    };
    Caption(0, tr("Подведено теплоты за цикл:"));
    Segment(Metrics.height(), 0, Heat, QColor(255, 190, 90), {tr("теплота 100 %")});
    Caption(Row, tr("Куда она ушла:"));
    Segment(Row + Metrics.height(), 0, Net, QColor(90, 170, 230),
            {tr("работа тактов %1").arg(Share(Net)), Share(Net)});
    Segment(Row + Metrics.height(), Net, Heat - Net, QColor(190, 190, 190),
            {tr("уносит газ %1").arg(Share(Heat - Net)), tr("газ %1").arg(Share(Heat - Net)),
             Share(Heat - Net)});
    // The useful work as the diagram shows it: the loop's area and the pumping loop it lost.
    const qreal Y = 2 * Row + Metrics.height();
    // LoopRow has already tested the bounds, so the Drawn branch can use Loop and Pumping as
    // widths without clamping them.
    switch (Third) {
    case TLoopRow::Drawn:
        Caption(2 * Row, tr("Работа тактов = работа за цикл Σp·ΔV + насосные потери"));
        Segment(Y, 0, Loop, QColor(120, 200, 120), {tr("Σp·ΔV %1").arg(Share(Loop)), Share(Loop)});
        if (Pumping > 0) {
            // Starts where the loop's segment ends, so the two lengths add up along the bar.
            Segment(Y, Loop, Pumping, QColor(230, 120, 120), {Share(Pumping)});
        } else {
            // No width to draw it in: the 0 stands beside the loop.
            LabelBeside(Painter,
                        QRectF(Left + Width * Loop / Heat + 4 * FZoom, Y,
                               Width * (1 - Loop / Heat) - 4 * FZoom, BarHeight),
                        {tr("насосные потери %1").arg(Share(0)), Share(0)});
        }
        break;
    case TLoopRow::LossesExceedWork:
        Caption(2 * Row, tr("Насосные потери больше работы за цикл"));
        break;
    case TLoopRow::Beyond:
        // Beyond the bar's scale (a pumping gain, or figures past their bounds): the figure alone.
        Caption(2 * Row, tr("Работа за цикл Σp·ΔV: %1 теплоты").arg(Share(Loop)));
        break;
    }
}

// Grid row 0 holds the headers, so table row N sits in grid row N + 1. Grid columns 0 to 2 are
// names, joules and per cent; SetPins adds its columns from 3 on.
TCycleBalanceView::TCycleBalanceView(QWidget* Parent)
    : QWidget(Parent) {
    setObjectName("CycleBalance");
    // Tab stops here, so that a screen reader reads the table (see CycleAccess.h).
    setFocusPolicy(Qt::StrongFocus);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    auto* Grid = new QGridLayout;
    FGrid = Grid;
    Layout->addLayout(Grid);
    FTitle = new QLabel(this);
    FJoulesHead = new QLabel(this);
    FPercentHead = new QLabel(this);
    Grid->addWidget(FTitle, 0, 0);
    Grid->addWidget(FJoulesHead, 0, 1, Qt::AlignRight);
    Grid->addWidget(FPercentHead, 0, 2, Qt::AlignRight);
    for (int Row = 0; Row < RowCount; ++Row) {
        FNames[Row] = new QLabel(this);
        Grid->addWidget(FNames[Row], Row + 1, 0);
        // Made with a text: a label that never had one keeps its first size through every change
        // of font, and its row would stand taller than the others after a zoom.
        FJoules[Row] = new QLabel(None, this);
        FPercent[Row] = new QLabel(None, this);
        FJoules[Row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FPercent[Row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->addWidget(FJoules[Row], Row + 1, 1, Qt::AlignRight);
        Grid->addWidget(FPercent[Row], Row + 1, 2, Qt::AlignRight);
    }
    FNote = new QLabel(this);
    FNote->setWordWrap(true);
    Layout->addWidget(FNote);
    FBar = new TBalanceBar(this);
    Layout->addWidget(FBar);
    // Goes through KeepNoteRoom to the note and the grid, so both must exist by now.
    KeepFigureRoom();
    // Registered last, because Retranslate writes to the labels made above and, through
    // SetBalance, to the bar.
    OnLanguageChange(*this, [this] { Retranslate(); });
}

// One definition per row, the same the help gives: four efficiencies a student must not mix up.
std::array<QString, TCycleBalanceView::RowCount> TCycleBalanceView::RowDefinitions() {
    // Matched to the rows by position, so the order must follow TRow. Too many entries do not
    // compile, but a missing one would silently leave the last row with an empty definition. The
    // texts are translated at each call, so nothing here goes stale when the language changes.
    return {tr("Рост энергии газа при сгорании: теплота сгорания с учётом «Г»"),
            tr("Работа поршня над газом от начала сжатия до искры"),
            tr("Работа газа над поршнем от искры до начала выпуска"),
            tr("Работа расширения минус работа сжатия, без впуска и выпуска"),
            tr("Площадь петли со знаком: работа газа за весь цикл, включая насосные такты"),
            tr("Часть работы за цикл от впуска и выпуска"),
            tr("1 − U в начале выпуска / U после сгорания: то же, что «КПД, %» главного окна; "
               "в знаменателе вся энергия газа, а не только теплота"),
            tr("Работа тактов, делённая на подведённую теплоту"),
            tr("Работа за цикл Σp·ΔV, делённая на подведённую теплоту"),
            tr("Термический КПД идеального цикла Отто: 1 − r^(1−γ) при степени сжатия r")};
}

// Sets the fixed texts and then runs the stored balance through SetBalance again, since notes and
// figures are built there as finished strings. Changed is therefore emitted on a change of
// language as well.
void TCycleBalanceView::Retranslate() {
    // Indexed by TRow like the definitions: a row added or moved there must be added or moved in
    // both lists.
    const std::array<QString, RowCount> Names = {tr("Подведённая теплота"),
                                                 tr("Работа сжатия"),
                                                 tr("Работа расширения"),
                                                 tr("Работа тактов (расширение − сжатие)"),
                                                 tr("Работа за цикл Σp·ΔV"),
                                                 tr("Насосная работа"),
                                                 tr("КПД модели"),
                                                 tr("КПД по тактам сжатия и расширения"),
                                                 tr("Индикаторный КПД (петля)"),
                                                 tr("КПД идеального цикла Отто")};
    FTitle->setText(tr("Баланс последнего цикла"));
    FJoulesHead->setText(tr("Дж"));
    FPercentHead->setText(tr("% теплоты"));
    const std::array<QString, RowCount> Tips = RowDefinitions();
    for (int Row = 0; Row < RowCount; ++Row) {
        FNames[Row]->setText(Names[Row]);
        FNames[Row]->setToolTip(Tips[Row]);
    }
    setAccessibleName(tr("Баланс энергии"));
    setAccessibleDescription(
        tr("Теплота, работа и КПД последнего полного цикла в джоулях и процентах теплоты"));
    SetBalance(FBalance); // the note in the new language
}

// Changed comes last, after cells, note and bar have the new balance, so a listener that reads the
// table back gets one consistent state.
void TCycleBalanceView::SetBalance(const TEnergyBalance& B) {
    FBalance = B;
    const bool All = B.Complete;
    const bool Shares = All && B.HasHeat;
    const auto Cells = GivenFigures(B);
    for (int Row = 0; Row < RowCount; ++Row) {
        const TGivenFigure& Cell = Cells[static_cast<std::size_t>(Row)];
        // Rows before rowEfficiency are in joules; from it on they are fractions, which show a
        // dash in the joules column and have their figure in the per cent column.
        const bool Joules = Row < rowEfficiency;
        const auto Value = static_cast<double>(Cell.Value);
        FJoules[Row]->setText(Joules && Cell.Given ? ShownFigure(Value, 2) : None);
        QString Share = None;
        if (Cell.Given && !Joules) {
            // An efficiency is already a ratio and needs no heat to divide by: 0.312 is shown as
            // 31.2.
            Share = ShownFigure(Value * 100, 1);
        } else if (Row == rowCompression || Row == rowExpansion) {
            // Empty differs from the dash for TCycleAccess: CellText returns an empty string for
            // the one and «нет» for the other.
            Share.clear(); // the gas's own work in and out: no share of the heat
        } else if (Cell.Given && Shares) {
            // Reached for joule rows when the cycle is complete and has heat, which guards the
            // division: 155 J of 500 gives 31.0. Otherwise Share keeps its dash.
            Share = ShownFigure(static_cast<double>(Cell.Value / B.HeatAdded * 100), 1);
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
        const QString Beyond = BoundsNote(BeyondBounds(B));
        if (!Beyond.isEmpty()) {
            Notes << Beyond;
        }
        if (LoopWorkNegative(B)) {
            Notes << NegativeLoopNote();
        }
    }
    FNote->setText(Notes.join(' '));
    FNote->setVisible(!Notes.isEmpty());
    // Must follow setText, as the height is measured from the text the note holds now.
    KeepNoteRoom();
    FBar->SetBalance(B);
    emit Changed();
}

// The same figures the command line warns of, by the names of the table's rows.
QString TCycleBalanceView::BoundsNote(const TBeyondBounds& Beyond) {
    // The flags are independent, so several figures may be named in one sentence, parted by
    // commas. With none set the result is empty, and SetBalance adds no note.
    QStringList Figures;
    if (Beyond.Efficiency) {
        Figures << tr("КПД модели больше 100 %");
    }
    if (Beyond.ThermalEfficiency) {
        Figures << tr("КПД по тактам сжатия и расширения больше 100 %");
    }
    if (Beyond.LoopEfficiency) {
        Figures << tr("индикаторный КПД больше 100 %");
    }
    if (Beyond.NetWorkWithoutHeat) {
        Figures << tr("работа тактов больше нуля без подведённой теплоты");
    }
    if (Beyond.PvWorkWithoutHeat) {
        Figures << tr("работа за цикл больше нуля без подведённой теплоты");
    }
    if (Figures.isEmpty()) {
        return {};
    }
    return tr("За физическим пределом: %1. При таких настройках ошибка явного шага по времени "
              "в модели больше самой величины.")
        .arg(Figures.join(QStringLiteral(", ")));
}

QString TCycleBalanceView::NegativeLoopNote() {
    return tr("Работа за цикл Σp·ΔV отрицательна: коленвал не окупает впуск и выпуск, и "
              "настоящий двигатель здесь заглох бы. Модель без трения и нагрузки крутится "
              "дальше.");
}

// The font is set first because KeepFigureRoom measures with it. The bar has a font size of its
// own and is told the zoom separately.
void TCycleBalanceView::SetZoom(qreal Zoom) {
    QFont Font = font();
    Font.setPointSizeF(9 * Zoom);
    setFont(Font);
    FBar->SetZoom(Zoom);
    KeepFigureRoom();
    // The rows' new heights now, not when the layout's request is delivered: the window sizes
    // itself from this at once.
    layout()->activate();
}

// Room for the widest figure at the font in force, so that the window keeps its size from cycle
// to cycle and a figure is never cut.
void TCycleBalanceView::KeepFigureRoom() {
    // The samples leave room for a minus, five digits and two decimals in joules, and for a minus,
    // four digits and one decimal in per cent. They are minimum widths, so the columns do not
    // shrink when the figures get shorter.
    const QFontMetrics Metrics(font());
    const int Joules = Metrics.horizontalAdvance(QStringLiteral("−00000,00"));
    const int Percent = Metrics.horizontalAdvance(QStringLiteral("−0000,0"));
    for (int Row = 0; Row < RowCount; ++Row) {
        FJoules[Row]->setMinimumWidth(Joules);
        FPercent[Row]->setMinimumWidth(Percent);
    }
    for (const auto& Column : FPinCells) {
        for (std::size_t Row = 1; Row < Column.size(); ++Row) {
            // Index 0 of a pin column is its header, so table row N is at N + 1. That is why the
            // test is <= here and < elsewhere: index rowEfficiency still holds the last joule row.
            Column[Row]->setMinimumWidth(Row <= rowEfficiency ? Joules : Percent);
        }
    }
    KeepNoteRoom();
}

// A wrapped label's height follows its width, which the window's minimum size does not see: the
// note asks for the lines it takes at the narrowest the table can be, so that a note appearing
// makes the window taller instead of squeezing the table's rows below their text.
void TCycleBalanceView::KeepNoteRoom() {
    // The narrowest width depends on font and pin columns, so KeepFigureRoom calls this as well as
    // SetBalance. An empty note asks for no height.
    FNote->setMinimumHeight(
        FNote->text().isEmpty() ? 0 : FNote->heightForWidth(FGrid->minimumSize().width()));
}

QString TCycleBalanceView::Joules(TRow Row) const { return FJoules[Row]->text(); }
QString TCycleBalanceView::Percent(TRow Row) const { return FPercent[Row]->text(); }
// Qt reports a label as not visible while its window is hidden too, so the note's text is returned
// only when it is really on show.
QString TCycleBalanceView::Note() const { return FNote->isVisible() ? FNote->text() : QString(); }
QString TCycleBalanceView::Name(TRow Row) const { return FNames[Row]->text(); }

// Rebuilds the pin columns from scratch. A label got earlier from CellLabel for a pinned cycle is
// deleted here, so such pointers must not be kept across a call.
void TCycleBalanceView::SetPins(const std::vector<TPinnedCycle>& Pins) {
    for (auto& Column : FPinCells) {
        for (QLabel* Cell : Column) {
            delete Cell;
        }
    }
    FPinCells.clear();
    for (std::size_t C = 0; C < Pins.size(); ++C) {
        const TPinnedCycle& Pin = Pins[C];
        const auto Cells = GivenFigures(Pin.Balance);
        std::array<QLabel*, RowCount + 1> Column{};
        // The grid counts the names as column 0, while CellLabel counts them as -1: the first pin
        // is grid column 3 but column 2 for CellLabel.
        const int GridColumn = 3 + static_cast<int>(C);
        Column[0] = new QLabel(QStringLiteral("■ %1").arg(C + 1), this);
        Column[0]->setStyleSheet(QStringLiteral("color: %1").arg(Pin.Color().name()));
        // More than a hint: PinName reads the pin's label back from this tooltip.
        Column[0]->setToolTip(Pin.Label());
        FGrid->addWidget(Column[0], 0, GridColumn, Qt::AlignRight);
        for (int Row = 0; Row < RowCount; ++Row) {
            const auto& [Value, Given] = Cells[static_cast<std::size_t>(Row)];
            const bool Joules = Row < rowEfficiency;
            // A pin has a single column, so joules and per cent share it: 150 in a joule row is
            // shown with two decimals, 0.312 in an efficiency row as 31.2.
            const auto Shown = static_cast<double>(Joules ? Value : Value * 100);
            auto* Cell = new QLabel(Given ? ShownFigure(Shown, Joules ? 2 : 1) : None, this);
            Cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            Cell->setToolTip(Pin.Label());
            FGrid->addWidget(Cell, Row + 1, GridColumn, Qt::AlignRight);
            Column[static_cast<std::size_t>(Row) + 1] = Cell;
        }
        FPinCells.push_back(Column);
    }
    // The new cells have no minimum width yet, and the added columns change the width the note
    // wraps to.
    KeepFigureRoom();
    emit Changed();
}

// Row -1 gives the column's header. An index outside the columns or rows throws from at() instead
// of returning an empty text.
QString TCycleBalanceView::PinText(std::size_t Column, int Row) const {
    return FPinCells.at(Column).at(static_cast<std::size_t>(Row + 1))->text();
}

QString TCycleBalanceView::PinName(std::size_t Column) const {
    return FPinCells.at(Column)[0]->toolTip();
}

// Maps table positions to labels: row -1 is the header line and column -1 the row names, with 0
// for joules, 1 for per cent and pins from 2. Row 3, column 2 gives FPinCells[0][4], as pin
// columns store their header first. Positions outside the table, a pin that is not there included,
// give null, so callers must test for it.
QLabel* TCycleBalanceView::CellLabel(int Row, int Column) const {
    if (Row < -1 || Row >= RowCount || Column < -1) {
        return nullptr;
    }
    const auto R = static_cast<std::size_t>(Row + 1);
    switch (Column) {
    case -1:
        return Row < 0 ? FTitle : FNames[R - 1];
    case 0:
        return Row < 0 ? FJoulesHead : FJoules[R - 1];
    case 1:
        return Row < 0 ? FPercentHead : FPercent[R - 1];
    default:
        const auto Pin = static_cast<std::size_t>(Column - 2);
        return Pin < FPinCells.size() ? FPinCells[Pin][R] : nullptr;
    }
}
