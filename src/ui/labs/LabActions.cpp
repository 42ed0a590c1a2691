/*
 * Fills the lab submenu from the folder of installed labs, opens a chosen lab in the panel, and
 * builds the functions through which the panel reads the journal and the cycle window. A menu item
 * and the file dialog both end in OpenLab, which has the panel read the file first, applies the
 * lab's setup next and shows the panel last, so a refused file leaves the controls as they were.
 * The menu is built on construction and again on a change of language. The measuring functions
 * keep references to the two windows, so both must outlive the panel that calls them.
 */
#include "ui/labs/LabActions.h"

#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalWindow.h"

#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTableView>
#include <QTextDocumentFragment>

#include <algorithm>
#include <set>
#include <vector>

#ifndef CARB_LABS_DIR
// Must stay a string literal: InstalledFolder wraps it in QStringLiteral.
#define CARB_LABS_DIR "/usr/share/carb-engine/labs"
#endif

namespace {

// One for the whole program, not one per TLabActions; a function set here stays until an empty one
// replaces it.
TLabActions::TChooseFile ChooseSeam;
TLabActions::TReport ReportSeam;

// An installed lab as its menu item shows it.
struct TListedLab {
    QString File;
    // Empty marks a file that did not read as a lab; Refresh leaves such a file out of the menu.
    QString Title;
    int Order = 0;
};

// The lab in Folder's File; no title when it is not a lab (lab check names its faults).
TListedLab Listed(const QDir& Folder, const QString& File, const QString& Language) {
    QFile Opened(Folder.filePath(File));
    if (!Opened.open(QIODevice::ReadOnly)) {
        return {File, {}, 0};
    }
    // One byte past the limit, so that too long a file reaches ReadLab as too long and not cut to
    // a size that would pass.
    const QByteArray Bytes = Opened.read(static_cast<qint64>(MaxLabFileBytes) + 1);
    TLab Lab;
    TLabError Error;
    if (!ReadLab(std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())), Lab,
                 Error)) {
        return {File, {}, 0};
    }
    return {File, QString::fromStdString(Lab.Title.In(Language.toStdString())), Lab.Order};
}

// The cycle window's diagram, its pins too, drawn as it shows it into Target, keeping its
// proportions.
void DrawCycleDiagram(const TCycleWindow& Cycle, QPainter& Painter, const QRectF& Target) {
    TCycleDiagram& Diagram = *Cycle.Diagram;
    // A window not yet shown may not have laid its diagram out, so the diagram gets its preferred
    // size, no less than its minimum; a visible one keeps the size the user sees.
    if (!Cycle.isVisible()) {
        Diagram.resize(Diagram.sizeHint().expandedTo(Diagram.minimumSize()));
    }
    Diagram.Refresh();
    const QSizeF Size = Diagram.size();
    // An empty size would make the scale below divide by zero.
    if (Size.isEmpty()) {
        return;
    }
    // The smaller ratio fits both ways: a 400 × 300 diagram in an 800 × 450 target gets min(2,
    // 1.5) = 1.5 and is drawn 600 × 450 from the top left corner.
    const qreal Scale = std::min(Target.width() / Size.width(), Target.height() / Size.height());
    Painter.save();
    Painter.translate(Target.topLeft());
    Painter.scale(Scale, Scale);
    Diagram.render(&Painter);
    Painter.restore();
}

QString Plain(const QLabel* Label) {
    if (Label == nullptr) {
        return {};
    }
    // Only text that looks like markup goes through the HTML reader, which would run the lines of
    // plain text together.
    return Qt::mightBeRichText(Label->text())
               ? QTextDocumentFragment::fromHtml(Label->text()).toPlainText()
               : Label->text();
}

} // namespace

std::vector<QStringList> BalanceTable(const TCycleBalanceView& View) {
    std::vector<QStringList> Rows;
    // Row -1 asks for the heads, and so does -1 in PinText below. Heads and rows both count
    // PinColumns, so with two pins each list has 3 + 2 = 5 cells.
    QStringList Heads{Plain(View.CellLabel(-1, -1)), Plain(View.CellLabel(-1, 0)),
                      Plain(View.CellLabel(-1, 1))};
    for (std::size_t Pin = 0; Pin < View.PinColumns(); ++Pin) {
        Heads << View.PinText(Pin, -1);
    }
    Rows.push_back(Heads);
    for (int Row = 0; Row < TCycleBalanceView::RowCount; ++Row) {
        // Needs the values of TRow to run from 0 without a gap up to RowCount.
        const auto R = static_cast<TCycleBalanceView::TRow>(Row);
        QStringList Cells{View.Name(R), View.Joules(R), View.Percent(R)};
        for (std::size_t Pin = 0; Pin < View.PinColumns(); ++Pin) {
            Cells << View.PinText(Pin, Row);
        }
        Rows.push_back(Cells);
    }
    return Rows;
}

TLabActions::TLabActions(QMenu& View, TLabSources Sources)
    : QObject(&View)
    , Menu(new QMenu(&View))
    , OpenAction(new QAction(Menu))
    , Panel(std::make_unique<TLabPanel>(std::move(Sources))) {
    Menu->setObjectName(QStringLiteral("LabMenu"));
    View.addSeparator();
    View.addMenu(Menu);
    Menu->addAction(OpenAction);
    connect(OpenAction, &QAction::triggered, this, &TLabActions::ChooseLab);
    Panel->setWindowFlag(Qt::Window);
    // This object is no widget and gets no changeEvent, so it learns of a new language from the
    // event sent to its menu.
    Menu->installEventFilter(this);
    // Comes last: Refresh puts the labs before OpenAction, which must be in the menu by then.
    Retranslate();
}

TLabActions::~TLabActions() = default;

QString TLabActions::InstalledFolder() {
    // A variable set to nothing counts as not set.
    const QString Folder = qEnvironmentVariable("CARB_ENGINE_LABS");
    return Folder.isEmpty() ? QStringLiteral(CARB_LABS_DIR) : Folder;
}

void TLabActions::SetChooseFile(TChooseFile Choose) { ChooseSeam = std::move(Choose); }

void TLabActions::SetReport(TReport Report) { ReportSeam = std::move(Report); }

bool TLabActions::OpenLab(const QString& Path) {
    QString Error;
    // On a refusal the panel keeps the lab it had, since OpenFile shows a lab only once the whole
    // file has been read.
    if (!Panel->OpenFile(Path, Error)) {
        if (ReportSeam) {
            ReportSeam(Panel.get(), Error);
        } else {
            QMessageBox::warning(Panel->isVisible() ? Panel.get() : nullptr,
                                 tr("Лабораторная работа"), Error);
        }
        return false;
    }
    if (ApplySetup) {
        ApplySetup(Panel->Lab().Setup);
    }
    Panel->Open();
    return true;
}

void TLabActions::ChooseLab() {
    const QString Caption = tr("Открыть лабораторную работу");
    const QString Path = ChooseSeam
                             ? ChooseSeam(Panel.get(), Caption)
                             : QFileDialog::getOpenFileName(nullptr, Caption, InstalledFolder(),
                                                            tr("Лабораторные работы (*.carb-lab)"));
    // A cancelled dialog gives an empty path, and nothing changes.
    if (!Path.isEmpty()) {
        OpenLab(Path);
    }
}

void TLabActions::Refresh() {
    // The loop runs over a copy of the action list, so items can be removed within it. The old
    // separator goes too; OpenAction stays, as the new items are placed by it.
    for (QAction* Item : Menu->actions()) {
        if (Item != OpenAction) {
            Menu->removeAction(Item);
            delete Item;
        }
    }
    const QDir Folder(InstalledFolder());
    const QStringList Files =
        Folder.entryList({QStringLiteral("*.carb-lab")}, QDir::Files, QDir::Name);
    std::vector<TListedLab> Labs;
    for (const QString& File : Files) {
        // Each file is read again here, so titles follow the current language and edited files
        // show their new ones.
        if (TListedLab Lab = Listed(Folder, File, LanguageCode(CurrentLanguage()));
            !Lab.Title.isEmpty()) {
            Labs.push_back(std::move(Lab));
        }
    }
    // Stable, so labs that LabListedBefore does not tell apart keep the folder's order by name.
    std::stable_sort(Labs.begin(), Labs.end(), [](const TListedLab& A, const TListedLab& B) {
        return LabListedBefore(A.Order, A.File.toStdString(), B.Order, B.File.toStdString());
    });
    int Number = 0;
    for (const TListedLab& Lab : Labs) {
        // Copied into the item's handler, which outlives the list of labs.
        const QString Path = Folder.filePath(Lab.File);
        // Numbered, so that each has a letter of its own in any language.
        auto* Item = new QAction(QStringLiteral("&%1 %2").arg(++Number).arg(Lab.Title), Menu);
        Item->setObjectName(QStringLiteral("Lab_") + QFileInfo(Lab.File).completeBaseName());
        connect(Item, &QAction::triggered, this, [this, Path] { OpenLab(Path); });
        // Each goes right before OpenAction and so after the one added before it, which keeps the
        // sorted order.
        Menu->insertAction(OpenAction, Item);
    }
    Menu->insertSeparator(OpenAction);
}

void TLabActions::Retranslate() {
    Menu->setTitle(tr("&Лабораторная работа"));
    OpenAction->setText(tr("&Открыть лабораторную…"));
    OpenAction->setObjectName(QStringLiteral("OpenLab"));
    Refresh();
}

bool TLabActions::eventFilter(QObject* Watched, QEvent* Event) {
    // The event is only watched: it goes on to the base class, and the menu handles it as well.
    if (Watched == Menu && Event->type() == QEvent::LanguageChange) {
        Retranslate();
    }
    return QObject::eventFilter(Watched, Event);
}

TLabSources ProgramLabSources(const TJournalWindow& Journal, TCycleWindow& Cycle) {
    TLabSources Sources;
    // ShowHelp and HelpTitle are not set here; the panel checks both before it calls them.
    Sources.MarkedRows = [&Journal] {
        // A selected row gives an index for each of its selected cells; the set keeps the row
        // once, in the table's order.
        std::set<int> Chosen;
        for (const QModelIndex& Index : Journal.Table->selectionModel()->selectedIndexes()) {
            Chosen.insert(Index.row());
        }
        std::vector<TCycleJournalRow> Rows;
        const auto& Entries = Journal.Entries();
        for (const int Row : Chosen) {
            if (static_cast<std::size_t>(Row) >= Entries.size()) {
                continue;
            }
            const TJournalEntry Entry = Entries[static_cast<std::size_t>(Row)];
            // A separator marks a break between runs and holds no cycle to measure.
            if (!Entry.Separator) {
                Rows.push_back(Entry.Row);
            }
        }
        return Rows;
    };
    Sources.DrawLoop = [&Cycle](QPainter& Painter, const QRectF& Target) {
        DrawCycleDiagram(Cycle, Painter, Target);
    };
    Sources.BalanceRows = [&Cycle] {
        Cycle.RefreshBalance(); // closed, the window shows nothing new
        return BalanceTable(*Cycle.Balance);
    };
    Sources.PinnedRows = [&Cycle] {
        std::vector<TCycleJournalRow> Rows;
        for (const TPinnedCycle& Pin : Cycle.Pins()) {
            // Pins become rows of the journal's type, so the panel's check handles both sources
            // alike.
            Rows.push_back(PinnedRow(Pin.Cycle, Pin.Balance, Pin.Settings.Ratio,
                                     Pin.Settings.Advance, Pin.Settings.Throttle));
        }
        return Rows;
    };
    return Sources;
}
