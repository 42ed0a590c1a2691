// The journal window's table and plot as a student reads them: row headers beside their rows
// while a note is edited, and the plot's numbers in the interface's decimals.
#include "MainUnitTestSupport.h"

#include "support/SettingsFileScope.h"
#include "support/TestOutput.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"

#include <QApplication>
#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QFile>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <iterator>

namespace {

class JournalViewTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        Form->Speed->setValue(100);
        Window = InstallJournalWindow(*Form, Folder.filePath("journal.csv"));
    }
    void TearDown() override {
        Window.reset();
        QLocale::setDefault(QLocale::c());
        MainFormTest::TearDown();
    }
    bool TickCycles(std::size_t Count, int Limit = 200000) {
        const std::size_t Target = Window->Rows().size() + Count;
        for (int I = 0; I < Limit && Window->Rows().size() < Target; ++I) {
            Tick();
        }
        return Window->Rows().size() >= Target;
    }

    // The view's layouts and repaints: a zero-time layout and posted paint events, no clock.
    static void Settle() {
        for (int I = 0; I < 3; ++I) {
            QCoreApplication::processEvents();
        }
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    std::unique_ptr<TJournalWindow> Window;
};

// The texts a page is painted with, in the order drawn: a PDF writer whose painter records them
// instead of writing the file (the page's size and resolution are the writer's).
class TPageTextRecorder : public QPdfWriter {
public:
    explicit TPageTextRecorder(QIODevice* Sink)
        : QPdfWriter(Sink) {
        setPageSize(QPageSize(QPageSize::A4));
        setPageOrientation(QPageLayout::Landscape);
        setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    }
    QStringList Texts() const { return FEngine.Texts; }

protected:
    QPaintEngine* paintEngine() const override { return &FEngine; }

private:
    class TEngine : public QPaintEngine {
    public:
        QStringList Texts;
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        void drawTextItem(const QPointF&, const QTextItem& Item) override {
            Texts.append(Item.text());
        }
        Type type() const override { return QPaintEngine::User; }
    };
    mutable TEngine FEngine;
};

// The numbers the plot's axes are labelled with, as drawn on screen.
QStringList AxisNumbers(TJournalPlot& Plot) {
    static const QRegularExpression Number(QStringLiteral("^[-−]?[0-9][0-9.,]*$"));
    QStringList Numbers;
    for (const QGraphicsItem* Item : Plot.View->chart()->scene()->items()) {
        const auto* Text = dynamic_cast<const QGraphicsTextItem*>(Item);
        if (Text != nullptr && Text->isVisible() && Number.match(Text->toPlainText()).hasMatch()) {
            Numbers << Text->toPlainText();
        }
    }
    return Numbers;
}

// What the window shows of the table against a whole repaint of it: the rows' cells and their
// headers as drawn now, at the scroll offset in force.
void ExpectShownAsWhole(TJournalWindow& Window, const std::string& When) {
    const QImage Shown = Window.screen()->grabWindow(Window.winId()).toImage();
    for (QWidget* const Port :
         {Window.Table->viewport(), Window.Table->verticalHeader()->viewport()}) {
        const QRect Area(Port->mapTo(&Window, QPoint(0, 0)), Port->size());
        EXPECT_EQ(Shown.copy(Area).convertToFormat(QImage::Format_RGB32),
                  Port->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << When << ", " << Port->parentWidget()->metaObject()->className();
    }
}

// The rows of the viewport's first column shown in a marked row's colour.
std::pair<int, int> MarkedPixelRows(TJournalWindow& Window) {
    const QImage Shown = Window.screen()->grabWindow(Window.winId()).toImage();
    QWidget* const Port = Window.Table->viewport();
    const QPoint Corner = Port->mapTo(&Window, QPoint(0, 0));
    int First = -1;
    int Last = -1;
    for (int Y = 0; Y < Port->height(); ++Y) {
        if (Shown.pixelColor(Corner + QPoint(4, Y)) == QColor(255, 236, 160)) {
            First = First < 0 ? Y : First;
            Last = Y;
        }
    }
    return {First, Last};
}

// Rows that arrive while the table is scrolled to its end (where a student goes to note the
// cycle just run) leave each row beside its header, and a marked row drawn whole where its
// header is, with or without a note's editor open.
TEST_F(JournalViewTest, RowsArrivingAtTheEndKeepEachRowBesideItsHeader) {
    for (const bool Editing : {false, true}) {
        Window.reset();
        QFile::remove(Folder.filePath("journal.csv"));
        Window = InstallJournalWindow(*Form, Folder.filePath("journal.csv"));
        ASSERT_TRUE(TickCycles(130));
        Window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
        QTableView* const Table = Window->Table;
        Table->scrollToBottom();
        Window->SetNote(125, QStringLiteral("опыт"));
        if (Editing) {
            const QModelIndex Last =
                Window->Model->index(Window->Model->rowCount() - 1, JournalColumns::Note);
            Table->setCurrentIndex(Last);
            Table->edit(Last);
            ASSERT_NE(Table->indexWidget(Last), nullptr);
        }
        Settle();
        for (int Round = 1; Round <= 3; ++Round) {
            ASSERT_TRUE(TickCycles(1));
            Window->Model->ShowAppended(); // what the window's coalescing does
            Settle();
            const std::string When =
                (Editing ? "editing, append " : "append ") + std::to_string(Round);
            ExpectShownAsWhole(*Window, When);
            // The marked row lies where its header's section is, a whole row high.
            const int Top = Table->rowViewportPosition(125);
            EXPECT_EQ(MarkedPixelRows(*Window),
                      std::make_pair(Top, Top + Table->rowHeight(125) - 2))
                << When;
            EXPECT_EQ(Table->verticalHeader()->sectionViewportPosition(125), Top) << When;
        }
        Table->closePersistentEditor(Table->currentIndex());
    }
}

// The plot's axes write their numbers with the interface's decimal separator, on screen and on
// the page handed in, as the readouts do.
TEST_F(JournalViewTest, PlotAxesWriteTheInterfacesDecimalSeparator) {
    const std::pair<QLocale, QChar> Cases[] = {
        {QLocale(QLocale::Russian, QLocale::Russia), ','},
        {QLocale(QLocale::German, QLocale::Germany), ','},
        {QLocale::c(), '.'},
    };
    for (const auto& [Locale, Separator] : Cases) {
        const QChar Other = Separator == ',' ? '.' : ',';
        QLocale::setDefault(Locale);
        Window.reset();
        Window = InstallJournalWindow(*Form, Folder.filePath("journal.csv"));
        ASSERT_TRUE(TickCycles(2));
        Window->SetNote(0, QStringLiteral("опыт"));
        Window->show();
        Window->Plot->SetColumns(JournalColumns::Compression, JournalColumns::Efficiency);
        Settle();
        const QStringList Shown = AxisNumbers(*Window->Plot);
        const std::string Name = Locale.name().toStdString();
        ASSERT_GE(Shown.size(), 6) << Name;
        EXPECT_TRUE(std::any_of(Shown.begin(), Shown.end(),
                                [&](const QString& T) { return T.contains(Separator); }))
            << Name << ": " << Shown.join(' ').toStdString();
        for (const QString& Text : Shown) {
            EXPECT_FALSE(Text.contains(Other)) << Name << ": " << Text.toStdString();
        }
        // The page: every label shown, and no number written with the other separator.
        QBuffer Sink;
        Sink.open(QIODevice::WriteOnly);
        TPageTextRecorder Page(&Sink);
        {
            QPainter Painter(&Page);
            Window->PaintReport(Painter, Page);
        }
        const QStringList Texts = Page.Texts();
        for (const QString& Text : Shown) {
            EXPECT_TRUE(Texts.contains(Text)) << Name << ": " << Text.toStdString();
        }
        static const QRegularExpression Written(QStringLiteral("[0-9][.,][0-9]"));
        for (const QString& Text : Texts) {
            const QRegularExpressionMatch Match = Written.match(Text);
            EXPECT_TRUE(!Match.hasMatch() || Match.captured().at(1) == Separator)
                << Name << ": " << Text.toStdString();
        }
    }
    QLocale::setDefault(QLocale::c());
}

struct THtmlCell {
    QString Attributes;
    QString Text; // unescaped
};

// The rows of cells of an HTML table as the copy writes it.
QList<QList<THtmlCell>> HtmlRows(const QString& Html) {
    static const QRegularExpression Row(QStringLiteral("<tr>(.*?)</tr>"));
    static const QRegularExpression Cell(QStringLiteral("<(td|th)([^>]*)>(.*?)</\\1>"));
    QList<QList<THtmlCell>> Rows;
    for (const QRegularExpressionMatch& R : Row.globalMatch(Html)) {
        QList<THtmlCell> Cells;
        for (const QRegularExpressionMatch& C : Cell.globalMatch(R.captured(1))) {
            QString Text = C.captured(3);
            Text.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
            Cells.append({C.captured(2), Text.replace("&amp;", "&")});
        }
        Rows.append(Cells);
    }
    return Rows;
}

// «Копировать» puts an HTML table beside the text: a spreadsheet keeps each note as typed (a
// text cell, never a sum, a date, a number or a truth value) and takes each figure as a number
// of its full value, whatever the desktop's decimal separator.
TEST_F(JournalViewTest, CopyKeepsNotesAsTextAndFiguresAsNumbers) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Window.reset();
    Window = InstallJournalWindow(*Form, Folder.filePath("journal.csv"));
    const QString Notes[] = {"=1+1", "1/2", "1,5", "false", "<b>a & \"b\"</b>", "0012"};
    const int Count = static_cast<int>(std::size(Notes));
    ASSERT_TRUE(TickCycles(Count + 1));
    for (int I = 0; I < Count; ++I) {
        Window->SetNote(I, Notes[I]);
    }
    Window->Copy();
    const QMimeData* const Data = QApplication::clipboard()->mimeData();
    ASSERT_NE(Data, nullptr);
    EXPECT_EQ(Data->text(), Window->CopyText()) << "the tab-separated text as before";
    ASSERT_TRUE(Data->hasHtml());
    QFile Kept(TestOutputPath(QStringLiteral("journal-copy.html"))); // for a look in Calc
    if (Kept.open(QIODevice::WriteOnly)) {
        Kept.write(Data->html().toUtf8());
    }
    const QList<QList<THtmlCell>> Rows = HtmlRows(Data->html());
    ASSERT_EQ(Rows.size(), Count + 2);
    ASSERT_EQ(Rows[0].size(), JournalColumns::Count);
    EXPECT_EQ(Rows[0][JournalColumns::Note].Text, QStringLiteral("Заметка"));
    const QString TextMark = QStringLiteral("sdnum=\"1033;1033;@\"");
    for (int I = 0; I <= Count; ++I) {
        const TJournalEntry& Entry = Window->Entries()[static_cast<std::size_t>(I)];
        const QList<THtmlCell>& Cells = Rows[I + 1];
        ASSERT_EQ(Cells.size(), JournalColumns::Count) << I;
        const THtmlCell& Note = Cells[JournalColumns::Note];
        EXPECT_EQ(Note.Text, I < Count ? Notes[I] : QString()) << I;
        EXPECT_TRUE(Note.Attributes.contains(TextMark)) << Note.Attributes.toStdString();
        EXPECT_TRUE(Cells[JournalColumns::Gas].Attributes.contains(TextMark));
        for (const int Column :
             {JournalColumns::Cycle, JournalColumns::Compression, JournalColumns::Period,
              JournalColumns::Efficiency, JournalColumns::PeakPressure}) {
            const double Value = *JournalColumns::Value(Entry.Row, Column);
            const THtmlCell& Cell = Cells[Column];
            // Shown as the text is; held to 15 digits with a point.
            EXPECT_EQ(Cell.Text, JournalColumns::Text(Entry, Column, true));
            const QString Exact = QString::number(Value, 'g', 15);
            EXPECT_TRUE(Cell.Attributes.contains(QStringLiteral("sdval=\"%1\"").arg(Exact)))
                << Column << ": " << Cell.Attributes.toStdString();
            EXPECT_FALSE(Cell.Attributes.contains(TextMark)) << Column;
        }
    }
    EXPECT_TRUE(Rows[1][JournalColumns::Period].Text.contains(',')) << "the desktop's decimals";
    // The selected rows only, when some are.
    Window->Table->selectionModel()->select(
        Window->Model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Window->Copy();
    const QList<QList<THtmlCell>> Chosen = HtmlRows(QApplication::clipboard()->mimeData()->html());
    ASSERT_EQ(Chosen.size(), 2);
    EXPECT_EQ(Chosen[1][JournalColumns::Note].Text, Notes[1]);
}

} // namespace
