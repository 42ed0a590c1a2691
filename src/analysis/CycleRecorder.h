#pragma once

// The cycle recorder: watches an engine after every step and at every stroke change and keeps
// the states of the cycle in progress and of the last complete one. A cycle runs from an intake
// entry to the next; like Start, it owns the steps from the one after its intake entry up to the
// one in which the next intake begins, so that a fresh cycle has Start's 1001 samples.

#include "engine/CarbEngine.h"
#include "engine/bench/BenchEngine.h"

#include <cstdint>
#include <functional>
#include <vector>

// The gas after one step: volume (m^3), pressure (Pa), temperature (K) and the stroke the step
// ended in.
struct TCycleSample {
    Extended Volume = 0;
    Extended Pressure = 0;
    Extended Temperature = 0;
    TStroke Stroke = stNone;
};

// What the stroke entries of one cycle showed, and the loop's integrals (J).
struct TCycleMarks {
    bool SawCompression = false;
    bool SawPower = false;
    bool SawExhaust = false;
    bool CompressionStepped = false; // a step ran between the compression entry and ignition
    Extended CompressionEnergy = 0;  // FEnergy at the compression entry
    Extended CompressionTemperature = 0;
    Extended EnergyBeforeBurn = 0; // FEnergy just before the power entry's heat
    Extended BurnEnergy = 0;       // FBurnEnergy, the gas energy just after it
    Extended ExhaustEnergy = 0;    // FExhaustEnergy
    Extended Efficiency = 0;       // FEfficiency at the exhaust entry
    Extended Moles = 0;            // the charge compressed and burnt (mol)
    Extended Ratio = 0;            // FCompression
    Extended MaxVolume = 0;        // the cylinder at bottom dead centre (m^3)
    Extended PvWork = 0;           // sum of each step's work: see TCycleRecorder::Stepped
    TEngineOptions Options;        // the model and gas of the engine that burnt the charge
    Extended PumpingWork = 0;      // the part of PvWork from steps ending in intake or exhaust
};

struct TCycleRecord {
    std::vector<TCycleSample> Samples;
    TCycleMarks Marks;
};

class TCycleRecorder {
public:
    TCycleRecorder();

    // Forgets both cycles. An engine standing at its first intake entry (time 0) starts the
    // cycle in progress at once; any other engine is recorded from its next intake entry.
    void Reset(const TCarbEngine& Engine);
    // After every Process call.
    void Stepped(const TCarbEngine& Engine);
    // At the end of every SetStroke.
    void StrokeEntered(const TCarbEngine& Engine);

    // The test bench's engine instead: recorded from its cycle's start, a sample after each
    // crank step; a completed cycle (BenchCycleCompleted, before the step's BenchStepped) becomes
    // the last one. Its marks hold the ratio, the cylinder and the loop's works; the charge is
    // left 0, so no balance nor ideal cycle of the other models is made of it.
    void ResetBench(const TBenchEngine& Engine);
    void BenchStepped(const TBenchEngine& Engine);
    void BenchCycleCompleted(const TBenchEngine& Engine);

    // Empty until an intake entry has been seen.
    const TCycleRecord& InProgress() const { return FCurrent; }
    bool HasComplete() const { return FHasLast; }
    // Meaningful only when HasComplete.
    const TCycleRecord& LastComplete() const { return FLast; }
    // Grows with every event; a viewer redraws when it has changed.
    std::uint64_t Version() const { return FVersion; }
    // Grows with every completed cycle and every reset.
    std::uint64_t CycleVersion() const { return FCycleVersion; }
    // The latest state seen: volume (m^3) and pressure (Pa).
    Extended CurrentVolume() const { return FBefore.Volume; }
    Extended CurrentPressure() const { return FBefore.Pressure; }

private:
    struct TBefore {
        Extended Volume = 0;
        Extended Pressure = 0;
        Extended Angle = 0;
        Extended Energy = 0;
    };

    TCycleRecord FCurrent;
    TCycleRecord FLast;
    // The state the next step's motion starts from: after the last step, and after any stroke
    // entry made since, before that motion.
    TBefore FBefore;
    bool FHasLast = false;
    bool FRecording = false;
    bool FClosing = false; // the intake entry came; the step carrying it ends the cycle
    std::uint64_t FVersion = 0;
    std::uint64_t FCycleVersion = 0;

    static Extended PressureAt(const TCarbEngine& Engine, Extended Volume);
    static Extended StepPvWork(const TBefore& MotionStart, Extended Volume);
    bool EnteredBeforeMotion(const TCarbEngine& Engine) const;
    // The refined model's work of the step just taken: what the engine itself computed.
    static Extended RefinedStepWork(const TCarbEngine& Engine);
    void Remember(const TCarbEngine& Engine, Extended Volume, Extended Pressure);
    void BeginCycle();
    void MarkPower(const TCarbEngine& Engine);
};

// One fresh engine of Options, configured by Configure, run through one cycle by Start with a
// recorder attached. Start's result and its Process calls, the engine's efficiency and the
// recorder.
struct TRecordedStart {
    bool Started = false;
    long Calls = 0;
    Extended Efficiency = 0;
    TCycleRecorder Recorder;
};
TRecordedStart RecordStart(const std::function<void(TCarbEngine&)>& Configure,
                           TEngineOptions Options = {});
