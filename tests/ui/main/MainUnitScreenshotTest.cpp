// Pictures of the running window in each stroke, for the documentation and for a look by eye.
// They land in the test's working folder as mainform-<stroke>.png.
#include "MainUnitTestSupport.h"

#include "support/TestOutput.h"

#include <QImage>
#include <QPixmap>

namespace {

class MainUnitScreenshotTest : public MainFormTest {};

TEST_F(MainUnitScreenshotTest, ScreenshotsOfEachStrokeAfterCalibration) {
    Form->show();
    Form->Speed->setValue(13);
    while (Form->FCalibrating) {
        Tick();
    }
    const char* Names[] = {"none", "intake", "compression", "power", "exhaust"};
    for (TStroke Stroke : {stIntake, stCompression, stPower, stExhaust}) {
        ASSERT_TRUE(TickUntil(Stroke));
        Tick(3); // a little into the stroke, so the spark and flames show it
        const QImage Picture = Form->ClientArea->grab().toImage();
        ASSERT_EQ(Picture.size(), Form->ClientArea->size());
        // The scene's surface is what the window shows at its place.
        const QImage Scene = Picture.copy(8, 8, 400, 400).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(Scene, Form->MainScreen->Presented().convertToFormat(QImage::Format_RGB32));
        EXPECT_TRUE(Picture.save(TestOutputPath(QString("mainform-%1.png").arg(Names[Stroke]))));
    }
}

} // namespace
