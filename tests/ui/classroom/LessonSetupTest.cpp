// A lesson setup's file: its text fixed field by field, read back to the same setup and the same
// bytes, and every kind of bad file refused with its line and field.
#include "ui/classroom/LessonSetup.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

QByteArray Header() { return "{\n  \"format\": \"carb-engine-lesson\",\n  \"version\": 1"; }

// A file of the header and Fields (each ",\n  " + field), the fields from line 4 on.
QByteArray WithFields(const QByteArray& Fields) { return Header() + Fields + "\n}\n"; }

// The note holds what JSON has to escape (a quote, a backslash, a line break, a tab) and a
// character beyond 16 bits. Rpm and BurnDuration stay unset: they go with the bench, and rpm is
// refused without it. BadFiles cuts this setup's text by position and expects fixed lines, so a
// field added here can move them.
TLessonSetup Everything() {
    TLessonSetup Setup;
    Setup.Title = TLessonText{QStringLiteral("Проектор «7-Б»"), {}};
    Setup.Note = TLessonText{QStringLiteral("Смотрите на \"диаграмму\"\\\nи журнал\t✓ 🚗"), {}};
    Setup.Model = QStringLiteral("refined");
    Setup.Gas = QStringLiteral("air");
    Setup.Compression = 8.5;
    Setup.Advance = 0.3;
    Setup.Throttle = 0.7;
    Setup.Speed = 10;
    Setup.AutoSpeed = false;
    Setup.Zoom = LessonFitZoom;
    Setup.Contrast = true;
    Setup.Language = QStringLiteral("en");
    Setup.Layout = QStringLiteral("lesson");
    Setup.Panels = QStringList{QStringLiteral("cycle"), QStringLiteral("journal")};
    return Setup;
}

TEST(LessonSetupTest, WritesEveryFieldOneALineInItsOrder) {
    // In a raw string the backslashes are the file's own: the quote, backslash, line break and tab
    // are written escaped, while the Cyrillic letters and the emoji stand as plain UTF-8. The
    // numbers come out short, 0.3 and not a long tail of digits.
    const QByteArray Expected = R"({
  "format": "carb-engine-lesson",
  "version": 1,
  "title": "Проектор «7-Б»",
  "note": "Смотрите на \"диаграмму\"\\\nи журнал\t✓ 🚗",
  "model": "refined",
  "gas": "air",
  "compression": 8.5,
  "advance": 0.3,
  "throttle": 0.7,
  "speed": 10,
  "autoSpeed": false,
  "zoom": "fit",
  "contrast": true,
  "language": "en",
  "layout": "lesson",
  "panels": ["cycle", "journal"]
}
)";
    EXPECT_EQ(SerializeLessonSetup(Everything()).toStdString(), Expected.toStdString());
}

TEST(LessonSetupTest, ReadsBackToTheSameSetupAndTheSameBytes) {
    // Values at the edges: an empty list of panels must not turn into no list at all, nor an
    // advance of 0 into no advance, and 0.1 is the lowest throttle. The default setup, last of the
    // four, checks a file that sets nothing.
    TLessonSetup Numbered = Everything();
    Numbered.Zoom = 150;
    Numbered.Panels = QStringList{};
    Numbered.Advance = 0;
    Numbered.Throttle = 0.1;
    TLessonSetup Bilingual;
    Bilingual.Title = TLessonText{{}, {{"en", "Projector"}, {"ru", "Проектор"}}};
    Bilingual.Note = TLessonText{{}, {{"en", "Only English"}}};
    for (const TLessonSetup& Setup : {Everything(), Numbered, Bilingual, TLessonSetup{}}) {
        const QByteArray Bytes = SerializeLessonSetup(Setup);
        const TLessonParsed Parsed = ParseLessonSetup(Bytes);
        ASSERT_TRUE(Parsed.Setup.has_value()) << Parsed.Error.Reason.toStdString();
        EXPECT_EQ(*Parsed.Setup, Setup);
        EXPECT_EQ(SerializeLessonSetup(*Parsed.Setup), Bytes);
    }
}

// A teacher writes the title and note once, or once a language; the class sees its own.
TEST(LessonSetupTest, ATextByLanguageIsShownInTheInterfacesLanguage) {
    // In gives the text of the language asked for, and the other one when that is missing: the
    // note has only Russian, so an English class reads it in Russian. A plain text is returned
    // whichever language is asked for.
    const TLessonParsed Parsed = ParseLessonSetup(
        WithFields(",\n  \"title\": {\"en\": \"Projector\", \"ru\": \"Проектор\"},\n"
                   "  \"note\": {\"ru\": \"Смотрите\"}"));
    ASSERT_TRUE(Parsed.Setup.has_value()) << Parsed.Error.Reason.toStdString();
    EXPECT_EQ(Parsed.Setup->Title->In("ru"), QStringLiteral("Проектор"));
    EXPECT_EQ(Parsed.Setup->Title->In("en"), QStringLiteral("Projector"));
    EXPECT_EQ(Parsed.Setup->Note->In("en"), QStringLiteral("Смотрите")); // only Russian given
    // Written in the order of the language menu, whatever the file's order.
    EXPECT_TRUE(SerializeLessonSetup(*Parsed.Setup)
                    .contains("\"title\": {\"ru\": \"Проектор\", \"en\": \"Projector\"},\n"));
    const TLessonText EnglishOnly{{}, {{"en", "Only"}}};
    EXPECT_EQ(EnglishOnly.In("ru"), QStringLiteral("Only"));
    const TLessonText Plain{QStringLiteral("Один"), {}};
    EXPECT_EQ(Plain.In("en"), QStringLiteral("Один"));
}

// Speed 0 is a value, not an absence. Comparing with a setup that has only Speed set shows both
// that 0 is kept and that the rest stays unset, so that a reader of the setup can tell the two
// apart.
TEST(LessonSetupTest, LeavesOutWhatTheFileDoesNotName) {
    const TLessonParsed Parsed = ParseLessonSetup(WithFields(",\n  \"speed\": 0"));
    ASSERT_TRUE(Parsed.Setup.has_value());
    TLessonSetup Expected;
    Expected.Speed = 0;
    EXPECT_EQ(*Parsed.Setup, Expected);
    // A byte order mark some editors write is no fault.
    EXPECT_TRUE(ParseLessonSetup("\xEF\xBB\xBF" + WithFields("")).Setup.has_value());
}

// One bad file and the error it must give. Lines count from 1; a Line of 0 means that the fault is
// the file's as a whole, and an empty Field that it lies in no field.
struct TBadFile {
    const char* Name;
    QByteArray Bytes;
    int Line;
    const char* Field;
    const char* Reason; // a part of the reason
};

std::vector<TBadFile> BadFiles() {
    // Ten times the limit of 1 MiB that the reason names. The file is otherwise well formed, so
    // only its size can be the cause.
    QByteArray Large = WithFields(",\n  \"note\": \"" + QByteArray(10 * 1024 * 1024, 'x') + "\"");
    const QByteArray Full = SerializeLessonSetup(Everything());
    return {
        {"unknown field", WithFields(",\n  \"colour\": 1"), 4, "colour", "нет такого поля"},
        {"wrong type, text for a number", WithFields(",\n  \"speed\": \"10\""), 4, "speed",
         "ожидается целое число"},
        {"wrong type, number for a switch", WithFields(",\n  \"contrast\": 1"), 4, "contrast",
         "true или false"},
        {"wrong type, text for the list", WithFields(",\n  \"panels\": \"cycle\""), 4, "panels",
         "список"},
        {"wrong type, number for text", WithFields(",\n  \"title\": 7"), 4, "title", "текст"},
        {"speed out of range", WithFields(",\n  \"speed\": 101"), 4, "speed", "от 0 до 100"},
        {"speed not whole", WithFields(",\n  \"speed\": 2.5"), 4, "speed", "целое"},
        {"ratio out of range", WithFields(",\n  \"compression\": 11"), 4, "compression",
         "от 3 до 10"},
        {"ratio between steps", WithFields(",\n  \"compression\": 6.3"), 4, "compression",
         "шагом 0.5"},
        {"advance out of range", WithFields(",\n  \"advance\": 1.5"), 4, "advance", "от 0 до 1"},
        {"throttle below the bar", WithFields(",\n  \"throttle\": 0"), 4, "throttle",
         "от 0.1 до 1"},
        {"zoom not a step", WithFields(",\n  \"zoom\": 120"), 4, "zoom", "100, 150, 200"},
        {"unknown model", WithFields(",\n  \"model\": \"diesel\""), 4, "model", "diesel"},
        {"unknown gas", WithFields(",\n  \"gas\": \"steam\""), 4, "gas", "steam"},
        {"unknown language", WithFields(",\n  \"language\": \"de\""), 4, "language", "ru, en"},
        {"unknown layout", WithFields(",\n  \"layout\": \"grid\""), 4, "layout", "lesson"},
        {"unknown panel", WithFields(",\n  \"panels\": [\"chart\"]"), 4, "panels", "chart"},
        {"panel twice", WithFields(",\n  \"panels\": [\"cycle\",\n \"cycle\"]"), 4, "panels",
         "дважды"},
        {"title too long", WithFields(",\n  \"title\": \"" + QByteArray(201, 'T') + "\""), 4,
         "title", "200"},
        {"title by an unknown language", WithFields(",\n  \"title\": {\"de\": \"Motor\"}"), 4,
         "title", "ru, en"},
        {"title by language, a number", WithFields(",\n  \"title\": {\"ru\": 3}"), 4, "title",
         "по языкам"},
        {"title by no language", WithFields(",\n  \"title\": {}"), 4, "title", "по языкам"},
        {"note too long in one language",
         WithFields(",\n  \"note\": {\"en\": \"" + QByteArray(2001, 'N') + "\"}"), 4, "note",
         "2000"},
        {"field twice", WithFields(",\n  \"speed\": 1,\n  \"speed\": 2"), 5, "speed", "второй раз"},
        {"truncated", Full.left(Full.indexOf("\"throttle\"") + 16), 10, "throttle", "оборван"},
        {"truncated in the list", Full.left(Full.size() - 8), 17, "panels", "оборван"},
        {"missing comma", WithFields("\n  \"speed\": 1"), 4, "speed", "запятой"},
        {"not UTF-8", WithFields(",\n  \"speed\": 1,\n  \"title\": \"\xCF\xF0\xEE\xE5\xEA\""), 5,
         "title", "UTF-8"},
        {"overlong UTF-8", WithFields(",\n  \"note\": \"\xC0\xAF\""), 4, "note", "UTF-8"},
        {"10 MB", Large, 0, "", "1 МиБ"},
        {"not an object", "[1, 2]\n", 1, "", "объектом"},
        {"another format", "{\n  \"format\": \"carb-engine-lab\", \"version\": 1\n}", 2, "format",
         "не файл урока"},
        {"a later version", "{\"format\": \"carb-engine-lesson\",\n\"version\": 2}", 2, "version",
         "версия 2"},
        {"no format", "{\"version\": 1}", 1, "format", "поля нет"},
        {"no version", "{\"format\": \"carb-engine-lesson\"}", 1, "version", "поля нет"},
        {"empty", "", 1, "", "оборван"},
        // On the bench the bars' fields are in its units, wherever the model stands in the file.
        {"bench advance between steps", WithFields(",\n  \"advance\": 25,\n  \"model\": \"bench\""),
         4, "advance", "шагом 6"},
        {"bench advance as a share", WithFields(",\n  \"model\": \"bench\",\n  \"advance\": 61"), 5,
         "advance", "от 0 до 60"},
        {"bench throttle below its range",
         WithFields(",\n  \"model\": \"bench\",\n  \"throttle\": 0.2"), 5, "throttle",
         "от 0.3 до 1"},
        {"advance in degrees off the bench", WithFields(",\n  \"advance\": 24"), 4, "advance",
         "от 0 до 1"},
        {"rpm off the bench", WithFields(",\n  \"rpm\": 2000"), 4, "rpm", "bench"},
        {"rpm not a menu's", WithFields(",\n  \"model\": \"bench\",\n  \"rpm\": 2500"), 5, "rpm",
         "1000, 2000"},
        {"burn not a menu's", WithFields(",\n  \"model\": \"bench\",\n  \"burnDuration\": 45"), 5,
         "burnDuration", "30, 40"},
        {"burn not whole", WithFields(",\n  \"model\": \"bench\",\n  \"burnDuration\": 40.5"), 5,
         "burnDuration", "целое"},
    };
}

TEST(LessonSetupTest, RefusesEveryBadFileWithItsLineAndField) {
    for (const TBadFile& Bad : BadFiles()) {
        SCOPED_TRACE(Bad.Name);
        const TLessonParsed Parsed = ParseLessonSetup(Bad.Bytes);
        EXPECT_FALSE(Parsed.Setup.has_value());
        EXPECT_EQ(Parsed.Error.Line, Bad.Line);
        EXPECT_EQ(Parsed.Error.Field.toStdString(), Bad.Field);
        EXPECT_TRUE(Parsed.Error.Reason.contains(QString::fromUtf8(Bad.Reason)))
            << Parsed.Error.Reason.toStdString();
        const QString Message =
            LessonErrorMessage(QStringLiteral("/tmp/a.carb-lesson"), Parsed.Error);
        EXPECT_TRUE(Message.contains(QStringLiteral("a.carb-lesson"))) << Message.toStdString();
        if (Bad.Line > 0) {
            EXPECT_TRUE(Message.contains(QStringLiteral("строка %1").arg(Bad.Line)));
        }
        if (*Bad.Field != '\0') {
            EXPECT_TRUE(Message.contains(QStringLiteral("поле «%1»").arg(Bad.Field)))
                << Message.toStdString();
        }
    }
}

TEST(LessonSetupTest, ABenchSetupReadsItsOwnUnitsAndWritesThemBack) {
    // The model decides how the bars' fields are read: an advance of 24 is refused without the
    // bench. The fields stand in the order in which the program writes them, or the bytes compared
    // at the end would differ.
    const QByteArray Bytes = WithFields(",\n  \"model\": \"bench\",\n  \"advance\": 24,\n"
                                        "  \"throttle\": 0.6,\n  \"rpm\": 2000,\n"
                                        "  \"burnDuration\": 40");
    const TLessonParsed Parsed = ParseLessonSetup(Bytes);
    ASSERT_TRUE(Parsed.Setup.has_value()) << Parsed.Error.Reason.toStdString();
    EXPECT_EQ(Parsed.Setup->Model, QStringLiteral("bench"));
    EXPECT_EQ(Parsed.Setup->Advance, 24);
    EXPECT_EQ(Parsed.Setup->Throttle, 0.6);
    EXPECT_EQ(Parsed.Setup->Rpm, 2000);
    EXPECT_EQ(Parsed.Setup->BurnDuration, 40);
    EXPECT_EQ(SerializeLessonSetup(*Parsed.Setup).toStdString(), Bytes.toStdString());
}

// ReadLessonField reads one key into a setup and returns the reason for a refusal, empty when the
// value was taken. 400 is over the limit of 100; "format" is refused even with its right value,
// since it belongs to the file's header and not to a setup.
TEST(LessonSetupTest, ALabsSetupReadsTheSameKeys) {
    TLessonSetup Setup;
    EXPECT_TRUE(ReadLessonField("speed", QJsonValue(40), Setup).isEmpty());
    EXPECT_EQ(Setup.Speed, 40);
    EXPECT_FALSE(ReadLessonField("speed", QJsonValue(400), Setup).isEmpty());
    EXPECT_FALSE(ReadLessonField("format", QJsonValue("carb-engine-lesson"), Setup).isEmpty());
}

// The setups the package installs are lesson files this program opens.
TEST(LessonSetupTest, TheShippedSetupsAreRead) {
    const QDir Folder(QStringLiteral(CARB_LESSONS_DIR));
    const QStringList Names = Folder.entryList({QStringLiteral("*.carb-lesson")}, QDir::Files);
    // Without the count a wrong or empty folder would pass, as the loop would have nothing to
    // check. A setup added to the package or taken from it changes this number.
    ASSERT_EQ(Names.size(), 2);
    for (const QString& Name : Names) {
        SCOPED_TRACE(Name.toStdString());
        QFile File(Folder.filePath(Name));
        ASSERT_TRUE(File.open(QIODevice::ReadOnly));
        const QByteArray Bytes = File.readAll();
        const TLessonParsed Parsed = ParseLessonSetup(Bytes);
        ASSERT_TRUE(Parsed.Setup.has_value()) << Parsed.Error.Reason.toStdString();
        // In both languages, as the program speaks both.
        ASSERT_TRUE(Parsed.Setup->Title.has_value());
        ASSERT_TRUE(Parsed.Setup->Note.has_value());
        // Pointers into the two optionals spare a copy of each text; they may be taken because
        // both were asserted to hold one just above.
        for (const TLessonText* Text : {&*Parsed.Setup->Title, &*Parsed.Setup->Note}) {
            EXPECT_TRUE(Text->ByLanguage.contains("ru"));
            EXPECT_TRUE(Text->ByLanguage.contains("en"));
        }
        // Written as the program writes them, so a teacher's saved copy reads the same.
        EXPECT_EQ(SerializeLessonSetup(*Parsed.Setup), Bytes);
    }
}

} // namespace
