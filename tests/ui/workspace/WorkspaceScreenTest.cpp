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
#include <functional>

namespace {

qint64 Area(const QRegion& Region) {
    qint64 Sum = 0;
    for (const QRect& R : Region) {
        Sum += qint64(R.width()) * R.height();
    }
    return Sum;
}

class WorkspaceScreenTest : public LanguageTest {
protected:
    void SetUp() override {
        if (qEnvironmentVariable("CARB_REAL_SCREEN") != "1") {
            GTEST_SKIP() << "only under x11-workspace.sh";
        }
        LanguageTest::SetUp();
    }
    TWorkspace& Space() { return *Windows.Workspace; }

    static bool WaitFor(const std::function<bool()>& Done) { return QTest::qWaitFor(Done, 10000); }

    static QRect OnScreen(const QWidget& W) { return {W.mapToGlobal(QPoint(0, 0)), W.size()}; }

    // The layout has followed the size the window manager gave, and no panel covers the client
    // area, which lies whole in the main window.
    void CheckLaidOut(const char* Code) {
        ASSERT_TRUE(WaitFor([&] {
            return Space().rect().contains(Space().Panel("cycle")->geometry());
        })) << Code
            << " the panels lie outside the window";
        const QRect Client = OnScreen(*Main->ClientArea);
        EXPECT_TRUE(OnScreen(*Main).contains(Client)) << Code;
        for (const QString& Id : TWorkspace::PanelIds()) {
            EXPECT_FALSE(OnScreen(*Space().Panel(Id)).intersects(Client))
                << Code << " " << Id.toStdString();
        }
    }

    // In a window: wholly on the screen's available area with its frame.
    void CheckWindowed(const char* Code) {
        const QRect Available = QGuiApplication::primaryScreen()->availableGeometry();
        ASSERT_TRUE(WaitFor([&] { return Available.contains(Space().frameGeometry()); }))
            << Code << " off the screen";
        CheckLaidOut(Code);
        const QRect Frame = Space().frameGeometry();
        const QRect Client = OnScreen(*Main->ClientArea);
        std::printf("%s %dx%d: zoom %d %%, frame %d,%d %dx%d, client %d,%d %dx%d\n", Code,
                    Available.width(), Available.height(), qRound(Main->Projection->Zoom() * 100),
                    Frame.x(), Frame.y(), Frame.width(), Frame.height(), Client.x(), Client.y(),
                    Client.width(), Client.height());
    }

    // Full screen: the client area and the panels cover at least 95 % of the screen.
    void CheckFullScreen(const char* Code) {
        const QRect Screen = QGuiApplication::primaryScreen()->geometry();
        Main->Projection->SetFullScreen(true);
        ASSERT_TRUE(WaitFor([&] { return Space().geometry() == Screen; }))
            << Code << " full screen " << Space().width() << "x" << Space().height();
        CheckLaidOut(Code);
        QRegion Covered;
        for (const QRect& Part : Used()) {
            Covered += Part.intersected(Screen);
        }
        const double Fill = double(Area(Covered)) / (qint64(Screen.width()) * Screen.height());
        std::printf("%s full screen: zoom %.3f, client %dx%d, filled %.1f %%\n", Code,
                    Main->Projection->Zoom(), Main->ClientArea->width(), Main->ClientArea->height(),
                    Fill * 100);
        EXPECT_GE(Fill, 0.95) << Code;
    }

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

TEST_F(WorkspaceScreenTest, LessonLayoutLiesOnTheScreenAndFullScreenFillsIt) {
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
        ASSERT_TRUE(WaitFor([&] { return Space().frameGeometry() != Space().geometry(); }))
            << Code << " no frame";
        Main->Projection->Refit();
        CheckWindowed(Code);
        Space().grab().save(TestOutputPath(QStringLiteral("workspace-lesson-%1.png").arg(Code)));
        CheckFullScreen(Code);
        Space().grab().save(
            TestOutputPath(QStringLiteral("workspace-fullscreen-%1.png").arg(Code)));
        Main->Projection->SetFullScreen(false);
        CheckWindowed(Code);
        EXPECT_EQ(Main->ClientArea->size(), QSize(617, 425)) << Code;
        ASSERT_TRUE(Space().SetLayout(TWorkspace::WindowsLayout));
    }
}

} // namespace
