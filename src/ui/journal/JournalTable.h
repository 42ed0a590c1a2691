#pragma once

// The journal window's table: a model over the window's entries (cycles and separators), with
// units in the headers, the locale's decimal separator and an editable note. It reads the rows
// where they are, so a journal of 100 000 cycles scrolls as smoothly as one of ten.

#include "analysis/JournalColumns.h"
#include "ui/journal/JournalEntries.h"

#include <QAbstractTableModel>
#include <QTableView>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace JournalColumns {

// The window's columns are the journal's table (analysis/JournalColumns), in its order.
int Index(std::string_view Name);
// The columns the window's code names (the separator's text, the note, the negative loop's
// mark, the plot's first choices); every other column is only its row of the table.
inline const int Cycle = Index("cycle");
inline const int Compression = Index("compression");
inline const int Advance = Index("advance");
inline const int PvWork = Index("pv_work");
inline const int Efficiency = Index("efficiency");
inline const int Note = Index("note");
inline const int Count = static_cast<int>(JournalColumnTable().size());
// The columns before the bench's (the note the last of them): the table's until it shows those.
inline const int OwnCount = Note + 1;

// The header in the interface's language, with its unit.
QString Title(int Column);
// A column's number in the units of its header; none for text and for a figure the row does
// not give.
std::optional<double> Value(const TCycleJournalRow& Row, int Column);
// The same for an entry, which may lack columns its file did not have.
std::optional<double> Value(const TJournalEntry& Entry, int Column);
// The digits after the decimal separator the table shows.
int Digits(int Column);
// A column of numbers (aligned right; Value answers it).
bool IsNumeric(int Column);
// A choice of the plot's axes.
bool IsPlotted(int Column);
// Efficiency columns, for the ideal Otto curve.
bool IsEfficiency(int Column);
// The words for a row's model and gas, as the table writes them.
QString ModelText(const TEngineOptions& Options);
QString GasText(TGas Gas);
// The cell as the table shows it (Full: 15 significant digits, for a spreadsheet).
QString Text(const TJournalEntry& Entry, int Column, bool Full = false);

} // namespace JournalColumns

class TJournalModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TJournalModel(TJournalEntries& Entries, QObject* Parent = nullptr);

    int rowCount(const QModelIndex& Parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& Parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& Index, int Role) const override;
    QVariant headerData(int Section, Qt::Orientation Orientation, int Role) const override;
    Qt::ItemFlags flags(const QModelIndex& Index) const override;
    bool setData(const QModelIndex& Index, const QVariant& Value, int Role) override;

    // Shows the entries added at the end since the last call: an open window takes a fast
    // engine's cycles together, once a second, not a layout and a repaint for each.
    void ShowAppended();
    void ResetAll();
    // The window's entries are going: the views are left without rows (an editor open is
    // dropped) and nothing reads or edits the entries again.
    void Close();
    // The bench's columns shown after the note (see JournalColumns::OwnCount), or not.
    void SetBench(bool Shown);
    // Called after a note was edited.
    std::function<void()> NoteEdited;
    // What a row whose loop gives negative work says beside its figure (its tooltip).
    static QString NegativeLoopText();

private:
    TJournalEntries& FEntries;
    int FShown = 0; // the rows the views know of: FEntries may hold more, never fewer
    bool FClosed = false;
    bool FBench = false; // the bench's columns are shown
};

// The journal's table view. A cycle appended at the end repaints only its own rows when they are
// in sight, and the scroll bar: the view's own answer to new rows repaints the whole viewport,
// laying out the text of every visible cell again, which was most of what an open window cost
// the frame tick. Any other change of the model is laid out in full as before.
class TJournalView : public QTableView {
    Q_OBJECT

public:
    explicit TJournalView(QWidget* Parent = nullptr);

    void setModel(QAbstractItemModel* Model) override;
    void doItemsLayout() override;
    using QTableView::edit;

    // The text of the editor open, if any, goes into the model now and the editor closes, as
    // Return would: before the rows move or the window goes. False when none is open, or its
    // text is being written already (the model's answer to that may come here again).
    bool CommitEdit();

    // Full layouts and the appends that got away with a part, for the benchmark.
    int FullLayouts() const { return FFullLayouts; }
    int AppendLayouts() const { return FAppendLayouts; }

protected:
    void changeEvent(QEvent* Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override;
    void commitData(QWidget* Editor) override;

private:
    QPersistentModelIndex FEdited; // the cell of the editor last opened
    bool FCommitting = false;
    int FAppendedFrom = -1; // the first row appended since the last layout
    bool FFull = false;     // something else changed since the last layout
    QPoint FDrawnOffset;    // the scroll offsets the viewport's pixels were drawn at
    int FFullLayouts = 0;
    int FAppendLayouts = 0;
};
