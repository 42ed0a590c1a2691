#include "session/TimeControl.h"

#include <algorithm>

void TTimeControl::Pause() { SetMode(TMode::Paused); }

void TTimeControl::Resume() { SetMode(TMode::Running); }

void TTimeControl::TogglePause() { SetMode(Paused() ? TMode::Running : TMode::Paused); }

void TTimeControl::RequestStep() { SetMode(TMode::Stepping); }

void TTimeControl::RunToNextStroke() {
    FArrived = false;
    SetMode(TMode::RunToStroke);
}

void TTimeControl::RequestRedraw() { FRedraw = Paused(); }

int TTimeControl::StepsFor(int Speed) const {
    if (FRedraw) {
        return 0;
    }
    if (FMode == TMode::Stepping || FMode == TMode::RunToStroke) {
        return std::max(Speed, 1);
    }
    return Speed;
}

void TTimeControl::TickDone() {
    FRedraw = false;
    if (FMode == TMode::Stepping || StopStepping()) {
        SetMode(TMode::Paused);
    }
}

void TTimeControl::TickFailed() {
    FRedraw = false;
    SetMode(TMode::Paused);
}

void TTimeControl::EngineStrokeEntered(const TCarbEngine&) {
    // The tick stops stepping and pauses once its frame is presented. After a stroke entered
    // outside a tick (Detonate) the next tick takes one step, so the frame shows the new stroke.
    if (FMode == TMode::RunToStroke) {
        FArrived = true;
    }
}

void TTimeControl::BenchStrokeEntered(const TBenchEngine&) {
    if (FMode == TMode::RunToStroke) {
        FArrived = true;
    }
}

void TTimeControl::SetMode(TMode Mode) {
    if (Mode == FMode) {
        return;
    }
    FMode = Mode;
    FRedraw = false;
    if (Mode != TMode::RunToStroke) {
        FArrived = false;
    }
    if (OnChange) {
        OnChange();
    }
}
