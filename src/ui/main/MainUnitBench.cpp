// The main window on the test bench: the scene, traces and readouts read the bench's engine,
// the spark flashes as the crank passes the spark angle, the efficiency is the last cycle's
// brake efficiency.
#include "ui/main/MainUnit.h"

#include "engine/bench/BenchEngine.h"
#include "session/Simulation.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/main/MainFormTexts.h"

#include <QSlider>

#include <algorithm>
#include <cmath>

namespace {

// The crank angle of the firing top dead centre in the bench's cycle.
constexpr double FiringTdc = 360;
// «Авто-С» aims at a cycle of about 75 frames, as on the other models.
constexpr int AutoSpeedFrames = 75;

} // namespace

const TBenchEngine* TMainForm::Bench() const { return FSession.Bench(); }

Extended TMainForm::ScenePressure() const {
    return Bench() != nullptr ? Bench()->Pressure() : FEngine->GetPressure();
}

Extended TMainForm::SceneVolume() const {
    return Bench() != nullptr ? Bench()->Volume() : FEngine->GetVolume();
}

Extended TMainForm::ScenePistonPos() const {
    if (const TBenchEngine* B = Bench()) {
        const TBenchGeometry& G = B->Geometry();
        return 1 - G.Travel(B->Angle()) / (2 * G.Radius);
    }
    return FEngine->GetPistonPos();
}

Extended TMainForm::SceneTemperature() const {
    return Bench() != nullptr ? Bench()->Temperature() : FEngine->FTemperature;
}

TStroke TMainForm::SceneStroke() const {
    return Bench() != nullptr ? Bench()->Stroke() : FEngine->FStroke;
}

void TMainForm::BenchStroke(const TBenchEngine& Sender) {
    const TStroke Stroke = Sender.Stroke();
    if (Stroke == stExhaust) {
        FCalibrating = false;
    }
    if (Stroke == stIntake) {
        // A cycle has just completed: its brake efficiency, and the geometry of the next one.
        FEfficiency = Sender.LastCycle().BrakeEfficiency;
        const Extended Top = PistonTopY();
        if (Top != FPistonTopY) {
            FPistonTopY = Top;
            Recalibrate();
        }
        UpdateAutoSpeed();
    }
    if (const char* Strip = FlameStrip(Stroke)) {
        RestyleFlames(Strip);
    }
    if (Stroke == stIntake || Stroke == stCompression) {
        ShowArrow(Stroke);
    }
}

void TMainForm::ShowSpark() {
    FSparkSprite->FrameSpeed = 0.015;
    FSparkSprite->FramePos = 0;
}

void TMainForm::SparkIfPassed(double AngleBefore, long long CyclesBefore) {
    const TBenchEngine& B = *Bench();
    const double Spark = FiringTdc - B.CycleInProgress().Settings.Advance;
    const bool SameCycle = B.CompletedCycles() == CyclesBefore;
    const bool Passed = SameCycle ? AngleBefore < Spark && B.Angle() >= Spark
                                  : B.Angle() >= Spark; // a frame across the cycle's end
    if (Passed) {
        ShowSpark();
    }
}

int TMainForm::BenchAutoSpeed() const {
    const int Steps = static_cast<int>(std::lround(static_cast<double>(BenchModel::StepsPerCycle) /
                                                   static_cast<double>(AutoSpeedFrames)));
    return std::clamp(Steps, 1, Speed->maximum());
}

void TMainForm::ShowModelControls() {
    ShowModelTexts(*this);
    if (Classroom) {
        Classroom->ShowSettings();
    }
}
