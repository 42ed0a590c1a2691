// What a long journal costs the start and the journal window: start-up to the main window's
// first frame over a journal of 0, 100 000 and 1 000 000 rows, beside the same start reading the
// whole file into entries as the window held them before its rows were read lazily; the
// window's first opening until every row is in its table; and the bytes a row holds then (the
// process's resident memory, and the window's own count), beside the entries read whole.
// Runs headless.
#include "platform/Application.h"
#include "ui/common/Settings.h"
#include "ui/journal/JournalEntries.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"
#include "ui/main/MainUnit.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fstream>
#include <malloc.h>
#include <map>
#include <unistd.h>

namespace {

QTemporaryDir* Folder = nullptr;

// A journal of Count rows from a free-running engine's cycles (20 of them, renumbered), one in
// a hundred with a note; written line by line, never held whole.
QString JournalOf(int Count) {
    static std::map<int, QString> Made;
    if (const auto Found = Made.find(Count); Found != Made.end()) {
        return Found->second;
    }
    TCarbEngine Engine;
    TCycleJournal Cycles;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Cycles.StrokeEntered(Sender); });
    Engine.SetStroke(stIntake);
    while (Cycles.Rows().size() < 20) {
        Engine.Process(TCarbEngine::StepLength);
        Cycles.Stepped(Engine);
    }
    const QString Path = Folder->filePath(QStringLiteral("journal-%1.csv").arg(Count));
    std::ofstream Out(QFile::encodeName(Path).toStdString(), std::ios::binary);
    Out << JournalFile::Header() << '\n';
    for (int I = 0; I < Count; ++I) {
        TJournalEntry Entry;
        Entry.Row = Cycles.Rows()[static_cast<std::size_t>(I % 20)];
        Entry.Row.Number = static_cast<std::uint64_t>(I + 1);
        if (I % 100 == 7) {
            Entry.Note = QStringLiteral("ε = 8, опыт %1").arg(I);
        }
        Out << JournalFile::Line(Entry) << '\n';
    }
    Out << "# 2027-01-02T07:00:00Z\n"; // as a start before left it: no separator is added
    Made.emplace(Count, Path);
    return Path;
}

// The process's resident bytes, what it freed handed back first.
double Resident() {
    malloc_trim(0);
    long long Pages = 0;
    long long Resident = 0;
    std::ifstream Statm("/proc/self/statm");
    Statm >> Pages >> Resident;
    return static_cast<double>(Resident) * static_cast<double>(::sysconf(_SC_PAGESIZE));
}

// From nothing to the main window's first frame with its journal window installed; ReadWhole
// adds what the start did before: the whole file read into entries, held as the window held
// them.
void StartUp(benchmark::State& State, bool ReadWhole) {
    const int Count = static_cast<int>(State.range(0));
    const QString Path = JournalOf(Count);
    for (auto _ : State) {
        TMainForm Form;
        Form.Timer->SetEnabled(false);
        std::unique_ptr<TJournalWindow> Window = InstallJournalWindow(Form, Path);
        std::vector<TJournalEntry> Whole;
        if (ReadWhole) {
            JournalFile::Load(Path, Whole);
        }
        Form.TimerTimer(Form.Timer, 0);
        QImage Frame = Form.MainScreen->Presented();
        benchmark::DoNotOptimize(Frame);
        benchmark::DoNotOptimize(Whole);
    }
}

void BM_StartUpToFirstFrame(benchmark::State& State) { StartUp(State, false); }
BENCHMARK(BM_StartUpToFirstFrame)->Arg(0)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_StartUpReadingTheJournalWhole(benchmark::State& State) { StartUp(State, true); }
BENCHMARK(BM_StartUpReadingTheJournalWhole)
    ->Arg(0)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);

// The three journals' start-ups in turn, each round in another order, so that what the rest of
// a shared machine takes falls on all of them alike: their medians, and 1 000 000 rows' and
// 100 000 rows' against none. ReadWhole as in StartUp.
void StartUpAlternating(benchmark::State& State, bool ReadWhole) {
    const std::array<int, 3> Counts = {0, 100000, 1000000};
    std::array<std::vector<double>, 3> Times;
    int Round = 0;
    for (auto _ : State) {
        for (std::size_t K = 0; K < Counts.size(); ++K) {
            const std::size_t C = (K + static_cast<std::size_t>(Round)) % Counts.size();
            const QString Path = JournalOf(Counts[C]);
            const auto Start = std::chrono::steady_clock::now();
            {
                TMainForm Form;
                Form.Timer->SetEnabled(false);
                std::unique_ptr<TJournalWindow> Window = InstallJournalWindow(Form, Path);
                std::vector<TJournalEntry> Whole;
                if (ReadWhole) {
                    JournalFile::Load(Path, Whole);
                }
                Form.TimerTimer(Form.Timer, 0);
                QImage Frame = Form.MainScreen->Presented();
                benchmark::DoNotOptimize(Frame);
                benchmark::DoNotOptimize(Whole);
                Times[C].push_back(std::chrono::duration<double, std::milli>(
                                       std::chrono::steady_clock::now() - Start)
                                       .count());
            }
        }
        ++Round;
    }
    const auto Median = [](std::vector<double> Values) {
        std::sort(Values.begin(), Values.end());
        return Values[Values.size() / 2];
    };
    State.counters["ms_0"] = Median(Times[0]);
    State.counters["ms_100k"] = Median(Times[1]);
    State.counters["ms_1M"] = Median(Times[2]);
    State.counters["ratio_100k"] = Median(Times[1]) / Median(Times[0]);
    State.counters["ratio_1M"] = Median(Times[2]) / Median(Times[0]);
}

void BM_StartUpAlternating(benchmark::State& State) { StartUpAlternating(State, false); }
BENCHMARK(BM_StartUpAlternating)->Iterations(41)->Unit(benchmark::kMillisecond);

void BM_StartUpAlternatingReadingWhole(benchmark::State& State) { StartUpAlternating(State, true); }
BENCHMARK(BM_StartUpAlternatingReadingWhole)->Iterations(5)->Unit(benchmark::kMillisecond);

// The window's first opening until every row is in its table and the window is painted.
void BM_JournalWindowOpens(benchmark::State& State) {
    const int Count = static_cast<int>(State.range(0));
    const QString Path = JournalOf(Count);
    TMainForm Form;
    Form.Timer->SetEnabled(false);
    double Bytes = 0;
    double Held = 0;
    for (auto _ : State) {
        State.PauseTiming();
        const double Before = Resident();
        std::unique_ptr<TJournalWindow> Window = InstallJournalWindow(Form, Path);
        State.ResumeTiming();
        Window->Open();
        Window->FinishLoading();
        Window->repaint();
        State.PauseTiming();
        Bytes = Resident() - Before;
        Held = static_cast<double>(Window->Entries().HeldBytes());
        Window.reset();
        State.ResumeTiming();
    }
    State.counters["rows"] = Count;
    State.counters["resident_per_row"] = Count > 0 ? Bytes / Count : 0;
    State.counters["held_per_row"] = Count > 0 ? Held / Count : 0;
}
BENCHMARK(BM_JournalWindowOpens)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The same rows read whole into entries, as the window held them before.
void BM_JournalReadWhole(benchmark::State& State) {
    const int Count = static_cast<int>(State.range(0));
    const QString Path = JournalOf(Count);
    double Bytes = 0;
    for (auto _ : State) {
        State.PauseTiming();
        const double Before = Resident();
        State.ResumeTiming();
        std::vector<TJournalEntry> Whole;
        JournalFile::Load(Path, Whole);
        State.PauseTiming();
        Bytes = Resident() - Before;
        State.ResumeTiming();
    }
    State.counters["resident_per_row"] = Count > 0 ? Bytes / Count : 0;
}
BENCHMARK(BM_JournalReadWhole)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// A screenful of the table's cells over rows read from the file, each at another place of a
// 1 000 000-row journal (a scroll: none of its rows read before).
void BM_JournalScreenfulFromTheFile(benchmark::State& State) {
    const QString Path = JournalOf(1000000);
    JournalFile::TShape Shape;
    JournalFile::TOpened Opened;
    JournalFile::Open(Path, Shape, Opened);
    TJournalEntries Entries;
    JournalFile::ReadRows(Opened, Entries);
    TJournalModel Model(Entries);
    int First = 0;
    for (auto _ : State) {
        First = (First + 7919 * 40) % (1000000 - 40);
        for (int Row = First; Row < First + 40; ++Row) {
            for (int Column = 0; Column < JournalColumns::Count; ++Column) {
                benchmark::DoNotOptimize(Model.data(Model.index(Row, Column), Qt::DisplayRole));
            }
        }
    }
}
BENCHMARK(BM_JournalScreenfulFromTheFile)->Unit(benchmark::kMicrosecond);

// A rewrite (a note, a delete) of 100 000 rows read from the file, beside the same rows held
// whole: what reading each row again adds to formatting it.
void JournalRewrite(benchmark::State& State, bool FromTheFile) {
    const QString Path = JournalOf(100000);
    JournalFile::TShape Shape;
    JournalFile::TOpened Opened;
    JournalFile::Open(Path, Shape, Opened);
    TJournalEntries Entries;
    JournalFile::ReadRows(Opened, Entries);
    if (!FromTheFile) {
        Entries = TJournalEntries(Entries.All());
    }
    JournalFile::TStore Store(Folder->filePath("rewritten.csv"));
    QString Reason;
    for (auto _ : State) {
        benchmark::DoNotOptimize(Store.Rewrite(Entries, Reason));
    }
}

void BM_JournalRewriteFromTheFile(benchmark::State& State) { JournalRewrite(State, true); }
BENCHMARK(BM_JournalRewriteFromTheFile)->Unit(benchmark::kMillisecond);

void BM_JournalRewriteHeldWhole(benchmark::State& State) { JournalRewrite(State, false); }
BENCHMARK(BM_JournalRewriteHeldWhole)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication App(argc, argv);
    QTemporaryDir Temporary;
    Folder = &Temporary;
    Settings::SetFilePath(Temporary.filePath("bench.ini"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
