/*
 * Checks the reader of lab files: what a correct file becomes in memory, and which message a
 * faulty one gets. Nearly all the texts are made from one small lab or one bench lab by replacing
 * a piece of it, so a test shows just what differs. Correct texts go through ReadLab and are
 * compared field by field. Faulty ones go through LabFaults, which lists the faults, and then
 * through ReadLab, which must refuse the file with the same message. The expected line numbers
 * depend on the layout of those two base labs.
 */
#include "labs/LabFile.h"

#include "LabTestSupport.h"

#include "analysis/JournalColumns.h"

#include <gtest/gtest.h>

namespace {

using LabTest::SmallLab;

// Changes the first occurrence alone. If From is not there, the text comes back unchanged and the
// test fails, so an edit of the base lab can't quietly turn a case into a test of the unedited
// text.
std::string Replaced(std::string Text, const std::string& From, const std::string& To) {
    const std::size_t At = Text.find(From);
    EXPECT_NE(At, std::string::npos) << From;
    return At == std::string::npos ? Text : Text.replace(At, From.size(), To);
}

TEST(LabFileTest, ReadsEveryPartOfASmallLab) {
    TLab Lab;
    TLabError Error;
    ASSERT_TRUE(ReadLab(SmallLab, Lab, Error)) << Error.Text();
    EXPECT_EQ(Lab.Id, "small");
    EXPECT_EQ(Lab.Title.In("en"), "Efficiency at ε = 8");
    EXPECT_EQ(Lab.Title.In("ru"), "КПД при ε = 8");
    EXPECT_EQ(Lab.Formulas.size(), 1U);
    EXPECT_EQ(Lab.HelpSections, (std::vector<std::string>{"cycle", "journal"}));
    EXPECT_EQ(Lab.Setup.Compression, 8.0L);
    EXPECT_EQ(Lab.Setup.Panels, (std::vector<std::string>{"journal"}));
    ASSERT_EQ(Lab.Steps.size(), 1U);
    const TLabStep& Step = Lab.Steps[0];
    // ASSERT, because both are dereferenced below.
    ASSERT_TRUE(Step.Prediction && Step.Measure);
    // The lab gives the unit as a single string, which then serves both languages.
    EXPECT_EQ(Step.Prediction->Unit.In("ru"), "%");
    EXPECT_EQ(Step.Prediction->Unit.In("en"), "%");
    EXPECT_EQ(Step.Measure->Column, JournalColumnIndex("efficiency"));
    EXPECT_EQ(Step.Tolerance, 0.5);
    ASSERT_EQ(Step.Points.size(), 1U);
    EXPECT_EQ(Step.Points[0].Compression, 8.0L); // the setup's, as the step gives none
    EXPECT_EQ(Step.Questions.size(), 1U);
    EXPECT_EQ(Lab.Conclusion.En, "The efficiency grows with ε.");
}

TEST(LabFileTest, ABenchStepHoldsItsBenchAndMeasuresTheSparkAdvance) {
    TLab Lab;
    TLabError Error;
    ASSERT_TRUE(ReadLab(LabTest::BenchLab(), Lab, Error)) << Error.Text();
    const TLabStep& Step = Lab.Steps[0];
    // Stops here if either is absent, since the lines below dereference both.
    ASSERT_TRUE(Step.Bench && Step.Measure);
    EXPECT_EQ(Step.Measure->Column, JournalColumnIndex("spark_advance"));
    EXPECT_EQ(Step.Bench->Options, TBenchOptions{}); // every part on, 3000 rpm, a 50° burn
    EXPECT_EQ(Step.Bench->Held.Compression, 8);
    EXPECT_EQ(Step.Bench->Held.Throttle, 1);
    EXPECT_EQ(Step.Tolerance, 6);
}

TEST(LabFileTest, AnOrderPlacesALabInTheListsAndTheOthersFollowByFileName) {
    TLab Lab;
    TLabError Error;
    ASSERT_TRUE(ReadLab(SmallLab, Lab, Error)) << Error.Text();
    // A lab without the key gets 0, which stands for no place and not for the first one.
    EXPECT_EQ(Lab.Order, 0);
    ASSERT_TRUE(ReadLab(Replaced(SmallLab, R"("id": "small",)", R"("id": "small", "order": 3,)"),
                        Lab, Error))
        << Error.Text();
    EXPECT_EQ(Lab.Order, 3);
    // The order decides before the file name does, so "z" at 3 comes ahead of "a" at 4; names
    // count when the orders are equal, including two labs that have none.
    EXPECT_TRUE(LabListedBefore(3, "z.carb-lab", 4, "a.carb-lab"));
    EXPECT_TRUE(LabListedBefore(3, "a.carb-lab", 3, "b.carb-lab"));
    EXPECT_TRUE(LabListedBefore(999, "z.carb-lab", 0, "a.carb-lab")); // none goes last
    EXPECT_TRUE(LabListedBefore(0, "a.carb-lab", 0, "b.carb-lab"));
    EXPECT_FALSE(LabListedBefore(0, "a.carb-lab", 1, "b.carb-lab"));
    // A lab must not come before itself: std::sort needs that of any comparison it is given.
    EXPECT_FALSE(LabListedBefore(2, "a.carb-lab", 2, "a.carb-lab"));
}

TEST(LabFileTest, AUnitIsOneStringOrATextInBothLanguages) {
    const std::string Text =
        Replaced(LabTest::SmallLab, R"("unit": "%")", R"("unit": {"ru": "Дж", "en": "J"})");
    TLab Lab;
    TLabError Error;
    ASSERT_TRUE(ReadLab(Text, Lab, Error)) << Error.Text();
    EXPECT_EQ(Lab.Steps[0].Prediction->Unit.In("ru"), "Дж");
    EXPECT_EQ(Lab.Steps[0].Prediction->Unit.In("en"), "J");
}

TEST(LabFileTest, AFormulaIsOneStringOrATextInBothLanguages) {
    // The formula holds a bracket followed by a quote, which would end a plain raw string too
    // early, hence the delimiter x. The new list mixes both forms, a single string and an object,
    // to show that each entry is read on its own.
    const std::string Text = Replaced(
        LabTest::SmallLab, R"x("formulas": ["η = 1 − ε^(1−γ)"])x",
        R"x("formulas": ["η = 1 − ε^(1−γ)", {"ru": "W(насосная) < 0", "en": "W(pumping) < 0"}])x");
    TLab Lab;
    TLabError Error;
    ASSERT_TRUE(ReadLab(Text, Lab, Error)) << Error.Text();
    ASSERT_EQ(Lab.Formulas.size(), 2U);
    EXPECT_EQ(Lab.Formulas[0].In("ru"), "η = 1 − ε^(1−γ)");
    EXPECT_EQ(Lab.Formulas[0].In("en"), "η = 1 − ε^(1−γ)");
    EXPECT_EQ(Lab.Formulas[1].In("ru"), "W(насосная) < 0");
    EXPECT_EQ(Lab.Formulas[1].In("en"), "W(pumping) < 0");
}

TEST(LabFileTest, PointsTakeTheSetupThenTheStepThenTheirOwnSettings) {
    const std::string Text =
        Replaced(SmallLab, R"("check": {"tolerance": 0.5},)",
                 R"("check": {"tolerance": 0.5}, "settings": {"gas": "air", "advance": 0.3},
                    "points": [{"compression": 4}, {"compression": 10, "model": "refined"}],)");
    TLab Lab;
    TLabError Error;
    ASSERT_TRUE(ReadLab(Text, Lab, Error)) << Error.Text();
    const std::vector<TLabSettings>& Points = Lab.Steps[0].Points;
    ASSERT_EQ(Points.size(), 2U);
    EXPECT_EQ(Points[0].Compression, 4.0L);
    // An exact comparison: where Extended is wider than double, a 0.3 that had passed through a
    // double would not be equal.
    EXPECT_EQ(Points[0].Advance, 0.3L); // read as the command line reads "0.3"
    EXPECT_EQ(Points[0].Options, TEngineOptions(TModel::Specified, TGas::Air));
    EXPECT_EQ(Points[1].Options, TEngineOptions(TModel::Refined, TGas::Air));
}

// One faulty text and the single fault it must give. Line counts from 1 in the edited text, and
// list places in Field count from 1 too, so the first step is steps[1]. Field is empty where the
// fault lies in the text as a whole or in its JSON and not in a field's value.
struct TBadLab {
    const char* Name;
    std::string Text;
    int Line;
    std::string Field;
    std::string Words; // a part of the message
};

// Each text has exactly one fault, so an edit that would cause a second one needs a matching edit.
// Turning steps into an object changes both its opening and its closing bracket to stay valid
// JSON. The period column is a proper journal column, so that case also changes the source to
// "pin", which is what makes it wrong.
std::vector<TBadLab> BadLabs() {
    std::string Big = SmallLab;
    Big.insert(Big.find("\"id\""), "\"x\": \"" + std::string(10 * 1024 * 1024, 'a') + "\",\n");
    // In UTF-8 the byte E9 opens a sequence of three bytes, and the full stop after it can't
    // continue one. The fault is expected at the line of that byte.
    std::string Latin1 = Replaced(SmallLab, "Верно.", "Verno \xE9.");
    return {
        {"unknown field",
         Replaced(SmallLab, R"("tolerance": 0.5)", R"("tolerance": 0.5, "tol": 1)"), 14,
         "steps[1].check.tol", "unknown field"},
        {"missing field", Replaced(SmallLab, R"(  "id": "small",)", ""), 1, "id", "missing field"},
        {"missing text", Replaced(SmallLab, R"(, "en": "Mark a cycle at ε = 8.")", ""), 10,
         "steps[1].text.en", "missing field"},
        {"no such column", Replaced(SmallLab, R"("column": "efficiency")", R"("column": "eff")"),
         13, "steps[1].measure.column", "no journal column is named \"eff\""},
        {"a setting is no figure",
         Replaced(SmallLab, R"("column": "efficiency")", R"("column": "compression")"), 13,
         "steps[1].measure.column", "a setting or a mark"},
        {"a bench figure",
         Replaced(SmallLab, R"("column": "efficiency")", R"("column": "brake_efficiency")"), 13,
         "steps[1].measure.column", "a test bench figure"},
        {"a bench step measures no efficiency",
         Replaced(LabTest::BenchLab(), R"("column": "spark_advance")", R"("column": "efficiency")"),
         13, "steps[1].measure.column", "a bench step measures the journal's \"spark_advance\""},
        {"a bench step has no points",
         Replaced(LabTest::BenchLab(), R"("tolerance": 6},)",
                  R"("tolerance": 6}, "points": [{"advance": 0.1}],)"),
         14, "steps[1].points", "it has no points"},
        {"a bench's speed out of range",
         Replaced(LabTest::BenchLab(), R"("rpm": 3000)", R"("rpm": 9000)"), 13,
         "steps[1].bench.rpm", "out of range"},
        {"a bench key of no such name",
         Replaced(LabTest::BenchLab(), R"("rpm": 3000)", R"("speed": 3000)"), 13,
         "steps[1].bench.speed", "unknown field"},
        {"a pin has no period",
         Replaced(Replaced(SmallLab, R"("column": "efficiency")", R"("column": "period")"),
                  R"("source": "journal")", R"("source": "pin")"),
         13, "steps[1].measure.column", "a pinned cycle has no figure"},
        {"tolerance below zero", Replaced(SmallLab, R"("tolerance": 0.5)", R"("tolerance": -0.1)"),
         14, "steps[1].check.tolerance", "out of range"},
        {"wrong type: a number as text",
         Replaced(SmallLab, R"("tolerance": 0.5)", R"("tolerance": "0.5")"), 14,
         "steps[1].check.tolerance", "must be a number, not a string"},
        {"wrong type: a text as a string",
         Replaced(
             SmallLab,
             R"("goal": {"ru": "Сравнить КПД модели с циклом Отто.", "en": "Compare with the Otto cycle."})",
             R"("goal": "Compare")"),
         5, "goal", "must be an object, not a string"},
        {"wrong type: steps as an object",
         Replaced(Replaced(SmallLab, R"("steps": [)", R"("steps": {"a": [)"), "  ],\n", "  ]},\n"),
         9, "steps", "must be a list, not an object"},
        {"wrong type: the version as text",
         Replaced(SmallLab, R"("version": 1)", R"("version": "1")"), 2, "version",
         "must be a number, not a string"},
        {"a gas of no such name", Replaced(SmallLab, R"("gas": "monatomic")", R"("gas": "helium")"),
         8, "setup.gas", "must be \"monatomic\" or \"air\""},
        {"a ratio out of range", Replaced(SmallLab, R"("compression": 8)", R"("compression": 1)"),
         8, "setup.compression", "out of range"},
        {"a panel of no such id", Replaced(SmallLab, R"(["journal"])", R"(["chart"])"), 8,
         "setup.panels[1]", "must be"},
        {"a lesson key a lab does not take",
         Replaced(SmallLab, R"("panels":)", R"("zoom": 150, "panels":)"), 8, "setup.zoom",
         "unknown field"},
        {"a measurement without its check",
         Replaced(SmallLab, R"("check": {"tolerance": 0.5},)", ""), 10, "steps[1].check",
         "a measurement needs its check"},
        {"another format", Replaced(SmallLab, R"("carb-engine-lab")", R"("carb-engine-lesson")"), 2,
         "format", "must be \"carb-engine-lab\""},
        {"a later version", Replaced(SmallLab, R"("version": 1)", R"("version": 2)"), 2, "version",
         "out of range"},
        {"an order of none",
         Replaced(SmallLab, R"("id": "small",)", R"("id": "small", "order": 0,)"), 3, "order",
         "out of range"},
        {"an order not whole",
         Replaced(SmallLab, R"("id": "small",)", R"("id": "small", "order": 1.5,)"), 3, "order",
         "whole number"},
        {"not UTF-8", Latin1, 15, "", "not UTF-8"},
        {"10 MB", Big, 1, "", "larger than 1 MiB"},
        {"not JSON: a missing comma", Replaced(SmallLab, R"("id": "small",)", R"("id": "small")"),
         4, "", "expected ',' or '}'"},
        {"truncated", SmallLab.substr(0, SmallLab.find("\"conclusion\"")), 19, "",
         "expected a field name"},
        {"a field given twice",
         Replaced(SmallLab, R"("id": "small",)", R"("id": "small", "id": "x",)"), 3, "",
         "given twice"},
    };
}

class BadLabFileTest : public testing::TestWithParam<TBadLab> {};

TEST_P(BadLabFileTest, IsRefusedWithOneMessageNamingItsLineAndField) {
    const TBadLab& Bad = GetParam();
    TLab Lab;
    const std::vector<TLabError> Faults = LabFaults(Bad.Text, Lab);
    // Exactly one, so a single mistake must not draw further messages after it. On failure the
    // second fault is printed, as it usually tells what went wrong. The ASSERT also guards the
    // access to Faults[0] below.
    ASSERT_EQ(Faults.size(), 1U) << Bad.Name << ": " << (Faults.size() > 1 ? Faults[1].Text() : "");
    const TLabError& Fault = Faults[0];
    EXPECT_EQ(Fault.Line, Bad.Line) << Fault.Text();
    EXPECT_EQ(Fault.Field, Bad.Field) << Fault.Text();
    EXPECT_NE(Fault.Message.find(Bad.Words), std::string::npos) << Fault.Text();
    TLabError Error;
    // The same Lab goes through both calls, so the check for empty steps below covers what either
    // could have left in it.
    EXPECT_FALSE(ReadLab(Bad.Text, Lab, Error));
    EXPECT_EQ(Error.Text(), Fault.Text());
    EXPECT_TRUE(Lab.Steps.empty()); // nothing of a refused file is kept
}

INSTANTIATE_TEST_SUITE_P(Cases, BadLabFileTest, testing::ValuesIn(BadLabs()),
                         [](const testing::TestParamInfo<TBadLab>& Info) {
                             // Spaces, colons and hyphens are not allowed in a GoogleTest name and
                             // become underscores: "not JSON: a missing comma" turns into
                             // "not_JSON__a_missing_comma". Two cases must not end up with the
                             // same name.
                             std::string Name;
                             for (const char C : std::string(Info.param.Name)) {
                                 Name += std::isalnum(static_cast<unsigned char>(C)) ? C : '_';
                             }
                             return Name;
                         });

TEST(LabFileTest, ListsEveryFaultOfAFileInItsOrder) {
    std::string Text = Replaced(SmallLab, R"("tolerance": 0.5)", R"("tolerance": -1)");
    Text = Replaced(Text, R"("gas": "monatomic")", R"("gas": 3)");
    TLab Lab;
    const std::vector<TLabError> Faults = LabFaults(Text, Lab);
    ASSERT_EQ(Faults.size(), 2U);
    EXPECT_EQ(Faults[0].Text(), "line 8: setup.gas: must be a string, not a number");
    EXPECT_EQ(Faults[1].Text(), "line 14: steps[1].check.tolerance: -1 is out of range (0 or "
                                "more)");
}

} // namespace
