// What a student who cannot see the panel is told: the step reached by «Назад» / «Далее» and
// the check's words, whichever control has the focus; and the report's date in the
// interface's language.
#include "support/SettingsFileScope.h"
#include "ui/common/Announce.h"
#include "ui/i18n/Language.h"
#include "ui/labs/LabPanel.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// CARB_SOURCE_DIR is a string macro joined at compile time, so the labs are read from the source
// tree whatever the working directory is.
const QString Shipped = QStringLiteral(CARB_SOURCE_DIR "/labs/");

// The sentences heard so far, in the order they came. Record() is installed as a plain function
// and can capture nothing, so it reaches the list through this static, which outlives each test
// and is emptied in SetUp().
std::vector<QString>& Sent() {
    static std::vector<QString> Sentences;
    return Sentences;
}

// Reads the accessible name of the event's object while the event is being delivered, so the
// stored sentence is the one a reader would fetch then. An event of another type, or an object
// without an interface, fails the test and adds nothing.
void Record(QAccessibleEvent* Event) {
    ASSERT_EQ(Event->type(), QAccessible::ObjectShow);
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Event->object());
    ASSERT_NE(Interface, nullptr);
    Sent().push_back(Interface->text(QAccessible::Name));
}

class LabAnnounceTest : public ::testing::TestWithParam<TLanguage> {
protected:
    void SetUp() override {
        ASSERT_TRUE(SetLanguage(GetParam()));
        Sent().clear();
        // The old sink goes into FSaved in the same step that installs the recording one. The
        // first callback answers true each time, and the second collects what is sent.
        FSaved = std::exchange(AnnounceSink(), {[] { return true; }, Record});
    }
    void TearDown() override {
        // The sink, the date source and the language outlive the test object, so each is put back
        // for the tests that follow in the same process.
        AnnounceSink() = FSaved;
        TLabPanel::SetReportDate({});
        SetLanguage(TLanguage::Russian);
    }

    QTemporaryDir Store;
    // Store is declared first because its path is used here; members are destroyed in reverse, so
    // the scope ends before the directory is removed.
    TSettingsFileScope Scope{Store.filePath("settings.ini")};
    TAnnounceSink FSaved;
};

TEST_P(LabAnnounceTest, TheStepReachedByTheButtonsIsTold) {
    TLabPanel Panel(TLabSources{});
    QString Error;
    ASSERT_TRUE(Panel.OpenFile(Shipped + QStringLiteral("strokes-pv.carb-lab"), Error));
    Panel.show();
    QTest::mouseClick(Panel.Next, Qt::LeftButton);
    QTest::mouseClick(Panel.Next, Qt::LeftButton);
    ASSERT_EQ(Panel.Step(), 2);
    // Taken while the third step is shown, since the click on Back replaces both labels. Step()
    // counts from zero, so 2 is the third step.
    const QString Third = Panel.StepCaption->text() + QStringLiteral(". ") + Panel.StepText->text();
    QTest::mouseClick(Panel.Back, Qt::LeftButton);
    const QString Second =
        Panel.StepCaption->text() + QStringLiteral(". ") + Panel.StepText->text();
    // Two clicks forward and one back: opening and showing the panel add no sentence of their own.
    ASSERT_EQ(Sent().size(), 3U);
    EXPECT_EQ(Sent()[1], Third);
    EXPECT_EQ(Sent()[2], Second);
    EXPECT_TRUE(
        Second.startsWith(QCoreApplication::translate("TLabPanel", "Шаг %1 из %2").arg(2).arg(4)));
}

TEST_P(LabAnnounceTest, TheChecksWordsAreToldWithTheFocusOnTheButton) {
    // Nothing pinned: the check fails, and says so.
    TLabPanel Panel(TLabSources{});
    QString Error;
    ASSERT_TRUE(Panel.OpenFile(Shipped + QStringLiteral("strokes-pv.carb-lab"), Error));
    Panel.GoToStep(2);
    Panel.show();
    Panel.CheckButton->setFocus();
    QTest::keyClick(Panel.CheckButton, Qt::Key_Space);
    ASSERT_FALSE(Panel.Feedback->text().isEmpty());
    // Only the check is told; GoToStep(2) called from code adds no sentence.
    ASSERT_EQ(Sent().size(), 1U);
    // In one line, as a reader's log keeps a sentence.
    EXPECT_EQ(Sent()[0], Panel.Feedback->text().replace(QLatin1Char('\n'), QLatin1Char(' ')));
    // Shows that the replacement above had a line break to fold. It worked on the copy text()
    // returns, so the label still has its breaks.
    EXPECT_TRUE(Panel.Feedback->text().contains(QLatin1Char('\n')));
}

TEST_P(LabAnnounceTest, TheLabOpensAtItsTitleAndTabReadsEveryText) {
    TLabPanel Panel(TLabSources{});
    QString Error;
    ASSERT_TRUE(Panel.OpenFile(Shipped + QStringLiteral("strokes-pv.carb-lab"), Error));
    Panel.GoToStep(2);
    Panel.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Panel));
    EXPECT_EQ(Panel.focusWidget(), Panel.Title);
    std::vector<QWidget*> Reached{Panel.focusWidget()};
    // The size test lets the first Tab through, as the list already begins with the title; after
    // that the walk ends on coming back to it, or after 40 presses.
    for (int I = 0; I < 40 && (Reached.size() == 1 || Reached.back() != Panel.Title); ++I) {
        QTest::keyClick(Panel.focusWidget(), Qt::Key_Tab);
        Reached.push_back(Panel.focusWidget());
    }
    auto Stop = Reached.begin();
    for (QWidget* Text : std::initializer_list<QWidget*>{
             Panel.Goal, Panel.Theory, Panel.StepCaption, Panel.StepText, Panel.NumberPrediction,
             Panel.Measurement, Panel.CheckButton}) {
        // Each search starts at the stop found before it, so the texts must come in this order,
        // though other controls may stand between them.
        Stop = std::find(Stop, Reached.end(), Text);
        ASSERT_NE(Stop, Reached.end())
            << Text->metaObject()->className() << " " << Text->accessibleName().toStdString();
    }
    EXPECT_EQ(Reached.back(), Panel.Title) << "round to the title";
}

TEST_P(LabAnnounceTest, TheReportIsDatedInTheInterfacesLanguage) {
    TLabPanel::SetReportDate([] { return QDate(2027, 1, 2); });
    TLabPanel Panel(TLabSources{});
    QString Error;
    ASSERT_TRUE(Panel.OpenFile(Shipped + QStringLiteral("strokes-pv.carb-lab"), Error));
    // Whatever the desktop's locale: the page's words and its date agree.
    const QString Date = GetParam() == TLanguage::Russian ? QStringLiteral("2 января 2027")
                                                          : QStringLiteral("January 2, 2027");
    EXPECT_TRUE(TLabPanel::ReportDate().contains(Date)) << TLabPanel::ReportDate().toStdString();
    EXPECT_TRUE(Panel.ReportHtml().contains(Date)) << Panel.ReportHtml().toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LabAnnounceTest,
                         ::testing::Values(TLanguage::Russian, TLanguage::English));

} // namespace
