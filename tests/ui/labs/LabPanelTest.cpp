// The lab panel as a student uses it: a shipped lab opened, predictions and answers entered,
// rows taken from a free-running engine checked, the feedback in words, the teacher's view, the
// progress kept through a new panel, and the English texts.
#include "ui/labs/LabPanel.h"

#include "labs/BenchRows.h"
#include "labs/LabTestSupport.h"
#include "labs/PdfText.h"

#include "runtime/FloatFaults.h"
#include "support/SettingsFileScope.h"
#include "support/TestOutput.h"
#include "ui/common/NumberFormat.h"
#include "ui/common/Settings.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/i18n/Language.h"
#include "ui/labs/LabActions.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// True from the first Cyrillic character on; digits, punctuation and an empty text give false.
bool HasCyrillicLetters(const QString& Text) {
    return std::any_of(Text.begin(), Text.end(),
                       [](QChar C) { return C.script() == QChar::Script_Cyrillic; });
}

const QString Shipped = QStringLiteral(CARB_SOURCE_DIR "/labs/");

// Text with the decimal commas of its figures in the interface's separator.
QString D(const char* Text) {
    // Only a comma with a digit on both sides is changed: with a point as separator "60,5" becomes
    // "60.5", while the comma in "ε = 8, Д" stays.
    return QString::fromUtf8(Text).replace(QRegularExpression(QStringLiteral("(\\d),(\\d)")),
                                           QStringLiteral("\\1") +
                                               QString::fromStdString(LocalDecimalPoint()) +
                                               QStringLiteral("\\2"));
}

// Sets the model and the ratio; the other settings keep the defaults of TLabSettings.
TLabSettings At(Extended Ratio, TModel Model = TModel::Specified) {
    TLabSettings S;
    S.Options = TEngineOptions(Model);
    S.Compression = Ratio;
    return S;
}

// The row of the Cycle-th cycle of an engine run free at Settings, as the journal keeps it.
TCycleJournalRow RowAt(const TLabSettings& Settings, std::size_t Cycle = 3) {
    // Steps a real engine until the journal holds Cycle rows, then returns the last of them, by
    // default the third. The stroke callback tells the journal of each stroke, and Stepped()
    // follows each step of the engine.
    TCarbEngine Engine(Settings.Options);
    TCycleJournal Journal;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Journal.StrokeEntered(Sender); });
    FloatGuarded([&] {
        Engine.SetCompression(Settings.Compression);
        Engine.SetAdvance(Settings.Advance);
        Engine.FThrottle = Settings.Throttle;
        Engine.SetStroke(stIntake);
    });
    // Reset after the settings are in force, so that the journal starts from the engine as the row
    // is meant to describe it.
    Journal.Reset(Engine);
    while (Journal.Rows().size() < Cycle) {
        Engine.Process(TCarbEngine::StepLength);
        FloatGuarded([&] { Journal.Stepped(Engine); });
    }
    return Journal.Rows().back();
}

// Each test gets a settings file of its own in a temporary directory, so progress kept by one test
// is not seen by another. Store must stay above Scope, which takes its path from it.
class LabPanelTest : public ::testing::Test {
protected:
    QTemporaryDir Store;
    TSettingsFileScope Scope{Store.filePath("settings.ini")};
    // What the panel reads as the student's selected and pinned cycles. The tests change these
    // vectors between checks, without building a new panel.
    std::vector<TCycleJournalRow> Marked;
    std::vector<TCycleJournalRow> Pinned;
    std::vector<QStringList> Balance; // the report's last balance table

    // The callbacks hold the fixture and copy the vectors when they are called, so a check sees
    // the rows as they stand then, not as they were when the panel was built.
    TLabSources Sources() {
        TLabSources Result;
        Result.MarkedRows = [this] { return Marked; };
        Result.PinnedRows = [this] { return Pinned; };
        return Result;
    }

    // With the report's parts too: the controls in force, a loop that names itself, and a
    // balance table.
    TLabSources ReportSources() {
        TLabSources Result = Sources();
        Result.InForce = [] {
            // ReportReadsBack() looks for these very values in the PDF; change them in both
            // places.
            return TLabInForce{"specified", TGas::Monatomic, 7.5, 0.3, 1, 40, false};
        };
        Result.DrawLoop = [](QPainter& Painter, const QRectF& Target) {
            Painter.drawRect(Target);
            // The caption is drawn as text so that it can be found again in the text read out of
            // the PDF.
            Painter.drawText(Target, Qt::AlignCenter, QStringLiteral("PV-петля с закреплёнными"));
        };
        // The cycle window's balance view as it shows a cycle and one pin.
        Result.BalanceRows = [this] {
            // The same recorded cycle serves as the live one and as the pin, so the table has both
            // columns without a second run.
            const TRecordedStart Start = RecordStart([](TCarbEngine&) {}, TEngineOptions());
            const TCycleRecord& Cycle = Start.Recorder.LastComplete();
            TCycleBalanceView View;
            View.SetBalance(EnergyBalance(Cycle));
            TPinnedCycle Pin;
            Pin.Cycle = Cycle;
            Pin.Balance = EnergyBalance(Cycle);
            View.SetPins({Pin});
            const std::vector<QStringList> Rows = BalanceTable(View);
            // Keeps the rows handed to the report, so that the PDF is compared with the figures it
            // was given. Each call replaces the last table.
            Balance = Rows;
            return Rows;
        };
        return Result;
    }

    // Every shipped lab done through to its report in the language set (EveryShippedLab...).
    void RunEveryShippedLab(const char* Suffix);

    void Open(TLabPanel& Panel, const char* File) {
        QString Error;
        ASSERT_TRUE(Panel.OpenFile(Shipped + QLatin1String(File), Error)) << Error.toStdString();
    }
};

TEST_F(LabPanelTest, TheEfficiencyLabChecksTheRowsTheStudentSelected) {
    TLabPanel Panel(Sources());
    Open(Panel, "efficiency-compression.carb-lab");
    EXPECT_EQ(Panel.Title->text(), "КПД и степень сжатия");
    EXPECT_EQ(Panel.StepCaption->text(), "Шаг 1 из 3");
    // isHidden() and not isVisible(): this panel is not shown, and a child of a window that is not
    // shown is never visible.
    ASSERT_FALSE(Panel.ChoicePrediction->isHidden()); // a trend
    EXPECT_EQ(Panel.ChoicePrediction->itemText(1), "растёт");
    // Out of order on purpose: the check must match rows to the lab's points by their settings.
    // The points run 4, 6, 8, 10, so point 1 is answered by the second row here.
    for (const Extended Ratio : {10.0L, 4.0L, 8.0L, 6.0L}) {
        Marked.push_back(RowAt(At(Ratio)));
    }
    const TStepCheck Right = Panel.CheckStep();
    EXPECT_TRUE(Right.Passed());
    EXPECT_TRUE(Panel.Feedback->text().startsWith(D("Пункт 1: верно: 60,5")))
        << Panel.Feedback->text().toStdString();
    EXPECT_TRUE(Panel.Feedback->text().endsWith("КПД растёт со степенью сжатия, всё медленнее."));
    EXPECT_EQ(Panel.Feedback->accessibleDescription(), Panel.Feedback->text());
    // One row at ε = 7,5 in place of 8, and another model's row in place of 10.
    Marked[2] = RowAt(At(7.5L));
    // The indices follow the order of pushing, 10, 4, 8, 6, while the messages number the lab's
    // points. Index 2 held ε = 8, which is point 3, and index 0 held ε = 10, which is point 4.
    Marked[0] = RowAt(At(10, TModel::Refined));
    EXPECT_FALSE(Panel.CheckStep().Passed());
    const QString Words = Panel.Feedback->text();
    EXPECT_TRUE(Words.contains(D("Пункт 3: ваш цикл снят при ε = 7,5, а задание просит 8")))
        << Words.toStdString();
    EXPECT_TRUE(Words.contains(
        "Пункт 4: ваш цикл снят в модели «Уточнённая», а задание просит «Как задано»"))
        << Words.toStdString();
    // A failed check ends with advice on what to select, where the passed one above ended with the
    // finding about efficiency.
    EXPECT_TRUE(Words.endsWith("Выделите по одной строке, снятой целиком при каждом ε."));
}

TEST_F(LabPanelTest, APinStepReadsThePinnedCyclesNotTheJournal) {
    TLabPanel Panel(Sources());
    Open(Panel, "strokes-pv.carb-lab");
    Panel.GoToStep(2);
    EXPECT_TRUE(Panel.Measurement->text().contains("закреплённых циклов"))
        << Panel.Measurement->text().toStdString();
    // A journal row at ε = 6, the ratio at which the pin below passes: the refusal shows that the
    // step does not look at the journal.
    Marked.push_back(RowAt(At(6)));
    EXPECT_FALSE(Panel.CheckStep().Passed()); // nothing pinned
    EXPECT_TRUE(Panel.Feedback->text().startsWith("нет отмеченного цикла"));
    const TRecordedStart Start = RecordStart([](TCarbEngine&) {});
    const TCycleRecord& Cycle = Start.Recorder.LastComplete();
    // The last three arguments are the ratio, the advance and the throttle. They are given by hand
    // here and must describe the engine that was recorded.
    Pinned.push_back(PinnedRow(Cycle, EnergyBalance(Cycle), 6, 0, 1));
    EXPECT_TRUE(Panel.CheckStep().Passed()) << Panel.Feedback->text().toStdString();
}

TEST_F(LabPanelTest, WhatTheStudentEnteredIsKeptForTheNextPanel) {
    {
        // This panel is destroyed at the end of the block, so the next one can know its state only
        // from what was kept.
        TLabPanel Panel(Sources());
        Open(Panel, "spark-advance.carb-lab");
        Panel.GoToStep(1);
        ASSERT_EQ(Panel.Answers.size(), 1U);
        Panel.ChoicePrediction->setFocus();
        Panel.ChoicePrediction->setCurrentIndex(3);
        // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
        // user; without this line the panel would not be told of the choice as a student's.
        emit Panel.ChoicePrediction->activated(3);
        Panel.Answers[0]->setPlainText("Нет трения и нагрузки.");
        const TRecordedStart Start = RecordStart([](TCarbEngine& E) { E.SetAdvance(0.6L); });
        // The advance is given twice, to the engine and to the row, and the two must agree: the
        // recording callback sets 0.6 and the row states 0.6.
        Pinned.push_back(PinnedRow(Start.Recorder.LastComplete(),
                                   EnergyBalance(Start.Recorder.LastComplete()), 6, 0.6L, 1));
        ASSERT_TRUE(Panel.CheckStep().Passed()) << Panel.Feedback->text().toStdString();
    }
    TLabPanel Again(Sources());
    Open(Again, "spark-advance.carb-lab");
    // The step itself is kept too: the new panel opens on the second one without a call to
    // GoToStep().
    EXPECT_EQ(Again.Step(), 1);
    EXPECT_EQ(Again.ChoicePrediction->currentIndex(), 3);
    EXPECT_EQ(Again.Answers[0]->toPlainText(), "Нет трения и нагрузки.");
    EXPECT_TRUE(Again.Feedback->text().startsWith("верно: "))
        << Again.Feedback->text().toStdString();
    Again.GoToStep(0);
    // Index 0 stands for no prediction. The choice of index 3 belongs to the second step alone and
    // must not show on the first.
    EXPECT_EQ(Again.ChoicePrediction->currentIndex(), 0); // the first step's: none yet
}

TEST_F(LabPanelTest, TheTeachersViewShowsTheModelsValuesAndTheAnswers) {
    TLabPanel Panel(Sources());
    Open(Panel, "working-gas.carb-lab");
    // The panel has to be shown, or isVisible() would be false for the expected values in either
    // view.
    Panel.show();
    EXPECT_FALSE(Panel.Expected->isVisible());
    // The two points differ by their gas alone, and say so.
    EXPECT_TRUE(Panel.Measurement->text().endsWith("при ε = 8, Д = 0 %, Г = 100 %; ε = 8, Д = 0 %, "
                                                   "Г = 100 %, воздух."))
        << Panel.Measurement->text().toStdString();
    Panel.SetTeacherView(true);
    EXPECT_TRUE(Panel.Expected->isVisible());
    const QString Text = Panel.Expected->text();
    EXPECT_TRUE(Text.contains(D("Модель при ε = 8, Д = 0 %, Г = 100 %: 75,36 % (допуск ± 0,3 %)")))
        << Text.toStdString();
    EXPECT_TRUE(Text.contains("Верный выбор: одноатомный газ")) << Text.toStdString();
    EXPECT_TRUE(Text.contains("Ответ 1: У двухатомных молекул")) << Text.toStdString();
}

TEST_F(LabPanelTest, InEnglishTheLabAndTheCheckSpeakEnglish) {
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    TLabPanel Panel(Sources());
    Open(Panel, "efficiency-compression.carb-lab");
    EXPECT_EQ(Panel.Title->text(), "Efficiency and the compression ratio");
    EXPECT_EQ(Panel.StepCaption->text(), "Step 1 of 3");
    // Three rows are right and the one at 7.5 stands where 8 is asked for, so a single check gives
    // both a right and a wrong point to read.
    Marked = {RowAt(At(4)), RowAt(At(6)), RowAt(At(7.5L)), RowAt(At(10))};
    Panel.CheckStep();
    const QString Words = Panel.Feedback->text();
    // Words is a copy taken while the interface was English, so switching back before the
    // comparisons does not change it.
    SetLanguage(TLanguage::Russian);
    EXPECT_TRUE(
        Words.contains(D("Point 3: your cycle was taken at ε = 7,5, and the task asks for 8")))
        << Words.toStdString();
    EXPECT_TRUE(Words.startsWith(D("Point 1: right: 60,5"))) << Words.toStdString();
}

// From the keyboard and through a screen reader: Tab reaches every field of a step in reading
// order, each named; the prediction named by its step and unit; the check's words the
// feedback's description, announced as they change; in both languages.
TEST_F(LabPanelTest, EveryFieldIsReachedByTabAndNamedForAScreenReader) {
    // A new panel for each language, built after the switch, so that its texts and names are made
    // in that language from the start.
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        TLabPanel Panel(Sources());
        Open(Panel, "efficiency-compression.carb-lab");
        Panel.show();
        Panel.activateWindow();
        // The second step asks for a number with its unit.
        Panel.GoToStep(1);
        const QString Unit = Panel.Unit->text();
        ASSERT_FALSE(Unit.isEmpty());
        const QString Name =
            QAccessible::queryAccessibleInterface(Panel.NumberPrediction)->text(QAccessible::Name);
        // The name holds the step's number as the student counts it: GoToStep(1) is step 2. The
        // unit comes last.
        EXPECT_TRUE(Name.contains(QLatin1Char('2')) && Name.endsWith(Unit)) << Name.toStdString();
        EXPECT_EQ(HasCyrillicLetters(Name), Language == TLanguage::Russian) << Name.toStdString();
        // The first asks for a trend; its check's words are the feedback's description,
        // announced as they come.
        Panel.GoToStep(0);
        // Qt gives a list's chosen item as its name; what it is for is its own name.
        EXPECT_EQ(Panel.ChoicePrediction->accessibleName(),
                  QCoreApplication::translate("TLabPanel", "Предсказание к шагу %1").arg(1));
        // The description carries the step's text, so the question itself is heard at the list
        // where it is answered.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Panel.ChoicePrediction)
                      ->text(QAccessible::Description),
                  Panel.StepText->text());
        std::vector<std::pair<QObject*, QAccessible::Event>> Heard;
        // Takes the place of the panel's sender for events. The object and the type are copied
        // out, as the event need not live longer than the call.
        Panel.SendEvent = [&Heard](QAccessibleEvent* Event) {
            Heard.emplace_back(Event->object(), Event->type());
        };
        Marked = {RowAt(At(4)), RowAt(At(6)), RowAt(At(8)), RowAt(At(10))};
        Panel.CheckStep();

        QAccessibleInterface* Feedback = QAccessible::queryAccessibleInterface(Panel.Feedback);
        EXPECT_EQ(Feedback->text(QAccessible::Description), Panel.Feedback->text());
        EXPECT_FALSE(Panel.Feedback->text().isEmpty());
        EXPECT_EQ(HasCyrillicLetters(Feedback->text(QAccessible::Name)),
                  Language == TLanguage::Russian);
        // Other events may come as well; it is enough that one of them tells of the changed
        // description of the feedback.
        EXPECT_TRUE(std::find(Heard.begin(), Heard.end(),
                              std::make_pair(static_cast<QObject*>(Panel.Feedback),
                                             QAccessible::DescriptionChanged)) != Heard.end());
        // Tab from the title through every field in reading order, each named, and round.
        const std::vector<QWidget*> Fields{
            Panel.ChoicePrediction, Panel.CheckButton, Panel.Feedback,
            Panel.Answers.at(0),    Panel.StudentName, Panel.StudentClass,
            Panel.ReportButton,     Panel.Next,        Panel.HelpLinks};
        // The walk starts at the teacher's view box, which is not put in Reached at first; it
        // appears there when Tab has gone all the way round.
        Panel.TeacherView->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> Reached;
        // The test for an empty list lets the first Tab through before there is a last element to
        // look at. The limit of 60 ends the walk if the focus is caught somewhere.
        for (int I = 0; I < 60 && (Reached.empty() || Reached.back() != Panel.TeacherView); ++I) {
            QWidget* Focus = Panel.focusWidget();
            ASSERT_NE(Focus, nullptr);
            QTest::keyClick(Focus, Qt::Key_Tab);
            Reached.push_back(Panel.focusWidget());
        }
        EXPECT_EQ(Reached.back(), Panel.TeacherView) << "Tab came back to the start";
        // Covers each stop of the walk, also those missing from Fields, so a control added to the
        // panel without a name fails here.
        for (QWidget* Stop : Reached) {
            EXPECT_FALSE(
                QAccessible::queryAccessibleInterface(Stop)->text(QAccessible::Name).isEmpty())
                << Stop->metaObject()->className();
        }
        auto Stop = Reached.begin();
        for (QWidget* Field : Fields) {
            // Searching on from the previous field checks the order and not just the presence: a
            // field reached earlier than its forerunner is not found. Stops in between are
            // allowed.
            Stop = std::find(Stop, Reached.end(), Field);
            QStringList Order;
            // The whole walk in words, used only in the message of the assertion below.
            for (const QWidget* W : Reached) {
                Order << QStringLiteral("%1 «%2»").arg(W->metaObject()->className(),
                                                       W->accessibleName());
            }
            ASSERT_NE(Stop, Reached.end())
                << Field->metaObject()->className() << " " << Field->accessibleName().toStdString()
                << " not in " << Order.join(", ").toStdString();
            const QString Said =
                QAccessible::queryAccessibleInterface(Field)->text(QAccessible::Name);
            EXPECT_FALSE(Said.isEmpty()) << Field->metaObject()->className();
        }
    }
    SetLanguage(TLanguage::Russian);
}

TEST_F(LabPanelTest, ABadFileIsRefusedWithItsLineAndFieldAndTheLabStays) {
    TLabPanel Panel(Sources());
    Open(Panel, "energy-balance.carb-lab");
    const QString Bad = Store.filePath("bad.carb-lab");
    QFile File(Bad);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    std::string Text = LabTest::SmallLab;
    // The seven characters are the word with its two quotes, so the id turns from a string into
    // the number 5 and the rest of the file stays valid. If SmallLab no longer held the word,
    // find() would give npos and replace() would throw.
    Text.replace(Text.find("\"small\""), 7, "5");
    File.write(Text.c_str());
    // Closed before it is opened as a lab, so that the buffered text is on the disk.
    File.close();
    QString Error;
    EXPECT_FALSE(Panel.OpenFile(Bad, Error));
    EXPECT_TRUE(Error.contains("строка 3, поле «id»: must be a string, not a number"))
        << Error.toStdString();
    // The refused file must not disturb the lab already open.
    EXPECT_EQ(Panel.Lab().Id, "energy-balance");
}

} // namespace

namespace {

TEST_F(LabPanelTest, TheReportHoldsWhatTheStudentDidOnOneA4Page) {
    TLabPanel Panel(Sources());
    Open(Panel, "spark-advance.carb-lab");
    Panel.StudentName->setText("Иванов Пётр");
    // setText() does not emit textEdited(), which Qt sends only for typing, so the signal is sent
    // by hand for both fields.
    emit Panel.StudentName->textEdited(Panel.StudentName->text());
    Panel.StudentClass->setText("9 Б");
    emit Panel.StudentClass->textEdited(Panel.StudentClass->text());
    Panel.GoToStep(0);
    Panel.ChoicePrediction->setCurrentIndex(2); // «падает»
    emit Panel.ChoicePrediction->activated(2);
    // Four advances at one ratio, one row for each point of the first step.
    for (const Extended Advance : {0.0L, 0.1L, 0.3L, 0.6L}) {
        TLabSettings S = At(6);
        S.Advance = Advance;
        Marked.push_back(RowAt(S));
    }
    ASSERT_TRUE(Panel.CheckStep().Passed()) << Panel.Feedback->text().toStdString();
    Panel.Answers[0]->setPlainText("Модель 45,3 %, идеал 44,2 %.");
    // Changing the step shows the answers of the new one; the report below must still hold the
    // text entered on the step left behind.
    Panel.GoToStep(1);
    Panel.Answers[0]->setPlainText("Нет трения.");
    // The three steps are left in different states: the first is checked and answered, the second
    // answered but not checked, the third untouched. Hence one report has the words for a passed
    // check, for a missing one and for a missing answer.
    const QString Html = Panel.ReportHtml();
    for (const char* Part :
         {"Опережение зажигания", "Иванов Пётр", "9 Б", "Цель:", "Шаг 1.", "Шаг 2.", "Шаг 3.",
          "Предсказание: падает", "Проверка пройдена:", "Измерение не проверено.",
          "Модель 45,3 %, идеал 44,2 %.", "Нет трения.", "(нет ответа)", "Вывод:"}) {
        EXPECT_TRUE(Html.contains(QString::fromUtf8(Part))) << Part;
    }
    EXPECT_TRUE(Html.contains("Пункт 3: верно: ")) << Html.toStdString();
    int Pages = 0;
    const QByteArray Pdf = Panel.ReportPdf(&Pages);
    EXPECT_EQ(Pages, 1);
    EXPECT_TRUE(Pdf.startsWith("%PDF"));
    // A4 is 210 mm wide, which is 210 / 25.4 × 72 = 595.3 points; the width coming first makes the
    // page upright.
    EXPECT_TRUE(Pdf.contains("/MediaBox [0 0 595")); // A4 portrait
    // Reads the text back with pdftotext, which must be installed; an empty result stops the test
    // here, before each phrase is reported as missing.
    const QString Text = PdfText(Pdf, Store.path());
    ASSERT_FALSE(Text.isEmpty()) << "pdftotext (poppler-utils) did not read the report";
    for (const char* Part :
         {"Опережение зажигания", "Иванов Пётр", "Предсказание: падает", "Нет трения.", "Вывод:"}) {
        EXPECT_TRUE(Text.contains(QString::fromUtf8(Part))) << Part << "\n" << Text.toStdString();
    }
    const QString Kept = TestOutputPath(QStringLiteral("lab-report.pdf"));
    // The earlier copy goes first, so a failed write does not leave an old report looking like
    // this run's. The copy is for looking at: failing to open it does not fail the test.
    QFile::remove(Kept);
    QFile Out(Kept);
    if (Out.open(QIODevice::WriteOnly)) {
        Out.write(Pdf);
    }
}

} // namespace

namespace {

// A pinned cycle at Settings: the cycle window keeps the last complete cycle of its recorder.
TCycleJournalRow PinAt(const TLabSettings& S) {
    // The settings go in through the callback and the options as a separate argument. The same
    // ratio, advance and throttle are then written into the row, so that it states what the engine
    // ran at.
    const TRecordedStart Start = RecordStart(
        [&S](TCarbEngine& E) {
            E.SetCompression(S.Compression);
            E.SetAdvance(S.Advance);
            E.FThrottle = S.Throttle;
        },
        S.Options);
    const TCycleRecord& Cycle = Start.Recorder.LastComplete();
    return PinnedRow(Cycle, EnergyBalance(Cycle), S.Compression, S.Advance, S.Throttle);
}

// Another ratio by half a step of the menu, or the other model: a row the step must refuse.
TLabSettings Wrong(TLabSettings S, bool Model) {
    // S is a copy, so the caller's point stays as it was. With Model set, the other model is taken
    // with the same gas; otherwise the ratio moves by 0.5, from 8 to 8.5 for example.
    if (Model) {
        const bool Refined = S.Options.ExactAdiabats;
        S.Options = TEngineOptions(Refined ? TModel::Specified : TModel::Refined, S.Options.Gas);
    } else {
        S.Compression += 0.5L;
    }
    return S;
}

// What the report's PDF must hold, read back: every step, its check's words with their figures,
// every answer, the controls in force, the plot's legend, the loop and the balance table.
void ReportReadsBack(const TLabPanel& Panel, const QByteArray& Pdf,
                     const std::vector<QStringList>& Balance) {
    // A folder of its own for the reading, removed on return.
    QTemporaryDir Folder;
    const QString Text = PdfText(Pdf, Folder.path());
    ASSERT_FALSE(Text.isEmpty()) << "pdftotext (poppler-utils) did not read the report";
    const QString Point = QString::fromStdString(LocalDecimalPoint());
    const auto T = [](const char* Text) { return QCoreApplication::translate("TLabPanel", Text); };
    // The figures are those given by InForce in ReportSources(), in the report's units: the
    // advance 0.3 is 30 %, the throttle 1 is 100 %, and 7.5 is written with the local separator.
    QStringList Parts{
        T("Настройки: модель %1, рабочее тело — %2, ε = %3, опережение зажигания %4 "
          "%, акселератор %5 %, скорость симуляции %6.")
            .arg(T("«Как задано»"), T("одноатомный газ"), "7" + Point + "5", "30", "100", "40"),
        "PV-петля с закреплёнными"};
    // Every figure of the balance table, the live column's and the pin's.
    for (std::size_t Row = 1; Row < Balance.size(); ++Row) {
        // Row 0 is the heading and is skipped. Of a row's name only the first word is looked for,
        // so a name broken over two lines in the PDF is still found; the figures must be there in
        // full.
        Parts << Balance[Row][0].split(' ').front();
        for (qsizetype Column = 1; Column < Balance[Row].size(); ++Column) {
            Parts << Balance[Row][Column];
        }
    }
    const TLab& Lab = Panel.Lab();
    // The legend is expected once one step or more has kept its checked rows; a lab where none has
    // is not asked for it.
    bool Plotted = false;
    for (int Step = 0; Step < static_cast<int>(Lab.Steps.size()); ++Step) {
        Parts << T("Шаг %1.").arg(Step + 1);
        // The settings count steps from 1 and the loop from 0, so step 0 of energy-balance is
        // under "labs/energy-balance/step1/".
        const QString Base =
            QStringLiteral("labs/%1/step%2/").arg(QString::fromStdString(Lab.Id)).arg(Step + 1);
        // The words are read from the settings because the panel's label holds those of the
        // current step only. Each line is sought by itself, with its runs of spaces folded.
        for (const QString& Line :
             Settings::Value(Base + "feedback", {}).toString().split('\n', Qt::SkipEmptyParts)) {
            Parts << Line.simplified();
        }
        if (!Lab.Steps[static_cast<std::size_t>(Step)].Questions.empty()) {
            // The wording must stay the same as RunEveryShippedLab() types in. It is the student's
            // text, so it is not translated in the English run.
            Parts << QStringLiteral("Ответ к шагу %1.").arg(Step + 1);
        }
        Plotted = Plotted || !Panel.CheckedRows(Step).empty();
    }
    if (Plotted) {
        Parts << QCoreApplication::translate("TJournalPlot", "Отмеченные циклы");
    }
    for (const QString& Part : Parts) {
        EXPECT_TRUE(Text.contains(Part)) << Part.toStdString() << "\n" << Text.toStdString();
    }
}

// Every shipped lab done through as a student does it: each step's prediction and answers
// entered, each check passing with the rows taken at its settings and failing with a row at
// another ratio or of the other model, and the report on one A4 page holding every step.
TEST_F(LabPanelTest, EveryShippedLabRunsThroughToItsOnePageReport) {
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        // Both runs use the fixture's one settings file, so the English panels open on the
        // progress kept by the Russian ones, and each step is then entered and checked anew.
        ASSERT_TRUE(SetLanguage(Language));
        RunEveryShippedLab(Language == TLanguage::English ? "-en" : "");
    }
    SetLanguage(TLanguage::Russian);
}

// For each lab: enter every step, see wrong rows refused, then pass with right ones, and read the
// report. Suffix tells the kept PDFs of the two languages apart.
void LabPanelTest::RunEveryShippedLab(const char* Suffix) {
    const auto T = [](const char* Text) { return QCoreApplication::translate("TLabPanel", Text); };
    for (const char* File :
         {"strokes-pv.carb-lab", "efficiency-compression.carb-lab", "working-gas.carb-lab",
          "spark-advance.carb-lab", "energy-balance.carb-lab", "homework-cli.carb-lab"}) {
        SCOPED_TRACE(std::string(File) + Suffix);
        TLabPanel Panel(ReportSources());
        Open(Panel, File);
        // A reference into the panel, good for as long as this panel keeps the lab open.
        const TLab& Lab = Panel.Lab();
        for (int Step = 0; Step < static_cast<int>(Lab.Steps.size()); ++Step) {
            Panel.GoToStep(Step);
            const TLabStep& S = Lab.Steps[static_cast<std::size_t>(Step)];
            if (S.Prediction && S.Prediction->Kind == TPredictionKind::Number) {
                // The figure need not be right: the check below passes with 42 in the field, as it
                // judges the rows and not the prediction.
                Panel.NumberPrediction->setText("42");
                emit Panel.NumberPrediction->textEdited("42");
            } else if (S.Prediction) {
                // Index 0 means no prediction, so 1 is the first real choice.
                Panel.ChoicePrediction->setCurrentIndex(1);
                emit Panel.ChoicePrediction->activated(1);
            }
            for (QPlainTextEdit* Answer : Panel.Answers) {
                // Unlike the fields above, this needs no signal by hand: setPlainText() makes the
                // editor report a changed text itself.
                Answer->setPlainText(QStringLiteral("Ответ к шагу %1.").arg(Step + 1));
            }
            // A step without a measurement has only its prediction and answers, and no check to
            // pass.
            if (!S.Measure) {
                continue;
            }
            if (S.Bench) {
                // The sweep at another speed, then the specified model's rows, fail; the sweep
                // on the step's bench passes.
                Marked = LabTest::BenchSweepRows(*S.Bench, 4000);
                // This refusal needs the step's own speed to differ from 4000; with that speed the
                // sweep would be the right one.
                EXPECT_FALSE(Panel.CheckStep().Passed()) << "step " << Step + 1;
                // Rows of a free run, not of the bench: the first at the step's own point and the
                // second at a ratio 0.5 higher.
                Marked = {RowAt(S.Points.front()), RowAt(Wrong(S.Points.front(), false))};
                EXPECT_FALSE(Panel.CheckStep().Passed()) << "step " << Step + 1;
                Marked = LabTest::BenchSweepRows(*S.Bench, S.Bench->Options.Rpm);
                EXPECT_TRUE(Panel.CheckStep().Passed())
                    << "step " << Step + 1 << ": " << Panel.Feedback->text().toStdString();
                // Kept for the report's plot with their bench figures.
                const std::vector<TCycleJournalRow> Kept = Panel.CheckedRows(Step);
                // The panel must hand back the rows of the check that passed, as many as were
                // marked, and with the bench figures still in them.
                ASSERT_EQ(Kept.size(), Marked.size());
                EXPECT_TRUE(Kept.back().Bench.Given());
                EXPECT_EQ(Kept.back().Bench->SparkAdvance, Marked.back().Bench->SparkAdvance);
                continue;
            }
            // A reference, so that the code below fills whichever vector the step reads: the pins
            // or the journal's marked rows.
            auto& Rows = S.Measure->Source == TMeasureSource::Pin ? Pinned : Marked;
            // Points of both models (energy balance) are their own other model's rows.
            const bool BothModels =
                std::any_of(S.Points.begin(), S.Points.end(), [&S](const TLabSettings& P) {
                    return P.Options != S.Points.front().Options;
                });
            // Two rounds of wrong rows: first every ratio is off by 0.5, then, with the ratios
            // right, every row is of the other model.
            for (const bool Model : {false, true}) {
                // Where the points hold both models, turning each into the other can give a set in
                // which every point still finds its row, so a refusal could not be expected.
                if (Model && BothModels) {
                    continue;
                }
                Rows.clear();
                for (const TLabSettings& Point : S.Points) {
                    Rows.push_back(S.Measure->Source == TMeasureSource::Pin
                                       ? PinAt(Wrong(Point, Model))
                                       : RowAt(Wrong(Point, Model)));
                }
                EXPECT_FALSE(Panel.CheckStep().Passed()) << "step " << Step + 1;
            }
            Rows.clear();
            for (const TLabSettings& Point : S.Points) {
                // The right rows come last, after the refused ones, because the report takes each
                // step's latest check; the count of passed checks below depends on that.
                Rows.push_back(S.Measure->Source == TMeasureSource::Pin ? PinAt(Point)
                                                                        : RowAt(Point));
            }
            EXPECT_TRUE(Panel.CheckStep().Passed())
                << "step " << Step + 1 << ": " << Panel.Feedback->text().toStdString();
        }
        int Pages = 0;
        const QByteArray Pdf = Panel.ReportPdf(&Pages);
        EXPECT_EQ(Pages, 1);
        // Must follow ReportPdf(): drawing the report calls BalanceRows, which fills Balance with
        // the figures looked for here.
        ReportReadsBack(Panel, Pdf, Balance);
        const QString Html = Panel.ReportHtml();
        for (int Step = 1; Step <= static_cast<int>(Lab.Steps.size()); ++Step) {
            EXPECT_TRUE(Html.contains(T("Шаг %1.").arg(Step))) << Step;
        }
        // One passed check for each step with a measurement, no more and no fewer: a refusal left
        // over from the wrong rows would lower the count.
        EXPECT_EQ(Html.count(T("Проверка пройдена:")),
                  std::count_if(Lab.Steps.begin(), Lab.Steps.end(),
                                [](const TLabStep& S) { return S.Measure.has_value(); }));
        // Every question was answered and every prediction made above, so the words for a missing
        // one must not appear.
        EXPECT_FALSE(Html.contains(T("(нет ответа)")));
        EXPECT_FALSE(Html.contains(T("Предсказание: %1").arg(T("нет"))));
        // The lab's id and the suffix make the name, as in lab-report-energy-balance-en.pdf, so
        // that neither labs nor languages overwrite one another.
        const QString Kept =
            TestOutputPath(QStringLiteral("lab-report-%1%2.pdf")
                               .arg(QString::fromStdString(Lab.Id), QLatin1String(Suffix)));
        QFile::remove(Kept);
        QFile Out(Kept);
        if (Out.open(QIODevice::WriteOnly)) {
            Out.write(Pdf);
        }
    }
}

} // namespace
