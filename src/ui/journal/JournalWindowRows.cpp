// The journal window's rows as a student changes them: a note, the rows deleted, the journal
// cleared. A note being written in the table goes into its row first, so that it moves or goes
// with its row rather than being dropped with the table's editor.
#include "ui/journal/JournalWindow.h"

#include "ui/journal/JournalTable.h"

#include <QMessageBox>
#include <QTableView>

namespace {

TJournalWindow::TAsk& AskClear() {
    static TJournalWindow::TAsk Ask;
    return Ask;
}

bool AskInABox(QWidget* Parent, const QString& Text) {
    return QMessageBox::question(Parent, TJournalWindow::tr("Журнал циклов"), Text,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

} // namespace

void TJournalWindow::SetAskClear(TAsk Ask) { AskClear() = std::move(Ask); }

bool TJournalWindow::CommitNote() {
    const bool Was = FHoldNotes;
    FHoldNotes = true;
    const bool Committed = static_cast<TJournalView*>(Table)->CommitEdit();
    FHoldNotes = Was;
    return Committed;
}

// The table's editor wrote a note. Saving it reads the file's rows where they are not yet,
// which resets the table: not within the editor's own commit (the view still closes it and gives
// the focus back to its cell), but once that is over.
void TJournalWindow::NoteEdited() {
    if (FHoldNotes) {
        return; // the caller saves
    }
    if (!Loading()) {
        SaveAll();
        return;
    }
    FNoteUnsaved = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (FNoteUnsaved) {
                SaveAll();
            }
        },
        Qt::QueuedConnection);
}

void TJournalWindow::SetNote(int Index, const QString& Note) {
    FinishLoading();       // Index counts the file's rows
    Model->ShowAppended(); // the row may be one the table has not taken yet
    Model->setData(Model->index(Index, JournalColumns::Note), Note, Qt::EditRole);
}

void TJournalWindow::DeleteSelected() {
    const std::set<int> Chosen = ChosenRows();
    const bool Noted = CommitNote(); // its row may move up, or go
    if (Chosen.empty()) {
        if (Noted) {
            SaveAll();
        }
        return;
    }
    FEntries.Remove(Chosen);
    Model->ResetAll();
    SaveAll();
}

void TJournalWindow::ClearJournal() {
    const QString Question = tr("Очистить журнал циклов? Все его строки будут удалены.");
    const bool Noted = CommitNote(); // kept if the answer is no
    const bool Yes = AskClear() ? AskClear()(this, Question) : AskInABox(this, Question);
    if (!Yes) {
        if (Noted) {
            SaveAll();
        }
        return;
    }
    FinishLoading(); // the file's rows go too
    FEntries.clear();
    Model->ResetAll();
    SaveAll();
}
