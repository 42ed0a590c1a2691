// «Вид → Лабораторная работа» in the program: the installed labs listed, a lab opened in its
// panel, and its checks reading the journal's selected rows and the cycle window's pins.
#include "ui/labs/LabActions.h"

#include "ProgramTestSupport.h"
#include "labs/PdfText.h"

#include "session/Simulation.h"
#include "support/TestOutput.h"
#include "ui/classroom/ClassroomActions.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/journal/JournalWindow.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QTableView>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

class LabActionsTest : public LanguageTest {
protected:
    void SetUp() override {
        qputenv("CARB_ENGINE_LABS", CARB_SOURCE_DIR "/labs");
        LanguageTest::SetUp();
    }
    void TearDown() override {
        TLabActions::SetChooseFile(nullptr);
        TLabActions::SetReport(nullptr);
        LanguageTest::TearDown();
        qunsetenv("CARB_ENGINE_LABS");
    }
    TLabActions& Labs() { return *Windows.Labs; }
    QAction* Item(const char* Name) {
        return Labs().Menu->findChild<QAction*>(QLatin1String(Name));
    }
    // Runs the main window's frames until the journal holds Count more cycles.
    bool TickCycles(std::size_t Count) {
        const std::size_t Target = Windows.Journal->Rows().size() + Count;
        for (int I = 0; I < 20000 && Windows.Journal->Rows().size() < Target; ++I) {
            Main->TimerTimer(Main->Timer, 0);
        }
        // The journal is open (the lab's setup opens it): its table takes the rows now.
        Windows.Journal->TakeWaitingRows();
        return Windows.Journal->Rows().size() >= Target;
    }
};

TEST_F(LabActionsTest, TheMenuListsTheInstalledLabsAndOpensOneInItsPanel) {
    int Listed = 0;
    for (const QAction* Action : Labs().Menu->actions()) {
        Listed += Action->objectName().startsWith("Lab_") ? 1 : 0;
    }
    EXPECT_EQ(Listed, 6);
    ASSERT_FALSE(Labs().Menu->actions().isEmpty());
    EXPECT_EQ(Labs().Menu->actions().back(), Labs().OpenAction);
    EXPECT_TRUE(Labs().Menu->actions()[6]->isSeparator());
    // The first lab of a course first, each with its number's letter.
    EXPECT_EQ(Labs().Menu->actions()[0]->objectName(), "Lab_strokes-pv");
    EXPECT_EQ(Labs().Menu->actions()[0]->text(), "&1 Такты и PV-диаграмма");
    EXPECT_EQ(Labs().Menu->actions()[5]->objectName(), "Lab_homework-cli");
    ASSERT_NE(Item("Lab_energy-balance"), nullptr);
    EXPECT_TRUE(Item("Lab_energy-balance")->text().endsWith("Баланс энергии"));
    Item("Lab_energy-balance")->trigger();
    EXPECT_TRUE(Labs().Panel->isVisible());
    EXPECT_EQ(Labs().Panel->Title->text(), "Баланс энергии");
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Labs().Panel->Title->text(), "The energy balance");
    EXPECT_TRUE(Item("Lab_energy-balance")->text().endsWith("The energy balance"));
    EXPECT_EQ(Labs().Menu->title(), "La&b work");
}

TEST_F(LabActionsTest, AStepChecksTheRowsSelectedInTheJournalAndThePins) {
    Item("Lab_energy-balance")->trigger();
    TLabPanel& Panel = *Labs().Panel;
    ASSERT_TRUE(TickCycles(3));
    // The pinned cycle: the first step's heat.
    Panel.GoToStep(0);
    EXPECT_EQ(Panel.CheckStep().Points[0].Verdict, TCheckVerdict::NoMeasurement);
    ASSERT_TRUE(Cycle->Pin());
    EXPECT_TRUE(Panel.CheckStep().Passed()) << Panel.Feedback->text().toStdString();
    // The third step's two points: the specified model's row selected, the refined one missing.
    Panel.GoToStep(2);
    const int Last = static_cast<int>(Windows.Journal->Entries().size()) - 1;
    Windows.Journal->Table->selectRow(Last);
    ASSERT_FALSE(Windows.Journal->Table->selectionModel()->selectedRows().isEmpty());
    const TStepCheck Check = Panel.CheckStep();
    ASSERT_EQ(Check.Points.size(), 2U);
    EXPECT_EQ(Check.Points[0].Verdict, TCheckVerdict::Pass) << Panel.Feedback->text().toStdString();
    EXPECT_EQ(Check.Points[1].Verdict, TCheckVerdict::NoMeasurement);
}

// With the cycle window closed, its balance shows no new cycle; the report still holds the last
// complete cycle's.
TEST_F(LabActionsTest, TheReportsBalanceIsTheLastCyclesWithTheCycleWindowClosed) {
    Item("Lab_working-gas")->trigger();
    Cycle->close();
    ASSERT_FALSE(Cycle->isVisible());
    const QString Before = Cycle->Balance->Joules(TCycleBalanceView::rowHeat);
    ASSERT_TRUE(TickCycles(2));
    EXPECT_EQ(Cycle->Balance->Joules(TCycleBalanceView::rowHeat), Before); // not redrawn
    const QString Text = PdfText(Labs().Panel->ReportPdf(nullptr), Store.path());
    ASSERT_FALSE(Text.isEmpty()) << "pdftotext (poppler-utils) did not read the report";
    const QString Heat = Cycle->Balance->Joules(TCycleBalanceView::rowHeat);
    EXPECT_NE(Heat, Before);
    EXPECT_TRUE(QString(Text).remove(' ').contains(QString(Heat).remove(' ')))
        << Heat.toStdString() << "\n"
        << Text.toStdString();
}

// The report made in the program: the controls in force, the cycle window's balance table with
// the pinned cycle's column, its PV diagram with the pins' legend, and the journal's plot of
// the rows the checks read, on one page; printed through the print dialog's seam too.
TEST_F(LabActionsTest, TheReportHoldsTheProgramsSettingsBalanceLoopAndPlot) {
    Item("Lab_energy-balance")->trigger();
    TLabPanel& Panel = *Labs().Panel;
    ASSERT_TRUE(TickCycles(3));
    Panel.GoToStep(0);
    ASSERT_TRUE(Cycle->Pin());
    ASSERT_TRUE(Panel.CheckStep().Passed()) << Panel.Feedback->text().toStdString();
    Panel.GoToStep(2);
    Windows.Journal->Table->selectRow(static_cast<int>(Windows.Journal->Entries().size()) - 1);
    Panel.CheckStep();
    ASSERT_EQ(Panel.CheckedRows(2).size(), 1U);
    int Pages = 0;
    const QByteArray Pdf = Panel.ReportPdf(&Pages);
    EXPECT_EQ(Pages, 1);
    QFile Kept(TestOutputPath(QStringLiteral("lab-report-program.pdf")));
    if (Kept.open(QIODevice::WriteOnly)) {
        Kept.write(Pdf);
        Kept.close();
    }
    const QString Text = PdfText(Pdf, Store.path());
    ASSERT_FALSE(Text.isEmpty()) << "pdftotext (poppler-utils) did not read the report";
    const TCycleBalanceView& Balance = *Cycle->Balance;
    QStringList Parts{"Настройки: модель «Как задано», рабочее тело — одноатомный газ, ε = 6,",
                      "опережение зажигания 0 %, акселератор 100 %",
                      "Насосная работа",
                      Balance.PinText(0, -1),
                      Balance.PinText(0, TCycleBalanceView::rowHeat),
                      Balance.PinText(0, TCycleBalanceView::rowPumping),
                      "Отмеченные циклы"};
    for (const QString& Legend : Cycle->Diagram->LegendTexts()) {
        Parts << Legend.simplified();
    }
    // pdftotext spaces the pins' heads as it likes.
    const QString Bare = QString(Text).remove(' ');
    for (const QString& Part : Parts) {
        EXPECT_TRUE(Bare.contains(QString(Part).remove(' '))) << Part.toStdString() << "\n"
                                                              << Text.toStdString();
    }

    // Printed: the dialog's seam given the printer, which writes a PDF file here.
    const QString Printed = Store.filePath("printed.pdf");
    bool Asked = false;
    TLabPanel::SetPrintDialog([&](QPrinter& Printer, QWidget*) {
        Asked = true;
        EXPECT_EQ(Printer.pageLayout().pageSize().id(), QPageSize::A4);
        Printer.setOutputFileName(Printed);
        return true;
    });
    EXPECT_TRUE(Panel.PrintAction->isEnabled());
    Panel.PrintAction->trigger();
    EXPECT_TRUE(Asked);
    QFile File(Printed);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    EXPECT_TRUE(PdfText(File.readAll(), Store.path()).contains("Баланс энергии"));
    File.close();
    // Cancelled: nothing printed.
    QFile::remove(Printed);
    TLabPanel::SetPrintDialog([&](QPrinter& Printer, QWidget*) {
        Printer.setOutputFileName(Printed);
        return false;
    });
    EXPECT_FALSE(Panel.PrintReport());
    EXPECT_FALSE(QFile::exists(Printed));
    TLabPanel::SetPrintDialog(nullptr);
}

// The theory's sections of the help are links named by the help's headings; following one
// opens the help at that section.
TEST_F(LabActionsTest, TheTheorysHelpLinksOpenTheHelpAtTheirSection) {
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        Item("Lab_energy-balance")->trigger();
        TLabPanel& Panel = *Labs().Panel;
        ASSERT_TRUE(Panel.HelpLinks->isVisibleTo(&Panel));
        const QString Links = Panel.HelpLinks->text();
        THelpWindow& Help = Main->Classroom->Help();
        for (const char* Anchor : {"cycle", "journal", "model"}) {
            EXPECT_TRUE(Links.contains(QStringLiteral("<a href=\"%1\">").arg(Anchor)))
                << Links.toStdString();
        }
        EXPECT_TRUE(
            Panel.HelpLinks->textInteractionFlags().testFlag(Qt::LinksAccessibleByKeyboard));
        Help.close();
        emit Panel.HelpLinks->linkActivated(QStringLiteral("journal"));
        EXPECT_TRUE(Help.isVisible());
        // The caret at the section's heading, the one the link is named by.
        const QString Heading = Help.Browser->textCursor().block().text().trimmed();
        EXPECT_FALSE(Heading.isEmpty());
        EXPECT_TRUE(Links.contains(
            QStringLiteral("<a href=\"journal\">%1</a>").arg(Heading.toHtmlEscaped())))
            << Heading.toStdString() << " in " << Links.toStdString();
    }
}

TEST_F(LabActionsTest, ABadFileIsRefusedWithOneMessage) {
    const QString Bad = Store.filePath("bad.carb-lab");
    QFile File(Bad);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write("{\n  \"format\": \"carb-engine-lab\",\n  \"version\": 1\n  \"id\": \"x\"\n}\n");
    File.close();
    TLabActions::SetChooseFile([&](QWidget*, const QString&) { return Bad; });
    QStringList Said;
    TLabActions::SetReport([&](QWidget*, const QString& Text) { Said << Text; });
    Labs().OpenAction->trigger();
    ASSERT_EQ(Said.size(), 1);
    EXPECT_TRUE(Said[0].contains("строка 4")) << Said[0].toStdString();
    EXPECT_FALSE(Labs().Panel->isVisible());
}

// A lab sets the controls it asks for, as a lesson setup of the same keys does, and starts the
// engine afresh: the student measures at the lab's settings from the first cycle.
TEST_F(LabActionsTest, OpeningALabAppliesItsSetup) {
    Main->Compression->Choose(7.5L);
    Main->PreDet->setValue(6);
    Main->Axell->setValue(3);
    Item("Lab_efficiency-compression")->trigger();
    ASSERT_TRUE(Labs().Panel->isVisible());
    EXPECT_EQ(Main->Compression->Wanted(), 4.0L);
    EXPECT_EQ(Main->PreDet->value(), 0);
    EXPECT_EQ(Main->Axell->value(), 10);
    EXPECT_TRUE(Windows.Journal->isVisible());
    EXPECT_TRUE(Cycle->isVisible());
    ASSERT_TRUE(TickCycles(1));
    EXPECT_EQ(Windows.Session->FEngine->FCompression, 4.0L);
}

} // namespace
