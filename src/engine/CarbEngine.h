#pragma once

// The engine model: one cylinder of ideal gas closed by a crank-slider piston,
// stepped at a fixed time step through the four strokes. SI units throughout (m, m^2, m^3,
// s, K, mol, J, Pa, rad, rad/s). Every real is Extended and every formula keeps its order of
// operations: the published efficiency tables depend on the rounding of each step.

#include "engine/EngineOptions.h"
#include "runtime/Exception.h"
#include "runtime/Extended.h"

#include <cstdint>
#include <functional>

// Stroke numbers; the strokes follow each other 1, 2, 3, 4, 1, ...
enum TStroke : std::uint8_t {
    stNone = 0,
    stIntake = 1,
    stCompression = 2,
    stPower = 3,
    stExhaust = 4,
};

// Raised when an engine that has run Start is asked to step.
class ECarbException : public Exception {
public:
    using Exception::Exception;
};

class TCarbEngine;
class TEngineState;

// Stroke-change notification: called synchronously with the engine at the end of SetStroke.
using TStrokeEvent = std::function<void(TCarbEngine& Sender)>;
using TStepEvent = std::function<void(TCarbEngine& Sender)>;

// The cylinder: geometry, gas state and crank state. Setters take no care of their arguments:
// callers keep the compression ratio above 1 and the crank radius below the rod length.
class TEngine {
public:
    Extended FClearanceVolume = 0; // gas volume at top dead centre (m^3)
    Extended FHeat = 0;            // heat released by one combustion (J)
    Extended FAtmPressure = 0;     // atmospheric pressure (Pa), for reference only
    Extended FStartVolume = 0;     // copy of the clearance volume, for reference only
    Extended FTemperature = 0;     // gas temperature (K)
    Extended FTimeStep = 0;        // length of the step being taken (s)
    Extended FCompression = 0;     // compression ratio, largest over smallest gas volume
    Extended FTotalVolume = 0;     // volume at bottom dead centre for the construction geometry
    Extended FClearanceHeight = 0; // gas column above the piston at top dead centre (m)
    Extended FAngle = 0;           // crank angle (rad), 0 at TDC starting intake, one cycle 4 pi
    Extended FOmega = 0;           // crank speed (rad/s)
    Extended FInertia = 0;         // divides the crank torque term into angular acceleration
    Extended FEfficiency = 0;      // efficiency of the last completed power stroke (fraction)
    Extended FPistonArea = 0;      // m^2
    Extended FEnergy = 0;          // internal energy of the gas (J)
    Extended FMoles = 0;           // amount of gas (mol)
    Extended FRadius = 0;          // crank radius (m); the piston stroke is twice it
    Extended FRodLength = 0;       // connecting-rod length (m)

    explicit TEngine(TEngineOptions Options = {});
    virtual ~TEngine() = default;
    TEngine(const TEngine&) = delete;
    TEngine& operator=(const TEngine&) = delete;

    // Keeps bore and stroke; only the clearance follows the new ratio (Value > 1).
    void SetCompression(Extended Value);
    void SetHeat(Extended Value);
    // Recomputes clearance, piston area and clearance volume (0 < Value < FRodLength).
    void SetRadius(Extended Value);
    void SetTemperature(Extended Value);
    void SetTimeStep(Extended Value);

    // Fraction of the stroke from bottom dead centre: 1 at TDC, 0 at BDC.
    Extended GetPistonPos() const;
    // Current gas volume (m^3).
    Extended GetVolume() const;
    // Current gas pressure from the ideal-gas law (Pa).
    Extended GetPressure() const;

    // Advances by Dt seconds. Here: changes nothing and returns true.
    virtual bool Process(Extended Dt);
    // Resets temperature, energy and crank angle. Here: returns false.
    virtual bool Start();

    // The model and gas given at construction; they never change.
    const TEngineOptions& Options() const { return FOptions; }

protected:
    // k = Cv / R of the gas: the energy of n moles at T is ((n k) R) T.
    Extended GasK() const { return FGasK; }

private:
    TEngineOptions FOptions;
    Extended FGasK;
};

class TCarbEngine : public TEngine {
public:
    TStroke FStroke = stNone;
    Extended FForce = 0;          // gas force on the piston in the current step (N)
    Extended FFullCharge = 0;     // fresh charge that fills FTotalVolume (mol)
    Extended FCycleStartTime = 0; // simulated time of the last measured intake entry (s)
    Extended FTime = 0;           // simulated time, the sum of all step lengths (s)
    Extended FPeriod = 0;         // duration of the last complete cycle (s); 1 until one completes
    TStrokeEvent FOnStroke;
    // Called after every step that completed, also the steps Start takes; not after a step that
    // faulted or was refused.
    TStepEvent FOnStep;
    Extended FAdvance = 0;       // ignition once the piston position exceeds 1 - FAdvance (0..1)
    bool FBlocked = false;       // set by Start; Process then refuses to step
    Extended FBurnEnergy = 0;    // gas energy right after the last combustion (J)
    Extended FExhaustEnergy = 0; // gas energy when the last exhaust began (J)
    // Gas temperature as the last exhaust valve opened, before the refined model's blowdown (K):
    // the ideal cycle's T4, the same figure in both models.
    Extended FExhaustTemperature = 0;
    Extended FThrottle = 0; // accelerator factor on the heat of combustion (0.1..1)
    // With exact adiabats only (0 in the specified model): the work the gas did on the piston in
    // the last step's motion (J), the energy drop of a compression or power step, the pressure at
    // the start of the motion times the volume change of an intake or exhaust step.
    Extended FStepWork = 0;

    static constexpr Extended StepLength = 5e-7L; // the fixed step of Start and of the window
    static constexpr Extended StartOmega = 25120;
    static constexpr Extended OmegaCap = 30000;

    explicit TCarbEngine(TEngineOptions Options = {});

    // Entry action of Value, then FStroke := Value, then the notification; on every call.
    // A floating-point fault is raised with every field as before the call.
    void SetStroke(TStroke Value);
    // 1 for a cycle period above 0.0002 s, otherwise -0.2.
    Extended GetBurnFactor() const;
    // Stores Value only when 0 <= Value <= 1.
    void SetAdvance(Extended Value);
    Extended GetAdvance() const;
    void SetOnStroke(TStrokeEvent Handler);

    // One step of Dt seconds. Raises ECarbException, changing nothing, once Start has run;
    // raises a floating-point fault the step flagged with every field as before the step
    // (notifications sent before the fault stay sent). Returns true.
    bool Process(Extended Dt) override;
    // Resets, enters intake and steps one whole cycle at StepLength: true when it completed,
    // false when the crank stalled. Leaves the engine blocked either way, also when a fault
    // ends the run: the faulting step (or the reset and intake entry) is undone, then blocked.
    bool Start() override;

protected:
    // The bare step of Process, without the blocked test or the fault check; protected so that
    // a benchmark can time the same work unguarded.
    void Step(Extended Dt);
    // The crank memo's validation around a step, as Process does it: forget what an unfinished
    // step kept before the step, keep what the step kept once it completed. Protected so that a
    // benchmark's twin runs the same memo.
    void ForgetPendingCrank() { FCrank.Pending = false; }
    void KeepPendingCrank() { FCrank.Valid = FCrank.Valid || FCrank.Pending; }

private:
    // The undo record of the guard now running, or null: a stroke notification first completes it.
    TEngineState* FUndo = nullptr;

    // Runs Work under a fault guard; a fault puts every field back as it was before Work, then
    // propagates. Notifications that Work already sent stay sent.
    template <class F> void RunUndoable(F&& Work);

    // The crank at one angle, kept from the step that computed it for the next step, which
    // starts at that angle unless something moved the crank between: the same arguments give
    // the same bits, so reusing them changes nothing. Only a step that completed without a
    // fault validates what it kept.
    struct TCrankMemo {
        Extended Angle = 0, Radius = 0, RodLength = 0; // the arguments
        Extended Travel = 0, SinAngle = 0;             // PistonTravel and Sin of Angle
        bool Valid = false;                            // kept by a step that completed
        bool Pending = false;                          // kept by the step under way
    };
    TCrankMemo FCrank;

    // Piston travel from top dead centre at crank angle Theta: 0 at TDC, 2R at BDC.
    Extended PistonTravel(Extended Theta) const;
    // PistonTravel(FAngle), with Sin(FAngle) in SinAngle, from the memo when it holds them.
    Extended TravelHere(Extended& SinAngle);
    // PistonTravel(FAngle) computed afresh and kept, pending validation, for the next step.
    Extended TravelKept();
    // Position inside the cycle, 0 .. 4 pi for a non-negative angle.
    Extended CyclePhase() const;
    void EnterIntake();
    void EnterPower();
    void EnterExhaust();
    // With free exhaust: the gas expands at once to atmospheric pressure as the exhaust opens.
    void Blowdown();
    template <bool Exact> void DoFlow(Extended WindowLow, Extended WindowHigh, TStroke Next);
    template <bool Exact>
    void DoGas(Extended WindowLow, Extended WindowHigh, TStroke Next, bool CapOmega);
    // The stroke's integrator, Exact with exact adiabats; chosen once per step, by Step.
    template <bool Exact> void StepStroke();
    // SetStroke's work, inside a guard that is already running.
    void ApplyStroke(TStroke Value);
};
