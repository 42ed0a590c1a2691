// The journal window's table and plot as a student reads them: row headers beside their rows
// while a note is edited, and the plot's numbers in the interface's decimals.
#include "MainUnitTestSupport.h"

#include "analysis/IdealCycle.h"
#include "support/SettingsFileScope.h"
#include "support/TestOutput.h"
#include "ui/classroom/ModelActions.h"
#include "ui/i18n/Language.h"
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
#include <cmath>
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
    for (const auto& Case : Cases) {
        const QLocale& Locale = Case.first;
        const QChar Separator = Case.second;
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
    ASSERT_EQ(Rows[0].size(), JournalColumns::OwnCount);
    EXPECT_EQ(Rows[0][JournalColumns::Note].Text, QStringLiteral("Заметка"));
    const QString TextMark = QStringLiteral("sdnum=\"1033;1033;@\"");
    for (int I = 0; I <= Count; ++I) {
        const TJournalEntry& Entry = Window->Entries()[static_cast<std::size_t>(I)];
        const QList<THtmlCell>& Cells = Rows[I + 1];
        ASSERT_EQ(Cells.size(), JournalColumns::OwnCount) << I;
        const THtmlCell& Note = Cells[JournalColumns::Note];
        EXPECT_EQ(Note.Text, I < Count ? Notes[I] : QString()) << I;
        EXPECT_TRUE(Note.Attributes.contains(TextMark)) << Note.Attributes.toStdString();
        EXPECT_TRUE(Cells[JournalColumns::Index("gas")].Attributes.contains(TextMark));
        for (const int Column :
             {JournalColumns::Cycle, JournalColumns::Compression, JournalColumns::Index("period"),
              JournalColumns::Efficiency, JournalColumns::Index("peak_pressure")}) {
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
    EXPECT_TRUE(Rows[1][JournalColumns::Index("period")].Text.contains(','))
        << "the desktop's decimals";
    // The selected rows only, when some are.
    Window->Table->selectionModel()->select(
        Window->Model->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    Window->Copy();
    const QList<QList<THtmlCell>> Chosen = HtmlRows(QApplication::clipboard()->mimeData()->html());
    ASSERT_EQ(Chosen.size(), 2);
    EXPECT_EQ(Chosen[1][JournalColumns::Note].Text, Notes[1]);
}

// Efficiency against the ratio draws the ideal Otto curve of each gas among the rows drawn, from
// the least ratio the program offers, each named by its gas: after a switch of gas every point
// lies under its own gas's curve.
TEST_F(JournalViewTest, ThePlotDrawsAnIdealCurveForEachGasOfItsRows) {
    struct TCase {
        std::vector<TGas> Gases; // the rows' gases, in order
        QStringList Legend;
    };
    const TCase Cases[] = {
        {{TGas::Monatomic}, {"Идеальный цикл Отто, одноатомный газ", "Циклы", "Отмеченные циклы"}},
        {{TGas::Air}, {"Идеальный цикл Отто, воздух", "Циклы", "Отмеченные циклы"}},
        {{TGas::Monatomic, TGas::Air},
         {"Идеальный цикл Отто, одноатомный газ", "Идеальный цикл Отто, воздух", "Циклы",
          "Отмеченные циклы"}},
    };
    for (const TCase& Case : Cases) {
        Window.reset();
        QFile::remove(Folder.filePath("journal.csv"));
        Window = InstallJournalWindow(*Form, Folder.filePath("journal.csv"));
        Window->show();
        Window->Plot->SetColumns(JournalColumns::Compression, JournalColumns::Efficiency);
        for (const TGas Gas : Case.Gases) {
            Form->Model->Choose({TModel::Refined, Gas});
            ASSERT_TRUE(TickCycles(2));
        }
        Window->Plot->Refresh();
        TJournalPlot& Plot = *Window->Plot;
        EXPECT_EQ(Plot.LegendTexts(), Case.Legend);
        for (const TGas Gas : {TGas::Monatomic, TGas::Air}) {
            const QList<QPointF> Curve = Plot.IdealPoints(Gas);
            const bool Drawn =
                std::find(Case.Gases.begin(), Case.Gases.end(), Gas) != Case.Gases.end();
            ASSERT_EQ(!Curve.isEmpty(), Drawn) << GasName(Gas);
            if (!Drawn) {
                continue;
            }
            EXPECT_DOUBLE_EQ(Curve.front().x(), 3) << "the program's least ratio";
            EXPECT_GE(Curve.back().x(), 10 - 1e-9);
            for (const QPointF& Point : Curve) {
                EXPECT_NEAR(Point.y(), 100 * static_cast<double>(OttoEfficiency(Point.x(), Gas)),
                            1e-9);
            }
        }
        // Each row's ideal efficiency is its own gas's curve at its ratio.
        for (const TCycleJournalRow& Row : Window->Rows()) {
            const QList<QPointF> Curve = Plot.IdealPoints(Row.Options.Gas);
            const auto At = std::find_if(Curve.begin(), Curve.end(), [&](const QPointF& P) {
                return std::abs(P.x() - static_cast<double>(Row.Compression)) < 1e-9;
            });
            ASSERT_NE(At, Curve.end());
            EXPECT_NEAR(At->y(), 100 * static_cast<double>(Row.Balance.IdealEfficiency), 1e-9);
        }
        const QRectF Chart(QPointF(0, 0), Plot.View->chart()->size());
        EXPECT_TRUE(Chart.contains(Plot.LegendArea()));
        EXPECT_GT(Plot.LegendArea().top(), Plot.PlotArea().bottom());
    }
    Window->grab().save(TestOutputPath(QStringLiteral("journal-two-gases.png")));
    Form->Model->Choose({});
}

// The page's table of marked rows names each row's model and gas, in columns wide enough for
// their words at the page's size, in either language.
TEST_F(JournalViewTest, ThePagesTableNamesEachRowsModelAndGas) {
    ASSERT_TRUE(TickCycles(1));
    Form->Model->Choose({TModel::Refined, TGas::Air});
    ASSERT_TRUE(TickCycles(2));
    Window->SetNote(0, QStringLiteral("одноатомный"));
    Window->SetNote(2, QStringLiteral("воздух"));
    for (const TLanguage Language : EveryLanguage()) {
        ASSERT_TRUE(SetLanguage(Language));
        QBuffer Sink;
        Sink.open(QIODevice::WriteOnly);
        TPageTextRecorder Page(&Sink);
        {
            QPainter Painter(&Page);
            Window->PaintReport(Painter, Page);
        }
        const QStringList Texts = Page.Texts();
        for (const int Column : {JournalColumns::Index("model"), JournalColumns::Index("gas")}) {
            for (const QString& Word : JournalColumns::Title(Column).split(' ')) {
                EXPECT_TRUE(Texts.contains(Word) || Texts.contains(JournalColumns::Title(Column)))
                    << Word.toStdString();
            }
        }
        // The two marked rows, each with its own model and gas after its cycle number.
        const auto Row = [&](const QString& Number, TModel Model, TGas Gas) {
            const qsizetype At = Texts.indexOf(Number);
            ASSERT_GE(At, 0) << Number.toStdString();
            ASSERT_LT(At + 2, Texts.size());
            EXPECT_EQ(Texts[At + 1], JournalColumns::ModelText(Model));
            EXPECT_EQ(Texts[At + 2], JournalColumns::GasText(Gas));
        };
        Row(QStringLiteral("1"), TModel::Specified, TGas::Monatomic);
        Row(QStringLiteral("3"), TModel::Refined, TGas::Air);
        EXPECT_FALSE(Texts.contains(QStringLiteral("2"))) << "an unmarked row";
        // Their words on one line: each fits its column at the page's 9 pt.
        QFont Body;
        Body.setPointSizeF(9);
        const QFontMetrics Metrics(Body, &Page);
        const QList<QPair<QString, int>> Columns = TJournalWindow::PageColumnTitles(Page.width());
        const int Gap = Metrics.height() * 5 / 4 / 4;
        for (const TModel Model : {TModel::Specified, TModel::Refined}) {
            EXPECT_LE(Metrics.horizontalAdvance(JournalColumns::ModelText(Model)),
                      Columns[1].second - Gap);
        }
        for (const TGas Gas : {TGas::Monatomic, TGas::Air}) {
            EXPECT_LE(Metrics.horizontalAdvance(JournalColumns::GasText(Gas)),
                      Columns[2].second - Gap);
        }
    }
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    Form->Model->Choose({});
}

} // namespace
