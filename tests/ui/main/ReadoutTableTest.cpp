// The readouts' table: one row per readout, each drawn in its place, spoken with the number the
// canvas draws and named in the help, in both languages.
#include "LanguageTestSupport.h"

#include "platform/DXDraw.h"
#include "ui/main/Readouts.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSlider>

#include <set>

namespace {

class ReadoutTableTest : public LanguageTest {};

QString Read(QObject* Object, QAccessible::Text What) {
    QAccessibleInterface* Interface = QAccessible::queryAccessibleInterface(Object);
    return Interface != nullptr ? Interface->text(What) : QString();
}

// The readout's number as the canvas draws it: its line with the caption taken off.
QString DrawnNumber(const TMainForm& Form, const TReadoutRow& Row) {
    const QString Line = QString::fromStdString(Form.Readout(Row.Key).Text);
    const QString Caption = TMainForm::tr(Row.Caption);
    EXPECT_TRUE(Line.startsWith(Caption)) << Line.toStdString();
    return Line.mid(Caption.size());
}

// The number drawn and the unit a reader says after it.
QString DrawnQuantity(const TMainForm& Form, TReadoutKey Key) {
    const TReadoutRow& Row = ReadoutRow(Key);
    return DrawnNumber(Form, Row) + QLatin1Char(' ') + TReadoutAccess::tr(Row.SpokenUnit);
}

// What a reader should hear of Row, from the number drawn.
QString SaidOfDrawn(const TMainForm& Form, const TReadoutRow& Row) {
    return TReadoutAccess::tr(Row.Spoken).arg(DrawnQuantity(Form, Row.Key));
}

// The cylinder's description says, at each spoken readout's place, the number its line draws;
// the diagram's current point is the drawn volume and pressure.
void ExpectSpokenAsDrawn(const TMainForm& Form, const std::string& State) {
    const QStringList Phrases =
        Read(Form.MainScreen, QAccessible::Description).split(QStringLiteral(", "));
    qsizetype Spoken = 0;
    for (const TReadoutRow& Row : ReadoutRows()) {
        if (Row.SpokenPlace == 0) {
            continue;
        }
        ++Spoken;
        const QString Expected = SaidOfDrawn(Form, Row);
        ASSERT_LE(Row.SpokenPlace, Phrases.size()) << State;
        const QString& Said = Phrases[Row.SpokenPlace - 1];
        // The sentence's first word takes a capital.
        ASSERT_FALSE(Said.isEmpty()) << State;
        EXPECT_EQ(Said.mid(1), Expected.mid(1)) << State;
        EXPECT_EQ(Said[0].toLower(), Expected[0].toLower()) << State;
    }
    EXPECT_EQ(Phrases.size(), Spoken + 1) << State; // and the stroke
    const QString Now = TReadoutAccess::tr("сейчас %1, %2")
                            .arg(DrawnQuantity(Form, TReadoutKey::Volume),
                                 DrawnQuantity(Form, TReadoutKey::Pressure));
    EXPECT_TRUE(Read(Form.PV, QAccessible::Description).endsWith(Now)) << State;
}

QString Page(const char* Path) {
    QFile File(QString::fromLatin1(Path));
    EXPECT_TRUE(File.open(QIODevice::ReadOnly)) << Path;
    return QString::fromUtf8(File.readAll());
}

// The names the help's list of readouts gives in bold, in order.
QStringList HelpReadouts(const QString& Html) {
    const QString Section = Html.section(QStringLiteral("<a name=\"readouts\">"), 1)
                                .section(QStringLiteral("<h3>"), 0, 0);
    QStringList Names;
    const QRegularExpression Bold(QStringLiteral("<tr><td><b>([^<]+)</b>"));
    for (const QRegularExpressionMatch& Match : Bold.globalMatch(Section)) {
        Names << Match.captured(1);
    }
    return Names;
}

// A caption as the help writes it: without its colon, a comma followed by one space only.
QString HelpName(QString Caption) {
    Caption = Caption.trimmed();
    Caption.chop(Caption.endsWith(QLatin1Char(':')) ? 1 : 0);
    Caption = Caption.trimmed().replace(QStringLiteral(" ,"), QStringLiteral(","));
    return Caption.replace(QRegularExpression(QStringLiteral(",(?=\\S)")), QStringLiteral(", "));
}

} // namespace

TEST_F(ReadoutTableTest, EachReadoutIsOneRowDrawnInItsPlaceAndSpokenOnce) {
    std::set<TReadoutKey> Keys;
    std::set<int> Places;
    int Y = 10;
    for (const TReadoutRow& Row : ReadoutRows()) {
        EXPECT_TRUE(Keys.insert(Row.Key).second);
        EXPECT_EQ(&ReadoutRow(Row.Key), &Row);
        EXPECT_EQ(ReadoutY(Row.Key), Y);
        Y += 15;
        EXPECT_NE(Row.Caption, nullptr);
        EXPECT_EQ(Row.Spoken == nullptr, Row.SpokenPlace == 0);
        EXPECT_EQ(Row.Spoken == nullptr, Row.SpokenUnit == nullptr);
        if (Row.SpokenPlace != 0) {
            EXPECT_TRUE(Places.insert(Row.SpokenPlace).second) << Row.SpokenPlace;
        }
    }
    // The sentence has no gap.
    ASSERT_FALSE(Places.empty());
    EXPECT_EQ(*Places.begin(), 1);
    EXPECT_EQ(*Places.rbegin(), static_cast<int>(Places.size()));
    EXPECT_EQ(Main->ReadoutLines().size(), ReadoutRows().size());
}

TEST_F(ReadoutTableTest, EachReadoutIsSpokenWithTheNumberItsLineDraws) {
    struct TState {
        const char* Name;
        int Speed;
        int Ticks;
    };
    // The start, the second cycle's compression and a running engine's later cycle: every
    // readout shows another number in each.
    const TState States[] = {{"start", 1, 1}, {"compression", 50, 28}, {"running", 100, 120}};
    const QLocale Saved;
    for (const TState& State : States) {
        Main->Speed->setValue(State.Speed);
        for (int I = 0; I < State.Ticks; ++I) {
            Main->RunTick(0);
        }
        for (const QLocale& Locale : {QLocale::c(), QLocale(QLocale::Russian, QLocale::Russia)}) {
            QLocale::setDefault(Locale);
            for (const TLanguage Language : {TLanguage::Russian, TLanguage::English}) {
                ASSERT_TRUE(SetLanguage(Language));
                ExpectSpokenAsDrawn(*Main, std::string(State.Name) + " in " +
                                               Locale.name().toStdString() + ", " +
                                               (Language == TLanguage::English ? "en" : "ru"));
            }
        }
        QLocale::setDefault(Saved);
    }
}

TEST_F(ReadoutTableTest, AReadoutNotGivenShowsADashDrawnAndSpoken) {
    TReadoutRow Row = ReadoutRow(TReadoutKey::Temperature);
    Row.Given = [](const TMainForm&) { return false; };
    EXPECT_EQ(ReadoutLine(Row, *Main), QStringLiteral("T : —"));
    EXPECT_EQ(ReadoutSpoken(Row, *Main), QStringLiteral("температура —"));
    Row.Given = [](const TMainForm&) { return true; };
    EXPECT_EQ(ReadoutSpoken(Row, *Main),
              ReadoutSpoken(ReadoutRow(TReadoutKey::Temperature), *Main));
}

TEST_F(ReadoutTableTest, TheHelpListsEveryReadoutInDrawingOrder) {
    struct TCase {
        TLanguage Language;
        const char* Page;
        QString Traces;
    };
    const TCase Cases[] = {{TLanguage::Russian, ":/help/help.html", QStringLiteral("Линии")},
                           {TLanguage::English, ":/help/help_en.html", QStringLiteral("Traces")}};
    for (const TCase& Case : Cases) {
        ASSERT_TRUE(SetLanguage(Case.Language));
        QStringList Expected;
        for (const TReadoutRow& Row : ReadoutRows()) {
            Expected << HelpName(TMainForm::tr(Row.Caption));
        }
        Expected << Case.Traces;
        EXPECT_EQ(HelpReadouts(Page(Case.Page)), Expected) << Case.Page;
    }
}
