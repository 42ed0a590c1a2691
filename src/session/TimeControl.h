#pragma once

// Whether the frame tick runs, and how many engine steps it takes: running, paused, one step,
// or running until the engine enters its next stroke. The tick consults it; the menu, keys and
// tool buttons drive it.

#include "session/EngineObserver.h"

#include <functional>

class TTimeControl : public TEngineObserver {
public:
    enum class TMode { Running, Paused, Stepping, RunToStroke };

    TMode Mode() const { return FMode; }
    // Paused, as the window shows it: a step or a run to the next stroke is not a pause.
    bool Paused() const { return FMode == TMode::Paused; }

    void Pause();
    void Resume();
    void TogglePause();
    // Asks for one tick, then a pause; the caller runs that tick.
    void RequestStep();
    // Runs ticks until the engine has entered its next stroke, then pauses.
    void RunToNextStroke();
    // While paused: one tick that draws the engine as it stands, taking no step (a reset
    // shows its start frame), and stays paused.
    void RequestRedraw();

    // The tick's questions, in the order it asks them.
    bool TickWanted() const { return FMode != TMode::Paused || FRedraw; }
    // Engine steps for this tick: the Speed setting, at least one when stepping.
    int StepsFor(int Speed) const;
    // After each engine step: true once a run to the next stroke has arrived.
    bool StopStepping() const { return FMode == TMode::RunToStroke && FArrived; }
    // After a presented frame.
    void TickDone();
    // A tick failed (its report follows): the simulation waits for the user.
    void TickFailed();

    void EngineStepped(const TCarbEngine&) override {}
    void EngineStrokeEntered(const TCarbEngine&) override;
    void EngineReplaced(const TCarbEngine&) override { FArrived = false; }
    void BenchStrokeEntered(const TBenchEngine&) override;
    void BenchReplaced(const TBenchEngine&) override { FArrived = false; }

    // Called whenever Mode changes (the window's pause display).
    std::function<void()> OnChange;

private:
    void SetMode(TMode Mode);

    TMode FMode = TMode::Running;
    bool FArrived = false;
    bool FRedraw = false;
};
