// The journal window on the main window's engine: its rows against carb-engine-cli cycles,
// pausing, notes, deleting, clearing, the ways out (CSV, clipboard, PDF) and the file that keeps
// the journal between runs.
#include "ui/journal/JournalWindow.h"

#include "FileTestSupport.h"
#include "MainUnitTestSupport.h"
#include "UserFilesSeams.h"

#include "analysis/IdealCycle.h"
#include "analysis/TraceCsv.h"
#include "cli/CliApp.h"
#include "runtime/Format.h"
#include "support/LocaleScope.h"
#include "support/SettingsFileScope.h"
#include "support/TestOutput.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/i18n/Language.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFrame>
#include <QItemSelectionModel>
#include <QLegend>
#include <QLocale>
#include <QPdfWriter>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <sstream>
#include <string>
#include <vector>

namespace {

class JournalWindowTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        Path = Folder.filePath("data/journal.csv");
    }
    void TearDown() override {
        Window.reset();
        MainFormTest::TearDown();
        TJournalWindow::SetAskClear(nullptr);
        QLocale::setDefault(QLocale::c());
    }
    void Install() { Window = InstallJournalWindow(*Form, Path); }
    // Shown, the window holds new rows back for a second; this ends the wait as that second's
    // end does, once the timer is seen armed for it. Between the rows' arrival and this call a
    // test runs no event loop, so the real second never ends first.
    void TakeWaitingRows() {
        const QTimer* const Timer = Window->RowTimer();
        ASSERT_NE(Timer, nullptr);
        EXPECT_TRUE(Timer->isActive());
        EXPECT_TRUE(Timer->isSingleShot());
        EXPECT_EQ(Timer->interval(), 1000);
        Window->TakeWaitingRows();
        EXPECT_FALSE(Timer->isActive());
    }
    // Ticks until the window holds Count more cycles; false after Limit ticks.
    bool TickCycles(std::size_t Count, int Limit = 20000) {
        const std::size_t Target = Window->Rows().size() + Count;
        for (int I = 0; I < Limit && Window->Rows().size() < Target; ++I) {
            Tick();
        }
        return Window->Rows().size() >= Target;
    }
    // carb-engine-cli cycles for the window's settings: its rows without the header.
    std::vector<std::string> CliRows(int Cycles) {
        std::ostringstream Out;
        std::ostringstream Err;
        const int Status =
            RunCli({"cycles", "--cycles", std::to_string(Cycles), "--speed",
                    std::to_string(Form->Speed->value()), "--advance", CsvReal(Engine().FAdvance),
                    "--throttle", CsvReal(Engine().FThrottle)},
                   Out, Err);
        EXPECT_EQ(Status, ExitOk) << Err.str();
        std::vector<std::string> Rows = Lines(Out.str());
        Rows.erase(Rows.begin());
        return Rows;
    }
    void SelectRows(std::initializer_list<int> Rows) {
        Window->Table->clearSelection();
        for (const int Row : Rows) {
            Window->Table->selectionModel()->select(Window->Model->index(Row, 0),
                                                    QItemSelectionModel::Select |
                                                        QItemSelectionModel::Rows);
        }
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    QString Path;
    std::unique_ptr<TJournalWindow> Window;
};

TEST_F(JournalWindowTest, RowsAreTheCliCyclesRowsOfTheSameSettings) {
    Install();
    ASSERT_TRUE(TickCycles(3));
    const std::vector<TCycleJournalRow> Rows = Window->Rows();
    const std::vector<std::string> Cli = CliRows(3);
    ASSERT_EQ(Cli.size(), 3U);
    for (std::size_t I = 0; I < 3; ++I) {
        EXPECT_EQ(CycleJournalRow(Rows[I]), Cli[I]) << "cycle " << I + 1;
    }
    // The table shows them, one line each.
    EXPECT_EQ(Window->Model->rowCount(), 3);
}

// A ratio chosen in the window takes effect at the next intake entry: the cycle that entry
// closes keeps the old ratio and no change, the next one has the new ratio.
TEST_F(JournalWindowTest, ARatioChosenMidCycleBelongsToTheNextCycle) {
    Install();
    ASSERT_TRUE(TickCycles(1));
    for (int I = 0; I < 50; ++I) {
        Tick();
    }
    Form->Compression->Choose(8);
    ASSERT_TRUE(TickCycles(2));
    const std::vector<TCycleJournalRow> Rows = Window->Rows();
    ASSERT_GE(Rows.size(), 3U);
    EXPECT_EQ(Rows[1].Compression, 6);
    EXPECT_FALSE(Rows[1].Changed);
    EXPECT_EQ(Rows[2].Compression, 8);
    EXPECT_FALSE(Rows[2].Changed);
    EXPECT_EQ(Rows[2].Balance.IdealEfficiency, OttoEfficiency(8, Rows[2].Options.Gas));
}

// As a panel beside the client area on a 1366 px screen the window is about 545 px wide: the
// plot's choosers, at their texts' widths, left the table a column of row numbers.
TEST_F(JournalWindowTest, AsANarrowPanelTheTableKeepsItsShareBesideThePlot) {
    Install();
    Window->SetButtonsInTwoRows(true);
    // As narrow as the workspace holds a panel that fits.
    Window->resize(Window->minimumSizeHint().width(), 440);
    Window->show();
    QCoreApplication::processEvents();
    EXPECT_LE(Window->width(), 600);
    const int Table = Window->Table->width();
    EXPECT_GE(Table, (Table + Window->Plot->width()) * 2 / 5)
        << "the plot: " << Window->Plot->width();
    // Back in a window of its own, the choosers show their texts whole again.
    Window->SetButtonsInTwoRows(false);
    EXPECT_EQ(Window->Plot->XColumn->minimumWidth(), 0);
    EXPECT_GE(Window->Plot->View->minimumWidth(), 320);
    EXPECT_EQ(Window->Table->minimumWidth(), 0);
}

TEST_F(JournalWindowTest, PausedRecordingAddsNoRows) {
    Install();
    ASSERT_TRUE(TickCycles(1));
    Window->Recording->setChecked(false);
    const std::uint64_t Cycles = Window->Rows().size();
    EXPECT_FALSE(TickCycles(1, 3000));
    EXPECT_EQ(Window->Rows().size(), Cycles);
    Window->Recording->setChecked(true);
    ASSERT_TRUE(TickCycles(1));
    EXPECT_EQ(Window->Rows().back().Number, 2U);
}

TEST_F(JournalWindowTest, DetonateMarksItsCycle) {
    Install();
    // Outside compression Detonate ignites nothing, and the row says so.
    ASSERT_EQ(Engine().FStroke, stIntake);
    Form->Button1->click();
    ASSERT_TRUE(TickUntil(stCompression));
    Form->Button1->click();
    ASSERT_TRUE(TickCycles(1));
    EXPECT_TRUE(Window->Rows().front().Detonated);
    ASSERT_TRUE(TickCycles(1));
    EXPECT_FALSE(Window->Rows().back().Detonated);
    Form->Button1->click(); // in intake
    ASSERT_TRUE(TickCycles(1));
    EXPECT_FALSE(Window->Rows().back().Detonated);
}

TEST_F(JournalWindowTest, NotesDeleteAndClearAreKeptInTheFile) {
    Install();
    ASSERT_TRUE(TickCycles(4));
    Window->show();
    Window->SetNote(1, QStringLiteral("ε = 8, опыт 2"));
    EXPECT_EQ(Window->Plot->MarkedCount(), 1);
    SelectRows({0, 2});
    Window->DeleteSelected();
    ASSERT_EQ(Window->Rows().size(), 2U);
    EXPECT_EQ(Window->Rows()[0].Number, 2U);
    EXPECT_EQ(Window->Rows()[1].Number, 4U);
    Window.reset();
    Install(); // a new start reads what the file kept, and adds a separator
    ASSERT_EQ(Window->Entries().size(), 3U);
    EXPECT_EQ(Window->Entries()[0].Note, QStringLiteral("ε = 8, опыт 2"));
    EXPECT_TRUE(Window->Entries()[2].Separator);

    QStringList Asked;
    TJournalWindow::SetAskClear([&](QWidget*, const QString& Text) {
        Asked << Text;
        return false;
    });
    Window->ClearJournal();
    EXPECT_EQ(Asked.size(), 1);
    EXPECT_EQ(Window->Entries().size(), 3U);
    TJournalWindow::SetAskClear([](QWidget*, const QString&) { return true; });
    Window->ClearJournal();
    EXPECT_TRUE(Window->Entries().empty());
    EXPECT_EQ(FileBytes(Path), JournalFile::Header() + '\n');
}

TEST_F(JournalWindowTest, CsvExportIsTheCliRowsWithANoteColumn) {
    TUserFilesSeams Seams;
    Install();
    ASSERT_TRUE(TickCycles(2));
    Window->SetNote(0, QStringLiteral("опыт \"1\""));
    const QString Csv = Folder.filePath("out.csv");
    TUserFilesSeams::ChooseFile(Csv);
    ASSERT_TRUE(Window->SaveCsv());
    const std::vector<std::string> Cli = CliRows(2);
    const std::string Expected = std::string(CycleJournalHeader()) + ",note\n" + Cli[0] +
                                 ",\"опыт \"\"1\"\"\"\n" + Cli[1] + ",\"\"\n";
    EXPECT_EQ(FileBytes(Csv), Expected);
    EXPECT_TRUE(Seams.Reports.isEmpty());
}

TEST_F(JournalWindowTest, CopyIsTabSeparatedWithTheLocalesDecimals) {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    Install();
    ASSERT_TRUE(TickCycles(2));
    Window->Copy();
    const QStringList Copied = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(Copied.size(), 3);
    const QStringList Head = Copied[0].split('\t');
    EXPECT_EQ(Head.size(), JournalColumns::OwnCount);
    EXPECT_EQ(Head[JournalColumns::Compression], QStringLiteral("Степень сжатия ε"));
    const QStringList Cells = Copied[1].split('\t');
    ASSERT_EQ(Cells.size(), JournalColumns::OwnCount);
    EXPECT_EQ(Cells[JournalColumns::Cycle], "1");
    EXPECT_TRUE(Cells[JournalColumns::Index("period")].contains(','))
        << Cells[JournalColumns::Index("period")].toStdString();
    EXPECT_FALSE(Cells[JournalColumns::Index("period")].contains('.'));
    // The selected rows only, when some are.
    SelectRows({1});
    EXPECT_EQ(Window->CopyText().split('\n', Qt::SkipEmptyParts).size(), 2);
}

TEST_F(JournalWindowTest, PdfPageIsWritten) {
    TUserFilesSeams Seams;
    Install();
    ASSERT_TRUE(TickCycles(2));
    Window->SetNote(0, QStringLiteral("опыт 1"));
    const QString Pdf = Folder.filePath("page.pdf");
    TUserFilesSeams::ChooseFile(Pdf);
    ASSERT_TRUE(Window->SavePdf());
    const std::string Bytes = FileBytes(Pdf);
    EXPECT_GT(Bytes.size(), 1000U);
    EXPECT_EQ(Bytes.substr(0, 4), "%PDF");
    // Landscape: the page's width is its larger side.
    EXPECT_NE(Bytes.find("/MediaBox [0 0 842.000000 595.000000]"), std::string::npos);
    const QString Kept = TestOutputPath(QStringLiteral("journal-page.pdf"));
    QFile::remove(Kept); // copy() keeps an older file
    QFile::copy(Pdf, Kept);
}

// The page's column titles are never cut inside a word, in either language: where a word is
// wider than its column the header takes a smaller font.
TEST_F(JournalWindowTest, PageHeadersKeepEveryWordWholeInEitherLanguage) {
    QBuffer Sink;
    Sink.open(QIODevice::WriteOnly);
    QPdfWriter Writer(&Sink);
    Writer.setPageSize(QPageSize(QPageSize::A4));
    Writer.setPageOrientation(QPageLayout::Landscape); // as the window writes it
    Writer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    QFont Base;
    Base.setPointSizeF(9);
    for (const TLanguage Language : EveryLanguage()) {
        ASSERT_TRUE(SetLanguage(Language));
        const QFont Head = TJournalWindow::PageHeaderFont(Base, Writer, Writer.width());
        EXPECT_GE(Head.pointSizeF(), 7.5); // readable on paper
        EXPECT_LE(Head.pointSizeF(), 9);
        EXPECT_TRUE(Head.bold()) << Head.pointSizeF();
        const QFontMetrics Metrics(Head, &Writer);
        for (const auto& [Title, Room] : TJournalWindow::PageColumnTitles(Writer.width())) {
            for (const QString& Word : Title.split(' ', Qt::SkipEmptyParts)) {
                EXPECT_LE(Metrics.horizontalAdvance(Word), Room) << Word.toStdString();
            }
        }
    }
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    // A page too narrow for 9 pt takes a smaller font, never one under 6 pt.
    const QFont Narrow = TJournalWindow::PageHeaderFont(Base, Writer, Writer.width() / 2);
    EXPECT_LT(Narrow.pointSizeF(),
              TJournalWindow::PageHeaderFont(Base, Writer, Writer.width()).pointSizeF() + 0.01);
    EXPECT_GE(Narrow.pointSizeF(), 6);
}

TEST_F(JournalWindowTest, PlotShowsTheIdealOttoCurveForEfficiencyAgainstCompression) {
    Install();
    ASSERT_TRUE(TickCycles(2));
    Window->show();
    Window->Plot->SetColumns(JournalColumns::Advance, JournalColumns::Efficiency);
    EXPECT_EQ(Window->Plot->PointCount(), 2);
    EXPECT_EQ(Window->Plot->IdealCount(), 0);
    Window->Plot->SetColumns(JournalColumns::Compression,
                             JournalColumns::Index("thermal_efficiency"));
    EXPECT_EQ(Window->Plot->PointCount(), 2);
    EXPECT_GT(Window->Plot->IdealCount(), 10);
    // Shown, the plot takes the new cycles' points at the end of the window's second.
    ASSERT_TRUE(TickCycles(2));
    EXPECT_EQ(Window->Plot->PointCount(), 2);
    TakeWaitingRows();
    EXPECT_EQ(Window->Plot->PointCount(), 4);
    Window->SetNote(3, QStringLiteral("опыт"));
    EXPECT_EQ(Window->Plot->MarkedCount(), 1);
    EXPECT_EQ(Window->Plot->PointCount(), 4);
}

TEST_F(JournalWindowTest, FileRoundTripKeepsEveryFieldAndDropsATornLastLine) {
    Install();
    ASSERT_TRUE(TickCycles(3));
    const std::vector<TCycleJournalRow> Before = Window->Rows();
    Window.reset();
    // A kill during an append leaves a line without its end.
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::Append));
    File.write("4,specified,monatomic,6.0");
    File.close();
    TUserFilesSeams Seams;
    Install();
    EXPECT_TRUE(Seams.Reports.isEmpty());
    const std::vector<TCycleJournalRow> After = Window->Rows();
    ASSERT_EQ(After.size(), 3U);
    for (std::size_t I = 0; I < 3; ++I) {
        EXPECT_EQ(CycleJournalRow(After[I]), CycleJournalRow(Before[I]));
    }
    // The next run's cycles follow the separator, numbered from 1.
    ASSERT_TRUE(TickCycles(1));
    EXPECT_EQ(Window->Rows().back().Number, 1U);
    EXPECT_EQ(Window->Entries().size(), 5U);
}

TEST_F(JournalWindowTest, DamagedFileGivesAnEmptyJournalAndOneMessage) {
    for (const std::string& Damage :
         {std::string("garbage\n"), JournalFile::Header() + "\n1,specified,x\n",
          JournalFile::Header() + "\nnot,a,row\n", std::string("\0\1\2\n", 4)}) {
        QDir().mkpath(Folder.filePath("data"));
        WriteFile(Path, Damage);
        const auto Kept = [&] {
            return QDir(Folder.filePath("data")).entryList({"journal-damaged-*.csv"}, QDir::Files);
        };
        const QStringList Before = Kept();
        TUserFilesSeams Seams;
        Install();
        EXPECT_TRUE(Window->Entries().empty());
        ASSERT_EQ(Seams.Reports.size(), 1);
        // Each damaged file is kept under a name of its own, which the message gives.
        QStringList New = Kept();
        for (const QString& Name : Before) {
            New.removeAll(Name);
        }
        ASSERT_EQ(New.size(), 1);
        EXPECT_TRUE(Seams.Reports[0].contains(New[0])) << Seams.Reports[0].toStdString();
        ASSERT_TRUE(TickCycles(1));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(Seams.Reports.size(), 1);
        Window.reset();
    }
}

TEST_F(JournalWindowTest, UnwritableFolderGivesOneMessageAndTheProgramCarriesOn) {
    // A file where the data folder should be: nothing can be written under it, even by root.
    WriteFile(Folder.filePath("data"), "not a folder");
    TUserFilesSeams Seams;
    Install();
    ASSERT_TRUE(TickCycles(3));
    QCoreApplication::sendPostedEvents(); // told after the tick
    EXPECT_EQ(Seams.Reports.size(), 1);
    Window->SetNote(0, QStringLiteral("опыт"));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(Seams.Reports.size(), 1);
    EXPECT_EQ(Window->Rows().size(), 3U);
}

// The view repaints only the rows a cycle appends; what the window shows is still the table as
// a whole repaint draws it, after appends and after a deletion.
// An open window takes a fast engine's cycles together, once a second: the table lays out and
// repaints once for them, as the plot does. A hidden one knows of every row at once.
TEST_F(JournalWindowTest, AnOpenWindowTakesNewRowsTogetherOnceASecond) {
    Install();
    ASSERT_TRUE(TickCycles(1));
    EXPECT_EQ(Window->Model->rowCount(), 1);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    QSignalSpy Inserted(Window->Model, &QAbstractItemModel::rowsInserted);
    ASSERT_TRUE(TickCycles(3));
    EXPECT_EQ(Window->Rows().size(), 4U);
    EXPECT_EQ(Window->Model->rowCount(), 1);
    TakeWaitingRows();
    EXPECT_EQ(Window->Model->rowCount(), 4);
    ASSERT_EQ(Inserted.count(), 1);
    EXPECT_EQ(Inserted[0][1].toInt(), 1);
    EXPECT_EQ(Inserted[0][2].toInt(), 3);
    // A note on a row the table has not taken yet reaches it.
    ASSERT_TRUE(TickCycles(1));
    Window->SetNote(4, QStringLiteral("опыт 3"));
    EXPECT_EQ(Window->Model->rowCount(), 5);
    EXPECT_EQ(Window->Model->index(4, JournalColumns::Note).data().toString(),
              QStringLiteral("опыт 3"));
}

TEST_F(JournalWindowTest, AppendedRowsShowAsAWholeRepaintDrawsThem) {
    Install();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    auto* View = qobject_cast<TJournalView*>(Window->Table);
    ASSERT_NE(View, nullptr);
    // The layout and the repaint the rows ask for are posted events: a few turns of the loop
    // deliver them, however fast the machine.
    const auto Settle = [] {
        for (int I = 0; I < 5; ++I) {
            QCoreApplication::processEvents();
        }
    };
    const auto ExpectShownAsWhole = [&](const char* When) {
        Settle();
        const QImage Shown = Window->screen()->grabWindow(Window->winId()).toImage();
        QWidget* Port = View->viewport();
        const QRect Area(Port->mapTo(Window.get(), QPoint(0, 0)), Port->size());
        EXPECT_EQ(Shown.copy(Area).convertToFormat(QImage::Format_RGB32),
                  Port->grab().toImage().convertToFormat(QImage::Format_RGB32))
            << When;
    };
    ASSERT_TRUE(TickCycles(1));
    TakeWaitingRows();
    Settle();
    const int Appends = View->AppendLayouts();
    ASSERT_TRUE(TickCycles(2));
    TakeWaitingRows();
    Settle();
    EXPECT_GT(View->AppendLayouts(), Appends);
    ExpectShownAsWhole("after appends");
    const int Full = View->FullLayouts();
    SelectRows({0});
    Window->DeleteSelected();
    Settle();
    EXPECT_GT(View->FullLayouts(), Full);
    ExpectShownAsWhole("after a deletion");
}

// The main window's button for the journal: under the cycle window's, on no other component,
// named for a screen reader in either language, and zoomed with the window.
TEST_F(JournalWindowTest, ButtonUnderTheCycleButtonOpensItAndFollowsTheZoom) {
    const std::unique_ptr<TCycleWindow> Cycle = InstallCycleWindow(*Form);
    Install();
    QToolButton* const Button = Window->OpenButton;
    ASSERT_NE(Button, nullptr);
    EXPECT_EQ(Form->ClientArea->findChild<QToolButton*>("JournalWindowButton"), Button);
    EXPECT_EQ(Button->geometry().top(), Cycle->OpenButton->geometry().bottom() + 1);
    EXPECT_EQ(Button->geometry().left(), Cycle->OpenButton->geometry().left());
    for (QWidget* Other : Form->ClientArea->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (Other == Button || !Other->isVisibleTo(Form.get())) {
            continue;
        }
        if (qobject_cast<QFrame*>(Other) != nullptr &&
            Other->metaObject() == &QFrame::staticMetaObject) {
            // A bevel only frames: the button lies within the Detonate group's.
            if (Other->geometry().intersects(Button->geometry())) {
                EXPECT_TRUE(Other->geometry().contains(Button->geometry()));
            }
            continue;
        }
        EXPECT_FALSE(Other->geometry().intersects(Button->geometry()))
            << Other->metaObject()->className() << " " << Other->objectName().toStdString();
    }
    EXPECT_EQ(Button->toolTip(), QStringLiteral("Журнал циклов (Ctrl+J)"));
    EXPECT_EQ(Button->accessibleName(), QStringLiteral("Журнал циклов"));
    EXPECT_FALSE(Button->accessibleDescription().isEmpty());
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Button->toolTip(), QStringLiteral("Cycle journal (Ctrl+J)"));
    EXPECT_EQ(Button->accessibleName(), QStringLiteral("Cycle journal"));
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    const QRect At100 = Button->geometry();
    SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 1920, 1080); });
    Form->Projection->SetZoom(2);
    SetAvailableAreaSource(nullptr);
    const qreal Zoom = Form->Projection->Zoom();
    ASSERT_GT(Zoom, 1);
    EXPECT_EQ(Button->size(), Cycle->OpenButton->size());
    EXPECT_EQ(Button->geometry().top(), Cycle->OpenButton->geometry().bottom() + 1);
    EXPECT_EQ(Button->iconSize(), Cycle->OpenButton->iconSize());
    EXPECT_GT(Button->iconSize().width(), 30);
    // The glyph has pixels of its own at that size, not the small one stretched.
    EXPECT_EQ(Button->icon().pixmap(Button->iconSize()).size(), Button->iconSize()) << Zoom;
    Form->Projection->SetZoom(1);
    EXPECT_EQ(Button->geometry(), At100);
    EXPECT_FALSE(Window->isVisible());
    QTest::mouseClick(Button, Qt::LeftButton);
    EXPECT_TRUE(Window->isVisible());
}

// The plot's legend: a line for each series under the plot and inside the chart, never cut
// short, at both zooms and in either language.
TEST_F(JournalWindowTest, PlotLegendHasALineForEachSeriesUnderThePlot) {
    Install();
    Window->show();
    const std::pair<TLanguage, QStringList> Cases[] = {
        {TLanguage::Russian, {"Идеальный цикл Отто", "Циклы", "Отмеченные циклы"}},
        {TLanguage::English, {"Ideal Otto cycle", "Cycles", "Marked cycles"}},
    };
    for (const auto& [Language, Texts] : Cases) {
        ASSERT_TRUE(SetLanguage(Language));
        for (const qreal Zoom : {1.0, 2.0}) {
            Window->SetZoom(Zoom);
            QCoreApplication::processEvents();
            TJournalPlot* const Plot = Window->Plot;
            EXPECT_EQ(Plot->LegendTexts(), Texts);
            const QRectF Legend = Plot->LegendArea();
            const QRectF Chart(QPointF(0, 0), Plot->View->chart()->size());
            EXPECT_GT(Legend.top(), Plot->PlotArea().bottom()) << Zoom;
            EXPECT_TRUE(Chart.contains(Legend)) << Zoom;
            const QFontMetricsF Metrics(Plot->View->chart()->legend()->font());
            EXPECT_GE(Legend.height(), 3 * Metrics.height()) << "a line each, at " << Zoom;
        }
    }
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    Window->SetZoom(1);
}

// Under a locale with a decimal comma the ratio under the scene is written as the readouts
// write their numbers (FormatFixed with the locale's separator), in either language.
TEST_F(JournalWindowTest, CompressionBoxWritesTheReadoutsDecimalSeparator) {
    const TLocaleScope Scope("ru_RU.UTF-8");
    CARB_REQUIRE_LOCALE(Scope, "ru_RU.UTF-8");
    const QLocale Before;
    QLocale::setDefault(QLocale(QStringLiteral("ru_RU")));
    // A main window made under that locale, as the program makes it.
    Form = std::make_unique<TMainForm>();
    Form->Timer->SetEnabled(false);
    QDoubleSpinBox* const Box = Form->Compression->Box;
    Tick();
    const auto Readout = [](Extended Value) {
        return QString::fromStdString(
            FormatFixed(Value, 1, QLocale().decimalPoint().toStdString()));
    };
    EXPECT_EQ(Readout(6), QStringLiteral("6,0"));
    EXPECT_EQ(Box->text(), Readout(6));
    Form->Compression->Choose(7.5);
    EXPECT_EQ(Box->text(), Readout(7.5));
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Box->text(), QStringLiteral("7,5")) << "the locale's, whatever the language";
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    Form.reset();
    QLocale::setDefault(Before);
}

TEST_F(JournalWindowTest, ViewMenuOpensItWithCtrlJAndRemembersIt) {
    Install();
    ASSERT_NE(Window->ViewAction, nullptr);
    EXPECT_EQ(Window->ViewAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_J));
    Window->ViewAction->trigger();
    EXPECT_TRUE(Window->isVisible());
    EXPECT_TRUE(Settings::Value("journalWindow/open", false).toBool());
    Window->close();
    EXPECT_FALSE(Settings::Value("journalWindow/open", true).toBool());
    // Quitting closes the main window first and the journal after it: open at the next start.
    Form->show();
    Window->Open();
    Form->close();
    Window->close();
    EXPECT_TRUE(Settings::Value("journalWindow/open", false).toBool());
    // Shown again, the main window is running: closing the journal alone is the user's choice.
    Form->show();
    Window->Open();
    Window->close();
    EXPECT_FALSE(Settings::Value("journalWindow/open", true).toBool());
}

// Opened, it lies below the main window where the screen has room, so the cylinder, the controls
// and the cycle window beside them stay in view; on a small screen it is wholly on the screen.
TEST_F(JournalWindowTest, OpensBelowTheMainWindowWhereTheScreenHasRoom) {
    struct TCase {
        QRect Screen;
        qreal Zoom;
        bool Below;
    };
    for (const TCase& C :
         {TCase{QRect(0, 0, 1920, 1080), 1, true}, TCase{QRect(0, 0, 1920, 1200), 1, true},
          TCase{QRect(0, 0, 1024, 768), 1, false}, TCase{QRect(0, 0, 1920, 1080), 2, false}}) {
        SetAvailableAreaSource([&C](const QWidget&) { return C.Screen; });
        Install();
        Form->show();
        Form->Projection->SetZoom(C.Zoom);
        Form->move(C.Screen.topLeft());
        Window->Open();
        const QRect Main = Form->frameGeometry();
        const QRect Own = Window->frameGeometry();
        EXPECT_TRUE(C.Screen.contains(Own))
            << C.Screen.width() << " " << Own.x() << "," << Own.y() << " " << Own.width() << "x"
            << Own.height() << " min " << Window->minimumSizeHint().width() << "x"
            << Window->minimumSizeHint().height();
        EXPECT_EQ(!Own.intersects(Main), C.Below) << C.Screen.width() << " at " << C.Zoom;
        if (C.Below) {
            EXPECT_EQ(Own.topLeft(), QPoint(Main.left(), Main.bottom() + 9));
        }
        Window.reset();
        Form->Projection->SetZoom(1);
    }
    // With the cycle window open beside the main window, below the lower of the two.
    SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 1920, 1080); });
    const std::unique_ptr<TCycleWindow> Cycle = InstallCycleWindow(*Form);
    Install();
    Form->move(0, 0);
    Cycle->Open();
    ASSERT_GT(Cycle->frameGeometry().bottom(), Form->frameGeometry().bottom());
    Window->Open();
    EXPECT_FALSE(Window->frameGeometry().intersects(Cycle->frameGeometry()));
    EXPECT_FALSE(Window->frameGeometry().intersects(Form->frameGeometry()));
    EXPECT_EQ(Window->frameGeometry().top(), Cycle->frameGeometry().bottom() + 9);
    Window.reset();
    SetAvailableAreaSource(nullptr);
}

} // namespace

namespace {

TEST_F(JournalWindowTest, TextsFollowTheLanguageAndPicturesAtBothZooms) {
    Install();
    ASSERT_TRUE(TickCycles(3));
    Window->SetNote(1, QStringLiteral("опыт 2"));
    Window->Plot->SetColumns(JournalColumns::Compression, JournalColumns::Efficiency);
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Журнал циклов"));
    EXPECT_EQ(Window->ViewAction->text(), QStringLiteral("&Журнал циклов"));
    Window->show();
    for (const qreal Zoom : {1.0, 2.0}) {
        Window->SetZoom(Zoom);
        QCoreApplication::processEvents();
        Window->grab().save(TestOutputPath(QStringLiteral("journal-ru-%1.png").arg(Zoom * 100)));
    }
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Window->windowTitle(), QStringLiteral("Cycle journal"));
    EXPECT_EQ(Window->Recording->text(), QStringLiteral("Record cycles"));
    EXPECT_EQ(
        Window->Model->headerData(JournalColumns::Compression, Qt::Horizontal, Qt::DisplayRole),
        QStringLiteral("Compression ratio ε"));
    Window->SetZoom(1);
    QCoreApplication::processEvents();
    Window->grab().save(TestOutputPath(QStringLiteral("journal-en-100.png")));
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_EQ(Window->Recording->text(), QStringLiteral("Записывать циклы"));
}

} // namespace

namespace {

TEST_F(JournalWindowTest, ALessonsJournalOf100000RowsLoadsWhole) {
    Install();
    ASSERT_TRUE(TickCycles(2));
    std::vector<TJournalEntry> Long(100000);
    for (std::size_t I = 0; I < Long.size(); ++I) {
        Long[I].Row = Window->Rows()[I % 2];
        Long[I].Row.Number = I + 1;
    }
    Long[99999].Note = QStringLiteral("последний");
    Long[10].Note = QStringLiteral("первый");
    Window.reset();
    JournalFile::TStore Store(Path);
    QString Reason;
    ASSERT_TRUE(Store.Rewrite(Long, Reason)) << Reason.toStdString();
    TUserFilesSeams Seams;
    Install();
    EXPECT_TRUE(Seams.Reports.isEmpty());
    // The start reads none of the rows (the separator of this run is all the table has) until
    // the window is shown.
    EXPECT_EQ(Window->Model->rowCount(), 1);
    EXPECT_TRUE(Window->Loading());
    Window->show();
    Window->FinishLoading();
    ASSERT_EQ(Window->Model->rowCount(), 100001);
    EXPECT_EQ(Window->Entries()[99999].Note, QStringLiteral("последний"));
    EXPECT_EQ(CycleJournalRow(Window->Entries()[99998].Row), CycleJournalRow(Long[99998].Row));
    // The plot draws the latest cycles and every marked one.
    EXPECT_EQ(Window->Plot->PointCount(), static_cast<int>(TJournalPlot::PlottedCycles));
    EXPECT_EQ(Window->Plot->MarkedCount(), 2); // a marked cycle is drawn however old
}

} // namespace
