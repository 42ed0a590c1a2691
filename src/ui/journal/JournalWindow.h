#pragma once

// «Журнал циклов»: one row per complete cycle of the main window's engine, with its settings
// and energy balance, a plot of any column against another, notes, export, printing, and a
// file that keeps it between runs. Not modal; it watches the engine through the observer.

#include "analysis/CycleJournal.h"
#include "session/EngineObserver.h"
#include "ui/common/SpreadsheetExport.h"
#include "ui/journal/JournalEntries.h"

#include <QIcon>
#include <QWidget>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class QAbstractButton;
class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QPagedPaintDevice;
class QProgressBar;
class QPainter;
class QPushButton;
class QMenu;
class QSplitter;
class QTableView;
class QTimer;
class QToolButton;
class TActionTable;
class TMainForm;
class TSimulation;
class TJournalModel;
class TJournalPlot;

class TJournalWindow : public QWidget, public TEngineObserver {
    Q_OBJECT

public:
    // Watches Session's engine until destroyed, beside the main window Main, whose Detonate
    // button marks the cycles it ignites and whose SpeedPosition gives the steps per tick;
    // destroy it before both. The journal is kept in FilePath (loaded now; a new start adds a
    // separator after the rows of earlier runs), or, while another running copy of the program
    // keeps that, in a file of its own beside it. Only the file's header and last lines are read
    // now: its rows are read when the window is first shown, or when something needs them all.
    TJournalWindow(TSimulation& Session, QWidget& Main, QAbstractButton& Detonate,
                   std::function<int()> SpeedPosition, const QString& FilePath);
    ~TJournalWindow() override;

    void EngineStepped(const TCarbEngine& Engine) override;
    void EngineStrokeEntered(const TCarbEngine& Engine) override;
    void EngineReplaced(const TCarbEngine& Engine) override;
    // A bench cycle gives its row (the bench's columns with it) as it completes.
    void BenchCycleCompleted(const TBenchEngine& Engine) override;

    void Open();
    // Below the main window where the screen has room (the cycle window sits beside it), else
    // beside it; wholly on the screen in any case.
    void PlaceBelowMain();
    void SetZoom(qreal Zoom);
    void Retranslate();
    // The file buttons (CSV, copy, print, PDF) in a second row below the others, so that the
    // window is narrower (as a panel beside the main window's client area); false puts them back.
    void SetButtonsInTwoRows(bool Two);

    // Every entry, the file's rows read first where they were not.
    const TJournalEntries& Entries() const {
        EnsureLoaded();
        return FEntries;
    }
    // The file the window keeps: FilePath, or another copy's file beside it (see OtherCopyNote).
    const QString& FilePath() const { return FStore.Path(); }
    // The cycles only, without separators.
    std::vector<TCycleJournalRow> Rows() const;
    // Sets the note of entry Index (the table's editor comes here too).
    void SetNote(int Index, const QString& Note);
    // Deletes the rows selected in the table.
    void DeleteSelected();
    // Asks, then empties the journal.
    void ClearJournal();
    bool SaveCsv();
    // The table (all rows, or the selected ones) on the clipboard: tab-separated text and an
    // HTML table that a spreadsheet pastes with the notes as text and the figures as numbers.
    void Copy();
    bool SavePdf();
    void Print();
    // The page a student hands in: the table (marked rows, or all when none is marked), the
    // plot, the date and the settings.
    void PaintReport(QPainter& Painter, QPagedPaintDevice& Device);
    // The page's header font: Base in bold, smaller where a word of a column's title would not
    // fit its column on a page Width wide of Device (down to 6 pt).
    static QFont PageHeaderFont(const QFont& Base, const QPaintDevice& Device, int Width);
    // The titles of the page's columns and their widths on a page Width wide.
    static QList<QPair<QString, int>> PageColumnTitles(int Width);

    // The exact CSV export's bytes: the journal's columns and a note column.
    std::string CsvText() const;
    // The clipboard's text, and the same cells as an HTML table beside it.
    QString CopyText() const;
    QString CopyHtml() const;

    // The file's rows are being read (the window shows a progress bar meanwhile).
    bool Loading() const { return FLoading != nullptr; }
    // Waits for the file's rows (reading them here if no worker has begun) and puts them before
    // the entries of this run; the number of entries put before, which move down by it.
    std::size_t FinishLoading();
    // Runs the job that reads the file's rows: by default in a thread of its own. Tests hold
    // it, or run it at once, and then call FinishLoading (an empty function restores it).
    using TLoadRunner = std::function<void(std::function<void()> Job)>;
    static void SetLoadRunner(TLoadRunner Runner);

    // Answers «Очистить журнал?»; tests replace it (an empty function restores the question).
    using TAsk = std::function<bool(QWidget* Parent, const QString& Text)>;
    static void SetAskClear(TAsk Ask);

    QCheckBox* Recording;
    QTableView* Table;
    TJournalModel* Model;
    TJournalPlot* Plot;
    QPushButton* DeleteButton;
    QPushButton* ClearButton;
    QPushButton* CsvButton;
    QPushButton* CopyButton;
    QPushButton* PrintButton;
    QPushButton* PdfButton;
    // Shown only where another running copy of the program keeps FilePath: which file this one
    // keeps instead.
    QLabel* OtherCopyNote;
    // While the file's rows are read: how far.
    QProgressBar* LoadProgress;
    QAction* ViewAction = nullptr;     // «Вид → Журнал циклов», Ctrl+J
    QToolButton* OpenButton = nullptr; // in the main window, under the cycle window's button

    // The button's glyph: a sheet ruled into a table, its header row shaded.
    static QIcon TableIcon();

    // While the window is shown, new rows wait for this single-shot timer (a second) and then
    // reach the table and the plot together; none until rows first wait. Tests look at it and
    // end the wait with TakeWaitingRows rather than wait for it.
    const QTimer* RowTimer() const { return FRowTimer; }
    // The table and the plot take the rows that wait, as at the end of the timer's second.
    void TakeWaitingRows();

protected:
    // The plot skips rows while the window is hidden; shown, it draws them all.
    void showEvent(QShowEvent* Event) override;

private:
    TSimulation& FSession;
    QWidget& FForm; // the main window
    std::function<int()> FSpeedPosition;
    TCycleJournal FJournal;
    TJournalEntries FEntries;
    struct TLoadJob;
    std::shared_ptr<TLoadJob> FLoading; // the file's rows not yet read into FEntries
    bool FLoadStarted = false;
    QTimer* FLoadTimer = nullptr; // moves the progress bar and takes the rows when read
    JournalFile::TStore FStore;
    std::uint64_t FNumber = 0;                // the cycles of this run
    std::vector<TCycleJournalRow> FBenchRows; // completed on the bench, not taken yet
    // The table shows the bench's columns, and the CSV export writes them: once the file has
    // them or a bench row came.
    bool FBenchShown = false;
    void ShowBenchColumns();
    bool FStoreFailed = false; // told once; told again only after a save succeeded
    bool FPlaced = false;
    bool FTwoRows = false; // SetButtonsInTwoRows's: as a panel
    void HoldTableWidth();
    QTimer* FRowTimer = nullptr;
    bool FDetonateCanIgnite = false;
    QSplitter* FSplit = nullptr; // the table beside the plot
    QHBoxLayout* FButtons = nullptr;
    QHBoxLayout* FMoreButtons = nullptr; // empty unless the buttons are in two rows
    bool FHoldNotes = false;             // CommitNote's: its caller saves
    bool FNoteUnsaved = false;           // an edited note waits for the file's rows to be saved
    std::uint64_t FRewrites = 0;         // whole writes of the file, which hold every entry

    void Take();
    // The note being written in the table goes into its entry, unsaved: true when one did, and
    // the caller saves. Before the rows move or go, and before the window does.
    bool CommitNote();
    void NoteEdited();
    void Save(const TJournalEntry& Entry);
    void SaveAll();
    void Stored(bool Written, const QString& Reason);
    void StoreFailed(const QString& Reason);
    void Tell(const QString& Text);
    void LoadFile();
    void StartLoading();
    void AbandonLoading();
    void ShowLoadProgress();
    void TakeLoaded(JournalFile::TLoad Result, TJournalEntries&& Rows);
    // FinishLoading for what needs every row and is called on a const window (loading changes
    // where the rows are held, not the journal).
    std::size_t EnsureLoaded() const;
    // The rows selected in the table, as they are once the file's rows are read.
    std::set<int> ChosenRows() const;
    QString LoadMessage(const JournalFile::TStore::TLoaded& Loaded) const;
    void SchedulePlot();
    void FitColumns();
    void LayOut();
    QString SettingsLine() const;
    QList<SpreadsheetExport::TRow> CopyRows() const;
};

// Creates the journal window (see the constructor), its item (bound in Actions) in ViewMenu and
// its button on Client, and opens it when it was open at the end of the last run.
std::unique_ptr<TJournalWindow> InstallJournalWindow(TSimulation& Session, QWidget& Main,
                                                     QAbstractButton& Detonate,
                                                     std::function<int()> SpeedPosition,
                                                     TActionTable& Actions, QMenu& ViewMenu,
                                                     QWidget& Client, const QString& FilePath);
// The same for the main window Form and its session, the journal kept in FilePath or in the
// program's data folder (defined beside the main window).
std::unique_ptr<TJournalWindow> InstallJournalWindow(TMainForm& Form, const QString& FilePath);
std::unique_ptr<TJournalWindow> InstallJournalWindow(TMainForm& Form);
