// What a recording costs the main window: one frame tick of 100 steps, the rows of the tick
// written to a file as the program does once the tick is over, without a recording and with one
// at every step, once per frame and once per cycle, in the exact CSV and the spreadsheet form.
// The cost of an interval is its tick less the tick without a recording; --summary prints each
// one against the recording at every step. Runs headless.
#include "platform/Application.h"
#include "session/EngineObserver.h"
#include "ui/main/MainUnit.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/recording/DataRecording.h"

#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int NoRecording = -1;

// A window past calibration at 100 steps per tick.
void WarmUp(TMainForm& Form) {
    Form.Timer->SetEnabled(false);
    Form.Speed->setValue(100);
    for (int I = 0; I < 40; ++I) {
        Form.TimerTimer(Form.Timer, 0);
    }
}

// A window recording at Interval (NoRecording: none) into a file of Folder.
struct TRecordingWindow {
    TMainForm Form;
    TDataRecorder& Recorder = Form.Projection->Recorder();

    TRecordingWindow(int Interval, bool Spreadsheet, const QTemporaryDir& Folder) {
        WarmUp(Form);
        if (Interval == NoRecording) {
            return;
        }
        Recorder.SetInterval(static_cast<TRecordInterval>(Interval));
        TRecordingForm Kind;
        Kind.Spreadsheet = Spreadsheet;
        Kind.DecimalPoint = Spreadsheet ? "," : ".";
        Kind.Header.assign(20, "h");
        if (!Recorder.Start(Folder.filePath("bench.csv"), *Form.FEngine, Kind)) {
            std::fprintf(stderr, "cannot record: %s\n", qPrintable(Recorder.Reason()));
        }
    }
    // One frame, and its rows written as the flush timer would once the tick is over.
    void Tick() {
        Form.TimerTimer(Form.Timer, 0);
        Recorder.Flush();
    }
};

// Args: the interval (NoRecording, or a TRecordInterval), then 1 for the spreadsheet form.
void BM_FrameTick100StepsRecording(benchmark::State& State) {
    const QTemporaryDir Folder;
    TRecordingWindow Window(static_cast<int>(State.range(0)), State.range(1) != 0, Folder);
    for (auto _ : State) {
        Window.Tick();
    }
}
BENCHMARK(BM_FrameTick100StepsRecording)
    ->ArgNames({"interval", "sheet"})
    ->Args({NoRecording, 0})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Unit(benchmark::kMicrosecond);

// --summary: the same ticks, the windows taking turns so that the machine's load falls on all
// alike; the median tick of each, and each recording's cost as a share of the one at every step.
int Summary() {
    constexpr int Rounds = 21, TicksPerRound = 100;
    const QTemporaryDir Folder;
    struct TCase {
        int Interval;
        bool Spreadsheet;
        const char* Name;
    };
    const std::vector<TCase> Cases{{NoRecording, false, "none"},
                                   {0, false, "step"},
                                   {1, false, "frame"},
                                   {2, false, "cycle"},
                                   {0, true, "step, spreadsheet"},
                                   {1, true, "frame, spreadsheet"},
                                   {2, true, "cycle, spreadsheet"}};
    std::vector<std::unique_ptr<TRecordingWindow>> Windows;
    for (const TCase& Case : Cases) {
        Windows.push_back(
            std::make_unique<TRecordingWindow>(Case.Interval, Case.Spreadsheet, Folder));
    }
    std::vector<std::vector<double>> Times(Cases.size());
    for (int Round = 0; Round < Rounds; ++Round) {
        for (std::size_t I = 0; I < Cases.size(); ++I) {
            const auto Start = std::chrono::steady_clock::now();
            for (int Tick = 0; Tick < TicksPerRound; ++Tick) {
                Windows[I]->Tick();
            }
            const std::chrono::duration<double, std::micro> Took =
                std::chrono::steady_clock::now() - Start;
            Times[I].push_back(Took.count() / TicksPerRound);
        }
    }
    std::vector<double> Median;
    for (std::vector<double>& Each : Times) {
        std::sort(Each.begin(), Each.end());
        Median.push_back(Each[Each.size() / 2]);
    }
    std::printf("%-20s %10s %10s %12s\n", "recording", "tick, µs", "cost, µs", "of step");
    for (std::size_t I = 0; I < Cases.size(); ++I) {
        const double Cost = Median[I] - Median[0];
        const double Step = Median[Cases[I].Spreadsheet ? 4 : 1] - Median[0];
        std::printf("%-20s %10.1f %10.1f %12.3f\n", Cases[I].Name, Median[I], Cost,
                    I == 0 ? 0.0 : Cost / Step);
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication App(argc, argv);
    QStandardPaths::setTestModeEnabled(true); // the window reads its remembered state
    if (argc > 1 && std::strcmp(argv[1], "--summary") == 0) {
        return Summary();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
