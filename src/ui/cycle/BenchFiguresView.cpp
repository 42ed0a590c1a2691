/*
 * Shows one engine cycle as rows of names and values, and its fuel energy as a bar cut into parts
 * with a legend below. The rows and parts come from BenchFigures and BenchBalanceParts, whose
 * order is also the index into the label lists and PartColours. SetCycle copies the cycle into the
 * view and the bar, and a null pointer puts both back to waiting. ShowValues writes the values;
 * Retranslate writes the names and then calls it, so a change of language needs no new cycle.
 */
#include "ui/cycle/BenchFiguresView.h"

#include "analysis/BenchFigures.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/i18n/Language.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

namespace {

const QString None = QStringLiteral("—");

// The tables hold source texts, which are looked up here each time they are shown and so follow
// the current language.
QString Translated(const char* Text) { return QCoreApplication::translate("TBenchFigures", Text); }

// The parts' colours, in BenchBalanceParts' order: brake, friction, pumping, walls, exhaust.
const std::array<QColor, 5> PartColours{QColor(90, 170, 230), QColor(230, 170, 90),
                                        QColor(230, 120, 120), QColor(200, 120, 200),
                                        QColor(190, 190, 190)};

} // namespace

TBenchBalanceBar::TBenchBalanceBar(QWidget* Parent)
    : QWidget(Parent) {
    setObjectName("BenchBalanceBar");
    SetZoom(1);
}

// The cycle is copied, so the caller's pointer is not kept after the call.
void TBenchBalanceBar::SetCycle(const TBenchCycle* Cycle) {
    FHas = Cycle != nullptr;
    FCycle = FHas ? *Cycle : TBenchCycle{};
    update();
}

// Sizes are worked out from fixed bases, not from the last zoom, so repeated calls do not add up:
// 1.5 gives a 12 point font and a minimum of 405 by 42.
void TBenchBalanceBar::SetZoom(qreal Zoom) {
    FZoom = Zoom;
    QFont Font = font();
    Font.setPointSizeF(8 * Zoom);
    setFont(Font);
    setMinimumSize(QSize(qRound(270 * Zoom), qRound(28 * Zoom)));
    update();
}

void TBenchBalanceBar::paintEvent(QPaintEvent*) {
    QPainter Painter(this);
    FLabels.clear();
    const double Fuel = FCycle.FuelEnergy;
    // Written as a negation so that a NaN energy also ends here, before it is used as a divisor.
    // FLabels is already empty by then.
    if (!FHas || !(Fuel > 0)) {
        Painter.setPen(Qt::darkGray);
        Painter.drawText(rect(), Qt::AlignCenter, TBenchFiguresView::tr("Ждём полного цикла"));
        return;
    }
    const QFontMetricsF Metrics(font());
    const qreal Left = 4 * FZoom;
    const qreal Width = width() - 2 * Left;
    double From = 0;
    const auto Parts = BenchBalanceParts();
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        // A negative part counts as zero, so From never moves back. In a widget 278 wide at zoom
        // 1, Width is 270: with 1000 of fuel, a part of 300 is 81 wide from 4, and the next starts
        // at 85.
        const double Part = std::max(0.0, Parts[I].Get(FCycle));
        const QRectF Box(Left + Width * From / Fuel, 2 * FZoom, Width * Part / Fuel,
                         height() - 4 * FZoom);
        Painter.setPen(QPen(Qt::black, 0.8));
        Painter.setBrush(PartColours[I]);
        Painter.drawRect(Box);
        QString Shown;
        // The longer text is tried first, then the share alone. If neither fits, an empty string
        // is stored, which keeps FLabels in step with the parts.
        for (const QString& Text :
             {Translated(Parts[I].Short) + ' ' + HeatShare(Part, Fuel), HeatShare(Part, Fuel)}) {
            if (Metrics.horizontalAdvance(Text) + 4 < Box.width()) {
                Shown = Text;
                Painter.drawText(Box, Qt::AlignCenter, Text);
                break;
            }
        }
        FLabels << Shown;
        From += Part;
    }
}

TBenchFiguresView::TBenchFiguresView(QWidget* Parent)
    : QWidget(Parent) {
    setObjectName("BenchFigures");
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    FTitle = new QLabel(this);
    Layout->addWidget(FTitle);
    auto* Grid = new QGridLayout;
    Grid->setHorizontalSpacing(8);
    Grid->setVerticalSpacing(0);
    const auto Figures = BenchFigures();
    for (std::size_t I = 0; I < Figures.size(); ++I) {
        auto* Name = new QLabel(this);
        auto* Value = new QLabel(this);
        Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid->addWidget(Name, static_cast<int>(I), 0);
        Grid->addWidget(Value, static_cast<int>(I), 1);
        FNames.push_back(Name);
        FValues.push_back(Value);
    }
    Layout->addLayout(Grid);
    FBalanceTitle = new QLabel(this);
    Layout->addWidget(FBalanceTitle);
    FBar = new TBenchBalanceBar(this);
    Layout->addWidget(FBar);
    auto* Legend = new QGridLayout;
    Legend->setVerticalSpacing(0);
    for (std::size_t I = 0; I < BenchBalanceParts().size(); ++I) {
        auto* Part = new QLabel(this);
        // Two parts to a row: part 3 goes to row 1, column 1.
        Legend->addWidget(Part, static_cast<int>(I / 2), static_cast<int>(I % 2));
        FParts.push_back(Part);
        FPartTexts << QString();
    }
    Layout->addLayout(Legend);
    // Comes last, because Retranslate writes to the labels made above.
    OnLanguageChange(*this, [this] { Retranslate(); });
}

void TBenchFiguresView::SetCycle(const TBenchCycle* Cycle) {
    FHas = Cycle != nullptr;
    FCycle = FHas ? *Cycle : TBenchCycle{};
    FBar->SetCycle(Cycle);
    ShowValues();
}

void TBenchFiguresView::SetZoom(qreal Zoom) {
    // Finds the labels by type, so a label added later is scaled too; the bar is no QLabel and is
    // scaled separately.
    for (QLabel* Label : findChildren<QLabel*>()) {
        QFont Font = Label->font();
        Font.setPointSizeF(8 * Zoom);
        Label->setFont(Font);
    }
    FBar->SetZoom(Zoom);
}

// Row is not checked: it must be below the number of BenchFigures.
QString TBenchFiguresView::Name(std::size_t Row) const { return FNames[Row]->text(); }

QString TBenchFiguresView::Value(std::size_t Row) const { return FValues[Row]->text(); }

QStringList TBenchFiguresView::BalanceTexts() const { return FPartTexts; }

void TBenchFiguresView::Retranslate() {
    FTitle->setText(tr("<b>Моторный стенд: последний полный цикл</b>"));
    FBalanceTitle->setText(tr("<b>Куда уходит энергия топлива:</b>"));
    const auto Figures = BenchFigures();
    for (std::size_t I = 0; I < Figures.size(); ++I) {
        FNames[I]->setText(Translated(Figures[I].Title));
    }
    ShowValues();
}

void TBenchFiguresView::ShowValues() {
    const auto Figures = BenchFigures();
    for (std::size_t I = 0; I < Figures.size(); ++I) {
        // No cycle, or a figure the cycle does not give, leaves this empty and shows the dash.
        const std::optional<double> Shown =
            FHas ? BenchFigureValue(Figures[I], FCycle) : std::nullopt;
        FValues[I]->setText(Shown ? ShownFigure(*Shown, Figures[I].Digits) : None);
    }
    const auto Parts = BenchBalanceParts();
    for (std::size_t I = 0; I < Parts.size(); ++I) {
        const QString Share = FHas && FCycle.FuelEnergy > 0
                                  ? HeatShare(Parts[I].Get(FCycle), FCycle.FuelEnergy)
                                  : None;
        FPartTexts[I] = Translated(Parts[I].Title) + ' ' + Share;
        // The label shows rich text, so the part's own text is escaped. The square takes the bar's
        // colour: the first part's is "#5aaae6".
        FParts[I]->setText(QStringLiteral("<span style=\"color:%1\">■</span> %2")
                               .arg(PartColours[I].name(), FPartTexts[I].toHtmlEscaped()));
    }
    FBar->update();
}
