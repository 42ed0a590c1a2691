/*
 * Checks the judging of a student's marked cycles: rows are taken from an engine run in the test,
 * given to CheckStep with the lab's answers, and compared by verdict and by the words of the
 * message. Journal makes such rows and can move the controls in the middle of a cycle, which is
 * how rows at settled, changed and wrong settings arise. The messages are read in Russian through
 * an identity translator and in English through a small dictionary. The last tests cover the
 * number formatting those messages use.
 */
#include "labs/LabCheck.h"

#include "LabTestSupport.h"

#include "analysis/JournalColumns.h"
#include "runtime/FloatFaults.h"

#include <clocale>
#include <gtest/gtest.h>
#include <map>

namespace {

// Reads the lab anew on each call, so a test may change its steps without touching the others.
TLab SmallLab() {
    TLab Lab;
    TLabError Error;
    EXPECT_TRUE(ReadLab(LabTest::SmallLab, Lab, Error)) << Error.Text();
    return Lab;
}

// The rows a journal keeps of one engine run free as the main window runs it: Before cycles at
// the first settings, then the controls set as a student sets them and After cycles more.
std::vector<TCycleJournalRow> Journal(const TLabSettings& First, const TLabSettings& Then,
                                      int Before, int After) {
    // The engine gets its options from First alone. Then can change the ratio, the advance and the
    // throttle, but a different model or gas in it would be ignored.
    TCarbEngine Engine(First.Options);
    TCycleJournal Kept;
    Engine.SetOnStroke([&](TCarbEngine& Sender) { Kept.StrokeEntered(Sender); });
    auto Set = [&](const TLabSettings& S) {
        FloatGuarded([&] {
            Engine.SetCompression(S.Compression);
            Engine.SetAdvance(S.Advance);
            Engine.FThrottle = S.Throttle;
        });
    };
    // The first settings are in place before the intake stroke begins and the journal is reset
    // after it, so row 0 belongs to a cycle that started at those settings.
    Set(First);
    FloatGuarded([&] { Engine.SetStroke(stIntake); });
    Kept.Reset(Engine);
    // The student moves the controls a third into the cycle after the Before rows.
    for (int Step = 0, Changed = 0;
         Kept.Rows().size() < static_cast<std::size_t>(Before + After);) {
        // Step counts only while exactly Before rows are kept, so it measures the distance into
        // the cycle that follows them. With Before = 3 and After = 2, rows 0 to 2 are at First,
        // the change falls into row 3, and row 4 is the first whole cycle at Then. With Before = 0
        // it falls into row 0, which does no harm when both settings are equal: setting the same
        // values again does not mark the row as changed.
        Step = Kept.Rows().size() == static_cast<std::size_t>(Before) ? Step + 1 : 0;
        if (Changed == 0 && Step == 300) {
            Set(Then);
            Changed = 1;
        }
        Engine.Process(TCarbEngine::StepLength);
        FloatGuarded([&] { Kept.Stepped(Engine); });
    }
    return Kept.Rows();
}

// The advance and the throttle keep their defaults, which have to match the small lab's 0 and 1;
// otherwise rows made with At would be refused for their settings.
TLabSettings At(Extended Ratio, TModel Model = TModel::Specified) {
    TLabSettings S;
    S.Options = TEngineOptions(Model);
    S.Compression = Ratio;
    return S;
}

// The program's texts are written in Russian and serve as translation keys, so returning the key
// gives the Russian message.
std::string Russian(const char* Text) { return Text; }

TEST(LabCheckTest, ARowOfARunningEngineAtTheStepsSettingsPasses) {
    const std::vector<TLabAnswer> Answers = LabAnswers(SmallLab());
    // Twenty cycles at 6, then the ratio set to 8: the last row is far from a fresh engine's.
    const std::vector<TCycleJournalRow> Rows = Journal(At(6), At(8), 20, 3);
    // Of the 23 rows, 0 to 19 are at 6, row 20 holds the change, and the last is the second whole
    // cycle at 8. It gives 75.38 % against 75.36 %, so a running engine may differ a little from
    // the answer and still pass.
    const TStepCheck Check = CheckStep(Answers, {Rows.back()});
    ASSERT_EQ(Check.Points.size(), 1U);
    EXPECT_EQ(Check.Points[0].Verdict, TCheckVerdict::Pass)
        << CheckText(Check.Points[0], Russian, ',');
    EXPECT_TRUE(Check.Passed());
    EXPECT_EQ(CheckText(Check.Points[0], Russian, ','), "верно: 75,38 %, модель даёт 75,36 % "
                                                        "(допуск ± 0,5 %)");
}

TEST(LabCheckTest, TheRowOfTheChangeItselfIsRefused) {
    TLabSettings Advanced = At(8);
    Advanced.Advance = 0.3L;
    const std::vector<TCycleJournalRow> Rows = Journal(Advanced, At(8), 3, 2);
    ASSERT_TRUE(Rows[3].Changed);
    // The very next row passes, which shows that row 3 is refused for the change in it and not for
    // the settings it ended with.
    EXPECT_EQ(CheckStep(LabAnswers(SmallLab()), {Rows[4]}).Points[0].Verdict, TCheckVerdict::Pass);
    const TStepCheck Check = CheckStep(LabAnswers(SmallLab()), {Rows[3]});
    EXPECT_EQ(Check.Points[0].Verdict, TCheckVerdict::Changed);
    EXPECT_FALSE(Check.Passed());
}

// A row that differs from the step in one thing, with the words expected for it in both languages.
struct TWrongRow {
    const char* Name;
    TLabSettings Settings;
    TCheckVerdict Verdict;
    std::string Russian;
    std::string English;
};

// Differs from the step in the gas alone, so the verdict can have no other cause.
TLabSettings Air8() {
    TLabSettings S = At(8);
    S.Options.Gas = TGas::Air;
    return S;
}

TLabSettings Advanced8() {
    TLabSettings S = At(8);
    S.Advance = 0.3L;
    return S;
}

class LabCheckWrongRowTest : public testing::TestWithParam<TWrongRow> {};

TEST_P(LabCheckWrongRowTest, NamesInWordsWhatTheRowGotWrong) {
    const TWrongRow& Wrong = GetParam();
    // Both settings are the same, so the controls never really move and the last row is a settled
    // cycle at the wrong settings.
    const std::vector<TCycleJournalRow> Rows = Journal(Wrong.Settings, Wrong.Settings, 0, 2);
    const TStepCheck Check = CheckStep(LabAnswers(SmallLab()), {Rows.back()});
    ASSERT_EQ(Check.Points.size(), 1U);
    EXPECT_EQ(Check.Points[0].Verdict, Wrong.Verdict);
    EXPECT_EQ(CheckText(Check.Points[0], Russian, ','), Wrong.Russian);
    // The sentences keep their %1 and %2, and the words put into those places are looked up
    // separately, which is why "воздух" and "Д" have entries of their own.
    const std::map<std::string, std::string> English{
        {"ваш цикл снят при %1 = %2, а задание просит %3",
         "your cycle was taken at %1 = %2, and the task asks for %3"},
        {"ваш цикл снят в модели %1, а задание просит %2",
         "your cycle was taken in the %1 model, and the task asks for %2"},
        {"«Уточнённая»", "“Refined”"},
        {"«Как задано»", "“As specified”"},
        {"ваш цикл снят на рабочем теле «%1», а задание просит «%2»",
         "your cycle was taken with “%1” as the working gas, and the task asks for “%2”"},
        {"воздух", "air"},
        {"одноатомный газ", "monatomic gas"},
        {"Д", "A"}};
    const auto Translate = [&](const char* Text) {
        const auto Found = English.find(Text);
        // A text without an entry stays Russian, so a reworded message shows up as a mismatch in
        // the comparison below.
        return Found == English.end() ? std::string(Text) : Found->second;
    };
    // The decimal sign is passed apart from the translation: the same row reads 7,5 in Russian and
    // 7.5 in English.
    EXPECT_EQ(CheckText(Check.Points[0], Translate, '.'), Wrong.English);
}

// The advance is kept as a fraction and shown in per cent, so 0.3 reads as 30 %. The names are
// plain letters and can be used as test names unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, LabCheckWrongRowTest,
    testing::Values(
        TWrongRow{"ratio", At(7.5L), TCheckVerdict::WrongSetting,
                  "ваш цикл снят при ε = 7,5, а задание просит 8",
                  "your cycle was taken at ε = 7.5, and the task asks for 8"},
        TWrongRow{"advance", Advanced8(), TCheckVerdict::WrongSetting,
                  "ваш цикл снят при Д = 30 %, а задание просит 0 %",
                  "your cycle was taken at A = 30 %, and the task asks for 0 %"},
        TWrongRow{"model", At(8, TModel::Refined), TCheckVerdict::WrongModel,
                  "ваш цикл снят в модели «Уточнённая», а задание просит «Как задано»",
                  "your cycle was taken in the “Refined” model, and the task asks for “As "
                  "specified”"},
        TWrongRow{"gas", Air8(), TCheckVerdict::WrongGas,
                  "ваш цикл снят на рабочем теле «воздух», а задание просит «одноатомный газ»",
                  "your cycle was taken with “air” as the working gas, and the task asks for "
                  "“monatomic gas”"}),
    [](const testing::TestParamInfo<TWrongRow>& Info) { return std::string(Info.param.Name); });

TEST(LabCheckTest, AFigureBeyondTheToleranceIsNamedWithTheModelsOwn) {
    std::vector<TCycleJournalRow> Rows = Journal(At(8), At(8), 0, 1);
    // The balance holds a fraction, so 0.01 is one point of the shown per cent: 75.36 becomes
    // 74.36, twice the tolerance of 0.5 away.
    Rows[0].Balance.Efficiency -= 0.0100L; // a cycle one per cent below the model's
    const TStepCheck Check = CheckStep(LabAnswers(SmallLab()), Rows);
    EXPECT_EQ(Check.Points[0].Verdict, TCheckVerdict::OutOfTolerance);
    EXPECT_EQ(CheckText(Check.Points[0], Russian, ','),
              "ваш цикл даёт 74,36 %, а модель при этих настройках — 75,36 % (допуск ± 0,5 %)");
}

TEST(LabCheckTest, EachPointTakesTheMarkedRowAtItsSettingsInAnyOrder) {
    TLab Lab = SmallLab();
    Lab.Steps[0].Points = {At(4), At(6), At(8)};
    const std::vector<TLabAnswer> Answers = LabAnswers(Lab);
    std::vector<TCycleJournalRow> Marked;
    // The rows are marked in the order 8, 4, the reverse of the points, and the ratio 6 is left
    // out. Row in the result is an index into Marked, so the point at 4 finds row 1 and the point
    // at 8 finds row 0. The one point without a row is enough to fail the step.
    for (const Extended Ratio : {8.0L, 4.0L}) {
        Marked.push_back(Journal(At(Ratio), At(Ratio), 0, 1).back());
    }
    const TStepCheck Check = CheckStep(Answers, Marked);
    ASSERT_EQ(Check.Points.size(), 3U);
    EXPECT_EQ(Check.Points[0].Verdict, TCheckVerdict::Pass);
    EXPECT_EQ(Check.Points[0].Row, 1);
    EXPECT_EQ(Check.Points[1].Verdict, TCheckVerdict::NoMeasurement);
    EXPECT_EQ(Check.Points[2].Verdict, TCheckVerdict::Pass);
    EXPECT_EQ(Check.Points[2].Row, 0);
    EXPECT_FALSE(Check.Passed());
}

TEST(LabCheckTest, APinnedCycleIsCheckedAsItsRow) {
    const TRecordedStart Start = RecordStart([](TCarbEngine& E) { E.SetCompression(8); });
    // A reference into Start's recorder, so Start has to outlive it.
    const TCycleRecord& Cycle = Start.Recorder.LastComplete();
    const TCycleJournalRow Row = PinnedRow(Cycle, EnergyBalance(Cycle), 8, 0, 1);
    TLab Lab = SmallLab();
    // The step is changed before its answers are made, so both sides are about pv_work. The
    // prediction's unit is still "%", yet the message must say "Дж": the unit follows the measured
    // column.
    Lab.Steps[0].Measure =
        TLabMeasure{TMeasureSource::Pin, JournalColumnIndex("pv_work"), "pv_work"};
    const TStepCheck Check = CheckStep(LabAnswers(Lab), {Row});
    EXPECT_EQ(Check.Points[0].Verdict, TCheckVerdict::Pass);
    EXPECT_EQ(Check.Points[0].Measured, Check.Points[0].Asked); // the very cycle ledger runs
    EXPECT_NE(CheckText(Check.Points[0], Russian, ',').find(" Дж, модель даёт "), std::string::npos)
        << CheckText(Check.Points[0], Russian, ',');
}

// The number is rounded first and trimmed after: 7.5 becomes 7.50 and then 7,5, and 8.00 loses its
// decimal sign too. −0.001 rounds to zero and must not keep its minus.
TEST(LabCheckTest, ShownNumbersDropTrailingZerosInTheirDecimals) {
    EXPECT_EQ(ShownNumber(7.5, 2, ','), "7,5");
    EXPECT_EQ(ShownNumber(8, 2, ','), "8");
    EXPECT_EQ(ShownNumber(75.3579, 2, '.'), "75.36");
    EXPECT_EQ(ShownNumber(-0.001, 2, '.'), "0");
}

} // namespace

namespace {

TEST(LabCheckTest, ShownNumbersDoNotFollowTheProcesssLocale) {
    const char* Saved = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, as a later setlocale call may overwrite the string it returned.
    const std::string Kept = Saved == nullptr ? "C" : Saved;
    if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) {
        // A failed setlocale changes nothing, so there is nothing to restore before skipping.
        GTEST_SKIP() << "no ru_RU.UTF-8 locale";
    }
    // In this locale the C library writes a decimal comma, so formatting that followed it would go
    // wrong where a point is looked for or asked for.
    EXPECT_EQ(ShownNumber(7.5, 2, ','), "7,5");
    EXPECT_EQ(ShownNumber(8, 2, '.'), "8");
    // The locale belongs to the whole process, and later tests would inherit it. The checks above
    // are EXPECT, so a failed one still reaches this line.
    std::setlocale(LC_NUMERIC, Kept.c_str());
}

} // namespace
