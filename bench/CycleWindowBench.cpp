// One redraw of the cycle window's diagram per frame tick, with its background (the last
// complete cycle, the shading, the axes) cached per cycle as the window does, and drawn whole
// every time as it did before, at 100 % and 200 % zoom and 1 or 100 engine steps per tick.
// The cached background's cost is counted when a completed cycle brings it. Runs headless.
#include "analysis/CycleRecorder.h"
#include "platform/Application.h"
#include "ui/cycle/CycleDiagram.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// Args: zoom in per cent, steps per tick, 1 cached / 0 drawn whole.
void BM_CycleDiagramRedrawPerTick(benchmark::State& State) {
    const qreal Zoom = static_cast<qreal>(State.range(0)) / 100;
    const auto Steps = static_cast<int>(State.range(1));
    TCarbEngine Engine;
    TCycleRecorder Recorder;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Recorder.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    Recorder.Reset(Engine);
    auto Step = [&] {
        Engine.Process(TCarbEngine::StepLength);
        Recorder.Stepped(Engine);
    };
    while (Recorder.CycleVersion() < 3) { // two complete cycles: the scale has settled
        Step();
    }
    TCycleDiagram Diagram(Recorder);
    Diagram.SetCaching(State.range(2) != 0);
    Diagram.SetZoom(Zoom);
    Diagram.resize(QSize(640, 540) * Zoom); // the window's diagram beside its balance
    Diagram.show();
    for (int I = 0; I < 10; ++I) { // until the window is exposed and has a backing store
        QCoreApplication::processEvents();
    }
    Diagram.repaint();
    for (auto _ : State) {
        State.PauseTiming();
        for (int I = 0; I < Steps; ++I) {
            Step();
        }
        State.ResumeTiming();
        Diagram.Refresh();
        Diagram.repaint(Diagram.DirtyArea()); // where the refresh asked, as its update() does
    }
    State.counters["backgrounds"] = static_cast<double>(Diagram.BackgroundRenders());
    if (Diagram.Caching() && Diagram.BackgroundRenders() == 0) {
        State.SkipWithError("the diagram was never painted");
    }
}
BENCHMARK(BM_CycleDiagramRedrawPerTick)
    ->ArgNames({"zoom", "steps", "cached"})
    ->ArgsProduct({{100, 200}, {1, 100}, {0, 1}})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication App(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
