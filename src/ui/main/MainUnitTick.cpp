// The frame tick: step the engine, draw the traces, the PV diagram, the readouts and the scene.
#include "ui/main/MainUnit.h"

#include "runtime/FloatFaults.h"
#include "runtime/Format.h"
#include "runtime/Random.h"
#include "session/Simulation.h"
#include "ui/projection/Contrast.h"

#include <QSlider>

namespace {

constexpr Extended TickStep = TCarbEngine::StepLength;
constexpr int MoveCount = 50;
// Fifty samples are joined by 49 segments, so index 49 must map to the full width or full
// brightness.
constexpr Extended OneOver49 = 1.0L / 49;
constexpr Extended TwoThirds = 2.0L / 3;
// One part in 5000: a rise of 5000 degrees above 300 fills the 80 pixel height of the trace.
constexpr Extended TempScale = 0.0002L;

// The colour of segment I of 49, brightening from the oldest to the newest.
int RampLevel(int I) { return static_cast<int>(Round(((I + 1) * 255) * OneOver49)); }

// The x of trace sample K: 250 for the oldest, 390 for the newest.
int TraceX(int K) { return 250 + static_cast<int>(Round((K * 140) * OneOver49)); }

// The specified colour, or its projector colour while «Контрастные цвета» is on.
TColor Shown(TColor Specified, TColor Contrast) { return TContrast::On() ? Contrast : Specified; }

} // namespace

// Steps the session first, then derives the whole picture from the state reached. An exception in
// the guarded block skips both the flip and TickDone, so the last presented frame stays on screen
// while RunTick handles the failure.
void TMainForm::TimerTimer(QObject*, int) {
    if (!Time->TickWanted() || !MainScreen->CanDraw() || !PV->CanDraw()) {
        return;
    }
    FloatGuarded([this] {
        MainScreen->Surface().Fill(0);
        const int Steps = Time->StepsFor(Speed->value());
        // Taken before stepping so that SparkIfPassed can tell whether this frame's steps crossed
        // the spark angle. Without a bench the zeros are not used.
        const double AngleBefore = Bench() != nullptr ? Bench()->Angle() : 0;
        const long long CyclesBefore = Bench() != nullptr ? Bench()->CompletedCycles() : 0;
        for (int I = 0; I < Steps; ++I) {
            FSession.Step(TickStep);
            if (Time->StopStepping()) {
                break; // the run to the next stroke has arrived
            }
        }
        if (Bench() != nullptr) {
            SparkIfPassed(AngleBefore, CyclesBefore);
        }
        // Must precede the calibration and the drawing, so that a NaN or an infinity enters
        // neither the scales nor the stored trace points.
        RequireFiniteReadouts();
        // The maxima are sampled once per tick, after its steps, and not at each step. DrawPV
        // divides by both, so it stays idle until the stroke handlers clear the flag at exhaust.
        if (FCalibrating) {
            if (ScenePressure() > FMaxPressure) {
                FMaxPressure = ScenePressure();
            }
            if (SceneVolume() > FMaxVolume) {
                FMaxVolume = SceneVolume();
            }
        }
        if (!FCalibrating) {
            DrawPV();
        }
        DrawTraces();
        const Extended P = ScenePistonPos();
        // Interpolates between the ends of the travel and rounds to a whole pixel: with bottom
        // 200, top 83 and P 0.25, Y is 170.75, drawn at 171. ScatterFlames reads this Y, so it has
        // to run afterwards.
        FPistonSprite->Y =
            static_cast<double>(Round(FPistonBottomY - P * (FPistonBottomY - FPistonTopY)));

        DrawTexts();

        ScatterFlames();
        // Animation advances by the same count each tick, whatever lag the timer passes in.
        SEng->Engine.MoveSprites(MoveCount);
        SEng->Engine.DrawSprites();
        SEng->Engine.RemoveDeadSprites();
    });
    MainScreen->Flip();
    Time->TickDone();
}

// The readouts, the traces' captions and the stroke caption, through MainScreen's canvas.
void TMainForm::DrawTexts() {
    TDirectDrawSurfaceCanvas& Canvas = MainScreen->Surface().Canvas();
    Canvas.Brush.Style = bsClear;
    // Size and weight are set again on each call because the stroke caption below leaves the
    // canvas font at 20 and bold.
    Canvas.Font.Size = 8;
    Canvas.Font.Style &= ~static_cast<TFontStyles>(fsBold);
    Canvas.Font.Color = Shown(clGreen, clContrastReadout);
    for (const TReadout& Line : ReadoutLines()) {
        Canvas.TextOut(ReadoutX, Line.Y, QString::fromStdString(Line.Text));
    }
    Canvas.Font.Color = Shown(clBlue, clContrastPiston);
    Canvas.TextOut(250, 255, tr("Синяя линия - поршень"));
    Canvas.Font.Color = Shown(clRed, clContrastTemperature);
    Canvas.TextOut(250, 270, tr("Алая линия - температура"));
    Canvas.Font.Size = 20;
    Canvas.Font.Style |= fsBold;
    Canvas.Font.Color = clYellow;
    // Translated at the moment of drawing, so a redraw while paused picks up a newly chosen
    // language.
    Canvas.TextOut(50, 250, tr(StrokeNames[SceneStroke()].c_str()));
    Canvas.Release();
}

std::vector<TMainForm::TReadout> TMainForm::ReadoutLines() const {
    std::vector<TReadout> Lines;
    for (const TReadoutRow& Row : ReadoutRows()) {
        Lines.push_back(Readout(Row.Key));
    }
    return Lines;
}

TMainForm::TReadout TMainForm::Readout(TReadoutKey Key) const {
    return {Key, ReadoutY(Key), ReadoutLine(ReadoutRow(Key), *this).toStdString()};
}

// Gives each flame a new random place and phase every tick, which makes the fire flicker.
// RedrawPresentedFrame leaves this call out, so repainting uses up no random numbers.
void TMainForm::ScatterFlames() {
    const Extended EX = FEngineSprite->X;
    const Extended EY = FEngineSprite->Y;
    const Extended PY = FPistonSprite->Y;
    // The engine does not move while the flames are scattered: one progress serves them all.
    const Extended Progress = GetStrokeProgress();
    for (TImageSprite* Flame : FFlames) {
        const TPictureCollectionItem& Entry = *Flame->ImageEntry;
        const int W = Entry.PatternWidth;
        const int H = Entry.PatternHeight;
        // Taking the flame's width off the range keeps its right edge inside the 107 pixel wide
        // space that starts 58 pixels into the cylinder picture.
        Flame->X = static_cast<double>(EX + 58 + Random(107 - W));
        // The range shrinks as the piston rises, keeping flames between the head and the piston.
        // With EY 10, PY 171 and H 16 it is 94, so Y runs from 60 to 153 and the lowest flame ends
        // just above the piston.
        Flame->Y = static_cast<double>(EY + 50 + Random(static_cast<int>(Trunc(PY - 51 - EY - H))));
        Flame->FirstFrame = static_cast<int>(Round(Progress * (Entry.FrameTotal() - 3)));
        Flame->FramePos = Random(3);
        Flame->Looping = true;
        Flame->FrameSpeed = 0.001;
    }
}

void TMainForm::DrawPV() {
    TDirectDrawSurface& Surface = PV->Surface();
    Surface.Fill(0);
    // The oldest point drops out at index 0 and the newest goes in at 49, so index order is also
    // age order for the colour ramp.
    for (int I = 0; I < 49; ++I) {
        FPVPoints[I] = FPVPoints[I + 1];
    }
    const Extended V = SceneVolume();
    const Extended P = ScenePressure();
    // Zero volume and pressure fall on the axes' crossing at (10, 110). The largest volume lands
    // at x 110, and the largest pressure at 110 - 66.7, which rounds to y 43, leaving a third of
    // the pressure scale free above it.
    FPVPoints[49] = {static_cast<std::int32_t>(Round(V * 100 / FMaxVolume + 10)),
                     static_cast<std::int32_t>(Round(110 - (P * 100 / FMaxPressure) * TwoThirds))};
    TDirectDrawSurfaceCanvas& Canvas = Surface.Canvas();
    const bool Contrast = TContrast::On();
    Canvas.Pen.Color = Contrast ? clContrastAxis : clGray;
    Canvas.MoveTo(10, 119);
    Canvas.LineTo(10, 10);
    Canvas.MoveTo(0, 110);
    Canvas.LineTo(119, 110);
    for (int I = 0; I < 49; ++I) {
        Canvas.Pen.Color = Contrast ? Ramp(clContrastPVDim, clContrastPVBright, RampLevel(I))
                                    : RGB(0, RampLevel(I), 0);
        Canvas.MoveTo(FPVPoints[I].X, FPVPoints[I].Y);
        Canvas.LineTo(FPVPoints[I + 1].X, FPVPoints[I + 1].Y);
    }
    Canvas.Release();
    PV->Flip();
}

// Shifts the history and adds one sample per tick. Painting is separate so that a redraw can show
// the same samples without shifting them.
void TMainForm::DrawTraces() {
    for (int I = 0; I < 49; ++I) {
        FPistonTrace[I] = FPistonTrace[I + 1];
        FTempTrace[I] = FTempTrace[I + 1];
    }
    // Top dead centre gives y 159 and bottom dead centre 239; the final 1 keeps the line just
    // above the axis at 240.
    FPistonTrace[49] = static_cast<std::int32_t>(Round(240 - ScenePistonPos() * 80) - 1);
    // A temperature of 300 sits at y 239 and 2800 at 199, since 2500 * 80 * 0.0002 is 40 pixels.
    FTempTrace[49] =
        static_cast<std::int32_t>(Round(240 - ((SceneTemperature() - 300) * 80) * TempScale) - 1);
    PaintTraces();
}

void TMainForm::PaintTraces() {
    TDirectDrawSurfaceCanvas& Canvas = MainScreen->Surface().Canvas();
    const bool Contrast = TContrast::On();
    for (int I = 0; I < 49; ++I) {
        const int Level = RampLevel(I);
        const int X0 = TraceX(I);
        // Each segment ends at the x where the next begins, so rounding leaves no gaps: the first
        // runs from 250 to 253.
        const int X1 = TraceX(I + 1);
        Canvas.Pen.Color =
            Contrast ? Ramp(clContrastPistonDim, clContrastPiston, Level) : RGB(0, 0, Level);
        Canvas.MoveTo(X0, FPistonTrace[I]);
        Canvas.LineTo(X1, FPistonTrace[I + 1]);
        Canvas.Pen.Color = Contrast ? Ramp(clContrastTemperatureDim, clContrastTemperature, Level)
                                    : RGB(Level, 0, 0);
        Canvas.MoveTo(X0, FTempTrace[I]);
        Canvas.LineTo(X1, FTempTrace[I + 1]);
    }
    // The axes come after the traces, so they stay visible where the lines cross.
    Canvas.Pen.Color = Contrast ? clContrastAxis : clGray;
    Canvas.MoveTo(250, 250);
    Canvas.LineTo(250, 150);
    Canvas.MoveTo(240, 240);
    Canvas.LineTo(390, 240);
}
