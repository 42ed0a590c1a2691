// The cycle recorder on the test bench: the samples of the bench's crank steps.
#include "analysis/CycleRecorder.h"

void TCycleRecorder::ResetBench(const TBenchEngine& Engine) {
    FCurrent = TCycleRecord{};
    FLast = TCycleRecord{};
    FCurrent.Samples.reserve(BenchModel::StepsPerCycle + 1);
    FHasLast = false;
    FClosing = false;
    FRecording = true;
    // The bench methods never read the angle or the energy, so both stay 0; volume and pressure
    // serve CurrentVolume and CurrentPressure.
    FBefore = TBefore{Engine.Volume(), Engine.Pressure(), 0, 0};
    ++FVersion;
    ++FCycleVersion;
}

void TCycleRecorder::BenchStepped(const TBenchEngine& Engine) {
    FCurrent.Samples.push_back(
        {Engine.Volume(), Engine.Pressure(), Engine.Temperature(), Engine.Stroke()});
    FBefore = TBefore{Engine.Volume(), Engine.Pressure(), 0, 0};
    ++FVersion;
}

void TCycleRecorder::BenchCycleCompleted(const TBenchEngine& Engine) {
    const TBenchCycle& Cycle = Engine.LastCycle();
    FLast = std::move(FCurrent);
    TCycleMarks& Marks = FLast.Marks;
    Marks.Ratio = Cycle.Settings.Compression;
    const TBenchGeometry Geometry = BenchGeometry(Cycle.Settings.Compression);
    // Volume at bottom dead centre, from the completed cycle's own compression setting.
    Marks.MaxVolume = Geometry.Clearance + Geometry.Displacement;
    Marks.PvWork = Cycle.NetWork;
    Marks.PumpingWork = Cycle.PumpingWork;
    Marks.Efficiency = Cycle.BrakeEfficiency;
    FHasLast = true;
    // A new record replaces the moved-from one before the closing step's BenchStepped arrives, so
    // that step's sample becomes the first of the next cycle rather than the last of this one.
    FCurrent = TCycleRecord{};
    FCurrent.Samples.reserve(BenchModel::StepsPerCycle + 1);
    ++FVersion;
    ++FCycleVersion;
}
