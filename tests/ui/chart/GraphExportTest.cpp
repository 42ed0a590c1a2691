// Export from the chart window: PNG, CSV, the clipboard, and a file that cannot be written.
#include "ui/chart/GraphExport.h"

#include "GraphUnitSupport.h"
#include "UserFilesSeams.h"

#include "analysis/SpreadsheetCsv.h"
#include "analysis/SweepFigures.h"
#include "analysis/TraceCsv.h"
#include "cli/CliApp.h"
#include "support/CalcImport.h"
#include "ui/chart/GraphInstrument.h"
#include "ui/projection/Zoom.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sstream>
#include <string>
#include <utility>

namespace {

// Presses the chart form's export buttons and checks the files and the clipboard against the
// command line's sweep output, the form's own picture or literal text. The save dialog is replaced
// by a hook that returns Answer, so a test runs a sweep, sets Answer and only then clicks. The
// hook also records how often it was asked and what it was shown, while failure messages gather in
// Reports. Tests that need a Russian default locale set it for the export and restore it before
// they check the result.
class TGraphExportTest : public TGraphFormTest {
protected:
    QTemporaryDir Dir;
    // Empty until a test sets it, and an empty answer stands for a cancelled dialog.
    QString Answer;  // what the file dialog answers
    int Asked = 0;   // how often it was asked
    QString Caption; // its caption the last time
    QString Filters; // and the file types it offered
    // A file that cannot be written is told as every file error of the program.
    TUserFilesSeams Seams{[this](QWidget*, const QString& Text) { Reports << Text; }};

    void SetUp() override {
        TGraphFormTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        // Installed after the base class has set up. The hook writes into this fixture, so
        // TearDown has to remove it.
        UserFiles::SetChooseSaveFile(
            [this](QWidget*, const QString& Title, const QString&, const QString& Filter) {
                ++Asked;
                Caption = Title;
                Filters = Filter;
                return Answer;
            });
    }
    void TearDown() override {
        // The hook holds a pointer to this fixture and would outlive it otherwise.
        UserFiles::SetChooseSaveFile(nullptr);
        TGraphFormTest::TearDown();
    }
    // A file that cannot be opened reads as empty, so a save that wrote nothing shows up as a
    // mismatch with the expected bytes.
    static QByteArray Read(const QString& Path) {
        QFile File(Path);
        return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
    }
};

// The chart's file is carb-engine-cli sweep's output, header and all, for either sweep.
TEST_F(TGraphExportTest, CsvIsTheToolsSweepByteForByte) {
    const std::pair<QRadioButton*, const char*> Cases[] = {{Form.Cmp, "compression"},
                                                           {Form.PreDet, "advance"}};
    for (const auto& [Button, Kind] : Cases) {
        // The click runs the sweep, and the CSV button saves whichever sweep ran last.
        ClickButton(Button);
        Answer = Dir.filePath(QString::fromLatin1(Kind) + ".csv");
        Form.Instrument->CsvButton->click();
        std::ostringstream Out, Err;
        // The tool runs inside the test process. Its exit code is checked first, so the output of
        // a failed run is not taken for the expected file.
        ASSERT_EQ(RunCli({"sweep", Kind}, Out, Err), ExitOk);
        EXPECT_EQ(Read(Answer).toStdString(), Out.str()) << Kind;
    }
    // One question for each of the two saves.
    EXPECT_EQ(Asked, 2);
    EXPECT_EQ(Caption, "Сохранить точки графика");
    EXPECT_EQ(Filters, "Таблица CSV (*.csv);;Таблица для электронной таблицы (*.csv)");
    // Answer still holds the path of the last case, the advance sweep.
    EXPECT_TRUE(Read(Answer).startsWith("x,label,parameter,started,calls,efficiency,value,"
                                        "peak_temperature,exhaust_temperature,ideal_efficiency\n"));
    EXPECT_TRUE(Reports.isEmpty()) << Reports.join('\n').toStdString();
}

// «Таблица для электронной таблицы» in the save dialog: the sweep's rows with ";", the
// decimal comma of a Russian desktop, 15 digits, a byte-order mark and a Russian header.
TEST_F(TGraphExportTest, TheSpreadsheetFormIsTheSweepForASpreadsheet) {
    const QLocale Before;
    // The decimal comma comes from Qt's default locale. It is put back right after the click,
    // because a failed ASSERT below leaves the function at once.
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    // Both file types end in .csv, so the chosen type and not the file name has to decide the
    // form.
    TUserFilesSeams::ChooseFilter("Таблица для электронной таблицы (*.csv)");
    ClickButton(Form.Cmp);
    Answer = Dir.filePath("sheet.csv");
    Form.Instrument->CsvButton->click();
    QLocale::setDefault(Before);
    std::ostringstream Out, Err;
    ASSERT_EQ(RunCli({"sweep", "compression"}, Out, Err), ExitOk);
    const std::string Sheet = Read(Answer).toStdString();
    EXPECT_TRUE(Sheet.starts_with("\xEF\xBB\xBF"
                                  "Точка;Подпись;Параметр;Запустился;Шагов двигателя;КПД;"))
        << Sheet;
    // Drops the three bytes of the byte-order mark and cuts the first row at its "\r", since rows
    // end in "\r\n". What is left is split into cells as a spreadsheet import would do it.
    const std::vector<std::string> Header =
        ImportedCells(Read(Answer).mid(3).split('\r').first().toStdString(), CalcDefaultSeparators);
    // Stops here on a wrong count, because the next line reads the seventh cell.
    ASSERT_EQ(Header.size(), 10u);
    EXPECT_EQ(Header[6], "КПД, % (округлённо)");
    // The header cells come from the saved file itself, so this line tests the rest: the mark, the
    // separators, the row ends and the numbers converted from the tool's CSV.
    EXPECT_EQ(Sheet, SpreadsheetFile(Out.str(), Header, ","));
    // The row of ratio 6, at x = 3 because the sweep starts at ratio 3. The efficiency
    // 0,700269957999289 has 15 digits, and the rounded value beside it is 70 per cent. Numbers
    // with a decimal comma are quoted, whole ones are not.
    EXPECT_NE(Sheet.find("\r\n3;6;6;true;1001;\"0,700269957999289\";70;\"1819,07532493527\";"),
              std::string::npos)
        << Sheet;
    EXPECT_TRUE(Reports.isEmpty());
}

// The chart with its title above it, as shown, at every zoom: the title's pixels on top, the
// chart's below.
TEST_F(TGraphExportTest, PngIsThePictureOnScreenWithItsTitleAtTheZoomInForce) {
    ClickButton(Form.PreDet);
    // Chooses the temperature tab, so the picture has to follow the tab on show.
    Form.Tabs->setCurrentIndex(1);
    for (const qreal Zoom : ZoomSteps) {
        SCOPED_TRACE(Zoom);
        ApplyZoom(&Form, Zoom);
        // Lets the layout settle at the new zoom before any geometry is read.
        QCoreApplication::processEvents();
        // One name per zoom, so a picture left from the step before cannot be loaded by mistake: a
        // factor of 1.5 gives chart-150.png.
        Answer = Dir.filePath(QStringLiteral("chart-%1.png").arg(qRound(Zoom * 100)));
        Form.Instrument->PngButton->click();
        QImage Saved;
        ASSERT_TRUE(Saved.load(Answer));
        // Both sides of each comparison are brought to one pixel format, so that only the colours
        // count.
        Saved = Saved.convertToFormat(QImage::Format_RGB32);
        // Maps the label into the form's coordinates, the same ones used for the chart's rectangle
        // and for the grab.
        const QRect Title(Form.Label1->mapTo(&Form, QPoint()), Form.Label1->size());
        const QRect Chart = Form.Chart1->geometry();
        // The united rectangle is the smallest that holds both, including any gap between title
        // and chart.
        ASSERT_EQ(Saved.size(), Chart.united(Title).size());
        // The chart is 393 wide at zoom 1. One pixel either way allows for rounding: a factor of
        // 1.5 gives 589.5, which no whole width can equal.
        EXPECT_NEAR(Saved.width(), 393 * Zoom, 1);
        EXPECT_GE(Saved.height(), qRound(353 * Zoom) + Title.height());
        EXPECT_EQ(Saved,
                  Form.grab(Chart.united(Title)).toImage().convertToFormat(QImage::Format_RGB32));
        // The chart itself, pixel for pixel, under its title.
        const QImage OnScreen = Form.Chart1->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Finds the chart inside the picture by taking the united corner from its place in the
        // form. A chart at (8, 40) in a union that starts at (8, 10) is copied from (0, 30).
        EXPECT_EQ(Saved.copy(QRect(Chart.topLeft() - Saved.rect().topLeft() -
                                       Chart.united(Title).topLeft(),
                                   Chart.size())),
                  OnScreen);
        // Counts dark pixels in the title's rows, since equal pictures alone would not prove that
        // any text was drawn.
        int Dark = 0;
        for (int Y = 0; Y < Title.height(); ++Y) {
            for (int X = 0; X < Title.width(); ++X) {
                Dark += qGray(Saved.pixel(X + Title.left() - Chart.left(), Y)) < 100 ? 1 : 0;
            }
        }
        EXPECT_GT(Dark, 10) << "the title is written above the chart";
    }
    ApplyZoom(&Form, 1);
    EXPECT_TRUE(Reports.isEmpty());
}

TEST_F(TGraphExportTest, CopyPutsThePictureAndTabSeparatedPointsOnTheClipboard) {
    const QLocale Before;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ClickButton(Form.Cmp);
    Form.Instrument->CopyButton->click();
    QLocale::setDefault(Before);
    const QMimeData* Data = QApplication::clipboard()->mimeData();
    ASSERT_NE(Data, nullptr);
    EXPECT_TRUE(Data->hasImage());
    const QStringList Lines = Data->text().split('\n');
    // A header, eight ratios from 3 to 10, and the empty piece after the last newline.
    ASSERT_EQ(Lines.size(), 10);
    EXPECT_EQ(Lines[0], "Степень сжатия\tКПД, %\tИдеальный цикл Отто, %\tПиковая температура, К\t"
                        "Температура в начале выпуска, К\tШагов двигателя");
    EXPECT_EQ(Lines[4], "6\t70,027\t69,715\t1819,1\t545,2\t1001") << "decimal comma, no grouping";
    // Copying goes to the clipboard without asking for a file.
    EXPECT_EQ(Asked, 0);
    // The same cells as an HTML table, which a spreadsheet pastes as cells with Ctrl+V.
    ASSERT_TRUE(Data->hasHtml());
    const QString Html = Data->html();
    EXPECT_TRUE(Html.contains("<table>"));
    // The header row and eight ratios, with six cells in each.
    EXPECT_EQ(Html.count("<tr>"), 9);
    EXPECT_EQ(Html.count("<th>"), 6);
    EXPECT_EQ(Html.count("<td>"), 8 * 6);
    EXPECT_TRUE(Html.contains("<tr><th>Степень сжатия</th><th>КПД, %</th>"));
    EXPECT_TRUE(Html.contains("<tr><td>6</td><td>70,027</td><td>69,715</td><td>1819,1</td>"
                              "<td>545,2</td><td>1001</td></tr>"))
        << Html.toStdString();
}

TEST_F(TGraphExportTest, UnwritableFileGivesOneMessageAndChangesNothing) {
    ClickButton(Form.Cmp);
    // Taken before the failed saves, to show afterwards that the plotted points did not move.
    const std::vector<double> Shown = PlottedValues(Form);
    for (QPushButton* Button : {Form.Instrument->CsvButton, Form.Instrument->PngButton}) {
        // Cleared for each button, so that the count of one below belongs to this click alone.
        Reports.clear();
        // The folder is never created, so neither file can be opened for writing.
        Answer = Dir.filePath("missing-folder/chart.file");
        Button->click();
        ASSERT_EQ(Reports.size(), 1);
        EXPECT_TRUE(Reports[0].startsWith("Не удалось сохранить график в файл «"))
            << Reports[0].toStdString();
        EXPECT_TRUE(Reports[0].contains("chart.file"));
        // The reason in the interface's language, not the system library's English.
        EXPECT_TRUE(Reports[0].endsWith(": такой папки нет.")) << Reports[0].toStdString();
        EXPECT_FALSE(QFile::exists(Answer));
        EXPECT_EQ(PlottedValues(Form), Shown);
        EXPECT_TRUE(Form.Cmp->isChecked());
    }
}

TEST_F(TGraphExportTest, ExistingFileIsKeptWhenAWriteFails) {
    // A folder in the file's place cannot be replaced by the file.
    ClickButton(Form.Cmp);
    Answer = Dir.filePath("taken");
    // Puts a folder at the very path the save is about to use.
    ASSERT_TRUE(QDir(Dir.path()).mkdir("taken"));
    Form.Instrument->CsvButton->click();
    EXPECT_EQ(Reports.size(), 1);
    EXPECT_TRUE(QFileInfo(Answer).isDir());
}

TEST_F(TGraphExportTest, CancelledDialogWritesNothing) {
    ClickButton(Form.Cmp);
    Answer.clear();
    Form.Instrument->CsvButton->click();
    Form.Instrument->PngButton->click();
    // Both buttons asked, so the empty folder below is due to the cancelled answers and not to
    // clicks that did nothing.
    EXPECT_EQ(Asked, 2);
    EXPECT_TRUE(Reports.isEmpty());
    EXPECT_TRUE(QDir(Dir.path()).isEmpty());
}

TEST_F(TGraphExportTest, ContextMenuOffersTheSameThreeActions) {
    ClickButton(Form.Cmp);
    const std::unique_ptr<QMenu> Menu = GraphContextMenu(Form);
    QStringList Texts;
    for (const QAction* Action : Menu->actions()) {
        Texts << Action->text();
    }
    EXPECT_EQ(Texts, (QStringList{"Сохранить PNG…", "Сохранить CSV…", "Копировать"}));
    EXPECT_EQ(Form.Chart1->contextMenuPolicy(), Qt::CustomContextMenu);
    Answer = Dir.filePath("menu.csv");
    // The second action is the CSV one, by the order checked above.
    Menu->actions()[1]->trigger();
    EXPECT_EQ(Read(Answer), GraphCsv(*Form.Instrument).toUtf8());
    // Nine line ends: the header and eight ratios.
    EXPECT_EQ(Read(Answer).count('\n'), 9);
}

TEST_F(TGraphExportTest, ButtonsSitUnderTheIdealCycleBox) {
    TGraphInstrument& Instrument = *Form.Instrument;
    EXPECT_EQ(Instrument.PngButton->text(), "Сохранить PNG…");
    EXPECT_EQ(Instrument.CsvButton->text(), "Сохранить CSV…");
    EXPECT_EQ(Instrument.CopyButton->text(), "Копировать");
    // Moves down the column: each button has to start below the bottom edge of the one before it,
    // beginning with the note.
    int Above = Instrument.GammaNote->geometry().bottom();
    for (QPushButton* Button :
         {Instrument.PngButton, Instrument.CsvButton, Instrument.CopyButton}) {
        EXPECT_GT(Button->y(), Above);
        EXPECT_FALSE(Button->autoDefault()) << "Enter opens no dialog";
        EXPECT_GE(Button->width(), Button->sizeHint().width()) << "its text fits";
        Above = Button->geometry().bottom();
    }
}

} // namespace

// The menu key and Shift+F10 open the same menu from the keyboard; F10 alone does not.
TEST_F(TGraphExportTest, MenuKeyAndShiftF10OpenTheChartMenu) {
    ClickButton(Form.Cmp);
    struct TCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Opens;
    };
    const TCase Cases[] = {{Qt::Key_Menu, Qt::NoModifier, true},
                           {Qt::Key_F10, Qt::ShiftModifier, true},
                           {Qt::Key_F10, Qt::NoModifier, false}};
    for (const TCase& Case : Cases) {
        QStringList Texts;
        // Queued before the key is pressed. A menu that runs its own event loop holds keyClick
        // until it closes, and this call, fired from inside that loop, reads the texts and closes
        // it.
        QTimer::singleShot(0, [&Texts] {
            if (auto* Menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* Action : Menu->actions()) {
                    Texts << Action->text();
                }
                Menu->close();
            }
        });
        QTest::keyClick(Form.Chart1, Case.Key, Case.Modifiers);
        // Where no menu opens, the queued call has not run yet. It refers to Texts, so it must run
        // before this pass of the loop ends.
        QCoreApplication::processEvents();
        EXPECT_EQ(Texts.size(), Case.Opens ? 3 : 0) << Case.Key;
        if (Case.Opens) {
            EXPECT_EQ(Texts, (QStringList{"Сохранить PNG…", "Сохранить CSV…", "Копировать"}));
        }
    }
    // At a chosen point too.
    QTest::keyClick(Form.Chart1, Qt::Key_Home);
    // The same queued close, with a flag in place of the texts, now that Home has chosen a point
    // on the chart.
    bool Opened = false;
    QTimer::singleShot(0, [&Opened] {
        if (QWidget* Menu = QApplication::activePopupWidget()) {
            Opened = true;
            Menu->close();
        }
    });
    QTest::keyClick(Form.Chart1, Qt::Key_Menu);
    EXPECT_TRUE(Opened);
}
