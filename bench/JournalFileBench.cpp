// What a long journal costs the journal window: reading 100 000 rows whole (the window reads
// them when it first opens, journal_start_bench), appending one row after every cycle to a file
// that already holds them (the frame tick's share), and the cells of one screenful of the table
// at its end (what a scroll asks for); and a frame tick at 100 steps without the window and with
// it open over a lesson's journal. Runs headless.
#include "ui/journal/JournalFile.h"

#include "platform/Application.h"
#include "ui/common/Settings.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"
#include "ui/main/MainUnit.h"

#include <QSlider>
#include <QTemporaryDir>

#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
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
    const TJournalEntries Entries = Journal(LongJournal);
    JournalFile::TStore Store(Folder.filePath("journal.csv"));
    QString Reason;
    Store.Rewrite(Entries, Reason);
    for (auto _ : State) {
        benchmark::DoNotOptimize(Store.Append(Entries.back(), Entries, Reason));
    }
}
BENCHMARK(BM_JournalAppendAfter100k)->Unit(benchmark::kMicrosecond);

void BM_JournalScreenfulAt100k(benchmark::State& State) {
    TJournalEntries Entries = Journal(LongJournal);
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

// What the once-a-second plot update costs over a lesson's journal: the new cycles' points and
// the chart's redraw.
void BM_JournalPlotUpdateAt100k(benchmark::State& State) {
    TJournalEntries Entries = Journal(LongJournal);
    TJournalPlot Plot(Entries);
    Plot.resize(500, 400);
    Plot.show();
    QCoreApplication::processEvents();
    const TJournalEntry More = Entries.back();
    for (auto _ : State) {
        Entries.push_back(More);
        Plot.Append();
        Plot.repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_JournalPlotUpdateAt100k)->Unit(benchmark::kMillisecond);

enum class TJournalShown { None, Closed, Open };

// The fastest repetition: on a shared machine the others only add what other programs took.
double Fastest(const std::vector<double>& Times) {
    return *std::min_element(Times.begin(), Times.end());
}

// Counts the paint events of a window's widgets: what the window redraws per tick.
class TPaintCounter : public QObject {
public:
    std::map<QString, int> Paints;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override {
        if (Event->type() == QEvent::Paint) {
            QObject* Parent = Watched->parent();
            ++Paints[QString::fromLatin1(Watched->metaObject()->className()) + " in " +
                     QString::fromLatin1(Parent != nullptr ? Parent->metaObject()->className()
                                                           : "none")];
        }
        return false;
    }
};

void TickBench(benchmark::State& State, TJournalShown Shown, int Rows = LongJournal) {
    QTemporaryDir Folder;
    TMainForm Form;
    Form.Timer->SetEnabled(false);
    Form.Speed->setValue(100);
    std::unique_ptr<TJournalWindow> Window;
    if (Shown != TJournalShown::None) {
        JournalFile::TStore Store(Folder.filePath("journal.csv"));
        QString Reason;
        Store.Rewrite(Journal(Rows), Reason);
        Window = InstallJournalWindow(Form, Store.Path());
    }
    if (Shown == TJournalShown::Open) {
        Window->Open();
        for (int I = 0; I < 10; ++I) { // until the window is exposed and painted
            QCoreApplication::processEvents();
        }
    }
    for (int I = 0; I < 40; ++I) {
        Form.TimerTimer(Form.Timer, 0);
    }
    TPaintCounter Counter;
    if (Window) {
        for (QWidget* Child : Window->findChildren<QWidget*>()) {
            Child->installEventFilter(&Counter);
        }
    }
    for (auto _ : State) {
        Form.TimerTimer(Form.Timer, 0);
        QCoreApplication::processEvents(); // the plot's coalesced update
    }
    for (const auto& [Name, Count] : Counter.Paints) {
        State.counters[Name.toStdString()] =
            benchmark::Counter(Count, benchmark::Counter::kAvgIterations);
    }
}

void BM_FrameTick100StepsBare(benchmark::State& State) { TickBench(State, TJournalShown::None); }
BENCHMARK(BM_FrameTick100StepsBare)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);

// Recording with the window closed: the journal's own bookkeeping and the file.
void BM_FrameTick100StepsJournalClosed(benchmark::State& State) {
    TickBench(State, TJournalShown::Closed);
}
BENCHMARK(BM_FrameTick100StepsJournalClosed)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);

void BM_FrameTick100StepsJournalOpen(benchmark::State& State) {
    TickBench(State, TJournalShown::Open);
}
BENCHMARK(BM_FrameTick100StepsJournalOpen)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);

void BM_FrameTick100StepsJournalOpenShort(benchmark::State& State) {
    TickBench(State, TJournalShown::Open, 20);
}
BENCHMARK(BM_FrameTick100StepsJournalOpenShort)
    ->ComputeStatistics("min", Fastest)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    TApplication App(argc, argv);
    const QTemporaryDir Folder;
    Settings::SetFilePath(Folder.filePath("bench.ini"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
