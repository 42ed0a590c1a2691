// Texts that must stay whole however the zoom was reached: «Сжатие ε» and its box under the
// scene, at every zoom and after zoom changes and full screen, in both languages, on a Russian
// desktop (decimal comma).
#include "ui/projection/Zoom.h"

#include "LanguageTestSupport.h"

#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/NumberFormat.h"

#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>

#include <vector>

namespace {

enum class TStep { In, Out, Reset, FullScreen, Esc };

struct TRoute {
    const char* Name;
    std::vector<TStep> Steps;
};

using enum TStep;

// Every zoom, each reached on its own and back again, and full screen with both ways out.
const TRoute Routes[] = {
    {"100 %", {}},
    {"150 %", {In}},
    {"200 %", {In, In}},
    {"200 % then 150 %", {In, In, Out}},
    {"150 % then Ctrl+0", {In, Reset}},
    {"200 % then Ctrl+0", {In, In, Reset}},
    {"200 %, 100 %, 150 %", {In, In, Reset, In}},
    {"full screen", {FullScreen}},
    {"full screen then Esc", {FullScreen, Esc}},
    {"200 %, full screen and back", {In, In, FullScreen, FullScreen}},
    {"full screen then Ctrl+0", {FullScreen, Reset}},
};

class ZoomFitTest : public LanguageTest {
protected:
    void SetUp() override {
        // A 1920 x 1080 desktop whose decimal separator is a comma.
        SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 1920, 1080); });
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        LanguageTest::SetUp();
        Main->show();
    }
    void TearDown() override {
        Main->Projection->SetZoom(1);
        LanguageTest::TearDown();
        QLocale::setDefault(QLocale::c());
        SetAvailableAreaSource(nullptr);
        SetApplicationZoom(1);
    }
    void Go(const TRoute& Route) {
        TProjectionActions& Projection = *Main->Projection;
        Projection.SetZoom(1);
        for (const TStep Step : Route.Steps) {
            QAction* Action = Step == In           ? Projection.ZoomInAction
                              : Step == Out        ? Projection.ZoomOutAction
                              : Step == Reset      ? Projection.ZoomResetAction
                              : Step == FullScreen ? Projection.FullScreenAction
                                                   : Projection.LeaveFullScreenAction;
            Action->trigger();
        }
    }
};

int TextWidth(const QWidget& Widget, const QString& Text) {
    return QFontMetrics(Widget.font()).horizontalAdvance(Text);
}

// The box no smaller than it asks to be, its editor inside it with room for the text's full
// height and the widest ratio, the caption whole on its left, clear of the model's caption.
void ExpectRatioBoxWhole(TMainForm& Main) {
    const QDoubleSpinBox& Box = *Main.Compression->Box;
    const QLabel& Label = *Main.Compression->Label;
    const QLabel& Caption = *Main.Model->Caption;
    const QLineEdit& Editor = *Box.findChild<QLineEdit*>();
    const QRect Client = Main.ClientArea->rect();
    EXPECT_TRUE(Client.contains(Box.geometry())) << Box.geometry().bottom();
    EXPECT_GE(Box.height(), Box.minimumSizeHint().height());
    EXPECT_GE(Box.width(), Box.sizeHint().width());
    EXPECT_TRUE(Box.rect().contains(Editor.geometry()))
        << Editor.geometry().bottom() << " in " << Box.height();
    // QLineEdit keeps a pixel above and below its text, two on each side.
    EXPECT_LE(QFontMetrics(Editor.font()).height() + 2, Editor.height());
    EXPECT_LE(TextWidth(Editor, LocalNumber(10.0, 1)) + 4, Editor.width());
    EXPECT_TRUE(Client.contains(Label.geometry()));
    EXPECT_LE(TextWidth(Label, Label.text()), Label.width()) << Label.text().toStdString();
    EXPECT_LE(QFontMetrics(Label.font()).height(), Label.height());
    EXPECT_LT(Label.geometry().right(), Box.geometry().left());
    // Right-aligned: the caption's text starts where the model's caption's text must end.
    EXPECT_LE(Caption.x() + TextWidth(Caption, Caption.text()),
              Label.geometry().right() + 1 - TextWidth(Label, Label.text()))
        << Caption.text().toStdString();
}

TEST_F(ZoomFitTest, TheCompressionRatioIsWholeHoweverTheZoomWasReached) {
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        for (const TRoute& Route : Routes) {
            SCOPED_TRACE(testing::Message()
                         << LanguageCode(Language).toStdString() << ", " << Route.Name);
            Go(Route);
            ExpectRatioBoxWhole(*Main);
        }
    }
}

// The box writes the ratio as the readouts write their figures, with the desktop's comma.
TEST_F(ZoomFitTest, TheCompressionRatioHasTheReadoutsDecimalSeparator) {
    ASSERT_EQ(LocalDecimalPoint(), ",");
    EXPECT_EQ(Main->Compression->Box->text(), "6,0");
    Main->Compression->Choose(6.5L);
    EXPECT_EQ(Main->Compression->Box->text(), "6,5");
    EXPECT_EQ(Main->Compression->Box->text(), LocalNumber(6.5, 1));
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Main->Compression->Box->text(), "6,5");
}

} // namespace
