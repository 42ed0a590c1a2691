// The recording's mark in the scene, «Контрастные цвета», and windows that fit the screen.
#include "ProjectionTestSupport.h"

#include "platform/Colors.h"
#include "ui/chart/GraphUnit.h"
#include "ui/cycle/CycleWindow.h"
#include "ui/main/Readouts.h"
#include "ui/recording/DataRecording.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCoreApplication>
#include <QLineSeries>
#include <QMenu>
#include <QRadioButton>
#include <QValueAxis>

#include <map>

namespace {

// Drives a main form tick by tick and checks what it shows: the recording mark, the high-contrast
// colours and the fit of its windows to the screen. The fixtures build on ProjectionTest and steer
// the form through Projection(). Colour checks turn an image into a count of pixels per colour
// with Colours, which Brightest and AtLeast then read. TContrast and Settings hold state outside
// any one form, so tests that change them depend on the order of switching, storing and building a
// second form.
QColor Colour(TColor C) { return QColor(ToQRgb(C)); }

class ProjectionScreenTest_RecordingMark : public ProjectionTest {
protected:
    // The path is handed to the seam before the toggle, which needs it to start. A failed ASSERT
    // here leaves only this helper, and the calling test runs on.
    void StartRecording() {
        TUserFilesSeams::ChooseFile(Folder.filePath("rec.csv"));
        Projection().ToggleRecording();
        ASSERT_TRUE(Projection().Recorder().Recording());
    }
    // Red pixels of the client area inside the mark's place.
    int RedInMark() {
        const QImage Shot = Form->ClientArea->grab().toImage();
        // The mark's corner is mapped into ClientArea, the widget that was grabbed, so its
        // coordinates index the shot directly as long as one widget pixel is one image pixel.
        const QRect Mark(Projection().RecordingMark->mapTo(Form->ClientArea, QPoint(0, 0)),
                         Projection().RecordingMark->size());
        int Red = 0;
        // QRect's bottom() and right() are the last row and column inside, hence <=: a top of 10
        // and a height of 14 give rows 10 to 23.
        for (int Y = Mark.top(); Y <= Mark.bottom(); ++Y) {
            for (int X = Mark.left(); X <= Mark.right(); ++X) {
                const QRgb P = Shot.pixel(X, Y);
                // The condition adds 0 or 1. Pure red (255, 0, 0) counts; white does not, because
                // its green and blue are too high.
                Red += qRed(P) > 200 && qGreen(P) < 100 && qBlue(P) < 100;
            }
        }
        return Red;
    }
};

TEST_F(ProjectionScreenTest_RecordingMark, WithoutARecordingEveryPixelIsAsBefore) {
    TMainForm Plain;
    Plain.Timer->SetEnabled(false);
    // The recording starts and stops before either form is ticked, so both forms then go through
    // the same five frames.
    StartRecording();
    Projection().ToggleRecording(); // and stopped again
    for (TMainForm* F : {Form.get(), &Plain}) {
        // Seeded anew for each form; otherwise the second would carry on the first one's random
        // sequence and the images could differ for that reason alone.
        RandSeed(9);
        for (int I = 0; I < 5; ++I) {
            F->TimerTimer(F->Timer, 0);
        }
    }
    EXPECT_FALSE(Projection().RecordingMark->isVisible());
    EXPECT_EQ(Form->ClientArea->grab().toImage(), Plain.ClientArea->grab().toImage());
}

TEST_F(ProjectionScreenTest_RecordingMark,
       ARecordingShowsARedMarkInTheSceneAtEveryZoomAndInFullScreen) {
    Form->show();
    Tick();
    StartRecording();
    EXPECT_FALSE(Projection().RecordingMark->isHidden());
    for (const qreal Zoom : {1.0, 1.5, 2.0}) {
        Projection().SetZoom(Zoom);
        Tick();
        const QRect Mark = Projection().RecordingMark->geometry();
        EXPECT_TRUE(QRect(QPoint(0, 0), Form->MainScreen->size()).contains(Mark)) << Zoom;
        // The mark's area grows with the square of the zoom, and so does the threshold: 20, 45 and
        // 80 pixels.
        EXPECT_GT(RedInMark(), 20 * Zoom * Zoom) << Zoom;
        Keep(Form->ClientArea->grab().toImage(), QString("mark-%1").arg(qRound(Zoom * 100)));
    }
    Projection().SetFullScreen(true);
    Tick();
    EXPECT_TRUE(Projection().RecordingMark->isVisible());
    EXPECT_GT(RedInMark(), 20);
    Keep(Form->grab().toImage(), "mark-fullscreen");
    Projection().SetFullScreen(false);
    Projection().ToggleRecording();
    EXPECT_TRUE(Projection().RecordingMark->isHidden());
    // A hidden widget keeps its geometry, so RedInMark still scans the place where the mark was.
    EXPECT_EQ(RedInMark(), 0);
}

TEST_F(ProjectionScreenTest_RecordingMark, TheMarksCornerOfTheSceneHoldsNothingElse) {
    // The widget's geometry is used below as scene pixel coordinates without scaling, which holds
    // only at a zoom of 1.
    const QRect Mark = Projection().RecordingMark->geometry();
    for (int I = 0; I < 600; ++I) {
        Tick();
        // Every twentieth tick is examined, 30 frames from tick 0 to tick 580, while the engine
        // still runs through all 600.
        if (I % 20 != 0) {
            continue;
        }
        const QImage& Scene = Form->MainScreen->Presented();
        for (int Y = Mark.top(); Y <= Mark.bottom(); ++Y) {
            for (int X = Mark.left(); X <= Mark.right(); ++X) {
                ASSERT_EQ(Scene.pixel(X, Y), qRgb(0, 0, 0)) << X << "," << Y << " tick " << I;
            }
        }
    }
}

TEST_F(ProjectionScreenTest_RecordingMark, TheMarkIsInTheChosenLanguage) {
    StartRecording();
    const QString Russian = Projection().RecordingMark->text();
    EXPECT_TRUE(Russian.contains(QString::fromUtf8("запись")));
    Projection().ToggleRecording();
}

// The colours of the pixels inside Area, by how many pixels show each.
std::map<QRgb, int> Colours(const QImage& Image, const QRect& Area) {
    std::map<QRgb, int> Count;
    for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
        for (int X = Area.left(); X <= Area.right(); ++X) {
            // Alpha is forced to opaque so that only the colour decides: 0x00000000 becomes
            // 0xFF000000, equals qRgb(0, 0, 0) and is left out. An empty result therefore means
            // that nothing but black was found.
            const QRgb P = Image.pixel(X, Y) | 0xFF000000u;
            if (P != qRgb(0, 0, 0)) {
                ++Count[P];
            }
        }
    }
    return Count;
}

// The brightest colour: text's edges are blended with black, its inked pixels are not.
QRgb Brightest(const std::map<QRgb, int>& Count) {
    // QColor ignores the alpha of a plain QRgb, so 0 stands for black, the lowest start. An empty
    // count returns this 0.
    QRgb Best = 0;
    for (const auto& [P, N] : Count) {
        if (TContrast::Ratio(QColor(P), Qt::black) > TContrast::Ratio(QColor(Best), Qt::black)) {
            Best = P;
        }
    }
    return Best;
}

// How many pixels are at least Ratio : 1 against black.
int AtLeast(const std::map<QRgb, int>& Count, qreal Ratio) {
    int Pixels = 0;
    for (const auto& [P, N] : Count) {
        // Adds the number of pixels, not of colours, so one colour seen 40 times weighs 40.
        Pixels += TContrast::Ratio(QColor(P), Qt::black) >= Ratio ? N : 0;
    }
    return Pixels;
}

class ProjectionScreenTest_Contrast : public ProjectionTest {
protected:
    // Sets the speed and the seed before the first tick, so two fresh forms given the same Run can
    // be compared pixel by pixel.
    void Run(TMainForm& F) {
        F.Speed->setValue(100);
        RandSeed(31);
        for (int I = 0; I < 40; ++I) { // past calibration: the PV diagram is drawn too
            F.TimerTimer(F.Timer, 0);
        }
    }
};

TEST_F(ProjectionScreenTest_Contrast, OffByDefaultAndRemembered) {
    EXPECT_FALSE(Projection().ContrastAction->isChecked());
    EXPECT_FALSE(TContrast::On());
    EXPECT_TRUE(Form->Menu->View->actions().contains(Projection().ContrastAction));
    Projection().ContrastAction->trigger();
    EXPECT_TRUE(TContrast::On());
    // The fallback is the opposite of the expected value, here and at the end of the test, so a
    // key that was never written fails the check.
    EXPECT_TRUE(Settings::Value("view/contrast", false).toBool());
    // Clears the shared switch but leaves the stored setting, so the next form can only turn
    // contrast on from what was stored.
    TContrast::Set(false);
    TMainForm Next;
    EXPECT_TRUE(Next.Projection->ContrastAction->isChecked());
    EXPECT_TRUE(TContrast::On());
    Next.Projection->ContrastAction->trigger();
    EXPECT_FALSE(Settings::Value("view/contrast", true).toBool());
}

TEST_F(ProjectionScreenTest_Contrast, ReadoutsTracesAndLegendsAreAtLeastSevenToOneAgainstBlack) {
    Projection().ContrastAction->setChecked(true);
    Run(*Form);
    ASSERT_FALSE(Form->FCalibrating);
    const QImage& Scene = Form->MainScreen->Presented();
    Keep(Form->ClientArea->grab().toImage(), "contrast-on");
    const QColor Black(0, 0, 0);
    // Areas are x, y, width and height in scene pixels. The readouts' area starts 2 above
    // ReadoutsTop() and its height adds those 2 back, so it ends just before ReadoutsBottom(). The
    // traces' Drawn is not read, as they take the EveryPixel branch.
    const struct {
        const char* What;
        QRect Area;
        TColor Drawn;
        bool EveryPixel; // lines are drawn without smoothing; text's edges are blended
    } Regions[] = {{"readouts",
                    {ReadoutX, ReadoutsTop() - 2, 150, ReadoutsBottom() - ReadoutsTop() + 2},
                    clContrastReadout,
                    false},
                   {"piston legend", {250, 255, 150, 14}, clContrastPiston, false},
                   {"temperature legend", {250, 270, 150, 14}, clContrastTemperature, false},
                   {"traces", {251, 140, 145, 99}, 0, true}};
    for (const auto& R : Regions) {
        const auto Count = Colours(Scene, R.Area);
        // Without this, an area where nothing was drawn would pass the per-pixel loop unchecked.
        ASSERT_FALSE(Count.empty()) << R.What;
        if (R.EveryPixel) {
            for (const auto& [P, N] : Count) {
                EXPECT_GE(TContrast::Ratio(QColor(P), Black), 7) << R.What << " " << std::hex << P;
            }
        } else {
            // The text's inked pixels are its colour, and a legible share of it is at 7 : 1.
            const QRgb Top = Brightest(Count);
            // The three channel differences are summed: one step off in each channel passes, four
            // steps in a single channel do not.
            EXPECT_LE(std::abs(qRed(Top) - GetRValue(R.Drawn)) +
                          std::abs(qGreen(Top) - GetGValue(R.Drawn)) +
                          std::abs(qBlue(Top) - GetBValue(R.Drawn)),
                      3)
                << R.What;
            EXPECT_GE(TContrast::Ratio(QColor(Brightest(Count)), Black), 7) << R.What;
            EXPECT_GT(AtLeast(Count, 7), 30) << R.What;
        }
    }
    for (const auto& [P, N] : Colours(Form->PV->Presented(), Form->PV->Presented().rect())) {
        EXPECT_GE(TContrast::Ratio(QColor(P), Black), 7) << "PV " << std::hex << P;
    }
}

TEST_F(ProjectionScreenTest_Contrast, OffAgainEveryPixelIsAsSpecified) {
    TMainForm Plain;
    Plain.Timer->SetEnabled(false);
    Projection().ContrastAction->setChecked(true);
    Tick(3);
    Projection().ContrastAction->setChecked(false);
    // A new form replaces the one already ticked three times, so both runs start from tick 0. It
    // is built after contrast went off again, and so takes up the stored off state.
    Form = std::make_unique<TMainForm>();
    Form->Timer->SetEnabled(false);
    Run(*Form);
    Run(Plain);
    EXPECT_EQ(Form->MainScreen->Presented(), Plain.MainScreen->Presented());
    EXPECT_EQ(Form->PV->Presented(), Plain.PV->Presented());
    const QImage& Scene = Plain.MainScreen->Presented();
    // Compared exactly, alpha included, which works because Colours makes every key opaque.
    EXPECT_EQ(Brightest(Colours(Scene, {250, 8, 150, 122})), ToQRgb(clGreen));
}

TEST_F(ProjectionScreenTest_Contrast, TheChartsSeriesAndGridAreAtLeastFourAndAHalfToOne) {
    TGraphForm Chart;
    Chart.show();
    Chart.Cmp->setChecked(true);
    // Read before contrast goes on and used for the ratios after it, so the checks rely on the
    // same background in both modes.
    const QColor Wall = Chart.Chart1->chart()->plotAreaBackgroundBrush().color();
    EXPECT_EQ(Chart.DataSeries->pen().color(), Colour(clRed));
    // The chart is already open, and its pens are read straight after this call, so the switch has
    // to reach existing charts at once.
    TContrast::Set(true);
    QChart* Plot = Chart.Chart1->chart();
    for (QAbstractSeries* Series : Plot->series()) {
        // The cast gives null for any other kind of series, so every series in this chart must be
        // a QLineSeries.
        const QColor Line = qobject_cast<QLineSeries*>(Series)->pen().color();
        EXPECT_GE(TContrast::Ratio(Line, Wall), 4.5) << Series->name().toStdString();
    }
    for (QAbstractAxis* Axis : Plot->axes()) {
        EXPECT_GE(TContrast::Ratio(Axis->gridLinePen().color(), Wall), 4.5);
    }
    // The model's line is drawn in that colour, once the chart has laid itself out.
    QCoreApplication::processEvents();
    const QImage Shot = Chart.Chart1->grab().toImage();
    const QRgb Model = Chart.DataSeries->pen().color().rgb();
    // count() on a map is 0 or 1, so this asks whether the exact colour appears at all, not how
    // often.
    EXPECT_GT(Colours(Shot, Shot.rect()).count(Model), 0u);
    Keep(Chart.grab().toImage(), "chart-contrast");
    TContrast::Set(false);
    EXPECT_EQ(Chart.DataSeries->pen().color(), Colour(clRed));
    Chart.hide();
}

class ProjectionScreenTest_Fit : public ProjectionTest {};

TEST_F(ProjectionScreenTest_Fit, TheLargestStoredOrSmallerZoomThatFitsTheScreenIsShown) {
    // Both dimensions limit the zoom. 1280 x 1024 shows 2, yet the wider 1300 x 650 falls back to
    // 1 because of its height.
    const struct {
        QSize Screen;
        qreal Wanted, Shown;
    } Cases[] = {{{1920, 1080}, 2, 2},    {{1280, 1024}, 2, 2}, {{1024, 768}, 2, 1.5},
                 {{1024, 768}, 1.5, 1.5}, {{800, 600}, 2, 1},   {{800, 600}, 1.5, 1},
                 {{800, 600}, 1, 1},      {{1300, 650}, 2, 1}};
    for (const auto& C : Cases) {
        SetScreen(QRect(QPoint(0, 0), C.Screen));
        Projection().SetZoom(C.Wanted);
        EXPECT_EQ(Projection().Zoom(), C.Shown) << C.Screen.width() << " " << C.Wanted;
        // The wanted zoom is kept and stored unreduced; only Zoom() is fitted. On 1024 x 768 a
        // wish for 2 shows 1.5, stores 2, and the note mentions 200.
        EXPECT_EQ(Projection().WantedZoom(), C.Wanted);
        EXPECT_EQ(Settings::Value("view/zoom", 0).toDouble(), C.Wanted);
        EXPECT_EQ(Projection().FitNote->isVisible(), C.Shown < C.Wanted);
        if (C.Shown < C.Wanted) {
            EXPECT_TRUE(
                Projection().FitNote->text().contains(QString::number(qRound(C.Wanted * 100))));
        }
        const QSize Window = Form->size();
        EXPECT_LE(Window.width(), C.Screen.width());
        EXPECT_LE(Window.height(), C.Screen.height());
    }
}

TEST_F(ProjectionScreenTest_Fit, AtStartUpTheStoredZoomIsFittedAndKeptForALargerScreen) {
    Settings::SetValue("view/zoom", 2.0);
    SetScreen(QRect(0, 0, 1024, 768));
    TMainForm Next;
    Next.Projection->RestoreSettings();
    EXPECT_EQ(Next.Projection->Zoom(), 1.5);
    EXPECT_TRUE(Next.Projection->FitNote->isVisible());
    // Fitting must not overwrite the stored 2, or the larger screen below would come up at 1.5.
    EXPECT_EQ(Settings::Value("view/zoom", 0).toDouble(), 2);
    SetScreen(QRect(0, 0, 1920, 1080));
    Next.Projection->RestoreSettings();
    EXPECT_EQ(Next.Projection->Zoom(), 2);
    EXPECT_FALSE(Next.Projection->FitNote->isVisible());
}

TEST_F(ProjectionScreenTest_Fit, TheWindowIsMovedBackOntoTheScreen) {
    SetScreen(QRect(0, 0, 1024, 768));
    Form->show();
    // From here only 424 x 368 pixels remain to the screen's right and bottom edges, so a larger
    // window has to be moved to fit.
    Form->move(600, 400);
    Projection().SetZoom(1.5);
    EXPECT_TRUE(Screen.contains(Form->frameGeometry())) << Form->frameGeometry().x();
}

class ProjectionScreenTest_CyclePlacement : public ProjectionTest {
protected:
    void SetUp() override {
        ProjectionTest::SetUp();
        Cycle = InstallCycleWindow(*Form);
        // The handler uses Cycle through the fixture, so the zoom must not change once TearDown
        // has released the window.
        Projection().OnZoomChanged([this](qreal Zoom) { Cycle->SetZoom(Zoom); });
        Form->show();
        Form->move(Screen.topLeft());
        Cycle->Open();
    }
    void TearDown() override {
        // The cycle window was installed on the form, so it goes before the base fixture is torn
        // down.
        Cycle.reset();
        ProjectionTest::TearDown();
    }
    // Beside the main window where that fits, and wholly on the screen in any case.
    void ExpectPlaced(const char* When) {
        const QRect Main = Form->frameGeometry();
        const QRect Own = Cycle->frameGeometry();
        EXPECT_TRUE(Screen.contains(Own)) << When << " " << Own.x() << "+" << Own.width();
        // right() is the last column inside, so adding 9 leaves a gap of 8. A main window 660 wide
        // at x 0 ends at 659 and the cycle window starts at 668; if 300 wide, it needs a screen of
        // at least 968.
        if (Main.right() + 9 + Own.width() <= Screen.right() + 1) {
            EXPECT_EQ(Own.left(), Main.right() + 9) << When;
            EXPECT_FALSE(Own.intersects(Main)) << When;
        }
    }
    std::unique_ptr<TCycleWindow> Cycle;
};

TEST_F(ProjectionScreenTest_CyclePlacement,
       AfterEveryZoomAndLeavingFullScreenItIsBesideOrOnTheScreen) {
    for (const QRect& Area : {QRect(0, 0, 1920, 1080), QRect(0, 0, 1024, 768)}) {
        SetScreen(Area);
        Form->move(Screen.topLeft());
        // The zoom goes up and back down, so placement is checked after the main window shrinks as
        // well as after it grows.
        for (const qreal Zoom : {1.0, 2.0, 1.5, 1.0}) {
            Projection().SetZoom(Zoom);
            ExpectPlaced("zoom");
            Keep(Cycle->grab().toImage(),
                 QString("cycle-%1-%2").arg(Area.width()).arg(qRound(Zoom * 100)));
        }
        Projection().SetFullScreen(true);
        Projection().SetFullScreen(false);
        ExpectPlaced("full screen left");
    }
}

// Only containment is checked, since there may be no room beside the main window and the two may
// then overlap.
TEST_F(ProjectionScreenTest_CyclePlacement, OnAScreenToNarrowForBothItStaysWhollyOnIt) {
    SetScreen(QRect(0, 0, 900, 700));
    Projection().SetZoom(1);
    const QRect Own = Cycle->frameGeometry();
    EXPECT_TRUE(Screen.contains(Own)) << Own.x() << "+" << Own.width();
}

} // namespace
