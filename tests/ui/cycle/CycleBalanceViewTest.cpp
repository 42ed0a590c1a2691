// The balance beside the cycle window's diagram: every segment of the bar labelled at the
// default settings, and row names the program's font can draw.
#include "ui/cycle/CycleBalanceView.h"

#include "JournalRunSupport.h"

#include "analysis/CycleJournal.h"
#include "analysis/CycleRecorder.h"
#include "platform/DXDraw.h"
#include "runtime/FloatFaults.h"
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

namespace {

// The balances of the first Cycles cycles of a free-running engine, as the journal has them.
std::vector<TEnergyBalance> FreeRun(TEngineOptions Options, Extended Advance, std::size_t Cycles) {
    std::vector<TEnergyBalance> Result;
    for (const TCycleJournalRow& Row : FreeRunRows(Options, Advance, Cycles)) {
        Result.push_back(Row.Balance);
    }
    return Result;
}

TEnergyBalance FreshCycle(TEngineOptions Options, Extended Advance = 0) {
    const TRecordedStart Run =
        RecordStart([Advance](TCarbEngine& E) { E.SetAdvance(Advance); }, Options);
    EXPECT_TRUE(Run.Recorder.HasComplete());
    return EnergyBalance(Run.Recorder.LastComplete());
}

// The bar painted for Balance at 100 %.
void Paint(TCycleBalanceView& View, const TEnergyBalance& Balance) {
    View.SetBalance(Balance);
    View.adjustSize();
    View.grab();
}

const QString PumpingCaption = QStringLiteral("Насосные потери больше работы за цикл");

// The refined model with air: a net work of 358 J and a pumping work of +0.01 J, a time step's
// noise. The pumping bar shows 0 and no caption claims that the losses exceed the work.
TEST_F(CycleBalanceViewTest, APumpingWorkWithinRoundingOfZeroIsShownAsZero) {
    const TEnergyBalance Air = FreshCycle({TModel::Refined, TGas::Air});
    ASSERT_NEAR(static_cast<double>(Air.PvWork), 358.15, 0.01);
    ASSERT_NEAR(static_cast<double>(Air.PumpingWork), 0.0083, 0.0001);
    TCycleBalanceView View;
    Paint(View, Air);
    const QStringList& Captions = View.Bar()->Captions();
    ASSERT_EQ(Captions.size(), 3);
    EXPECT_EQ(Captions[2], "Работа тактов = работа за цикл Σp·ΔV + насосные потери");
    EXPECT_FALSE(Captions.contains(PumpingCaption));
    const QStringList& Labels = View.Bar()->Labels();
    ASSERT_EQ(Labels.size(), 5);
    EXPECT_EQ(Labels[4], "насосные потери 0 %");
    EXPECT_TRUE(Labels[3].contains("51")) << Labels[3].toStdString();
    EXPECT_TRUE(View.NoteLabel()->isHidden()) << View.NoteLabel()->text().toStdString();
}

// The monatomic refined cycle's pumping work of -0.003 J rounds to zero in the table: it reads
// 0,00 J and 0,0 %, not «−0,00 / −0,0», in the live and the pinned column alike.
TEST_F(CycleBalanceViewTest, AFigureThatRoundsToZeroCarriesNoMinus) {
    const std::vector<TEnergyBalance> Cycles = FreeRun({TModel::Refined, TGas::Monatomic}, 0, 3);
    const TEnergyBalance& Third = Cycles[2];
    ASSERT_LT(Third.PumpingWork, 0);
    ASSERT_GT(Third.PumpingWork, -0.005L);
    const QLocale Before;
    for (const QLocale& Locale : {QLocale(QLocale::Russian, QLocale::Russia), QLocale::c()}) {
        QLocale::setDefault(Locale);
        const QString Zero2 = Locale.toString(0.0, 'f', 2), Zero1 = Locale.toString(0.0, 'f', 1);
        TCycleBalanceView View;
        TPinnedCycle Pin;
        Pin.Balance = Third;
        View.SetPins({Pin});
        Paint(View, Third);
        EXPECT_EQ(View.Joules(TCycleBalanceView::rowPumping), Zero2);
        EXPECT_EQ(View.Percent(TCycleBalanceView::rowPumping), Zero1);
        EXPECT_EQ(View.PinText(0, TCycleBalanceView::rowPumping), Zero2);
        EXPECT_FALSE(View.Bar()->Captions().contains(PumpingCaption));
        EXPECT_EQ(View.Bar()->Labels().value(4), "насосные потери 0 %");
        // A figure that does not round to zero keeps its sign.
        const TEnergyBalance Specified = FreshCycle({});
        View.SetBalance(Specified);
        EXPECT_TRUE(View.Joules(TCycleBalanceView::rowPumping).startsWith(Locale.negativeSign()));
    }
    QLocale::setDefault(Before);
}

// At «Д» = 60 % the loop's work is -111 J (loop efficiency -16 %): the pumping losses exceed the
// strokes' work, the bar says so, and the note says in words that a real engine would stall.
TEST_F(CycleBalanceViewTest, ACycleOfNegativeLoopWorkSaysSoInWords) {
    const TEnergyBalance Late = FreeRun({}, 0.6L, 2)[1];
    ASSERT_NEAR(static_cast<double>(Late.PvWork), -111.9, 0.1);
    ASSERT_NEAR(static_cast<double>(Late.LoopEfficiency), -0.16, 0.005);
    TCycleBalanceView View;
    Paint(View, Late);
    EXPECT_TRUE(View.Bar()->Captions().contains(PumpingCaption));
    const QLabel* Note = View.NoteLabel();
    EXPECT_FALSE(Note->isHidden());
    EXPECT_TRUE(Note->text().contains(TCycleBalanceView::NegativeLoopNote()));
    EXPECT_TRUE(Note->text().contains("заглох бы")) << Note->text().toStdString();
    // The model's «КПД» stays what the main window shows.
    EXPECT_NEAR(static_cast<double>(Late.Efficiency), 0.2517, 0.0001);
    EXPECT_FALSE(
        View.Percent(TCycleBalanceView::rowEfficiency).startsWith(QLocale().negativeSign()));
    // At the defaults the loop gives work: no such note, and the bar draws the pumping loss.
    Paint(View, FreshCycle({}));
    EXPECT_TRUE(Note->isHidden()) << Note->text().toStdString();
    EXPECT_FALSE(View.Bar()->Captions().contains(PumpingCaption));
    EXPECT_EQ(View.Bar()->Labels().size(), 5);
}

} // namespace
