/*
 * Checks how marked journal rows are judged against a bench step, whose answer is an advance and
 * not a figure of one cycle. One bench lab and its answer are made on first use and shared by all
 * the tests here. Each case builds its rows by running the bench sweep or a plain engine, passes
 * them to CheckStep with that answer, and compares both the verdict and the Russian words made
 * from it.
 */
#include "BenchRows.h"
#include "LabTestSupport.h"
#include "labs/LabCheck.h"

#include "runtime/FloatFaults.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// Read once, on the first call, and never changed after that. A failed read is reported in
// whichever test happens to call first.
const TLab& BenchLab() {
    static const TLab Lab = [] {
        TLab Read;
        TLabError Error;
        EXPECT_TRUE(ReadLab(LabTest::BenchLab(), Read, Error)) << Error.Text();
        return Read;
    }();
    return Lab;
}

// at(0) throws if the lab gave no answer, as it would after a failed read.
const TLabAnswer& Answer() {
    static const TLabAnswer Made = LabAnswers(BenchLab()).at(0);
    return Made;
}

// The bench sweep's rows at Rpm, points First..Last (0, 6, ... 60 degrees).
std::vector<TCycleJournalRow> Sweep(double Rpm, int First = 0, int Last = 10) {
    return LabTest::BenchSweepRows(*BenchLab().Steps[0].Bench, Rpm, First, Last);
}

// A specified model's row at ε = 8.
TCycleJournalRow SpecifiedRow() {
    TCarbEngine Engine{TEngineOptions()};
    TCycleJournal Journal;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Journal.StrokeEntered(Sender); });
    FloatGuarded([&] {
        Engine.SetCompression(8);
        Engine.SetStroke(stIntake);
    });
    Journal.Reset(Engine);
    // The second row is taken, so the cycle the engine starts with is left out. Rows are added by
    // Stepped, which therefore has to follow each Process.
    while (Journal.Rows().size() < 2) {
        Engine.Process(TCarbEngine::StepLength);
        FloatGuarded([&] { Journal.Stepped(Engine); });
    }
    return Journal.Rows().back();
}

// Rows is a function, so a case's engines run inside its own test and not while the list of cases
// is being built.
struct TBenchCase {
    const char* Name;
    std::function<std::vector<TCycleJournalRow>()> Rows;
    TCheckVerdict Verdict;
    std::string Russian; // the check's words
};

// The sweep's best row is at 18° and the model's best advance is 20°, so the gap of 2° is within
// 6°. Rows 0 to 2 stop at 12°, still short of the peak: the best of them is the last, and nothing
// shows that the efficiency falls after it.
std::vector<TBenchCase> Cases() {
    return {
        {"the sweep on the bench", [] { return Sweep(3000); }, TCheckVerdict::Pass,
         "верно: 18°, модель даёт 20° (допуск ± 6°)"},
        {"another model's row among them left aside",
         [] {
             std::vector<TCycleJournalRow> Rows = Sweep(3000);
             // The foreign row goes first, so a check that simply took the first row would fail
             // here.
             Rows.insert(Rows.begin(), SpecifiedRow());
             return Rows;
         },
         TCheckVerdict::Pass, "верно: 18°, модель даёт 20° (допуск ± 6°)"},
        {"the sweep at another speed", [] { return Sweep(4000); }, TCheckVerdict::WrongSetting,
         "ваш цикл снят при n = 4000 об/мин, а задание просит 3000 об/мин"},
        {"the specified model's rows", [] { return std::vector{SpecifiedRow()}; },
         TCheckVerdict::WrongModel,
         "ваш цикл снят в модели «Как задано», а задание просит «Моторный стенд»"},
        {"too few rows to bracket the peak", [] { return Sweep(3000, 0, 2); },
         TCheckVerdict::NotBracketed,
         "наибольший КПД пришёлся на край ваших строк: отметьте строки и при меньшем, и при "
         "большем опережении, чтобы максимум оказался между ними"},
        {"rows too far apart to find it",
         [] {
             // Leaves 0°, 30° and 60°. The best, 30°, does lie between two others, so the peak
             // counts as bracketed, but it is 10° from 20° and the tolerance is 6°.
             std::vector<TCycleJournalRow> Rows = Sweep(3000);
             return std::vector{Rows[0], Rows[5], Rows[10]};
         },
         TCheckVerdict::OutOfTolerance,
         "ваш цикл даёт 30°, а модель при этих настройках — 20° (допуск ± 6°)"},
        {"no row", [] { return std::vector<TCycleJournalRow>{}; }, TCheckVerdict::NoMeasurement,
         "нет отмеченного цикла для этого пункта: отметьте его в журнале или закрепите на "
         "диаграмме цикла"},
    };
}

class LabBenchCheckTest : public testing::TestWithParam<TBenchCase> {};

// The check finds the marked bench row of the highest brake efficiency and holds its advance
// against the model's best; other rows are named in words.
TEST_P(LabBenchCheckTest, HoldsTheBestRowsAdvanceAgainstTheModels) {
    const TBenchCase& Case = GetParam();
    const TStepCheck Check = CheckStep({Answer()}, Case.Rows());
    ASSERT_EQ(Check.Points.size(), 1U);
    EXPECT_EQ(Check.Points[0].Verdict, Case.Verdict);
    EXPECT_EQ(Check.Passed(), Case.Verdict == TCheckVerdict::Pass);
    // The messages are keyed by their Russian text, so handing the key back gives the Russian
    // wording.
    const auto Russian = [](const char* Text) { return std::string(Text); };
    EXPECT_EQ(CheckText(Check.Points[0], Russian, ','), Case.Russian);
}

INSTANTIATE_TEST_SUITE_P(Cases, LabBenchCheckTest, testing::ValuesIn(Cases()),
                         [](const testing::TestParamInfo<TBenchCase>& Info) {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name, so "no row" becomes "no_row". Names must still differ after
                             // this. The cast is needed because isalnum is undefined for a
                             // negative char.
                             std::string Name;
                             for (const char C : std::string(Info.param.Name)) {
                                 Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
                             }
                             return Name;
                         });

TEST(LabBenchAnswerTest, IsTheModelsBestAdvanceWithItsTolerance) {
    EXPECT_EQ(Answer().Shown, BestAdvance(TBenchOptions{}, {8, 0, 1}));
    EXPECT_EQ(Answer().Tolerance, 6);
    // The answer comes from a search over advances, so no single journal row stands behind it.
    EXPECT_FALSE(Answer().Row.has_value());
}

} // namespace
