// The balance beside the cycle window's diagram: every segment of the bar labelled at the
// default settings, and row names the program's font can draw.
#include "ui/cycle/CycleBalanceView.h"

#include "analysis/CycleRecorder.h"
#include "platform/DXDraw.h"
#include "support/SettingsFileScope.h"
#include "ui/common/Settings.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Zoom.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class CycleBalanceViewTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
    void TearDown() override { SetLanguage(TLanguage::Russian); }
    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
};

TEST_F(CycleBalanceViewTest, EverySegmentOfTheBarIsLabelledAtTheDefaults) {
    const TRecordedStart Run = RecordStart([](TCarbEngine&) {});
    ASSERT_TRUE(Run.Recorder.HasComplete());
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        for (const qreal Zoom : ZoomSteps) {
            SCOPED_TRACE(testing::Message()
                         << LanguageCode(Language).toStdString() << " zoom " << Zoom);
            TCycleBalanceView View;
            View.SetZoom(Zoom);
            View.SetBalance(EnergyBalance(Run.Recorder.LastComplete()));
            View.adjustSize();
            View.grab(); // paints the bar
            const QStringList& Labels = View.Bar()->Labels();
            // Heat; work and the grey rest the gas carries away; the loop and the pumping.
            ASSERT_EQ(Labels.size(), 5);
            for (int I = 0; I < Labels.size(); ++I) {
                EXPECT_FALSE(Labels[I].isEmpty()) << "segment " << I;
            }
            EXPECT_TRUE(Labels[2].contains("29")) << Labels[2].toStdString();
        }
    }
}

// Each figure shown whole at every zoom, with and without a pinned cycle: a cell narrower than
// its text cuts the figure's first digits off.
TEST_F(CycleBalanceViewTest, EveryFigureHasRoomAtEveryZoom) {
    const TRecordedStart Run = RecordStart([](TCarbEngine&) {});
    ASSERT_TRUE(Run.Recorder.HasComplete());
    TPinnedCycle Pin;
    Pin.Cycle = Run.Recorder.LastComplete();
    Pin.Balance = EnergyBalance(Pin.Cycle);
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        for (const qreal Zoom : ZoomSteps) {
            for (const bool Pinned : {false, true}) {
                SCOPED_TRACE(testing::Message() << LanguageCode(Language).toStdString() << " zoom "
                                                << Zoom << " pinned " << Pinned);
                TCycleBalanceView View;
                View.SetBalance(EnergyBalance(Run.Recorder.LastComplete()));
                View.SetPins(Pinned ? std::vector<TPinnedCycle>{Pin} : std::vector<TPinnedCycle>{});
                View.SetZoom(Zoom);
                // As small as the layout allows: a window narrower than it would like.
                View.resize(View.minimumSizeHint());
                View.layout()->activate(); // lays the grid out
                for (const QLabel* Cell : View.findChildren<QLabel*>()) {
                    if (Cell->text().isEmpty() || Cell->isHidden() || Cell->wordWrap()) {
                        continue;
                    }
                    EXPECT_GE(Cell->width(), Cell->fontMetrics().horizontalAdvance(Cell->text()))
                        << Cell->text().toStdString();
                }
            }
        }
    }
}

// A character the font lacks comes from another font, at its own size and slant: the row names
// use only what the program's font has.
TEST_F(CycleBalanceViewTest, RowNamesUseOnlyGlyphsOfTheProgramsFont) {
    const QFont Font(QString::fromLatin1(DefaultFontName), 9);
    ASSERT_EQ(QFontInfo(Font).family(), QString::fromLatin1(DefaultFontName));
    const QFontMetricsF Metrics(Font);
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        TCycleBalanceView View;
        for (int Row = 0; Row < TCycleBalanceView::RowCount; ++Row) {
            const QString Name = View.Name(static_cast<TCycleBalanceView::TRow>(Row));
            ASSERT_FALSE(Name.isEmpty());
            for (const char32_t Character : Name.toUcs4()) {
                EXPECT_TRUE(Metrics.inFontUcs4(Character))
                    << Name.toStdString() << ": U+" << std::hex << static_cast<unsigned>(Character);
            }
        }
    }
}

} // namespace

namespace {

// The two works and the four efficiencies carry names a student cannot mix up, each with its
// definition as the row's tooltip.
TEST_F(CycleBalanceViewTest, RowsNameTheTwoWorksAndFourEfficienciesApart) {
    struct TCase {
        TLanguage Language;
        const char* Gross;
        const char* Net;
        const char* StrokesEfficiency;
        const char* Indicated;
    };
    for (const TCase& Case :
         {TCase{TLanguage::Russian, "Работа тактов (расширение − сжатие)", "Работа за цикл Σp·ΔV",
                "КПД по тактам сжатия и расширения", "Индикаторный КПД (петля)"},
          TCase{TLanguage::English, "Gross work (expansion − compression)",
                "Net indicated work Σp·ΔV", "Gross-work efficiency",
                "Indicated efficiency (loop)"}}) {
        ASSERT_TRUE(SetLanguage(Case.Language));
        TCycleBalanceView View;
        EXPECT_EQ(View.Name(TCycleBalanceView::rowNet), QString::fromUtf8(Case.Gross));
        EXPECT_EQ(View.Name(TCycleBalanceView::rowPv), QString::fromUtf8(Case.Net));
        EXPECT_EQ(View.Name(TCycleBalanceView::rowThermal),
                  QString::fromUtf8(Case.StrokesEfficiency));
        EXPECT_EQ(View.Name(TCycleBalanceView::rowLoop), QString::fromUtf8(Case.Indicated));
        const auto Tips = TCycleBalanceView::RowDefinitions();
        QStringList Seen;
        for (const QString& Tip : Tips) {
            EXPECT_FALSE(Tip.isEmpty());
            EXPECT_FALSE(Seen.contains(Tip)) << Tip.toStdString();
            Seen << Tip;
        }
        for (const QString& Name : Seen) {
            EXPECT_FALSE(Name.contains(QStringLiteral("ермическ")) &&
                         !Name.contains(QStringLiteral("идеального")))
                << "only the ideal cycle's efficiency is called thermal: " << Name.toStdString();
        }
    }
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
}

} // namespace
