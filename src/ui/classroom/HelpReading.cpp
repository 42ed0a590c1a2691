/*
 * Turns a laid-out document into plain text for speech, with maps between page positions and text
 * offsets in both directions. Two passes first collect what a single character cannot tell: which
 * marks join the cells of a row, and how each position is raised or lowered. The main loop then
 * walks the positions in order and hands the builder the words for each one, or for a whole
 * fractional power at once. The builder needs every position exactly once and in ascending order,
 * then the end, as it takes each offset from the text's length so far.
 */
#include "ui/classroom/HelpReading.h"

#include <QCoreApplication>
#include <QSet>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <algorithm>

namespace {

QString Said(const char* Words) { return QCoreApplication::translate("THelpWindow", Words); }

// The marks between the cells of one table row: read as tabs, so the row is one line.
QSet<int> RowJoins(const QTextDocument& Page) {
    QSet<int> Joins;
    for (QTextFrame::iterator It = Page.rootFrame()->begin(); !It.atEnd(); ++It) {
        // Null for a plain block or another kind of frame, which the row loop's condition then
        // passes over; only tables directly in the root frame are met.
        auto* Table = qobject_cast<QTextTable*>(It.currentFrame());
        for (int Row = 0; Table != nullptr && Row < Table->rows(); ++Row) {
            // From column 1: the mark before a row's first cell stays a line break, so rows remain
            // apart.
            for (int Column = 1; Column < Table->columns(); ++Column) {
                Joins.insert(Table->cellAt(Row, Column).firstPosition() - 1);
            }
        }
    }
    return Joins;
}

// How each position of the page is raised or lowered (superscript, subscript, neither).
std::vector<QTextCharFormat::VerticalAlignment> Alignments(const QTextDocument& Page, int Count) {
    // Positions outside any fragment, such as block ends, keep AlignNormal, so a raised run never
    // continues into the next block.
    std::vector<QTextCharFormat::VerticalAlignment> Shift(static_cast<std::size_t>(Count),
                                                          QTextCharFormat::AlignNormal);
    for (QTextBlock Block = Page.begin(); Block.isValid(); Block = Block.next()) {
        for (QTextBlock::iterator It = Block.begin(); !It.atEnd(); ++It) {
            const QTextFragment Piece = It.fragment();
            const auto Align = Piece.charFormat().verticalAlignment();
            const int End = std::min(Count, Piece.position() + Piece.length());
            for (int I = Piece.position(); I < End; ++I) {
                Shift[static_cast<std::size_t>(I)] = Align;
            }
        }
    }
    return Shift;
}

// A power's fraction in words, or nothing for another.
QString Fraction(const QString& Power) {
    static const char* const Fractions[][2] = {
        {"2/3", QT_TRANSLATE_NOOP("THelpWindow", "две третьих")},
        {"5/3", QT_TRANSLATE_NOOP("THelpWindow", "пять третьих")},
        {"1/3", QT_TRANSLATE_NOOP("THelpWindow", "одна третья")}};
    for (const auto& [Written, Words] : Fractions) {
        // The whole power must match: "2/3" is found, while "4/3" gives an empty string and is
        // read character by character.
        if (Power == QLatin1String(Written)) {
            return Said(Words);
        }
    }
    return QString();
}

// One character of the page as read.
QString Character(QChar Char, bool JoinsRow) {
    // Tested before the frame marks, which would otherwise turn a cell's mark into a line break.
    if (JoinsRow) {
        return QStringLiteral("\t");
    }
    if (Char == QChar(0xfdd0) || Char == QChar(0xfdd1) || Char == QChar::ParagraphSeparator ||
        Char == QChar::LineSeparator) {
        return QStringLiteral("\n");
    }
    if (Char == QChar::Nbsp) {
        return QStringLiteral(" ");
    }
    if (Char == QChar(0x2212)) {
        // One page character becomes several here: untranslated, seven offsets of the text all
        // lead back to the same position.
        return u' ' + QCoreApplication::translate("THelpWindow", "минус") + u' ';
    }
    if (Char == QChar(0x00b7)) {
        return u' ' + QCoreApplication::translate("THelpWindow", "на") + u' ';
    }
    return QString(Char);
}

class TBuilder {
public:
    explicit TBuilder(int Count) {
        // One entry more than the positions, for the end of the page.
        FRead.TextOffset.assign(static_cast<std::size_t>(Count) + 1, 0);
    }
    // Words read for the page's position Position (the start of what they read).
    void Add(int Position, const QString& Words) {
        FRead.TextOffset[static_cast<std::size_t>(Position)] = static_cast<int>(FRead.Text.size());
        for (const QChar Char : Words) {
            FRead.Text += Char;
            FRead.PagePosition.push_back(Position);
        }
    }
    // A position read by the words before it.
    void Skip(int Position) {
        // With 10 characters read, «2/3» at positions 5 to 7 adds 22 untranslated: position 5 maps
        // to offset 10, positions 6 and 7 to 32.
        FRead.TextOffset[static_cast<std::size_t>(Position)] = static_cast<int>(FRead.Text.size());
    }
    THelpReading Finish(int Count) {
        // The closing entries let a caret at the very end be mapped both ways. The result is moved
        // out, so this comes last.
        FRead.TextOffset[static_cast<std::size_t>(Count)] = static_cast<int>(FRead.Text.size());
        FRead.PagePosition.push_back(Count);
        return std::move(FRead);
    }

private:
    THelpReading FRead;
};

} // namespace

THelpReading ReadHelpPage(const QTextDocument& Page) {
    // Leaves out the document's final block mark; an empty page gives 0, and both maps then hold
    // the single entry 0.
    const int Count = std::max(0, Page.characterCount() - 1);
    const QSet<int> Joins = RowJoins(Page);
    const auto Shift = Alignments(Page, Count);
    TBuilder Read(Count);
    auto Previous = QTextCharFormat::AlignNormal;
    for (int I = 0; I < Count; ++I) {
        const auto Align = Shift[static_cast<std::size_t>(I)];
        QString Lead;
        // Only the first character of a run gets the lead words, so «10» raised is announced once.
        if (Align != Previous && Align == QTextCharFormat::AlignSuperScript) {
            Lead = u' ' + QCoreApplication::translate("THelpWindow", "в степени") + u' ';
        } else if (Align != Previous && Align == QTextCharFormat::AlignSubScript) {
            Lead = QStringLiteral(" ");
        }
        Previous = Align;
        if (Align == QTextCharFormat::AlignSuperScript && !Lead.isEmpty()) {
            // A power that is a fraction («−2/3») is said as one: «минус две третьих».
            int End = I;
            while (End < Count && Shift[static_cast<std::size_t>(End)] == Align) {
                ++End;
            }
            QString Power;
            for (int J = I; J < End; ++J) {
                Power += Page.characterAt(J);
            }
            const bool Minus = Power.startsWith(QChar(0x2212));
            const QString Words = Fraction(Minus ? Power.mid(1) : Power);
            if (!Words.isEmpty()) {
                Read.Add(I, Lead +
                                (Minus ? QCoreApplication::translate("THelpWindow", "минус") + u' '
                                       : QString()) +
                                Words);
                for (int J = I + 1; J < End; ++J) {
                    Read.Skip(J);
                }
                // The loop's own step then lands on End, the first position after the power.
                I = End - 1;
                continue;
            }
        }
        Read.Add(I, Lead + Character(Page.characterAt(I), Joins.contains(I)));
    }
    return Read.Finish(Count);
}
