// The help window for a reader: its sections as a tree, a caret that follows the reading and
// «Клавиши» moving the caret to that section.
#include "ProgramTestSupport.h"

#include "ui/projection/Zoom.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFontMetrics>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

QString CaretBlock(const THelpWindow& Help) {
    return Help.Browser->textCursor().block().text().trimmed();
}

QStringList SectionTitles(const THelpWindow& Help) {
    QStringList Titles;
    for (QTreeWidgetItemIterator It(Help.Sections); *It != nullptr; ++It) {
        Titles << (*It)->text(0);
    }
    return Titles;
}

} // namespace

class HelpWindowTest : public LanguageTest {};

TEST_F(HelpWindowTest, TheHelpSectionsAreATreeOfThePagesHeadings) {
    struct TCase {
        TLanguage Language;
        QString Title, Keys, Chart, TreeName;
    };
    const TCase Cases[] = {
        {TLanguage::Russian, "Симулятор двигателя", "Клавиши", "Окно графиков КПД",
         "Разделы справки"},
        {TLanguage::English, "Engine simulator", "Keys", "The efficiency charts window",
         "Help sections"},
    };
    for (const TCase& Case : Cases) {
        ASSERT_TRUE(SetLanguage(Case.Language));
        THelpWindow Help({}, nullptr);
        ASSERT_EQ(Help.Sections->topLevelItemCount(), 1);
        QTreeWidgetItem* Top = Help.Sections->topLevelItem(0);
        EXPECT_EQ(Top->text(0), Case.Title);
        // Every section of the page, under the title.
        EXPECT_EQ(Top->childCount(), 17) << SectionTitles(Help).join(" | ").toStdString();
        EXPECT_TRUE(SectionTitles(Help).contains(Case.Keys));
        EXPECT_TRUE(SectionTitles(Help).contains(Case.Chart));
        QAccessibleInterface* Tree = QAccessible::queryAccessibleInterface(Help.Sections);
        EXPECT_EQ(Tree->role(), QAccessible::Tree);
        EXPECT_EQ(Tree->text(QAccessible::Name), Case.TreeName);
        // Enter on a section moves the caret to its heading and gives the text the focus.
        Help.show();
        QTreeWidgetItem* Chart = Help.Sections->findItems(Case.Chart, Qt::MatchRecursive).value(0);
        ASSERT_NE(Chart, nullptr);
        Help.Sections->setFocus();
        Help.Sections->setCurrentItem(Chart);
        QTest::keyClick(Help.Sections, Qt::Key_Return);
        EXPECT_EQ(CaretBlock(Help), Case.Chart);
        EXPECT_EQ(Help.focusWidget(), Help.Browser);
        Help.close();
    }
}

// Every title in the tree of sections is whole: each fits its row, wrapped where it is long, in
// both languages and at every zoom the window follows.
TEST_F(HelpWindowTest, TheHelpSectionTitlesAreWhole) {
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        for (const qreal Zoom : {1.0, 1.5, 2.0}) {
            SetApplicationZoom(Zoom);
            THelpWindow Help({}, nullptr);
            Help.show();
            const QFontMetrics Metrics(Help.Sections->font());
            // The delegate's text margins, as the style draws an item's text.
            const int Margin =
                2 * (Help.Sections->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
            for (QTreeWidgetItemIterator It(Help.Sections); *It != nullptr; ++It) {
                const QString Title = (*It)->text(0);
                const QRect Row = Help.Sections->visualItemRect(*It);
                const int Width = Row.width() - Margin;
                const QRect Needed =
                    Metrics.boundingRect(QRect(0, 0, Width, 100000), Qt::TextWordWrap, Title);
                EXPECT_LE(Needed.width(), Width) << Title.toStdString() << " at " << Zoom;
                // The last line needs no leading below it.
                const int Leading = Metrics.lineSpacing() - Metrics.height();
                EXPECT_LE(Needed.height(), Row.height() + Leading)
                    << Title.toStdString() << " at " << Zoom;
            }
            Help.close();
        }
    }
    SetApplicationZoom(1);
}

TEST_F(HelpWindowTest, TheHelpCaretFollowsTheReadingAndTheKeysTopicMovesIt) {
    THelpWindow Help({}, nullptr);
    Help.ShowTopic(QString());
    EXPECT_EQ(Help.Browser->textCursor().position(), 0);
    EXPECT_EQ(CaretBlock(Help), QStringLiteral("Симулятор двигателя"));
    // Down moves the caret, a line at a time, rather than only the view.
    Help.Browser->setFocus();
    QTest::keyClick(Help.Browser, Qt::Key_Down);
    EXPECT_GT(Help.Browser->textCursor().position(), 0);
    EXPECT_TRUE(Help.Browser->textInteractionFlags() & Qt::TextSelectableByKeyboard);
    EXPECT_TRUE(Help.Browser->textInteractionFlags() & Qt::LinksAccessibleByKeyboard);
    Help.ShowTopic(QStringLiteral("keys"));
    EXPECT_EQ(CaretBlock(Help), QStringLiteral("Клавиши"));
    EXPECT_EQ(Help.Sections->currentItem()->text(0), QStringLiteral("Клавиши"));
    Help.ShowTopic(QStringLiteral("chart"));
    EXPECT_EQ(CaretBlock(Help), QStringLiteral("Окно графиков КПД"));
    Help.close();
}

// A reader gets the page's text with the table rows as lines (a tab between the cells) instead
// of private characters, and moves the browser's caret with its own.
TEST_F(HelpWindowTest, TheHelpTextReadsTablesAsLinesAtTheCaretsOffsets) {
    const THelpWindow::TKeys Keys = {
        {QStringLiteral("Ctrl+I"), QStringLiteral("Прочитать показания")}};
    THelpWindow Help([Keys] { return Keys; }, nullptr);
    Help.ShowTopic(QString());
    QAccessibleInterface* Text = QAccessible::queryAccessibleInterface(Help.Browser);
    ASSERT_NE(Text, nullptr);
    QAccessibleTextInterface* Reading = Text->textInterface();
    ASSERT_NE(Reading, nullptr);
    // Longer than the page: its formulas are read in words.
    const int Count = Reading->characterCount();
    EXPECT_GT(Count, Help.Browser->document()->characterCount() - 1);
    const QString All = Reading->text(0, Count);
    ASSERT_EQ(All.size(), Count);
    for (const QChar Private : {QChar(0xfdd0), QChar(0xfdd1), QChar(QChar::ParagraphSeparator)}) {
        EXPECT_FALSE(All.contains(Private)) << static_cast<int>(Private.unicode());
    }
    // A row of the key table is one line, a key with its action.
    const QString Row = QStringLiteral("Ctrl+I\tПрочитать показания");
    EXPECT_TRUE(All.contains(QStringLiteral("\n") + Row + QStringLiteral("\n")));
    // The offsets are the caret's.
    const int Key = All.indexOf(Row);
    ASSERT_GE(Key, 0);
    // A reader's line at any character of the row is the whole row.
    for (const int At : {Key, Key + 3, Key + 6, Key + 10}) {
        int Start = -1;
        int End = -1;
        EXPECT_EQ(Reading->textAtOffset(At, QAccessible::LineBoundary, &Start, &End),
                  Row + QStringLiteral("\n"))
            << At;
        EXPECT_EQ(Start, Key);
    }
    // No attributes: one run covers the whole text, never a run of no characters.
    for (const int At : {0, Key, Key + 6, Count - 1}) {
        int Start = -1;
        int End = -1;
        EXPECT_TRUE(Reading->attributes(At, &Start, &End).isEmpty());
        EXPECT_EQ(Start, 0);
        EXPECT_EQ(End, Count) << At;
    }
    // The reader's caret and the browser's stay together.
    Reading->setCursorPosition(Key);
    EXPECT_EQ(Reading->cursorPosition(), Key);
    QTextCursor Word = Help.Browser->textCursor();
    Word.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    EXPECT_EQ(Word.selectedText(), QStringLiteral("Ctrl+I"));
    EXPECT_EQ(Text->text(QAccessible::Name), QStringLiteral("Текст справки"));
    EXPECT_TRUE(Text->state().readOnly);
}

// The page's formulas are read in words, in the interface's language; the caret keeps to them.
TEST_F(HelpWindowTest, TheHelpsFormulasAreReadInWords) {
    const struct {
        TLanguage Language;
        QString Said; // 1 − r<sup>−2/3</sup>, U<sub>выпуска</sub>/…, 5·10<sup>−7</sup>
    } Cases[] = {
        {TLanguage::Russian, "1 минус r в степени минус две третьих"},
        {TLanguage::Russian, "U выпуска/U после сгорания"},
        {TLanguage::English, "1 minus r to the power minus two thirds"},
        {TLanguage::English, "5 times 10 to the power minus 7"},
    };
    for (const auto& Case : Cases) {
        ASSERT_TRUE(SetLanguage(Case.Language));
        THelpWindow Help({}, nullptr);
        Help.ShowTopic(QString());
        QAccessibleTextInterface* Reading =
            QAccessible::queryAccessibleInterface(Help.Browser)->textInterface();
        ASSERT_NE(Reading, nullptr);
        QString All = Reading->text(0, Reading->characterCount()).simplified();
        EXPECT_TRUE(All.contains(Case.Said)) << Case.Said.toStdString();
        EXPECT_FALSE(All.contains(u'−')); // no minus sign is left to be skipped
        // Every offset of the reading has a position in the page and comes back to an offset at
        // or before it: the caret moves forward through the words.
        int Back = 0;
        for (int At = 0; At < Reading->characterCount(); At += 97) {
            Reading->setCursorPosition(At);
            const int Now = Reading->cursorPosition();
            EXPECT_LE(Now, At);
            EXPECT_GE(Now, Back);
            Back = Now;
        }
        Help.close();
    }
}
