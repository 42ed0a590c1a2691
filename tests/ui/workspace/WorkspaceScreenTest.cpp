// «Урок» on a real X server under a window manager (tests/app/x11-workspace.sh starts one):
// the workspace with every panel open lies on the screen with its frame, no panel covers the
// client area, and full screen fills the screen. Skipped elsewhere.
#include "app/Workspace.h"

#include "LanguageTestSupport.h"

#include "support/TestOutput.h"

#include <QDockWidget>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QTest>

#include <cstdio>

namespace {

class WorkspaceScreenTest : public LanguageTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("CARB_REAL_SCREEN") != "1") {
            GTEST_SKIP() << "only under x11-workspace.sh";
        }
        LanguageTest::SetUp();
    }
    TWorkspace& Space() { return *Windows.Workspace; }

    // The client area, its menu bar and the docked panels, in screen coordinates.
    QList<QRect> Used() const {
        QList<QRect> Parts;
        const auto OnScreen = [](const QWidget& W) {
            return QRect(W.mapToGlobal(QPoint(0, 0)), W.size());
        };
        Parts << OnScreen(*Main->ClientArea) << OnScreen(*Main->Menu->Bar);
        for (const QString& Id : TWorkspace::PanelIds()) {
            const QDockWidget* Dock = Windows.Workspace->Panel(Id);
            if (Dock->isVisible()) {
                Parts << OnScreen(*Dock);
            }
        }
        return Parts;
    }
};

qint64 Area(const QRegion& Region) {
    qint64 Sum = 0;
    for (const QRect& R : Region) {
        Sum += qint64(R.width()) * R.height();
    }
    return Sum;
}

TEST_F(WorkspaceScreenTest, LessonLayoutLiesOnTheScreenAndFullScreenFillsIt) {
    const QRect Screen = QGuiApplication::primaryScreen()->geometry();
    const QRect Available = QGuiApplication::primaryScreen()->availableGeometry();
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        const char* Code = Language == TLanguage::Russian ? "ru" : "en";
        Main->Projection->SetZoom(2);
        ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
        Space().show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Space()));
        for (const QString& Id : TWorkspace::PanelIds()) {
            Space().SetPanelOpen(Id, true);
        }
        Space().Panel("cycle")->raise();
        // The window manager's frame arrives after the window is shown.
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Space().frameGeometry() != Space().geometry(); }, 10000))
            << Code << " SpaceframeGeometry  Spacegeometry";
        Main->Projection->Refit();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return Available.contains(Space().frameGeometry()); }, 10000))
            << Code << " AvailablecontainsSpaceframeGeometry";
        // The layout follows the frame the window manager gave.
        QTRY_VERIFY_WITH_TIMEOUT(Space().rect().contains(Space().Panel("cycle")->geometry()),
                                 10000);
        const QRect Client(Main->ClientArea->mapToGlobal(QPoint(0, 0)), Main->ClientArea->size());
        for (const QString& Id : TWorkspace::PanelIds()) {
            const QDockWidget* Dock = Space().Panel(Id);
            EXPECT_FALSE(QRect(Dock->mapToGlobal(QPoint(0, 0)), Dock->size()).intersects(Client))
                << Code << " " << Id.toStdString();
        }
        const QRect Frame = Space().frameGeometry();
        std::printf("%s %dx%d: zoom %d %%, frame %d,%d %dx%d, client %d,%d %dx%d\n", Code,
                    Screen.width(), Screen.height(), qRound(Main->Projection->Zoom() * 100),
                    Frame.x(), Frame.y(), Frame.width(), Frame.height(), Client.x(), Client.y(),
                    Client.width(), Client.height());
        Space().grab().save(TestOutputPath(QStringLiteral("workspace-lesson-%1.png").arg(Code)));

        Main->Projection->SetFullScreen(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Space().geometry() == Screen; }, 10000))
            << Code << " full screen " << Space().geometry().width() << "x"
            << Space().geometry().height() << " max " << Space().maximumWidth() << " min "
            << Space().minimumSizeHint().width() << "x" << Space().minimumSizeHint().height()
            << " main " << Main->width() << " max " << Main->maximumWidth() << " mainmin "
            << Main->minimumSizeHint().height() << " docks "
            << Space().Panel("cycle")->minimumSizeHint().height() << " "
            << Space().Panel("journal")->minimumSizeHint().height() << " "
            << Space().Panel("help")->minimumSizeHint().height() << " "
            << Space().Panel("cycle")->widget()->minimumSizeHint().height() << " "
            << Space().Panel("cycle")->widget()->minimumSize().height();
        // The layout follows the full screen's size; no panel covers the enlarged client area,
        // which lies whole in the main window.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return Space().rect().contains(Space().Panel("cycle")->geometry()); }, 10000))
            << Code << " SpacerectcontainsSpacePanelcyclegeometry";
        const QRect Big(Main->ClientArea->mapToGlobal(QPoint(0, 0)), Main->ClientArea->size());
        EXPECT_TRUE(QRect(Main->mapToGlobal(QPoint(0, 0)), Main->size()).contains(Big)) << Code;
        for (const QString& Id : TWorkspace::PanelIds()) {
            const QDockWidget* Dock = Space().Panel(Id);
            EXPECT_FALSE(QRect(Dock->mapToGlobal(QPoint(0, 0)), Dock->size()).intersects(Big))
                << Code << " full screen " << Id.toStdString();
        }
        QRegion Covered;
        for (const QRect& Part : Used()) {
            Covered += Part.intersected(Screen);
        }
        const double Fill = double(Area(Covered)) / (qint64(Screen.width()) * Screen.height());
        std::printf("%s full screen: zoom %.3f, client %dx%d, filled %.1f %%\n", Code,
                    Main->Projection->Zoom(), Main->ClientArea->width(), Main->ClientArea->height(),
                    Fill * 100);
        EXPECT_GE(Fill, 0.95) << Code;
        Space().grab().save(
            TestOutputPath(QStringLiteral("workspace-fullscreen-%1.png").arg(Code)));
        Main->Projection->SetFullScreen(false);
        // Back in the window, whole on the screen at the zoom it had.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return Available.contains(Space().frameGeometry()) &&
                       Space().rect().contains(Space().Panel("cycle")->geometry());
            },
            10000))
            << Code << " after full screen";
        EXPECT_EQ(Main->ClientArea->size(), QSize(617, 425)) << Code;
        ASSERT_TRUE(Space().SetLayout(TWorkspace::WindowsLayout));
    }
}

} // namespace
