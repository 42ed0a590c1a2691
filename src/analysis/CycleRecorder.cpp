#include "analysis/CycleRecorder.h"

#include "runtime/FloatFaults.h"

#include <utility>

namespace {

// A fresh cycle takes 1001 steps; room for a slow one without reallocating.
constexpr std::size_t ExpectedSamples = 1100;
constexpr Extended GasConstant = 8.31L;

} // namespace

TRecordedStart RecordStart(const std::function<void(TCarbEngine&)>& Configure,
                           TEngineOptions Options) {
    TRecordedStart Run;
    TCarbEngine Engine(Options);
    // The recorder is fed after every step that Start takes.
    Engine.SetOnStroke([&Run](TCarbEngine& Sender) { Run.Recorder.StrokeEntered(Sender); });
    Engine.FOnStep = [&Run](TCarbEngine& Sender) {
        ++Run.Calls;
        FloatGuarded([&] { Run.Recorder.Stepped(Sender); });
    };
    FloatGuarded([&] {
        Configure(Engine);
        Run.Started = Engine.Start();
    });
    Run.Efficiency = Engine.FEfficiency;
    return Run;
}

TCycleRecorder::TCycleRecorder() {
    FCurrent.Samples.reserve(ExpectedSamples);
    FLast.Samples.reserve(ExpectedSamples);
}

void TCycleRecorder::Reset(const TCarbEngine& Engine) {
    FCurrent = TCycleRecord{};
    FLast = TCycleRecord{};
    FCurrent.Samples.reserve(ExpectedSamples);
    FHasLast = false;
    FClosing = false;
    FRecording = Engine.FStroke == stIntake && Engine.FTime == 0;
    Remember(Engine, Engine.GetVolume(), Engine.GetPressure());
    ++FVersion;
    ++FCycleVersion;
}

void TCycleRecorder::Remember(const TCarbEngine& Engine, Extended Volume, Extended Pressure) {
    FBefore = TBefore{Volume, Pressure, Engine.FAngle, Engine.FEnergy};
}

void TCycleRecorder::BeginCycle() {
    FCurrent.Samples.clear();
    FCurrent.Marks = TCycleMarks{};
    FRecording = true;
    FClosing = false;
}

// GetPressure's own formula on the volume already at hand: one crank-geometry evaluation per
// step instead of two (the tests hold it to GetPressure bit for bit).
Extended TCycleRecorder::PressureAt(const TCarbEngine& Engine, Extended Volume) {
    return ((Engine.FMoles * GasConstant) * Engine.FTemperature) / Volume;
}

// With exact adiabats the engine integrates each stroke exactly; the loop's area is the sum of what
// it computed, so that the loop agrees with the energy balance (the energy drop over a compression
// or power motion, the pressure at the start of an intake or exhaust motion times its volume
// change).
Extended TCycleRecorder::RefinedStepWork(const TCarbEngine& Engine) { return Engine.FStepWork; }

void TCycleRecorder::Stepped(const TCarbEngine& Engine) {
    const Extended Volume = Engine.GetVolume();
    const Extended Pressure = PressureAt(Engine, Volume);
    if (FRecording) {
        const Extended Work =
            Engine.Options().ExactAdiabats ? RefinedStepWork(Engine) : StepPvWork(FBefore, Volume);
        TCycleMarks& Marks = FCurrent.Marks;
        Marks.PvWork += Work;
        if (Engine.FStroke == stIntake || Engine.FStroke == stExhaust) {
            Marks.PumpingWork += Work;
        }
        if (Marks.SawCompression && !Marks.SawPower) {
            Marks.CompressionStepped = true;
        }
        FCurrent.Samples.push_back({Volume, Pressure, Engine.FTemperature, Engine.FStroke});
    }
    Remember(Engine, Volume, Pressure);
    if (FClosing) {
        std::swap(FLast, FCurrent);
        FHasLast = true;
        BeginCycle();
        ++FCycleVersion;
    }
    ++FVersion;
}

void TCycleRecorder::StrokeEntered(const TCarbEngine& Engine) {
    TCycleMarks& Marks = FCurrent.Marks;
    switch (Engine.FStroke) {
    case stIntake:
        if (FRecording && !FCurrent.Samples.empty()) {
            FClosing = true;
        } else {
            BeginCycle();
        }
        break;
    case stCompression:
        Marks.SawCompression = true;
        Marks.CompressionEnergy = Engine.FEnergy;
        Marks.CompressionTemperature = Engine.FTemperature;
        break;
    case stPower:
        MarkPower(Engine);
        break;
    case stExhaust:
        Marks.SawExhaust = true;
        Marks.ExhaustEnergy = Engine.FExhaustEnergy;
        Marks.Efficiency = Engine.FEfficiency;
        break;
    case stNone:
        break;
    }
    if (EnteredBeforeMotion(Engine)) {
        Remember(Engine, Engine.GetVolume(), Engine.GetPressure());
    }
    ++FVersion;
}

// An entry at the start of a step (or between steps) comes before the step's motion; ignition
// by the advance comes at the end of a step, after it: the crank has turned since the state the
// step started from.
bool TCycleRecorder::EnteredBeforeMotion(const TCarbEngine& Engine) const {
    return Engine.FAngle == FBefore.Angle;
}

// pv_work's rule: each step's volume change times the pressure when its motion begins, after
// every stroke entry made before that motion (at the start of the step, or at the end of the
// previous one). That is the pressure the model's own gas steps integrate with.
Extended TCycleRecorder::StepPvWork(const TBefore& MotionStart, Extended Volume) {
    return MotionStart.Pressure * (Volume - MotionStart.Volume);
}

void TCycleRecorder::MarkPower(const TCarbEngine& Engine) {
    TCycleMarks& Marks = FCurrent.Marks;
    Marks.SawPower = true;
    Marks.BurnEnergy = Engine.FBurnEnergy;
    if (EnteredBeforeMotion(Engine)) {
        // Ignition at the start of a step or between steps: the energy before it was seen.
        Marks.EnergyBeforeBurn = FBefore.Energy;
    } else {
        // Ignition by advance comes after the step's motion, whose energy no one saw: take
        // the entry's own heat, which differs from the rise only by the rounding of the sum.
        Marks.EnergyBeforeBurn =
            Engine.FBurnEnergy - (Engine.GetBurnFactor() * Engine.FHeat) * Engine.FThrottle;
    }
    Marks.Moles = Engine.FMoles;
    Marks.Options = Engine.Options();
    Marks.Ratio = Engine.FCompression;
    Marks.MaxVolume = Engine.FPistonArea * (Engine.FClearanceHeight + Engine.FRadius * 2);
}
