/*
 * Turns journal entries into table cells and keeps the view's work small while cycles are
 * appended. The JournalColumns functions work out a cell or a column's traits, and the model's
 * roles are built on them. The model tells its views of FShown rows, so new entries stay unseen
 * until ShowAppended or ResetAll brings that number up to date. The view notes whether rows came
 * at the end or something else changed, and its next layout is partial or full accordingly. A note
 * goes from the editor through setData into the entries, then NoteEdited runs.
 */
#include "ui/journal/JournalTable.h"

#include "ui/common/ModelTexts.h"
#include "ui/common/NumberFormat.h"
#include "ui/journal/JournalWindow.h"

#include <QBrush>
#include <QColor>
#include <QCoreApplication>
#include <QEvent>
#include <QLocale>

namespace JournalColumns {

namespace {

// Checks nothing: callers test Valid first, as a column of -1 would become a huge index after the
// cast.
const TJournalColumn& Of(int Column) {
    return JournalColumnTable()[static_cast<std::size_t>(Column)];
}

bool Valid(int Column) { return Column >= 0 && Column < Count; }

} // namespace

// Runs while the header's constants are being initialised, Count among them, so it must not lean
// on those.
int Index(std::string_view Name) { return JournalColumnIndex(Name); }

QString Title(int Column) {
    return Valid(Column) ? QCoreApplication::translate("TJournalWindow", Of(Column).Title)
                         : QString();
}

std::optional<double> Value(const TCycleJournalRow& Row, int Column) {
    return Valid(Column) ? JournalValue(Row, Column) : std::nullopt;
}

std::optional<double> Value(const TJournalEntry& Entry, int Column) {
    return Valid(Column) && !Entry.Separator ? JournalValue(Entry.Row, Column, Entry.Absent)
                                             : std::nullopt;
}

int Digits(int Column) { return Valid(Column) ? Of(Column).Digits : 0; }

bool IsNumeric(int Column) { return Valid(Column) && IsNumber(Of(Column)); }

bool IsPlotted(int Column) { return Valid(Column) && Of(Column).Plotted; }

bool IsEfficiency(int Column) { return Valid(Column) && Of(Column).Efficiency; }

QString ModelText(const TEngineOptions& Options) { return ModelTexts::Model(Options); }

QString GasText(TGas Gas) { return ModelTexts::Gas(Gas); }

namespace {

// The words of a column that holds no number: the model's and the gas's, a mark's «да».
QString Words(const TCycleJournalRow& Row, int Column) {
    // Field holds the note's tag or an accessor to one of the row's fields. The type the accessor
    // returns picks the branch at compile time, so a column of a new non-number type stays blank
    // until it gets a branch here.
    return std::visit(
        [&Row](auto Where) -> QString {
            if constexpr (std::is_same_v<decltype(Where), TJournalNote>) {
                return {};
            } else {
                // The accessors hand out the row's own fields; only read here.
                const auto& Value = Where(const_cast<TCycleJournalRow&>(Row));
                using T = std::decay_t<decltype(Value)>;
                if constexpr (std::is_same_v<T, TEngineOptions>) {
                    return ModelText(Value);
                } else if constexpr (std::is_same_v<T, TGas>) {
                    return GasText(Value);
                } else if constexpr (std::is_same_v<T, bool>) {
                    return Value ? TJournalWindow::tr("да") : QString();
                } else {
                    return {};
                }
            }
        },
        Of(Column).Field);
}

} // namespace

// The order of the tests matters: a separator is settled before its Row is touched, and the note
// before the words, since it lives in the entry and not in the row.
QString Text(const TJournalEntry& Entry, int Column, bool Full) {
    if (Entry.Separator) {
        return Column == Cycle ? TJournalWindow::tr("Запуск %1").arg(Entry.When) : QString();
    }
    if (!Valid(Column)) {
        return {};
    }
    const TCycleJournalRow& Row = Entry.Row;
    if (Column == Note) {
        return Entry.Note;
    }
    if (!IsNumeric(Column)) {
        return JournalGiven(Row, Column, Entry.Absent) ? Words(Row, Column) : QString();
    }
    const std::optional<double> Number = Value(Entry, Column);
    if (!Number) {
        return {};
    }
    // Counts (the cycle, the speed, the steps) are whole; a real keeps its digits.
    if (!std::holds_alternative<Extended& (*)(TCycleJournalRow&)>(Of(Column).Field)) {
        // The accessor's type decides, not the value: 838 steps come from Value as 838.0 and are
        // written 838, whatever Full says.
        return QString::number(static_cast<long long>(*Number));
    }
    return Full ? LocalNumber(*Number, 15, 'g') : LocalNumber(*Number, Digits(Column));
}

} // namespace JournalColumns

TJournalModel::TJournalModel(TJournalEntries& Entries, QObject* Parent)
    : QAbstractTableModel(Parent)
    , FEntries(Entries)
    , FShown(static_cast<int>(Entries.size())) {}

int TJournalModel::rowCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FShown;
}

int TJournalModel::columnCount(const QModelIndex& Parent) const {
    return Parent.isValid() ? 0 : FBench ? JournalColumns::Count : JournalColumns::OwnCount;
}

// The flag turns between begin and end because columnCount reads it and the views expect the count
// to change there. With the note at column 20 and 26 columns in all, columns 21 to 25 come and go.
void TJournalModel::SetBench(bool Shown) {
    if (Shown == FBench) {
        return;
    }
    if (Shown) {
        beginInsertColumns({}, JournalColumns::OwnCount, JournalColumns::Count - 1);
        FBench = true;
        endInsertColumns();
    } else {
        beginRemoveColumns({}, JournalColumns::OwnCount, JournalColumns::Count - 1);
        FBench = false;
        endRemoveColumns();
    }
}

QVariant TJournalModel::data(const QModelIndex& Index, int Role) const {
    // After Close FShown is 0, so an index a view still keeps reads no entry.
    if (!Index.isValid() || Index.row() >= rowCount()) {
        return {};
    }
    const TJournalEntry Entry = FEntries[static_cast<std::size_t>(Index.row())];
    // A cycle whose loop gives negative work says so in its row: a student reads on past a minus.
    const bool Negative = !Entry.Separator && LoopWorkNegative(Entry.Row.Balance);
    switch (Role) {
    case Qt::DisplayRole:
        if (Negative && Index.column() == JournalColumns::PvWork) {
            return TJournalWindow::tr("%1 — заглох бы")
                .arg(JournalColumns::Text(Entry, Index.column()));
        }
        return JournalColumns::Text(Entry, Index.column());
    case Qt::EditRole:
        return JournalColumns::Text(Entry, Index.column());
    case Qt::ToolTipRole:
    case Qt::AccessibleDescriptionRole:
        return Negative ? QVariant(NegativeLoopText()) : QVariant();
    case Qt::ForegroundRole:
        return Negative && Index.column() == JournalColumns::PvWork
                   ? QVariant(QBrush(QColor(170, 0, 0)))
                   : QVariant();
    case Qt::TextAlignmentRole:
        return JournalColumns::IsNumeric(Index.column())
                   ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                   : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        if (Entry.Separator) {
            return QBrush(QColor(210, 210, 210));
        }
        // A row a student marked with a note stands out.
        return Entry.Note.isEmpty() ? QVariant() : QVariant(QBrush(QColor(255, 236, 160)));
    default:
        return {};
    }
}

QString TJournalModel::NegativeLoopText() {
    return TJournalWindow::tr("Работа за цикл Σp·ΔV отрицательна: коленвал не окупает впуск и "
                              "выпуск, и настоящий двигатель здесь заглох бы. Модель без трения и "
                              "нагрузки крутится дальше.");
}

QVariant TJournalModel::headerData(int Section, Qt::Orientation Orientation, int Role) const {
    if (Role != Qt::DisplayRole) {
        return {};
    }
    return Orientation == Qt::Horizontal ? QVariant(JournalColumns::Title(Section))
                                         : QVariant(Section + 1);
}

// The one gate for edits, as setData asks here before it writes. The row is checked against FShown
// before IsSeparator looks into the entries.
Qt::ItemFlags TJournalModel::flags(const QModelIndex& Index) const {
    Qt::ItemFlags Flags = QAbstractTableModel::flags(Index);
    if (!FClosed && Index.isValid() && Index.row() < FShown &&
        Index.column() == JournalColumns::Note &&
        !FEntries.IsSeparator(static_cast<std::size_t>(Index.row()))) {
        Flags |= Qt::ItemIsEditable;
    }
    return Flags;
}

bool TJournalModel::setData(const QModelIndex& Index, const QVariant& Value, int Role) {
    if (Role != Qt::EditRole || !(flags(Index) & Qt::ItemIsEditable)) {
        return false;
    }
    // Runs of blanks and line breaks shrink to one space and the ends are trimmed; a note of
    // blanks alone becomes empty and the row loses its colour.
    FEntries.SetNote(static_cast<std::size_t>(Index.row()), Value.toString().simplified());
    emit dataChanged(index(Index.row(), 0), index(Index.row(), columnCount() - 1));
    // Last, as the callback may reset the model; Index is not used after it.
    if (NoteEdited) {
        NoteEdited();
    }
    return true;
}

// With 10 rows shown and 13 entries, Last is 12, rows 10 to 12 are announced and FShown becomes
// 13. Only growth at the end is seen: entries removed or replaced need ResetAll.
void TJournalModel::ShowAppended() {
    if (FClosed) {
        return;
    }
    const int Last = static_cast<int>(FEntries.size()) - 1;
    if (Last < FShown) {
        return;
    }
    beginInsertRows(QModelIndex(), FShown, Last);
    FShown = Last + 1;
    endInsertRows();
}

void TJournalModel::ResetAll() {
    beginResetModel();
    FShown = FClosed ? 0 : static_cast<int>(FEntries.size());
    endResetModel();
}

// FClosed is set first so that ResetAll shows no rows, and NoteEdited is dropped before the reset
// so that nothing the views do in answer reaches it.
void TJournalModel::Close() {
    FClosed = true;
    NoteEdited = nullptr;
    ResetAll();
}

TJournalView::TJournalView(QWidget* Parent)
    : QTableView(Parent) {}

void TJournalView::setModel(QAbstractItemModel* Model) {
    if (model() != nullptr) {
        disconnect(model(), nullptr, this, nullptr);
    }
    QTableView::setModel(Model);
    FFull = true;
    if (Model == nullptr) {
        return;
    }
    connect(Model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& Parent, int First, int Last) {
                // rowCount already includes the new rows: adding 10 to 12 to ten rows gives 13,
                // and Last equals 13 - 1, an append. Rows put in at 0 to 2 end short of that.
                if (Parent.isValid() || Last != model()->rowCount() - 1) {
                    FFull = true;
                } else if (FAppendedFrom < 0 || First < FAppendedFrom) {
                    // Several appends may come before one layout; the lowest first row is kept so
                    // that the repaint covers them all.
                    FAppendedFrom = First;
                }
            });
    const auto Full = [this] { FFull = true; };
    connect(Model, &QAbstractItemModel::modelReset, this, Full);
    connect(Model, &QAbstractItemModel::layoutChanged, this, Full);
    connect(Model, &QAbstractItemModel::rowsRemoved, this, Full);
    connect(Model, &QAbstractItemModel::rowsMoved, this, Full);
    connect(Model, &QAbstractItemModel::columnsInserted, this, Full);
    connect(Model, &QAbstractItemModel::columnsRemoved, this, Full);
    connect(Model, &QAbstractItemModel::columnsMoved, this, Full);
}

void TJournalView::changeEvent(QEvent* Event) {
    // The mark is set before the base class sees the event, since its answer may be a layout at
    // once.
    const QEvent::Type Type = Event->type();
    if (Type == QEvent::FontChange || Type == QEvent::StyleChange ||
        Type == QEvent::PaletteChange || Type == QEvent::LayoutDirectionChange) {
        FFull = true; // every cell moves or looks different
    }
    QTableView::changeEvent(Event);
}

// A scroll moves the viewport's pixels with the offset.
void TJournalView::scrollContentsBy(int Dx, int Dy) {
    QTableView::scrollContentsBy(Dx, Dy);
    FDrawnOffset = QPoint(horizontalOffset(), verticalOffset());
}

bool TJournalView::edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) {
    const bool Opened = QTableView::edit(Index, Trigger, Event);
    // True can also come without an editor widget, so FEdited moves only when there is one; being
    // persistent, it follows its row when others are inserted.
    if (Opened && indexWidget(Index) != nullptr) {
        FEdited = Index;
    }
    return Opened;
}

// The model's answer may lead back to CommitEdit through NoteEdited, and the flag makes that call
// return false. The earlier value is put back, so a nested commit does not clear it for the outer
// one.
void TJournalView::commitData(QWidget* Editor) {
    const bool Was = FCommitting;
    FCommitting = true;
    QTableView::commitData(Editor);
    FCommitting = Was;
}

bool TJournalView::CommitEdit() {
    QWidget* Editor = FEdited.isValid() ? indexWidget(FEdited) : nullptr;
    if (FCommitting || state() != EditingState || Editor == nullptr) {
        return false;
    }
    commitData(Editor);
    // The model's answer may have reset it, which released the editor already.
    if (FEdited.isValid() && indexWidget(FEdited) == Editor) {
        closeEditor(Editor, QAbstractItemDelegate::NoHint);
    }
    FEdited = QPersistentModelIndex();
    return true;
}

void TJournalView::doItemsLayout() {
    // Both marks are taken and cleared before the layout work, so a change arriving meanwhile is
    // kept for the next one. With no append recorded the layout was asked for some other reason
    // and is done in full.
    const int First = FAppendedFrom;
    const bool Full = FFull || First < 0;
    FAppendedFrom = -1;
    FFull = false;
    if (Full) {
        ++FFullLayouts;
        QTableView::doItemsLayout();
        FDrawnOffset = QPoint(horizontalOffset(), verticalOffset());
        return;
    }
    ++FAppendLayouts;
    // Must precede the comparison below: it sets the scroll bars for the new row count, which can
    // itself move the offsets.
    updateGeometries();
    // Rows added under a view scrolled to its end move the rows already shown (a scroll by whole
    // rows aligns the last row with the bottom only while it is the last): the viewport's pixels
    // are of the old offset, so all of it is drawn again.
    if (QPoint(horizontalOffset(), verticalOffset()) != FDrawnOffset) {
        FDrawnOffset = QPoint(horizontalOffset(), verticalOffset());
        viewport()->update();
        return;
    }
    // In a viewport 400 pixels high with the first new row at 360, only the strip of 40 pixels
    // from there down is drawn; with it at 400 or beyond, nothing is.
    const int Top = rowViewportPosition(First);
    const QRect Fresh(0, Top, viewport()->width(), viewport()->height() - Top);
    if (Top < viewport()->height() && Fresh.isValid()) {
        viewport()->update(Fresh);
    }
}
