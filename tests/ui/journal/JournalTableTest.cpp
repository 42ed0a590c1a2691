// The journal's table on its own: the cells a row of carb-engine-cli cycles shows, in the units
// of their headers.
#include "ui/journal/JournalTable.h"

#include "JournalRunSupport.h"

#include "analysis/CycleJournal.h"
#include "runtime/FloatFaults.h"
#include "ui/common/NumberFormat.h"

#include <QBrush>
#include <QLocale>

#include <gtest/gtest.h>
#include <vector>

namespace {

// The journal's entries of the first Cycles cycles of an engine running free at Advance.
std::vector<TJournalEntry> FreeRun(Extended Advance, std::size_t Cycles) {
    std::vector<TJournalEntry> Entries;
    for (const TCycleJournalRow& Row : FreeRunRows({}, Advance, Cycles)) {
        Entries.push_back({Row, {}, false, {}, {}, 0});
    }
    return Entries;
}

// The peak pressure is told in the model's atmosphere, 101000 Pa, as the readouts, the PV
// diagram and the cycle window tell theirs: the first default cycle's peak of 4 048 797 Pa reads
// 40.09, not the 39.96 of the standard atmosphere.
TEST(JournalTableTest, ThePeakPressureIsInTheModelsAtmosphere) {
    const std::vector<TJournalEntry> Entries = FreeRun(0, 1);
    const TCycleJournalRow& Row = Entries[0].Row;
    const std::optional<double> Atm =
        JournalColumns::Value(Row, JournalColumns::Index("peak_pressure"));
    ASSERT_TRUE(Atm.has_value());
    EXPECT_EQ(*Atm, static_cast<double>(Row.PeakPressure) / 101000.0);
    EXPECT_NEAR(*Atm, 40.087, 0.001);
    const QLocale Before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    EXPECT_EQ(JournalColumns::Text(Entries[0], JournalColumns::Index("peak_pressure")), "40,09");
    QLocale::setDefault(Before);
    EXPECT_EQ(JournalColumns::Title(JournalColumns::Index("peak_pressure")),
              "Наибольшее давление, атм");
}

// At «Д» = 60 % the loop gives -111 J: the row says in words that a real engine would stall
// there, beside the figure and in every cell's tooltip. The figure itself, what the copy, the CSV
// and the PDF take, stays the number.
TEST(JournalTableTest, ARowOfNegativeLoopWorkSaysSoInWords) {
    std::vector<TJournalEntry> Entries = FreeRun(0.6L, 2);
    const std::vector<TJournalEntry> Working = FreeRun(0, 1);
    Entries.push_back(Working[0]);
    TJournalEntries Held(Entries);
    TJournalModel Model(Held);
    const QModelIndex Late = Model.index(1, JournalColumns::PvWork);
    const QString Figure = JournalColumns::Text(Entries[1], JournalColumns::PvWork);
    EXPECT_EQ(Figure, LocalNumber(Entries[1].Row.Balance.PvWork, 3));
    EXPECT_NEAR(Entries[1].Row.Balance.PvWork, -111.87, 0.01);
    EXPECT_EQ(Late.data().toString(), Figure + " — заглох бы");
    EXPECT_EQ(Late.data(Qt::EditRole).toString(), Figure);
    EXPECT_TRUE(Late.data(Qt::ForegroundRole).canConvert<QBrush>());
    for (int Column = 0; Column < Model.columnCount(); ++Column) {
        const QModelIndex Cell = Model.index(1, Column);
        EXPECT_EQ(Cell.data(Qt::ToolTipRole).toString(), TJournalModel::NegativeLoopText());
        EXPECT_EQ(Cell.data(Qt::AccessibleDescriptionRole).toString(),
                  TJournalModel::NegativeLoopText());
        EXPECT_FALSE(Model.index(2, Column).data(Qt::ToolTipRole).isValid()) << Column;
    }
    EXPECT_TRUE(TJournalModel::NegativeLoopText().contains("отрицательна"));
    // The loop efficiency of -16 % stays a figure; the model's «КПД» stays what it was.
    EXPECT_EQ(Model.index(1, JournalColumns::Index("loop_efficiency")).data().toString(),
              LocalNumber(Entries[1].Row.Balance.LoopEfficiency * 100, 2));
    EXPECT_NEAR(Entries[1].Row.Balance.LoopEfficiency, -0.16, 0.005);
    // A cycle that works shows its plain figure.
    const QModelIndex Default = Model.index(2, JournalColumns::PvWork);
    EXPECT_EQ(Default.data().toString(), JournalColumns::Text(Entries[2], JournalColumns::PvWork));
    EXPECT_FALSE(Default.data(Qt::ForegroundRole).isValid());
}

} // namespace
