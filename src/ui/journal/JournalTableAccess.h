#pragma once

// The journal's table as a reader reads it: a table of every row and column with their
// headers, each cell there whether or not it is scrolled into view, so that a reader reading a
// row reads all its columns (Qt's own cells out of view say they are not shown, and are left
// out). The selection, the current cell and the focus are the view's.

class QTableView;

void GiveWholeRows(QTableView& View);
