// The journal window's file at start-up and its rows read later: the start reads the file's
// header and last lines only, so a long journal costs it nothing; the rows are read in a worker
// when the window is first shown (or at once where something needs them all), while the
// engine's new cycles are kept and appended as ever.
#include "ui/journal/JournalWindow.h"

#include "ui/common/UserFiles.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressBar>
#include <QTableView>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <thread>

struct TJournalWindow::TLoadJob {
    JournalFile::TOpened Opened;
    std::atomic<bool> Claimed{false};
    std::atomic<std::uint64_t> Done{0}; // the bytes read
    std::mutex Lock;
    std::condition_variable Ready;
    bool Finished = false;
    JournalFile::TLoad Result = JournalFile::TLoad::Loaded;
    TJournalEntries Rows;

    // Reads the rows unless another caller did or does; true when this one did.
    bool Run() {
        if (Claimed.exchange(true)) {
            return false;
        }
        Result = JournalFile::ReadRows(Opened, Rows, &Done);
        {
            const std::lock_guard Hold(Lock);
            Finished = true;
        }
        Ready.notify_all();
        return true;
    }
    void Wait() {
        if (Run()) {
            return;
        }
        std::unique_lock Hold(Lock);
        Ready.wait(Hold, [this] { return Finished; });
    }
    bool IsFinished() {
        const std::lock_guard Hold(Lock);
        return Finished;
    }
    // The window goes: a job not begun never runs, one running is waited for.
    void Abandon() {
        if (Claimed.exchange(true)) {
            std::unique_lock Hold(Lock);
            Ready.wait(Hold, [this] { return Finished; });
        }
    }
};

namespace {

constexpr int LoadPoll = 100; // ms between looks at a worker's progress

TJournalWindow::TLoadRunner& LoadRunner() {
    static TJournalWindow::TLoadRunner Runner;
    return Runner;
}

} // namespace

void TJournalWindow::SetLoadRunner(TLoadRunner Runner) { LoadRunner() = std::move(Runner); }

void TJournalWindow::LoadFile() {
    FStore.Claim();
    OtherCopyNote->setVisible(FStore.OtherCopy());
    JournalFile::TOpened Opened;
    const JournalFile::TStore::TLoaded Loaded = FStore.Load(Opened);
    if (Loaded.Result != JournalFile::TLoad::Missing &&
        Loaded.Result != JournalFile::TLoad::Loaded) {
        UserFiles::ReportFailure(this, LoadMessage(Loaded), UserFiles::TFailure::Reading);
        // A file that could not be moved is not written to: this message says so already.
        FStoreFailed = Loaded.Aside.isEmpty();
    }
    const bool Earlier = Opened.HasRows();
    const bool EndsRun = Opened.LastSeparator;
    if (Earlier) {
        FLoading = std::make_shared<TLoadJob>();
        FLoading->Opened = std::move(Opened);
        if (FStore.NeedsAll()) {
            FinishLoading(); // a file of other columns is written whole at the first write
        }
    }
    if (Earlier && !EndsRun && (Loading() || !FEntries.empty())) {
        TJournalEntry Separator;
        Separator.Separator = true;
        Separator.When = QDateTime::currentDateTimeUtc().toString(Qt::ISODate);
        FEntries.push_back(Separator);
        Save(Separator);
    }
    Model->ResetAll();
    Plot->Refresh();
    ShowBenchColumns();
}

void TJournalWindow::StartLoading() {
    if (FLoading == nullptr || FLoadStarted) {
        return;
    }
    FLoadStarted = true;
    LoadProgress->setRange(0, 1000);
    LoadProgress->setValue(0);
    LoadProgress->show();
    FLoadTimer = new QTimer(this);
    FLoadTimer->setInterval(LoadPoll);
    connect(FLoadTimer, &QTimer::timeout, this, &TJournalWindow::ShowLoadProgress);
    FLoadTimer->start();
    std::function<void()> Job = [Load = FLoading] { Load->Run(); };
    if (LoadRunner()) {
        LoadRunner()(std::move(Job));
    } else {
        std::thread(std::move(Job)).detach(); // the window waits for it when it goes first
    }
}

void TJournalWindow::AbandonLoading() {
    if (FLoading != nullptr) {
        FLoading->Abandon();
    }
}

void TJournalWindow::ShowLoadProgress() {
    if (FLoading == nullptr || FLoading->IsFinished()) {
        FinishLoading();
        return;
    }
    const JournalFile::TOpened& Opened = FLoading->Opened;
    LoadProgress->setValue(static_cast<int>(FLoading->Done.load() * 1000 /
                                            std::max<std::uint64_t>(Opened.To - Opened.From, 1)));
}

std::size_t TJournalWindow::FinishLoading() {
    if (FLoading == nullptr) {
        return 0;
    }
    // A note being written goes into its row before the file's rows go before it (the table's
    // reset would drop the editor), and is saved with them.
    const bool Noted = CommitNote();
    const std::shared_ptr<TLoadJob> Job = std::move(FLoading);
    FLoading = nullptr;
    Job->Wait();
    if (FLoadTimer != nullptr) {
        FLoadTimer->stop();
    }
    LoadProgress->hide();
    const std::size_t Before = Job->Rows.size();
    TakeLoaded(Job->Result, std::move(Job->Rows));
    if (Noted) {
        SaveAll();
    }
    return Job->Result == JournalFile::TLoad::Loaded ? Before : 0;
}

// The file's rows go before this run's. A file found not to be a journal after all (a row in
// its middle) goes aside with the rows this run appended to it, and the journal starts anew
// with those rows, as a damaged file found at the start would.
void TJournalWindow::TakeLoaded(JournalFile::TLoad Result, TJournalEntries&& Rows) {
    if (Result == JournalFile::TLoad::Loaded) {
        FEntries.Prepend(std::move(Rows));
    } else {
        JournalFile::TStore::TLoaded Aside = FStore.SetAsideDamaged(Result);
        FStoreFailed = Aside.Aside.isEmpty();
        if (!FEntries.empty() && FEntries.IsSeparator(0)) {
            FEntries.Remove({0});
        }
        QString Reason;
        if (!FStoreFailed && !FEntries.empty()) {
            ++FRewrites;
            Stored(FStore.Rewrite(FEntries, Reason), Reason);
        }
        // Maybe within the frame tick: the box opens once it has returned.
        const QString Text = LoadMessage(Aside);
        QMetaObject::invokeMethod(
            this,
            [this, Text] { UserFiles::ReportFailure(this, Text, UserFiles::TFailure::Reading); },
            Qt::QueuedConnection);
    }
    Model->ResetAll();
    Plot->Refresh();
}

std::size_t TJournalWindow::EnsureLoaded() const {
    return const_cast<TJournalWindow*>(this)->FinishLoading();
}

std::set<int> TJournalWindow::ChosenRows() const {
    std::set<int> Shown;
    for (const QModelIndex& Index : Table->selectionModel()->selectedIndexes()) {
        Shown.insert(Index.row());
    }
    const auto Shift = static_cast<int>(EnsureLoaded());
    std::set<int> Chosen;
    for (const int Row : Shown) {
        Chosen.insert(Row + Shift);
    }
    return Chosen;
}

QString TJournalWindow::LoadMessage(const JournalFile::TStore::TLoaded& Loaded) const {
    using JournalFile::TLoad;
    const QString Path = QDir::toNativeSeparators(FStore.Path());
    QString What;
    switch (Loaded.Result) {
    case TLoad::NotRegular:
        What = tr("Файл журнала циклов «%1» — не обычный файл (канал, устройство или папка).")
                   .arg(Path);
        break;
    case TLoad::TooLarge:
        What = tr("Файл журнала циклов «%1» слишком велик для журнала.").arg(Path);
        break;
    case TLoad::Unreadable:
        What = tr("Файл журнала циклов «%1» не удалось прочитать.").arg(Path);
        break;
    case TLoad::Missing: // no message is asked for these; the damaged text is the fallback
    case TLoad::Loaded:
    case TLoad::Damaged:
        What = tr("Файл журнала циклов «%1» повреждён.").arg(Path);
        break;
    }
    const QString After =
        Loaded.Aside.isEmpty()
            ? tr("Журнал начат заново; прежний файл не удалось переместить, он оставлен как есть, "
                 "а строки этого запуска остаются только в окне.")
            : tr("Журнал начат заново, прежний файл сохранён рядом как «%1».")
                  .arg(QFileInfo(Loaded.Aside).fileName());
    return What + u' ' + After;
}
