/*
 * Runs a fresh bench engine for each chart point and plots its brake and indicated efficiency,
 * borrowing the chart, tabs and data series of a TGraphForm. Show switches the form between the
 * bench and the other models and empties the series and axis labels in both directions. Checking a
 * mode button leads to Sweep, which copies the session's options and settings, fills the series
 * point by point and keeps the results. OptionsMayHaveChanged repeats the last sweep when the
 * options differ. Retranslate builds the texts from that stored state, so the state has to be set
 * before it is called.
 */
#include "ui/chart/BenchChart.h"

#include "platform/Application.h"
#include "platform/Colors.h"
#include "session/Simulation.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/NumberFormat.h"
#include "ui/i18n/Language.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QPen>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

struct TModeText {
    TBenchSweepKind Kind;
    const char* Text;
};
// Retranslate pairs these texts with Modes by index, and the constructor fills Modes from this
// table, so the order here is also the order of the buttons.
constexpr TModeText ModeTexts[] = {
    {TBenchSweepKind::Advance, QT_TRANSLATE_NOOP("TBenchChart", "КПД-опережение")},
    {TBenchSweepKind::Throttle, QT_TRANSLATE_NOOP("TBenchChart", "КПД-дроссель")},
    {TBenchSweepKind::Rpm, QT_TRANSLATE_NOOP("TBenchChart", "КПД-обороты")},
    {TBenchSweepKind::Compression, QT_TRANSLATE_NOOP("TBenchChart", "КПД-сжатие")},
};

// Expects the chart to have a horizontal axis already and the first one to be a category axis:
// constFirst needs a non-empty list, and the callers use the result of the cast without a check.
QCategoryAxis* BottomAxis(TGraphForm& Form) {
    return qobject_cast<QCategoryAxis*>(Form.Chart1->chart()->axes(Qt::Horizontal).constFirst());
}

} // namespace

TBenchChart::TBenchChart(TGraphForm& Form)
    : QObject(&Form)
    , FForm(Form) {
    QGroupBox* Box = Form.GroupBox1;
    ModePanel = new QWidget(Box);
    ModePanel->setObjectName("BenchModes");
    ModePanel->setGeometry(8, 16, Box->width() - 16, Box->height() - 16 - 6);
    // As the other models' buttons: 17 high, 24 apart, as wide as the panel.
    int Top = 0;
    for (const TModeText& Mode : ModeTexts) {
        auto* Button = new QRadioButton(ModePanel);
        Button->setGeometry(0, Top, ModePanel->width(), 17);
        Top += 24;
        Modes.push_back({Mode.Kind, Button});
        // toggled fires for the button that loses its check as well; reacting only to the one that
        // gains it lets Show clear the buttons without starting a sweep.
        connect(Button, &QRadioButton::toggled, this, [this, Kind = Mode.Kind](bool Checked) {
            if (Checked) {
                CallHandler([this, Kind] { Sweep(Kind); });
            }
        });
    }
    ModePanel->hide();
    // Where the other models' panel stands under «Режим», which the bench puts away.
    Note = new QLabel(Form.Tabs);
    Note->setObjectName("BenchNote");
    Note->setWordWrap(true);
    Note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Note->hide();
    IndicatedSeries = new QLineSeries(this);
    IndicatedSeries->setPen(QPen(QColor(ToQRgb(clBlue)), 2));
    OnLanguageChange(*ModePanel, *this, [this] { Retranslate(); });
}

void TBenchChart::Show(bool On) {
    // A repeated call has to end here: a second switch-on would store the bench's own series name
    // in FOtherName and lose the one to restore.
    if (On == FShown) {
        return;
    }
    FShown = On;
    if (On) {
        FOtherName = FForm.DataSeries->name();
    } else {
        FForm.DataSeries->setName(FOtherName);
    }
    ModePanel->setVisible(On);
    PlaceNote();
    Note->setVisible(On);
    FForm.Cmp->setVisible(!On);
    FForm.PreDet->setVisible(!On);
    TGraphInstrument& Instrument = *FForm.Instrument;
    Instrument.Forget();
    Instrument.LiveBox->parentWidget()->setVisible(!On);
    Instrument.Panel->setVisible(!On);
    for (QLineSeries* Series : {Instrument.IdealSeries, Instrument.SparkSeries,
                                Instrument.PeakSeries, Instrument.ExhaustSeries}) {
        Series->setVisible(!On);
    }
    Instrument.HeldItem()->setVisible(!On);
    Instrument.NowMark()->setVisible(false);
    Instrument.NowText()->setVisible(false);
    FForm.Tabs->setTabVisible(TGraphInstrument::tabTemperature, !On);
    FForm.Tabs->setCurrentIndex(TGraphInstrument::tabEfficiency);
    QChart* Chart = FForm.Chart1->chart();
    // A series can be attached to an axis only once both are in the chart, so addSeries comes
    // first. It also passes ownership of the series to the chart.
    if (On) {
        Chart->addSeries(IndicatedSeries);
        IndicatedSeries->attachAxis(BottomAxis(FForm));
        IndicatedSeries->attachAxis(Chart->axes(Qt::Vertical).constFirst());
    } else {
        Chart->removeSeries(IndicatedSeries);
        // removeSeries gives up the chart's ownership, so the series is taken back here; it is
        // then freed with this object and can be added again at the next switch-on.
        IndicatedSeries->setParent(this);
    }
    // What the chart showed belongs to the other model.
    FForm.DataSeries->clear();
    IndicatedSeries->clear();
    QCategoryAxis* Labels = BottomAxis(FForm);
    for (const QString& Label : Labels->categoriesLabels()) {
        Labels->remove(Label);
    }
    Labels->setTitleText(QString());
    Chart->setTitle(QString());
    // Without a kind, Retranslate shows the short note and OptionsMayHaveChanged does nothing
    // until a mode is chosen.
    FKind.reset();
    FPoints.clear();
    for (const TMode& Mode : Modes) {
        // An auto-exclusive group refuses to uncheck its checked button, so exclusivity is lifted
        // for the moment of clearing.
        Mode.Button->setAutoExclusive(false);
        Mode.Button->setChecked(false);
        Mode.Button->setAutoExclusive(true);
    }
    Retranslate();
}

void TBenchChart::Sweep(TBenchSweepKind Kind) {
    TSimulation* Session = FForm.Session();
    // Without a session the sweep runs on default options and settings. Both are copied, so the
    // note and a later comparison refer to what this sweep used.
    FOptions = Session != nullptr ? Session->BenchOptions() : TBenchOptions{};
    FHeld = Session != nullptr ? Session->BenchSettings() : TBenchSettings{};
    FKind = Kind;
    FPoints.clear();
    FForm.DataSeries->clear();
    IndicatedSeries->clear();
    QCategoryAxis* Labels = BottomAxis(FForm);
    for (const QString& Label : Labels->categoriesLabels()) {
        Labels->remove(Label);
    }
    FForm.Chart1->chart()->setTitle(TModelActions::DescribeBench(FOptions));
    Retranslate();
    const int Count = BenchSweepPointCount(Kind);
    for (int Index = 0; Index < Count; ++Index) {
        TBenchSweepPoint Point = RunBenchSweepPoint(Kind, Index, FOptions, FHeld);
        // The count before the append is the point's position: 0, 1, 2 and so on. Both series and
        // the label share it, and after the third point the range is -0.5 to 2.5, half a step free
        // at each side.
        const double X = FForm.DataSeries->count();
        FForm.DataSeries->append(X, Point.Run.Cycle.BrakeEfficiency * 100);
        IndicatedSeries->append(X, Point.Run.Cycle.IndicatedEfficiency * 100);
        Labels->append(QString::fromStdString(Point.Label), X);
        Labels->setRange(-0.5, X + 0.5);
        FPoints.push_back(std::move(Point));
    }
    Retranslate(); // the note counts the cycles
}

int TBenchChart::FewestCycles() const {
    int Fewest = 0;
    for (const TBenchSweepPoint& Point : FPoints) {
        // 0 stands for no run seen yet, so the first run replaces it: runs of 5, 3 and 4 cycles
        // give 5, 3, 3.
        Fewest = Fewest == 0 ? Point.Run.Cycles : std::min(Fewest, Point.Run.Cycles);
    }
    return Fewest;
}

int TBenchChart::MostCycles() const {
    int Most = 0;
    for (const TBenchSweepPoint& Point : FPoints) {
        Most = std::max(Most, Point.Run.Cycles);
    }
    return Most;
}

void TBenchChart::OptionsMayHaveChanged() {
    TSimulation* Session = FForm.Session();
    // Only the options are compared; a change in the held settings alone does not repeat the
    // sweep, though a repeat reads both again.
    if (FKind && Session != nullptr && !(Session->BenchOptions() == FOptions)) {
        Sweep(*FKind);
    }
}

QString TBenchChart::ParameterTitle(TBenchSweepKind Kind) {
    switch (Kind) {
    case TBenchSweepKind::Advance:
        return tr("Опережение зажигания, ° до ВМТ");
    case TBenchSweepKind::Throttle:
        return tr("Давление на впуске «Г», атм");
    case TBenchSweepKind::Rpm:
        return tr("Частота вращения, об/мин");
    case TBenchSweepKind::Compression:
        return tr("Степень сжатия ε");
    }
    return {};
}

QString TBenchChart::HeldText() const {
    const QString Point = QString::fromStdString(LocalDecimalPoint());
    const auto Fixed = [&](double Value, int Digits) {
        // QString::number writes a point whatever the locale, so it is replaced by the local
        // separator: 8.5 reads 8,5 where that is a comma.
        return QString::number(Value, 'f', Digits).replace('.', Point);
    };
    QStringList Held;
    // The swept parameter is left out and the other three are listed. The speed comes from the
    // options, the rest from the held settings.
    if (FKind != TBenchSweepKind::Compression) {
        Held << tr("ε = %1").arg(Fixed(FHeld.Compression, 1));
    }
    if (FKind != TBenchSweepKind::Advance) {
        Held << tr("Д = %1°").arg(std::lround(FHeld.Advance));
    }
    if (FKind != TBenchSweepKind::Throttle) {
        Held << tr("Г = %1 атм").arg(Fixed(FHeld.Throttle, 1));
    }
    if (FKind != TBenchSweepKind::Rpm) {
        Held << tr("%1 об/мин").arg(std::lround(FOptions.Rpm));
    }
    return Held.join(QStringLiteral(", "));
}

void TBenchChart::Retranslate() {
    for (std::size_t I = 0; I < Modes.size(); ++I) {
        Modes[I].Button->setText(tr(ModeTexts[I].Text));
    }
    // Off the bench the name is set to itself, which leaves the other model's name alone.
    FForm.DataSeries->setName(FShown ? tr("Эффективный КПД") : FForm.DataSeries->name());
    IndicatedSeries->setName(tr("Индикаторный КПД"));
    if (!FShown) {
        return;
    }
    if (!FKind) {
        Note->setText(tr("Каждая точка — новый двигатель стенда, прогнанный до повторяющегося "
                         "цикла."));
        return;
    }
    BottomAxis(FForm)->setTitleText(ParameterTitle(*FKind));
    FForm.Chart1->chart()->setTitle(TModelActions::DescribeBench(FOptions));
    // Equal ends collapse into one number: runs of 6 to 9 cycles read 6–9, runs of 7 alone read 7.
    // Before the first point both are 0.
    const QString Cycles = FewestCycles() == MostCycles()
                               ? QString::number(MostCycles())
                               : QStringLiteral("%1–%2").arg(FewestCycles()).arg(MostCycles());
    Note->setText(tr("Каждая точка — новый двигатель стенда, прогнанный до повторяющегося "
                     "цикла (циклов: %1). При %2.")
                      .arg(Cycles, HeldText()));
}

void TBenchChart::PlaceNote() {
    const QRect Box = FForm.GroupBox1->geometry();
    // QRect::bottom is top + height - 1: a box at 30, 100 high, ends at 129 and the note starts at
    // 137. In a tab bar 300 high that leaves 155 after the lower margin; the height stops at 0
    // when there is no room.
    const int Top = Box.bottom() + 8;
    Note->setGeometry(Box.left(), Top, Box.width(), std::max(0, FForm.Tabs->height() - Top - 8));
}
