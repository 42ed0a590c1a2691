// What the journal of cycles costs: 100 engine steps bare, with a recorder and with the journal
// (its own recorder and the controls' comparison), and writing a row as CSV.
#include "analysis/CycleJournal.h"

#include <benchmark/benchmark.h>

namespace {

void BM_JournalSteps100Bare(benchmark::State& State) {
    TCarbEngine Engine;
    Engine.SetStroke(stIntake);
    for (auto _ : State) {
        for (int I = 0; I < 100; ++I) {
            Engine.Process(TCarbEngine::StepLength);
        }
    }
    benchmark::DoNotOptimize(Engine.FEnergy);
}
BENCHMARK(BM_JournalSteps100Bare)->Unit(benchmark::kMicrosecond);

void BM_JournalSteps100Recorded(benchmark::State& State) {
    TCarbEngine Engine;
    TCycleRecorder Recorder;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Recorder.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    for (auto _ : State) {
        for (int I = 0; I < 100; ++I) {
            Engine.Process(TCarbEngine::StepLength);
            Recorder.Stepped(Engine);
        }
    }
    State.counters["cycles"] = static_cast<double>(Recorder.CycleVersion());
}
BENCHMARK(BM_JournalSteps100Recorded)->Unit(benchmark::kMicrosecond);

void BM_JournalSteps100Journal(benchmark::State& State) {
    TCarbEngine Engine;
    TCycleJournal Journal;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Journal.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    for (auto _ : State) {
        for (int I = 0; I < 100; ++I) {
            Engine.Process(TCarbEngine::StepLength);
            Journal.Stepped(Engine);
        }
    }
    State.counters["rows"] = static_cast<double>(Journal.Rows().size());
}
BENCHMARK(BM_JournalSteps100Journal)->Unit(benchmark::kMicrosecond);

void BM_JournalRowCsv(benchmark::State& State) {
    TCarbEngine Engine;
    TCycleJournal Journal;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Journal.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    while (Journal.Rows().empty()) {
        Engine.Process(TCarbEngine::StepLength);
        Journal.Stepped(Engine);
    }
    for (auto _ : State) {
        benchmark::DoNotOptimize(CycleJournalRow(Journal.Rows().front()));
    }
}
BENCHMARK(BM_JournalRowCsv)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
