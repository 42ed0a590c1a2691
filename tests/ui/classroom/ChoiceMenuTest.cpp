// The six radio menus (model, gas, compression, zoom, recording interval, language), each made
// from its rows of the action table by TChoiceMenu: the items of the rows in their order, one
// checked, a choice written to its setting and put in force, every item retranslated on a
// switch of language, and the choice checked again after a restart.
#include "ui/classroom/ChoiceMenu.h"

#include "ProgramTestSupport.h"

#include "engine/CarbEngine.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/ModelActions.h"
#include "ui/projection/Zoom.h"
#include "ui/recording/DataRecording.h"

#include <QActionGroup>
#include <QSettings>

#include <functional>
#include <vector>

namespace {

struct TMenuCase {
    TChoiceId Id;
    const char* Key; // in the settings file
    std::vector<const char*> Russian;
    std::vector<const char*> English;
    const char* RussianTitle;
    const char* EnglishTitle;
    int Default;        // checked on a first start
    int Chosen;         // the item the test chooses
    const char* Stored; // what the settings file keeps for it
    // What the program has in force, as the setting writes it.
    std::function<QString(TProgramWindows&)> InForce;
};

void PrintTo(const TMenuCase& Case, std::ostream* Out) { *Out << Case.Key; }

const char* const IntervalNames[] = {"step", "frame", "cycle"};

const TMenuCase Cases[] = {
    {TChoiceId::Model,
     "simulation/model",
     {"&Как задано", "&Уточнённая", "Моторный &стенд"},
     {"&As specified", "&Refined", "Test &bench"},
     "&Модель",
     "&Model",
     0,
     1,
     "refined",
     [](TProgramWindows& W) {
         return QString::fromStdString(ModelName(W.Main->FEngine->Options()));
     }},
    {TChoiceId::Gas,
     "simulation/gas",
     {"&Одноатомный (γ = 5/3)", "&Воздух (γ = 1,4)"},
     {"&Monatomic (γ = 5/3)", "&Air (γ = 1.4)"},
     "&Газ",
     "&Gas",
     0,
     1,
     "air",
     [](TProgramWindows& W) {
         return QString::fromLatin1(GasName(W.Main->FEngine->Options().Gas));
     }},
    {TChoiceId::Compression,
     "simulation/compression",
     {"&3", "&4", "&5", "&6", "&7", "&8", "&9", "1&0"},
     {"&3", "&4", "&5", "&6", "&7", "&8", "&9", "1&0"},
     "&Степень сжатия",
     "&Compression ratio",
     3,
     5,
     "8",
     [](TProgramWindows& W) {
         return QString::number(static_cast<double>(W.Main->Compression->Wanted()));
     }},
    {TChoiceId::Zoom,
     "view/zoom",
     {"100 %", "150 %", "200 %"},
     {"100 %", "150 %", "200 %"},
     "&Масштаб",
     "&Zoom",
     0,
     1,
     "1.5",
     [](TProgramWindows& W) { return QString::number(W.Main->Projection->WantedZoom()); }},
    {TChoiceId::RecordingInterval,
     "recording/interval",
     {"Каждый &шаг двигателя", "Раз в &кадр", "Раз в &цикл двигателя"},
     {"Every engine &step", "Once per &frame", "Once per engine &cycle"},
     "&Частота записи",
     "Recording &interval",
     0,
     2,
     "cycle",
     [](TProgramWindows& W) {
         return QString::fromLatin1(
             IntervalNames[static_cast<int>(W.Main->Projection->Recorder().Interval())]);
     }},
    {TChoiceId::Language,
     "view/language",
     {"Русский", "English"},
     {"Русский", "English"},
     "&Язык",
     "&Language",
     0,
     1,
     "en",
     [](TProgramWindows&) { return LanguageCode(CurrentLanguage()); }},
};

class ChoiceMenuTest : public ::testing::TestWithParam<TMenuCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(Store.isValid());
        ASSERT_EQ(CurrentLanguage(), TLanguage::Russian);
        SavedPath = Settings::FilePath();
        Settings::SetFilePath(Store.filePath("settings.ini"));
        // Room for every zoom step.
        SetAvailableAreaSource([](const QWidget&) { return QRect(0, 0, 1920, 1080); });
        Start();
    }
    void TearDown() override {
        SetLanguage(TLanguage::Russian);
        Windows.Close();
        SetAvailableAreaSource(nullptr);
        SetApplicationZoom(1);
        Settings::SetFilePath(SavedPath);
    }
    // What the program does at its start: the stored language, then the windows.
    void Start() {
        ApplyStoredLanguage();
        Windows = AssembleProgramWindows(Store.filePath("journal.csv"));
        Windows.Main->Timer->SetEnabled(false);
    }
    // The menu of the case's id: there is one.
    TChoiceMenu& Menu() {
        TChoiceMenu* Found = nullptr;
        for (TChoiceMenu* Each : Windows.Main->findChildren<TChoiceMenu*>()) {
            if (Each->Id() == GetParam().Id) {
                EXPECT_EQ(Found, nullptr) << "a second menu of the same id";
                Found = Each;
            }
        }
        EXPECT_NE(Found, nullptr);
        return *Found;
    }
    // The one item checked; -1 for none, -2 for more than one.
    int Checked() {
        int Found = -1;
        const QList<QAction*>& Items = Menu().Items();
        for (int I = 0; I < static_cast<int>(Items.size()); ++I) {
            if (Items[I]->isChecked()) {
                Found = Found == -1 ? I : -2;
            }
        }
        return Found;
    }
    void ExpectTexts(const std::vector<const char*>& Texts, const char* Title) {
        TChoiceMenu& Choice = Menu();
        EXPECT_EQ(Choice.Menu->title(), QString::fromUtf8(Title));
        ASSERT_EQ(Choice.Items().size(), static_cast<qsizetype>(Texts.size()));
        for (std::size_t I = 0; I < Texts.size(); ++I) {
            EXPECT_EQ(Choice.Items()[static_cast<qsizetype>(I)]->text(),
                      QString::fromUtf8(Texts[I]));
        }
    }
    QString StoredInFile() const {
        return QSettings(Store.filePath("settings.ini"), QSettings::IniFormat)
            .value(QLatin1String(GetParam().Key))
            .toString();
    }

    QTemporaryDir Store;
    QString SavedPath;
    TProgramWindows Windows;
};

TEST_P(ChoiceMenuTest, ItsRowsMakeItsItemsOneCheckedAndEachChoiceIsKept) {
    const TMenuCase& Case = GetParam();
    TChoiceMenu& Choice = Menu();
    // The items of the rows, in their order, the first of the menu, in one exclusive group.
    ASSERT_EQ(Choice.Rows().size(), Case.Russian.size());
    ASSERT_EQ(Choice.Items().size(), static_cast<qsizetype>(Case.Russian.size()));
    const QList<QAction*> Shown = Choice.Menu->actions();
    QActionGroup* Group = Choice.Items()[0]->actionGroup();
    ASSERT_NE(Group, nullptr);
    EXPECT_EQ(Group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    for (qsizetype I = 0; I < Choice.Items().size(); ++I) {
        EXPECT_EQ(Shown[I], Choice.Items()[I]);
        EXPECT_TRUE(Choice.Items()[I]->isCheckable());
        EXPECT_EQ(Choice.Items()[I]->actionGroup(), Group);
    }
    EXPECT_TRUE(Choice.Menu->menuAction()->isVisible());
    ExpectTexts(Case.Russian, Case.RussianTitle);
    EXPECT_EQ(Checked(), Case.Default);
    EXPECT_TRUE(StoredInFile().isEmpty()) << "nothing is written before a choice";

    // A choice is written to its setting and put in force by the menu's owner.
    Choice.Items()[Case.Chosen]->trigger();
    EXPECT_EQ(StoredInFile(), QLatin1String(Case.Stored));
    EXPECT_EQ(Case.InForce(Windows), QLatin1String(Case.Stored));
    EXPECT_EQ(Checked(), Case.Chosen);

    // A restart checks it again from the settings, and has it in force.
    Windows.Close();
    Start();
    EXPECT_EQ(Checked(), Case.Chosen);
    EXPECT_EQ(Case.InForce(Windows), QLatin1String(Case.Stored));

    // A switch of language gives every item and the title their texts, and keeps the check.
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    ExpectTexts(Case.English, Case.EnglishTitle);
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    ExpectTexts(Case.Russian, Case.RussianTitle);
    if (Case.Id != TChoiceId::Language) {
        EXPECT_EQ(Checked(), Case.Chosen);
    } else {
        EXPECT_EQ(Checked(), 0); // the switch back is the menu's value
    }
}

// Every radio menu of the table is made once in the program, and every case above is one.
TEST(ChoiceMenuRowsTest, EveryMenuOfTheTableIsACaseAndEachIdHasItsRow) {
    ASSERT_EQ(ChoiceMenuRows().size(), std::size(Cases));
    for (std::size_t I = 0; I < std::size(Cases); ++I) {
        EXPECT_EQ(ChoiceMenuRows()[I].Id, Cases[I].Id);
        EXPECT_EQ(&ChoiceMenuRow(Cases[I].Id), &ChoiceMenuRows()[I]);
        const TChoiceMenuRow& Row = ChoiceMenuRows()[I];
        EXPECT_NE(Row.Named == nullptr, Row.Numbered == nullptr) << "one setting";
        EXPECT_EQ(QLatin1String(Row.Named != nullptr ? Row.Named->Name : Row.Numbered->Name),
                  QLatin1String(Cases[I].Key));
    }
    // The zoom menu's items are the zoom steps.
    const auto Zoom = ChoiceMenuRow(TChoiceId::Zoom).Items();
    ASSERT_EQ(Zoom.size(), std::size(ZoomSteps));
    for (std::size_t I = 0; I < Zoom.size(); ++I) {
        EXPECT_EQ(Zoom[I].Number, ZoomSteps[I]);
    }
}

std::string CaseName(const ::testing::TestParamInfo<TMenuCase>& Info) {
    const char* const Names[] = {"Model", "Gas", "Compression", "Zoom", "Interval", "Language"};
    return Names[static_cast<int>(Info.param.Id)];
}

INSTANTIATE_TEST_SUITE_P(SixMenus, ChoiceMenuTest, ::testing::ValuesIn(Cases), CaseName);

} // namespace
