#pragma once

// A drop-down list a screen reader hears with its value. Qt's own interface of a closed combo
// box gives its chosen item only as its name, which a reader replaces by the box's label, and
// has no text: Orca then says «По горизонтали: выпадающий список» and never the column chosen.
// This interface keeps the name and the popup list and adds the chosen item as the box's text
// and value, so that a reader says it when the box takes the focus, and reads the new one as
// soon as the arrow keys change it.

#include <functional>

class QAccessibleEvent;
class QComboBox;

void GiveSpokenChoice(QComboBox& Box);

// Whether an accessibility client listens, as Qt last told its observers.
bool ReaderListens();
// Where the events a reader is told of a new choice (and of the journal's cell after a note)
// go: Qt's accessibility bridge (a test looks at them here). Sent only while a reader listens.
std::function<void(QAccessibleEvent*)>& ReaderEvents();
