// What a long journal costs the journal window: loading 100 000 rows at start, appending one
// row after every cycle to a file that already holds them (the frame tick's share), and the
// cells of one screenful of the table at its end (what a scroll asks for).
#include "ui/JournalFile.h"

#include "ui/JournalTable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <vector>

namespace {

constexpr int LongJournal = 100000;

// The rows a free-running engine gives, repeated to a lesson's length.
std::vector<TJournalEntry> Journal(int Count) {
    TCarbEngine Engine;
    TCycleJournal Cycles;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Cycles.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    while (Cycles.Rows().size() < 20) {
        Engine.Process(TCarbEngine::StepLength);
        Cycles.Stepped(Engine);
    }
    std::vector<TJournalEntry> Entries(static_cast<std::size_t>(Count));
    for (int I = 0; I < Count; ++I) {
        Entries[static_cast<std::size_t>(I)].Row = Cycles.Rows()[static_cast<std::size_t>(I % 20)];
        Entries[static_cast<std::size_t>(I)].Row.Number = static_cast<std::uint64_t>(I + 1);
    }
    Entries[7].Note = QStringLiteral("ε = 8, опыт 2");
    return Entries;
}

void BM_JournalLoad100k(benchmark::State& State) {
    QTemporaryDir Folder;
    JournalFile::TStore Store(Folder.filePath("journal.csv"));
    QString Reason;
    Store.Rewrite(Journal(LongJournal), Reason);
    std::vector<TJournalEntry> Loaded;
    for (auto _ : State) {
        benchmark::DoNotOptimize(JournalFile::Load(Store.Path(), Loaded));
    }
    State.counters["rows"] = static_cast<double>(Loaded.size());
}
BENCHMARK(BM_JournalLoad100k)->Unit(benchmark::kMillisecond);

void BM_JournalAppendAfter100k(benchmark::State& State) {
    QTemporaryDir Folder;
    const std::vector<TJournalEntry> Entries = Journal(LongJournal);
    JournalFile::TStore Store(Folder.filePath("journal.csv"));
    QString Reason;
    Store.Rewrite(Entries, Reason);
    for (auto _ : State) {
        benchmark::DoNotOptimize(Store.Append(Entries.back(), Reason));
    }
}
BENCHMARK(BM_JournalAppendAfter100k)->Unit(benchmark::kMicrosecond);

void BM_JournalScreenfulAt100k(benchmark::State& State) {
    std::vector<TJournalEntry> Entries = Journal(LongJournal);
    TJournalModel Model(Entries);
    for (auto _ : State) {
        for (int Row = LongJournal - 40; Row < LongJournal; ++Row) {
            for (int Column = 0; Column < JournalColumns::Count; ++Column) {
                benchmark::DoNotOptimize(Model.data(Model.index(Row, Column), Qt::DisplayRole));
            }
        }
    }
}
BENCHMARK(BM_JournalScreenfulAt100k)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
