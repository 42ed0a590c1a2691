#pragma once

// What a screen reader gets of the journal's table beyond Qt's own: the note being written is
// named by its cycle; Return leaves the reader on the cell just written, told again as the
// focus comes back to the table; and the selection follows the row the arrow keys move to, so
// that «Удалить строки» deletes the row the student last heard (Ctrl and Shift with the arrows
// still choose several).

class QTableView;

void InstallJournalAccess(QTableView& Table, int NoteColumn, int CycleColumn);
