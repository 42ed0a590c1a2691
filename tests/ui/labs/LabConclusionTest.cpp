// The conclusion is the student's: written on the last step in a field of its own, kept, and
// printed in the report; the lab's own conclusion is the teacher's, shown in the teacher's view,
// which names a trend only where the student predicts one.
#include "support/SettingsFileScope.h"
#include "ui/i18n/Language.h"
#include "ui/labs/LabPanel.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Shipped = QStringLiteral(CARB_SOURCE_DIR "/labs/");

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

INSTANTIATE_TEST_SUITE_P(BothLanguages, LabConclusionTest,
                         ::testing::Values(TLanguage::Russian, TLanguage::English));

} // namespace
