// The chart's look: its texts and lines at the window's zoom, and its colours.
#include "ui/chart/GraphInstrument.h"

#include "platform/Colors.h"
#include "ui/chart/GraphUnit.h"
#include "ui/projection/Contrast.h"

#include <QChart>
#include <QChartView>
#include <QGraphicsEllipseItem>
#include <QGraphicsSimpleTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <QValueAxis>

namespace {

// Large enough to read from the back of a classroom; Scale is relative to the window's font.
QFont ScaledFont(const QFont& Base, qreal Scale, bool Bold) {
    QFont Font = Base;
    if (Font.pointSizeF() > 0) {
        Font.setPointSizeF(Font.pointSizeF() * Scale);
    } else {
        Font.setPixelSize(qRound(Font.pixelSize() * Scale));
    }
    Font.setBold(Bold);
    return Font;
}

// The model's line in «Контрастные цвета»: 6.2 : 1 against the yellow wall (its red, 3.8 : 1).
constexpr TColor ContrastModelColor = RGB(190, 0, 0);

} // namespace

void TGraphInstrument::StyleAxes() {
    QChart* Chart = FForm.Chart1->chart();
    const QPen Grid(QColor(96, 96, 96), 1); // about 6 : 1 against the yellow wall
    for (QAbstractAxis* Axis : Chart->axes()) {
        Axis->setGridLinePen(Grid);
        Axis->setLinePen(QPen(Qt::black, 1));
        Axis->setLabelsColor(Qt::black);
    }
    StyleFonts();
    FLeftAxis->setTitleText(ValueTitle());
}

qreal TGraphInstrument::Zoom() const {
    const QFont Now = FForm.font();
    if (FBaseFont.pointSizeF() > 0 && Now.pointSizeF() > 0) {
        return Now.pointSizeF() / FBaseFont.pointSizeF();
    }
    return FBaseFont.pixelSize() > 0 ? qreal(Now.pixelSize()) / FBaseFont.pixelSize() : 1;
}

void TGraphInstrument::StyleFonts() {
    QChart* Chart = FForm.Chart1->chart();
    const QFont Base = FForm.font();
    for (QAbstractAxis* Axis : Chart->axes()) {
        // Eleven advance labels share the bottom axis: there they stay a little smaller.
        const bool Bottom = Axis->alignment() == Qt::AlignBottom;
        Axis->setLabelsFont(ScaledFont(Base, Bottom ? 1.2 : 1.35, !Bottom));
        Axis->setTitleFont(ScaledFont(Base, 1.2, true));
    }
    Chart->legend()->setFont(ScaledFont(Base, 1.2, true));
    // The lines thicken with the text, so they stay as easy to see.
    const qreal Zoom = this->Zoom();
    const auto Thick = [Zoom](QLineSeries* Series, qreal Width) {
        QPen Pen = Series->pen();
        Pen.setWidthF(Width * Zoom);
        Series->setPen(Pen);
    };
    Thick(FForm.DataSeries, 2);
    if (IdealSeries != nullptr) {
        Thick(IdealSeries, 2);
        Thick(PeakSeries, 3);
        Thick(ExhaustSeries, 3);
        Thick(SparkSeries, 2);
    }
    if (FHeldItem != nullptr) {
        FHeldItem->setFont(ScaledFont(Base, 1.2, false));
        FSparkName->setFont(ScaledFont(Base, 1.1, true));
        PlaceHeld();
    }
    if (FNowText != nullptr) {
        FNowText->setFont(ScaledFont(Base, 1.35, true));
        QPen Mark = FNowMark->pen();
        Mark.setWidthF(2.5 * Zoom);
        FNowMark->setPen(Mark);
        PlaceMarks();
    }
}

void TGraphInstrument::StyleColours() {
    const bool Contrast = TContrast::On();
    QPen Model = FForm.DataSeries->pen();
    Model.setColor(QColor(ToQRgb(Contrast ? ContrastModelColor : clRed)));
    FForm.DataSeries->setPen(Model);
}
