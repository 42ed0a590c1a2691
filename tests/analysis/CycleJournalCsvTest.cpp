// The journal's CSV: its columns, its fields and the empty ones for figures a cycle does not
// give, the same bytes under any numeric locale.
#include "analysis/CycleJournal.h"

#include "support/LocaleScope.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Cuts a line at its commas, with no handling of quotes. Empty fields are kept, also at the end,
// so a line with n commas gives n + 1 cells: "a,,b," gives "a", "", "b" and "".
std::vector<std::string> Split(const std::string& Line) {
    std::vector<std::string> Cells;
    std::string Cell;
    for (char C : Line) {
        if (C == ',') {
            Cells.push_back(Cell);
            Cell.clear();
        } else {
            Cell += C;
        }
    }
    // The last cell has no comma after it and is added here. Without this a row ending in an empty
    // exhaust temperature would come out one cell short.
    Cells.push_back(Cell);
    return Cells;
}

// A row in which no field is empty. Its figures are made up for the format and need not agree with
// each other. Apart from the period they have exact binary values, so their decimal text is short
// and predictable.
TCycleJournalRow SampleRow() {
    TCycleJournalRow Row;
    Row.Number = 12;
    Row.Options = {TModel::Refined, TGas::Air};
    Row.Compression = 8.5L;
    Row.Advance = 0.25L;
    Row.Throttle = 0.5L;
    Row.Speed = 40;
    Row.Detonated = true;
    Row.Changed = false;
    Row.Steps = 1001;
    Row.Period = 0.0005L;
    TEnergyBalance& B = Row.Balance;
    B.Complete = B.HasCompression = B.HasHeat = true;
    B.HeatAdded = 700;
    B.CompressionWork = 500;
    B.ExpansionWork = 1000;
    B.NetWork = 500;
    B.PvWork = 400;
    B.PumpingWork = -100;
    B.Efficiency = 0.75L;
    B.ThermalEfficiency = 0.625L;
    B.LoopEfficiency = 0.5L;
    B.IdealEfficiency = 0.125L;
    Row.PeakTemperature = 1800;
    Row.PeakPressure = 4e6L;
    Row.ExhaustTemperature = 545.5L;
    Row.ReachedExhaust = true;
    return Row;
}

// The order is compared as well as the names, because the tests below address fields by their
// column number.
TEST(CycleJournalCsv, HeaderNamesTheColumnsOfTheCommandLine) {
    const std::vector<std::string> Expected = {"cycle",
                                               "model",
                                               "gas",
                                               "compression",
                                               "advance",
                                               "throttle",
                                               "speed",
                                               "detonated",
                                               "changed",
                                               "steps",
                                               "period",
                                               "heat_added",
                                               "compression_work",
                                               "expansion_work",
                                               "net_work",
                                               "pv_work",
                                               "pumping_work",
                                               "efficiency",
                                               "thermal_efficiency",
                                               "loop_efficiency",
                                               "ideal_efficiency",
                                               "peak_temperature",
                                               "peak_pressure",
                                               "exhaust_temperature"};
    EXPECT_EQ(Split(CycleJournalHeader()), Expected);
}

TEST(CycleJournalCsv, ARowWritesEveryField) {
    // Flags are written as words and 4e6 without an exponent. The period shows the full precision:
    // 0.0005L has no exact binary form, so its text is the nearest extended value and not 0.0005.
    EXPECT_EQ(CycleJournalRow(SampleRow()),
              "12,refined,air,8.5,0.25,0.5,40,true,false,1001,0.000499999999999999999979,700,500,"
              "1000,500,400,-100,0.75,0.625,0.5,0.125,1800,4000000,545.5");
}

// Each case takes one thing away from the full sample row and lists the columns that must become
// empty.
TEST(CycleJournalCsv, FiguresACycleDoesNotGiveAreEmptyFields) {
    struct TCase {
        const char* Name;
        void (*Edit)(TCycleJournalRow&);
        std::vector<std::size_t> Empty; // column numbers from 0
    };
    // Counting from 0, speed is column 6, compression_work 12, thermal_efficiency and
    // loop_efficiency 18 and 19, and exhaust_temperature 23. The ten figures of the balance are
    // columns 11 to 20, and an incomplete cycle empties them together. A column inserted in the
    // header shifts these numbers.
    const std::vector<TCase> Cases = {
        {"nothing missing", [](TCycleJournalRow&) {}, {}},
        {"no speed", [](TCycleJournalRow& R) { R.Speed = -1; }, {6}},
        {"ignition in the compression's step",
         [](TCycleJournalRow& R) { R.Balance.HasCompression = false; },
         {12}},
        {"no heat", [](TCycleJournalRow& R) { R.Balance.HasHeat = false; }, {18, 19}},
        {"no exhaust", [](TCycleJournalRow& R) { R.ReachedExhaust = false; }, {23}},
        {"incomplete",
         [](TCycleJournalRow& R) { R.Balance.Complete = false; },
         {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
    };
    for (const TCase& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        TCycleJournalRow Row = SampleRow();
        Case.Edit(Row);
        const std::vector<std::string> Cells = Split(CycleJournalRow(Row));
        ASSERT_EQ(Cells.size(), Split(CycleJournalHeader()).size());
        for (std::size_t I = 0; I < Cells.size(); ++I) {
            const bool Empty =
                std::find(Case.Empty.begin(), Case.Empty.end(), I) != Case.Empty.end();
            // Checked in both directions: a field that is empty without being listed fails just as
            // a listed one that is filled.
            EXPECT_EQ(Cells[I].empty(), Empty) << "column " << I;
        }
    }
}

class CycleJournalCsvLocale : public testing::TestWithParam<const char*> {};

TEST_P(CycleJournalCsvLocale, RowsAreTheSameBytesUnderAnyNumericLocale) {
    TCycleJournalRow Row = SampleRow();
    // Six and seven digits are long enough for a locale's thousands separator to show, and 8.5 in
    // the sample row would show a decimal comma. Either could add a comma and so a false field.
    Row.Number = 123456;
    Row.Steps = 1234567;
    // The reference text has to be made before the scope below sets the locale. Made after it,
    // both rows would be written under the same locale and would agree even if wrong.
    const std::string InC = CycleJournalRow(Row);
    const TLocaleScope Scope(GetParam());
    CARB_REQUIRE_LOCALE(Scope, GetParam());
    EXPECT_EQ(CycleJournalRow(Row), InC);
}

INSTANTIATE_TEST_SUITE_P(Locales, CycleJournalCsvLocale, testing::ValuesIn(DataFileLocales),
                         [](const testing::TestParamInfo<const char*>& Info) {
                             // GoogleTest takes only letters, digits and underscores in a test's
                             // name, so a locale's name cannot serve as it is.
                             return LocaleTestName(Info.param);
                         });

} // namespace
