// A completed cycle changes the background only near its loops: the last complete cycle's stroke,
// its lobes' shading and the ideal loop made from it. Everything else the background shows (the
// white ground, the axes, the pins) depends on the scale, the size and the options, whose
// changes draw it whole. So a completed cycle redraws the background, and the ideal loop's
// layer, only inside the band where the old and the new loop can differ, drawn there by the same
// calls in the same order as the whole picture, which gives the same pixels inside the clip.
#include "ui/cycle/CycleDiagram.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

#include <algorithm>
#include <vector>

namespace {

// The union of Boxes, merged pairwise: a region's union costs its number of rectangles, so one by
// one they would cost the square of it.
QRegion Union(std::vector<QRegion> Parts) {
    if (Parts.empty()) {
        return {};
    }
    while (Parts.size() > 1) {
        std::vector<QRegion> Merged;
        Merged.reserve((Parts.size() + 1) / 2);
        for (std::size_t I = 0; I + 1 < Parts.size(); I += 2) {
            Merged.push_back(Parts[I] | Parts[I + 1]);
        }
        if (Parts.size() % 2 == 1) {
            Merged.push_back(Parts.back());
        }
        Parts = std::move(Merged);
    }
    return Parts.front();
}

// Boxes around a polyline's segments, Reach beyond them, a few segments a box: every pixel that
// drawing it with a pen of up to 2 Reach - 6 wide, or filling it, can touch. Closed joins the last
// point to the first.
void AddBand(std::vector<QRegion>& Parts, const QPolygonF& Line, qreal Reach, bool Closed) {
    constexpr qsizetype Chunk = 8;
    QPolygonF Points = Line;
    if (Closed && !Points.isEmpty()) {
        Points << Points.front();
    }
    for (qsizetype First = 0; First < Points.size(); First += Chunk) {
        const QPolygonF Part(
            Points.mid(First, std::min<qsizetype>(Chunk + 1, Points.size() - First)));
        const QRectF Box = Part.boundingRect().adjusted(-Reach, -Reach, Reach, Reach);
        Parts.emplace_back(Box.toAlignedRect());
    }
}

// The whole pixels inside an odd-even filled path of polygons, to within a pixel of its outline.
QRegion Interior(const QPainterPath& Path) {
    QRegion Inside;
    for (const QPolygonF& Polygon : Path.toSubpathPolygons()) {
        Inside ^= QRegion(Polygon.toPolygon(), Qt::OddEvenFill);
    }
    return Inside;
}

} // namespace

TCycleDiagram::TLoopShape TCycleDiagram::CurrentShape() {
    UpdateShading();
    std::vector<QRegion> Parts;
    if (FRecorder.HasComplete()) {
        QPolygonF Loop;
        for (const QPointF& Point : LoopPoints()) {
            Loop << Point;
        }
        AddBand(Parts, Loop, 1.0 * FZoom + 3, false); // half the pen and its round ends
    }
    for (const QPainterPath* Path : {&FGain, &FLoss}) {
        for (const QPolygonF& Polygon : Path->toSubpathPolygons()) {
            AddBand(Parts, Polygon, 3, true);
        }
    }
    QPolygonF Ideal;
    if (FHasIdeal) {
        Ideal = IdealOutline();
        AddBand(Parts, Ideal, 1.2 * FZoom + 3, true); // its dashes' square ends
    }
    return {Union(std::move(Parts)), Interior(FGain), Interior(FLoss), Ideal};
}

// Where the shown loop and the recorder's differ: near either one's outlines, and where a pixel
// inside one kind of lobe is not inside it in the other. Only inside the plot's clip, which
// every part of them is drawn under.
const QRegion& TCycleDiagram::ChangedBand() {
    if (FBandCycle != FRecorder.CycleVersion() || FBandIdeal != FIdealCycle) {
        FBandCycle = FRecorder.CycleVersion();
        FBandIdeal = FIdealCycle;
        FNextShape = CurrentShape();
        const QRegion Changed =
            Union({FShownShape.Outlines, FNextShape.Outlines, FShownShape.Gain ^ FNextShape.Gain,
                   FShownShape.Loss ^ FNextShape.Loss});
        FBand = Changed & PlotRect().adjusted(-1, -1, 1, 1).toAlignedRect();
    }
    return FBand;
}

// The background and the ideal loop's layer drawn again inside the changed band only. The axes'
// numbers and titles lie outside the plot's clip, beyond the band: they are left as they are.
void TCycleDiagram::UpdateBand() {
    const QRegion Band = ChangedBand();
    {
        QPainter Painter(&FBackground);
        Painter.setFont(font());
        Painter.setPen(palette().color(foregroundRole()));
        Painter.setClipRegion(Band);
        DrawBackground(Painter, false);
    }
    {
        QPainter Painter(&FIdealLayer);
        Painter.setClipRegion(Band);
        Painter.setCompositionMode(QPainter::CompositionMode_Source);
        Painter.fillRect(rect(), Qt::transparent);
        Painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        if (FHasIdeal) {
            Painter.setRenderHint(QPainter::Antialiasing);
            Painter.setClipRect(PlotRect().adjusted(-1, -1, 1, 1), Qt::IntersectClip);
            DrawIdeal(Painter, FNextShape.Ideal);
        }
    }
    FBackgroundCycle = FRecorder.CycleVersion();
    FShownShape = FNextShape;
    ++FBandRenders;
}
