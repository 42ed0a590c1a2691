// The journal's file read by its header: the previous release's file, one with a column the
// program does not know and one without each of the program's columns all load with every row
// and note; a rewrite keeps the unknown column's fields and writes the file back as it was.
#include "ui/journal/JournalFile.h"

#include "FileTestSupport.h"
#include "MainUnitTestSupport.h"
#include "UserFilesSeams.h"

#include "analysis/SpreadsheetCsv.h"
#include "support/SettingsFileScope.h"
#include "ui/journal/JournalPlot.h"
#include "ui/journal/JournalTable.h"
#include "ui/journal/JournalWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The journal file the previous release wrote: rows of four runs with their separators, notes
// with commas and quotes, figures left empty (no compression stroke, no heat, no speed).
std::string PreviousRelease() {
    return FileBytes(QStringLiteral(CARB_TEST_DATA "/journal-previous-release.csv"));
}

std::string Quote(const std::string& Field, bool Always) {
    if (!Always && Field.find_first_of(",\"") == std::string::npos) {
        return Field;
    }
    std::string Out = "\"";
    for (const char C : Field) {
        Out += C == '"' ? std::string("\"\"") : std::string(1, C);
    }
    return Out + '"';
}

// Text's rows with Edit applied to each line's fields (separators stay as they are); the last
// field of a row is quoted, as the program writes the note.
template <typename TEdit> std::string EditFields(const std::string& Text, TEdit Edit) {
    std::string Out;
    bool Head = true;
    for (const std::string& Line : Lines(Text)) {
        if (Line.starts_with("# ")) {
            Out += Line + '\n';
            continue;
        }
        std::vector<std::string> Fields = CsvFields(Line);
        Edit(Fields);
        for (std::size_t I = 0; I < Fields.size(); ++I) {
            Out += (I == 0 ? "" : ",") + Quote(Fields[I], !Head && I + 1 == Fields.size());
        }
        Out += '\n';
        Head = false;
    }
    return Out;
}

// The previous release's file as this version writes it: the columns of the table it lacks
// (none while the table is the previous release's) inserted empty in the table's places.
std::string Current() {
    const std::vector<std::string> Had = CsvFields(Lines(PreviousRelease())[0]);
    bool Head = true;
    return EditFields(PreviousRelease(), [&](std::vector<std::string>& Fields) {
        std::vector<std::string> Out;
        for (const TJournalColumn& Column : JournalColumnTable()) {
            if (Column.Bench) {
                continue; // a file of the other models' rows has none of the bench's columns
            }
            const auto At = std::find(Had.begin(), Had.end(), Column.Name);
            Out.push_back(At != Had.end() ? Fields[static_cast<std::size_t>(At - Had.begin())]
                          : Head          ? std::string(Column.Name)
                                          : std::string());
        }
        Fields = Out;
        Head = false;
    });
}

class JournalFileColumnsTest : public MainFormTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(Folder.isValid());
        MainFormTest::SetUp();
        QDir().mkpath(Folder.filePath("data"));
        Path = Folder.filePath("data/journal.csv");
    }
    void TearDown() override {
        Window.reset();
        MainFormTest::TearDown();
    }
    // The file at Path loaded by a store of its own, which must keep it where it is.
    std::vector<TJournalEntry> LoadKept(JournalFile::TStore& Store) {
        std::vector<TJournalEntry> Entries;
        Store.Claim();
        const JournalFile::TStore::TLoaded Loaded = Store.Load(Entries);
        EXPECT_EQ(Loaded.Result, JournalFile::TLoad::Loaded);
        EXPECT_TRUE(Loaded.Aside.isEmpty()) << Loaded.Aside.toStdString();
        return Entries;
    }
    // The previous release's entries as this one reads them.
    std::vector<TJournalEntry> Previous() {
        std::vector<TJournalEntry> Entries;
        JournalFile::TShape Shape;
        const std::string Bytes = PreviousRelease();
        EXPECT_EQ(JournalFile::ParseFile(Bytes, Entries, Shape), JournalFile::TLoad::Loaded);
        return Entries;
    }

    QTemporaryDir Folder;
    TSettingsFileScope SettingsFile{Folder.filePath("settings.ini")};
    QString Path;
    std::unique_ptr<TJournalWindow> Window;
};

TEST_F(JournalFileColumnsTest, ThePreviousReleasesFileLoadsWholeAndIsWrittenBackAsItWas) {
    const std::string Bytes = Current();
    ASSERT_EQ(Lines(Bytes).size(), 13U);
    WriteFile(Path, PreviousRelease());
    JournalFile::TStore Store(Path);
    const std::vector<TJournalEntry> Entries = LoadKept(Store);
    ASSERT_EQ(Entries.size(), 12U);
    EXPECT_EQ(std::count_if(Entries.begin(), Entries.end(), [](auto& E) { return E.Separator; }),
              3);
    EXPECT_EQ(Entries[2].Note, QStringLiteral("Д 0"));
    EXPECT_EQ(Entries[5].Note, QStringLiteral("дроссель закрыт, «Д» 100 %"));
    EXPECT_EQ(Entries[7].Note, QStringLiteral("детонация \"нажата\" здесь"));
    for (std::size_t I = 0; I < Entries.size(); ++I) {
        EXPECT_EQ(JournalFile::Line(Entries[I]), Lines(Bytes)[I + 1]) << I;
    }
    QString Reason;
    ASSERT_TRUE(Store.Rewrite(Entries, Reason)) << Reason.toStdString();
    EXPECT_EQ(FileBytes(Path), Bytes);
}

// Each column of the table in turn missing from the file: every row and note loads, the column
// is not given in any row (an empty cell, no point), every other column is as in the whole file,
// and the next rewrite writes the program's header with the column's fields empty.
TEST_F(JournalFileColumnsTest, AFileWithoutAColumnLoadsWholeWithTheColumnNotGiven) {
    const std::vector<TJournalEntry> Whole = Previous();
    const int Count = JournalColumns::Count;
    std::vector<int> Own; // the file's columns: the table's but the bench's
    for (int Column = 0; Column < Count; ++Column) {
        if (!JournalColumnTable()[static_cast<std::size_t>(Column)].Bench) {
            Own.push_back(Column);
        }
    }
    for (std::size_t At = 0; At < Own.size(); ++At) {
        const int Missing = Own[At];
        const std::string Name = JournalColumnTable()[static_cast<std::size_t>(Missing)].Name;
        SCOPED_TRACE(Name);
        WriteFile(Path, EditFields(Current(), [&](std::vector<std::string>& Fields) {
                      Fields.erase(Fields.begin() + static_cast<std::ptrdiff_t>(At));
                  }));
        std::vector<TJournalEntry> Entries;
        {
            JournalFile::TStore Store(Path);
            Entries = LoadKept(Store);
            ASSERT_EQ(Entries.size(), Whole.size());
            for (std::size_t I = 0; I < Entries.size(); ++I) {
                ASSERT_EQ(Entries[I].Separator, Whole[I].Separator);
                EXPECT_EQ(Entries[I].When, Whole[I].When);
                for (int Column = 0; Column < Count; ++Column) {
                    const QString Text = JournalColumns::Text(Entries[I], Column, true);
                    if (Column == Missing && !Entries[I].Separator) {
                        EXPECT_EQ(Text, QString()) << I;
                        EXPECT_FALSE(JournalColumns::Value(Entries[I], Column)) << I;
                    } else if (Column != Missing) {
                        EXPECT_EQ(Text, JournalColumns::Text(Whole[I], Column, true))
                            << I << ' ' << Column;
                    }
                }
            }
            QString Reason;
            ASSERT_TRUE(Store.Rewrite(Entries, Reason)) << Reason.toStdString();
        }
        const std::vector<std::string> Written = Lines(FileBytes(Path));
        const std::vector<std::string> Original = Lines(Current());
        ASSERT_EQ(Written.size(), Original.size());
        EXPECT_EQ(Written[0], JournalFile::Header());
        for (std::size_t I = 1; I < Written.size(); ++I) {
            std::vector<std::string> Expected = CsvFields(Original[I]);
            if (!Original[I].starts_with("# ")) {
                Expected[At].clear();
            }
            EXPECT_EQ(Original[I].starts_with("# ") ? std::vector<std::string>{Written[I]}
                                                    : CsvFields(Written[I]),
                      Original[I].starts_with("# ") ? std::vector<std::string>{Original[I]}
                                                    : Expected)
                << I;
        }
        std::vector<TJournalEntry> Again;
        ASSERT_EQ(JournalFile::Load(Path, Again), JournalFile::TLoad::Loaded);
        ASSERT_EQ(Again.size(), Entries.size());
        for (std::size_t I = 0; I < Again.size(); ++I) {
            EXPECT_EQ(JournalFile::Line(Again[I]), JournalFile::Line(Entries[I])) << I;
        }
    }
}

// A later version's columns, one first and one before the note: every row and note loads, and
// every rewrite (a note, a deletion, the rows a run adds) keeps their fields and the header as
// they were; the rows this version adds leave them empty.
TEST_F(JournalFileColumnsTest, AColumnTheProgramDoesNotKnowIsKeptOnEveryRewrite) {
    int Row = 0;
    const std::string Extra = EditFields(Current(), [&](std::vector<std::string>& Fields) {
        const bool Head = Row++ == 0;
        Fields.insert(Fields.end() - 1, Head ? "knock_index" : std::to_string(Row) + ".5");
        Fields.insert(Fields.begin(), Head ? "bench, room" : "стенд \"" + std::to_string(Row));
    });
    WriteFile(Path, Extra);
    {
        JournalFile::TStore Store(Path);
        std::vector<TJournalEntry> Entries = LoadKept(Store);
        const std::vector<TJournalEntry> Whole = Previous();
        ASSERT_EQ(Entries.size(), Whole.size());
        for (std::size_t I = 0; I < Entries.size(); ++I) {
            EXPECT_EQ(Entries[I].Note, Whole[I].Note);
            EXPECT_EQ(JournalFile::Line(Entries[I]), JournalFile::Line(Whole[I]));
        }
        EXPECT_EQ(Entries[0].Unknown, std::vector<std::string>());
        EXPECT_EQ(Entries[1].Unknown, (std::vector<std::string>{"стенд \"2", "2.5"}));
        QString Reason;
        ASSERT_TRUE(Store.Rewrite(Entries, Reason)) << Reason.toStdString();
        EXPECT_EQ(FileBytes(Path), Extra);
        TJournalEntry Added = Whole[1];
        Added.Note = QStringLiteral("новая");
        Entries.push_back(Added);
        ASSERT_TRUE(Store.Append(Entries.back(), Entries, Reason)) << Reason.toStdString();
        // The row added: the unknown columns empty, the first and the one before the note.
        const std::string Own = JournalFile::Line(Added);
        const std::size_t Note = Own.rfind(",\"");
        EXPECT_EQ(FileBytes(Path),
                  Extra + "," + Own.substr(0, Note) + "," + Own.substr(Note) + "\n");
        Entries[1].Note = QStringLiteral("изменена");
        ASSERT_TRUE(Store.Rewrite(Entries, Reason)) << Reason.toStdString();
    }
    std::vector<TJournalEntry> Again;
    ASSERT_EQ(JournalFile::Load(Path, Again), JournalFile::TLoad::Loaded);
    ASSERT_EQ(Again.size(), 13U);
    EXPECT_EQ(Again[1].Note, QStringLiteral("изменена"));
    EXPECT_EQ(Again[1].Unknown, (std::vector<std::string>{"стенд \"2", "2.5"}));
    EXPECT_EQ(Again[12].Unknown, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Lines(FileBytes(Path))[0], Lines(Extra)[0]);
}

// In the window: a file with a column it does not know and without one it knows loads with no
// message and nothing set aside; the rows the engine adds go to the file with the unknown
// column kept and the missing one written.
TEST_F(JournalFileColumnsTest, TheWindowLoadsAFileOfOtherColumnsAndKeepsItsFields) {
    const int Pressure = JournalColumns::Index("peak_pressure");
    int Row = 0;
    WriteFile(Path, EditFields(Current(), [&](std::vector<std::string>& Fields) {
                  const bool Head = Row++ == 0;
                  Fields.erase(Fields.begin() + Pressure);
                  Fields.push_back(Head ? "knock_index" : "7");
              }));
    TUserFilesSeams Seams;
    Window = InstallJournalWindow(*Form, Path);
    EXPECT_TRUE(Seams.Reports.isEmpty()) << Seams.Reports.join('\n').toStdString();
    ASSERT_GE(Window->Entries().size(), 12U);
    EXPECT_EQ(Window->Entries()[5].Note, QStringLiteral("дроссель закрыт, «Д» 100 %"));
    EXPECT_EQ(JournalColumns::Text(Window->Entries()[5], Pressure), QString());
    for (int I = 0; I < 20000 && Window->Rows().size() < 10; ++I) {
        Tick();
    }
    ASSERT_EQ(Window->Rows().size(), 10U);
    EXPECT_TRUE(QDir(Folder.filePath("data")).entryList({"journal-*.csv"}, QDir::Files).isEmpty());
    const std::vector<std::string> Kept = Lines(FileBytes(Path));
    EXPECT_EQ(Kept[0], JournalFile::Header() + ",knock_index");
    EXPECT_TRUE(Kept[6].ends_with(",7")) << Kept[6];
    EXPECT_EQ(CsvFields(Kept[6])[static_cast<std::size_t>(Pressure)], "");
    EXPECT_TRUE(Kept.back().ends_with(",")) << Kept.back();
    EXPECT_NE(CsvFields(Kept.back())[static_cast<std::size_t>(Pressure)], "");
}

// Every column of the table is in the window's table (its title, its cells), among the plot's
// choices where it is plotted, in the copy's header and rows, in the saved CSV, and on the page
// where it has a share of it.
TEST_F(JournalFileColumnsTest, EveryColumnIsWhereTheWindowShowsAndWritesColumns) {
    WriteFile(Path, PreviousRelease());
    Window = InstallJournalWindow(*Form, Path);
    // The table shows the file's rows once they are read, as when the window is first opened.
    Window->FinishLoading();
    const auto Table = JournalColumnTable();
    // A file of the other models' rows: the table shows all but the bench's columns.
    ASSERT_EQ(Window->Model->columnCount(), JournalColumns::OwnCount);
    QStringList Plotted;
    QStringList Copied;
    QList<QPair<QString, int>> Page;
    for (int Column = 0; Column < static_cast<int>(Table.size()); ++Column) {
        const TJournalColumn& Row = Table[static_cast<std::size_t>(Column)];
        const QString Title = JournalColumns::Title(Column);
        EXPECT_FALSE(Title.isEmpty()) << Row.Name;
        EXPECT_EQ(Window->Model->headerData(Column, Qt::Horizontal, Qt::DisplayRole).toString(),
                  Title);
        EXPECT_EQ(Window->Model->index(1, Column).data().toString(),
                  JournalColumns::Text(Window->Entries()[1], Column))
            << Row.Name;
        if (Row.Plotted) {
            Plotted << Title;
        }
        if (Column < JournalColumns::OwnCount) {
            Copied << Title;
        }
        if (Row.PageShare > 0) {
            Page.append({Title, Row.PageShare}); // on a page 1000 wide
        }
    }
    QStringList Choices;
    for (int I = 0; I < Window->Plot->XColumn->count(); ++I) {
        Choices << Window->Plot->XColumn->itemText(I);
    }
    EXPECT_EQ(Choices, Plotted);
    EXPECT_EQ(Window->CopyText().split('\n')[0], Copied.join('\t'));
    EXPECT_EQ(TJournalWindow::PageColumnTitles(1000), Page);
    EXPECT_EQ(Lines(Window->CsvText())[0], JournalFile::Header());
    EXPECT_EQ(Lines(Window->CsvText())[1], Lines(Current())[2]);
}

// Rows from a file without the gas column draw no ideal curve: none says which gas it burnt.
// The same rows with their gas draw that gas's curve.
TEST_F(JournalFileColumnsTest, RowsWithoutTheirGasDrawNoIdealCurve) {
    const int Gas = JournalColumns::Index("gas");
    for (const bool WithGas : {true, false}) {
        SCOPED_TRACE(WithGas);
        WriteFile(Path, EditFields(Current(), [&](std::vector<std::string>& Fields) {
                      if (!WithGas) {
                          Fields.erase(Fields.begin() + Gas);
                      }
                  }));
        Window = InstallJournalWindow(*Form, Path);
        Window->show();
        Window->FinishLoading();
        Window->Plot->SetColumns(JournalColumns::Compression, JournalColumns::Efficiency);
        EXPECT_EQ(Window->Plot->PointCount(), 9);
        EXPECT_EQ(Window->Plot->IdealCount() > 0, WithGas);
        Window.reset();
    }
}

} // namespace
