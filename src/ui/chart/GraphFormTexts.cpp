/*
 * Sets the chart window's captions and accessible texts, and sets them again when the language
 * changes. One callback does both: the visible captions first, then the descriptions. The title
 * above the chart also follows the tab, so ShowTabTitle is called from the tab signal as well as
 * from the callback. The form's widgets and its Instrument must exist by the time either of them
 * runs.
 */
#include "ui/chart/GraphFormTexts.h"

#include "ui/chart/ChartAccess.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/chart/GraphUnit.h"
#include "ui/i18n/Language.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QRadioButton>
#include <QTabBar>
#include <QToolButton>

#include <algorithm>

namespace {

void SetAccessible(QWidget& Widget, const QString& Name, const QString& Description) {
    Widget.setAccessibleName(Name);
    Widget.setAccessibleDescription(Description);
}

// The chart's title names what the tab plots; the ideal cycle is an efficiency, so its box
// is of no use on the temperature tab and is disabled there.
void ShowTabTitle(TGraphForm& Form) {
    const bool Temperature = Form.Tabs->currentIndex() == 1;
    Form.Label1->setText(Temperature ? TGraphForm::tr("Температура газа, К")
                                     : TGraphForm::tr("КПД()"));
    // The label is sized by hand after its text is set: a hint of 22 pixels gives 30, a hint of
    // 130 gives 130. GraphPictureArea takes this size, so a label left too narrow would also cut
    // the title in the exported picture.
    Form.Label1->resize(std::max(30, Form.Label1->sizeHint().width()), 13);
    Form.Instrument->IdealBox->setEnabled(!Temperature);
}

void RetranslateGraphCaptions(TGraphForm& Form) {
    Form.setWindowTitle(TGraphForm::tr("GraphForm"));
    Form.Tabs->setTabText(0, TGraphForm::tr("КПД"));
    Form.Tabs->setTabText(1, TGraphForm::tr("Температура"));
    ShowTabTitle(Form);
    Form.GroupBox1->setTitle(TGraphForm::tr("Режим"));
    // The series is titled with the caption of the button that started the last sweep.
    const QString Series = Form.DataSeries->name();
    // Compared before the buttons get their new texts; afterwards the old name would match
    // neither. A name that matches neither button is left alone.
    const bool ByCmp = Series == Form.Cmp->text();
    const bool ByPreDet = Series == Form.PreDet->text();
    // QT_TRANSLATE_NOOP only marks the strings for extraction; the lookup is done by tr() in the
    // loop.
    const std::pair<QRadioButton*, const char*> Buttons[] = {
        {Form.Cmp, QT_TRANSLATE_NOOP("TGraphForm", "КПД-сжатие")},
        {Form.PreDet, QT_TRANSLATE_NOOP("TGraphForm", "КПД-детонация")}};
    for (const auto& [Button, Text] : Buttons) {
        Button->setText(TGraphForm::tr(Text));
    }
    Form.FitModeCaptions();
    if (ByCmp || ByPreDet) {
        // Read back from the button last of all, so the name equals the caption again and the next
        // language change can recognise it.
        Form.DataSeries->setName((ByCmp ? Form.Cmp : Form.PreDet)->text());
    }
}

// Qt names the tab strip's scroll buttons once, in the language of the moment it is made.
void NameScrollButtons(QTabBar& Tabs) {
    // The scroll buttons are direct children of the tab bar. A button with another arrow type, or
    // none, keeps its name.
    for (QToolButton* Button : Tabs.findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
        const Qt::ArrowType Arrow = Button->arrowType();
        if (Arrow == Qt::LeftArrow || Arrow == Qt::UpArrow) {
            Button->setAccessibleName(TGraphForm::tr("Прокрутить влево"));
        } else if (Arrow == Qt::RightArrow || Arrow == Qt::DownArrow) {
            Button->setAccessibleName(TGraphForm::tr("Прокрутить вправо"));
        }
    }
}

void DescribeGraphForm(TGraphForm& Form) {
    SetAccessible(*Form.Tabs, TGraphForm::tr("Вид графика"),
                  TGraphForm::tr("Выбор графика: КПД или температура"));
    NameScrollButtons(*Form.Tabs);
    Form.Cmp->setAccessibleDescription(TGraphForm::tr("Строит КПД при степени сжатия от 3 до 10"));
    Form.PreDet->setAccessibleDescription(
        TGraphForm::tr("Строит КПД при опережении зажигания от 0 до 100 %"));
    // InstallChartAccess keeps these two current between language changes; here they are made
    // again in the new language.
    SetAccessible(*Form.Chart1, ChartName(Form), ChartDescription(Form));
}

} // namespace

void InstallGraphFormTexts(TGraphForm& Form) {
    InstallChartAccess(Form);
    // The label is the connection's context, so the lambda is no longer called once the label is
    // gone.
    QObject::connect(Form.Tabs, &QTabBar::currentChanged, Form.Label1,
                     [&Form] { ShowTabTitle(Form); });
    OnLanguageChange(Form, [&Form] {
        RetranslateGraphCaptions(Form);
        DescribeGraphForm(Form);
    });
}
