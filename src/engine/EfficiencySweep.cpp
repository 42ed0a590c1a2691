/*
 * Finds the engine's efficiency at evenly spaced compression ratios or ignition advances. For each
 * point a fresh engine first gets the constant settings from HoldSweepSettings, then RunSweepPoint
 * sets the varied parameter and runs one cycle. Start leaves the engine blocked, so an engine
 * serves one point only. SweepHasPoint tells whether live settings fall exactly on a point of a
 * sweep.
 */
#include "engine/EfficiencySweep.h"

#include "runtime/FloatFaults.h"
#include "runtime/Format.h"

#include <cmath>

int SweepPointCount(TSweepKind Kind) {
    switch (Kind) {
    case TSweepKind::Compression:
        return 8;
    case TSweepKind::Advance:
        return 11;
    }
    return 0;
}

namespace {

// Point Index's parameter, as RunSweepPoint sets it.
Extended PointParameter(TSweepKind Kind, int Index) {
    switch (Kind) {
    case TSweepKind::Compression:
        return Extended(Index + 3);
    case TSweepKind::Advance:
        return Index * 0.1L;
    }
    return 0;
}

} // namespace

TSweepSettings SweepSettingsOf(const TCarbEngine& Engine) {
    return {Engine.FCompression, Engine.GetAdvance(), Engine.FThrottle};
}

void HoldSweepSettings(TSweepKind Kind, const TSweepSettings& Settings, TCarbEngine& Engine) {
    FloatGuarded([&] {
        if (Kind == TSweepKind::Advance) {
            Engine.SetCompression(Settings.Compression);
        } else {
            // SetAdvance ignores a value outside 0..1; the engine then keeps the advance it had.
            Engine.SetAdvance(Settings.Advance);
        }
        Engine.FThrottle = Settings.Throttle;
    });
}

bool SweepHasPoint(TSweepKind Kind, const TSweepSettings& Held, const TSweepSettings& Live,
                   int& Index) {
    const bool Compression = Kind == TSweepKind::Compression;
    const bool SameHeld =
        Live.Throttle == Held.Throttle &&
        (Compression ? Live.Advance == Held.Advance : Live.Compression == Held.Compression);
    const Extended Own = Compression ? Live.Compression - 3 : Live.Advance * 10;
    // The negated range test also turns away a NaN, and it bounds Own before the conversion to
    // int.
    if (!SameHeld || !(Own > -0.5L && Own < SweepPointCount(Kind) - 0.5L)) {
        return false;
    }
    const int Nearest = static_cast<int>(std::lround(static_cast<double>(Own)));
    const Extended Parameter = Compression ? Live.Compression : Live.Advance;
    // The match must be exact: ratio 6.4 gives Own 3.4 and Nearest 3, whose parameter 6 differs,
    // so Index stays untouched.
    if (PointParameter(Kind, Nearest) != Parameter) {
        return false;
    }
    Index = Nearest;
    return true;
}

TSweepPoint RunSweepPoint(TSweepKind Kind, int Index, TCarbEngine& Engine) {
    return FloatGuarded([&] {
        TSweepPoint Point;
        Point.X = Index;
        if (Kind == TSweepKind::Compression) {
            const int Ratio = Index + 3;
            Point.Parameter = Ratio;
            Point.Label = FormatInt(Ratio);
            Engine.SetCompression(Point.Parameter);
        } else {
            // i x 0.1 in extended precision; for i = 10 it is exactly 1, which SetAdvance takes.
            Point.Parameter = PointParameter(Kind, Index);
            Point.Label = FormatInt(Index * 10) + "%";
            Engine.SetAdvance(Point.Parameter);
        }
        Point.Started = Engine.Start();
        Point.Efficiency = Engine.FEfficiency;
        // A stalled run counts as 0 here, while Efficiency still shows what the engine held.
        Point.Value = Point.Started ? Round(Point.Efficiency * 100) : 0;
        return Point;
    });
}
