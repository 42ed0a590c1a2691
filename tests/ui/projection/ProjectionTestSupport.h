#pragma once

// A main window with its settings in a folder of the test's own, a screen of a size the test
// chooses, and no dialogs; every seam is put back when the test ends.

#include "MainUnitTestSupport.h"
#include "UserFilesSeams.h"

#include "support/SettingsFileScope.h"
#include "ui/common/Settings.h"
#include "ui/projection/Contrast.h"
#include "ui/projection/ProjectionActions.h"
#include "ui/projection/Zoom.h"

#include <QDir>
#include <QImage>
#include <QRect>
#include <QTemporaryDir>

class ProjectionTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        SetScreen(QRect(0, 0, 1920, 1080));
        MainFormTest::SetUp();
    }
    void TearDown() override {
        MainFormTest::TearDown();
        SetAvailableAreaSource(nullptr);
        SetApplicationZoom(1);
        TContrast::Set(false);
    }
    // Every window's available area is Area from now on.
    void SetScreen(const QRect& Area) {
        Screen = Area;
        SetAvailableAreaSource([this](const QWidget&) { return Screen; });
    }
    TProjectionActions& Projection() { return *Form->Projection; }

    // Writes Image as Name.png into the folder CARB_SCREENSHOT_DIR names, when it names one:
    // pictures to look at, never written unless asked for.
    static void Keep(const QImage& Image, const QString& Name) {
        const QString Dir = qEnvironmentVariable("CARB_SCREENSHOT_DIR");
        if (!Dir.isEmpty()) {
            Image.save(QDir(Dir).filePath(Name + ".png"));
        }
    }

    TUserFilesSeams Seams;
    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    QRect Screen;
};
