// The main window's costs: one frame tick at 100 engine steps with all its drawing, the same tick
// with the cycle window open, and start-up to the first presented frame. Runs headless.
#include "platform/Application.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleDiagram.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/main/MainUnit.h"
#include "ui/projection/ProjectionActions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QSlider>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <memory>

namespace {

void BM_FrameTick100Steps(benchmark::State& State) {
    TMainForm Form;
    Form.Timer->SetEnabled(false);
    Form.Speed->setValue(100);
    for (int I = 0; I < 40; ++I) { // past calibration, so the PV diagram is drawn too
        Form.TimerTimer(Form.Timer, 0);
    }
    for (auto _ : State) {
        Form.TimerTimer(Form.Timer, 0);
    }
    State.counters["flips"] = Form.MainScreen->FlipCount();
}
BENCHMARK(BM_FrameTick100Steps)->Unit(benchmark::kMicrosecond);

// The same tick at a zoom in percent: the surfaces hold more device pixels. The scale counter
// shows the zoom the surfaces got.
void BM_FrameTickAtZoom(benchmark::State& State) {
    TMainForm Form;
    Form.Timer->SetEnabled(false);
    Form.Projection->SetZoom(static_cast<qreal>(State.range(0)) / 100);
    Form.Speed->setValue(100);
    for (int I = 0; I < 40; ++I) {
        Form.TimerTimer(Form.Timer, 0);
    }
    for (auto _ : State) {
        Form.TimerTimer(Form.Timer, 0);
    }
    State.counters["scale"] = Form.MainScreen->Scale();
}
BENCHMARK(BM_FrameTickAtZoom)->Arg(100)->Arg(150)->Arg(200)->Unit(benchmark::kMicrosecond);

// Counts a widget's paint events.
class TPaintCounter : public QObject {
public:
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* Event) override {
        Paints += Event->type() == QEvent::Paint;
        return false;
    }
};

// One tick at 100 steps and every redraw it asks for, as the event loop between two ticks gives
// them: the cycle window's coalesced refresh, then the paint that posts. The main window at
// 100 %, the cycle window (when open) at the zoom in per cent. CPU time is the process's: the
// window draws its cached pictures in a pool thread.
void FrameTickWithCycleWindow(benchmark::State& State, bool Open) {
    TMainForm Form;
    Form.Timer->SetEnabled(false);
    std::unique_ptr<TCycleWindow> Window;
    TPaintCounter Counter;
    if (Open) {
        Window = InstallCycleWindow(Form);
        Window->SetZoom(static_cast<qreal>(State.range(0)) / 100);
        Window->show(); // not Open(): the offscreen screen is too small for it at 200 %
        Window->Diagram->installEventFilter(&Counter);
        for (int I = 0; I < 10; ++I) { // until the window is exposed and has a backing store
            QCoreApplication::processEvents();
        }
    }
    Form.Speed->setValue(100);
    auto Tick = [&] {
        Form.TimerTimer(Form.Timer, 0);
        QCoreApplication::sendPostedEvents(); // the refresh the tick scheduled
        QCoreApplication::sendPostedEvents(); // the paint it asked for
    };
    for (int I = 0; I < 40; ++I) {
        Tick();
    }
    Counter.Paints = 0;
    for (auto _ : State) {
        Tick();
    }
    State.counters["paints"] =
        benchmark::Counter(Counter.Paints, benchmark::Counter::kAvgIterations);
    if (Window) {
        State.counters["backgrounds"] = static_cast<double>(Window->Diagram->BackgroundRenders());
    }
}

void BM_FrameTickCycleWindowClosed(benchmark::State& State) {
    FrameTickWithCycleWindow(State, false);
}
BENCHMARK(BM_FrameTickCycleWindowClosed)
    ->Arg(100)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

void BM_FrameTickCycleWindowOpen(benchmark::State& State) { FrameTickWithCycleWindow(State, true); }
BENCHMARK(BM_FrameTickCycleWindowOpen)
    ->Arg(100)
    ->Arg(200)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

void BM_StartUpToFirstFrame(benchmark::State& State) {
    for (auto _ : State) {
        TMainForm Form;
        Form.Timer->SetEnabled(false);
        Form.TimerTimer(Form.Timer, 0);
        // A non-const lvalue: Google Benchmark 1.9 deprecates DoNotOptimize of a const reference.
        QImage Frame = Form.MainScreen->Presented();
        benchmark::DoNotOptimize(Frame);
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Zooming stores the zoom: never in the user's own settings.
    const QTemporaryDir Folder;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // A screen large enough for the window at every zoom step: on a smaller one the window
        // keeps the largest step that fits.
        QFile Screen(Folder.filePath("screen.json"));
        if (Screen.open(QIODevice::WriteOnly)) {
            Screen.write(R"({"screens": [{"name": "bench", "x": 0, "y": 0, "width": 3840,)"
                         R"( "height": 2160, "logicalDpi": 96, "logicalBaseDpi": 96}]})");
            Screen.close();
        }
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + Screen.fileName()).toLocal8Bit());
    }
    TApplication App(argc, argv);
    Settings::SetFilePath(Folder.filePath("bench.ini"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
