#include "ui/journal/JournalPlot.h"

#include "analysis/IdealCycle.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/common/ChoiceAccess.h"
#include "ui/common/WindowAccess.h"
#include "ui/journal/JournalTable.h"

#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QFormLayout>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPainter>
#include <QScatterSeries>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

TJournalPlot::TJournalPlot(const TJournalEntries& Entries, QWidget* Parent)
    : QWidget(Parent)
    , FEntries(Entries) {
    XColumn = new QComboBox(this);
    YColumn = new QComboBox(this);
    FChart = new QChart;
    FChart->legend()->setVisible(false);
    // The axes' numbers as the readouts write theirs (Retranslate gives the locale).
    FChart->setLocalizeNumbers(true);
    FPoints = new QScatterSeries(FChart);
    FPoints->setMarkerSize(6);
    FPoints->setColor(QColor(40, 90, 200));
    // Unoutlined markers: stroking every marker's outline was most of a redraw's time.
    FPoints->setPen(Qt::NoPen);
    FMarked = new QScatterSeries(FChart);
    FMarked->setMarkerSize(11);
    FMarked->setColor(QColor(230, 120, 0));
    FMarked->setPen(Qt::NoPen);
    // The monatomic gas's curve grey and dashed, the air's green with dots between the dashes.
    const QPen Pens[GasCount] = {QPen(QColor(90, 90, 90), 1.5, Qt::DashLine),
                                 QPen(QColor(20, 130, 90), 1.5, Qt::DashDotLine)};
    for (std::size_t G = 0; G < GasCount; ++G) {
        FIdeal[G] = new QLineSeries(FChart);
        FIdeal[G]->setPen(Pens[G]);
    }
    FAxisX = new QValueAxis(FChart);
    FAxisY = new QValueAxis(FChart);
    FChart->addAxis(FAxisX, Qt::AlignBottom);
    FChart->addAxis(FAxisY, Qt::AlignLeft);
    for (QAbstractSeries* Series :
         {static_cast<QAbstractSeries*>(FIdeal[0]), static_cast<QAbstractSeries*>(FIdeal[1]),
          static_cast<QAbstractSeries*>(FPoints), static_cast<QAbstractSeries*>(FMarked)}) {
        FChart->addSeries(Series);
        Series->attachAxis(FAxisX);
        Series->attachAxis(FAxisY);
    }
    CreateLegend();
    View = new QChartView(FChart, this);
    View->setRenderHint(QPainter::Antialiasing);
    View->setMinimumSize(320, 260);
    GiveRole(*View, QAccessible::Chart);
    auto* Choices = new QFormLayout;
    FXLabel = new QLabel(this);
    FYLabel = new QLabel(this);
    // A reader names a chooser by its label and reads the column chosen as its value.
    FXLabel->setBuddy(XColumn);
    FYLabel->setBuddy(YColumn);
    Choices->addRow(FXLabel, XColumn);
    Choices->addRow(FYLabel, YColumn);
    auto* Layout = new QVBoxLayout(this);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->addLayout(Choices);
    Layout->addWidget(View, 1);
    FillChoices();
    SetColumns(JournalColumns::Advance, JournalColumns::Efficiency);
    GiveSpokenChoice(*XColumn);
    GiveSpokenChoice(*YColumn);
    connect(XColumn, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    connect(YColumn, &QComboBox::currentIndexChanged, this, [this] { Refresh(); });
    Retranslate();
}

void TJournalPlot::CreateLegend() {
    auto* Dot = new QGraphicsEllipseItem(FChart);
    Dot->setBrush(FPoints->color());
    Dot->setPen(Qt::NoPen);
    auto* Big = new QGraphicsEllipseItem(FChart);
    Big->setBrush(FMarked->color());
    Big->setPen(Qt::NoPen);
    std::array<QGraphicsLineItem*, GasCount> Dashes{};
    for (std::size_t G = 0; G < GasCount; ++G) {
        Dashes[G] = new QGraphicsLineItem(FChart);
        Dashes[G]->setPen(FIdeal[G]->pen());
    }
    for (QGraphicsItem* Mark :
         {static_cast<QGraphicsItem*>(Dashes[0]), static_cast<QGraphicsItem*>(Dashes[1]),
          static_cast<QGraphicsItem*>(Dot), static_cast<QGraphicsItem*>(Big)}) {
        auto* Text = new QGraphicsSimpleTextItem(FChart);
        Text->setBrush(FAxisX->labelsBrush());
        FLegend.push_back({Mark, Text});
    }
    connect(FChart, &QGraphicsWidget::geometryChanged, this, [this] { PlaceLegend(); });
    connect(FChart, &QChart::plotAreaChanged, this, [this] { PlaceLegend(); });
}

// The entries shown, a line each (a hidden one is an ideal curve not drawn).
void TJournalPlot::PlaceLegend() {
    const QFontMetricsF Metrics(FChart->legend()->font());
    const qreal Line = Metrics.height() * 1.3;
    const qreal Column = 24 * FZoom; // the marks' column
    const auto Shown = std::count_if(FLegend.begin(), FLegend.end(),
                                     [](const TLegendEntry& E) { return E.Text->isVisible(); });
    const QMarginsF Kept(20, 20, 20, 10 + Line * static_cast<qreal>(Shown));
    if (FChart->margins() != Kept.toMargins()) {
        FChart->setMargins(Kept.toMargins()); // the plot area follows: placed again then
    }
    const qreal Left = FChart->plotArea().left();
    qreal Top = FChart->size().height() - Kept.bottom();
    for (const TLegendEntry& Entry : FLegend) {
        if (!Entry.Text->isVisible()) {
            continue;
        }
        const qreal Middle = Top + Line / 2;
        Entry.Text->setFont(FChart->legend()->font());
        Entry.Text->setPos(Left + Column, Middle - Metrics.height() / 2);
        if (auto* Dashes = dynamic_cast<QGraphicsLineItem*>(Entry.Mark)) {
            Dashes->setLine(Left, Middle, Left + Column - 6 * FZoom, Middle);
        } else if (auto* Dot = dynamic_cast<QGraphicsEllipseItem*>(Entry.Mark)) {
            const qreal Size =
                (Entry.Mark == FLegend.back().Mark ? FMarked : FPoints)->markerSize();
            const qreal Centre = Left + (Column - 6 * FZoom) / 2;
            Dot->setRect(Centre - Size / 2, Middle - Size / 2, Size, Size);
        }
        Top += Line;
    }
}

QStringList TJournalPlot::LegendTexts() const {
    QStringList Texts;
    for (const TLegendEntry& Entry : FLegend) {
        if (Entry.Text->isVisible()) {
            Texts.append(Entry.Text->text());
        }
    }
    return Texts;
}

QRectF TJournalPlot::LegendArea() const {
    QRectF Area;
    for (const TLegendEntry& Entry : FLegend) {
        if (!Entry.Text->isVisible()) {
            continue;
        }
        Area |= Entry.Mark->mapRectToParent(Entry.Mark->boundingRect());
        Area |= Entry.Text->mapRectToParent(Entry.Text->boundingRect());
    }
    return Area;
}

QRectF TJournalPlot::PlotArea() const { return FChart->plotArea(); }

void TJournalPlot::FillChoices() {
    for (QComboBox* Box : {XColumn, YColumn}) {
        const QSignalBlocker Quiet(Box);
        const int Chosen = Box->currentData().isValid() ? Box->currentData().toInt() : -1;
        Box->clear();
        for (int Column = 0; Column < JournalColumns::Count; ++Column) {
            if (JournalColumns::IsPlotted(Column)) {
                Box->addItem(JournalColumns::Title(Column), Column);
            }
        }
        if (Chosen >= 0) {
            Box->setCurrentIndex(Box->findData(Chosen));
        }
    }
}

// Both must be numeric columns: for any other findData gives -1, which leaves the box with nothing
// chosen.
void TJournalPlot::SetColumns(int X, int Y) {
    XColumn->setCurrentIndex(XColumn->findData(X));
    YColumn->setCurrentIndex(YColumn->findData(Y));
    Refresh();
}

void TJournalPlot::Retranslate() {
    QLocale Numbers;
    Numbers.setNumberOptions(QLocale::OmitGroupSeparator);
    FChart->setLocale(Numbers);
    FillChoices();
    FXLabel->setText(tr("По горизонтали:"));
    FYLabel->setText(tr("По вертикали:"));
    XColumn->setAccessibleName(tr("Столбец по горизонтали"));
    YColumn->setAccessibleName(tr("Столбец по вертикали"));
    FPoints->setName(tr("Циклы"));
    FMarked->setName(tr("Отмеченные циклы"));
    FLegend[GasCount].Text->setText(FPoints->name());
    FLegend[GasCount + 1].Text->setText(FMarked->name());
    View->setAccessibleName(tr("График журнала"));
    NameIdealCurves();
    Refresh();
    Describe();
}

void TJournalPlot::Refresh() {
    if (!isVisible()) {
        FStale = true; // drawn when shown: a hidden plot costs a long journal nothing
        return;
    }
    Draw();
}

void TJournalPlot::Draw() {
    FStale = false;
    FX = XColumn->currentData().toInt();
    FY = YColumn->currentData().toInt();
    FShown = 0;
    // Qt Charts keeps an item per marker: the latest cycles only, and every marked one.
    FFirstPlain = FEntries.size() > PlottedCycles ? FEntries.size() - PlottedCycles : 0;
    FRange = TRange{};
    FAxesSet = false;
    FGases = 0;
    QList<QPointF> Points;
    QList<QPointF> Marked;
    Collect(Points, Marked);
    FPoints->replace(Points);
    FMarked->replace(Marked);
    DrawIdeal();
    ShowRange();
    FAxisX->setTitleText(XColumn->currentText());
    FAxisY->setTitleText(YColumn->currentText());
    Describe();
}

// Only the rows added since: a long journal costs a new cycle its one point, not all of them.
void TJournalPlot::Append() {
    if (FStale || FEntries.size() < FShown) {
        Refresh();
        return;
    }
    QList<QPointF> Points;
    QList<QPointF> Marked;
    Collect(Points, Marked);
    if (WantsIdeal() && (FGases != FIdealGases || FRange.High > FIdealEnd)) {
        Refresh();
        return;
    }
    if (static_cast<std::size_t>(FPoints->count() + Points.size()) > PlottedCycles * 3 / 2) {
        Refresh(); // drops the oldest, now and then rather than with every cycle
        return;
    }
    FPoints->append(Points);
    FMarked->append(Marked);
    ShowRange();
    Describe();
}

bool TJournalPlot::WantsIdeal() const {
    return FX == JournalColumns::Compression && JournalColumns::IsEfficiency(FY) && FGases != 0;
}

// A curve for each gas among the rows drawn: points of one gas sit on their own curve, however
// the gas was switched between them. From the least ratio the program offers to the largest,
// past any point plotted.
void TJournalPlot::DrawIdeal() {
    FIdealGases = WantsIdeal() ? FGases : 0;
    FIdealEnd = std::max(static_cast<double>(TCompressionActions::Highest), FRange.High);
    const double From = static_cast<double>(TCompressionActions::Lowest);
    for (std::size_t G = 0; G < GasCount; ++G) {
        QList<QPointF> Ideal;
        for (int I = 0; (FIdealGases & (1U << G)) != 0 && From + I * 0.1 <= FIdealEnd + 1e-9; ++I) {
            const double R = From + I * 0.1;
            const double Eta = 100 * static_cast<double>(OttoEfficiency(R, static_cast<TGas>(G)));
            Ideal.append(QPointF(R, Eta));
            FRange.Add(R, Eta);
        }
        FIdeal[G]->replace(Ideal);
    }
    NameIdealCurves();
}

QString TJournalPlot::IdealName(TGas Gas) const {
    return tr("Идеальный цикл Отто, %1").arg(JournalColumns::GasText(Gas));
}

// Each curve drawn named by its gas; with none drawn, one entry says what a dashed line is.
void TJournalPlot::NameIdealCurves() {
    for (std::size_t G = 0; G < GasCount; ++G) {
        FIdeal[G]->setName(IdealName(static_cast<TGas>(G)));
        const bool Shown = FIdealGases == 0 ? G == 0 : (FIdealGases & (1U << G)) != 0;
        FLegend[G].Text->setText(FIdealGases == 0 ? tr("Идеальный цикл Отто") : FIdeal[G]->name());
        FLegend[G].Text->setVisible(Shown);
        FLegend[G].Mark->setVisible(Shown);
    }
    PlaceLegend();
}

void TJournalPlot::Collect(QList<QPointF>& Points, QList<QPointF>& Marked) {
    for (; FShown < FEntries.size(); ++FShown) {
        // Only the marked among the older rows are drawn: the others are not read at all.
        if (FEntries.IsSeparator(FShown) || (FShown < FFirstPlain && !FEntries.Marked(FShown))) {
            continue;
        }
        const TJournalEntry Entry = FEntries[FShown];
        const auto XValue = JournalColumns::Value(Entry, FX);
        const auto YValue = JournalColumns::Value(Entry, FY);
        if (!XValue || !YValue || (Entry.Note.isEmpty() && FShown < FFirstPlain)) {
            continue;
        }
        (Entry.Note.isEmpty() ? Points : Marked).append(QPointF(*XValue, *YValue));
        FRange.Add(*XValue, *YValue);
        // A row from a file without the gas has no ideal curve of its own.
        static const int GasColumn = JournalColumns::Index("gas");
        if (JournalGiven(Entry.Row, GasColumn, Entry.Absent)) {
            FGases |= 1U << static_cast<unsigned>(Entry.Row.Options.Gas);
        }
    }
}

void TJournalPlot::TRange::Add(double X, double Y) {
    Low = std::min(Low, X);
    High = std::max(High, X);
    Bottom = std::min(Bottom, Y);
    Top = std::max(Top, Y);
}

void TJournalPlot::ShowRange() {
    // A new range lays the axes out again and moves every marker: points within the axes as
    // they are (a steady engine's cycles) leave them alone until the next whole drawing.
    if (FAxesSet && FRange.Low >= FAxisX->min() && FRange.High <= FAxisX->max() &&
        FRange.Bottom >= FAxisY->min() && FRange.Top <= FAxisY->max()) {
        return;
    }
    TRange Shown = FRange;
    // Low above High means that no point was added; the axes then run from 0 to 1.
    if (Shown.Low > Shown.High) {
        Shown = TRange{0, 1, 0, 1};
    }
    // A few per cent beyond the points; equal values (one setting) get a margin of their own size
    // instead of a scale of rounding noise.
    const auto Pad = [](double& From, double& To) {
        // From 0 to 100 the margin is 5, a twentieth of the span. From 8 to 10 it is 0.2, since 2
        // % of 10 exceeds a twentieth of 2. Two zeros give 0.02 through the 1.0.
        const double Size = std::max({std::abs(From), std::abs(To), 1.0});
        const double Margin = std::max((To - From) * 0.05, Size * 0.02);
        From -= Margin;
        To += Margin;
    };
    Pad(Shown.Low, Shown.High);
    Pad(Shown.Bottom, Shown.Top);
    // Compared with the range asked for last time, not with the axes, whose ends applyNiceNumbers
    // has since moved to round values.
    if (FAxesSet && Shown.Low == FAxesFor.Low && Shown.High == FAxesFor.High &&
        Shown.Bottom == FAxesFor.Bottom && Shown.Top == FAxesFor.Top) {
        return;
    }
    FAxesSet = true;
    FAxesFor = Shown;
    FAxisX->setRange(Shown.Low, Shown.High);
    FAxisY->setRange(Shown.Bottom, Shown.Top);
    FAxisX->applyNiceNumbers();
    FAxisY->applyNiceNumbers();
}

// Qt marks a widget visible before sending this event, so Refresh now draws instead of putting it
// off again.
void TJournalPlot::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (FStale) {
        Refresh();
    }
}

// Calls Draw directly, because Refresh would do nothing but mark a hidden plot stale. Target must
// have a width above zero: at 1600 by 500 the chart is laid out at 800 by 250 and scaled up.
void TJournalPlot::Render(QPainter& Painter, const QRectF& Target) {
    if (FStale) {
        Draw();
    }
    // The chart laid out at the page's proportions, then given back its place in the window.
    const QRectF Shown = FChart->geometry();
    const qreal Width = 800; // the page's fonts as large as the window's at this width
    FChart->setGeometry(
        QRectF(Shown.topLeft(), QSizeF(Width, Width * Target.height() / Target.width())));
    // Lays the chart out now; otherwise the new size would wait for the event loop and the page
    // would get the old arrangement.
    FChart->layout()->activate();
    FChart->scene()->render(&Painter, Target, FChart->sceneBoundingRect(), Qt::KeepAspectRatio);
    FChart->setGeometry(Shown);
}

void TJournalPlot::SetZoom(qreal Zoom) {
    QFont Labels = font();
    Labels.setPointSizeF(8 * Zoom);
    QFont Titles = Labels;
    Titles.setBold(true);
    for (QValueAxis* Axis : {FAxisX, FAxisY}) {
        Axis->setLabelsFont(Labels);
        Axis->setTitleFont(Titles);
    }
    FChart->legend()->setFont(Labels);
    FZoom = Zoom;
    PlaceLegend();
    HoldMinimums();
}

void TJournalPlot::SetNarrow(bool Narrow) {
    FNarrow = Narrow;
    HoldMinimums();
}

void TJournalPlot::HoldMinimums() {
    View->setMinimumSize(QSize(FNarrow ? 240 : 320, 260) * FZoom);
    // Narrowed, a chooser shows its column's name cut; the list that opens shows it whole.
    for (QComboBox* Chooser : {XColumn, YColumn}) {
        Chooser->setMinimumWidth(FNarrow ? static_cast<int>(std::lround(140 * FZoom)) : 0);
    }
}

QString TJournalPlot::Description() const {
    const int X = XColumn->currentData().toInt();
    const int Y = YColumn->currentData().toInt();
    QString Text = tr("По горизонтали: %1; по вертикали: %2")
                       .arg(JournalColumns::Title(X), JournalColumns::Title(Y));
    if (PointCount() == 0) {
        return Text + tr("; точек нет");
    }
    Text += tr("; точек: %1, из них отмеченных: %2").arg(PointCount()).arg(MarkedCount());
    // The marked cycles are the few a student chose: each by its values, as the table shows them.
    constexpr int Listed = 20;
    QLocale Locale;
    Locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QStringList Marked;
    for (int I = 0; I < MarkedCount() && I < Listed; ++I) {
        const QPointF Point = FMarked->at(I);
        Marked << tr("при %1 — %2")
                      .arg(Locale.toString(Point.x(), 'f', JournalColumns::Digits(X)),
                           Locale.toString(Point.y(), 'f', JournalColumns::Digits(Y)));
    }
    if (!Marked.isEmpty()) {
        Text += QStringLiteral(" (%1)").arg(Marked.join(QStringLiteral("; ")));
    }
    if (MarkedCount() > Listed) {
        Text += tr(", и ещё %1 отмеченных").arg(MarkedCount() - Listed);
    }
    if (IdealCount() > 0) {
        QStringList Gases;
        for (std::size_t G = 0; G < GasCount; ++G) {
            if (FIdeal[G]->count() > 0) {
                Gases << JournalColumns::GasText(static_cast<TGas>(G));
            }
        }
        Text += tr("; пунктиром идеальный цикл Отто: %1").arg(Gases.join(QStringLiteral(", ")));
    }
    return Text;
}

void TJournalPlot::Describe() { View->setAccessibleDescription(Description()); }

int TJournalPlot::PointCount() const {
    return static_cast<int>(FPoints->count() + FMarked->count());
}
int TJournalPlot::MarkedCount() const { return static_cast<int>(FMarked->count()); }
int TJournalPlot::IdealCount() const {
    return static_cast<int>(FIdeal[0]->count() + FIdeal[1]->count());
}

QList<QPointF> TJournalPlot::IdealPoints(TGas Gas) const {
    return FIdeal[static_cast<std::size_t>(Gas) % GasCount]->points();
}
