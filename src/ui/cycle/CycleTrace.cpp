#include "ui/cycle/CycleTrace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// At most this many points in a row are left out, so that what a tick changes reaches back over
// at most this many samples.
constexpr std::size_t MaxSpan = 256;

} // namespace

void TCycleTrace::Update(const std::vector<TCycleSample>& Samples, const TKey& Key,
                         const TMap& Map) {
    const std::size_t Taken = FMapped.size();
    const bool Same = Key == FKey && Samples.size() >= Taken &&
                      (Taken == 0 || (Samples[Taken - 1].Volume == FLast.Volume &&
                                      Samples[Taken - 1].Pressure == FLast.Pressure));
    if (!Same) {
        *this = TCycleTrace();
        FKey = Key;
    }
    if (Samples.size() == FMapped.size()) {
        return;
    }
    if (FTail) {
        FRuns.back().Points.removeLast();
        FTail = false;
    }
    for (std::size_t I = FMapped.size(); I < Samples.size(); ++I) {
        FMapped.push_back(Map(Samples[I]));
        FStrokes.push_back(Samples[I].Stroke);
    }
    FLast = Samples.back();
    while (FDecided + 1 < FMapped.size()) {
        Decide(FDecided);
        ++FDecided;
    }
    if (FMapped.size() >= 2) {
        FRuns.back().Points << FMapped.back();
        FTail = true;
    }
}

// Each step's segment is in the colour of the stroke it ended in: a run ends at the last sample
// of its stroke, where the next one begins. Inside a run a point is left out while the chord from
// the last kept point to the one after it passes within the tolerance of every point it skips.
void TCycleTrace::Decide(std::size_t Index) {
    if (Index == 0) {
        FRuns.push_back({FStrokes[1], QPolygonF{FMapped[0]}});
        Anchor(0);
        return;
    }
    if (FStrokes[Index + 1] != FStrokes[Index]) {
        FRuns.back().Points << FMapped[Index];
        FRuns.push_back({FStrokes[Index + 1], QPolygonF{FMapped[Index]}});
        Anchor(Index);
        return;
    }
    if (FKey.Tolerance >= 0 && Index - FAnchor < MaxSpan) {
        Narrow(FMapped[Index] - FMapped[FAnchor]);
        if (Within(FMapped[Index + 1] - FMapped[FAnchor])) {
            return;
        }
    }
    FRuns.back().Points << FMapped[Index];
    Anchor(Index);
}

void TCycleTrace::Anchor(std::size_t Index) {
    FAnchor = Index;
    FCone = TCone();
}

// A ray from the anchor passes within the tolerance of Point (from the anchor, at a distance D)
// when its direction is within asin(tolerance / D) of Point's.
void TCycleTrace::Narrow(const QPointF& Point) {
    const qreal Distance = std::hypot(Point.x(), Point.y());
    FCone.Farthest = std::max(FCone.Farthest, Distance);
    if (Distance <= FKey.Tolerance) {
        return;
    }
    if (!FCone.Aimed) {
        FCone = {true, Point / Distance, -std::numbers::pi, std::numbers::pi, FCone.Farthest};
    }
    const QPointF& Axis = FCone.Axis;
    const qreal Angle =
        std::atan2(Axis.x() * Point.y() - Axis.y() * Point.x(), QPointF::dotProduct(Axis, Point));
    const qreal Spread = std::asin(FKey.Tolerance / Distance);
    FCone.Low = std::max(FCone.Low, Angle - Spread);
    FCone.High = std::min(FCone.High, Angle + Spread);
}

// The chord to End passes within the tolerance of every point skipped: its direction is inside
// the cone, and it reaches as far as the farthest of them, so each lies beside it, not beyond.
bool TCycleTrace::Within(const QPointF& End) const {
    const qreal Length = std::hypot(End.x(), End.y());
    if (Length < FCone.Farthest) {
        return false;
    }
    if (!FCone.Aimed) {
        return true; // every point skipped is within the tolerance of the anchor
    }
    const QPointF& Axis = FCone.Axis;
    const qreal Angle =
        std::atan2(Axis.x() * End.y() - Axis.y() * End.x(), QPointF::dotProduct(Axis, End));
    return FCone.Low <= Angle && Angle <= FCone.High;
}
