#include "session/Simulation.h"

#include "runtime/FloatFaults.h"
#include "session/EngineObserver.h"

#include <algorithm>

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

void TSimulation::RemoveObserver(TEngineObserver* Observer) { std::erase(FObservers, Observer); }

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

void TSimulation::Step(Extended Dt) {
    FEngine->Process(Dt);
    for (TEngineObserver* Observer : FObservers) {
        Observer->EngineStepped(*FEngine);
    }
}

void TSimulation::Reset() {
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

void TSimulation::SetAdvance(Extended Value) {
    FAdvance = Value;
    FEngine->SetAdvance(Value);
}

void TSimulation::SetThrottle(Extended Value) {
    FThrottle = Value;
    FEngine->FThrottle = Value;
}

void TSimulation::ChooseCompression(Extended Ratio) {
    if (Ratio != FWantedCompression) {
        FWantedCompression = Ratio;
        FCompressionPending = true;
    }
}

void TSimulation::TakeCompressionNow() {
    FCompressionPending = false;
    TCarbEngine& Engine = *FEngine;
    if (Engine.FCompression == FWantedCompression) {
        return; // untouched, nothing of the cycle changes
    }
    FloatGuarded([&] {
        Engine.SetCompression(FWantedCompression);
        // The charge the intake entry left at top dead centre, for the new clearance.
        Engine.FMoles = Engine.FFullCharge / Engine.FCompression;
    });
    if (OnCompressionTaken) {
        OnCompressionTaken();
    }
}
