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

#include <algorithm>
#include <array>
#include <vector>

namespace {

QAccessibleInterface* Interface(QObject* Object) {
    return QAccessible::queryAccessibleInterface(Object);
}

// A cycle with round figures: 1000 J of heat, 310 J of loop work and 20 J of pumping loss.
TEnergyBalance KnownBalance() {
    return {.Complete = true,
            .HasCompression = true,
            .HasHeat = true,
            .HeatAdded = 1000,
            .CompressionWork = 150,
            .ExpansionWork = 480,
            .NetWork = 330,
            .PvWork = 310,
            .PumpingWork = -20,
            .Efficiency = 0.4L,
            .ThermalEfficiency = 0.33L,
            .LoopEfficiency = 0.31L,
            .IdealEfficiency = 0.512L};
}

TPinnedCycle KnownPin() {
    TPinnedCycle Pin;
    Pin.Balance = KnownBalance();
    Pin.Balance.PvWork = 305.5L;
    Pin.Settings = {7, 0.3L, 1};
    return Pin;
}

// The texts of the table's cells row by row, each row led by its header.
std::vector<QStringList> TableTexts(QAccessibleInterface& Table) {
    QAccessibleTableInterface* Cells = Table.tableInterface();
    std::vector<QStringList> Rows;
    for (int Row = 0; Row < Cells->rowCount(); ++Row) {
        QStringList Texts;
        for (int Column = 0; Column < Cells->columnCount(); ++Column) {
            QAccessibleInterface* Cell = Cells->cellAt(Row, Column);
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
    return Figure.replace(QLatin1Char(','), QLocale().decimalPoint())
        .replace(QLatin1Char('-'), QLocale().negativeSign());
}

struct TTableCase {
    TLanguage Language;
    std::vector<QString> Heads;
    QString Joule; // the unit
    QString None;  // where the cycle gives no figure
    QString Bar;
    QString Pinned;  // between a row's name and a pinned cycle's figure
    QString NoShare; // after a row's name, where a row has no share of the heat
    QString Net;     // the row names and definitions with a formula, in words
    QString Ideal;
};

// Records what Access announces instead of handing it to a bridge (the offscreen platform has
// none); with Active, an accessibility client listens for the scope, as Qt tells its observers.
class TAnnouncements {
public:
    TAnnouncements(TCycleAccess& Access, bool Active)
        : FAccess(Access)
        , FActive(Active) {
        FAccess.SendEvent = [this](QAccessibleEvent* Event) {
            FSent.emplace_back(Event->accessibleInterface(), Event->type());
        };
        QAccessible::setActive(FActive);
    }
    ~TAnnouncements() {
        FAccess.SendEvent = &QAccessible::updateAccessibility;
        if (FActive) {
            QAccessible::setActive(false);
        }
    }
    std::size_t Total() const { return FSent.size(); }
    int Count(QAccessibleInterface* Sender, QAccessible::Event Type) const {
        return static_cast<int>(
            std::count(FSent.begin(), FSent.end(), std::make_pair(Sender, Type)));
    }
    int Count(QObject* Object, QAccessible::Event Type) const {
        return Count(Interface(Object), Type);
    }

private:
    TCycleAccess& FAccess;
    bool FActive;
    std::vector<std::pair<QAccessibleInterface*, QAccessible::Event>> FSent;
};

class CycleAccessTest : public LanguageTest {
protected:
    TCycleAccess& Access() { return *Cycle->findChild<TCycleAccess*>(); }
    // Runs the main window's engine until Count more cycles have completed.
    bool RunCycles(int Count) {
        Cycle->Open();
        Main->Speed->setValue(100);
        const std::uint64_t Target = Cycle->Recorder().CycleVersion() + Count;
        for (int I = 0; I < 3000 && Cycle->Recorder().CycleVersion() < Target; ++I) {
            Main->RunTick(0);
            QCoreApplication::processEvents();
        }
        return Cycle->Recorder().CycleVersion() >= Target;
    }
};

} // namespace

TEST_F(CycleAccessTest, TheBalanceIsATableWithHeadsAndUnitsInEitherLanguage) {
    // KnownBalance's figures as shown, with "," and "-": the joules, the per cent of the heat
    // and the pinned cycle's; "J" stands for the unit and "none" for no figure.
    const std::array<QStringList, TCycleBalanceView::RowCount> Figures = {{
        {"1000,00 J", "100,0 %", "1000,00 J"},
        {"150,00 J", "", "150,00 J"},
        {"480,00 J", "", "480,00 J"},
        {"330,00 J", "33,0 %", "330,00 J"},
        {"310,00 J", "31,0 %", "305,50 J"},
        {"-20,00 J", "-2,0 %", "-20,00 J"},
        {"none", "40,0 %", "40,0 %"},
        {"none", "33,0 %", "33,0 %"},
        {"none", "31,0 %", "31,0 %"},
        {"none", "51,2 %", "51,2 %"},
    }};
    const TTableCase Cases[] = {
        {TLanguage::Russian,
         {"Джоули", "Процент подведённой теплоты",
          "Закреплённый цикл 1: ε = 7, Д = 30 %, Г = 100 %, как задано, одноатомный газ"},
         "Дж",
         "нет",
         "Работа цикла: 31 %, насосные потери: 2 %, с отработавшими газами: 67 %",
         ", закреплённый цикл 1: ",
         ": без доли теплоты",
         "Работа тактов: расширение минус сжатие",
         "Термический КПД идеального цикла Отто: 1 минус r в степени 1 минус гамма, где r — "
         "степень сжатия"},
        {TLanguage::English,
         {"Joules", "Per cent of the heat added",
          "Pinned cycle 1: ε = 7, A = 30 %, Th = 100 %, as specified, monatomic gas"},
         "J",
         "none",
         "Net indicated work: 31 %, pumping losses: 2 %, with the exhaust gas: 67 %",
         ", pinned cycle 1: ",
         ": no share of the heat",
         "Gross work: expansion minus compression",
         "Thermal efficiency of the ideal Otto cycle: 1 minus r to the power 1 minus gamma, "
         "where r is the compression ratio"},
    };
    TCycleBalanceView& View = *Cycle->Balance;
    for (const TTableCase& Case : Cases) {
        ASSERT_TRUE(SetLanguage(Case.Language));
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
            const int Columns = Pinned ? 3 : 2;
            EXPECT_EQ(Table->tableInterface()->rowCount(), TCycleBalanceView::RowCount);
            ASSERT_EQ(Table->tableInterface()->columnCount(), Columns);
            for (int Column = 0; Column < Columns; ++Column) {
                const auto Heads = Table->tableInterface()
                                       ->cellAt(0, Column)
                                       ->tableCellInterface()
                                       ->columnHeaderCells();
                ASSERT_EQ(Heads.size(), 1);
                EXPECT_EQ(Heads[0]->role(), QAccessible::ColumnHeader);
                EXPECT_EQ(Heads[0]->text(QAccessible::Name), Case.Heads[Column]);
                EXPECT_EQ(Table->tableInterface()->columnDescription(Column), Case.Heads[Column]);
            }
            const std::vector<QStringList> Rows = TableTexts(*Table);
            ASSERT_EQ(Rows.size(), Figures.size());
            for (std::size_t Row = 0; Row < Rows.size(); ++Row) {
                // The row's header is its name as shown, a formula in words; each cell is
                // read with it, and a pinned cycle's with its number.
                const QString Name = TCycleAccess::RowName(View, static_cast<int>(Row));
                QStringList Expected = {Name};
                for (int Column = 0; Column < Columns; ++Column) {
                    const QString Figure = Figures[Row][Column];
                    const QString Shown = Figure == "none"
                                              ? Case.None
                                              : Local(Figure).replace(" J", " " + Case.Joule);
                    Expected << (Figure.isEmpty() ? Name + Case.NoShare
                                 : Column < 2     ? Name + ": " + Shown
                                                  : Name + Case.Pinned + Shown);
                }
                EXPECT_EQ(Rows[Row], Expected) << "row " << Row;
                const bool Formula =
                    Row == TCycleBalanceView::rowNet || Row == TCycleBalanceView::rowPv;
                if (Row == TCycleBalanceView::rowNet) {
                    EXPECT_EQ(Name, Case.Net);
                } else if (!Formula) {
                    EXPECT_EQ(Name, View.Name(static_cast<TCycleBalanceView::TRow>(Row)));
                }
                // The row's header is described by its definition, the name's tooltip.
                QAccessibleInterface* Head = Table->tableInterface()
                                                 ->cellAt(static_cast<int>(Row), 0)
                                                 ->tableCellInterface()
                                                 ->rowHeaderCells()
                                                 .value(0);
                ASSERT_NE(Head, nullptr);
                const QString Tip = View.CellLabel(static_cast<int>(Row), -1)->toolTip();
                const QString Definition = Head->text(QAccessible::Description);
                if (Row == TCycleBalanceView::rowIdeal) {
                    EXPECT_EQ(Definition, Case.Ideal);
                } else if (!Tip.contains(u'−') && !Tip.contains(u'Σ')) {
                    EXPECT_EQ(Definition, Tip) << Row;
                }
                // No formula is left as written: a reader says it in words.
                for (const QChar Sign : {u'^', u'Σ', u'Δ', u'−', u'γ'}) {
                    EXPECT_FALSE(Definition.contains(Sign) || Name.contains(Sign))
                        << Row << ": " << Definition.toStdString();
                }
            }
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
    View.SetBalance(TEnergyBalance{});
    EXPECT_EQ(Interface(View.Bar())->text(QAccessible::Name), QStringLiteral("Ждём полного цикла"));
    EXPECT_EQ(Interface(&View)->tableInterface()->cellAt(0, 0)->text(QAccessible::Name),
              QStringLiteral("Подведённая теплота: нет"));
    TEnergyBalance NoHeat = KnownBalance();
    NoHeat.HasHeat = false;
    View.SetBalance(NoHeat);
    EXPECT_EQ(Interface(View.Bar())->text(QAccessible::Name),
              QStringLiteral("Теплота не подведена: делить нечего"));
}

// The bar's name follows the bar: a pumping work within rounding of zero (the refined model's
// +0.01 J with air) is a loss of 0 %, and only losses above the strokes' work are said to exceed
// the work (at «Д» = 60 %, where the loop gives -111 J).
TEST_F(CycleAccessTest, TheBarsNameSaysWhatTheBarShows) {
    TCycleBalanceView& View = *Cycle->Balance;
    TEnergyBalance Air = KnownBalance(); // the figures of the refined model with air, r = 6
    Air.HeatAdded = 700;
    Air.NetWork = 358.15L;
    Air.PvWork = 358.15L;
    Air.PumpingWork = 0.0083L;
    View.SetBalance(Air);
    EXPECT_EQ(Interface(View.Bar())->text(QAccessible::Name),
              QStringLiteral("Работа цикла: 51 %, насосные потери: 0 %, с отработавшими газами: "
                             "49 %"));
    TEnergyBalance Late = KnownBalance(); // «Д» = 60 %
    Late.HeatAdded = 700;
    Late.NetWork = 182.08L;
    Late.PvWork = -110.67L;
    Late.PumpingWork = -292.74L;
    View.SetBalance(Late);
    EXPECT_EQ(Interface(View.Bar())->text(QAccessible::Name),
              QStringLiteral("Работа тактов: 26 %, с отработавшими газами: 74 %; насосные потери "
                             "больше работы за цикл"));
}

TEST_F(CycleAccessTest, TheDiagramDescribesTheLastCycleTheStateNowAndThePins) {
    const QString Before = Interface(Cycle->Diagram)->text(QAccessible::Description);
    EXPECT_TRUE(Before.startsWith(Cycle->Diagram->accessibleDescription() +
                                  QStringLiteral(". Полного цикла ещё нет; сейчас давление ")))
        << Before.toStdString();
    ASSERT_TRUE(RunCycles(1));
    ASSERT_TRUE(Cycle->Pin());
    const TCycleRecorder& Recorder = Cycle->Recorder();
    const auto Figure = [](Extended Value, int Decimals) {
        return QLocale().toString(static_cast<double>(Value), 'f', Decimals);
    };
    const TCycleMarks& Marks = Recorder.LastComplete().Marks;
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        const bool English = Language == TLanguage::English;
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
        EXPECT_EQ(HasCyrillic(Description), !English) << Description.toStdString();
    }
    // The work the pinned cycle's loop encloses is the balance's.
    EXPECT_EQ(Cycle->Pins()[0].Balance.PvWork, Marks.PvWork);
}

TEST_F(CycleAccessTest, ACompletedCycleIsAnnouncedOnlyToAnActiveClient) {
    ASSERT_TRUE(RunCycles(1));
    {
        const TAnnouncements Told(Access(), true);
        // Ticks within a cycle tell nothing.
        Main->RunTick(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(Told.Count(Cycle->Diagram, QAccessible::DescriptionChanged), 0);
        ASSERT_TRUE(RunCycles(1));
        EXPECT_EQ(Told.Count(Cycle->Diagram, QAccessible::DescriptionChanged), 1);
        EXPECT_EQ(Told.Count(Cycle->Balance->Bar(), QAccessible::NameChanged), 1);
        // A pin changes the description too.
        ASSERT_TRUE(Cycle->Pin());
        EXPECT_EQ(Told.Count(Cycle->Diagram, QAccessible::DescriptionChanged), 2);
    }
    const TAnnouncements Told(Access(), false);
    ASSERT_TRUE(RunCycles(1));
    Cycle->UnpinAll();
    EXPECT_EQ(Told.Total(), 0U);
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
    const std::vector<QWidget*> Order = {Cycle->ShowIdeal, Cycle->PinButton, Cycle->UnpinButton,
                                         Cycle->Balance, Cycle->Diagram};
    for (QWidget* Next : Order) {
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
            Cycle->Open();
            ASSERT_TRUE(QTest::qWaitForWindowActive(Cycle.get()));
            Inside->setFocus();
            QTest::keyClick(Inside, Key.key(), Key.keyboardModifiers());
            EXPECT_FALSE(Cycle->isVisible()) << QKeySequence(Key).toString().toStdString();
        }
    }
}

TEST_F(CycleAccessTest, TheArrowKeysMoveAReaderFromCellToCell) {
    TCycleBalanceView& View = *Cycle->Balance;
    View.SetBalance(KnownBalance());
    Cycle->show();
    Cycle->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cycle.get()));
    QAccessibleInterface* Table = Interface(&View);
    EXPECT_EQ(Table->focusChild(), nullptr);
    const TAnnouncements Told(Access(), true);
    View.setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_NE(Table->focusChild(), nullptr);
    EXPECT_EQ(Told.Count(Table->focusChild(), QAccessible::Focus), 1);
    struct TMove {
        Qt::Key Key;
        int Row;
        int Column;
    };
    const TMove Moves[] = {
        {Qt::Key_Up, 0, 0},    {Qt::Key_Down, 1, 0},     {Qt::Key_Right, 1, 1},
        {Qt::Key_Right, 1, 1}, {Qt::Key_PageDown, 9, 1}, {Qt::Key_Home, 9, 0},
        {Qt::Key_End, 9, 1},   {Qt::Key_PageUp, 0, 1},   {Qt::Key_Left, 0, 0},
    };
    for (const TMove& Move : Moves) {
        QTest::keyClick(&View, Move.Key);
        QAccessibleInterface* Cell = Table->focusChild();
        ASSERT_EQ(Cell, Table->tableInterface()->cellAt(Move.Row, Move.Column))
            << QKeySequence(Move.Key).toString().toStdString();
        EXPECT_TRUE(Cell->state().focused);
        EXPECT_GE(Told.Count(Cell, QAccessible::Focus), 1);
    }
    // End reaches a pinned column.
    View.SetPins({KnownPin()});
    QTest::keyClick(&View, Qt::Key_End);
    EXPECT_EQ(Table->focusChild(), Table->tableInterface()->cellAt(0, 2));
    EXPECT_EQ(Table->focusChild()->text(QAccessible::Name),
              "Подведённая теплота, закреплённый цикл 1: " + Local("1000,00") + " Дж");
    // Tab still leaves the table.
    QTest::keyClick(&View, Qt::Key_Tab);
    EXPECT_FALSE(View.hasFocus());
    EXPECT_EQ(Table->focusChild(), nullptr);
}
