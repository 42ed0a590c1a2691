// What a screen reader gets of the cycle window: the balance as a table with its heads and
// units, the bar named with its shares, the diagram described, and their announcements.
#include "ui/cycle/CycleAccess.h"

#include "LanguageTestSupport.h"

#include "ui/cycle/CycleBalanceView.h"
#include "ui/cycle/CycleDiagram.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCheckBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <vector>

namespace {

// Checks the cycle window's accessibility by querying the same Qt interfaces a screen reader would
// use. Fixed balances go straight into the balance view for the table and bar tests, while the
// diagram and announcement tests run the real engine until cycles complete. Announcements pass
// through the replaceable SendEvent hook into one list shared by the recorder, the counter and the
// tests, so that list has to be cleared before a fresh count. The remaining tests drive keyboard
// focus and closing, and need the window active first.
QAccessibleInterface* Interface(QObject* Object) {
    return QAccessible::queryAccessibleInterface(Object);
}

// A cycle with round figures: 1000 J of heat, 310 J of loop work and 20 J of pumping loss.
TEnergyBalance KnownBalance() {
    TEnergyBalance B;
    B.Complete = true;
    B.HasCompression = true;
    B.HasHeat = true;
    // The figures agree with each other: 480 − 150 = 330 J over the two strokes, and 330 − 20 =
    // 310 J for the loop. Against 1000 J of heat they read 33.0 %, 31.0 % and −2.0 %, which the
    // expected table relies on.
    B.HeatAdded = 1000;
    B.CompressionWork = 150;
    B.ExpansionWork = 480;
    B.NetWork = 330;
    B.PvWork = 310;
    B.PumpingWork = -20;
    // Four different values, so an efficiency row that shows its neighbour's figure fails.
    B.Efficiency = 0.4L;
    B.ThermalEfficiency = 0.33L;
    B.LoopEfficiency = 0.31L;
    B.IdealEfficiency = 0.512L;
    return B;
}

// The pinned cycle differs from the current one in its loop work alone, 305.5 J against 310 J, so
// a pinned column filled from the current balance is caught. LoopEfficiency stays 0.31, and the
// table expects that stored 31.0 %, not 305.5 / 1000.
TPinnedCycle KnownPin() {
    TPinnedCycle Pin;
    Pin.Balance = KnownBalance();
    Pin.Balance.PvWork = 305.5L;
    Pin.Settings = {7, 0.3L, 1};
    return Pin;
}

// The texts of the table's cells row by row, each row led by its header.
std::vector<QStringList> TableTexts(QAccessibleInterface& Table) {
    // The caller must have checked that the table interface exists. Each resulting row holds
    // columnCount() + 1 texts.
    QAccessibleTableInterface* Cells = Table.tableInterface();
    std::vector<QStringList> Rows;
    for (int Row = 0; Row < Cells->rowCount(); ++Row) {
        QStringList Texts;
        for (int Column = 0; Column < Cells->columnCount(); ++Column) {
            QAccessibleInterface* Cell = Cells->cellAt(Row, Column);
            // The header is asked of the row's first cell only. If that cell reports no header, or
            // several, an empty text takes its place and the comparison with the expected row
            // fails.
            if (Column == 0) {
                const auto Heads = Cell->tableCellInterface()->rowHeaderCells();
                Texts << (Heads.size() == 1 ? Heads[0]->text(QAccessible::Name) : QString());
            }
            Texts << Cell->text(QAccessible::Name);
        }
        Rows.push_back(Texts);
    }
    return Rows;
}

// A figure written with "," and "-" as the locale writes it, as the table shows it.
QString Local(QString Figure) {
    // Only "," and "-" are replaced, so the English figures keep their "." as written. "-20,00 Дж"
    // gets the locale's own minus sign and decimal point, while words such as "нет" pass through
    // unchanged.
    return Figure.replace(QLatin1Char(','), QLocale().decimalPoint())
        .replace(QLatin1Char('-'), QLocale().negativeSign());
}

// The pinned cycle's head and cells come last, so one case serves both passes: without a pin the
// test compares only the leading entries.
struct TTableCase {
    TLanguage Language;
    std::vector<QString> Heads;
    std::vector<QStringList> Rows; // the header, then the cells
    QString Bar;
};

// The events sent while a test makes an accessibility client active.
std::vector<std::pair<QAccessibleInterface*, QAccessible::Event>>& Sent() {
    // A function's static, so the recording lambdas need no capture and Count reads the same list.
    // Entries stay after a client's scope ends.
    static std::vector<std::pair<QAccessibleInterface*, QAccessible::Event>> Events;
    return Events;
}

// An accessibility client for the scope; the announcements are recorded instead of sent to a
// bridge (the offscreen platform has none).
class TActiveClient {
public:
    // The recorder is in place before accessibility becomes active, so nothing announced from then
    // on goes to the real update function. Access must outlive this object.
    explicit TActiveClient(TCycleAccess& Access)
        : FAccess(Access) {
        Sent().clear();
        FAccess.SendEvent = [](QAccessibleEvent* Event) {
            // Only the interface pointer and the type are kept, not the event itself, which need
            // not outlive the call.
            Sent().emplace_back(Event->accessibleInterface(), Event->type());
        };
        QAccessible::setActive(true);
    }
    // Undone in reverse: accessibility goes inactive first, then the hook gets Qt's own function
    // back. This also runs when a failed ASSERT leaves the scope early.
    ~TActiveClient() {
        QAccessible::setActive(false);
        FAccess.SendEvent = &QAccessible::updateAccessibility;
    }

private:
    TCycleAccess& FAccess;
};

// Counts the events of one type sent for Object itself since the list was last cleared. Comparing
// pointers works because Qt caches one interface per object; an event sent for a child cell would
// not count.
int Count(QObject* Object, QAccessible::Event Type) {
    int Found = 0;
    for (const auto& [Sender, What] : Sent()) {
        Found += Sender == Interface(Object) && What == Type ? 1 : 0;
    }
    return Found;
}

class CycleAccessTest : public LanguageTest {
protected:
    // The window's TCycleAccess is found by type among its child objects, so the tests work on the
    // instance the window really uses.
    TCycleAccess& Access() { return *Cycle->findChild<TCycleAccess*>(); }
    // Runs the main window's engine until Count more cycles have completed.
    bool RunCycles(int Count) {
        Cycle->Open();
        Main->Speed->setValue(100);
        // The target is relative to the cycles already recorded: at version 4 with Count 1 the
        // loop waits for version 5. A test can therefore call this repeatedly.
        const std::uint64_t Target = Cycle->Recorder().CycleVersion() + Count;
        // At most 3000 ticks, so an engine that completes no cycle makes the function return false
        // instead of hanging the run. The loop stops at the first tick that reaches the target.
        for (int I = 0; I < 3000 && Cycle->Recorder().CycleVersion() < Target; ++I) {
            Main->RunTick(0);
            // Lets queued work of the window run between ticks, as it would in the program's event
            // loop.
            QCoreApplication::processEvents();
        }
        return Cycle->Recorder().CycleVersion() >= Target;
    }
};

} // namespace

TEST_F(CycleAccessTest, TheBalanceIsATableWithHeadsAndUnitsInEitherLanguage) {
    // The bar's last share is what the other two leave: 100 − 31 − 2 = 67 %. Strokes without a
    // percentage expect an empty cell, while efficiencies have no joules and expect a word
    // instead.
    const TTableCase Cases[] = {
        {TLanguage::Russian,
         {"Джоули", "Процент подведённой теплоты",
          "Закреплённый цикл 1: ε = 7, Д = 30 %, Г = 100 %"},
         {{"Подведённая теплота", "1000,00 Дж", "100,0 %", "1000,00 Дж"},
          {"Работа сжатия", "150,00 Дж", "", "150,00 Дж"},
          {"Работа расширения", "480,00 Дж", "", "480,00 Дж"},
          {"Работа тактов (расширение − сжатие)", "330,00 Дж", "33,0 %", "330,00 Дж"},
          {"Работа за цикл Σp·ΔV", "310,00 Дж", "31,0 %", "305,50 Дж"},
          {"Насосная работа", "-20,00 Дж", "-2,0 %", "-20,00 Дж"},
          {"КПД модели", "нет", "40,0 %", "40,0 %"},
          {"КПД по тактам сжатия и расширения", "нет", "33,0 %", "33,0 %"},
          {"Индикаторный КПД (петля)", "нет", "31,0 %", "31,0 %"},
          {"КПД идеального цикла Отто", "нет", "51,2 %", "51,2 %"}},
         "Работа цикла: 31 %, насосные потери: 2 %, с отработавшими газами: 67 %"},
        {TLanguage::English,
         {"Joules", "Per cent of the heat added", "Pinned cycle 1: ε = 7, A = 30 %, Th = 100 %"},
         {{"Heat added", "1000.00 J", "100.0 %", "1000.00 J"},
          {"Compression work", "150.00 J", "", "150.00 J"},
          {"Expansion work", "480.00 J", "", "480.00 J"},
          {"Gross work (expansion − compression)", "330.00 J", "33.0 %", "330.00 J"},
          {"Net indicated work Σp·ΔV", "310.00 J", "31.0 %", "305.50 J"},
          {"Pumping work", "-20.00 J", "-2.0 %", "-20.00 J"},
          {"Model efficiency", "none", "40.0 %", "40.0 %"},
          {"Gross-work efficiency", "none", "33.0 %", "33.0 %"},
          {"Indicated efficiency (loop)", "none", "31.0 %", "31.0 %"},
          {"Ideal Otto cycle efficiency", "none", "51.2 %", "51.2 %"}},
         "Net indicated work: 31 %, pumping losses: 2 %, with the exhaust gas: 67 %"},
    };
    TCycleBalanceView& View = *Cycle->Balance;
    for (const TTableCase& Case : Cases) {
        ASSERT_TRUE(SetLanguage(Case.Language));
        // Drops the pin left by the previous language's pass; otherwise the unpinned pass would
        // find three columns.
        View.SetPins({});
        View.SetBalance(KnownBalance());
        for (const bool Pinned : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << LanguageCode(Case.Language).toStdString() << (Pinned ? " pinned" : ""));
            if (Pinned) {
                View.SetPins({KnownPin()});
            }
            QAccessibleInterface* Table = Interface(&View);
            ASSERT_NE(Table, nullptr);
            EXPECT_EQ(Table->role(), QAccessible::Table);
            ASSERT_NE(Table->tableInterface(), nullptr);
            // A pin adds one column and nothing else. With ten rows the child count checked below
            // is 2 + 10 · 3 + 2 = 34 without a pin and 3 + 10 · 4 + 2 = 45 with one.
            const int Columns = Pinned ? 3 : 2;
            EXPECT_EQ(Table->tableInterface()->rowCount(), TCycleBalanceView::RowCount);
            ASSERT_EQ(Table->tableInterface()->columnCount(), Columns);
            for (int Column = 0; Column < Columns; ++Column) {
                const auto Heads = Table->tableInterface()
                                       ->cellAt(0, Column)
                                       ->tableCellInterface()
                                       ->columnHeaderCells();
                // An ASSERT, because the next lines read Heads[0].
                ASSERT_EQ(Heads.size(), 1);
                EXPECT_EQ(Heads[0]->role(), QAccessible::ColumnHeader);
                EXPECT_EQ(Heads[0]->text(QAccessible::Name), Case.Heads[Column]);
                EXPECT_EQ(Table->tableInterface()->columnDescription(Column), Case.Heads[Column]);
            }
            const std::vector<QStringList> Rows = TableTexts(*Table);
            ASSERT_EQ(Rows.size(), Case.Rows.size());
            for (std::size_t Row = 0; Row < Rows.size(); ++Row) {
                // The row's header plus the visible columns: three of the four texts without a
                // pin, all four with one.
                QStringList Expected = Case.Rows[Row].mid(0, Columns + 1);
                // Starts at 1 because the row's header is a text, not a figure to localise.
                for (qsizetype Column = 1; Column < Expected.size(); ++Column) {
                    Expected[Column] = Local(Expected[Column]);
                }
                EXPECT_EQ(Rows[Row], Expected) << "row " << Row;
            }
            // Row 4 is the loop's work. Row and column indexes leave the headers out, whereas
            // child indexes include them, so the cell is checked by going to its child index and
            // back.
            QAccessibleInterface* Cell = Table->tableInterface()->cellAt(4, 0);
            EXPECT_EQ(Cell->role(), QAccessible::Cell);
            EXPECT_EQ(Cell->parent(), Table);
            EXPECT_GE(Table->indexOfChild(Cell), 0);
            EXPECT_EQ(Table->child(Table->indexOfChild(Cell)), Cell);
            EXPECT_EQ(Cell->tableCellInterface()->rowIndex(), 4);
            EXPECT_EQ(Cell->tableCellInterface()->columnIndex(), 0);
            EXPECT_EQ(Interface(View.Bar())->text(QAccessible::Name), Case.Bar);
            // The title, the bar (the note is hidden) after the cells.
            EXPECT_EQ(Table->childCount(),
                      Columns + TCycleBalanceView::RowCount * (Columns + 1) + 2);
            EXPECT_EQ(Interface(View.Bar())->parent(), Table);
            EXPECT_GE(Table->indexOfChild(Interface(View.Bar())), 0);
        }
    }
}

TEST_F(CycleAccessTest, TheBarSaysWhenItHasNothingToDivide) {
    TCycleBalanceView& View = *Cycle->Balance;
    // A default balance has no complete cycle, so the bar has to say it is waiting and the cells
    // have to say there is no figure.
    View.SetBalance(TEnergyBalance{});
    EXPECT_EQ(Interface(View.Bar())->text(QAccessible::Name), QStringLiteral("Ждём полного цикла"));
    EXPECT_EQ(Interface(&View)->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
              QStringLiteral("нет"));
    TEnergyBalance NoHeat = KnownBalance();
    // HeatAdded is still 1000 here, so it is the flag, not the amount, that must switch the bar's
    // text.
    NoHeat.HasHeat = false;
    View.SetBalance(NoHeat);
    EXPECT_EQ(Interface(View.Bar())->text(QAccessible::Name),
              QStringLiteral("Теплота не подведена: делить нечего"));
}

TEST_F(CycleAccessTest, TheDiagramDescribesTheLastCycleTheStateNowAndThePins) {
    // Taken before any cycle has run, to check the wording for that state.
    const QString Before = Interface(Cycle->Diagram)->text(QAccessible::Description);
    EXPECT_TRUE(Before.startsWith(Cycle->Diagram->accessibleDescription() +
                                  QStringLiteral(". Полного цикла ещё нет; сейчас давление ")))
        << Before.toStdString();
    ASSERT_TRUE(RunCycles(1));
    ASSERT_TRUE(Cycle->Pin());
    const TCycleRecorder& Recorder = Cycle->Recorder();
    // QLocale() is made anew on each call, so the figures follow the default locale in force after
    // a language change.
    const auto Figure = [](Extended Value, int Decimals) {
        return QLocale().toString(static_cast<double>(Value), 'f', Decimals);
    };
    // A reference into the recorder; no engine tick runs below, so it keeps naming the cycle that
    // was pinned.
    const TCycleMarks& Marks = Recorder.LastComplete().Marks;
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        const bool English = Language == TLanguage::English;
        // %1 stands twice because the pin was taken from the last cycle, so both works are the
        // same number. Pressure is divided by 101000 and volume multiplied by 1000: 202000 reads
        // as 2.00 atm and 0.00025 as 0.250 L.
        const QString Expected =
            (English ? QStringLiteral("Last cycle: the loop's area, the net indicated work, %1 J, "
                                      "of which pumping work %2 J; now pressure %3 atm, volume "
                                      "%4 L; the ideal Otto cycle dashed; pinned cycle 1 (%5): "
                                      "net indicated work %1 J")
                     : QStringLiteral("Последний цикл: площадь петли, работа за цикл, %1 Дж, из "
                                      "них насосная работа %2 Дж; сейчас давление %3 атм, объём "
                                      "%4 л; пунктиром идеальный цикл Отто; закреплённый цикл 1 "
                                      "(%5): работа за цикл %1 Дж"))
                .arg(Figure(Marks.PvWork, 2), Figure(Marks.PumpingWork, 2),
                     Figure(Recorder.CurrentPressure() / 101000, 2),
                     Figure(Recorder.CurrentVolume() * 1000, 3), Cycle->Pins()[0].Label());
        EXPECT_EQ(TCycleAccess::DiagramText(*Cycle->Diagram), Expected);
        const QString Description = Interface(Cycle->Diagram)->text(QAccessible::Description);
        EXPECT_EQ(Description, Cycle->Diagram->accessibleDescription() + ". " + Expected);
        // Catches a part left untranslated even if the expected text above had the same slip.
        EXPECT_EQ(HasCyrillic(Description), !English) << Description.toStdString();
    }
    // The work the pinned cycle's loop encloses is the balance's.
    EXPECT_EQ(Cycle->Pins()[0].Balance.PvWork, Marks.PvWork);
}

TEST_F(CycleAccessTest, ACompletedCycleIsAnnouncedOnlyToAnActiveClient) {
    // One cycle completes before the client exists, so the counts below start from a window that
    // already has a cycle to describe.
    ASSERT_TRUE(RunCycles(1));
    {
        TActiveClient Client(Access());
        // Ticks within a cycle tell nothing.
        Main->RunTick(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(Count(Cycle->Diagram, QAccessible::DescriptionChanged), 0);
        ASSERT_TRUE(RunCycles(1));
        // The counts are cumulative, since the list is not cleared within the scope: 0 after the
        // plain tick, 1 after this cycle, 2 after the pin.
        EXPECT_EQ(Count(Cycle->Diagram, QAccessible::DescriptionChanged), 1);
        EXPECT_EQ(Count(Cycle->Balance->Bar(), QAccessible::NameChanged), 1);
        // A pin changes the description too.
        ASSERT_TRUE(Cycle->Pin());
        EXPECT_EQ(Count(Cycle->Diagram, QAccessible::DescriptionChanged), 2);
    }
    // The client's scope has put the real function back and left its events in the list. Recording
    // starts again with accessibility inactive, so an empty list shows that nothing was even sent.
    Sent().clear();
    Access().SendEvent = [](QAccessibleEvent* Event) {
        Sent().emplace_back(Event->accessibleInterface(), Event->type());
    };
    ASSERT_TRUE(RunCycles(1));
    // Unpinning changes the description as well, so both kinds of change are tried without a
    // client.
    Cycle->UnpinAll();
    EXPECT_TRUE(Sent().empty());
    Access().SendEvent = &QAccessible::updateAccessibility;
}

// The diagram and the balance take the focus by Tab in the window's reading order, and the
// window closes from the keyboard.
TEST_F(CycleAccessTest, TabGoesFromTheDiagramThroughTheControlsToTheBalance) {
    ASSERT_TRUE(RunCycles(1));
    ASSERT_TRUE(Cycle->Pin()); // «Открепить» is enabled
    Cycle->show();
    Cycle->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cycle.get()));
    Cycle->Diagram->setFocus(Qt::TabFocusReason);
    // Starting at the diagram and ending there, five Tabs go round the whole ring, so a further
    // focusable widget anywhere in it would fail the test.
    const std::vector<QWidget*> Order = {Cycle->ShowIdeal, Cycle->PinButton, Cycle->UnpinButton,
                                         Cycle->Balance, Cycle->Diagram};
    for (QWidget* Next : Order) {
        // The key goes to whichever widget has the focus now, so each step continues from where
        // the last one landed.
        QTest::keyClick(Cycle->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(Cycle->focusWidget(), Next) << Next->metaObject()->className();
    }
    EXPECT_TRUE(Interface(Cycle->Balance)->state().focusable);
    EXPECT_TRUE(Interface(Cycle->Diagram)->state().focusable);
}

TEST_F(CycleAccessTest, TheWindowClosesWithEscAndCtrlW) {
    for (const QKeyCombination Key :
         {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
        for (QWidget* Inside :
             {static_cast<QWidget*>(Cycle->Balance), static_cast<QWidget*>(Cycle->Diagram)}) {
            // Every round closes the window, so each of the four pairs of key and widget opens it
            // again.
            Cycle->Open();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Cycle.get()));
            Inside->setFocus();
            // The key is sent to the inner widget, not the window, so the test also shows that
            // neither view swallows it.
            QTest::keyClick(Inside, Key.key(), Key.keyboardModifiers());
            EXPECT_FALSE(Cycle->isVisible()) << QKeySequence(Key).toString().toStdString();
        }
    }
}
