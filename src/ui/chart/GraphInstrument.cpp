/*
 * Adds to the chart window the option and export panel, the ideal and temperature curves, the
 * marks, the tooltips and the movement by keys. A sweep comes in through SweepStarted, which
 * empties the old results, and then PointAdded for each point; the figures and the four curves
 * made here grow together, so one index means the same point in all of them. ShowTab chooses the
 * curves for the tab and scales the left axis they share. Pointer and key events arrive in
 * eventFilter and lead to ShowTip or HideTip, with FTipText recording the tip that is open.
 */
#include "ui/chart/GraphInstrument.h"

#include "ui/chart/GraphUnit.h"
#include "ui/common/AdvanceCrankAngle.h"
#include "ui/common/Announce.h"
#include "ui/common/NumberFormat.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Contrast.h"

#include <QBrush>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QPen>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int HoverReach = 10; // pixels from a point that still count as on it

} // namespace

// The chart must already have a horizontal and a vertical axis, the vertical one a QValueAxis: it
// is looked up once here and kept, so it must not be replaced later.
TGraphInstrument::TGraphInstrument(TGraphForm& Form)
    : FForm(Form)
    , FLeftAxis(qobject_cast<QValueAxis*>(Form.Chart1->chart()->axes(Qt::Vertical).constFirst()))
    , FBaseFont(Form.font()) {
    CreatePanel();
    CreateLiveBox();
    CreateSeries();
    StyleAxes();
    CreateMarks();
    // Registered after the panel, the series and the marks are made, because Retranslate sets
    // texts on all of them.
    OnLanguageChange(*Form.Chart1, *this, [this] { Retranslate(); });
    StyleColours();
    connect(&TContrast::Instance(), &TContrast::Changed, this, [this] { StyleColours(); });
    connect(Form.Tabs, &QTabBar::currentChanged, this, [this](int Index) { ShowTab(Index); });
    connect(IdealBox, &QCheckBox::toggled, this, [this] { ShowTab(Tab()); });
    // The marks are items placed in the chart's own coordinates, not data, so they have to be put
    // back on their points whenever the plot area moves or changes size.
    connect(Form.Chart1->chart(), &QChart::plotAreaChanged, this, [this] { PlaceMarks(); });
    // Both objects are watched: mouse events go to the viewport, while focus and key events go to
    // the view.
    Form.Chart1->installEventFilter(this);
    Form.Chart1->viewport()->installEventFilter(this);
    // Without tracking, moves would arrive only while a mouse button is held, and hovering would
    // show nothing.
    Form.Chart1->viewport()->setMouseTracking(true);
}

void TGraphInstrument::CreatePanel() {
    const QRect Box = FForm.GroupBox1->geometry();
    Panel = new QWidget(FForm.Tabs);
    // The panel fills the space under the mode box, 9 pixels below its bottom and 8 above the end
    // of the tabs. With a bottom of 120 and a tab height of 400 it starts at 129 and is 263 high.
    const int Top = Box.bottom() + 9;
    Panel->setGeometry(Box.left(), Top, Box.width(), FForm.Tabs->height() - Top - 8);
    auto* Layout = new QVBoxLayout(Panel);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(4);
    IdealBox = new QCheckBox(Panel);
    GammaNote = new QLabel(Panel);
    GammaNote->setTextFormat(Qt::RichText);
    GammaNote->setWordWrap(true);
    PngButton = new QPushButton(Panel);
    CsvButton = new QPushButton(Panel);
    CopyButton = new QPushButton(Panel);
    Layout->addWidget(IdealBox);
    Layout->addWidget(GammaNote);
    Layout->addSpacing(6);
    for (QPushButton* Button : {PngButton, CsvButton, CopyButton}) {
        Button->setAutoDefault(false); // Enter in the window opens no file dialog
        Layout->addWidget(Button);
    }
    Layout->addStretch(1);
    // Each call puts its second widget right after its first, so the calls must stay in this order
    // to make one chain from the PreDet button through the panel to the chart.
    QWidget::setTabOrder(FForm.PreDet, IdealBox);
    QWidget::setTabOrder(IdealBox, PngButton);
    QWidget::setTabOrder(PngButton, CsvButton);
    QWidget::setTabOrder(CsvButton, CopyButton);
    QWidget::setTabOrder(CopyButton, FForm.Chart1);
}

// The gas changes only texts here, the note and the chart's help, so setting the texts again is
// enough. The curves keep the values they were given by PointAdded.
void TGraphInstrument::ShowGas(TGas Gas) {
    if (Gas != FGas) {
        FGas = Gas;
        Retranslate();
    }
}

namespace {

// The ideal curve's note under the chart, for the gas of the points.
QString GammaNoteText(TGas Gas) {
    // The exponent is 1 − γ: −0.4 for γ = 1.4 and −2/3 for γ = 5/3. At r = 8 that makes about 56.5
    // % for air and 75 % for the monatomic gas. The spoken note and the help text repeat these
    // numbers and must change with them.
    switch (Gas) {
    case TGas::Air:
        return TGraphInstrument::tr(
            "КПД идеального цикла: 1&nbsp;−&nbsp;r<sup>−0,4</sup>, γ&nbsp;=&nbsp;1,4, как у "
            "воздуха, выбранного в меню «Газ»");
    case TGas::Monatomic:
        return TGraphInstrument::tr(
            "КПД идеального цикла: 1&nbsp;−&nbsp;r<sup>−2/3</sup>, γ&nbsp;=&nbsp;5/3, как у "
            "идеального одноатомного газа модели; у смеси в двигателе γ&nbsp;≈&nbsp;1,4 "
            "(меню «Газ → Воздух»)");
    }
    return QString();
}

// The same note as a reader says it: the power in words, not a superscript it cannot hear.
QString SpokenGammaNote(TGas Gas) {
    switch (Gas) {
    case TGas::Air:
        return TGraphInstrument::tr(
            "КПД идеального цикла: 1 минус r в степени минус 0,4; гамма равна 1,4, как у воздуха, "
            "выбранного в меню «Газ»");
    case TGas::Monatomic:
        return TGraphInstrument::tr(
            "КПД идеального цикла: 1 минус r в степени минус две третьих; гамма равна пяти "
            "третьим, как у идеального одноатомного газа модели; у смеси в двигателе гамма около "
            "1,4 (меню «Газ», пункт «Воздух»)");
    }
    return QString();
}

// The chart's «What's this» on the temperatures and the ideal cycles, for the gas of the points.
QString TemperatureHelp(TGas Gas) {
    // The two texts differ only in the exponent, the gas and its γ. A change to the shared wording
    // has to be made in both.
    switch (Gas) {
    case TGas::Air:
        return TGraphInstrument::tr(
            "Пиковая температура – наибольшая температура газа после любого шага цикла и при "
            "входе в такт рабочего хода после сгорания. Температура в начале выпуска – "
            "температура газа при входе в такт выпуска. Для заглохшего двигателя показаны "
            "температуры, достигнутые до остановки. Идеальный цикл Отто: КПД = 1 − r^(−0,4) "
            "для воздуха (γ = 1,4); на графике опережения – при той степени сжатия, при "
            "которой сделана развёртка (она написана под графиком). Идеальный цикл с "
            "подводом теплоты при искре – цикл Отто со степенью сжатия r′ = V_max / V_искры: "
            "газ сжат до искры только в r′ раз.");
    case TGas::Monatomic:
        return TGraphInstrument::tr(
            "Пиковая температура – наибольшая температура газа после любого шага цикла и при "
            "входе в такт рабочего хода после сгорания. Температура в начале выпуска – "
            "температура газа при входе в такт выпуска. Для заглохшего двигателя показаны "
            "температуры, достигнутые до остановки. Идеальный цикл Отто: КПД = 1 − r^(−2/3) "
            "для идеального одноатомного газа (γ = 5/3); на графике опережения – при той "
            "степени сжатия, при которой сделана развёртка (она написана под графиком). "
            "Идеальный цикл с подводом теплоты при искре – цикл Отто со степенью сжатия "
            "r′ = V_max / V_искры: газ сжат до искры только в r′ раз.");
    }
    return QString();
}

} // namespace

void TGraphInstrument::Retranslate() {
    IdealBox->setText(tr("Идеальный цикл Отто"));
    IdealBox->setAccessibleDescription(
        tr("Показывает рядом с КПД модели КПД идеального цикла Отто"));
    GammaNote->setText(GammaNoteText(FGas));
    GammaNote->setAccessibleName(SpokenGammaNote(FGas));
    PngButton->setText(tr("Сохранить PNG…"));
    PngButton->setAccessibleDescription(tr("Сохраняет график в файл PNG"));
    CsvButton->setText(tr("Сохранить CSV…"));
    CsvButton->setAccessibleDescription(tr("Сохраняет точки графика в таблицу CSV"));
    CopyButton->setText(tr("Копировать"));
    CopyButton->setAccessibleName(tr("Копировать график"));
    CopyButton->setAccessibleDescription(
        tr("Копирует в буфер обмена рисунок графика и таблицу его точек"));
    FForm.Chart1->setWhatsThis(TemperatureHelp(FGas));
    IdealSeries->setName(tr("Идеальный цикл Отто"));
    SparkSeries->setName(tr("Идеальный цикл с подводом теплоты при искре"));
    PeakSeries->setName(tr("Пиковая, К"));
    ExhaustSeries->setName(tr("Начало выпуска, К"));
    FNowText->setText(tr("сейчас"));
    RetranslateLive();
    FLeftAxis->setTitleText(ValueTitle());
    // Before the first sweep there is no parameter to name, so the bottom axis is left as it is.
    if (FKind) {
        BottomAxis()->setTitleText(ParameterTitle());
    }
    // A tooltip open in the old language goes; the next key or hover shows the new one.
    HideTip();
    // The word beside the mark may have a new width in the new language, so the marks are placed
    // again.
    PlaceMarks();
}

// The curves are made without names, which Retranslate gives them, and are not yet on the chart;
// ShowSeries puts them there. Until then this object owns them.
void TGraphInstrument::CreateSeries() {
    const auto Make = [this](const QString& Name, const QColor& Color, Qt::PenStyle Style) {
        auto* Series = new QLineSeries(this);
        Series->setName(Name);
        QPen Pen(Color, 3, Style);
        Series->setPen(Pen);
        return Series;
    };
    IdealSeries = Make(QString(), QColor(0, 70, 200), Qt::DashLine);
    // Thinner, with gaps as long as the dashes: the model's line shows through where the two
    // nearly agree.
    QPen Dashed = IdealSeries->pen();
    Dashed.setWidth(2);
    // Dash lengths count in pen widths: at width 2, {3, 3} means 6 pixels of line and 6 of gap.
    // The spark curve's {6, 3} below gives 12 and 6.
    Dashed.setDashPattern({3, 3});
    IdealSeries->setPen(Dashed);
    PeakSeries = Make(QString(), QColor(200, 0, 0), Qt::SolidLine);
    // The same blue as the Otto curve does not clash, since ShowTab never has these two on the
    // chart together.
    ExhaustSeries = Make(QString(), QColor(0, 70, 200), Qt::SolidLine);
    // Dark green, in longer dashes: told apart from the level Otto line where they meet at 0 %.
    SparkSeries = Make(QString(), QColor(0, 120, 40), Qt::DashLine);
    QPen Spark = SparkSeries->pen();
    Spark.setWidth(2);
    Spark.setDashPattern({6, 3});
    SparkSeries->setPen(Spark);
}

void TGraphInstrument::CreateMarks() {
    QChart* Chart = FForm.Chart1->chart();
    // The marks are children of the chart, which deletes them and whose coordinates they use.
    // Their high Z values keep them above the curves, with the focus marks over the «сейчас» mark.
    FNowMark = new QGraphicsEllipseItem(Chart);
    FNowMark->setPen(QPen(Qt::black, 2.5));
    FNowMark->setBrush(Qt::NoBrush);
    FNowMark->setZValue(100);
    FNowText = new QGraphicsSimpleTextItem(Chart);
    FNowText->setBrush(Qt::black);
    FNowText->setZValue(100);
    FFocusMark = new QGraphicsEllipseItem(Chart);
    FFocusMark->setPen(QPen(QColor(140, 0, 160), 2, Qt::DotLine));
    FFocusMark->setZValue(101);
    // Focus is seen before any point is chosen: a frame inside the chart's edge.
    FFocusFrame = new QGraphicsRectItem(Chart);
    FFocusFrame->setPen(QPen(QColor(140, 0, 160), 2, Qt::DotLine));
    FFocusFrame->setBrush(Qt::NoBrush);
    FFocusFrame->setZValue(101);
    FNowMark->hide();
    FNowText->hide();
    FFocusMark->hide();
    FFocusFrame->hide();
    StyleFonts(); // the mark's text, now that it exists
}

QCategoryAxis* TGraphInstrument::BottomAxis() const {
    // Looked up at each call, unlike the left axis. The result is null if the first horizontal
    // axis is not a QCategoryAxis, and the callers do not test for it.
    return qobject_cast<QCategoryAxis*>(FForm.Chart1->chart()->axes(Qt::Horizontal).constFirst());
}

TGraphInstrument::TTab TGraphInstrument::Tab() const {
    // Any index other than the temperature tab's counts as efficiency, including −1 from a tab bar
    // without a current tab.
    return FForm.Tabs->currentIndex() == tabTemperature ? tabTemperature : tabEfficiency;
}

QString TGraphInstrument::ParameterTitle() const {
    if (!FKind) {
        return {};
    }
    switch (*FKind) {
    case TSweepKind::Compression:
        return tr("Степень сжатия");
    case TSweepKind::Advance:
        return tr("Опережение зажигания, % хода поршня");
    }
    return {};
}

QString TGraphInstrument::ValueTitle() const {
    return Tab() == tabTemperature ? tr("Температура газа, К") : tr("КПД, %");
}

// Index must belong to a point already added.
double TGraphInstrument::ParameterValue(int Index) const {
    const TSweepPoint& Point = FFigures.at(Index).Point;
    switch (Kind()) {
    case TSweepKind::Compression:
        return static_cast<double>(Point.Parameter);
    case TSweepKind::Advance:
        // X counts in tenths of the range: 3 on the axis is 30 %.
        return Point.X * 10.0;
    }
    return 0;
}

void TGraphInstrument::SweepStarted(TSweepKind Kind, const TSweepSettings& Held) {
    // The kind is set first because ParameterTitle and ShowTab below both read it.
    FKind = Kind;
    FHeld = Held;
    FFigures.clear();
    IdealSeries->clear();
    SparkSeries->clear();
    PeakSeries->clear();
    ExhaustSeries->clear();
    // The old index pointed into the figures just cleared. Without the reset, the next arrow key
    // would continue from a point of the previous sweep.
    FFocusIndex.reset();
    HideTip();
    BottomAxis()->setTitleText(ParameterTitle());
    ShowTab(Tab()); // the spark's ideal cycle belongs to the advance sweep only
    PlaceHeld();
    RefreshNow();
}

void TGraphInstrument::PointAdded(const TSweepFigures& Figures) {
    // The figures are stored before the curves grow, so a curve made here has no point without its
    // figures.
    FFigures.push_back(Figures);
    const double X = Figures.Point.X;
    // Efficiencies are fractions and are plotted in per cent, 0.565 as 56.5; temperatures go in as
    // kelvin. The curves are filled even while they are off the chart, so changing the tab needs
    // no refill.
    IdealSeries->append(X, static_cast<double>(Figures.IdealEfficiency * 100));
    SparkSeries->append(X, static_cast<double>(Figures.SparkIdealEfficiency * 100));
    PeakSeries->append(X, static_cast<double>(Figures.PeakTemperature));
    ExhaustSeries->append(X, static_cast<double>(Figures.ExhaustTemperature));
    // Both tabs share the left axis, so fitting it on the efficiency tab would spoil the 0–100
    // scale. ShowTab fits it when the temperature tab is opened.
    if (Tab() == tabTemperature) {
        FitTemperatureAxis();
    }
    PlaceMarks();
}

void TGraphInstrument::ShowSeries(QLineSeries* Series, bool Shown) {
    QChart* Chart = FForm.Chart1->chart();
    // Checking first lets ShowTab call this freely with the state already in force: nothing is
    // added or removed twice.
    const bool OnChart = Chart->series().contains(Series);
    if (Shown && !OnChart) {
        // The chart takes ownership here, and a series can be attached to axes only once it is on
        // the chart.
        Chart->addSeries(Series);
        Series->attachAxis(Chart->axes(Qt::Horizontal).constFirst());
        Series->attachAxis(FLeftAxis);
    } else if (!Shown && OnChart) {
        Chart->removeSeries(Series);
        // removeSeries hands the ownership back to the caller. The parent is set again so that the
        // curve is still deleted with this object.
        Series->setParent(this);
    }
    // Its name is too long for the legend's row: it is written beside the curve instead.
    if (Shown && Series == SparkSeries) {
        // Adding a series makes new legend markers, so they have to be hidden after each addition.
        for (QLegendMarker* Marker : Chart->legend()->markers(Series)) {
            Marker->setVisible(false);
        }
    }
}

void TGraphInstrument::ShowTab(int Index) {
    const bool Temperature = Index == tabTemperature;
    ShowSeries(IdealSeries, !Temperature && IdealBox->isChecked());
    // FKind is empty before the first sweep and then compares unequal to Advance, so the spark
    // curve stays off.
    ShowSeries(SparkSeries, !Temperature && IdealBox->isChecked() && FKind == TSweepKind::Advance);
    // The form's own series is hidden rather than removed, so its place on the chart and its axes
    // stay as they are.
    FForm.DataSeries->setVisible(!Temperature);
    ShowSeries(PeakSeries, Temperature);
    ShowSeries(ExhaustSeries, Temperature);
    if (Temperature) {
        FitTemperatureAxis();
    } else {
        // Eleven ticks over 0–100 make steps of 10 %.
        FLeftAxis->setRange(0, 100);
        FLeftAxis->setTickCount(11);
    }
    FLeftAxis->setTitleText(ValueTitle());
    HideTip();
    PlaceMarks();
}

void TGraphInstrument::FitTemperatureAxis() {
    // Steps of 500 K keep the tick labels round; the range takes in both series.
    constexpr double Step = 500;
    // The limits start crossed, so they stay crossed when neither curve has a point; that is the
    // test for the default range of 0–4000 K below.
    double Low = std::numeric_limits<double>::max();
    double High = std::numeric_limits<double>::lowest();
    for (const QLineSeries* Series : {PeakSeries, ExhaustSeries}) {
        for (const QPointF& Point : Series->points()) {
            Low = std::min(Low, Point.y());
            High = std::max(High, Point.y());
        }
    }
    if (Low > High) {
        Low = 0;
        High = 4000;
    }
    // Rounded outwards: values from 1230 to 2710 give 1000–3000, four steps and five ticks.
    Low = std::floor(Low / Step) * Step;
    // At least one step is kept. If all values are exactly 1500, both roundings give 1500, and the
    // range becomes 1500–2000 instead of empty.
    High = std::max(Low + Step, std::ceil(High / Step) * Step);
    const int Steps = static_cast<int>((High - Low) / Step);
    FLeftAxis->setRange(Low, High);
    // Beyond ten steps the ticks are halved: 0–6000 is twelve steps and gets seven ticks, 1000 K
    // apart.
    FLeftAxis->setTickCount(Steps <= 10 ? Steps + 1 : Steps / 2 + 1);
}

QLineSeries* TGraphInstrument::ModelSeries() const {
    // The curve the keys move along. On the temperature tab that is the peak; the exhaust curve's
    // tips are reached with the pointer.
    return Tab() == tabTemperature ? PeakSeries : FForm.DataSeries;
}

std::vector<QLineSeries*> TGraphInstrument::ShownSeries() const {
    std::vector<QLineSeries*> Shown;
    for (QAbstractSeries* Series : FForm.Chart1->chart()->series()) {
        auto* Line = qobject_cast<QLineSeries*>(Series);
        // Being on the chart is not enough: the form's series stays there, hidden, on the
        // temperature tab.
        if (Line != nullptr && Line->isVisible()) {
            Shown.push_back(Line);
        }
    }
    return Shown;
}

// Builds the lines in a fixed order: the parameter, the crank angle for an advance sweep, the
// value on this curve, the engine steps. Index must be valid in FFigures.
QString TGraphInstrument::TipFor(const QLineSeries* Series, int Index) const {
    const TSweepFigures& Figures = FFigures.at(Index);
    const QString Label = QString::fromStdString(Figures.Point.Label);
    QString Text;
    switch (Kind()) {
    case TSweepKind::Compression:
        Text = tr("Степень сжатия: %1").arg(Label);
        break;
    case TSweepKind::Advance:
        Text = tr("Опережение зажигания: %1").arg(Label);
        break;
    }
    if (Kind() == TSweepKind::Advance) {
        // The slider counts piston travel; textbooks count crank degrees before the dead centre.
        const auto Degrees =
            std::lround(static_cast<double>(AdvanceCrankDegrees(Figures.Point.Parameter)));
        Text += '\n' + tr("Искра за %1° поворота вала до верхней мёртвой точки").arg(Degrees);
    }
    Text += '\n';
    if (Series == FForm.DataSeries) {
        // Agrees with the copied table: a stalled engine shows 0, here with a remark on the same
        // line.
        const Extended Efficiency = Figures.Point.Started ? Figures.Point.Efficiency : 0;
        Text += tr("КПД: %1 %").arg(LocalNumber(static_cast<double>(Efficiency * 100), 1));
        if (!Figures.Point.Started) {
            Text += ' ' + tr("(двигатель заглох)");
        }
    } else if (Series == IdealSeries) {
        Text += tr("Идеальный цикл Отто: %1 %")
                    .arg(LocalNumber(static_cast<double>(Figures.IdealEfficiency * 100), 1));
    } else if (Series == SparkSeries) {
        Text += tr("Идеальный цикл с подводом теплоты при искре: %1 %")
                    .arg(LocalNumber(static_cast<double>(Figures.SparkIdealEfficiency * 100), 1));
    } else if (Series == PeakSeries) {
        Text += tr("Пиковая температура: %1 К")
                    .arg(LocalNumber(static_cast<double>(Figures.PeakTemperature), 1));
    } else {
        // Any series not named above ends up here, so a new curve needs its own branch.
        Text += tr("Температура в начале выпуска: %1 К")
                    .arg(LocalNumber(static_cast<double>(Figures.ExhaustTemperature), 1));
    }
    // This has to stay the last line, with the curve's value just before it: MoveFocus picks the
    // value out as the second line from the end.
    Text += '\n' + tr("Шагов двигателя: %1").arg(Figures.Calls);
    return Text;
}

void TGraphInstrument::ShowTip(QLineSeries* Series, int Index) {
    QChart* Chart = FForm.Chart1->chart();
    // The point goes from data values to chart, scene, viewport and at last global coordinates.
    // The offset of 12 pixels keeps the tip from covering the point.
    const QPointF InChart = Chart->mapToPosition(Series->at(Index), Series);
    const QPoint InView = FForm.Chart1->mapFromScene(Chart->mapToScene(InChart));
    FTipText = TipFor(Series, Index);
    QWidget* Viewport = FForm.Chart1->viewport();
    QToolTip::showText(Viewport->mapToGlobal(InView + QPoint(12, 12)), FTipText, Viewport);
}

void TGraphInstrument::HideTip() {
    // A non-empty text means that a tip was shown from here. Without the test, each call would
    // also close tips that belong to other widgets.
    if (!FTipText.isEmpty()) {
        FTipText.clear();
        QToolTip::hideText();
    }
}

void TGraphInstrument::Hover(const QPoint& InViewport) {
    QChart* Chart = FForm.Chart1->chart();
    // The pointer is brought into the chart's coordinates, the ones mapToPosition answers in, so
    // that distances are in pixels and not in axis units.
    const QPointF At = Chart->mapFromScene(FForm.Chart1->mapToScene(InViewport));
    QLineSeries* Nearest = nullptr;
    int NearestIndex = -1;
    // Starting one above the reach, with a strict comparison, lets a point exactly 10 pixels away
    // count. At equal distances the curve met first wins.
    qreal Best = HoverReach + 1;
    for (QLineSeries* Series : ShownSeries()) {
        // Bounded by the figures as well, because TipFor reads them by the same index and the
        // form's series is filled elsewhere.
        for (int Index = 0; Index < Series->count() && Index < int(FFigures.size()); ++Index) {
            const QPointF Point = Chart->mapToPosition(Series->at(Index), Series);
            const qreal Distance = std::hypot(Point.x() - At.x(), Point.y() - At.y());
            if (Distance < Best) {
                Best = Distance;
                Nearest = Series;
                NearestIndex = Index;
            }
        }
    }
    if (Nearest != nullptr) {
        ShowTip(Nearest, NearestIndex);
    } else {
        HideTip();
    }
}

void TGraphInstrument::MoveFocus(int Key) {
    const int Count = std::min(ModelSeries()->count(), static_cast<int>(FFigures.size()));
    if (Count == 0) {
        return;
    }
    // The first key only enters the curve, at the «сейчас» point or else at the first one; Left
    // and Right move from the second key on. With «сейчас» at index 4, Right pressed twice gives
    // 4, then 5. Home and End act at once.
    int Index = FFocusIndex.value_or(FNowIndex.value_or(0));
    if (FFocusIndex) {
        if (Key == Qt::Key_Left) {
            Index = std::max(0, Index - 1);
        } else if (Key == Qt::Key_Right) {
            Index = std::min(Count - 1, Index + 1);
        }
    }
    if (Key == Qt::Key_Home) {
        Index = 0;
    } else if (Key == Qt::Key_End) {
        Index = Count - 1;
    }
    // The «сейчас» index may lie beyond the points gathered so far, so it is brought into range
    // before it is used.
    FFocusIndex = std::clamp(Index, 0, Count - 1);
    PlaceMarks();
    ShowTip(ModelSeries(), *FFocusIndex);
    // The tip is silent to a reader: the point is said as well, its lines as one sentence, with
    // the ideal curves' values at it while they are shown (a pointer reaches them apart).
    QStringList Said = FTipText.split(QLatin1Char('\n'));
    const QList<QAbstractSeries*> Shown = FForm.Chart1->chart()->series();
    for (QLineSeries* Curve : {IdealSeries, SparkSeries}) {
        if (Shown.contains(Curve)) {
            // The curve's line of its own tip goes before the engine steps, as in that tip.
            const QStringList Lines = TipFor(Curve, *FFocusIndex).split(QLatin1Char('\n'));
            // Inserting before the last entry keeps the engine steps at the end. With both curves
            // shown, the order is parameter, crank angle, model efficiency, Otto, spark cycle,
            // steps.
            Said.insert(Said.size() - 1, Lines.at(Lines.size() - 2));
        }
    }
    FSpokenText = Said.join(QStringLiteral(", "));
    Announce(FForm.Chart1, FSpokenText);
}

// LiveBox is used in the resize branch, so the filter must not be installed before CreateLiveBox
// has run. Events not consumed here go on to their widget.
bool TGraphInstrument::eventFilter(QObject* Watched, QEvent* Event) {
    QChartView* View = FForm.Chart1;
    if (Watched == View->viewport() && Event->type() == QEvent::MouseMove) {
        Hover(static_cast<QMouseEvent*>(Event)->position().toPoint());
    } else if (Watched == View->viewport() && Event->type() == QEvent::Leave) {
        HideTip();
    } else if (Event->type() == QEvent::KeyPress) {
        const auto* Key = static_cast<QKeyEvent*>(Event);
        // The menu key and Shift+F10 open the chart's menu, as a right click does.
        if (Key->key() == Qt::Key_Menu ||
            (Key->key() == Qt::Key_F10 && Key->modifiers() == Qt::ShiftModifier)) {
            // ConnectGraphExport listens to this signal, so the keys open the very menu the
            // pointer does. Returning true keeps the view from handling the key as well.
            emit View->customContextMenuRequested(MenuPosition());
            return true;
        }
        // Every key that would scroll the view moves between the points or does nothing.
        switch (Key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            MoveFocus(static_cast<QKeyEvent*>(Event)->key());
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // Swallowed on purpose: passed on, these keys would scroll the view.
            return true;
        default:
            break;
        }
    } else if (Event->type() == QEvent::Resize && Watched == LiveBox->parentWidget()) {
        WrapLiveBox();
    } else if (Watched == View && Event->type() == QEvent::FontChange) {
        StyleFonts();
    } else if (Watched == View &&
               (Event->type() == QEvent::FocusIn || Event->type() == QEvent::FocusOut)) {
        // Done on gaining and on losing focus, since the focus marks depend on it.
        PlaceMarks();
        if (Event->type() == QEvent::FocusOut) {
            HideTip();
        }
    }
    return QObject::eventFilter(Watched, Event);
}

QPoint TGraphInstrument::MenuPosition() const {
    QChartView* View = FForm.Chart1;
    QLineSeries* Series = ModelSeries();
    // The index is checked against the current tab's curve; with no usable point the menu opens in
    // the middle of the view.
    if (FFocusIndex && Series != nullptr && *FFocusIndex < Series->count()) {
        QChart* Chart = View->chart();
        const QPointF InChart = Chart->mapToPosition(Series->at(*FFocusIndex), Series);
        // mapFromScene answers in viewport coordinates. They are moved to the view's own, from
        // which the menu handler maps to the screen.
        return View->viewport()->mapTo(View, View->mapFromScene(Chart->mapToScene(InChart)));
    }
    return View->rect().center();
}
