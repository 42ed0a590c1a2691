// The conclusion is the student's: written on the last step in a field of its own, kept, and
// printed in the report; the lab's own conclusion is the teacher's, shown in the teacher's view,
// which names a trend only where the student predicts one.
#include "analysis/CycleJournal.h"
#include "runtime/FloatFaults.h"
#include "support/SettingsFileScope.h"
#include "ui/i18n/Language.h"
#include "ui/labs/LabPanel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const QString Shipped = QStringLiteral(CARB_SOURCE_DIR "/labs/");

bool HasCyrillic(const QString& Text) {
    return std::any_of(Text.begin(), Text.end(),
                       [](QChar C) { return C.script() == QChar::Script_Cyrillic; });
}

class LabConclusionTest : public ::testing::TestWithParam<TLanguage> {
protected:
    void SetUp() override { ASSERT_TRUE(SetLanguage(GetParam())); }
    void TearDown() override { SetLanguage(TLanguage::Russian); }

    void Open(TLabPanel& Panel) {
        QString Error;
        ASSERT_TRUE(Panel.OpenFile(Shipped + QStringLiteral("strokes-pv.carb-lab"), Error))
            << Error.toStdString();
    }

    QTemporaryDir Store;
    TSettingsFileScope Scope{Store.filePath("settings.ini")};
};

TEST_P(LabConclusionTest, TheStudentWritesItOnTheLastStepAndTheReportHoldsIt) {
    const QString Written = QStringLiteral("Площадь петли — работа цикла; 378 J.");
    QString LabsOwn;
    {
        TLabPanel Panel(TLabSources{});
        Open(Panel);
        Panel.show();
        EXPECT_FALSE(Panel.StudentConclusion->isVisible()) << "not before the last step";
        Panel.GoToStep(3);
        ASSERT_TRUE(Panel.StudentConclusion->isVisible());
        EXPECT_FALSE(Panel.StudentConclusion->accessibleName().isEmpty());
        // The lab's answer is not given away to the student.
        EXPECT_FALSE(Panel.Conclusion->isVisible());
        Panel.SetTeacherView(true);
        EXPECT_TRUE(Panel.Conclusion->isVisible());
        LabsOwn = Panel.Conclusion->text().section(QStringLiteral(": "), 1);
        ASSERT_FALSE(LabsOwn.isEmpty());
        Panel.SetTeacherView(false);
        EXPECT_FALSE(Panel.Conclusion->isVisible());
        const QString Html = Panel.ReportHtml();
        EXPECT_TRUE(Html.contains(QCoreApplication::translate("TLabPanel", "(нет вывода)")));
        Panel.StudentConclusion->setPlainText(Written);
    }
    // Kept for the next panel, and reported as written.
    TLabPanel Again(TLabSources{});
    Open(Again);
    EXPECT_EQ(Again.Step(), 3);
    EXPECT_EQ(Again.StudentConclusion->toPlainText(), Written);
    const QString Html = Again.ReportHtml();
    EXPECT_TRUE(Html.contains(Written.toHtmlEscaped())) << Html.toStdString();
    EXPECT_FALSE(Html.contains(LabsOwn.toHtmlEscaped())) << Html.toStdString();
}

// The teacher's view names a trend only where the step asks for one.
TEST_P(LabConclusionTest, TheTeachersViewGivesATrendOnlyWhereOneIsPredicted) {
    TLabPanel Panel(TLabSources{});
    QString Error;
    ASSERT_TRUE(Panel.OpenFile(Shipped + QStringLiteral("efficiency-compression.carb-lab"), Error));
    Panel.SetTeacherView(true);
    const QString Trend = QCoreApplication::translate("TLabPanel", "Тенденция: %1")
                              .arg(QCoreApplication::translate("TLabPanel", "растёт"));
    Panel.GoToStep(0); // ε = 4, 6, 8, 10: rises
    EXPECT_TRUE(Panel.Expected->text().contains(Trend)) << Panel.Expected->text().toStdString();
    Panel.GoToStep(2); // two points, a choice of above or below
    EXPECT_FALSE(Panel.Expected->text().contains(
        QCoreApplication::translate("TLabPanel", "Тенденция: %1").section(QLatin1Char(':'), 0, 0)))
        << Panel.Expected->text().toStdString();
}

// The row of the third cycle of an engine run free at ε = Ratio, as the journal keeps it.
TCycleJournalRow RowAt(Extended Ratio) {
    TCarbEngine Engine{TEngineOptions()};
    TCycleJournal Journal;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Journal.StrokeEntered(Sender); });
    FloatGuarded([&] {
        Engine.SetCompression(Ratio);
        Engine.SetStroke(stIntake);
    });
    Journal.Reset(Engine);
    while (Journal.Rows().size() < 3) {
        Engine.Process(TCarbEngine::StepLength);
        FloatGuarded([&] { Journal.Stepped(Engine); });
    }
    return Journal.Rows().back();
}

// The check's words kept from a check in one language are shown, and reported, in the other
// after a switch of language.
TEST_P(LabConclusionTest, TheChecksWordsFollowTheLanguageShown) {
    const TLanguage Other =
        GetParam() == TLanguage::Russian ? TLanguage::English : TLanguage::Russian;
    std::vector<TCycleJournalRow> Marked{RowAt(6), RowAt(8)}; // 4 and 10 not among them
    TLabSources Sources;
    Sources.MarkedRows = [&Marked] { return Marked; };
    TLabPanel Panel(Sources);
    QString Error;
    ASSERT_TRUE(Panel.OpenFile(Shipped + QStringLiteral("efficiency-compression.carb-lab"), Error));
    Panel.CheckStep();
    const QString Said = Panel.Feedback->text();
    ASSERT_FALSE(Said.isEmpty());
    ASSERT_TRUE(SetLanguage(Other));
    QCoreApplication::processEvents(); // the language change reaches the panel
    const QString Now = Panel.Feedback->text();
    EXPECT_NE(Now, Said);
    EXPECT_EQ(HasCyrillic(Now), Other == TLanguage::Russian) << Now.toStdString();
    EXPECT_EQ(Now.count(QLatin1Char('\n')), Said.count(QLatin1Char('\n')));
    const QString Html = Panel.ReportHtml();
    EXPECT_TRUE(Html.contains(Now.section(QLatin1Char('\n'), 0, 0).toHtmlEscaped()))
        << Html.toStdString();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LabConclusionTest,
                         ::testing::Values(TLanguage::Russian, TLanguage::English));

} // namespace
