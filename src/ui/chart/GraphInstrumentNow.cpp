// The marks on the chart and what a sweep holds fixed: where the main window's engine lies
// against the curve (the «сейчас» ring where the engine has a point, words where it has none),
// sweeps made at the main window's settings when «Развёртка при текущих настройках» is on, the
// line under the axis that names what the sweep holds, and the name beside the curve of the
// ideal cycle with its heat added at the spark.
#include "ui/chart/GraphInstrument.h"

#include "platform/Application.h"
#include "session/Simulation.h"
#include "ui/chart/GraphUnit.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/Settings.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGraphicsEllipseItem>
#include <QGraphicsLayout>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

TGraphInstrument::TAdvanceSource AdvanceSource;

QString Ratio(Extended Value) { return LocalNumber(static_cast<double>(Value), 4, 'g'); }

QString Percent(Extended Fraction) {
    return QString::number(std::lround(static_cast<double>(Fraction * 100)));
}

constexpr qreal NowRadius = 8;
constexpr qreal FocusRadius = 12;
// The point of the advance sweep the spark's curve is named beside (60 %), where it runs low
// and the plot above it is free.
constexpr int SparkNamedAt = 6;

// Text broken into lines at spaces, each within Width where its words allow.
QString Wrapped(const QString& Text, const QFontMetrics& Metrics, int Width) {
    QStringList Lines;
    for (const QString& Word : Text.split(' ')) {
        const QString Longer = Lines.isEmpty() ? Word : Lines.last() + ' ' + Word;
        if (!Lines.isEmpty() && Metrics.horizontalAdvance(QString(Longer).remove('&')) <= Width) {
            Lines.last() = Longer;
        } else {
            Lines << Word;
        }
    }
    return Lines.join('\n');
}

// Numbers stay with their signs and units when a line breaks.
QString Unbroken(QString Text) {
    return Text.replace(QStringLiteral(" %"), QStringLiteral("\u00A0%"))
        .replace(QStringLiteral(" = "), QStringLiteral("\u00A0=\u00A0"));
}

} // namespace

void TGraphInstrument::CreateLiveBox() {
    QGroupBox* Box = FForm.GroupBox1;
    const QRect Below = FForm.PreDet->geometry();
    auto* Holder = new QWidget(Box);
    Holder->setGeometry(Below.left(), Below.bottom() + 7, Box->width() - 2 * Below.left(),
                        Box->height() - Below.bottom() - 7 - 6);
    auto* Layout = new QVBoxLayout(Holder);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(4);
    LiveBox = new QCheckBox(Holder);
    LiveBox->setChecked(Settings::Read(SettingKeys::ChartLiveSweep));
    NowNote = new QLabel(Holder);
    NowNote->setWordWrap(true);
    NowNote->hide();
    Layout->addWidget(LiveBox);
    Layout->addWidget(NowNote);
    Layout->addStretch(1);
    QWidget::setTabOrder(FForm.PreDet, LiveBox);
    QWidget::setTabOrder(LiveBox, IdealBox);
    Holder->installEventFilter(this); // a zoom resizes it: the caption is broken again
    connect(LiveBox, &QCheckBox::toggled, this, [this](bool On) {
        Settings::Write(SettingKeys::ChartLiveSweep, On);
        // The curve shown is made again with the settings now chosen.
        QRadioButton* Shown = FForm.Cmp->isChecked()      ? FForm.Cmp
                              : FForm.PreDet->isChecked() ? FForm.PreDet
                                                          : nullptr;
        if (Shown != nullptr) {
            CallHandler([this, Shown] {
                Shown == FForm.Cmp ? FForm.CmpClick(Shown) : FForm.PreDetClick(Shown);
            });
        }
    });
    QChart* Chart = FForm.Chart1->chart();
    // The strip under the axis is the chart's own background, as the rest of it.
    FHeldBack = new QGraphicsRectItem(Chart);
    FHeldBack->setPen(Qt::NoPen);
    FHeldBack->setBrush(Chart->backgroundBrush());
    FHeldBack->setZValue(99);
    FHeldItem = new QGraphicsSimpleTextItem(Chart);
    FHeldItem->setBrush(Qt::black);
    FHeldItem->setZValue(100);
    FSparkName = new QGraphicsSimpleTextItem(Chart);
    FSparkName->setZValue(100);
    FSparkName->hide();
}

void TGraphInstrument::RetranslateLive() {
    LiveBox->setAccessibleName(tr("Развёртка при текущих настройках"));
    LiveBox->setAccessibleDescription(
        tr("График опережения строится при степени сжатия и акселераторе главного окна, график "
           "сжатия – при его опережении и акселераторе; без отметки – при ε = 6, Д = 0 %, "
           "Г = 100 %"));
    WrapLiveBox();
    RefreshNow(); // the note and the line under the axis in the new language
}

void TGraphInstrument::WrapLiveBox() {
    const QString Caption = tr("&Развёртка при текущих настройках");
    const int Indicator =
        LiveBox->sizeHint().width() -
        LiveBox->fontMetrics().size(Qt::TextShowMnemonic, LiveBox->text()).width();
    const QString Text =
        Wrapped(Caption, LiveBox->fontMetrics(), LiveBox->parentWidget()->width() - Indicator);
    if (Text != LiveBox->text()) {
        LiveBox->setText(Text);
    }
}

bool TGraphInstrument::LiveSweep() const { return LiveBox->isChecked(); }

std::optional<TSweepSettings> TGraphInstrument::LiveSettings() const {
    const TSimulation* Session = FForm.Session();
    TSweepSettings Live = Session != nullptr && Session->FEngine != nullptr
                              ? SweepSettingsOf(*Session->FEngine)
                              : SweepSettingsOf(TCarbEngine());
    if (AdvanceSource) {
        const std::optional<Extended> Advance = AdvanceSource();
        if (!Advance) {
            return std::nullopt;
        }
        Live.Advance = *Advance;
    }
    return Live;
}

void TGraphInstrument::SetAdvanceSource(TAdvanceSource Source) {
    AdvanceSource = std::move(Source);
}

std::optional<int> TGraphInstrument::NowIndex() const { return FNowIndex; }

QString TGraphInstrument::HeldText() const {
    if (!FKind) {
        return {};
    }
    switch (*FKind) {
    case TSweepKind::Advance:
        return tr("при ε = %1, Г = %2 %").arg(Ratio(FHeld.Compression), Percent(FHeld.Throttle));
    case TSweepKind::Compression:
        return tr("при Д = %1 %, Г = %2 %").arg(Percent(FHeld.Advance), Percent(FHeld.Throttle));
    }
    return {};
}

bool TGraphInstrument::Stale() const {
    const std::optional<TSweepSettings> Live = LiveSettings();
    if (!LiveSweep() || !FKind || !Live) {
        return false;
    }
    const bool Advance = *FKind == TSweepKind::Advance;
    return Live->Throttle != FHeld.Throttle ||
           (Advance ? Live->Compression != FHeld.Compression : Live->Advance != FHeld.Advance);
}

void TGraphInstrument::RefreshNow() {
    FNowIndex.reset();
    FNowNote.clear();
    const std::optional<TSweepSettings> Live = LiveSettings();
    if (FKind && Live) {
        int Index = 0;
        if (SweepHasPoint(*FKind, FHeld, *Live, Index)) {
            FNowIndex = Index;
        } else {
            FNowNote = Unbroken(tr("сейчас: ε = %1, Д = %2 %, Г = %3 % — не на этой кривой")
                                    .arg(Ratio(Live->Compression), Percent(Live->Advance),
                                         Percent(Live->Throttle)));
        }
    }
    NowNote->setText(FNowNote);
    NowNote->setVisible(!FNowNote.isEmpty());
    PlaceHeld();
    PlaceMarks();
    emit NowChanged();
}

void TGraphInstrument::PlaceHeld() {
    QChart* Chart = FForm.Chart1->chart();
    FHeldItem->setText(HeldText());
    // A strip of its own under the bottom axis' title, whether or not a sweep is shown, so the
    // plot keeps its place.
    const int Strip = QFontMetrics(FHeldItem->font()).height() + 2;
    qreal Left = 0, Top = 0, Right = 0, Bottom = 0;
    Chart->layout()->getContentsMargins(&Left, &Top, &Right, &Bottom);
    if (Bottom != Strip) {
        Chart->layout()->setContentsMargins(0, 0, 0, Strip);
    }
    const QRectF Whole = Chart->rect();
    const QRectF Text = FHeldItem->boundingRect();
    FHeldBack->setRect(Whole.left(), Whole.bottom() - Strip, Whole.width(), Strip + 1);
    FHeldItem->setPos(Whole.center().x() - Text.width() / 2, Whole.bottom() - Strip + 1);
}

void TGraphInstrument::PlaceSparkName() {
    QChart* Chart = FForm.Chart1->chart();
    const bool Shown = Chart->series().contains(SparkSeries) && SparkSeries->isVisible() &&
                       SparkSeries->count() > SparkNamedAt;
    FSparkName->setVisible(Shown);
    if (!Shown) {
        return;
    }
    // Up and to the right of the point, in the curve's colour, broken to the plot's width.
    const QPointF At = Chart->mapToPosition(SparkSeries->at(SparkNamedAt), SparkSeries);
    const QRectF Plot = Chart->plotArea();
    const qreal Gap = 4 * Zoom();
    FSparkName->setBrush(SparkSeries->color());
    FSparkName->setText(Wrapped(SparkSeries->name(), QFontMetrics(FSparkName->font()),
                                static_cast<int>(Plot.right() - At.x() - 2 * Gap)));
    const QRectF Text = FSparkName->boundingRect();
    FSparkName->setPos(std::min(At.x() + Gap, Plot.right() - Text.width() - Gap),
                       std::max(Plot.top(), At.y() - Gap - Text.height()));
}

void TGraphInstrument::PlaceMarks() {
    PlaceSparkName();
    QChart* Chart = FForm.Chart1->chart();
    QLineSeries* Model = ModelSeries();
    const auto Centre = [&](int Index) { return Chart->mapToPosition(Model->at(Index), Model); };
    const bool NowShown = FNowIndex && *FNowIndex < Model->count();
    FNowMark->setVisible(NowShown);
    FNowText->setVisible(NowShown);
    if (NowShown) {
        const QPointF At = Centre(*FNowIndex);
        const qreal R = NowRadius * Zoom();
        FNowMark->setRect(At.x() - R, At.y() - R, 2 * R, 2 * R);
        const QRectF Text = FNowText->boundingRect();
        QPointF TextAt(At.x() - Text.width() / 2, At.y() - R - Text.height() - 2);
        if (TextAt.y() < Chart->plotArea().top()) {
            TextAt.setY(At.y() + R + 2); // under the point when there is no room above
        }
        // Inside the plot area sideways, so the last point's mark is not cut off.
        const QRectF Plot = Chart->plotArea();
        TextAt.setX(std::clamp(TextAt.x(), Plot.left(), Plot.right() - Text.width()));
        FNowText->setPos(TextAt);
    }
    FFocusFrame->setVisible(FForm.Chart1->hasFocus());
    FFocusFrame->setRect(Chart->rect().adjusted(2, 2, -2, -2));
    const bool FocusShown =
        FFocusIndex && *FFocusIndex < Model->count() && FForm.Chart1->hasFocus();
    FFocusMark->setVisible(FocusShown);
    if (FocusShown) {
        const QPointF At = Centre(*FFocusIndex);
        const qreal R = FocusRadius * Zoom();
        FFocusMark->setRect(At.x() - R, At.y() - R, 2 * R, 2 * R);
    }
}

void TGraphInstrument::Forget() {
    FKind.reset();
    FFigures.clear();
    FNowIndex.reset();
    FFocusIndex.reset();
    FNowNote.clear();
    for (QLineSeries* Series : {IdealSeries, SparkSeries, PeakSeries, ExhaustSeries}) {
        Series->clear();
    }
    HideTip();
    NowNote->clear();
    NowNote->hide();
    PlaceHeld();
    PlaceMarks();
}
