// The lab panel zoomed before it was ever laid out (the program started at a zoom, the panel
// opened later at another): its texts still fill the panel, the scroll area placing its
// viewport itself.
#include "support/SettingsFileScope.h"
#include "ui/labs/LabPanel.h"
#include "ui/projection/Zoom.h"

#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

TEST(LabZoomTest, APanelZoomedBeforeItWasLaidOutKeepsItsTextsInSight) {
    QTemporaryDir Store;
    TSettingsFileScope Scope{Store.filePath("settings.ini")};
    // Held as the workspace holds a panel: in a scroll area of a window, at a size of its own.
    QWidget Window;
    auto* Layout = new QVBoxLayout(&Window);
    auto* Dock = new QScrollArea(&Window);
    Layout->addWidget(Dock);
    auto* Panel = new TLabPanel(TLabSources{});
    Dock->setWidget(Panel);
    Panel->resize(600, 500);
    ApplyZoom(&Window, 1.5); // at start-up: the panel not laid out yet
    QString Error;
    ASSERT_TRUE(
        Panel->OpenFile(QStringLiteral(CARB_SOURCE_DIR "/labs/strokes-pv.carb-lab"), Error));
    Window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
    auto* Scroll = Panel->findChild<QScrollArea*>();
    ASSERT_NE(Scroll, nullptr);
    // On the last step the texts ask for more than the panel's height: a scroll bar too.
    Panel->GoToStep(3);
    QApplication::processEvents();
    QWidget* Bar = Scroll->verticalScrollBar()->parentWidget();
    const QRect Laid = Scroll->viewport()->geometry();
    const QRect BarLaid = Bar->geometry();
    ASSERT_GT(Laid.height(), 200);
    ASSERT_TRUE(Bar->isVisible());
    ASSERT_GT(BarLaid.height(), 200);
    // The lesson's panels refit the zoom as the lab opens; the panel keeps its size, so its
    // scroll area is not resized and does not lay its viewport out again.
    ApplyZoom(&Window, 1.0);
    EXPECT_EQ(Scroll->viewport()->geometry(), Laid);
    EXPECT_EQ(Bar->geometry(), BarLaid);
}

} // namespace
