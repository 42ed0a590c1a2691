// The cycle diagram's cached pictures and how a paint uses them: the background and the ideal
// loop's layer drawn when they change, the legend's patch, the traces of the cycles as stroked, and
// each paint's area, what changed since the last one, composed from them and copied to the widget.
#include "ui/cycle/CycleDiagram.h"

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

// Qt's raster engine hands each batch of 96 spans or more of a fill to the global thread pool
// and waits for it, unless it is drawing in one of the pool's own threads. For strokes a few
// pixels wide the hand-overs cost more than the work they share; drawn in one pool thread the
// same fills run there one after another, one hand-over for the whole drawing. The same pixels.
void DrawInOnePoolThread(const std::function<void()>& Draw) {
    QThreadPool* Pool = QThreadPool::globalInstance();
    if (Pool == nullptr || Pool->contains(QThread::currentThread())) {
        Draw();
        return;
    }
    QSemaphore Done;
    Pool->start([&] {
        Draw();
        Done.release();
    });
    Done.acquire();
}

// Area (in device pixels) of From into To, of the same format and size.
void CopyPixels(const QImage& From, QImage& To, const QRect& Area) {
    const int Bytes = From.depth() / 8;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        std::memcpy(To.scanLine(Y) + Area.left() * Bytes,
                    From.constScanLine(Y) + Area.left() * Bytes,
                    static_cast<std::size_t>(Area.width() * Bytes));
    }
}

} // namespace

// What the redraw after these steps can change, when the background stands: the dot where it was
// and where it is, and the cycle in progress from the last point its trace kept before its end
// (a polyline's pixels away from its new segments keep their coverage). Everything else is as the
// last redraw left it. After a completed cycle, also the band where the old and the new loop differ
// (the old cycle in progress is the new loop, inside it) and the legend, which may have changed its
// entries. The widget is asked to repaint the box around all that (a clip of many rectangles
// would copy the picture span by span); the picture is composed only where it changed.
QRect TCycleDiagram::ChangedArea() {
    const std::vector<TCycleSample>& Samples = FRecorder.InProgress().Samples;
    const TCycleTrace& Trace = TraceOf(FProgressTrace, FRecorder.InProgress(), false);
    const QPointF Dot = Map(FRecorder.CurrentVolume(), FRecorder.CurrentPressure());
    const qreal DotReach = 5.25 * FZoom + 3; // radius, half the pen, the smoothing
    const QRectF DotBox(Dot.x() - DotReach, Dot.y() - DotReach, 2 * DotReach, 2 * DotReach);
    const bool Valid = FCaching && FBackgroundValid && !FShownDot.isNull();
    const bool SameCycle = FBackgroundCycle == FRecorder.CycleVersion();
    QRegion Area(rect());
    if (Valid && (!SameCycle || Samples.size() >= FShownSamples)) {
        Area = QRegion(FShownDot.toAlignedRect()) | QRegion(DotBox.toAlignedRect());
        std::size_t From = FShownTail;
        if (!SameCycle) {
            From = 0;
            Area |= ChangedBand();
            Area |=
                QRegion(FLegendRect) | QRegion(LegendBox().adjusted(-2, -2, 2, 2).toAlignedRect());
        }
        // Boxes around a few points each, each from the last point of the one before: a curve's
        // steps cover far less than the box around all of them.
        constexpr std::size_t Chunk = 8;
        const qreal Reach = 0.6 * FZoom + 3; // half the pen (and its round ends), the smoothing
        const std::vector<QPointF>& Points = Trace.Points();
        for (std::size_t First = From; First < Points.size(); First += Chunk) {
            QRectF Box;
            for (std::size_t I = First; I < std::min(First + Chunk + 1, Points.size()); ++I) {
                const QPointF& Point = Points[I];
                Box |= QRectF(Point.x() - Reach, Point.y() - Reach, 2 * Reach, 2 * Reach);
            }
            Area |= QRegion(Box.toAlignedRect());
        }
    }
    FShownSamples = Samples.size();
    FShownTail = Trace.TailStart();
    FShownDot = DotBox;
    FPending |= Area & rect();
    FPendingVersion = FRecorder.Version();
    return Area.boundingRect() & rect();
}

// A fraction of a device pixel: a stroke moved by this much changes no pixel by more than a few
// levels of 255 on its smoothed edge. The last complete cycle was the one in progress until the
// recorder's cycle version grew: its trace goes on from the one in progress had.
const TCycleTrace& TCycleDiagram::TraceOf(TCycleTrace& Trace, const TCycleRecord& Cycle,
                                          bool Exact) const {
    const bool Loop = &Cycle == &FRecorder.LastComplete();
    const TCycleTrace::TKey Key{FRecorder.CycleVersion() - (Loop ? 1 : 0), PlotRect(), FMaxLitres,
                                FMaxAtmospheres, Exact ? -1 : 1.0 / 32 / devicePixelRatioF()};
    const std::uint64_t Finished = FRecorder.CycleVersion() - 1;
    if (FRecorder.HasComplete() && FProgressTrace.Key().Cycle == Finished &&
        FLoopTrace.Key().Cycle != Finished) {
        FLoopTrace = std::move(FProgressTrace);
        FProgressTrace = TCycleTrace();
    }
    Trace.Update(Cycle.Samples, Key, [this](const TCycleSample& Sample) {
        return Map(Sample.Volume, Sample.Pressure);
    });
    return Trace;
}

// The background in an image of the backing store's own format and resolution, so that copying
// it gives the very pixels drawing it there would.
bool TCycleDiagram::BackgroundStale(QImage::Format Format) const {
    const qreal Ratio = devicePixelRatioF();
    return !FBackgroundValid || FBackground.format() != Format ||
           FBackground.size() != size() * Ratio || FBackground.devicePixelRatio() != Ratio;
}

// Only the cycle has changed since the background was drawn.
bool TCycleDiagram::BandStale(QImage::Format Format) const {
    return !BackgroundStale(Format) && FBackgroundCycle != FRecorder.CycleVersion();
}

TCycleDiagram::TRedraw TCycleDiagram::UpdateBackground(QImage::Format Format) {
    if (BandStale(Format)) {
        UpdateBand();
        return TRedraw::Band;
    }
    if (!BackgroundStale(Format) && FBackgroundCycle == FRecorder.CycleVersion()) {
        return TRedraw::None;
    }
    const qreal Ratio = devicePixelRatioF();
    const QSize Pixels = size() * Ratio;
    FBackground = QImage(Pixels, Format);
    FBackground.setDevicePixelRatio(Ratio);
    // Fonts in points take the size the widget's own screen gives them.
    FBackground.setDotsPerMeterX(qRound(logicalDpiX() / 0.0254));
    FBackground.setDotsPerMeterY(qRound(logicalDpiY() / 0.0254));
    QPainter Painter(&FBackground);
    Painter.setFont(font());
    Painter.setPen(palette().color(foregroundRole()));
    DrawBackground(Painter);
    Painter.end();
    FBackgroundValid = true;
    FBackgroundCycle = FRecorder.CycleVersion();
    FShownShape = CurrentShape();
    ++FBackgroundRenders;
    UpdateIdealLayer();
    return TRedraw::Whole;
}

// The background with the runs of the cycle in progress that are over: every run but the last,
// which the next steps may still extend. Drawn on in the same order as the whole picture.
// The plot's clip, where the ideal loop's layer holds anything, in whole pixels.
QRect TCycleDiagram::IdealArea() const { return PlotRect().adjusted(-1, -1, 1, 1).toAlignedRect(); }

void TCycleDiagram::DrawIdealLayer(QPainter& Painter) const {
    const QRect Area = IdealArea();
    const qreal Ratio = FIdealLayer.devicePixelRatio();
    Painter.drawImage(QPointF(Area.topLeft()), FIdealLayer,
                      QRectF(QPointF(Area.topLeft()) * Ratio, QSizeF(Area.size()) * Ratio));
}

// The dashed ideal loop alone on a transparent image: each pixel is the pen's colour times its
// coverage, premultiplied, which is what stroking adds over whatever lies below; copying the
// image over a picture blends each pixel exactly as drawing the dashes there does.
void TCycleDiagram::UpdateIdealLayer() {
    FIdealLayer = QImage(FBackground.size(), QImage::Format_ARGB32_Premultiplied);
    FIdealLayer.setDevicePixelRatio(FBackground.devicePixelRatio());
    FIdealLayer.setDotsPerMeterX(FBackground.dotsPerMeterX());
    FIdealLayer.setDotsPerMeterY(FBackground.dotsPerMeterY());
    FIdealLayer.fill(Qt::transparent);
    if (!FHasIdeal) {
        return;
    }
    QPainter Painter(&FIdealLayer);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setClipRect(PlotRect().adjusted(-1, -1, 1, 1));
    DrawIdeal(Painter, IdealOutline());
}

// The legend as the picture shows it over FBackground and the ideal loop: valid wherever neither
// the run being drawn nor the dot reaches under it.
void TCycleDiagram::UpdateLegendPatch() {
    const QRect Area = LegendBox().adjusted(-2, -2, 2, 2).toAlignedRect() & rect();
    const qreal Ratio = FBackground.devicePixelRatio();
    const QRect Pixels =
        QRectF(QPointF(Area.topLeft()) * Ratio, QSizeF(Area.size()) * Ratio).toAlignedRect() &
        FBackground.rect();
    // A picture of FBackground's kind, of which only the legend's area is filled and drawn on.
    if (FLegendFrame.size() != FBackground.size() ||
        FLegendFrame.format() != FBackground.format() || FLegendFrame.devicePixelRatio() != Ratio) {
        FLegendFrame = QImage(FBackground.size(), FBackground.format());
        FLegendFrame.setDevicePixelRatio(Ratio);
    }
    FLegendFrame.setDotsPerMeterX(FBackground.dotsPerMeterX());
    FLegendFrame.setDotsPerMeterY(FBackground.dotsPerMeterY());
    CopyPixels(FBackground, FLegendFrame, Pixels);
    QPainter Painter(&FLegendFrame);
    Painter.setClipRect(Area);
    Painter.setFont(font());
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setClipRect(PlotRect().adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    if (FShowIdeal && FHasIdeal) {
        DrawIdealLayer(Painter);
    }
    Painter.setClipRect(Area);
    DrawLegend(Painter);
    Painter.end();
    FLegendRect = Area;
    FLegendTexts = LegendTexts();
    FLegendPatch = FLegendFrame.copy(Pixels);
    FLegendPatch.setDevicePixelRatio(Ratio);
}

// After a band update: the band reached under the legend, or the legend's entries changed (the
// ideal loop's comes and goes with the cycle it is made of).
bool TCycleDiagram::LegendPatchStale() const {
    const QRect Area = LegendBox().adjusted(-2, -2, 2, 2).toAlignedRect() & rect();
    return Area != FLegendRect || FBand.intersects(FLegendRect) || LegendTexts() != FLegendTexts;
}

void TCycleDiagram::paintEvent(QPaintEvent* Event) {
    QPainter Painter(this);
    const QPaintDevice* Target = Painter.paintEngine()->paintDevice();
    if (!FCaching || Target == nullptr || Target->devType() != QInternal::Image) {
        DrawBackground(Painter);
        DrawForeground(Painter, false);
        return;
    }
    const QImage::Format Format = static_cast<const QImage*>(Target)->format();
    const QRect Area = Event->rect() & rect();
    DrawInOnePoolThread([&] {
        const TRedraw Redraw = UpdateBackground(Format);
        if (Redraw == TRedraw::Whole || (Redraw == TRedraw::Band && LegendPatchStale())) {
            UpdateLegendPatch();
        }
        if (Redraw == TRedraw::Band) {
            FPending |= FBand | QRegion(FLegendRect);
        }
        ComposeFrame(ComposedArea(QRegion(Area), Redraw == TRedraw::Whole));
    });
    // Whole pixels of it, only around the area asked for (a whole image would be clipped span by
    // span under a clip of several rectangles).
    const qreal Ratio = FFrame.devicePixelRatio();
    const QRect Pixels = FramePixels(Area);
    Painter.drawImage(QPointF(Pixels.topLeft()) / Ratio, FFrame, QRectF(Pixels));
}

// Area in FFrame's device pixels, whole ones.
QRect TCycleDiagram::FramePixels(const QRect& Area) const {
    const qreal Ratio = FFrame.devicePixelRatio();
    return QRectF(QPointF(Area.topLeft()) * Ratio, QSizeF(Area.size()) * Ratio).toAlignedRect() &
           FFrame.rect();
}

// Where FFrame is composed for a paint of Asked: where it is not the picture yet (what changed
// since the last paint), all of it once it is made or the background drawn whole. FFrame holds the
// picture everywhere else, so a paint may copy it beyond what it composed.
QRegion TCycleDiagram::ComposedArea(const QRegion& Asked, bool Whole) {
    const qreal Ratio = FBackground.devicePixelRatio();
    if (FFrame.size() != FBackground.size() || FFrame.format() != FBackground.format() ||
        FFrame.devicePixelRatio() != Ratio) {
        FFrame = QImage(FBackground.size(), FBackground.format());
        FFrame.setDevicePixelRatio(Ratio);
        FFrameValid = false;
    }
    // Steps taken since the last Refresh moved what it did not see: all of Asked, as before.
    QRegion Area = FRecorder.Version() == FPendingVersion ? FPending & Asked : Asked;
    if (!FFrameValid || Whole) {
        Area = rect();
        FFrameValid = true;
    }
    FPending -= Asked | Area;
    return Area;
}

// The picture inside Area into FFrame, drawn there as it would be on the widget: FBackground, then
// what moves. A tick redraws a small area: only the part of the cycle in progress near each of its
// boxes is stroked.
void TCycleDiagram::ComposeFrame(const QRegion& Area) {
    if (Area.isEmpty()) {
        return;
    }
    FFrame.setDotsPerMeterX(FBackground.dotsPerMeterX());
    FFrame.setDotsPerMeterY(FBackground.dotsPerMeterY());
    for (const QRect& Each : Area) {
        CopyPixels(FBackground, FFrame, FramePixels(Each));
    }
    QPainter Painter(&FFrame);
    Painter.setFont(font());
    Painter.setClipRegion(Area);
    Painter.setRenderHint(QPainter::Antialiasing);
    Painter.setClipRect(PlotRect().adjusted(-1, -1, 1, 1), Qt::IntersectClip);
    DrawForeground(Painter, true, &Area, &Area);
}

void TCycleDiagram::SetCaching(bool On) {
    FCaching = On;
    FBackgroundValid = false;
    FShownDot = QRectF();
    update();
}

// The parts of a run whose pixels inside Area are all it gives there: for each rectangle of Area,
// the segments reaching into it and one more at either end, so that where a part ends (a round
// cap for a round join) is a segment's reach away from it; parts that overlap are one. A pixel's
// coverage comes only from the outline passing near it, all of which is in the part of the
// rectangle it lies in, and a run never turns back on itself (the piston moves one way in a
// stroke), so the segments left out change nothing inside Area. Of very many rectangles (a
// completed cycle's band), their box.
std::vector<QPolygonF> TCycleDiagram::NearParts(const QPolygonF& Run, const QRegion& Area,
                                                qreal Width) {
    constexpr int Rectangles = 16;
    const qreal Reach = Width / 2 + 3; // half the pen and the smoothing, with a pixel to spare
    std::vector<std::pair<qsizetype, qsizetype>> Spans; // first and last point of each part
    const QRegion Boxes = Area.rectCount() > Rectangles ? QRegion(Area.boundingRect()) : Area;
    for (const QRect& Each : Boxes) {
        const QRectF Zone = QRectF(Each).adjusted(-Reach, -Reach, Reach, Reach);
        qsizetype First = -1;
        qsizetype Last = -1;
        for (qsizetype K = 0; K + 1 < Run.size(); ++K) {
            const QPointF& A = Run[K];
            const QPointF& B = Run[K + 1];
            const bool Touches =
                std::max(A.x(), B.x()) >= Zone.left() && std::min(A.x(), B.x()) <= Zone.right() &&
                std::max(A.y(), B.y()) >= Zone.top() && std::min(A.y(), B.y()) <= Zone.bottom();
            if (Touches) {
                First = First < 0 ? K : First;
                Last = K;
            }
        }
        if (First >= 0) {
            Spans.emplace_back(std::max<qsizetype>(First - 1, 0),
                               std::min<qsizetype>(Last + 2, Run.size() - 1));
        }
    }
    std::sort(Spans.begin(), Spans.end());
    std::vector<QPolygonF> Parts;
    for (std::size_t I = 0; I < Spans.size();) {
        auto [From, To] = Spans[I];
        for (++I; I < Spans.size() && Spans[I].first <= To; ++I) {
            To = std::max(To, Spans[I].second);
        }
        Parts.push_back(Run.mid(From, To - From + 1));
    }
    return Parts;
}
