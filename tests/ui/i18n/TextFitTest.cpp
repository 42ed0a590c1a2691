// The English texts fit their places at 100 %: no caption is clipped, none runs off its frame.
#include "LanguageTestSupport.h"

#include "platform/DXDraw.h"
#include "ui/projection/Zoom.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>

#include <map>

namespace {

int TextWidth(const QWidget& Widget, const QString& Text) {
    return QFontMetrics(Widget.font()).horizontalAdvance(Text);
}

// The font the tick writes with, at Size points.
int CanvasTextWidth(const QString& Text, int Size, bool Bold) {
    QFont Font(TCanvasFont().Name);
    Font.setPointSize(Size);
    Font.setBold(Bold);
    return QFontMetrics(Font).horizontalAdvance(Text);
}

void ExpectCaptionsFit(QWidget& Window) {
    for (QLabel* Label : Window.findChildren<QLabel*>()) {
        if (!Label->isVisibleTo(&Window) || Label->text().isEmpty()) {
            continue;
        }
        if (Label->wordWrap()) {
            // A wrapped caption needs its lines' height, and room for its longest word.
            EXPECT_LE(Label->heightForWidth(Label->width()), Label->height())
                << Label->text().toStdString();
            QTextDocument Words;
            Words.setHtml(Label->text());
            for (const QString& Word : Words.toPlainText().split(QRegularExpression("\\s+"))) {
                EXPECT_LE(TextWidth(*Label, Word), Label->width()) << Word.toStdString();
            }
        } else {
            EXPECT_LE(TextWidth(*Label, Label->text()), Label->width())
                << Label->text().toStdString();
        }
    }
    for (QAbstractButton* Button : Window.findChildren<QAbstractButton*>()) {
        if (Button->text().isEmpty()) {
            continue;
        }
        // A check box or radio button needs its indicator too; a push button its margins.
        const int Needed = qobject_cast<QPushButton*>(Button) != nullptr
                               ? TextWidth(*Button, Button->text()) +
                                     2 * Button->style()->pixelMetric(QStyle::PM_ButtonMargin)
                               : Button->sizeHint().width();
        EXPECT_LE(Needed, Button->width()) << Button->text().toStdString();
        // Nor does it run out of its frame.
        EXPECT_LE(Button->geometry().right(), Button->parentWidget()->width() - 1)
            << Button->text().toStdString();
    }
}

} // namespace

class TextFitTest : public LanguageTest {};

TEST_F(TextFitTest, EveryEnglishCaptionFitsItsControl) {
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    // Shown, so that the panels laid out by layouts have their sizes; paused, so that the pause
    // sign and «Run» are there.
    Main->show();
    Graph->show();
    Cycle->show();
    Main->Classroom->PauseAction->trigger();
    ExpectCaptionsFit(*Main);
    ExpectCaptionsFit(*Graph);
    ExpectCaptionsFit(*Cycle);
    // The settings readouts stay inside the bevel under «Auto-S».
    for (const QLabel* Value : {Main->Classroom->SpeedValue, Main->Classroom->AdvanceValue,
                                Main->Classroom->ThrottleValue}) {
        EXPECT_LE(Value->geometry().right(), Main->Bevel4->geometry().right());
    }
    // «Auto-S» stays inside the bevel that frames it.
    EXPECT_LE(Main->AutoSpeed->geometry().right(), Main->Bevel4->geometry().right());
    // The one-letter captions stay over their track bars.
    for (const auto& [Label, Bar] :
         {std::pair{Main->Label2, Main->Speed}, std::pair{Main->Label3, Main->PreDet},
          std::pair{Main->Label6, Main->Axell}}) {
        EXPECT_LE(Label->geometry().right(), Bar->geometry().right())
            << Label->text().toStdString();
    }
    for (int I = 0; I < Graph->Tabs->count(); ++I) {
        EXPECT_GE(Graph->Tabs->tabRect(I).width(),
                  TextWidth(*Graph->Tabs, Graph->Tabs->tabText(I)));
    }
    EXPECT_LE(TextWidth(*Graph->GroupBox1, Graph->GroupBox1->title()) + 16,
              Graph->GroupBox1->width());
}

// The chart window as the program shows it: zoomed on every showing, from the geometry it had
// when first shown. Opened in Russian first, then in every other language, at every zoom, and
// back.
TEST_F(TextFitTest, TheChartWindowsCaptionsFitAfterASwitchAtEveryZoom) {
    Main->show();
    Graph->show();
    Graph->hide();
    // Russian last: the test ends in the language it began in.
    QList<TLanguage> Languages = EveryLanguage();
    Languages.move(0, Languages.size() - 1);
    for (const TLanguage Language : Languages) {
        ASSERT_TRUE(SetLanguage(Language));
        for (const qreal Zoom : ZoomSteps) {
            SCOPED_TRACE(testing::Message() << LanguageCode(Language).toStdString() << " " << Zoom);
            Main->Projection->SetZoom(Zoom);
            Graph->show();
            ExpectCaptionsFit(*Main);
            ExpectCaptionsFit(*Graph);
            for (QRadioButton* Button : {Graph->Cmp, Graph->PreDet}) {
                EXPECT_LE(Button->sizeHint().width(), Button->width())
                    << Button->text().toStdString();
            }
            Graph->hide();
        }
    }
    Main->Projection->SetZoom(1);
}

TEST_F(TextFitTest, TheEnglishTextsOnTheSceneStayInTheirColumns) {
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    Main->Speed->setValue(100);
    for (int I = 0; I < 60; ++I) {
        Main->TimerTimer(Main->Timer, 0);
    }
    // The readouts and trace captions start at x 250 on a 400-wide surface. The widest figures
    // a running engine shows stand in for the numbers.
    using K = TReadoutKey;
    const std::map<TReadoutKey, QString> Widest = {
        {K::FrameRate, QStringLiteral("100")},   {K::Temperature, QStringLiteral("3000")},
        {K::Amount, QStringLiteral("0,00000")},  {K::Speed, QStringLiteral("100")},
        {K::Efficiency, QStringLiteral("-100")}, {K::Energy, QStringLiteral("-1000")},
        {K::Pressure, QStringLiteral("100")},    {K::Volume, QStringLiteral("0,00")}};
    const auto Lines = Main->ReadoutLines();
    ASSERT_EQ(Lines.size(), Widest.size());
    for (const TMainForm::TReadout& Line : Lines) {
        const QString Text = QString::fromStdString(Line.Text);
        const QString Caption = Text.section(QLatin1Char(':'), 0, -2) + QStringLiteral(": ");
        EXPECT_LE(250 + CanvasTextWidth(Caption + Widest.at(Line.Key), 8, false), 400)
            << Text.toStdString();
    }
    for (const char* Caption : {"Синяя линия - поршень", "Алая линия - температура"}) {
        const QString English = TMainForm::tr(Caption);
        EXPECT_LE(250 + CanvasTextWidth(English, 8, false), 400) << English.toStdString();
    }
    // The stroke caption stays left of the traces' axis at x 240.
    for (const std::string& Name : StrokeNames) {
        const QString English = TMainForm::tr(Name.c_str());
        EXPECT_LT(50 + CanvasTextWidth(English, 20, true), 240) << English.toStdString();
    }
}
