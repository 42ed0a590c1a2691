#include "ui/cycle/CycleDiagram.h"

#include "analysis/LoopLobes.h"
#include "analysis/Units.h"
#include "ui/i18n/Language.h"
#include "ui/main/StrokeNames.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace {

// As the main window's readouts.
double Litres(Extended Volume) { return static_cast<double>(Volume * Units::CubicMetreToLitre); }
double Atmospheres(Extended Pressure) {
    return static_cast<double>(Pressure * Units::PascalToAtmosphere);
}

// A round step (1, 2, 2.5 or 5 times a power of ten) giving about Ticks intervals up to Top.
double NiceStep(double Top, int Ticks) {
    const double Raw = Top / Ticks;
    const double Power = std::pow(10.0, std::floor(std::log10(Raw)));
    for (const double Factor : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (Factor * Power >= Raw) {
            return Factor * Power;
        }
    }
    return 10 * Power;
}

// Drops the points closer than a pixel to the one kept before: the path stays exact to the eye
// and its boolean operations stay cheap.
QPolygonF Thinned(const std::vector<QPointF>& Points) {
    QPolygonF Result;
    for (const QPointF& Point : Points) {
        if (Result.isEmpty() ||
            std::abs(Point.x() - Result.back().x()) + std::abs(Point.y() - Result.back().y()) >=
                1.0) {
            Result << Point;
        }
    }
    return Result;
}

QString StrokeCaption(TStroke Stroke) {
    return QCoreApplication::translate("TMainForm", StrokeNames[Stroke].c_str());
}

} // namespace

TCycleDiagram::TCycleDiagram(const TCycleRecorder& Recorder, QWidget* Parent)
    : QWidget(Parent)
    , FRecorder(Recorder) {
    setObjectName("CycleDiagram");
    // Every redraw covers all of it with opaque pixels: nothing below needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Tab stops here, so that a screen reader reads its description (see CycleAccess.h).
    setFocusPolicy(Qt::StrongFocus);
    SetZoom(1);
    Refresh();
    OnLanguageChange(*this, [this] {
        FBackgroundValid = false;
        update();
    });
}

QColor TCycleDiagram::StrokeColor(TStroke Stroke) {
    switch (Stroke) {
    case stIntake:
        return QColor(30, 100, 220);
    case stCompression:
        return QColor(230, 140, 0);
    case stPower:
        return QColor(210, 30, 30);
    case stExhaust:
        return QColor(100, 100,
                      125); // not a pure grey, which antialiased black on white also gives
    case stNone:
        break;
    }
    return QColor(0, 0, 0);
}

QColor TCycleDiagram::GainColor() { return QColor(120, 200, 120, 110); }
QColor TCycleDiagram::LossColor() { return QColor(230, 120, 120, 110); }

void TCycleDiagram::SetShowIdeal(bool Show) {
    FShowIdeal = Show;
    FBackgroundValid = false; // the scale may follow the ideal loop
    Refresh();
}

void TCycleDiagram::SetPins(const std::vector<TPinnedCycle>& Pins) {
    FPins = Pins;
    InvalidateShading(); // the background holds them
    UpdateScale();
    update();
    emit LoopChanged();
}

void TCycleDiagram::SetZoom(qreal Zoom) {
    FZoom = Zoom;
    QFont Font = font();
    Font.setPointSizeF(9 * Zoom);
    setFont(Font);
    setMinimumSize(QSize(qRound(460 * Zoom), qRound(340 * Zoom)));
    InvalidateShading();
    update();
}

QRectF TCycleDiagram::PlotRect() const {
    const qreal Left = 62 * FZoom;
    const qreal Top = 14 * FZoom;
    const qreal Right = 16 * FZoom;
    const qreal Bottom = 48 * FZoom;
    return QRectF(Left, Top, std::max<qreal>(10, width() - Left - Right),
                  std::max<qreal>(10, height() - Top - Bottom));
}

QPointF TCycleDiagram::Map(Extended Volume, Extended Pressure) const {
    const QRectF Plot = PlotRect();
    return QPointF(Plot.left() + Plot.width() * Litres(Volume) / FMaxLitres,
                   Plot.bottom() - Plot.height() * Atmospheres(Pressure) / FMaxAtmospheres);
}

std::vector<QPointF> TCycleDiagram::LoopPoints() const {
    std::vector<QPointF> Result;
    if (FRecorder.HasComplete()) {
        for (const TCycleSample& Sample : FRecorder.LastComplete().Samples) {
            Result.push_back(Map(Sample.Volume, Sample.Pressure));
        }
    }
    return Result;
}

void TCycleDiagram::Refresh() {
    if (FIdealCycle != FRecorder.CycleVersion()) {
        FIdealCycle = FRecorder.CycleVersion();
        FHasIdeal = FRecorder.HasComplete() && IdealOttoLoopOf(FRecorder.LastComplete(), FIdeal);
        emit LoopChanged();
    }
    UpdateScale();
    FDirty = ChangedArea();
    update(FDirty);
}

void TCycleDiagram::UpdateScale() {
    double Litre = Litres(FRecorder.CurrentVolume());
    double Atmosphere = Atmospheres(FRecorder.CurrentPressure());
    auto Take = [&](const TCycleRecord& Cycle) {
        for (const TCycleSample& Sample : Cycle.Samples) {
            Litre = std::max(Litre, Litres(Sample.Volume));
            Atmosphere = std::max(Atmosphere, Atmospheres(Sample.Pressure));
        }
    };
    if (FRecorder.HasComplete()) {
        Take(FRecorder.LastComplete());
    }
    Take(FRecorder.InProgress());
    for (const TPinnedCycle& Pin : FPins) {
        Take(Pin.Cycle);
    }
    if (FHasIdeal && FShowIdeal) {
        Litre = std::max(Litre, Litres(FIdeal.MaxVolume));
        Atmosphere = std::max(Atmosphere, Atmospheres(FIdeal.Pressure[2]));
    }
    const double OldLitres = FMaxLitres;
    const double OldAtmospheres = FMaxAtmospheres;
    FLitreStep = NiceStep(std::max(0.5, Litre * 1.04), 8);
    FMaxLitres = FLitreStep * std::ceil(std::max(0.5, Litre * 1.04) / FLitreStep);
    FAtmosphereStep = NiceStep(std::max(2.0, Atmosphere * 1.04), 8);
    FMaxAtmospheres =
        FAtmosphereStep * std::ceil(std::max(2.0, Atmosphere * 1.04) / FAtmosphereStep);
    if (OldLitres != FMaxLitres || OldAtmospheres != FMaxAtmospheres) {
        InvalidateShading();
    }
}

void TCycleDiagram::resizeEvent(QResizeEvent*) { InvalidateShading(); }

void TCycleDiagram::InvalidateShading() {
    FShadedVersion = ~std::uint64_t{0};
    FBackgroundValid = false;
}

// The loop's own lobes: it crosses itself where the compression curve meets the exhaust line,
// and each part is shaded by the way it is traversed, clockwise (the gas's work, +) green,
// counter-clockwise (-) red.
void TCycleDiagram::UpdateShading() {
    if (FShadedVersion == FRecorder.CycleVersion()) {
        return;
    }
    FShadedVersion = FRecorder.CycleVersion();
    FGain = QPainterPath();
    FLoss = QPainterPath();
    FGainWork = 0;
    FLossWork = 0;
    if (!FRecorder.HasComplete()) {
        return;
    }
    for (const TLoopLobe& Lobe : LoopLobes(LoopOf(FRecorder.LastComplete()))) {
        std::vector<QPointF> Points;
        Points.reserve(Lobe.Outline.size());
        for (const TPvPoint& Point : Lobe.Outline) {
            Points.push_back(Map(Point.Volume, Point.Pressure));
        }
        QPainterPath& Path = Lobe.Work > 0 ? FGain : FLoss;
        Path.addPolygon(Thinned(Points));
        Path.closeSubpath();
        (Lobe.Work > 0 ? FGainWork : FLossWork) += Lobe.Work;
    }
}

// What changes only with a completed cycle, the scale, the size, the zoom or the language:
// the white ground, the shading, the axes and the last complete cycle. Leaves the plot's clip
// set, as the cycle in progress is drawn under it.
void TCycleDiagram::DrawBackground(QPainter& Painter, bool Texts) {
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.fillRect(rect(), Qt::white);
    UpdateShading();
    const QRectF Plot = PlotRect();
    Painter.save();
    Painter.setClipRect(Plot.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    Painter.setPen(Qt::NoPen);
    Painter.setBrush(GainColor());
    Painter.drawPath(FGain);
    Painter.setBrush(LossColor());
    Painter.drawPath(FLoss);
    Painter.restore();
    DrawAxes(Painter, Texts);
    Painter.setClipRect(Plot.adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    if (FRecorder.HasComplete()) {
        DrawCycle(Painter, FRecorder.LastComplete(), FLoopTrace, 2.0 * FZoom, 255);
    }
    DrawPins(Painter);
}

void TCycleDiagram::DrawPins(QPainter& Painter) const {
    for (const TPinnedCycle& Pin : FPins) {
        QPolygonF Loop;
        Loop.reserve(static_cast<qsizetype>(Pin.Cycle.Samples.size()));
        for (const TCycleSample& Sample : Pin.Cycle.Samples) {
            Loop << Map(Sample.Volume, Sample.Pressure);
        }
        Painter.setPen(QPen(Pin.Color(), 2.0 * FZoom, Pin.Style(), Qt::FlatCap, Qt::RoundJoin));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawPolyline(Loop);
    }
}

// What moves with every tick, over the background and under the plot's clip: the cycle in
// progress, the ideal loop dashed over it (where the two agree the dashes still show), the
// current state's dot, and then unclipped the legend, which lies over all of it. Cached, from
// the images: the ideal loop's layer, and the legend's patch where nothing drawn here reaches
// under it.
void TCycleDiagram::DrawForeground(QPainter& Painter, bool Cached, const QRegion* Near,
                                   const QRegion* Unclipped) const {
    QRectF Moving;
    DrawInProgress(Painter, &Moving, Near);
    if (FShowIdeal && FHasIdeal) {
        if (Cached) {
            DrawIdealLayer(Painter);
        } else {
            DrawIdeal(Painter, IdealOutline());
        }
    }
    const QPointF Dot = Map(FRecorder.CurrentVolume(), FRecorder.CurrentPressure());
    Painter.setPen(QPen(Qt::white, 1.5 * FZoom));
    Painter.setBrush(Qt::black);
    Painter.drawEllipse(Dot, 4.5 * FZoom, 4.5 * FZoom);
    const qreal Reach = 5.25 * FZoom + 2; // the dot's radius, half its pen and the smoothing
    Moving |= QRectF(Dot.x() - Reach, Dot.y() - Reach, 2 * Reach, 2 * Reach);
    if (Unclipped != nullptr) {
        Painter.setClipRegion(*Unclipped);
    } else {
        Painter.setClipping(false);
    }
    if (Cached && !FLegendPatch.isNull() && !Moving.intersects(FLegendRect)) {
        Painter.drawImage(FLegendRect.topLeft(), FLegendPatch);
    } else {
        DrawLegend(Painter);
    }
}

void TCycleDiagram::DrawInProgress(QPainter& Painter, QRectF* Bounds, const QRegion* Near) const {
    DrawCycle(Painter, FRecorder.InProgress(), FProgressTrace, 1.2 * FZoom, 150, Bounds, Near);
    if (Bounds != nullptr && !Bounds->isNull()) {
        const qreal Reach = 0.6 * FZoom + 2; // half the pen and the smoothing around it
        *Bounds = Bounds->adjusted(-Reach, -Reach, Reach, Reach);
    }
}

void TCycleDiagram::changeEvent(QEvent* Event) {
    // The axes' numbers follow the locale, the fonts the zoom (their titles the language above).
    const QEvent::Type Type = Event->type();
    if (Type == QEvent::LocaleChange || Type == QEvent::FontChange ||
        Type == QEvent::PaletteChange) {
        FBackgroundValid = false;
        update();
    }
    QWidget::changeEvent(Event);
}

void TCycleDiagram::DrawAxes(QPainter& Painter, bool Texts) const {
    const QRectF Plot = PlotRect();
    const QFontMetricsF Metrics(font());
    const qreal Tick = 5 * FZoom;
    Painter.setPen(QPen(QColor(225, 225, 225), 1));
    for (double V = FLitreStep; V < FMaxLitres + 1e-9; V += FLitreStep) {
        const qreal X = Plot.left() + Plot.width() * V / FMaxLitres;
        Painter.drawLine(QPointF(X, Plot.top()), QPointF(X, Plot.bottom()));
    }
    for (double P = FAtmosphereStep; P < FMaxAtmospheres + 1e-9; P += FAtmosphereStep) {
        const qreal Y = Plot.bottom() - Plot.height() * P / FMaxAtmospheres;
        Painter.drawLine(QPointF(Plot.left(), Y), QPointF(Plot.right(), Y));
    }
    Painter.setPen(QPen(Qt::black, 1.2 * FZoom));
    Painter.drawLine(Plot.bottomLeft(), Plot.topLeft());
    Painter.drawLine(Plot.bottomLeft(), Plot.bottomRight());
    for (double V = 0; V < FMaxLitres + 1e-9; V += FLitreStep) {
        const qreal X = Plot.left() + Plot.width() * V / FMaxLitres;
        Painter.drawLine(QPointF(X, Plot.bottom()), QPointF(X, Plot.bottom() + Tick));
        if (!Texts) {
            continue;
        }
        const QString Text = QLocale().toString(V, 'g', 4);
        Painter.drawText(QPointF(X - Metrics.horizontalAdvance(Text) / 2,
                                 Plot.bottom() + Tick + Metrics.ascent() + 1),
                         Text);
    }
    for (double P = 0; P < FMaxAtmospheres + 1e-9; P += FAtmosphereStep) {
        const qreal Y = Plot.bottom() - Plot.height() * P / FMaxAtmospheres;
        Painter.drawLine(QPointF(Plot.left() - Tick, Y), QPointF(Plot.left(), Y));
        if (!Texts) {
            continue;
        }
        const QString Text = QLocale().toString(P, 'g', 4);
        Painter.drawText(QPointF(Plot.left() - Tick - 3 - Metrics.horizontalAdvance(Text),
                                 Y + Metrics.ascent() / 2 - 1),
                         Text);
    }
    if (!Texts) {
        return;
    }
    const QString VolumeTitle = tr("Объём V, л");
    Painter.drawText(QPointF(Plot.center().x() - Metrics.horizontalAdvance(VolumeTitle) / 2,
                             height() - Metrics.descent() - 3 * FZoom),
                     VolumeTitle);
    const QString PressureTitle = tr("Давление P, атм");
    Painter.save();
    Painter.translate(Metrics.ascent() + 2 * FZoom,
                      Plot.center().y() + Metrics.horizontalAdvance(PressureTitle) / 2);
    Painter.rotate(-90);
    Painter.drawText(QPointF(0, 0), PressureTitle);
    Painter.restore();
}

void TCycleDiagram::DrawCycle(QPainter& Painter, const TCycleRecord& Cycle, TCycleTrace& Trace,
                              qreal Width, int Alpha, QRectF* Bounds, const QRegion* Near) const {
    // Every point where what is drawn is not pixels (a printout, a picture to be scaled).
    const QPaintEngine* Engine = Painter.paintEngine();
    TCycleTrace Exact;
    const bool Raster = Engine != nullptr && Engine->type() == QPaintEngine::Raster;
    for (const TTraceRun& Each : TraceOf(Raster ? Trace : Exact, Cycle, !Raster).Runs()) {
        const std::vector<QPolygonF> Parts = Near != nullptr ? NearParts(Each.Points, *Near, Width)
                                                             : std::vector<QPolygonF>{Each.Points};
        QColor Color = StrokeColor(Each.Stroke);
        Color.setAlpha(Alpha);
        for (const QPolygonF& Run : Parts) {
            Painter.setPen(QPen(Color, Width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            Painter.drawPolyline(Run);
            if (Bounds != nullptr) {
                *Bounds |= Run.boundingRect();
            }
        }
    }
}

QPolygonF TCycleDiagram::IdealOutline() const {
    QPolygonF Outline;
    for (const TPvPoint& Point : FIdeal.Outline(120)) {
        Outline << Map(Point.Volume, Point.Pressure);
    }
    return Outline;
}

QPen TCycleDiagram::IdealPen() const {
    // Thin and open, so that the model's colours show between the dashes.
    QPen Pen(QColor(20, 20, 20, 190), 1.2 * FZoom);
    Pen.setDashPattern({5, 4});
    return Pen;
}

void TCycleDiagram::DrawIdeal(QPainter& Painter, const QPolygonF& Outline) const {
    Painter.setPen(IdealPen());
    Painter.setBrush(Qt::NoBrush);
    Painter.drawPolygon(Outline);
}

// The legend's texts: the strokes, the two shadings and, when shown, the ideal loop.
std::vector<TCycleDiagram::TLegendEntry> TCycleDiagram::LegendEntries() const {
    std::vector<TLegendEntry> Entries;
    for (const TStroke Stroke : {stIntake, stCompression, stPower, stExhaust}) {
        Entries.push_back({StrokeCaption(Stroke), StrokeColor(Stroke), 0});
    }
    Entries.push_back({tr("по часовой стрелке (+)"), GainColor(), 1});
    Entries.push_back({tr("против часовой (−)"), LossColor(), 1});
    if (FShowIdeal && FHasIdeal) {
        Entries.push_back({tr("идеальный цикл Отто"), QColor(40, 40, 40), 2, Qt::DashLine});
    }
    for (const TPinnedCycle& Pin : FPins) {
        Entries.push_back({Pin.Label(), Pin.Color(), 2, Pin.Style()});
    }
    return Entries;
}

QStringList TCycleDiagram::LegendTexts() const {
    QStringList Texts;
    for (const TLegendEntry& Entry : LegendEntries()) {
        Texts << Entry.Text;
    }
    return Texts;
}

QRectF TCycleDiagram::LegendBox() const {
    const QFontMetricsF Metrics(font());
    const qreal Line = Metrics.height() + 2 * FZoom;
    const qreal Swatch = 18 * FZoom;
    const std::vector<TLegendEntry> Entries = LegendEntries();
    qreal Widest = 0;
    for (const TLegendEntry& Entry : Entries) {
        Widest = std::max(Widest, Metrics.horizontalAdvance(Entry.Text));
    }
    const QRectF Plot = PlotRect();
    // At the plot's right, or wider than the plot (four pins' labels with their model and gas)
    // from the diagram's left edge: never cut.
    const qreal Left = std::max<qreal>(Plot.right() - Widest - Swatch - 18 * FZoom, 1);
    return QRectF(Left, Plot.top() + 4 * FZoom, Widest + Swatch + 14 * FZoom,
                  Line * static_cast<qreal>(Entries.size()) + 6 * FZoom);
}

void TCycleDiagram::DrawLegend(QPainter& Painter) const {
    const QFontMetricsF Metrics(font());
    const qreal Line = Metrics.height() + 2 * FZoom;
    const qreal Swatch = 18 * FZoom;
    const std::vector<TLegendEntry> Entries = LegendEntries();
    const QRectF Box = LegendBox();
    Painter.setPen(QPen(QColor(200, 200, 200), 1));
    Painter.setBrush(QColor(255, 255, 255, 230));
    Painter.drawRect(Box);
    qreal Y = Box.top() + 3 * FZoom + Line / 2;
    for (const TLegendEntry& Entry : Entries) {
        const qreal X = Box.left() + 5 * FZoom;
        if (Entry.Kind == 1) {
            Painter.setPen(Qt::NoPen);
            Painter.setBrush(Entry.Color);
            Painter.drawRect(QRectF(X, Y - Line / 3, Swatch, Line * 2 / 3));
        } else {
            Painter.setPen(QPen(Entry.Color, 2 * FZoom, Entry.Style));
            Painter.drawLine(QPointF(X, Y), QPointF(X + Swatch, Y));
        }
        Painter.setPen(Qt::black);
        Painter.drawText(QPointF(X + Swatch + 5 * FZoom, Y + Metrics.ascent() / 2 - 1), Entry.Text);
        Y += Line;
    }
}
