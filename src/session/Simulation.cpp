/*
 * Keeps one carburettor engine and, when chosen, a bench engine, steps whichever is the model and
 * passes its events on to the window callbacks and the observers. Settings are held here as well
 * as in the engines, so that a reset can build a fresh engine and hand them over. ChooseBench only
 * records the choice and a following Reset builds the bench engine, while a new compression ratio
 * waits for an intake entry. Observers are told in the order they were added.
 */
#include "session/Simulation.h"

#include "runtime/FloatFaults.h"
#include "session/EngineObserver.h"

#include <algorithm>

// The settings start from the engine's own values, which works because FEngine is declared, and so
// initialised, before them. Time is added first, so it hears each event ahead of later observers.
TSimulation::TSimulation(TEngineOptions Options)
    : FEngine(std::make_unique<TCarbEngine>(Options))
    , FOptions(Options)
    , FAdvance(FEngine->GetAdvance())
    , FThrottle(FEngine->FThrottle)
    , FWantedCompression(FEngine->FCompression) {
    BindEngine();
    AddObserver(&Time);
}

TSimulation::~TSimulation() = default;

void TSimulation::AddObserver(TEngineObserver* Observer) { FObservers.push_back(Observer); }

// Removes every entry equal to the pointer; one that was not added is ignored.
void TSimulation::RemoveObserver(TEngineObserver* Observer) { std::erase(FObservers, Observer); }

// The handler belongs to one engine object, so each replacement must be bound again or its strokes
// go unreported.
void TSimulation::BindEngine() {
    FEngine->SetOnStroke([this](TCarbEngine& Sender) { StrokeEntered(Sender); });
}

void TSimulation::StrokeEntered(TCarbEngine& Sender) {
    if (OnStroke) {
        OnStroke(Sender);
    }
    for (TEngineObserver* Observer : FObservers) {
        Observer->EngineStrokeEntered(Sender);
    }
    for (TEngineObserver* Observer : FObservers) {
        Observer->EngineStrokeSettled(Sender);
    }
    // Runs after both rounds of observers, so they still see the old ratio at this entry. Strokes
    // other than intake leave the choice pending.
    if (FCompressionPending && &Sender == FEngine.get() && Sender.FStroke == stIntake) {
        FCompressionPending = false;
        TakeCompressionNow();
    }
}

bool TSimulation::SetOptions(const TEngineOptions& Options) {
    if (Options == FOptions) {
        return false;
    }
    FOptions = Options;
    for (TEngineObserver* Observer : FObservers) {
        Observer->EngineOptionsChanged(FOptions);
    }
    return true;
}

void TSimulation::EnterFirstIntake() { FEngine->SetStroke(stIntake); }

// Tests the bench engine, not the chosen options: between ChooseBench and Reset the previous model
// goes on stepping.
void TSimulation::Step(Extended Dt) {
    if (FBench) {
        StepBench(); // a crank step: the bench steps by angle, not by time
        return;
    }
    FEngine->Process(Dt);
    for (TEngineObserver* Observer : FObservers) {
        Observer->EngineStepped(*FEngine);
    }
}

void TSimulation::Reset() {
    if (FBenchOptions) {
        ResetBench();
        return;
    }
    FEngine = std::make_unique<TCarbEngine>(FOptions);
    FEngine->SetAdvance(FAdvance);
    FEngine->FThrottle = FThrottle;
    BindEngine();
    FCompressionPending = true; // the fresh engine is built at the default ratio
    for (TEngineObserver* Observer : FObservers) {
        Observer->EngineReplaced(*FEngine);
    }
    if (OnFresh) {
        OnFresh();
    }
    FEngine->SetStroke(stIntake);
}

// FEngine is updated even while the bench runs, so both models follow the bar.
void TSimulation::SetAdvance(Extended Value) {
    FAdvance = Value;
    FEngine->SetAdvance(Value);
    if (FBench) {
        FBench->SetSettings(BenchSettings());
    }
}

void TSimulation::SetThrottle(Extended Value) {
    FThrottle = Value;
    FEngine->FThrottle = Value;
    if (FBench) {
        FBench->SetSettings(BenchSettings());
    }
}

// Going from 9 to 10 and back to 9 before an intake leaves the flag set, but TakeCompressionNow
// then finds the ratios equal and does nothing.
void TSimulation::ChooseCompression(Extended Ratio) {
    if (Ratio != FWantedCompression) {
        FWantedCompression = Ratio;
        FCompressionPending = true;
    }
    if (FBench) {
        FBench->SetSettings(BenchSettings()); // at the next cycle's start
    }
}

void TSimulation::TakeCompressionNow() {
    FCompressionPending = false;
    TCarbEngine& Engine = *FEngine;
    if (Engine.FCompression == FWantedCompression) {
        return; // untouched, nothing of the cycle changes
    }
    // A floating-point fault in here is thrown as an exception, and OnCompressionTaken is then not
    // called.
    FloatGuarded([&] {
        Engine.SetCompression(FWantedCompression);
        // The charge the intake entry left at top dead centre, for the new clearance.
        Engine.FMoles = Engine.FFullCharge / Engine.FCompression;
    });
    if (OnCompressionTaken) {
        OnCompressionTaken();
    }
}

double TSimulation::BenchAdvance(Extended Advance) {
    return std::clamp(static_cast<double>(Advance), 0.0, 1.0) * BenchMaxAdvance;
}

// A throttle of 0.1 becomes 0.3 for the bench only; FThrottle keeps 0.1 for the next carburettor
// engine.
double TSimulation::BenchThrottle(Extended Throttle) {
    return std::clamp(static_cast<double>(Throttle), 0.3, 1.0);
}

TBenchSettings TSimulation::BenchSettings() const {
    return {.Compression = static_cast<double>(FWantedCompression),
            .Advance = BenchAdvance(FAdvance),
            .Throttle = BenchThrottle(FThrottle)};
}

bool TSimulation::ChooseBench(std::optional<TBenchOptions> Options) {
    if (Options == FBenchOptions) {
        return false;
    }
    const bool Leaving = FBenchOptions && !Options;
    FBenchOptions = Options;
    if (Options) {
        FLastBench = *Options;
    }
    // The bench engine is destroyed before the observers hear of it, so Bench() is already null in
    // BenchLeft.
    if (Leaving) {
        FBench.reset();
        for (TEngineObserver* Observer : FObservers) {
            Observer->BenchLeft();
        }
    }
    return true;
}

// Needs FBenchOptions to hold a value, which Reset has checked.
void TSimulation::ResetBench() {
    FBench = std::make_unique<TBenchEngine>(*FBenchOptions, BenchSettings());
    FBench->FOnCycle = [this](const TBenchEngine& Engine) {
        for (TEngineObserver* Observer : FObservers) {
            Observer->BenchCycleCompleted(Engine);
        }
    };
    for (TEngineObserver* Observer : FObservers) {
        Observer->BenchReplaced(*FBench);
    }
    if (OnFresh) {
        OnFresh();
    }
    // As a fresh engine's intake entry: the scene and the observers see the bench in intake.
    if (OnBenchStroke) {
        OnBenchStroke(*FBench);
    }
    for (TEngineObserver* Observer : FObservers) {
        Observer->BenchStrokeEntered(*FBench);
    }
}

// The stroke is compared before and after the step, so one step reports at most one stroke change,
// and does so ahead of BenchStepped.
void TSimulation::StepBench() {
    const TStroke Before = FBench->Stroke();
    FBench->Step();
    if (FBench->Stroke() != Before) {
        if (OnBenchStroke) {
            OnBenchStroke(*FBench);
        }
        for (TEngineObserver* Observer : FObservers) {
            Observer->BenchStrokeEntered(*FBench);
        }
    }
    for (TEngineObserver* Observer : FObservers) {
        Observer->BenchStepped(*FBench);
    }
}
