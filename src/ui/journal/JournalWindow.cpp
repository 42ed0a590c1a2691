#include "ui/journal/JournalWindow.h"

#include "analysis/BenchColumns.h"
#include "session/Simulation.h"
#include "ui/classroom/ActionTable.h"
#include "ui/common/Announce.h"
#include "ui/common/Panel.h"
#include "ui/common/RememberedWindow.h"
#include "ui/common/Settings.h"
#include "ui/common/UserFiles.h"
#include "ui/common/WindowAccess.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalAccess.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <set>

namespace {

constexpr int PlotInterval = 1000; // ms

} // namespace

TJournalWindow::TJournalWindow(TSimulation& Session, QWidget& Main, QAbstractButton& Detonate,
                               std::function<int()> SpeedPosition, const QString& FilePath)
    : QWidget(nullptr, Qt::Window)
    , FSession(Session)
    , FForm(Main)
    , FSpeedPosition(std::move(SpeedPosition))
    , FStore(FilePath) {
    setObjectName("JournalWindow");
    setAttribute(Qt::WA_QuitOnClose, false);
    FJournal.Reset(*Session.FEngine);

    Recording = new QCheckBox(this);
    Recording->setChecked(true);
    OtherCopyNote = new QLabel(this);
    OtherCopyNote->setWordWrap(true);
    OtherCopyNote->hide();
    LoadProgress = new QProgressBar(this);
    LoadProgress->hide();
    Model = new TJournalModel(FEntries, this);
    Model->NoteEdited = [this] { NoteEdited(); };
    Table = new TJournalView(this);
    Table->setModel(Model);
    Table->setSelectionBehavior(QAbstractItemView::SelectRows);
    Table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    InstallJournalAccess(*Table, JournalColumns::Note, JournalColumns::Cycle);
    Table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // Rows of one height: the view never measures 100 000 of them.
    Table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Table->horizontalHeader()->setStretchLastSection(true);
    // Tab leaves the table, whose arrow keys go from cell to cell: walking 25 columns of every
    // row would keep a keyboard user in it.
    Table->setTabKeyNavigation(false);
    Plot = new TJournalPlot(FEntries, this);
    DeleteButton = new QPushButton(this);
    ClearButton = new QPushButton(this);
    CsvButton = new QPushButton(this);
    CopyButton = new QPushButton(this);
    PrintButton = new QPushButton(this);
    PdfButton = new QPushButton(this);
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(ClearButton, &QPushButton::clicked, this, [this] { ClearJournal(); });
    connect(CsvButton, &QPushButton::clicked, this, [this] { SaveCsv(); });
    connect(CopyButton, &QPushButton::clicked, this, [this] { Copy(); });
    connect(PrintButton, &QPushButton::clicked, this, [this] { Print(); });
    connect(PdfButton, &QPushButton::clicked, this, [this] { SavePdf(); });
    // Detonate marks its cycle's row when it ignited, as it does only in compression (the
    // window's handler runs first on the click; the press comes before it).
    connect(&Detonate, &QAbstractButton::pressed, this,
            [this] { FDetonateCanIgnite = FSession.FEngine->FStroke == stCompression; });
    connect(&Detonate, &QAbstractButton::clicked, this, [this] {
        if (FDetonateCanIgnite) {
            FJournal.MarkDetonated();
        }
        FDetonateCanIgnite = false;
    });

    LayOut();
    CloseOnCtrlW(*this);
    CloseOnEsc(*this);
    resize(1100, 520);
    LoadFile();
    OnLanguageChange(*this, [this] { Retranslate(); });
    SetZoom(1);
    Session.AddObserver(this);
    RememberClosing(*this, Main, SettingKeys::JournalWindowOpen);
}

TJournalWindow::~TJournalWindow() {
    FSession.RemoveObserver(this);
    // The note being written is saved while the whole window is here; then the table lets go of
    // the entries, which go before the widgets do (hiding the window as QWidget goes would
    // otherwise commit its editor into them on the focus's way out).
    if (CommitNote() || FNoteUnsaved) {
        SaveAll();
    }
    Model->Close();
    if (FStore.NeedsAll()) {
        FinishLoading(); // the rows a whole rewrite below writes
    }
    AbandonLoading();
    // Rows a full disk kept waiting get a last chance; nobody is left to be told.
    QString Reason;
    FStore.Flush(FEntries, Reason);
}

// The buttons above; the table and the plot side by side below, the table the wider.
void TJournalWindow::LayOut() {
    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(Recording);
    Buttons->addStretch();
    for (QPushButton* Button :
         {DeleteButton, ClearButton, CsvButton, CopyButton, PrintButton, PdfButton}) {
        Buttons->addWidget(Button);
    }
    FButtons = Buttons;
    FMoreButtons = new QHBoxLayout;
    FMoreButtons->addStretch();
    FSplit = new QSplitter(this);
    FSplit->addWidget(Table);
    FSplit->addWidget(Plot);
    FSplit->setStretchFactor(0, 3);
    FSplit->setStretchFactor(1, 2);
    auto* Layout = new QVBoxLayout(this);
    Layout->addWidget(OtherCopyNote);
    Layout->addWidget(LoadProgress);
    Layout->addLayout(Buttons);
    Layout->addLayout(FMoreButtons);
    Layout->addWidget(FSplit, 1);
    // As the window reads: the check box and the buttons above, then the table, the plot's
    // choosers and the plot.
    QWidget* Previous = Recording;
    QWidget* const Order[] = {DeleteButton, ClearButton, CsvButton,     CopyButton,    PrintButton,
                              PdfButton,    Table,       Plot->XColumn, Plot->YColumn, Plot->View};
    for (QWidget* Next : Order) {
        setTabOrder(Previous, Next);
        Previous = Next;
    }
}

void TJournalWindow::SetButtonsInTwoRows(bool Two) {
    // The file buttons move to a row of their own and back, in their order.
    for (QPushButton* Button : {CsvButton, CopyButton, PrintButton, PdfButton}) {
        (Two ? FButtons : FMoreButtons)->removeWidget(Button);
        (Two ? FMoreButtons : FButtons)->addWidget(Button);
    }
    Plot->SetNarrow(Two);
    FTwoRows = Two;
    HoldTableWidth();
}

void TJournalWindow::HoldTableWidth() {
    // In a panel the table keeps room for its row numbers and about two columns, the plot
    // giving way; in a window of its own it has room anyway.
    Table->setMinimumWidth(FTwoRows ? 28 * QFontMetrics(font()).averageCharWidth() : 0);
}

void TJournalWindow::Retranslate() {
    setWindowTitle(tr("Журнал циклов"));
    Recording->setText(tr("Записывать циклы"));
    Recording->setToolTip(tr("Снимите флажок, чтобы циклы не добавлялись в журнал"));
    DeleteButton->setText(tr("Удалить строки"));
    ClearButton->setText(tr("Очистить журнал"));
    CsvButton->setText(tr("Сохранить CSV…"));
    CopyButton->setText(tr("Копировать"));
    PrintButton->setText(tr("Печать…"));
    PdfButton->setText(tr("Сохранить PDF…"));
    // A save's confirmation (UserFiles::SavedText) is in the language it was made in.
    CsvButton->setAccessibleDescription(QString());
    PdfButton->setAccessibleDescription(QString());
    Table->setAccessibleName(tr("Журнал циклов"));
    OtherCopyNote->setText(
        tr("Журнал «%1» уже ведёт другая запущенная копия программы; эта копия "
           "ведёт свой журнал в файле «%2» в той же папке.")
            .arg(QFileInfo(FStore.AskedPath()).fileName(), QFileInfo(FStore.Path()).fileName()));
    OtherCopyNote->setAccessibleName(OtherCopyNote->text());
    LoadProgress->setFormat(tr("Журнал загружается: %p %"));
    LoadProgress->setAccessibleName(tr("Загрузка журнала циклов"));
    NameSplitter(*FSplit, tr("Граница между таблицей и графиком"));
    Table->setAccessibleDescription(
        tr("Одна строка на каждый полный цикл двигателя; в столбце «Заметка» можно написать "
           "пометку, отмеченные строки выделены"));
    if (OpenButton != nullptr) {
        OpenButton->setToolTip(tr("Журнал циклов (Ctrl+J)"));
        OpenButton->setAccessibleName(tr("Журнал циклов"));
        OpenButton->setAccessibleDescription(
            tr("Открывает журнал: по строке на каждый полный цикл двигателя, с графиком (Ctrl+J)"));
    }
    Model->ResetAll();
    Plot->Retranslate();
    FitColumns();
}

void TJournalWindow::EngineStepped(const TCarbEngine& Engine) {
    FJournal.SetSpeed(FSpeedPosition());
    FJournal.Stepped(Engine);
    if (!FJournal.Rows().empty()) {
        Take();
    }
}

void TJournalWindow::EngineStrokeEntered(const TCarbEngine& Engine) {
    FJournal.StrokeEntered(Engine);
}

void TJournalWindow::EngineReplaced(const TCarbEngine& Engine) { FJournal.Reset(Engine); }

void TJournalWindow::BenchCycleCompleted(const TBenchEngine& Engine) {
    FJournal.Clear();
    FBenchRows.push_back(BenchJournalRow(Engine.LastCycle(), Engine.Options(), FSpeedPosition()));
    Take();
}

// The journal closed a cycle: the window keeps the row (numbered within this run) and the
// journal forgets it, so the rows are held once.
void TJournalWindow::Take() {
    std::vector<TCycleJournalRow> Rows = FJournal.Rows();
    Rows.insert(Rows.end(), FBenchRows.begin(), FBenchRows.end());
    FBenchRows.clear();
    for (const TCycleJournalRow& Row : Rows) {
        if (!Recording->isChecked()) {
            continue;
        }
        TJournalEntry Entry;
        Entry.Row = Row;
        Entry.Row.Number = ++FNumber;
        FEntries.push_back(Entry);
        Save(Entry);
    }
    FJournal.Clear();
    ShowBenchColumns();
    if (isVisible()) {
        SchedulePlot(); // the table takes the rows with the plot
    } else {
        Model->ShowAppended();
    }
}

void TJournalWindow::ShowBenchColumns() {
    FBenchShown = FStore.HasBench();
    Model->SetBench(FBenchShown);
}

// Qt Charts redraws every marker when a point is added, and the table lays out and repaints its
// rows: both take the new cycles at most once a second, so a fast engine's cycles cost the frame
// tick one redraw a second.
void TJournalWindow::SchedulePlot() {
    if (!isVisible() || (FRowTimer != nullptr && FRowTimer->isActive())) {
        return;
    }
    if (FRowTimer == nullptr) {
        FRowTimer = new QTimer(this);
        FRowTimer->setSingleShot(true);
        FRowTimer->setInterval(PlotInterval);
        connect(FRowTimer, &QTimer::timeout, this, &TJournalWindow::TakeWaitingRows);
    }
    FRowTimer->start();
}

void TJournalWindow::TakeWaitingRows() {
    if (FRowTimer != nullptr) {
        FRowTimer->stop();
    }
    Model->ShowAppended();
    Plot->Append();
}

void TJournalWindow::Save(const TJournalEntry& Entry) {
    FStore.Admit(Entry);
    if (FStore.NeedsAll()) {
        const std::uint64_t Before = FRewrites;
        FinishLoading(); // the file is to be written whole
        if (FRewrites != Before) {
            return; // written whole with Entry already (a note saved as the rows came)
        }
    }
    QString Reason;
    const bool Written = FStore.Append(Entry, FEntries, Reason);
    Stored(Written, Reason);
}

void TJournalWindow::SaveAll() {
    FinishLoading();
    QString Reason;
    FNoteUnsaved = false;
    ++FRewrites;
    const bool Written = FStore.Rewrite(FEntries, Reason);
    Stored(Written, Reason);
    Plot->Refresh();
}

void TJournalWindow::Stored(bool Written, const QString& Reason) {
    if (!Written) {
        StoreFailed(Reason);
        return;
    }
    FStoreFailed = false;
    // Read from the file just written: the one read before, or the rows held, are let go.
    if (std::optional<JournalFile::TStore::TWritten> File = FStore.TakeWritten()) {
        FEntries.Rebase(File->Source, File->Offsets);
    }
    const JournalFile::TStore::TRepair Repair = FStore.TakeRepair();
    if (Repair.Done) {
        const QString Path = QDir::toNativeSeparators(FStore.Path());
        QString Text = tr("Файл журнала циклов «%1» был перемещён или удалён, пока программа "
                          "работала: все строки журнала записаны в него заново.")
                           .arg(Path);
        if (!Repair.Kept.isEmpty()) {
            Text += u' ' + tr("Файл, оказавшийся на его месте, сохранён рядом как «%1».")
                               .arg(QFileInfo(Repair.Kept).fileName());
        }
        Tell(Text);
    }
}

// One message, however many rows follow: the program carries on with the rows in the window,
// and those not written wait for the next row's write.
void TJournalWindow::StoreFailed(const QString& Reason) {
    if (FStoreFailed) {
        return;
    }
    FStoreFailed = true;
    Tell(UserFiles::FailureMessage(UserFiles::TUserFile::Journal, FStore.Path(), Reason,
                                   tr("Строки остаются в окне и будут записаны, когда запись "
                                      "снова станет возможна; программа продолжает работу.")));
}

// Rows come in the frame tick, inside its floating-point guard: a message box's event loop there
// would run whole frames and paint within the guard. The box opens once the tick has returned.
void TJournalWindow::Tell(const QString& Text) {
    QMetaObject::invokeMethod(
        this, [this, Text] { UserFiles::ReportFailure(this, Text); }, Qt::QueuedConnection);
}

std::vector<TCycleJournalRow> TJournalWindow::Rows() const {
    EnsureLoaded();
    std::vector<TCycleJournalRow> Result;
    for (std::size_t I = 0; I < FEntries.size(); ++I) {
        if (!FEntries.IsSeparator(I)) {
            Result.push_back(FEntries[I].Row);
        }
    }
    return Result;
}

void TJournalWindow::Open() {
    Settings::Write(SettingKeys::JournalWindowOpen, true);
    if (ShowAsPanel(*this)) {
        return;
    }
    show();
    if (!FPlaced) {
        // The first time where it hides neither the main window nor the cycle window; once
        // shown, so that its frame is known.
        FPlaced = true;
        PlaceBelowMain();
    }
    PresentOpenedWindow(*this);
}

void TJournalWindow::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    StartLoading();
    Model->ShowAppended();
    Plot->Refresh(); // the rows that came while the window was hidden
}

void TJournalWindow::SetZoom(qreal Zoom) {
    QFont Font = font();
    Font.setPointSizeF(9 * Zoom);
    setFont(Font);
    Table->verticalHeader()->setDefaultSectionSize(QFontMetrics(Font).height() + 6);
    Plot->SetZoom(Zoom);
    HoldTableWidth();
    FitColumns();
    if (isWindow() && !isVisible()) {
        resize(QSize(1100, 520) * Zoom);
    } else if (!isWindow()) {
        updateGeometry(); // its panel sizes it
    }
    if (isVisible()) {
        PlaceBelowMain();
    } else {
        KeepOnScreen(*this);
    }
}

void TJournalWindow::PlaceBelowMain() {
    if (!isWindow()) {
        return; // its panel has its place
    }
    KeepOnScreen(*this); // no larger than the screen, as far as its minimum allows
    const QSize Size = frameGeometry().size();
    // Below the windows beside the main one too (the cycle window is taller than it), where
    // they lie over the journal's width.
    QRect Above = FForm.frameGeometry();
    for (const QWidget* Other : QApplication::topLevelWidgets()) {
        const QRect Frame = Other->frameGeometry();
        if (Other != this && Other != &FForm && Other->isVisible() &&
            Frame.top() <= Above.bottom() && Frame.left() < Above.left() + Size.width() &&
            Frame.right() >= Above.left()) {
            Above.setBottom(std::max(Above.bottom(), Frame.bottom()));
        }
    }
    const QRect Main = FForm.frameGeometry();
    const QRect Area = AvailableArea(FForm);
    const QPoint Under = BelowPosition(Main, Size, Area);
    // Where it fits under the main window but not under both, as low as the screen allows: it
    // covers the least of the windows beside.
    move(Under.y() > Main.bottom()
             ? InsideArea(QPoint(Main.left(), Above.bottom() + 1 + WindowGap), Size, Area)
             : Under);
}

// From the headers and the widest number a column shows, never by measuring every row: a
// journal of 100 000 rows lays out as fast as an empty one.
void TJournalWindow::FitColumns() {
    const QFontMetrics Metrics(Table->font());
    const QFontMetrics Head(Table->horizontalHeader()->font());
    for (int Column = 0; Column < JournalColumns::Count; ++Column) {
        const QString Widest = JournalColumns::IsNumeric(Column) ? QStringLiteral("-00000,000")
                                                                 : tr("одноатомный газ");
        const int Width = std::max(Head.horizontalAdvance(JournalColumns::Title(Column)),
                                   Metrics.horizontalAdvance(Widest)) +
                          Metrics.averageCharWidth() * 3;
        Table->setColumnWidth(Column, Width);
    }
}

QIcon TJournalWindow::TableIcon() {
    // Drawn at twice the size too, so that the glyph stays sharp at a projector's zoom.
    QIcon Icon;
    for (const int Scale : {1, 2}) {
        QPixmap Face(30 * Scale, 30 * Scale);
        Face.fill(Qt::transparent);
        QPainter Painter(&Face);
        Painter.setRenderHint(QPainter::Antialiasing);
        Painter.scale(Scale, Scale);
        const QRectF Sheet(4.5, 3.5, 21, 23);
        Painter.setPen(Qt::NoPen);
        Painter.setBrush(Qt::white);
        Painter.drawRect(Sheet);
        Painter.setBrush(QColor(120, 170, 230));
        Painter.drawRect(QRectF(Sheet.left(), Sheet.top(), Sheet.width(), 5));
        Painter.setPen(QPen(QColor(110, 110, 110), 1));
        for (const qreal Y : {13.5, 18.0, 22.5}) {
            Painter.drawLine(QPointF(Sheet.left(), Y), QPointF(Sheet.right(), Y));
        }
        Painter.drawLine(QPointF(11.5, Sheet.top()), QPointF(11.5, Sheet.bottom()));
        Painter.setPen(QPen(Qt::black, 1.5));
        Painter.setBrush(Qt::NoBrush);
        Painter.drawRect(Sheet);
        Painter.end();
        Icon.addPixmap(Face);
    }
    return Icon;
}

std::unique_ptr<TJournalWindow> InstallJournalWindow(TSimulation& Session, QWidget& Main,
                                                     QAbstractButton& Detonate,
                                                     std::function<int()> SpeedPosition,
                                                     TActionTable& Actions, QMenu& ViewMenu,
                                                     QWidget& Client, const QString& FilePath) {
    auto Window = std::make_unique<TJournalWindow>(Session, Main, Detonate,
                                                   std::move(SpeedPosition), FilePath);
    TJournalWindow* const Journal = Window.get();
    Journal->ViewAction = Actions.Bind(TActionId::Journal, Journal, [Journal] { Journal->Open(); });
    ViewMenu.addAction(Journal->ViewAction);
    // Under the cycle window's button, in the corner of the Detonate group no component holds.
    Journal->OpenButton = new QToolButton(&Client);
    Journal->OpenButton->setObjectName("JournalWindowButton");
    Journal->OpenButton->setGeometry(560, 376, 40, 40);
    Journal->OpenButton->setAutoRaise(true);
    Journal->OpenButton->setIcon(TJournalWindow::TableIcon());
    Journal->OpenButton->setIconSize(QSize(30, 30));
    Journal->OpenButton->show();
    QObject::connect(Journal->OpenButton, &QToolButton::clicked, Journal,
                     [Journal] { Journal->Open(); });
    Journal->Retranslate();
    if (Settings::Read(SettingKeys::JournalWindowOpen)) {
        QTimer::singleShot(0, Journal, [Journal] { Journal->Open(); });
    }
    return Window;
}

// The moc output compiles here rather than in the target's one file of mocs, which would
// otherwise rebuild whenever a header this one includes changes.
#include "moc_JournalWindow.cpp"
