#pragma once

// What watches the running engine: the classroom tools (recording, the cycle window, the
// journal) hang on this, so the specified handlers stay as they are.

class TBenchEngine;
class TCarbEngine;
struct TEngineOptions;

class TEngineObserver {
public:
    virtual ~TEngineObserver() = default;
    // After every call of Process the window makes.
    virtual void EngineStepped(const TCarbEngine& Engine) = 0;
    // At the end of every stroke change of the running engine, after the main window's own
    // reaction.
    virtual void EngineStrokeEntered(const TCarbEngine&) {}
    // After every observer has seen that stroke change: for a setting that takes effect at a
    // stroke, so that no observer sees the change before the stroke that brings it.
    virtual void EngineStrokeSettled(const TCarbEngine&) {}
    // The running engine has been replaced by a fresh one (reset).
    virtual void EngineReplaced(const TCarbEngine&) {}
    // The model options of every engine made from now on have changed (TSimulation::SetOptions):
    // whatever shows them, or sweeps engines made with them, follows here. The running engine
    // keeps its own options until a reset replaces it.
    virtual void EngineOptionsChanged(const TEngineOptions&) {}

    // The test bench, while it is the session's model: the same events of its engine. The
    // windows that show only the other models leave them alone.
    virtual void BenchStepped(const TBenchEngine&) {}
    virtual void BenchStrokeEntered(const TBenchEngine&) {}
    // A cycle has completed (TBenchEngine::LastCycle); the next one has begun.
    virtual void BenchCycleCompleted(const TBenchEngine&) {}
    // A fresh bench engine runs: the bench was chosen, its options changed, or a reset.
    virtual void BenchReplaced(const TBenchEngine&) {}
    // The session has left the bench for the other models (a reset follows).
    virtual void BenchLeft() {}
};
