// The main window's side of the classroom controls: a tick that pauses on failure, reset, the
// scene of the current stroke and the presented frame drawn again.
#include "ui/main/MainUnit.h"

#include "runtime/FloatFaults.h"
#include "ui/classroom/TimeControl.h"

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
    FEngine = std::make_unique<TCarbEngine>(EngineOptions);
    // The bars' settings, by the same products as when the user moves them.
    PreDetChange(PreDet);
    AxellChange(Axell);
    BindEngine();
    for (TEngineObserver* Observer : FObservers) {
        Observer->EngineReplaced(*FEngine);
    }
    FBurnEnergy = 1.0L;
    FExhaustEnergy = 0;
    FEfficiency = 0;
    FMaxPressure = 0;
    FMaxVolume = 0;
    FCalibrating = true;
    FPVPoints.fill(TPoint{10, 110});
    FPistonTrace.fill(160);
    FTempTrace.fill(240);
    // New sprites, exactly as at start-up; the old ones go with their engine.
    SEng = std::make_unique<TDXSpriteEngine>(*MainScreen);
    SetUpSprites();
    // The diagram waits for the new calibration, as after start-up.
    PV->Surface().Fill(0);
    PV->Flip();
    FEngine->SetStroke(stIntake);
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
    const char* Strips[] = {nullptr, "EXPLOINC", "EXPLOCOMP", "EXPLOHIGH", "EXPLOMED"};
    const TStroke Stroke = FEngine->FStroke;
    if (const char* Strip = Strips[Stroke]) {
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
    if (Stroke == stIntake) {
        FArrowSprite->FrameSpeed = 0.003;
    } else {
        FArrowSprite->FramePos = 0;
        FArrowSprite->FrameSpeed = 0;
    }
}

void TMainForm::RequireFiniteReadouts() const {
    const TCarbEngine& E = *FEngine;
    for (const Extended Value : {E.FTemperature, E.FMoles, E.FPeriod, E.FEnergy, E.GetPressure(),
                                 E.GetVolume(), E.GetPistonPos(), FEfficiency}) {
        if (!std::isfinite(Value)) {
            throw EInvalidOp();
        }
    }
}
