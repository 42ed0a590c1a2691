// Zoom and full screen of the main window, the settings that keep the zoom, and snapshots.
#include "MainUnitTestSupport.h"
#include "UserFilesSeams.h"

#include "support/SettingsFileScope.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/HelpWindow.h"
#include "ui/common/Settings.h"
#include "ui/common/UserFiles.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

// A form with its settings in a folder of the test's own and no dialogs.
class MainUnitZoomTest : public MainFormTest {
protected:
    // The area source is set before the base set-up runs, so any zoom fitted during that set-up
    // already sees 1920 x 1080 and not the size of the machine's real screen.
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(Folder.isValid());
        // A screen with room for every zoom; the small screens' tests give their own.
        SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 1920, 1080); });
        MainFormTest::SetUp();
    }
    // The base tear-down goes first, while the area source still stands. The source and the
    // application zoom are set through free functions rather than the form, so they would outlast
    // this test and leak into the next one if they were not put back.
    void TearDown() override {
        MainFormTest::TearDown();
        SetAvailableAreaSource(nullptr);
        SetApplicationZoom(1);
    }
    // Dereferences Form, so it may be called only once SetUp has run.
    TProjectionActions& Projection() { return *Form->Projection; }
    // Sets the answer the file dialog gives in the SaveSnapshot calls that follow. An empty path
    // stands for a cancelled dialog.
    static void ChooseFile(const QString& Path) { TUserFilesSeams::ChooseFile(Path); }

    // Must be declared before Reports, which is a reference bound to a member of it.
    TUserFilesSeams Seams;
    QStringList& Reports = Seams.Reports;
    // Must be declared before SettingsFile, whose initializer takes its path from it. Members are
    // destroyed in reverse order, so the settings scope ends while the folder still exists.
    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
};

// The average of each 2 x 2 block.
QImage HalfSize(const QImage& Image) {
    // Integer division drops the last column or row of an odd-sized image, so 2 * X + 1 and 2 * Y
    // + 1 stay inside the source.
    QImage Result(Image.width() / 2, Image.height() / 2, QImage::Format_RGB32);
    for (int Y = 0; Y < Result.height(); ++Y) {
        for (int X = 0; X < Result.width(); ++X) {
            int R = 0, G = 0, B = 0;
            for (const QPoint D : {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)}) {
                const QRgb P = Image.pixel(2 * X + D.x(), 2 * Y + D.y());
                R += qRed(P);
                G += qGreen(P);
                B += qBlue(P);
            }
            // The sums reach at most 4 * 255 = 1020, and the division truncates: channel values
            // 255, 255, 255 and 0 give 765 / 4 = 191.
            Result.setPixel(X, Y, qRgb(R / 4, G / 4, B / 4));
        }
    }
    return Result;
}

// The expected numbers are the 100 % layout doubled: the client area of 617 x 425 becomes 1234 x
// 850, and Button1's 75 x 25 becomes 150 x 50.
TEST_F(MainUnitZoomTest, AtTwoHundredPercentEverythingIsTwiceAsLarge) {
    Projection().SetZoom(2);
    Tick();
    EXPECT_EQ(Projection().Zoom(), 2);
    EXPECT_EQ(Form->ClientArea->size(), QSize(1234, 850));
    EXPECT_EQ(Form->MainScreen->Presented().size(), QSize(800, 800));
    EXPECT_EQ(Form->MainScreen->geometry(), QRect(16, 16, 800, 800));
    EXPECT_EQ(Form->PV->geometry(), QRect(848, 64, 240, 240));
    EXPECT_EQ(Form->Button1->geometry(), QRect(944, 672, 150, 50));
    EXPECT_EQ(Form->Speed->geometry(), QRect(864, 384, 50, 242));
    EXPECT_EQ(Form->Bevel3->geometry(), QRect(832, 656, 386, 178));
    EXPECT_EQ(Form->SpeedButton1->iconSize(), QSize(60, 60));
    EXPECT_DOUBLE_EQ(Form->Label1->font().pointSizeF(), 16);
    // Only a lower bound, because the width of text need not grow exactly with its point size.
    // What matters is that the caption is not cut off.
    EXPECT_GE(Form->Label1->width(), Form->Label1->sizeHint().width());
    // The logic stays in logical coordinates.
    EXPECT_EQ(Form->MainScreen->Surface().Width(), 400);
    EXPECT_EQ(Form->FEngineSprite->X, 10);
    EXPECT_TRUE(Projection().ZoomActions[2]->isChecked());
    EXPECT_FALSE(Projection().ZoomActions[0]->isChecked());
}

TEST_F(MainUnitZoomTest, TheZoomedPictureHalvedIsTheUnzoomedOne) {
    TMainForm Plain;
    // The second form's own timer is stopped so that it advances only by the explicit TimerTimer
    // calls and stays in step with Form.
    Plain.Timer->SetEnabled(false);
    Projection().SetZoom(2);
    for (TMainForm* F : {Form.get(), &Plain}) {
        F->Speed->setValue(100);
        // Seeded again for each form. The forms run one after the other, so with a single seed
        // before the loop the second would continue the random sequence where the first left off,
        // and the scenes would differ.
        RandSeed(77);
        for (int I = 0; I < 30; ++I) { // past calibration: the PV diagram is drawn too
            F->TimerTimer(F->Timer, 0);
        }
    }
    ASSERT_FALSE(Form->FCalibrating);
    const struct {
        const TDXDraw* Zoomed;
        const TDXDraw* Unzoomed;
    } Surfaces[] = {{Form->MainScreen, Plain.MainScreen}, {Form->PV, Plain.PV}};
    for (const auto& S : Surfaces) {
        const QImage Half = HalfSize(S.Zoomed->Presented());
        const QImage& Reference = S.Unzoomed->Presented();
        ASSERT_EQ(Half.size(), Reference.size());
        int Off = 0;
        for (int Y = 0; Y < Half.height(); ++Y) {
            for (int X = 0; X < Half.width(); ++X) {
                const QRgb A = Half.pixel(X, Y);
                const QRgb B = Reference.pixel(X, Y);
                // A pixel counts as off when at least one channel differs by more than 96 of 255.
                // This lets averaged edges pass but catches shapes that are missing or displaced.
                Off += std::abs(qRed(A) - qRed(B)) > 96 || std::abs(qGreen(A) - qGreen(B)) > 96 ||
                       std::abs(qBlue(A) - qBlue(B)) > 96;
            }
        }
        // Text is drawn afresh at the finer size, so its edges differ; the rest agrees.
        EXPECT_LT(Off, Half.width() * Half.height() / 50) << Half.width();
    }
}

TEST_F(MainUnitZoomTest, BackAtOneHundredPercentTheWindowIsAsNew) {
    TMainForm Plain;
    Plain.Timer->SetEnabled(false);
    // The detour through 1.5 brings in half pixels. Scaling from the current size instead of the
    // base size would pile up the rounding: 617 becomes 926, and 926 * 2 / 1.5 gives 1235 instead
    // of 1234.
    Projection().SetZoom(1.5);
    Projection().SetZoom(2);
    Projection().SetZoom(1);
    // Both forms are built by the same constructor, so their children come in the same order and
    // can be compared by index. The size check below must stay fatal, as the loop indexes both
    // lists.
    const QList<QWidget*> Ours = Form->ClientArea->findChildren<QWidget*>();
    const QList<QWidget*> Theirs = Plain.ClientArea->findChildren<QWidget*>();
    ASSERT_EQ(Ours.size(), Theirs.size());
    for (int I = 0; I < Ours.size(); ++I) {
        EXPECT_EQ(Ours[I]->geometry(), Theirs[I]->geometry()) << I;
        EXPECT_EQ(Ours[I]->font(), Theirs[I]->font()) << I;
    }
    EXPECT_EQ(Form->ClientArea->size(), QSize(617, 425));
    for (TMainForm* F : {Form.get(), &Plain}) {
        RandSeed(5);
        F->TimerTimer(F->Timer, 0);
    }
    EXPECT_EQ(Form->MainScreen->Presented(), Plain.MainScreen->Presented());
}

TEST_F(MainUnitZoomTest, KeysStepThroughTheZooms) {
    Form->show();
    Form->activateWindow();
    // The zoom keys are shortcuts of the window, and Qt delivers those only to an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    const struct {
        Qt::Key Key;
        qreal Zoom;
    } Steps[] = {{Qt::Key_Plus, 1.5}, {Qt::Key_Equal, 2}, {Qt::Key_Plus, 2},   {Qt::Key_Minus, 1.5},
                 {Qt::Key_Minus, 1},  {Qt::Key_Minus, 1}, {Qt::Key_Plus, 1.5}, {Qt::Key_0, 1}};
    for (const auto& S : Steps) {
        QTest::keyClick(Form.get(), S.Key, Qt::ControlModifier);
        EXPECT_EQ(Projection().Zoom(), S.Zoom) << S.Key;
    }
    EXPECT_EQ(Form->ClientArea->size(), QSize(617, 425));
}

// Any factor, not only the zoom steps: the client area and its menu bar as large as the screen
// allows.
TEST_F(MainUnitZoomTest, FullScreenTakesTheLargestZoomThatFitsAndEscLeavesIt) {
    // Measured before the zoom changes, since Fit below needs the bar's height at 100 %.
    const int Bar = Form->Menu->Bar->sizeHint().height();
    Projection().SetZoom(1.5);
    Form->show();
    const QSize Screen = Form->screen()->geometry().size();
    Projection().SetFullScreen(true);
    EXPECT_TRUE(Projection().FullScreen());
    EXPECT_TRUE(Projection().FullScreenAction->isChecked());
    EXPECT_TRUE(Projection().LeaveFullScreenAction->isEnabled());
    // The tighter side decides. On a 1920 x 1080 screen with a bar 25 pixels high, the factors are
    // 3.11 and 1080 / 450 = 2.4, so the zoom is 2.4. A screen smaller than the window still gives
    // 1.
    const qreal Fit =
        std::max(1.0, std::min(Screen.width() / 617.0, Screen.height() / (425.0 + Bar)));
    EXPECT_NEAR(Projection().Zoom(), Fit, 0.001);
    EXPECT_LE(Form->ClientArea->width(), Screen.width());
    EXPECT_LE(Form->ClientArea->height() + Form->Menu->Bar->height(), Screen.height());
    EXPECT_TRUE(Form->windowState() & Qt::WindowFullScreen);
    Projection().LeaveFullScreenAction->trigger();
    EXPECT_FALSE(Projection().FullScreen());
    EXPECT_FALSE(Projection().LeaveFullScreenAction->isEnabled());
    // Full screen must not overwrite the zoom chosen before it. At 1.5 the client area is 925.5 x
    // 637.5, and the halves round up to 926 x 638.
    EXPECT_EQ(Projection().Zoom(), 1.5);
    EXPECT_EQ(Form->ClientArea->size(), QSize(926, 638));
    EXPECT_TRUE(Projection().ZoomActions[1]->isChecked());
}

// A plain TEST needs a suite name of its own, since GoogleTest does not allow TEST and TEST_F to
// share one. As an example, 800 x 600 allows min(1.296, 1.333), which is rounded down to the
// quarter step 1.25; 320 x 200 would allow only 0.44 and is raised to 1.
TEST(MainUnitZoomTest_Fitting, QuarterStepsThatFitAndNeverBelowOne) {
    const struct {
        QSize Base, Available;
        qreal Zoom;
    } Cases[] = {{{617, 450}, {1920, 1080}, 2.25}, {{617, 450}, {1280, 1024}, 2},
                 {{617, 450}, {1024, 768}, 1.5},   {{617, 450}, {800, 600}, 1.25},
                 {{617, 450}, {640, 480}, 1},      {{617, 450}, {320, 200}, 1}};
    for (const auto& C : Cases) {
        EXPECT_EQ(FittingZoom(C.Base, C.Available), C.Zoom) << C.Available.width();
    }
}

TEST_F(MainUnitZoomTest, TheChartWindowFollowsTheZoomWhenItOpens) {
    TGraphForm Chart;
    const qreal BaseFont = Chart.font().pointSizeF();
    Projection().FollowZoom(&Chart);
    // Set while the chart is still hidden, so the size checked after show() proves that opening it
    // picks up the current zoom.
    Projection().SetZoom(2);
    Chart.show();
    EXPECT_EQ(Chart.Tabs->geometry(), QRect(16, 16, 1202, 818));
    EXPECT_DOUBLE_EQ(Chart.font().pointSizeF(), 2 * BaseFont);
    Chart.hide();
    // Changed while the chart is hidden again, so the second opening must also shrink it back from
    // the base size.
    Projection().SetZoom(1);
    Chart.show();
    EXPECT_EQ(Chart.Tabs->geometry(), QRect(8, 8, 601, 409));
    Chart.hide();
}

TEST_F(MainUnitZoomTest, TheZoomLastsBetweenRunsAlongsideTheOtherSettings) {
    Settings::SetValue("simulation/background", true);
    Projection().SetZoom(1.5);
    EXPECT_EQ(Settings::Value("view/zoom", 1).toDouble(), 1.5);
    // Storing the zoom must leave the other keys in the same file alone.
    EXPECT_TRUE(Settings::Value("simulation/background", false).toBool());
    TMainForm Next;
    EXPECT_EQ(Next.Projection->Zoom(), 1); // a fresh form is 100 % until the program restores
    Next.Projection->RestoreSettings();
    EXPECT_EQ(Next.Projection->Zoom(), 1.5);
    EXPECT_EQ(Next.ClientArea->size(), QSize(926, 638));
}

TEST_F(MainUnitZoomTest, AMissingCorruptOrStrangeSettingGivesOneHundredPercent) {
    const QString Path = Folder.filePath("settings.ini");
    // The null entry stands for no file at all. The value 3 is a number but no zoom step, and it
    // must fall back to 1 rather than be clamped to the largest step, 2.
    const char* Contents[] = {nullptr, "\x01\x02\xff[[[=\n\x00zoom", "[view]\nzoom=abc\n",
                              "[view]\nzoom=3\n", "[view]\nzoom=0\n"};
    for (const char* Content : Contents) {
        // Starting from 2 makes the fall back to 1 visible. SetZoom also stores its value, so the
        // file has to be removed and rewritten after this call, not before.
        Projection().SetZoom(2);
        QFile::remove(Path);
        if (Content != nullptr) {
            QFile File(Path);
            ASSERT_TRUE(File.open(QIODevice::WriteOnly));
            File.write(Content);
        }
        Projection().RestoreSettings();
        EXPECT_EQ(Projection().Zoom(), 1) << (Content ? Content : "missing");
    }
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(MainUnitZoomTest, ASnapshotIsThePngOfTheClientAreaAtTheZoom) {
    Projection().SetZoom(2);
    Tick();
    const QString Path = Folder.filePath("shot.png");
    ChooseFile(Path);
    ASSERT_TRUE(Projection().SaveSnapshot());
    QImageReader Reader(Path);
    EXPECT_EQ(Reader.format(), "png");
    // Converted to the format without alpha, so that pixels compare equal by colour alone.
    const QImage Saved = Reader.read().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(Saved.size(), QSize(1234, 850));
    // The scene as presented, at its place.
    const QImage& Screen = Form->MainScreen->Presented();
    for (const QPoint P : {QPoint(100, 100), QPoint(500, 60), QPoint(250, 480)}) {
        // The offset is the scene's place in the client area at 200 %: scene point (100, 100) is
        // found at (116, 116) in the file.
        EXPECT_EQ(Saved.pixel(P + QPoint(16, 16)), Screen.pixel(P)) << P.x() << "," << P.y();
    }
    Projection().CopySnapshot();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(1234, 850));
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(MainUnitZoomTest, ASnapshotThatCannotBeSavedIsReportedOnce) {
    const QString Path = Folder.filePath("no-such-folder/shot.png");
    ChooseFile(Path);
    EXPECT_FALSE(Projection().SaveSnapshot());
    // Fatal, because the next lines index the list.
    ASSERT_EQ(Reports.size(), 1);
    EXPECT_TRUE(Reports[0].contains(Path));
    EXPECT_TRUE(Reports[0].contains("такой папки нет")) << Reports[0].toStdString();
    EXPECT_FALSE(QFile::exists(Path));
    // Only regular files are written: a device is refused, never replaced.
    ChooseFile("/dev/full");
    EXPECT_FALSE(Projection().SaveSnapshot());
    ASSERT_EQ(Reports.size(), 2);
    EXPECT_TRUE(Reports[1].contains("это не обычный файл")) << Reports[1].toStdString();
    // The path must still exist and still not be a regular file. Saving through a temporary file
    // that is renamed over the target would have put a picture in its place.
    EXPECT_TRUE(QFileInfo::exists("/dev/full"));
    EXPECT_FALSE(QFileInfo("/dev/full").isFile());
    // Cancelling the dialog is no failure.
    ChooseFile(QString());
    // A cancelled dialog also returns false, so the return value alone does not tell it from a
    // failure; only the unchanged number of reports does.
    EXPECT_FALSE(Projection().SaveSnapshot());
    EXPECT_EQ(Reports.size(), 2);
    Tick(); // the window carries on
}

TEST_F(MainUnitZoomTest, SnapshotItemsStandBeforeQuitInTheFileMenu) {
    const QList<QAction*> Items = Form->Menu->File->actions();
    ASSERT_FALSE(Items.isEmpty());
    EXPECT_EQ(Items.back(), Form->Menu->Quit);
    EXPECT_LT(Items.indexOf(Projection().SaveSnapshotAction), Items.indexOf(Form->Menu->Quit));
    EXPECT_EQ(Projection().SaveSnapshotAction->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    EXPECT_EQ(Projection().CopySnapshotAction->shortcut(),
              QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    EXPECT_EQ(Projection().FullScreenAction->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(Projection().ZoomActions[1]->text(), "150 %");
}

// «Масштаб» is made from the zoom steps: one checkable item per step, in their order, each
// choosing its own step and checked alone.
TEST_F(MainUnitZoomTest, TheZoomMenuHasOneItemPerZoomStep) {
    // Room for the largest step, whatever the steps are.
    SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 8000, 6000); });
    // The menu is reached through the first object the action was added to. If the action were
    // first added to something other than the menu, the cast would give null and the check below
    // would stop the test.
    QMenu* Menu = Projection().ZoomActions[0]->associatedObjects().isEmpty()
                      ? nullptr
                      : qobject_cast<QMenu*>(Projection().ZoomActions[0]->associatedObjects()[0]);
    ASSERT_NE(Menu, nullptr);
    QList<QAction*> Levels;
    // The zoom steps are the items ahead of the first separator; what follows it belongs to other
    // commands.
    for (QAction* Item : Menu->actions()) {
        if (Item->isSeparator()) {
            break;
        }
        Levels << Item;
    }
    ASSERT_EQ(Levels.size(), static_cast<qsizetype>(std::size(ZoomSteps)));
    for (std::size_t I = 0; I < std::size(ZoomSteps); ++I) {
        SCOPED_TRACE(ZoomSteps[I]);
        EXPECT_EQ(Levels[I], Projection().ZoomActions[I]);
        EXPECT_EQ(Levels[I]->text(), QStringLiteral("%1 %").arg(qRound(ZoomSteps[I] * 100)));
        // The help page must name the same steps, so a new entry in ZoomSteps needs its percentage
        // there too.
        EXPECT_TRUE(THelpWindow::PageHtml({}).contains(
            QStringLiteral("%1&nbsp;%").arg(qRound(ZoomSteps[I] * 100))));
        Levels[I]->trigger();
        EXPECT_EQ(Projection().Zoom(), ZoomSteps[I]);
        for (std::size_t J = 0; J < std::size(ZoomSteps); ++J) {
            EXPECT_EQ(Levels[J]->isChecked(), I == J);
        }
    }
}

} // namespace

namespace {

// The width of the first run of columns that differ from the background at the top-left
// corner: a check box's indicator, left of its caption.
int FirstDrawnRun(const QImage& Image) {
    // Assumes the corner pixel is plain background. If nothing is drawn, both loops run to the
    // right edge and the result is 0.
    const int Background = qGray(Image.pixel(0, 0));
    const auto Drawn = [&](int X) {
        for (int Y = 0; Y < Image.height(); ++Y) {
            // A column counts as drawn if a single pixel differs by more than 12 grey levels,
            // which leaves out faint shading.
            if (std::abs(qGray(Image.pixel(X, Y)) - Background) > 12) {
                return true;
            }
        }
        return false;
    };
    int X = 0;
    // The bound is tested before Drawn(X), which would otherwise read a pixel outside the image.
    while (X < Image.width() && !Drawn(X)) {
        ++X;
    }
    const int First = X;
    while (X < Image.width() && Drawn(X)) {
        ++X;
    }
    return X - First;
}

// Check and radio indicators and scroll bars grow with the text: a 13-pixel box beside text at
// twice the size is hard to see on a projector. At 100 % they are the style's own.
TEST_F(MainUnitZoomTest, IndicatorsAndScrollBarsFollowTheZoom) {
    Form->show();
    const int Plain = Form->AutoSpeed->style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const int Bar = Form->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const int Drawn = FirstDrawnRun(Form->AutoSpeed->grab().toImage());
    // Makes sure that the run measured really is the indicator, give or take a two-pixel margin,
    // before it serves as the reference for the zoomed runs.
    ASSERT_GE(Drawn, Plain - 2);
    // Going from 2 down to 1.5 shows that the metrics are scaled from the style's own values and
    // not from the last zoom: a 13-pixel box becomes 26 and then qRound(19.5) = 20, not 39.
    for (const qreal Zoom : {2.0, 1.5}) {
        Projection().SetZoom(Zoom);
        ASSERT_EQ(Projection().Zoom(), Zoom);
        EXPECT_EQ(Form->AutoSpeed->style()->pixelMetric(QStyle::PM_IndicatorWidth),
                  qRound(Plain * Zoom));
        EXPECT_EQ(Form->style()->pixelMetric(QStyle::PM_ScrollBarExtent), qRound(Bar * Zoom));
        const QImage Image = Form->AutoSpeed->grab().toImage();
        const int Run = FirstDrawnRun(Image);
        // grab() returns device pixels, hence the pixel ratio. Two pixels of tolerance cover the
        // rounding and softened edges.
        EXPECT_NEAR(Run, Drawn * Zoom * Image.devicePixelRatio(), 2) << Zoom;
    }
    // Back at 1 both the metric and the drawn width must match the first measurements exactly,
    // with no tolerance.
    Projection().SetZoom(1);
    EXPECT_EQ(Form->AutoSpeed->style()->pixelMetric(QStyle::PM_IndicatorWidth), Plain);
    EXPECT_EQ(FirstDrawnRun(Form->AutoSpeed->grab().toImage()), Drawn);
}

} // namespace
