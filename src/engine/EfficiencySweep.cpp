/*
 * Turns a point index into a compression ratio or an ignition advance, runs the given engine for
 * one cycle with it and packs the outcome for the chart.
 */
#include "engine/EfficiencySweep.h"

#include "runtime/FloatFaults.h"
#include "runtime/Format.h"

int SweepPointCount(TSweepKind Kind) { return Kind == TSweepKind::Compression ? 8 : 11; }

TSweepPoint RunSweepPoint(TSweepKind Kind, int Index, TCarbEngine& Engine) {
    return FloatGuarded([&] {
        TSweepPoint Point;
        Point.X = Index;
        if (Kind == TSweepKind::Compression) {
            // Index 0 gives ratio 3 and index 7 gives 10, matching the count of 8.
            const int Ratio = Index + 3;
            Point.Parameter = Ratio;
            Point.Label = FormatInt(Ratio);
            Engine.SetCompression(Point.Parameter);
        } else {
            // i x 0.1 in extended precision; for i = 10 it is exactly 1, which SetAdvance takes.
            Point.Parameter = Index * 0.1L;
            Point.Label = FormatInt(Index * 10) + "%";
            Engine.SetAdvance(Point.Parameter);
        }
        // The parameter must be set by now: Start runs the whole cycle and leaves the engine
        // blocked.
        Point.Started = Engine.Start();
        Point.Efficiency = Engine.FEfficiency;
        Point.Value = Point.Started ? Round(Point.Efficiency * 100) : 0;
        return Point;
    });
}
