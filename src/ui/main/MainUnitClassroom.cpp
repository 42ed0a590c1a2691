// The main window's side of the classroom controls: a tick that pauses on failure, reset, the
// scene of the current stroke and the presented frame drawn again.
#include "ui/main/MainUnit.h"

#include "engine/bench/BenchEngine.h"
#include "runtime/FloatFaults.h"
#include "session/Simulation.h"

#include <QSlider>

#include <cmath>

void TMainForm::RunTick(int LagCount) {
    try {
        TimerTimer(Timer, LagCount);
    } catch (...) {
        // Pause first: the report is modal, and after it the user decides (resume, reset, close).
        Time->TickFailed();
        ReapplyStrokeScene();
        throw;
    }
}

void TMainForm::ResetSimulation() {
    // The bars' settings, by the same products as when the user moves them.
    PreDetChange(PreDet);
    AxellChange(Axell);
    FSession.Reset(); // the scene starts over in OnFresh
}

void TMainForm::RedrawPresentedFrame() {
    if (MainScreen->FlipCount() == 0 || !MainScreen->CanDraw()) {
        return;
    }
    // A tick's drawing without its steps, shifts, scattering or animation: the canvas ends in
    // the state the tick left it, so the next tick draws as it would have.
    FloatGuarded([this] {
        MainScreen->Surface().Fill(0);
        PaintTraces();
        DrawTexts();
        SEng->Engine.DrawSprites();
    });
    MainScreen->Flip();
}

void TMainForm::ReapplyStrokeScene() {
    // Only pictures and animation speeds: the engine's state may not be usable after a fault.
    const TStroke Stroke = SceneStroke();
    if (const char* Strip = FlameStrip(Stroke)) {
        for (TImageSprite* Flame : FFlames) {
            Flame->ImageEntry = ImgList->FindImage(Strip);
            Flame->Width = Flame->ImageEntry->FrameWidth();
            Flame->Height = Flame->ImageEntry->FrameHeight();
        }
    }
    if (Stroke != stPower) {
        FSparkSprite->FramePos = FSparkSprite->FrameSpan - 1; // its empty last frame
        FSparkSprite->FrameSpeed = 0;
    }
    ShowArrow(Stroke);
}

void TMainForm::RequireFiniteReadouts() const {
    if (const TBenchEngine* B = Bench()) {
        for (const double Value : {B->Pressure(), B->Temperature(), B->Volume(), B->Torque()}) {
            if (!std::isfinite(Value)) {
                throw EInvalidOp();
            }
        }
        return;
    }
    const TCarbEngine& E = *FEngine;
    for (const Extended Value : {E.FTemperature, E.FMoles, E.FPeriod, E.FEnergy, E.GetPressure(),
                                 E.GetVolume(), E.GetPistonPos(), FEfficiency}) {
        if (!std::isfinite(Value)) {
            throw EInvalidOp();
        }
    }
}
