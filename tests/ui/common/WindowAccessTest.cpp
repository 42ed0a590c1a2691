// The windows' place in the accessibility tree: frames, with their controls as children.
#include "LanguageTestSupport.h"

#include "ui/common/ChoiceAccess.h"
#include "ui/common/NumberFormat.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSplitter>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextBrowser>

#include <set>
#include <utility>
#include <vector>

namespace {

QAccessible::Role RoleOf(QObject* Object) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
    return Interface != nullptr ? Interface->role() : QAccessible::NoRole;
}

// An efficiency as the chart's tooltip shows it: one decimal, the locale's separator.
QString Local(double Value) { return LocalNumber(Value, 1); }

} // namespace

class WindowAccessTest : public LanguageTest {};

TEST_F(WindowAccessTest, EveryWindowIsAFrame) {
    THelpWindow Help({}, nullptr);
    const std::pair<QWidget*, const char*> Frames[] = {{Main.get(), "main"},
                                                       {Graph.get(), "chart"},
                                                       {Cycle.get(), "cycle"},
                                                       {Windows.Journal.get(), "journal"},
                                                       {&Help, "help"}};
    for (const auto& [Window, Name] : Frames) {
        EXPECT_EQ(RoleOf(Window), QAccessible::Window) << Name;
    }
    // A control keeps the role Qt gives it.
    EXPECT_EQ(RoleOf(Graph->Cmp), QAccessible::RadioButton);
    EXPECT_EQ(RoleOf(Graph->Chart1), QAccessible::Chart);
    EXPECT_EQ(RoleOf(Windows.Journal->Plot->View), QAccessible::Chart);
    EXPECT_EQ(RoleOf(Windows.Journal->Table), QAccessible::Table);
    EXPECT_EQ(RoleOf(Help.Browser), QAccessible::StaticText);
    // A splitter's handle is a separator, named in the interface's language (the bus knows no
    // role of Qt's own for it).
    for (QWidget* Window :
         {static_cast<QWidget*>(Windows.Journal.get()), static_cast<QWidget*>(&Help)}) {
        for (QSplitterHandle* Handle : Window->findChildren<QSplitterHandle*>()) {
            QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Handle);
            EXPECT_EQ(Interface->role(), QAccessible::Separator);
            EXPECT_TRUE(HasCyrillic(Interface->text(QAccessible::Name)));
        }
    }
}

// The frames around the main window's readouts and controls are named and described by what
// they surround, in either language.
TEST_F(WindowAccessTest, TheMainWindowsFramesAreNamedByWhatTheySurround) {
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        QSet<QString> Names;
        for (QFrame* Frame : {Main->Bevel1, Main->Bevel2, Main->Bevel3, Main->Bevel4}) {
            QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Frame);
            const QString Name = Interface->text(QAccessible::Name);
            const QString Description = Interface->text(QAccessible::Description);
            EXPECT_FALSE(Name.isEmpty());
            EXPECT_FALSE(Description.isEmpty());
            EXPECT_EQ(HasCyrillic(Name + Description), Language == TLanguage::Russian)
                << Name.toStdString() << ": " << Description.toStdString();
            Names.insert(Name);
        }
        EXPECT_EQ(Names.size(), 4);
    }
}

// The journal's plot says which column it plots against which, its points and the marked ones.
TEST_F(WindowAccessTest, TheJournalsPlotReadsItsColumnsAndPoints) {
    TJournalWindow& Journal = *Windows.Journal;
    Journal.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Journal));
    const auto Read = [&Journal](QAccessible::Text What) {
        return QAccessible::queryAccessibleInterface(Journal.Plot->View)->text(What);
    };
    EXPECT_EQ(Read(QAccessible::Name), QStringLiteral("График журнала"));
    EXPECT_EQ(Read(QAccessible::Description),
              QStringLiteral("По горизонтали: Опережение «Д», %; по вертикали: КПД модели, %; "
                             "точек нет"));
    Main->Speed->setValue(100);
    for (int I = 0; I < 5000 && Journal.Rows().size() < 3; ++I) {
        Main->RunTick(0);
    }
    ASSERT_GE(Journal.Rows().size(), 3U);
    Journal.SetNote(1, QStringLiteral("вторая"));
    Journal.Plot->SetColumns(JournalColumns::Compression, JournalColumns::Efficiency);
    // In the locale's numbers, as the table shows them.
    const QString Marked =
        QLocale().toString(100 * static_cast<double>(Journal.Rows()[1].Balance.Efficiency), 'f',
                           JournalColumns::Digits(JournalColumns::Efficiency));
    EXPECT_EQ(Read(QAccessible::Description),
              QStringLiteral("По горизонтали: Степень сжатия ε; по вертикали: КПД модели, %; "
                             "точек: %1, из них отмеченных: 1 (при %2 — %3); пунктиром идеальный "
                             "цикл Отто: одноатомный газ")
                  .arg(Journal.Plot->PointCount())
                  .arg(QLocale().toString(6.0, 'f', 1), Marked));
    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Read(QAccessible::Name), QStringLiteral("Journal plot"));
    EXPECT_FALSE(HasCyrillic(Read(QAccessible::Description)))
        << Read(QAccessible::Description).toStdString();
}

namespace {

// The texts inserted, as a reader is told them, while the scope lasts.
std::vector<QString>& Inserted() {
    static std::vector<QString> Texts;
    return Texts;
}

void RecordInsertions(QAccessibleEvent* Event) {
    if (Event->type() == QAccessible::TextInserted) {
        Inserted().push_back(static_cast<QAccessibleTextInsertEvent*>(Event)->textInserted());
    }
}

} // namespace

// A reader hears the chosen column when a chooser takes the focus, and the new one when the
// arrow keys change it: the choice is the box's name, value and selected text.
TEST_F(WindowAccessTest, TheJournalsAxisChoosersSayTheirColumnAndItsChange) {
    TJournalWindow& Journal = *Windows.Journal;
    Journal.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Journal));
    for (QComboBox* Box : {Journal.Plot->XColumn, Journal.Plot->YColumn}) {
        QAccessibleInterface* Chooser = QAccessible::queryAccessibleInterface(Box);
        ASSERT_NE(Chooser, nullptr);
        EXPECT_EQ(Chooser->role(), QAccessible::ComboBox);
        ASSERT_NE(Chooser->textInterface(), nullptr);
        ASSERT_EQ(Chooser->childCount(), 1); // the popup list, as Qt's own interface has it
        EXPECT_EQ(Chooser->child(0)->object(), Box->view());
        Box->setFocus();
        ASSERT_TRUE(Box->hasFocus());
        Inserted().clear();
        ReaderEvents() = &RecordInsertions;
        QAccessible::setActive(true);
        for (const Qt::Key Key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            const int Before = Box->currentIndex();
            QTest::keyClick(Box, Key);
            ASSERT_NE(Box->currentIndex(), Before);
            const QString Chosen = Box->currentText();
            EXPECT_EQ(Chooser->text(QAccessible::Name), Chosen);
            EXPECT_EQ(Chooser->text(QAccessible::Value), Chosen);
            QAccessibleTextInterface* Text = Chooser->textInterface();
            EXPECT_EQ(Text->text(0, Text->characterCount()), Chosen);
            int Start = -1;
            int End = -1;
            ASSERT_EQ(Text->selectionCount(), 1);
            Text->selection(0, &Start, &End);
            EXPECT_EQ(std::make_pair(Start, End), std::make_pair(0, int(Chosen.size())));
            ASSERT_FALSE(Inserted().empty());
            EXPECT_EQ(Inserted().back(), Chosen);
        }
        QAccessible::setActive(false);
        ReaderEvents() = &QAccessible::updateAccessibility;
        EXPECT_EQ(Inserted().size(), 3U);
    }
}

// The chart is named after its tab and reads the series shown there, then the «сейчас» point.
TEST_F(WindowAccessTest, TheChartFollowsItsTabAndReadsEverySeriesShown) {
    Graph->Cmp->setChecked(true);
    TGraphInstrument& Instrument = *Graph->Instrument;
    const auto Read = [this](QAccessible::Text What) {
        return QAccessible::queryAccessibleInterface(Graph->Chart1)->text(What);
    };
    EXPECT_FALSE(Read(QAccessible::Description).contains(QStringLiteral("Идеальный")));
    Instrument.IdealBox->setChecked(true);
    ASSERT_EQ(Instrument.IdealSeries->count(), 8);
    EXPECT_TRUE(Read(QAccessible::Description)
                    .contains(QStringLiteral(". Идеальный цикл Отто: при 3 — %1 %; при 4 — ")
                                  .arg(Local(Instrument.IdealSeries->at(0).y()))))
        << Read(QAccessible::Description).toStdString();
    EXPECT_TRUE(Read(QAccessible::Description)
                    .contains(QStringLiteral(", Идеальный цикл Отто %1 %")
                                  .arg(Local(Instrument.IdealSeries->at(3).y()))));
    EXPECT_EQ(Read(QAccessible::Name), QStringLiteral("График КПД"));

    Graph->Tabs->setCurrentIndex(TGraphInstrument::tabTemperature);
    EXPECT_EQ(Read(QAccessible::Name), QStringLiteral("График температуры"));
    const QString Temperature = Read(QAccessible::Description);
    EXPECT_TRUE(Temperature.startsWith(QStringLiteral("Пиковая, К: при 3 — %1 К; при 4 — ")
                                           .arg(qRound(Instrument.PeakSeries->at(0).y()))))
        << Temperature.toStdString();
    EXPECT_TRUE(Temperature.contains(QStringLiteral(". Начало выпуска, К: при 3 — %1 К; ")
                                         .arg(qRound(Instrument.ExhaustSeries->at(0).y()))));
    EXPECT_TRUE(Temperature.contains(QStringLiteral("Отметка «сейчас», настройка главного окна: "
                                                    "6, Пиковая, К %1 К, Начало выпуска, К ")
                                         .arg(qRound(Instrument.PeakSeries->at(3).y()))));
    EXPECT_FALSE(Temperature.contains(QStringLiteral("КПД")));

    ASSERT_TRUE(SetLanguage(TLanguage::English));
    EXPECT_EQ(Read(QAccessible::Name), QStringLiteral("Temperature chart"));
    EXPECT_FALSE(HasCyrillic(Read(QAccessible::Description)))
        << Read(QAccessible::Description).toStdString();
    // The tab bar keeps its own name rather than the current tab's.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Graph->Tabs)->text(QAccessible::Name),
              QStringLiteral("Chart"));
}

namespace {

// Every object under Root, walking the children a reader's review mode walks; each child must
// name Root as its parent and be found at its own index.
void Walk(QAccessibleInterface* Root, QSet<QObject*>& Found, QStringList& Broken) {
    for (int I = 0; I < Root->childCount(); ++I) {
        QAccessibleInterface* Child = Root->child(I);
        if (Child == nullptr) {
            Broken << QStringLiteral("no child %1 of %2").arg(I).arg(Root->text(QAccessible::Name));
            continue;
        }
        if (Child->parent() != Root || Root->indexOfChild(Child) != I) {
            Broken << QStringLiteral("%1 under %2")
                          .arg(Child->text(QAccessible::Name), Root->text(QAccessible::Name));
        }
        if (Child->object() != nullptr) {
            Found.insert(Child->object());
        }
        Walk(Child, Found, Broken);
    }
}

} // namespace

TEST_F(WindowAccessTest, EveryControlOfTheChartWindowIsAChildOfItsParent) {
    Graph->show();
    TGraphInstrument& Instrument = *Graph->Instrument;
    QSet<QObject*> Found;
    QStringList Broken;
    Walk(QAccessible::queryAccessibleInterface(Graph.get()), Found, Broken);
    EXPECT_TRUE(Broken.isEmpty()) << Broken.join(QStringLiteral("; ")).toStdString();
    const std::pair<QObject*, const char*> Controls[] = {
        {Graph->Tabs, "tabs"},           {Graph->GroupBox1, "mode"},
        {Graph->Cmp, "compression"},     {Graph->PreDet, "advance"},
        {Instrument.IdealBox, "ideal"},  {Instrument.GammaNote, "note"},
        {Instrument.PngButton, "png"},   {Instrument.CsvButton, "csv"},
        {Instrument.CopyButton, "copy"}, {Graph->Chart1, "chart"},
        {Graph->Label1, "title"}};
    for (const auto& [Control, Name] : Controls) {
        EXPECT_TRUE(Found.contains(Control)) << Name;
    }
    // The tabs first, each by its own caption, the current one selected.
    QAccessibleInterface* Bar = QAccessible::queryAccessibleInterface(Graph->Tabs);
    ASSERT_GE(Bar->childCount(), 2);
    EXPECT_EQ(Bar->role(), QAccessible::PageTabList);
    EXPECT_EQ(Bar->text(QAccessible::Name), QStringLiteral("Вид графика"));
    EXPECT_EQ(Bar->text(QAccessible::Description),
              QStringLiteral("Выбор графика: КПД или температура"));
    const QString Captions[] = {QStringLiteral("КПД"), QStringLiteral("Температура")};
    for (int I = 0; I < 2; ++I) {
        QAccessibleInterface* Tab = Bar->child(I);
        EXPECT_EQ(Tab->role(), QAccessible::PageTab);
        EXPECT_EQ(Tab->text(QAccessible::Name), Captions[I]);
        EXPECT_EQ(Tab->state().selected, I == 0);
    }
    // A reader presses the second tab.
    Bar->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Graph->Tabs->currentIndex(), 1);
    EXPECT_TRUE(Bar->child(1)->state().selected);
    EXPECT_EQ(Bar->text(QAccessible::Name), QStringLiteral("Вид графика"));
}

// The chart window and the help close from the keyboard: Esc as any dialog, and Ctrl+W.
TEST_F(WindowAccessTest, TheChartAndTheHelpCloseWithEscAndCtrlW) {
    THelpWindow Help({}, nullptr);
    const std::pair<QWidget*, QWidget*> Windows[] = {{Graph.get(), Graph->Cmp},
                                                     {&Help, Help.Browser}};
    for (const auto& [Window, Inside] : Windows) {
        for (const QKeyCombination Key :
             {QKeyCombination(Qt::Key_Escape), QKeyCombination(Qt::CTRL, Qt::Key_W)}) {
            Window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(Window));
            Window->activateWindow();
            Inside->setFocus();
            QTest::keyClick(Inside, Key.key(), Key.keyboardModifiers());
            EXPECT_FALSE(Window->isVisible()) << Window->metaObject()->className() << " "
                                              << QKeySequence(Key).toString().toStdString();
            Window->hide();
        }
    }
}

// The journal's controls are children of their parents, and its table has a header in the
// interface's language over every column.
TEST_F(WindowAccessTest, TheJournalsControlsAreChildrenAndItsTableHasHeaders) {
    TJournalWindow& Journal = *Windows.Journal;
    Main->Speed->setValue(100);
    for (int I = 0; I < 5000 && Journal.Rows().size() < 2; ++I) {
        Main->RunTick(0);
    }
    ASSERT_GE(Journal.Rows().size(), 2U);
    Journal.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Journal));
    for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
        ASSERT_TRUE(SetLanguage(Language));
        // A switch resets the rows of the table and of the choosers' lists. With a reader
        // listening each view tells its interface, which drops its old cells; offscreen no reader
        // listens, so the test tells them (the bus test sees a switch through the bridge).
        for (QAbstractItemView* View : Journal.findChildren<QAbstractItemView*>()) {
            QAccessibleTableModelChangeEvent Reset(View,
                                                   QAccessibleTableModelChangeEvent::ModelReset);
            QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(View);
            if (Interface != nullptr && Interface->tableInterface() != nullptr) {
                Interface->tableInterface()->modelChange(&Reset);
            }
        }
        QSet<QObject*> Found;
        QStringList Broken;
        Walk(QAccessible::queryAccessibleInterface(&Journal), Found, Broken);
        EXPECT_TRUE(Broken.isEmpty()) << LanguageCode(Language).toStdString() << " "
                                      << Broken.join(QStringLiteral("; ")).toStdString();
        const std::pair<QWidget*, const char*> Controls[] = {
            {Journal.Recording, "record"},  {Journal.DeleteButton, "delete"},
            {Journal.ClearButton, "clear"}, {Journal.CsvButton, "csv"},
            {Journal.CopyButton, "copy"},   {Journal.PrintButton, "print"},
            {Journal.PdfButton, "pdf"},     {Journal.Table, "table"},
            {Journal.Plot->XColumn, "x"},   {Journal.Plot->YColumn, "y"},
            {Journal.Plot->View, "plot"}};
        for (const auto& [Control, Name] : Controls) {
            EXPECT_TRUE(Found.contains(Control)) << Name;
            const QString Said =
                QAccessible::queryAccessibleInterface(Control)->text(QAccessible::Name);
            EXPECT_FALSE(Said.isEmpty()) << Name;
            EXPECT_EQ(HasCyrillic(Said), Language == TLanguage::Russian)
                << Name << ": " << Said.toStdString();
        }
        QAccessibleTableInterface* Table =
            QAccessible::queryAccessibleInterface(Journal.Table)->tableInterface();
        ASSERT_NE(Table, nullptr);
        EXPECT_EQ(Table->rowCount(), Journal.Model->rowCount());
        // The other models' rows: the bench's columns are not shown.
        ASSERT_EQ(Table->columnCount(), JournalColumns::OwnCount);
        for (int Column = 0; Column < JournalColumns::OwnCount; ++Column) {
            const QList<QAccessibleInterface*> Heads =
                Table->cellAt(0, Column)->tableCellInterface()->columnHeaderCells();
            ASSERT_EQ(Heads.size(), 1) << Column;
            // Qt makes a header cell for each asking; the bridge hands it to Qt's cache by
            // taking its id, and so does the test.
            QAccessible::uniqueId(Heads[0]);
            EXPECT_EQ(Heads[0]->role(), QAccessible::ColumnHeader);
            const QString Head = Heads[0]->text(QAccessible::Name);
            EXPECT_EQ(Head, JournalColumns::Title(Column));
            // The Russian interface names that button and its column «Detonate».
            if (Column != JournalColumns::Index("detonated") || Language == TLanguage::English) {
                EXPECT_EQ(HasCyrillic(Head), Language == TLanguage::Russian) << Head.toStdString();
            }
        }
    }
}

namespace {

// The focus events a reader is told, while the scope lasts.
std::vector<QAccessibleInterface*>& Focused() {
    static std::vector<QAccessibleInterface*> Told;
    return Told;
}

void RecordFocus(QAccessibleEvent* Event) {
    if (Event->type() == QAccessible::Focus) {
        Focused().push_back(Event->accessibleInterface());
    }
}

} // namespace

// The note's editor is named by its cycle; Return keeps the reader on the cell just written and
// tells it again; a plain arrow key selects the row it reaches, so «Удалить строки» deletes the
// row the student heard.
TEST_F(WindowAccessTest, TheJournalsNoteIsNamedReturnStaysOnItsCellAndTheSelectionFollows) {
    TJournalWindow& Journal = *Windows.Journal;
    Main->Speed->setValue(100);
    for (int I = 0; I < 5000 && Journal.Rows().size() < 4; ++I) {
        Main->RunTick(0);
    }
    ASSERT_GE(Journal.Rows().size(), 4U);
    Journal.Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Journal));
    QTableView& Table = *Journal.Table;
    for (const auto& [Language, Name] :
         {std::pair{TLanguage::English, QStringLiteral("Note on cycle 2")},
          std::pair{TLanguage::Russian, QStringLiteral("Заметка к циклу 2")}}) {
        ASSERT_TRUE(SetLanguage(Language));
        const QModelIndex Note = Journal.Model->index(1, JournalColumns::Note);
        Table.setFocus();
        Table.setCurrentIndex(Note);
        Table.edit(Note);
        auto* Editor = qobject_cast<QLineEdit*>(Table.indexWidget(Note));
        ASSERT_NE(Editor, nullptr);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(Editor)->text(QAccessible::Name), Name);
        Editor->setFocus();
        QTest::keyClicks(Editor, QStringLiteral("x"));
        Focused().clear();
        ReaderEvents() = &RecordFocus;
        QAccessible::setActive(true);
        QTest::keyClick(Editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the cell is told once Qt has moved the focus
        QAccessible::setActive(false);
        ReaderEvents() = &QAccessible::updateAccessibility;
        EXPECT_TRUE(Table.hasFocus());
        EXPECT_EQ(Table.currentIndex(), Note);
        QAccessibleInterface* Cell =
            QAccessible::queryAccessibleInterface(&Table)->tableInterface()->cellAt(Note.row(),
                                                                                    Note.column());
        ASSERT_EQ(Focused().size(), 1U);
        EXPECT_EQ(Focused().front(), Cell);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the old editor
    }
    EXPECT_EQ(Journal.Entries()[1].Note, QStringLiteral("x"));
    // The focus comes to a table whose rows were all laid out anew: the row it reaches is the
    // one selected; the plain arrows move the selection with it, Ctrl leaves it.
    Journal.Plot->XColumn->setFocus();
    Table.selectionModel()->clear();
    // Not the note's cell: a key would open its editor.
    Table.selectionModel()->setCurrentIndex(Journal.Model->index(0, 0),
                                            QItemSelectionModel::NoUpdate);
    Table.setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(Table.currentIndex().isValid());
    const auto Selected = [&Table] {
        std::set<int> Rows;
        for (const QModelIndex& Index : Table.selectionModel()->selectedIndexes()) {
            Rows.insert(Index.row());
        }
        return Rows;
    };
    EXPECT_EQ(Selected(), std::set<int>{Table.currentIndex().row()});
    QTest::keyClick(&Table, Qt::Key_Down, Qt::ControlModifier);
    QTest::keyClick(&Table, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Selected(), std::set<int>{0});
    QTest::keyClick(&Table, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::set<int>{0, 2}));
    QTest::keyClick(&Table, Qt::Key_Down);
    EXPECT_EQ(Selected(), std::set<int>{3});
    const std::size_t Before = Journal.Entries().size();
    const auto Heard = Journal.Entries()[3].Row.Number;
    Journal.DeleteButton->click();
    ASSERT_EQ(Journal.Entries().size(), Before - 1);
    // The row heard is the one gone (it may have been the last).
    for (std::size_t I = 0; I < Journal.Entries().size(); ++I) {
        const TJournalEntry Entry = Journal.Entries()[I];
        EXPECT_TRUE(Entry.Separator || Entry.Row.Number != Heard) << I;
    }
}

// A reader reading a row of the journal reads all its columns, those scrolled out of view too.
TEST_F(WindowAccessTest, EveryCellOfAJournalRowIsThereToAReaderScrolledIntoViewOrNot) {
    TJournalWindow& Journal = *Windows.Journal;
    Main->Speed->setValue(100);
    for (int I = 0; I < 5000 && Journal.Rows().size() < 2; ++I) {
        Main->RunTick(0);
    }
    ASSERT_GE(Journal.Rows().size(), 2U);
    Journal.Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Journal));
    QTableView& Table = *Journal.Table;
    const QModelIndex Last = Journal.Model->index(1, JournalColumns::OwnCount - 1);
    ASSERT_FALSE(Table.viewport()->rect().intersects(Table.visualRect(Last)))
        << "the last column is in view: the window is wider than the test needs";
    QAccessibleInterface* View = QAccessible::queryAccessibleInterface(&Table);
    ASSERT_NE(View->tableInterface(), nullptr);
    for (int Column = 0; Column < JournalColumns::OwnCount; ++Column) {
        QAccessibleInterface* Cell = View->tableInterface()->cellAt(1, Column);
        ASSERT_NE(Cell, nullptr) << Column;
        EXPECT_FALSE(Cell->state().invisible) << Column;
        // With its column's title, so that a row read whole names each figure.
        const QString Value = Journal.Model->index(1, Column).data().toString();
        const QString Title =
            Journal.Model->headerData(Column, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_EQ(Cell->text(QAccessible::Name),
                  Title.simplified() + QStringLiteral(": ") +
                      (Value.isEmpty() ? QStringLiteral("нет") : Value))
            << Column;
        EXPECT_EQ(View->child(View->indexOfChild(Cell)), Cell);
    }
    // Qt's events name a cell by its place among the table's children: the corner, the column
    // headers, then each row's number and cells.
    const int Width = JournalColumns::OwnCount + 1;
    EXPECT_EQ(View->child(2 * Width + 3), View->tableInterface()->cellAt(1, 2));
    EXPECT_EQ(View->child(3)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(View->child(Width)->role(), QAccessible::RowHeader);
}
