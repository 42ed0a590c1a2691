// What the journal of cycles costs: 100 engine steps bare, with a recorder and with the journal
// (its own recorder and the controls' comparison), and writing a row as CSV.
#include "analysis/CycleJournal.h"

#include <benchmark/benchmark.h>
#include <cstddef>

namespace {

// Nothing watches the engine: the bare steps.
struct TNoWatcher {
    void StrokeEntered(const TCarbEngine&) {}
    void Stepped(const TCarbEngine&) {}
    std::size_t Count() const { return 0; }
};

struct TRecorderWatcher : TCycleRecorder {
    std::size_t Count() const { return CycleVersion(); }
};

struct TJournalWatcher : TCycleJournal {
    std::size_t Count() const { return Rows().size(); }
};

// 100 engine steps, each followed by the watcher's step, the watcher told of every stroke.
template <class TWatcher> void Steps100(benchmark::State& State) {
    TCarbEngine Engine;
    TWatcher Watcher;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Watcher.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    for (auto _ : State) {
        for (int I = 0; I < 100; ++I) {
            Engine.Process(TCarbEngine::StepLength);
            Watcher.Stepped(Engine);
        }
    }
    benchmark::DoNotOptimize(Engine.FEnergy);
    State.counters["cycles"] = static_cast<double>(Watcher.Count());
}

void BM_JournalSteps100Bare(benchmark::State& State) { Steps100<TNoWatcher>(State); }
BENCHMARK(BM_JournalSteps100Bare)->Unit(benchmark::kMicrosecond);

void BM_JournalSteps100Recorded(benchmark::State& State) { Steps100<TRecorderWatcher>(State); }
BENCHMARK(BM_JournalSteps100Recorded)->Unit(benchmark::kMicrosecond);

void BM_JournalSteps100Journal(benchmark::State& State) { Steps100<TJournalWatcher>(State); }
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
