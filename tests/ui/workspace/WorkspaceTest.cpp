// The workspace: «Урок» holds the panels beside the main window's client area, at the largest
// zoom at which it all fits the screen; «Отдельные окна» gives back today's windows; the
// arrangement is remembered and a damaged one gives the default.
#include "app/Workspace.h"

#include "LanguageTestSupport.h"

#include "ui/classroom/HelpWindow.h"
#include "ui/journal/JournalWindow.h"
#include "ui/labs/LabActions.h"

#include <QComboBox>
#include <QDockWidget>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>

namespace {

class WorkspaceTest : public LanguageTest {
protected:
    void TearDown() override {
        SetAvailableAreaSource(nullptr);
        LanguageTest::TearDown();
    }

    TWorkspace& Space() { return *Windows.Workspace; }

    void OpenAllPanels() {
        // The lab with the most steps' texts, so that the lab panel asks its most of the room.
        QString Error;
        ASSERT_TRUE(Windows.Labs->Panel->OpenFile(
            QStringLiteral(CARB_SOURCE_DIR "/labs/energy-balance.carb-lab"), Error))
            << Error.toStdString();
        for (const QString& Id : TWorkspace::PanelIds()) {
            ASSERT_TRUE(Space().SetPanelOpen(Id, true)) << Id.toStdString();
        }
    }

    // The parts of the client area no panel may cover, in the workspace's coordinates: the
    // whole client area (the scene and its readouts, the track bars, the buttons) and the menu.
    QRect Covered() const {
        const QWidget& Client = *Main->ClientArea;
        const QRect Area(Client.mapTo(Windows.Workspace.get(), QPoint(0, 0)), Client.size());
        const QWidget& Bar = *Main->Menu->Bar;
        return Area.united(QRect(Bar.mapTo(Windows.Workspace.get(), QPoint(0, 0)), Bar.size()));
    }
};

struct TScreenCase {
    int Width;
    int Height;
    // Whether the panels show their windows whole; on a smaller screen they scroll in what the
    // client area leaves.
    bool Whole;
};

constexpr TScreenCase Screens[] = {
    {1024, 768, false}, {1366, 768, true}, {1920, 1080, true}, {2560, 1440, true}};

// Every screen, language and wanted zoom: no panel covers the client area, every panel has the
// room its texts ask for, and the workspace lies wholly on the screen.
TEST_F(WorkspaceTest, LessonLayoutFitsEveryScreenLanguageAndZoomWithoutCoveringTheControls) {
    for (const TScreenCase& S : Screens) {
        const QRect Screen(0, 0, S.Width, S.Height);
        SetAvailableAreaSource([Screen](const QWidget&) { return Screen; });
        for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
            ASSERT_TRUE(SetLanguage(Language));
            for (const qreal Wanted : ZoomSteps) {
                Main->Projection->SetZoom(Wanted);
                ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
                Space().show();
                OpenAllPanels();
                Space().move(Screen.topLeft());
                Main->Projection->Refit();
                const QString Where = QStringLiteral("%1x%2 %3 %4 %")
                                          .arg(S.Width)
                                          .arg(S.Height)
                                          .arg(Language == TLanguage::Russian ? "ru" : "en")
                                          .arg(qRound(Wanted * 100));
                const std::string Case = Where.toStdString();
                EXPECT_TRUE(Screen.contains(Space().frameGeometry())) << Case;
                EXPECT_EQ(Main->ClientArea->size(), QSize(617, 425) * Main->Projection->Zoom())
                    << Case;
                QStringList Places;
                for (const QString& Id : TWorkspace::PanelIds()) {
                    QDockWidget* Dock = Space().Panel(Id);
                    Dock->raise();
                    Space().layout()->activate();
                    ASSERT_TRUE(Space().IsPanelOpen(Id)) << Case << " " << Id.toStdString();
                    EXPECT_FALSE(Dock->isFloating()) << Case;
                    EXPECT_FALSE(Dock->geometry().intersects(Covered()))
                        << Case << " " << Id.toStdString();
                    const QWidget& Inside =
                        *static_cast<const QScrollArea&>(*Dock->widget()).widget();
                    EXPECT_GE(Inside.width(), Inside.minimumSizeHint().width())
                        << Case << " " << Id.toStdString();
                    EXPECT_GE(Inside.height(), Inside.minimumSizeHint().height())
                        << Case << " " << Id.toStdString();
                    if (S.Whole) {
                        const auto& Scroll = static_cast<const QScrollArea&>(*Dock->widget());
                        EXPECT_EQ(Scroll.viewport()->size(), Scroll.widget()->size())
                            << Case << " " << Id.toStdString() << " scrolls";
                    }
                    const QRect G = Dock->geometry();
                    Places << QStringLiteral("%1 %2,%3 %4x%5")
                                  .arg(Id)
                                  .arg(G.x())
                                  .arg(G.y())
                                  .arg(G.width())
                                  .arg(G.height());
                }
                const QRect W = Space().frameGeometry();
                std::printf("%s -> %d %%: window %dx%d, client %dx%d at %d,%d; %s\n", Case.c_str(),
                            qRound(Main->Projection->Zoom() * 100), W.width(), W.height(),
                            Main->ClientArea->width(), Main->ClientArea->height(), Covered().x(),
                            Covered().y(), qPrintable(Places.join("; ")));
                ASSERT_TRUE(Space().SetLayout(TWorkspace::WindowsLayout));
            }
        }
    }
}

// «Отдельные окна» gives back the separate windows as they were made: the main window a window
// of its own at its specified size, the cycle window and the journal windows of their own.
TEST_F(WorkspaceTest, SeparateWindowsComeBackFromTheLesson) {
    Main->show();
    Cycle->Open();
    EXPECT_EQ(Space().LayoutId(), TWorkspace::WindowsLayout);
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    EXPECT_EQ(Space().LayoutId(), TWorkspace::LessonLayout);
    EXPECT_FALSE(Main->isWindow());
    EXPECT_TRUE(Space().isVisible());
    EXPECT_TRUE(Space().IsPanelOpen("cycle"));
    EXPECT_FALSE(Space().IsPanelOpen("journal"));
    EXPECT_FALSE(Cycle->isWindow());
    EXPECT_TRUE(Space().LessonAction->isChecked());
    ASSERT_TRUE(Space().SetLayout(TWorkspace::WindowsLayout));
    EXPECT_TRUE(Main->isWindow());
    EXPECT_TRUE(Main->isVisible());
    EXPECT_FALSE(Space().isVisible());
    EXPECT_TRUE(Cycle->isWindow());
    EXPECT_TRUE(Cycle->isVisible());
    EXPECT_TRUE(Windows.Journal->isWindow());
    EXPECT_EQ(Main->size(), QSize(617, 425 + Main->Menu->Bar->sizeHint().height()));
    EXPECT_TRUE(Space().WindowsAction->isChecked());
    EXPECT_FALSE(Space().SetLayout("tiles"));
    EXPECT_FALSE(Space().SetPanelOpen("chart", true));
    EXPECT_FALSE(Space().IsPanelOpen("chart"));
}

// The keys and menu items open the panels as they open the windows; closing a panel closes it.
TEST_F(WorkspaceTest, KeysAndMenuItemsOpenThePanels) {
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    Space().show();
    Windows.Journal->ViewAction->trigger();
    EXPECT_TRUE(Space().IsPanelOpen("journal"));
    EXPECT_FALSE(Windows.Journal->isWindow());
    Cycle->ViewAction->trigger();
    EXPECT_TRUE(Space().IsPanelOpen("cycle"));
    Main->Classroom->HelpAction->trigger();
    EXPECT_TRUE(Space().IsPanelOpen("help"));
    EXPECT_FALSE(Main->Classroom->Help().isWindow());
    ASSERT_TRUE(Space().SetPanelOpen("journal", false));
    EXPECT_FALSE(Space().IsPanelOpen("journal"));
    EXPECT_FALSE(Settings::Read(SettingKeys::JournalWindowOpen));
    EXPECT_TRUE(Space().IsPanelOpen("cycle"));
    // Esc in the help closes its panel, as it closes the help window.
    QTest::keyClick(&Main->Classroom->Help(), Qt::Key_Escape);
    EXPECT_FALSE(Space().IsPanelOpen("help"));
    EXPECT_TRUE(Space().Panel("help")->isHidden());
    Main->Classroom->KeysAction->trigger();
    EXPECT_TRUE(Space().IsPanelOpen("help"));
}

// The help opened first in «Урок» fills its panel, its sections and text beside each other,
// also after the zoom the panel's opening refits: the zoom never places a splitter's sections.
TEST_F(WorkspaceTest, TheHelpFillsItsPanelWhenFirstOpenedInTheLesson) {
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    Space().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Space()));
    Main->Classroom->HelpAction->trigger();
    for (const qreal Zoom : {1.5, 1.0}) {
        Main->Projection->SetZoom(Zoom);
        QCoreApplication::processEvents();
        THelpWindow& Help = Main->Classroom->Help();
        ASSERT_FALSE(Help.isWindow());
        const QRect Text = Help.Browser->geometry();
        const QRect Sections = Help.Sections->geometry();
        const QWidget* Split = Help.Browser->parentWidget();
        EXPECT_EQ(Text.height(), Split->height()) << Zoom;
        EXPECT_EQ(Sections.height(), Split->height()) << Zoom;
        EXPECT_GE(Text.right(), Split->width() - 1) << Zoom;
        EXPECT_GT(Text.left(), Sections.right()) << Zoom;
    }
}

// A lab opened from the menu in «Урок» is a panel tabbed with the others and in front of them;
// «Отдельные окна» gives it a window of its own, and «Урок» docks it again.
TEST_F(WorkspaceTest, TheLabPanelIsDockedInTheLessonAndAWindowOfItsOwnOtherwise) {
    TLabPanel& Lab = *Windows.Labs->Panel;
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    Space().show();
    Cycle->Open();
    ASSERT_FALSE(Space().IsPanelOpen("lab"));
    ASSERT_TRUE(Windows.Labs->OpenLab(QStringLiteral(CARB_SOURCE_DIR "/labs/strokes-pv.carb-lab")));
    EXPECT_TRUE(Space().IsPanelOpen("lab"));
    EXPECT_FALSE(Lab.isWindow());
    QDockWidget* Dock = Space().Panel("lab");
    ASSERT_NE(Dock, nullptr);
    EXPECT_EQ(Dock->objectName(), QStringLiteral("LabWorkPanel"));
    EXPECT_FALSE(Dock->isFloating());
    EXPECT_TRUE(Space().tabifiedDockWidgets(Dock).contains(Space().Panel("cycle")));
    EXPECT_EQ(Dock->windowTitle(), Lab.windowTitle());
    // In front of the cycle diagram's tab.
    const auto Bars = Space().findChildren<QTabBar*>();
    EXPECT_TRUE(std::any_of(Bars.begin(), Bars.end(), [&](const QTabBar* Bar) {
        return Bar->isVisible() && Bar->tabText(Bar->currentIndex()) == Lab.windowTitle();
    }));
    // Zoomed with the rest, every row of it still where its layout puts it: the step buttons
    // below the texts, none over the title.
    Main->Projection->SetZoom(1.25);
    const auto Box = [&Lab](const QWidget* Part) {
        return QRect(Part->mapTo(&Lab, QPoint(0, 0)), Part->size());
    };
    const std::vector<const QWidget*> Parts{Lab.ReportButton, Lab.Back, Lab.Next, Lab.StudentName,
                                            Lab.ChoicePrediction};
    for (const QWidget* Part : Parts) {
        EXPECT_FALSE(Box(Part).intersects(Box(Lab.Title))) << Part->metaObject()->className();
        EXPECT_GT(Box(Part).top(), Box(Lab.Goal).bottom()) << Part->metaObject()->className();
    }
    Main->Projection->SetZoom(1);
    ASSERT_TRUE(Space().SetPanelOpen("lab", false));
    EXPECT_FALSE(Space().IsPanelOpen("lab"));
    ASSERT_TRUE(Space().SetPanelOpen("lab", true));
    EXPECT_TRUE(Space().IsPanelOpen("lab"));

    ASSERT_TRUE(Space().SetLayout(TWorkspace::WindowsLayout));
    EXPECT_TRUE(Lab.isWindow());
    EXPECT_TRUE(Lab.isVisible());
    EXPECT_TRUE(Space().IsPanelOpen("lab"));
    EXPECT_GE(Lab.width(), 520);
    ASSERT_TRUE(Space().SetPanelOpen("lab", false));
    EXPECT_FALSE(Lab.isVisible());
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    EXPECT_FALSE(Space().IsPanelOpen("lab"));
    EXPECT_FALSE(Lab.isWindow());
}

// The layout and the arrangement last until the next run; nothing remembered, or a damaged or
// foreign arrangement, gives separate windows and the default arrangement.
TEST_F(WorkspaceTest, TheArrangementIsRememberedAndADamagedOneGivesTheDefault) {
    EXPECT_EQ(Settings::Value("workspace/layout", QString()).toString(), QString());
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    Space().show();
    OpenAllPanels();
    Space().removeDockWidget(Space().Panel("journal"));
    Space().addDockWidget(Qt::BottomDockWidgetArea, Space().Panel("journal"));
    Space().Panel("journal")->show();
    const QByteArray State = Space().SavedState();
    Space().close();
    EXPECT_EQ(Settings::Value("workspace/layout", QString()).toString(), "lesson");
    EXPECT_EQ(Settings::Value("workspace/state", QByteArray()).toByteArray(), State);

    Space().DefaultArrangement();
    ASSERT_EQ(Space().dockWidgetArea(Space().Panel("journal")), Qt::RightDockWidgetArea);
    EXPECT_TRUE(Space().RestoreArrangement(State));
    EXPECT_EQ(Space().dockWidgetArea(Space().Panel("journal")), Qt::BottomDockWidgetArea);

    QByteArray Foreign = State;
    Foreign.replace(0, 6, "other ");
    QByteArray Damaged = State;
    Damaged.truncate(State.size() / 2);
    for (const QByteArray& Bad : {QByteArray(), Foreign, Damaged, QByteArray("garbage")}) {
        Space().RestoreArrangement(State);
        EXPECT_FALSE(Space().RestoreArrangement(Bad)) << Bad.size();
        EXPECT_EQ(Space().dockWidgetArea(Space().Panel("journal")), Qt::RightDockWidgetArea)
            << Bad.size();
        EXPECT_EQ(Space().tabifiedDockWidgets(Space().Panel("cycle")).size(),
                  TWorkspace::PanelIds().size() - 1)
            << Bad.size();
    }
}

} // namespace

namespace {

// Nothing remembered: the program starts as it always has, the main window a window of its own
// where it was designed, and nothing about the workspace is written.
TEST_F(WorkspaceTest, NothingRememberedStartsWithSeparateWindows) {
    Space().RestoreAndShow();
    EXPECT_TRUE(Main->isWindow());
    EXPECT_TRUE(Main->isVisible());
    EXPECT_FALSE(Space().isVisible());
    EXPECT_EQ(Space().LayoutId(), TWorkspace::WindowsLayout);
    EXPECT_EQ(Main->pos(), QPoint(54, 83));
    EXPECT_EQ(Main->size(), QSize(617, 425 + Main->Menu->Bar->sizeHint().height()));
    EXPECT_FALSE(
        QSettings(Settings::FilePath(), QSettings::IniFormat).contains("workspace/layout"));
    EXPECT_TRUE(Space().WindowsAction->isChecked());
}

// «Урок» remembered: the next start is in the lesson, the arrangement as it was left.
TEST_F(WorkspaceTest, ARememberedLessonStartsInTheLesson) {
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    Space().show();
    Space().Panel("cycle")->setFloating(true);
    Main->Menu->Quit->trigger(); // closes the workspace, which keeps its arrangement
    EXPECT_FALSE(Space().isVisible());
    Windows.Close();
    Windows = AssembleProgramWindows(Store.filePath("journal.csv"));
    Main->Timer->SetEnabled(false);
    Space().RestoreAndShow();
    EXPECT_EQ(Space().LayoutId(), TWorkspace::LessonLayout);
    EXPECT_TRUE(Space().isVisible());
    EXPECT_FALSE(Main->isWindow());
    EXPECT_TRUE(Space().Panel("cycle")->isFloating());
    EXPECT_TRUE(Space().LessonAction->isChecked());
}

// Every panel docks on any side, tabs with the others and floats as a window of its own.
TEST_F(WorkspaceTest, PanelsDockAnywhereTabAndFloat) {
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    Space().show();
    OpenAllPanels();
    for (const QString& Id : TWorkspace::PanelIds()) {
        const QDockWidget& Dock = *Space().Panel(Id);
        EXPECT_EQ(Dock.allowedAreas(), Qt::AllDockWidgetAreas);
        EXPECT_TRUE(Dock.features().testFlag(QDockWidget::DockWidgetFloatable));
        EXPECT_TRUE(Dock.features().testFlag(QDockWidget::DockWidgetMovable));
        EXPECT_TRUE(Dock.features().testFlag(QDockWidget::DockWidgetClosable));
        EXPECT_EQ(Space().tabifiedDockWidgets(Space().Panel(Id)).size(),
                  TWorkspace::PanelIds().size() - 1);
    }
    EXPECT_EQ(Space().Panel("cycle")->windowTitle(), Cycle->windowTitle());
    EXPECT_EQ(Space().Panel("journal")->windowTitle(), Windows.Journal->windowTitle());
}

// In the lesson the chart window, modal as ever, opens below the menu bar where there is room.
TEST_F(WorkspaceTest, TheChartWindowOpensBelowTheMenuBarInTheLesson) {
    SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 1920, 1080); });
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    Space().show();
    Space().move(0, 200);
    Graph->show();
    const QWidget& Bar = *Main->Menu->Bar;
    EXPECT_GT(Graph->frameGeometry().top(), Bar.mapToGlobal(QPoint(0, Bar.height())).y());
    Graph->hide();
}

} // namespace

namespace {

// Over the modal chart window the help is that window's own, as always; asked for again once
// the chart window has closed, it is the panel again.
TEST_F(WorkspaceTest, TheHelpComesBackToItsPanelAfterAModalWindow) {
    ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
    Space().show();
    Main->Classroom->HelpAction->trigger();
    ASSERT_TRUE(Space().IsPanelOpen("help"));
    Graph->setWindowModality(Qt::ApplicationModal);
    Graph->show();
    ASSERT_EQ(QApplication::activeModalWidget(), Graph.get());
    Main->Classroom->ShowHelp(QString());
    EXPECT_EQ(Main->Classroom->Help().parentWidget(), Graph.get());
    EXPECT_TRUE(Main->Classroom->Help().isWindow());
    Graph->hide();
    Graph->setWindowModality(Qt::NonModal);
    Main->Classroom->ShowHelp(QString());
    EXPECT_FALSE(Main->Classroom->Help().isWindow());
    EXPECT_TRUE(Space().IsPanelOpen("help"));
}

} // namespace

namespace {

// The client area in the lesson is the main window's own, pixel for pixel, at every zoom.
TEST_F(WorkspaceTest, TheClientAreaIsTheSamePixelForPixelInTheLesson) {
    SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 2560, 1440); });
    Main->show();
    for (const qreal Zoom : ZoomSteps) {
        Main->Projection->SetZoom(Zoom);
        const QImage Alone = Main->Projection->Snapshot();
        ASSERT_TRUE(Space().SetLayout(TWorkspace::LessonLayout));
        ASSERT_EQ(Main->Projection->Zoom(), Zoom);
        EXPECT_EQ(Main->Projection->Snapshot(), Alone) << Zoom;
        ASSERT_TRUE(Space().SetLayout(TWorkspace::WindowsLayout));
        EXPECT_EQ(Main->Projection->Snapshot(), Alone) << Zoom;
    }
}

} // namespace
