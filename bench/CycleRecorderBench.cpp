// What recording the cycle costs: the recorder on 100 engine steps, and one frame tick at 100
// steps with and without the recorder and with the open cycle window. Runs headless.
#include "analysis/CycleRecorder.h"

#include "platform/Application.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/main/MainUnit.h"

#include <QCoreApplication>
#include <QSlider>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

// Both engine events go straight to the recorder. The form is given a raw pointer to this object,
// so it must be removed from the form before it dies.
class TRecorderObserver : public TEngineObserver {
public:
    TCycleRecorder Recorder;
    void EngineStepped(const TCarbEngine& Engine) override { Recorder.Stepped(Engine); }
    void EngineStrokeEntered(const TCarbEngine& Engine) override { Recorder.StrokeEntered(Engine); }
};

void BM_Steps100(benchmark::State& State) {
    TCarbEngine Engine;
    // The engine is set up once, so every batch of 100 steps carries on where the last one stopped
    // and the time averages over the strokes passed.
    Engine.SetStroke(stIntake);
    for (auto _ : State) {
        for (int I = 0; I < 100; ++I) {
            Engine.Process(TCarbEngine::StepLength);
        }
    }
    benchmark::DoNotOptimize(Engine.FEnergy);
}
BENCHMARK(BM_Steps100)->Unit(benchmark::kMicrosecond);

void BM_Steps100Recorded(benchmark::State& State) {
    TCarbEngine Engine;
    TCycleRecorder Recorder;
    // The handler is installed before SetStroke, so the recorder also hears of this first intake.
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Recorder.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    for (auto _ : State) {
        for (int I = 0; I < 100; ++I) {
            Engine.Process(TCarbEngine::StepLength);
            Recorder.Stepped(Engine);
        }
    }
    // A total at the end of the run, not a rate, so it grows with the number of iterations.
    State.counters["cycles"] = static_cast<double>(Recorder.CycleVersion());
}
BENCHMARK(BM_Steps100Recorded)->Unit(benchmark::kMicrosecond);

// A window past calibration at 100 steps per tick.
void WarmUp(TMainForm& Form) {
    // Ticks come only from the direct calls to TimerTimer; a live timer could add its own whenever
    // events are processed.
    Form.Timer->SetEnabled(false);
    Form.Speed->setValue(100);
    for (int I = 0; I < 40; ++I) {
        Form.TimerTimer(Form.Timer, 0);
    }
}

void BM_FrameTick100Steps(benchmark::State& State) {
    TMainForm Form;
    WarmUp(Form);
    for (auto _ : State) {
        Form.TimerTimer(Form.Timer, 0);
    }
}
BENCHMARK(BM_FrameTick100Steps)->Unit(benchmark::kMicrosecond);

void BM_FrameTick100StepsRecorded(benchmark::State& State) {
    TMainForm Form;
    TRecorderObserver Observer;
    // The recorder starts from the form's engine as it stands, before the first observed step.
    Observer.Recorder.Reset(*Form.FEngine);
    Form.AddEngineObserver(&Observer);
    WarmUp(Form);
    for (auto _ : State) {
        Form.TimerTimer(Form.Timer, 0);
    }
    // Observer is declared after Form and so is destroyed first; without this the form would keep
    // a dangling pointer.
    Form.RemoveEngineObserver(&Observer);
}
BENCHMARK(BM_FrameTick100StepsRecorded)->Unit(benchmark::kMicrosecond);

// The open window: recording plus its one redraw per tick.
void BM_FrameTick100StepsWithCycleWindow(benchmark::State& State) {
    TMainForm Form;
    auto Window = InstallCycleWindow(Form);
    Window->show();
    WarmUp(Form);
    for (auto _ : State) {
        Form.TimerTimer(Form.Timer, 0);
        // Repaints requested by the tick wait in the event queue, so they must be delivered inside
        // the timed loop to be counted.
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_FrameTick100StepsWithCycleWindow)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is built, so this has to come first. A
    // value already set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication App(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // the window reads its remembered state
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
