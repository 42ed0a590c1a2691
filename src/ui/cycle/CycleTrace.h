#pragma once

// A cycle's samples as the polylines the cycle diagram strokes: one per run of steps in one
// stroke, each from the last point of the run before it, without the points that lie within a
// small fraction of a pixel of the line drawn past them. A stroke a pixel or two wide moves by no
// more than that fraction there, which no pixel shows; most of a cycle's thousand points go
// (the intake and exhaust lines are nearly straight), and with them most of the stroking.
//
// Whether a point is left out depends only on the points up to the one after it, so a trace fed
// the samples of a growing cycle tick by tick holds the same points as one made of all of them at
// once: a redraw of only what a tick changed gives the picture drawn afresh.

#include "analysis/CycleRecorder.h"

#include <QPointF>
#include <QPolygonF>
#include <QRectF>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct TTraceRun {
    TStroke Stroke = stNone;
    QPolygonF Points;
};

class TCycleTrace {
public:
    // Where a sample lands (widget coordinates), and what that depends on: when the key changes
    // the trace is made again.
    using TMap = std::function<QPointF(const TCycleSample&)>;
    struct TKey {
        std::uint64_t Cycle = ~std::uint64_t{0}; // the recorder's cycle the samples are of
        QRectF Plot;
        double MaxLitres = 0;
        double MaxAtmospheres = 0;
        qreal Tolerance = 0; // how far a left-out point may lie from the line; < 0 keeps them all
        bool operator==(const TKey&) const = default;
    };

    // Takes the samples added since the last call, or all of them again for another key or fewer
    // samples than before.
    void Update(const std::vector<TCycleSample>& Samples, const TKey& Key, const TMap& Map);
    const TKey& Key() const { return FKey; }
    // The runs, the last one ending at the latest sample.
    const std::vector<TTraceRun>& Runs() const { return FRuns; }
    // Where every sample landed.
    const std::vector<QPointF>& Points() const { return FMapped; }
    // The last sample kept before the latest one: more samples change the trace only from there.
    std::size_t TailStart() const { return FAnchor; }

private:
    TKey FKey;
    TCycleSample FLast;           // the latest sample taken, to tell a cycle begun afresh
    std::vector<QPointF> FMapped; // every sample's point
    std::vector<TStroke> FStrokes;
    std::vector<TTraceRun> FRuns; // the decided points, then the latest sample's
    std::size_t FDecided = 0;     // the samples before it are kept or left out for good
    std::size_t FAnchor = 0;      // the last sample kept for good
    bool FTail = false;           // the last run ends at a point not yet decided
    // The directions from the anchor, as angles from the first skipped point's, in which a chord
    // passes within the tolerance of every point skipped since, and the farthest of those.
    struct TCone {
        bool Aimed = false; // a skipped point lies beyond the tolerance from the anchor
        QPointF Axis;
        qreal Low = 0;
        qreal High = 0;
        qreal Farthest = 0;
    } FCone;

    void Decide(std::size_t Index);
    void Narrow(const QPointF& Point);
    bool Within(const QPointF& Point) const;
    void Anchor(std::size_t Index);
};
