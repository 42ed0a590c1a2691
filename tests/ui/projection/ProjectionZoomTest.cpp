// Everything a class sees follows the zoom: the chart window's texts and controls, the menus,
// tooltips, message boxes and the help window.
#include "ProjectionTestSupport.h"

#include "ui/chart/GraphExport.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/chart/GraphUnit.h"
#include "ui/classroom/HelpWindow.h"

#include <QAbstractAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QGroupBox>
#include <QLegend>
#include <QMenu>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolTip>

namespace {

// The font a window of its own shows, once polished as before it is shown.
QFont ShownFont(QWidget& W) {
    // Qt settles a widget's class font when it is polished, so font() read earlier could still
    // give the one from before.
    W.ensurePolished();
    return W.font();
}

// The size of a font in points, whichever way it was given.
qreal Points(const QFont& Font) {
    // pointSizeF() is -1 for a font set in pixels; those are converted at 96 pixels to 72 points,
    // so 16 pixels count as 12 points.
    return Font.pointSizeF() > 0 ? Font.pointSizeF() : Font.pixelSize() * 0.75;
}

// Every text of the chart window a class reads, by name.
std::vector<std::pair<std::string, QFont>> ChartFonts(TGraphForm& Chart) {
    // The order of the entries is fixed, because the caller pairs two lists by index; the names
    // serve only the failure messages.
    QChart* Plot = Chart.Chart1->chart();
    std::vector<std::pair<std::string, QFont>> Fonts;
    for (QAbstractAxis* Axis : Plot->axes()) {
        const std::string Side = Axis->alignment() == Qt::AlignBottom ? "bottom" : "left";
        Fonts.emplace_back(Side + " tick labels", Axis->labelsFont());
        Fonts.emplace_back(Side + " title", Axis->titleFont());
    }
    Fonts.emplace_back("legend", Plot->legend()->font());
    Fonts.emplace_back("now label", Chart.Instrument->NowText()->font());
    Fonts.emplace_back("mode box", Chart.GroupBox1->font());
    Fonts.emplace_back("compression radio", Chart.Cmp->font());
    Fonts.emplace_back("advance radio", Chart.PreDet->font());
    Fonts.emplace_back("tabs", Chart.Tabs->font());
    Fonts.emplace_back("ideal box", Chart.Instrument->IdealBox->font());
    const auto Menu = GraphContextMenu(Chart);
    Menu->ensurePolished(); // as it is before it is shown
    Fonts.emplace_back("context menu", Menu->font());
    // The tooltip font belongs to the application, not to this window, so it is read without a
    // widget.
    Fonts.emplace_back("tooltip", QToolTip::font());
    return Fonts;
}

class ProjectionZoomTest : public ProjectionTest {};

TEST_F(ProjectionZoomTest, EveryTextOfTheChartWindowGrowsWithTheZoomAndComesBack) {
    TGraphForm Chart;
    Projection().FollowZoom(&Chart);
    Chart.show();
    Chart.Cmp->setChecked(true);
    // Taken at zoom 1, this is the reference for every later step, so each zoom is measured
    // against 100 % and not against the zoom before it.
    const auto Plain = ChartFonts(Chart);
    // Hidden here and after each round, the window meets every zoom change while closed and must
    // have caught up when shown again.
    Chart.hide();
    // Going from 1.5 straight to 2 exposes factors that multiply up: a 10 point text must become
    // 15 and then 20, not 30.
    for (const qreal Zoom : {1.5, 2.0, 1.0}) {
        Projection().SetZoom(Zoom);
        Chart.show();
        const auto Zoomed = ChartFonts(Chart);
        // The loop below indexes both lists, so a differing length has to end the test here.
        ASSERT_EQ(Zoomed.size(), Plain.size());
        for (std::size_t I = 0; I < Plain.size(); ++I) {
            // Half a point of slack lets a size be rounded to whole points: 9 points at 1.5 give
            // 13.5, and 14 still passes.
            EXPECT_NEAR(Points(Zoomed[I].second), Zoom * Points(Plain[I].second), 0.51)
                << Plain[I].first << " at " << Zoom;
        }
        Keep(Chart.grab().toImage(), QString("chart-%1").arg(qRound(Zoom * 100)));
        Chart.hide();
    }
    // Back at 100 % every font is the one it was.
    const auto Again = ChartFonts(Chart);
    for (std::size_t I = 0; I < Plain.size(); ++I) {
        // QFont's equality also covers family, weight and the like, so this is stricter than
        // comparing sizes.
        EXPECT_EQ(Again[I].second, Plain[I].second) << Plain[I].first;
    }
}

TEST_F(ProjectionZoomTest, AnOpenChartWindowFollowsAZoomChangeAndStaysOnTheScreen) {
    TGraphForm Chart;
    Projection().FollowZoom(&Chart);
    Chart.show();
    const qreal Labels = Points(Chart.Chart1->chart()->axes().constFirst()->labelsFont());
    // Near the lower right corner only 420 by 380 pixels remain on the 1920 by 1080 screen, so a
    // window that grew in place would run off it.
    Chart.move(1500, 700);
    Projection().SetZoom(2);
    EXPECT_NEAR(Points(Chart.Chart1->chart()->axes().constFirst()->labelsFont()), 2 * Labels, 0.51);
    EXPECT_TRUE(Screen.contains(Chart.frameGeometry())) << Chart.frameGeometry().x();
    Chart.hide();
}

TEST_F(ProjectionZoomTest, MenusTooltipsAndMessageBoxesTakeTheZoom) {
    const qreal Menu = Points(ShownFont(*Form->Menu->View));
    const qreal Tip = Points(QToolTip::font());
    QMessageBox Before(QMessageBox::Information, "t", "x", QMessageBox::Ok, Form.get());
    const qreal Box = Points(ShownFont(Before));
    const struct { qreal Zoom; } Cases[] = {{1.5}, {2}, {1}};
    for (const auto& C : Cases) {
        // The menu exists throughout and has to follow the change, while the message box below is
        // built afresh at each zoom.
        Projection().SetZoom(C.Zoom);
        EXPECT_NEAR(Points(ShownFont(*Form->Menu->View)), C.Zoom * Menu, 0.01) << C.Zoom;
        EXPECT_NEAR(Points(QToolTip::font()), C.Zoom * Tip, 0.01) << C.Zoom;
        QMessageBox Shown(QMessageBox::Information, "t", "x", QMessageBox::Ok, Form.get());
        EXPECT_NEAR(Points(ShownFont(Shown)), C.Zoom * Box, 0.01) << C.Zoom;
    }
    // The last case was zoom 1, so the menu must again have exactly the font the application gives
    // its class.
    EXPECT_EQ(Form->Menu->View->font(), QApplication::font(Form->Menu->View));
}

TEST_F(ProjectionZoomTest, TheHelpPageIsReadAtTheZoomAndFollowsItWhileOpen) {
    THelpWindow Help({}, Form.get());
    Help.show();
    const qreal Text = Points(Help.Browser->font());
    const QSize Size = Help.size();
    // The first change comes while the window is hidden, the second, further down, while it is
    // open.
    Help.hide();
    Projection().SetZoom(2);
    Help.show();
    EXPECT_NEAR(Points(Help.Browser->font()), 2 * Text, 0.01);
    // The page is laid out with the document's own default font, so it is checked apart from the
    // widget's.
    EXPECT_NEAR(Points(Help.Browser->document()->defaultFont()), 2 * Text, 0.01);
    // Twice as large where the screen has room: 1200 pixels of height do not fit in 1080.
    EXPECT_EQ(Help.width(), 2 * Size.width());
    EXPECT_GT(Help.height(), Size.height());
    EXPECT_TRUE(Screen.contains(Help.frameGeometry()));
    Projection().SetZoom(1);
    EXPECT_NEAR(Points(Help.Browser->font()), Text, 0.01);
    // The height was cut to fit the screen at zoom 2, so halving it would not do: 600 pixels would
    // come back as 540 at most.
    EXPECT_EQ(Help.size(), Size);
    Help.hide();
}

} // namespace
