// Texts that must stay whole however the zoom was reached: «Сжатие ε» and its box under the
// scene, and the cycle window's notes and balance rows, at every zoom and after zoom changes and
// full screen, in both languages, on a Russian desktop (decimal comma).
#include "ui/projection/Zoom.h"

#include "LanguageTestSupport.h"

#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/ModelActions.h"
#include "ui/common/NumberFormat.h"
#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/ModelNotes.h"

#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QSlider>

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
    // Runs the engine to the end of its second cycle and shows that cycle in the cycle window.
    void RunTwoCycles() {
        Main->Speed->setValue(100);
        const std::uint64_t Target = Cycle->Recorder().CycleVersion() + 2;
        for (int I = 0; I < 400 && Cycle->Recorder().CycleVersion() < Target; ++I) {
            Main->TimerTimer(Main->Timer, 0);
        }
        ASSERT_GE(Cycle->Recorder().CycleVersion(), Target);
        Cycle->Refresh();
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

// A word-wrapped label whose every line is in sight: the height its text needs at its width,
// no word wider than it, and inside the window.
void ExpectWrappedTextWhole(const QLabel& Label) {
    EXPECT_LE(Label.heightForWidth(Label.width()), Label.height()) << Label.text().toStdString();
    for (const QString& Word : Label.text().split(QRegularExpression("\\s+"))) {
        EXPECT_LE(TextWidth(Label, Word), Label.width()) << Word.toStdString();
    }
    EXPECT_LE(Label.geometry().bottom(), Label.window()->height() - 1);
}

// The balance's rows, its title row included, one pitch apart, each as high as the others.
void ExpectRowsEvenlySpaced(const TCycleBalanceView& Balance) {
    const QLabel* Title = Balance.CellLabel(-1, -1);
    const int Pitch = Balance.CellLabel(0, -1)->y() - Title->y();
    for (int Row = 0; Row < TCycleBalanceView::RowCount; ++Row) {
        const QLabel* Name = Balance.CellLabel(Row, -1);
        EXPECT_EQ(Name->y() - Balance.CellLabel(Row - 1, -1)->y(), Pitch) << Row;
        for (int Column = -1; Column <= 1; ++Column) {
            EXPECT_EQ(Balance.CellLabel(Row, Column)->height(), Title->height())
                << Row << ", " << Column;
        }
    }
}

TEST_F(ZoomFitTest, TheCycleWindowsNotesAreWholeAndItsRowsEvenAfterEveryZoom) {
    struct TModelCase {
        const char* Name;
        TEngineOptions Options;
        int Notes; // below the model's line
    };
    const TModelCase Models[] = {{"specified", {TModel::Specified, TGas::Monatomic}, 2},
                                 {"refined", {TModel::Refined, TGas::Air}, 0}};
    Cycle->Open();
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        for (const TModelCase& Model : Models) {
            Main->Model->Choose(Model.Options);
            RunTwoCycles();
            ASSERT_EQ(Cycle->ModelNotes->text().count('\n'), Model.Notes);
            for (const TRoute& Route : Routes) {
                SCOPED_TRACE(testing::Message() << LanguageCode(Language).toStdString() << ", "
                                                << Model.Name << ", " << Route.Name);
                Go(Route);
                ExpectWrappedTextWhole(*Cycle->ModelNotes);
                ExpectRowsEvenlySpaced(*Cycle->Balance);
            }
        }
    }
}

} // namespace
