#pragma once

// The help page as a reader reads it: the text engine's frame and block marks as line breaks, a
// table's row as one line (its cells joined by tabs, so a key reads with its action), and the
// formulas in words («r<sup>−2/3</sup>» as «r в степени минус две третьих», «U<sub>выпуска</sub>»
// as «U выпуска», «−» as «минус»), in the interface's language. The words make the text longer
// than the page: each offset of the text has its position in the page and back, so that a
// reader's caret and the browser's stay together.

#include <QString>

#include <vector>

class QTextDocument;

struct THelpReading {
    QString Text;
    std::vector<int> PagePosition; // of each offset of Text, and of its end
    std::vector<int> TextOffset;   // of each position of the page, and of its end
};

THelpReading ReadHelpPage(const QTextDocument& Page);
