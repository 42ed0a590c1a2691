// Switching the interface language: every text changes at once and comes back exactly.
#include "LanguageTestSupport.h"

#include "runtime/Random.h"
#include "session/TimeControl.h"
#include "support/TestOutput.h"
#include "ui/common/UserFiles.h"
#include "ui/main/Readouts.h"
#include "ui/recording/DataRecording.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QSlider>
#include <QTest>
#include <QTextBrowser>
#include <QTranslator>

#include <map>

namespace {

// One control's caption in both languages. Where takes no part in the comparison and is printed
// when it fails, because rows are matched to the controls by position.
struct TExpectedText {
    const char* Where;
    QString Russian;
    QString English;
};

} // namespace

namespace {

// Collects the place of each descendant widget, relative to its parent; the window's own rectangle
// is not in the list. The places carry no names, so two lists can be compared only while no widget
// is added, removed or moved to another parent between the calls.
QList<QRect> Geometries(QWidget& Window) {
    QList<QRect> Found;
    for (const QWidget* Widget : Window.findChildren<QWidget*>()) {
        Found << Widget->geometry();
    }
    return Found;
}

} // namespace

// Works on two windows of its own, so that their texts and places can be noted before the install
// calls. The comparison afterwards catches a caption that differs from the one the constructor
// set, and also a widget that was moved or resized by setting its text again.
TEST_F(LanguageTest, InstallingTheTextsKeepsTheRussianWindowsExactlyAsMade) {
    TMainForm PlainMain;
    TGraphForm PlainGraph;
    const QMap<QString, QString> MainTexts = VisibleTexts(PlainMain);
    const QMap<QString, QString> GraphTexts = VisibleTexts(PlainGraph);
    const QList<QRect> MainPlaces = Geometries(PlainMain);
    const QList<QRect> GraphPlaces = Geometries(PlainGraph);
    InstallMainFormTexts(PlainMain);
    InstallGraphFormTexts(PlainGraph);
    EXPECT_EQ(VisibleTexts(PlainMain), MainTexts);
    EXPECT_EQ(VisibleTexts(PlainGraph), GraphTexts);
    EXPECT_EQ(Geometries(PlainMain), MainPlaces);
    EXPECT_EQ(Geometries(PlainGraph), GraphPlaces);
}

TEST_F(LanguageTest, EveryVisibleTextChangesToEnglishAndReturnsExactly) {
    // Paused, with a sweep on the chart, so that the pause sign, «Пуск» and the axis titles
    // are there too; the help window made.
    Main->Classroom->PauseAction->trigger();
    Graph->Cmp->setChecked(true);
    QWidget& Help = Main->Classroom->Help();
    // The order here fixes the indexes used below: 0 is the main window, 1 the chart window, 2 the
    // cycle window, 3 the help window and 4 the chart's own texts. English[4] therefore has to
    // remain the last entry.
    const auto All = [&] {
        return std::vector{VisibleTexts(*Main), VisibleTexts(*Graph), VisibleTexts(*Cycle),
                           VisibleTexts(Help), ChartTexts(*Graph)};
    };
    const std::vector Russian = All();
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    const std::vector English = All();
    ASSERT_EQ(Russian.size(), English.size());
    // On a const map the brackets return a default value for a missing key, so a chart text that
    // was not collected fails here as a mismatch and is not added to the map.
    EXPECT_EQ(English[4]["now"], QStringLiteral("now"));
    EXPECT_EQ(English[4]["axis 64"], QStringLiteral("Compression ratio")); // Qt::AlignBottom
    EXPECT_EQ(Main->Classroom->PauseAction->text(), QStringLiteral("&Run"));
    EXPECT_EQ(Main->Classroom->PauseSign->text(), QStringLiteral("Paused"));
    EXPECT_EQ(Main->Classroom->ThrottleValue->text(), QStringLiteral("Th: 100 %"));
    EXPECT_EQ(Main->Classroom->SpeedValue->text(), QStringLiteral("S: 1<br>step/frame"));
    // The unit has a singular and a plural in English: 1 gives "step/frame", 13 gives
    // "steps/frame".
    Main->Speed->setValue(13);
    EXPECT_EQ(Main->Classroom->SpeedValue->text(), QStringLiteral("S: 13<br>steps/frame"));
    // The Russian texts were collected at speed 1. Left at 13, the speed caption would differ from
    // them in the last comparison of this test.
    Main->Speed->setValue(1);
    EXPECT_EQ(Main->Classroom->AdvanceValue->text(), QStringLiteral("A: 0 %"));
    EXPECT_EQ(Main->Classroom->StepButton->toolTip(),
              QStringLiteral("Step: one frame, then pause (F6)"));
    EXPECT_EQ(Cycle->windowTitle(), QStringLiteral("Cycle diagram"));
    EXPECT_EQ(Cycle->OpenButton->toolTip(), QStringLiteral("Cycle diagram (F9)"));
    for (std::size_t I = 0; I < Russian.size(); ++I) {
        const QMap<QString, QString>& Ru = Russian[I];
        const QMap<QString, QString>& En = English[I];
        // Equal key lists come first, since a text that appeared or vanished with the switch would
        // otherwise be looked up under a key the other map lacks.
        ASSERT_EQ(Ru.keys(), En.keys());
        for (const QString& Key : Ru.keys()) {
            if (Ru[Key] == QStringLiteral("Русский")) {
                continue; // a language is named in its own language
            }
            EXPECT_FALSE(HasCyrillic(En[Key])) << Key.toStdString() << " " << En[Key].toStdString();
            // Some source texts are in Latin letters already, and those may stay as they are or
            // change. A difference is demanded just where the Russian side has Cyrillic: "&Файл"
            // must change, "FPS" would not have to.
            if (HasCyrillic(Ru[Key])) {
                EXPECT_NE(Ru[Key], En[Key]) << Key.toStdString();
            }
        }
    }
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_EQ(All(), Russian);
}

TEST_F(LanguageTest, TheTwoWindowsTextsChangeToEnglishAndReturnExactly) {
    const QMap<QString, QString> MainRussian = VisibleTexts(*Main);
    const QMap<QString, QString> GraphRussian = VisibleTexts(*Graph);
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    const QMap<QString, QString> MainEnglish = VisibleTexts(*Main);
    const QMap<QString, QString> GraphEnglish = VisibleTexts(*Graph);
    // Each pair holds one window's texts before and after the switch, so both windows go through
    // the same checks. Unlike the test above, nothing is paused and no sweep is run here, which
    // covers the captions of the windows in the state the fixture leaves them.
    for (const auto& [Russian, English] :
         {std::pair{MainRussian, MainEnglish}, std::pair{GraphRussian, GraphEnglish}}) {
        ASSERT_EQ(Russian.keys(), English.keys());
        for (const QString& Key : Russian.keys()) {
            if (Russian[Key] == QStringLiteral("Русский")) {
                continue; // a language is named in its own language
            }
            EXPECT_FALSE(HasCyrillic(English[Key]))
                << Key.toStdString() << " " << English[Key].toStdString();
            if (HasCyrillic(Russian[Key])) {
                EXPECT_NE(Russian[Key], English[Key]) << Key.toStdString();
            }
        }
    }
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_EQ(VisibleTexts(*Main), MainRussian);
    EXPECT_EQ(VisibleTexts(*Graph), GraphRussian);
}

TEST_F(LanguageTest, TheCaptionsReadAsAPhysicsTextbookWritesThem) {
    // The Russian column holds what the program shows in Russian, even where that is a Latin
    // source text such as "Detonate". The rows must stand in the same order as the list built by
    // Shown below.
    const TExpectedText Expected[] = {
        {"main title", "MainForm", "Engine simulator"},
        {"Button1", "Detonate", "Ignite"},
        {"Speed hint", "Скорость симуляции", "Simulation speed"},
        {"PreDet hint", "Опережение детонации", "Ignition advance"},
        {"Axell hint", "Акселератор", "Throttle"},
        {"Label1", "График PV", "PV diagram"},
        {"Label2", "С", "S"},
        {"Label3", "Д", "A"},
        {"Label6", "Г", "Th"}, // "T" is the temperature readout
        {"AutoSpeed", "Авто-С", "Auto-S"},
        {"chart title", "GraphForm", "Efficiency charts"},
        {"tab 0", "КПД", "Efficiency"},
        {"tab 1", "Температура", "Temperature"},
        {"Label1 of the chart", "КПД()", "Efficiency, %"},
        {"GroupBox1", "Режим", "Mode"},
        {"Cmp", "КПД-сжатие", "Efficiency vs. compression"},
        {"PreDet", "КПД-детонация", "Efficiency vs. ignition advance"},
        {"File", "&Файл", "&File"},
        {"View", "&Вид", "&View"},
        {"Simulation", "&Симуляция", "&Simulation"},
        {"Help", "С&правка", "&Help"},
        {"Quit", "&Выход", "&Quit"},
        {"language menu", "&Язык", "&Language"},
    };
    const auto Shown = [this] {
        const QMenu* Languages = Main->Menu->View->findChild<QMenu*>("LanguageMenu");
        return QStringList{Main->windowTitle(),       Main->Button1->text(),
                           Main->Speed->toolTip(),    Main->PreDet->toolTip(),
                           Main->Axell->toolTip(),    Main->Label1->text(),
                           Main->Label2->text(),      Main->Label3->text(),
                           Main->Label6->text(),      Main->AutoSpeed->text(),
                           Graph->windowTitle(),      Graph->Tabs->tabText(0),
                           Graph->Tabs->tabText(1),   Graph->Label1->text(),
                           Graph->GroupBox1->title(), Graph->Cmp->text(),
                           Graph->PreDet->text(),     Main->Menu->File->title(),
                           Main->Menu->View->title(), Main->Menu->Simulation->title(),
                           Main->Menu->Help->title(), Main->Menu->Quit->text(),
                           Languages->title()};
    };
    // English goes first, so that the Russian pass checks the way back as well and the test ends
    // in Russian.
    for (const TLanguage Language : {TLanguage::English, TLanguage::Russian}) {
        ASSERT_TRUE(SetLanguage(Language));
        const QStringList Texts = Shown();
        // This catches a row added on one side only and keeps the index below within both lists.
        // Two swapped rows pass it and show up as wrong captions instead.
        ASSERT_EQ(Texts.size(), static_cast<qsizetype>(std::size(Expected)));
        for (std::size_t I = 0; I < std::size(Expected); ++I) {
            EXPECT_EQ(Texts[static_cast<qsizetype>(I)],
                      Language == TLanguage::English ? Expected[I].English : Expected[I].Russian)
                << Expected[I].Where;
        }
    }
}

TEST_F(LanguageTest, TheReadoutsPrintInEnglishAndReturn) {
    Main->Speed->setValue(100);
    // The ticks are called by hand, so the readouts have figures to print after a fixed number of
    // frames, whatever the machine's speed. No tick runs after this loop, and the figures can be
    // compared across the switches.
    for (int I = 0; I < 40; ++I) {
        Main->TimerTimer(Main->Timer, 0);
    }
    const auto Lines = [this] {
        // Keyed by readout, so the comparison does not depend on the order in which the lines are
        // drawn.
        std::map<TReadoutKey, QString> Texts;
        for (const TMainForm::TReadout& Line : Main->ReadoutLines()) {
            Texts[Line.Key] = QString::fromStdString(Line.Text);
        }
        return Texts;
    };
    const std::map<TReadoutKey, QString> Russian = Lines();
    // Makes sure the starting point really is Russian; without it, a program already in English
    // would make the later comparison of the figures meaningless.
    ASSERT_TRUE(Russian.at(TReadoutKey::Amount).startsWith(QStringLiteral("Кол-во : ")));
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    using K = TReadoutKey;
    const std::map<TReadoutKey, const char*> Prefixes = {{K::FrameRate, "FPS: "},
                                                         {K::Temperature, "T, K: "},
                                                         {K::Amount, "n, mol: "},
                                                         {K::Speed, "Cycles per second: "},
                                                         {K::Efficiency, "Efficiency, %: "},
                                                         {K::Energy, "E, J: "},
                                                         {K::Pressure, "p, atm: "},
                                                         {K::Volume, "V, L: "}};
    const std::map<TReadoutKey, QString> English = Lines();
    // Together with the lookups below, which throw for a missing key, equal sizes mean that
    // English prints exactly the readouts named in the table.
    ASSERT_EQ(English.size(), Prefixes.size());
    for (const auto& [Key, Prefix] : Prefixes) {
        const QString& Line = English.at(Key);
        // The figure is what follows the last colon, with the spaces trimmed: both "n, mol: 5" and
        // "Кол-во : 5" give "5". Captions may thus differ in length and spacing, but a value
        // formatted differently in English fails.
        EXPECT_TRUE(Line.startsWith(QLatin1String(Prefix))) << Line.toStdString();
        // The same figure follows the caption in either language.
        EXPECT_EQ(Line.section(QLatin1Char(':'), -1).trimmed(),
                  Russian.at(Key).section(QLatin1Char(':'), -1).trimmed());
    }
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_EQ(Lines(), Russian);
}

// The scene differs only where it writes text, and is the same again in Russian.
TEST_F(LanguageTest, TheDrawnTextsFollowTheLanguageAndNothingElseChanges) {
    // Each call of Frame below runs one more tick, so the pictures can match only if a tick moves
    // nothing in the scene. The speed is set to 0 for the whole test for that reason.
    Main->Speed->setValue(0);
    for (int I = 0; I < 50; ++I) {
        Main->TimerTimer(Main->Timer, 0);
    }
    const auto Frame = [this] {
        // The same seed before each tick gives the same random draws, so chance cannot make two
        // frames differ. Seeding once before the first frame would not do, since that tick may
        // already use up numbers.
        RandSeed(7);
        Main->TimerTimer(Main->Timer, 0);
        // A deep copy, because the next tick draws on the same surface and the earlier picture has
        // to survive it.
        return Main->MainScreen->Surface().Image().copy();
    };
    const QImage Russian = Frame();
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    const QImage English = Frame();
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    // Checked ahead of the pixel loop, whose ASSERT would leave the test at the first stray pixel
    // and hide this result.
    EXPECT_TRUE(Frame() == Russian);
    // The loop takes its bounds from the Russian picture and reads the English one at the same
    // coordinates, so the sizes have to agree first.
    ASSERT_EQ(English.size(), Russian.size());
    int Changed = 0;
    for (int Y = 0; Y < Russian.height(); ++Y) {
        for (int X = 0; X < Russian.width(); ++X) {
            if (English.pixel(X, Y) == Russian.pixel(X, Y)) {
                continue;
            }
            ++Changed;
            // A changed pixel must lie in one of three areas: the readouts, with 5 pixels to spare
            // below, the captions of the traces or the caption of the stroke. For example, (100,
            // 260) belongs to the stroke caption, while (100, 240) is in neither caption area, and
            // a change there fails unless the readouts cover it.
            const bool Readouts = X >= ReadoutX && Y >= ReadoutsTop() && Y < ReadoutsBottom() + 5;
            const bool TraceCaptions = X >= 250 && Y >= 255 && Y < 290;
            const bool StrokeCaption = X >= 50 && X < 240 && Y >= 250 && Y < 290;
            ASSERT_TRUE(Readouts || TraceCaptions || StrokeCaption) << X << ", " << Y;
        }
    }
    // Without a lower limit the test would also pass if the switch changed no pixel at all.
    EXPECT_GT(Changed, 200);
}

// Paused, a switch draws the presented frame's texts again at once; nothing else in it moves.
TEST_F(LanguageTest, ASwitchWhilePausedRedrawsTheTextsOfThePresentedFrameAtOnce) {
    Main->Speed->setValue(37);
    for (int I = 0; I < 40; ++I) {
        Main->TimerTimer(Main->Timer, 0);
    }
    // From here on no tick is called, so whatever changes in the pictures or the state comes from
    // the language switch alone. That is also why no random seed is needed, unlike in the test
    // above.
    Main->Classroom->PauseAction->trigger();
    const QImage Russian = Main->MainScreen->Presented();
    const QImage Diagram = Main->PV->Presented();
    // The trace is copied and one flame's position noted, to show that the redraw does not advance
    // the simulation. A switch that simply ran another tick could draw the right texts and still
    // be caught here.
    const auto Traces = Main->FPistonTrace;
    const double FlameX = Main->FFlames[3]->X, FlamePos = Main->FFlames[3]->FramePos;
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    const QImage English = Main->MainScreen->Presented();
    ASSERT_EQ(English.size(), Russian.size());
    int Changed = 0;
    for (int Y = 0; Y < Russian.height(); ++Y) {
        for (int X = 0; X < Russian.width(); ++X) {
            if (English.pixel(X, Y) == Russian.pixel(X, Y)) {
                continue;
            }
            ++Changed;
            // The same three areas as in the test of the running scene; if the layout of the texts
            // moves, both places have to follow.
            const bool Readouts = X >= ReadoutX && Y >= ReadoutsTop() && Y < ReadoutsBottom() + 5;
            const bool TraceCaptions = X >= 250 && Y >= 255 && Y < 290;
            const bool StrokeCaption = X >= 50 && X < 240 && Y >= 250 && Y < 290;
            ASSERT_TRUE(Readouts || TraceCaptions || StrokeCaption) << X << ", " << Y;
        }
    }
    EXPECT_GT(Changed, 200);
    // The PV diagram must stay identical to the pixel, so a text drawn there in the chosen
    // language would fail this line.
    EXPECT_TRUE(Main->PV->Presented() == Diagram);
    EXPECT_EQ(Main->FPistonTrace, Traces);
    EXPECT_EQ(Main->FFlames[3]->X, FlameX);
    EXPECT_EQ(Main->FFlames[3]->FramePos, FlamePos);
    // Redrawing must not start the clock again.
    EXPECT_TRUE(Main->Time->Paused());
    // And back: exactly the frame it was.
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_TRUE(Main->MainScreen->Presented() == Russian);
}

TEST_F(LanguageTest, TheStrokeCaptionsAreTranslatedFromTheRussianTable) {
    // Stands in the order of StrokeNames and is read with its index, so the two need the same
    // number of entries: index 1 is "Intake".
    const char* const English[] = {"None", "Intake", "Compression", "Power", "Exhaust"};
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    for (std::size_t I = 0; I < StrokeNames.size(); ++I) {
        // The Russian name itself is the key of the lookup, in the context of TMainForm. Changing
        // a name in the table without its translation leaves the lookup with no match, and the
        // Russian text comes back.
        EXPECT_EQ(TMainForm::tr(StrokeNames[I].c_str()), QLatin1String(English[I]));
    }
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    for (const std::string& Name : StrokeNames) {
        // In Russian the lookup has to give back the source text unchanged, byte for byte in
        // UTF-8.
        EXPECT_EQ(TMainForm::tr(Name.c_str()).toStdString(), Name);
    }
}

TEST_F(LanguageTest, TheLegendFollowsTheLanguageAfterASweep) {
    // Before the first sweep the series has a placeholder name that is the same in both languages,
    // so the switch must leave it alone.
    EXPECT_EQ(Graph->DataSeries->name(), QStringLiteral("xxx"));
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Graph->DataSeries->name(), QStringLiteral("xxx"));
    Graph->PreDet->setChecked(true); // runs the advance sweep
    EXPECT_EQ(Graph->DataSeries->name(), QStringLiteral("Efficiency vs. ignition advance"));
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    // No sweep is run between the two names: the switch itself renames the series that is already
    // on the chart.
    EXPECT_EQ(Graph->DataSeries->name(), QStringLiteral("КПД-детонация"));
    // Now the other sweep is made in Russian and then switched to English, so that both names are
    // tested in both directions between them: one made in English, one made in Russian.
    Graph->Cmp->setChecked(true);
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Graph->DataSeries->name(), QStringLiteral("Efficiency vs. compression"));
    // The points of the sweep are still on the chart after the switch; renaming must neither clear
    // nor double them.
    EXPECT_EQ(Graph->DataSeries->count(), 8);
}

// The table of languages makes the menu: one item per row, in its order, named in its own
// language; each shows the texts of its translation, checks itself alone and is kept.
TEST_F(LanguageTest, TheLanguagesTableMakesTheMenuAndEachRowSwitchesTheTexts) {
    QMenu* Menu = Main->Menu->View->findChild<QMenu*>("LanguageMenu");
    ASSERT_NE(Menu, nullptr);
    const QList<QAction*> Items = Menu->actions();
    ASSERT_EQ(Items.size(), static_cast<qsizetype>(Languages().size()));
    for (qsizetype Row = 0; Row < Items.size(); ++Row) {
        // The row number serves as index into the table, as position in the menu and, further
        // down, as the value of TLanguage. The table and the enumeration must therefore keep the
        // same order.
        const TLanguageInfo& Info = Languages()[static_cast<std::size_t>(Row)];
        SCOPED_TRACE(Info.Code);
        EXPECT_EQ(Items[Row]->text(), QString::fromUtf8(Info.NativeName));
        EXPECT_EQ(Items[Row]->objectName(), QStringLiteral("Language") + Info.Name);
        // This translator is loaded here and never installed in the application, so it gives the
        // expected text without passing through the switch under test. A language without a
        // translation file, which the table marks with a null pointer, leaves it unloaded.
        QTranslator Translation;
        if (Info.Translation != nullptr) {
            ASSERT_TRUE(Translation.load(QString::fromLatin1(Info.Translation)));
        }
        // What the program shows: the translation, or the source text where it has none.
        const auto Translated = [&Translation, &Info](const char* Context, const char* Text) {
            const QString Found =
                Info.Translation != nullptr ? Translation.translate(Context, Text) : QString();
            return Found.isEmpty() ? QString::fromUtf8(Text) : Found;
        };
        Items[Row]->trigger();
        EXPECT_EQ(CurrentLanguage(), static_cast<TLanguage>(Row));
        EXPECT_EQ(LanguageCode(CurrentLanguage()), QLatin1String(Info.Code));
        // Triggering one item must also uncheck the one checked before, so the whole menu is
        // looked at after each switch.
        for (qsizetype Other = 0; Other < Items.size(); ++Other) {
            EXPECT_EQ(Items[Other]->isChecked(), Other == Row);
        }
        // The context must be the one the program translates the text in; the same source text
        // under another context would not be found, and the source text would be expected instead.
        EXPECT_EQ(Main->Menu->File->title(), Translated("QMenuBar", "&Файл"));
        EXPECT_EQ(Main->Menu->Quit->text(), Translated("QMenuBar", "&Выход"));
        EXPECT_EQ(Main->Button1->text(), Translated("TMainForm", "Detonate"));
        EXPECT_EQ(Menu->title(), Translated("TLanguageMenu", "&Язык"));
        EXPECT_EQ(THelpWindow::PagePath(), QString::fromLatin1(Info.HelpPage));
        // Read back through a separate QSettings object, so the check covers the file's key and
        // value and not just the language in memory.
        EXPECT_EQ(QSettings(Settings::FilePath(), QSettings::IniFormat).value("view/language"),
                  QLatin1String(Info.Code));
    }
}

TEST_F(LanguageTest, TheMenuSwitchesTheLanguageAndTheSettingsKeepIt) {
    QMenu* Languages = Main->Menu->View->findChild<QMenu*>("LanguageMenu");
    ASSERT_NE(Languages, nullptr);
    const QList<QAction*> ViewItems = Main->Menu->View->actions();
    // The separator is looked up as the last item but one, which needs at least two items.
    ASSERT_GE(ViewItems.size(), 2);
    EXPECT_EQ(ViewItems.back(), Languages->menuAction()) << "the language is the last item";
    EXPECT_TRUE(ViewItems[ViewItems.size() - 2]->isSeparator());
    QAction* Russian = LanguageAction("LanguageRussian");
    QAction* English = LanguageAction("LanguageEnglish");
    ASSERT_NE(Russian, nullptr);
    ASSERT_NE(English, nullptr);
    EXPECT_EQ(Russian->text(), QStringLiteral("Русский"));
    EXPECT_EQ(English->text(), QStringLiteral("English"));
    EXPECT_TRUE(Russian->isChecked());
    EXPECT_FALSE(English->isChecked());

    English->trigger();
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    EXPECT_TRUE(English->isChecked());
    EXPECT_FALSE(Russian->isChecked());
    EXPECT_EQ(Main->Button1->text(), QStringLiteral("Ignite"));
    // The short code is what gets stored, not the name shown in the menu, so renaming an item does
    // not invalidate a saved choice.
    EXPECT_EQ(QSettings(Settings::FilePath(), QSettings::IniFormat).value("view/language"),
              QStringLiteral("en"));

    Russian->trigger();
    EXPECT_EQ(CurrentLanguage(), TLanguage::Russian);
    EXPECT_TRUE(Russian->isChecked());
    EXPECT_EQ(Main->Button1->text(), QStringLiteral("Detonate"));
    EXPECT_EQ(QSettings(Settings::FilePath(), QSettings::IniFormat).value("view/language"),
              QStringLiteral("ru"));
}

TEST_F(LanguageTest, ASecondStartReadsTheLanguageTheFirstChose) {
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    // The fixture's windows are closed first, since new ones take their place further down.
    Windows.Close();
    // What a restart sees: the settings say English, the program starts in Russian.
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    // Written after the switch back to Russian, so that "en" is the last value the settings
    // receive.
    Settings::SetValue("view/language", "en");
    // Reading the stored language and applying it are separate steps, checked one after the other.
    EXPECT_EQ(StoredLanguage(), TLanguage::English);
    ApplyStoredLanguage();
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    // The windows are built after the language is applied, so their constructors already find the
    // English texts. Built earlier, they would show Russian until the texts are set again.
    Main = std::make_unique<TMainForm>();
    // The test needs no frames, and a running timer could change the window between the checks.
    Main->Timer->SetEnabled(false);
    Graph = std::make_unique<TGraphForm>();
    // Made in English, before any text is set again.
    EXPECT_EQ(Main->Button1->text(), QStringLiteral("Ignite"));
    EXPECT_EQ(Graph->Tabs->tabText(0), QStringLiteral("Efficiency"));
    InstallMainFormTexts(*Main);
    InstallGraphFormTexts(*Graph);
    // The fresh window needs its own language menu before its item can be looked up; that item
    // must come up checked according to the language already in force.
    InstallLanguageMenu(*Main->Menu->View);
    EXPECT_TRUE(LanguageAction("LanguageEnglish")->isChecked());
    EXPECT_EQ(Main->Menu->File->title(), QStringLiteral("&File"));
}

TEST_F(LanguageTest, RussianIsTheDefaultWhateverTheSystemLanguage) {
    // Holds the default locale at entry, which the last line of the test puts back for the tests
    // that follow.
    const QLocale Saved;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    const struct {
        const char* Stored;
        TLanguage Expected;
    } Cases[] = {{nullptr, TLanguage::Russian}, {"ru", TLanguage::Russian},
                 {"en", TLanguage::English},    {"xx", TLanguage::Russian},
                 {"", TLanguage::Russian},      {"EN", TLanguage::Russian}};
    for (const auto& Case : Cases) {
        // Each case starts without a settings file, so a value from an earlier case, or from
        // before the test, cannot answer for the one with nothing stored.
        QFile::remove(Settings::FilePath());
        if (Case.Stored != nullptr) {
            Settings::SetValue("view/language", QString::fromLatin1(Case.Stored));
        }
        EXPECT_EQ(StoredLanguage(), Case.Expected) << (Case.Stored ? Case.Stored : "none");
    }
    QLocale::setDefault(Saved);
}

TEST_F(LanguageTest, TheRecordingMarkInTheTitleFollowsTheLanguage) {
    QTemporaryDir Folder;
    ASSERT_TRUE(Folder.isValid());
    const QString Path = Folder.filePath("run.csv");
    // The answer to the dialog is needed just for the start of the recording, and the hook is
    // cleared right after it.
    UserFiles::SetChooseSaveFile(
        [Path](QWidget*, const QString&, const QString&, const QString&) { return Path; });
    Main->Projection->ToggleRecording();
    UserFiles::SetChooseSaveFile(nullptr);
    ASSERT_TRUE(Main->Projection->Recorder().Recording());
    const QString Russian = Main->windowTitle();
    EXPECT_EQ(Russian, QStringLiteral("MainForm — ● запись"));
    // The switch changes both the window's name and the mark behind it while the recording goes
    // on, and the action keeps offering to stop, not to start.
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Main->windowTitle(), QStringLiteral("Engine simulator — ● recording"));
    EXPECT_EQ(Main->Projection->RecordAction->text(), QStringLiteral("S&top recording"));
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    EXPECT_EQ(Main->windowTitle(), Russian);
    // Stopping takes the mark away and leaves the plain title, with no rest of the separator.
    Main->Projection->ToggleRecording();
    EXPECT_EQ(Main->windowTitle(), QStringLiteral("MainForm"));
}

TEST_F(LanguageTest, TheHelpPageIsInTheChosenLanguageAndSwitchesWhileOpen) {
    THelpWindow& Help = Main->Classroom->Help();
    Main->Classroom->KeysAction->trigger();
    // Reads the page anew on each call, as the browser's content is replaced when the language
    // changes.
    const auto Page = [&Help] { return Help.Browser->toPlainText(); };
    EXPECT_TRUE(Page().contains(QStringLiteral("Такты")));
    EXPECT_TRUE(Page().contains(QStringLiteral("До следующего такта")));
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    QCoreApplication::processEvents(); // the page is made again once every text has switched
    EXPECT_EQ(Help.windowTitle(), QStringLiteral("How to use the simulator"));
    for (const char* Needle :
         {"Strokes", "Ignition advance", "Engine cycles per second", "Amount of gas", "mol",
          "Run to the next stroke", "Pause / Run", "Cycle diagram", "Zoom in", "Full screen",
          "Save snapshot", "On the efficiency chart", "F9", "F11"}) {
        EXPECT_TRUE(Page().contains(QLatin1String(Needle))) << Needle;
    }
    // The page may name a language in its own language, so that one word is taken out before
    // looking for Cyrillic. It is removed from a temporary copy, and the browser keeps its text.
    EXPECT_FALSE(HasCyrillic(Page().remove(QStringLiteral("Русский")))) << Page().toStdString();
    ASSERT_TRUE(SetLanguage(TLanguage::Russian));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Page().contains(QStringLiteral("Такты")));
    EXPECT_EQ(Help.windowTitle(), QStringLiteral("Как пользоваться симулятором"));
    Help.close();
}

// Every source text of the help page has its English page, section by section.
TEST_F(LanguageTest, TheEnglishHelpPageHasEverySectionOfTheRussianOne) {
    // Collects the section names of one page in the order they stand in. It uses EXPECT throughout
    // because ASSERT needs a function returning nothing, so a page that cannot be opened is
    // reported and then gives an empty list.
    const auto Anchors = [](const QString& Path) {
        QFile Page(Path);
        EXPECT_TRUE(Page.open(QIODevice::ReadOnly)) << Path.toStdString();
        const QString Text = QString::fromUtf8(Page.readAll());
        QStringList Found;
        // Matches anchors written exactly in this form, with lower-case Latin letters only; a name
        // with a digit or a hyphen would be passed over in both pages.
        static const QRegularExpression Anchor(QStringLiteral("<a name=\"([a-z]+)\">"));
        for (const auto& Match : Anchor.globalMatch(Text)) {
            Found << Match.captured(1);
        }
        // Both pages must carry this marker, which is not a section and so would not show in the
        // lists.
        EXPECT_TRUE(Text.contains(QLatin1String("<!--KEYS-->"))) << Path.toStdString();
        return Found;
    };
    // The lists are compared in order, so a section that is missing, repeated or moved in one page
    // fails.
    EXPECT_EQ(Anchors(":/help/help_en.html"), Anchors(":/help/help.html"));
}

// Pictures of the three windows and the help window in English, for a look by eye.
TEST_F(LanguageTest, EnglishScreenshots) {
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    // The engine runs for 120 ticks before the pause, so that the pictures show a simulation under
    // way and then stay still while they are taken.
    Main->Speed->setValue(100);
    for (int I = 0; I < 120; ++I) {
        Main->TimerTimer(Main->Timer, 0);
    }
    Main->Classroom->PauseAction->trigger();
    Main->show();
    Graph->show();
    // Runs the compression sweep, so the chart is not empty in the picture.
    Graph->Cmp->setChecked(true);
    Graph->Instrument->IdealBox->setChecked(true);
    Cycle->Open();
    Cycle->Refresh();
    THelpWindow& Help = Main->Classroom->Help();
    Help.ShowTopic(QStringLiteral("keys"));
    // The chart lays itself out from the event loop, as on screen: posted events, which a few
    // turns of the loop deliver.
    for (int I = 0; I < 5; ++I) {
        QCoreApplication::processEvents();
    }
    // The only checks are that the pictures can be written; what they show is left to the person
    // looking.
    EXPECT_TRUE(Main->grab().save(TestOutputPath("english-main.png")));
    EXPECT_TRUE(Graph->grab().save(TestOutputPath("english-chart.png")));
    EXPECT_TRUE(Cycle->grab().save(TestOutputPath("english-cycle.png")));
    EXPECT_TRUE(Help.grab().save(TestOutputPath("english-help.png")));
    Help.close();
}
