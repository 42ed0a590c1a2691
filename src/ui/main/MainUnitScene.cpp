// The cylinder scene: its sprites and how they react to the engine's strokes.
#include "ui/main/MainUnit.h"

#include "engine/bench/BenchEngine.h"
#include "runtime/FloatFaults.h"
#include "runtime/Random.h"

// The sprite is created inside SEng's engine and handed back as a reference, which callers keep as
// a plain pointer. ImageName must be a name ImgList knows, because the entry found is used at once
// for the size, which is that of one frame and not of the whole strip.
TImageSprite& TMainForm::NewSprite(const char* ImageName) {
    TImageSprite& Sprite = SEng->Engine.AddImageSprite();
    Sprite.ImageEntry = ImgList->FindImage(ImageName);
    Sprite.Width = Sprite.ImageEntry->FrameWidth();
    Sprite.Height = Sprite.ImageEntry->FrameHeight();
    return Sprite;
}

// The cylinder picture comes first because the other parts take their places from its position and
// size, and PistonTopY reads FEngineSprite. Depths run from 16 for the flames through arrow,
// piston and spark to 20 for the cylinder.
void TMainForm::SetUpSprites() {
    TImageSprite& Engine = NewSprite("ENGINE");
    FEngineSprite = &Engine;
    Engine.X = 10;
    Engine.Y = 10;
    Engine.SetZ(20);

    TImageSprite& Spark = NewSprite("LIGHT");
    FSparkSprite = &Spark;
    Spark.X = Engine.X + (Engine.Width - Spark.Width) / 2;
    Spark.Y = Engine.Y + 51;
    Spark.SetZ(19);
    Spark.FrameSpan = Spark.ImageEntry->FrameTotal();
    Spark.FirstFrame = 0;
    Spark.Looping = false;
    Spark.FrameSpeed = 0.015;
    Spark.FramePos = Spark.FrameSpan; // clamps onto the empty last frame at the first move

    TImageSprite& Arrow = NewSprite("ARROWIN");
    FArrowSprite = &Arrow;
    Arrow.X = Engine.X + 60;
    Arrow.Y = Engine.Y + 60;
    Arrow.SetZ(17);
    Arrow.FrameSpan = Arrow.ImageEntry->FrameTotal();
    Arrow.FirstFrame = 0;
    Arrow.Looping = true;
    Arrow.FrameSpeed = 0;

    TImageSprite& Piston = NewSprite("Pors");
    FPistonSprite = &Piston;
    Piston.X = Engine.X + 59;
    // Sets the piston's bottom edge level with the cylinder picture's. This is only a starting
    // place: each drawn tick computes Y again from the piston position.
    Piston.Y = (Engine.Height + Engine.Y - 1) - (Piston.Height - 1);
    Piston.SetZ(18);

    FloatGuarded([&] {
        FPistonBottomY = static_cast<Extended>(Engine.Y) + 190;
        FPistonTopY = PistonTopY();
    });

    // Position and strip are placeholders: ScatterFlames places every flame before a tick draws
    // the sprites.
    for (TImageSprite*& Flame : FFlames) {
        Flame = &NewSprite("EXPLOHIGH");
        Flame->X = 0;
        Flame->Y = 0;
        Flame->SetZ(16);
        Flame->FrameSpan = 3;
        Flame->FirstFrame = 0;
        Flame->Looping = true;
        Flame->FrameSpeed = 0.001;
    }
}

Extended TMainForm::PistonTopY() const {
    const Extended Compression = Bench() != nullptr
                                     ? Bench()->CycleInProgress().Settings.Compression
                                     : FEngine->FCompression;
    // The full gap is 130 pixels, from 70 down to FPistonBottomY at 200, so dividing it by the
    // ratio leaves a matching clearance at top dead centre. A ratio of 10 gives 13 + 70 = 83.
    return 130 / Compression + (static_cast<Extended>(FEngineSprite->Y) + 60);
}

const char* TMainForm::FlameStrip(TStroke Stroke) {
    // Indexed by the stroke's value, so the entries must stay in TStroke's order. Callers test for
    // the null entry and then leave the flames as they are.
    static constexpr const char* Strips[] = {nullptr, "EXPLOINC", "EXPLOCOMP", "EXPLOHIGH",
                                             "EXPLOMED"};
    return Strips[Stroke];
}

void TMainForm::ShowArrow(TStroke Stroke) {
    if (Stroke == stIntake) {
        FArrowSprite->FrameSpeed = 0.003;
    } else {
        FArrowSprite->FramePos = 0;
        FArrowSprite->FrameSpeed = 0;
    }
}

// Piston position is 1 at the top, so the strokes that move down invert it: position 0.25 in the
// power stroke is progress 0.75.
Extended TMainForm::GetStrokeProgress() const {
    switch (SceneStroke()) {
    case stIntake:
    case stPower:
        return 1 - ScenePistonPos();
    case stCompression:
    case stExhaust:
        return ScenePistonPos();
    case stNone:
        break;
    }
    return 0;
}

void TMainForm::RestyleFlames(const char* ImageName) {
    const Extended Progress = GetStrokeProgress(); // the same for every flame
    for (TImageSprite* Flame : FFlames) {
        Flame->ImageEntry = ImgList->FindImage(ImageName);
        Flame->Width = Flame->ImageEntry->FrameWidth();
        Flame->Height = Flame->ImageEntry->FrameHeight();
        // Each flame loops over three frames, and subtracting 3 keeps that window inside the
        // strip. With 13 frames, progress 0.5 starts it at frame 5 and progress 1 at frame 10, the
        // last possible start.
        Flame->FirstFrame =
            static_cast<int>(Round((Flame->ImageEntry->FrameTotal() - 3) * Progress));
        Flame->FramePos = Random(3);
        Flame->Looping = true;
        Flame->FrameSpeed = 0.001;
    }
}

void TMainForm::EngineStroke(TCarbEngine&) {
    const TStroke Stroke = FEngine->FStroke;
    if (Stroke == stPower) {
        FBurnEnergy = FEngine->FEnergy;
        FSparkSprite->FrameSpeed = 0.015;
        FSparkSprite->FramePos = 0;
    }
    if (Stroke == stExhaust) {
        FCalibrating = false;
        // The energy the exhaust began with: FEnergy itself, but for a refined model's blowdown.
        FExhaustEnergy = FEngine->FExhaustEnergy;
        // Relies on the power stroke having stored FBurnEnergy earlier in the cycle: 500 at the
        // burn and 300 at the exhaust give 0.4.
        FEfficiency = (FBurnEnergy - FExhaustEnergy) / FBurnEnergy;
    }
    if (Stroke == stIntake) {
        UpdateAutoSpeed();
    }
    if (const char* Strip = FlameStrip(Stroke)) {
        RestyleFlames(Strip);
    }
    // The arrow changes as intake and compression begin; the other strokes leave it stopped.
    if (Stroke == stIntake || Stroke == stCompression) {
        ShowArrow(Stroke);
    }
}
