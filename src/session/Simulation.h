#pragma once

// The running simulation every window shares: the engine, the time control, the settings that
// shape a fresh engine, and the observers with the one place that tells them what the engine
// did. The main window is one view of it; the chart, the cycle window, the journal and the
// recording are others.

#include "engine/CarbEngine.h"
#include "engine/EngineOptions.h"
#include "engine/bench/BenchEngine.h"
#include "session/TimeControl.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TEngineObserver;

class TSimulation {
public:
    // The running engine is made at once, standing before its first intake entry.
    explicit TSimulation(TEngineOptions Options = {});
    ~TSimulation();
    TSimulation(const TSimulation&) = delete;
    TSimulation& operator=(const TSimulation&) = delete;

    // The running engine; a reset replaces it. Its fields are public, as the windows read them.
    std::unique_ptr<TCarbEngine> FEngine;
    // Whether the frame tick runs and how many steps it takes. It watches the engine.
    TTimeControl Time;
    // The model options of the next fresh engine (the chart's engines take them too).
    const TEngineOptions& Options() const { return FOptions; }
    // The one way the options change: when Options differ from those in force, every observer
    // hears EngineOptionsChanged, and true is returned; the running engine is left as it is
    // until the next Reset. Equal options change nothing and return false.
    bool SetOptions(const TEngineOptions& Options);

    // The main window's own reactions. OnStroke comes before any observer hears of the stroke;
    // OnFresh after every observer's EngineReplaced, before the fresh engine's first intake
    // entry; OnCompressionTaken when an intake entry has taken a new compression ratio.
    std::function<void(TCarbEngine& Sender)> OnStroke;
    std::function<void()> OnFresh;
    std::function<void()> OnCompressionTaken;
    // The bench's stroke change, before any observer hears of it.
    std::function<void(const TBenchEngine& Sender)> OnBenchStroke;

    // Observers are not owned; one must be removed before it is destroyed, and none while the
    // observers are being told of an event.
    void AddObserver(TEngineObserver* Observer);
    void RemoveObserver(TEngineObserver* Observer);
    const std::vector<TEngineObserver*>& Observers() const { return FObservers; }

    // The running engine's first intake entry, once the windows watching it are ready.
    void EnterFirstIntake();
    // One step of Dt seconds of the running engine, then every observer's EngineStepped.
    void Step(Extended Dt);
    // A fresh engine with the model options, advance and throttle in force; the observers hear
    // EngineReplaced, then OnFresh runs, then the engine enters intake, where it takes the
    // compression ratio in force.
    void Reset();

    // The advance (0..1) and throttle (0.1..1) of the running engine and of every fresh one.
    void SetAdvance(Extended Value);
    void SetThrottle(Extended Value);
    Extended Advance() const { return FAdvance; }
    Extended Throttle() const { return FThrottle; }

    // The compression ratio takes effect at the running engine's next intake entry, after
    // every observer has seen that entry, so the cycle the entry closes keeps its own ratio.
    void ChooseCompression(Extended Ratio);
    Extended WantedCompression() const { return FWantedCompression; }
    // Gives the running engine, which has just entered intake, the wanted ratio now.
    void TakeCompressionNow();

    // The test bench as the model. While it is chosen the session steps its engine instead of
    // FEngine (which stands as it was, unstepped, for the windows that read it) and tells the
    // observers of it through their Bench events; the advance bar then sets the spark advance
    // (BenchAdvance) and the throttle bar the intake pressure (BenchThrottle). Choosing options
    // (or leaving with none) is followed by the caller's reset.
    const TBenchEngine* Bench() const { return FBench.get(); }
    bool BenchChosen() const { return FBenchOptions.has_value(); }
    // The bench's options, chosen or the last ones chosen (the defaults before any).
    const TBenchOptions& BenchOptions() const { return FLastBench; }
    // True when the choice changed what is in force.
    bool ChooseBench(std::optional<TBenchOptions> Options);
    // The settings the bars and the compression ratio give the bench now.
    TBenchSettings BenchSettings() const;
    // The advance (0..1 of the bar) as degrees before top dead centre, 0..60; the throttle
    // (0.1..1) as the intake pressure in atmospheres, held at the bench's lowest, 0.3.
    static double BenchAdvance(Extended Advance);
    static double BenchThrottle(Extended Throttle);

private:
    std::vector<TEngineObserver*> FObservers;
    TEngineOptions FOptions;
    Extended FAdvance;
    Extended FThrottle;
    Extended FWantedCompression;
    // A choice (or a fresh engine) waits for the next intake entry. Otherwise the engine's ratio
    // is left as it is: untouched, the setting never changes an engine.
    bool FCompressionPending = false;

    std::optional<TBenchOptions> FBenchOptions;
    TBenchOptions FLastBench;
    std::unique_ptr<TBenchEngine> FBench;

    void BindEngine();
    void StrokeEntered(TCarbEngine& Sender);
    void StepBench();
    void ResetBench();
};
