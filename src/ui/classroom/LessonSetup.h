#pragma once

// A lesson setup: what a teacher prepares before a lesson and opens in class, kept in one small
// UTF-8 JSON file (.carb-lesson). Every field but "format" and "version" may be left out, and
// what is left out stays as it is when the setup is opened. A file is read whole or refused
// whole: any fault (too large, not UTF-8, cut short, an unknown field, a wrong type, a value out
// of range) gives one reason naming its line and field, and no setup. The lab works' "setup"
// object uses the same keys, read by the same checks (ReadLessonField).

#include <QByteArray>
#include <QJsonValue>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>
#include <utility>

inline constexpr const char* LessonFormatName = "carb-engine-lesson";
inline constexpr int LessonVersion = 1;
// A lesson is a few hundred bytes; anything larger is not one.
inline constexpr qsizetype LessonMaxBytes = 1024 * 1024;
// "zoom": "fit", the largest zoom step at which the program fits the screen.
inline constexpr int LessonFitZoom = 0;

// A text the teacher writes: one for every language ("title": "…"), or one a language
// ("title": {"ru": "…", "en": "…"}), keyed by the codes of «Вид → Язык».
struct TLessonText {
    QString Any;                       // the plain form
    QMap<QString, QString> ByLanguage; // the per-language form
    // The text for the language Code: its own, else the plain one, else the first language's
    // (Russian), else any.
    QString In(const QString& Code) const;
    bool operator==(const TLessonText&) const = default;
};

struct TLessonSetup {
    std::optional<TLessonText> Title; // shown to the class when opened
    std::optional<TLessonText> Note;
    // The command line's --model words: "specified", "refined", or "bench" (the test bench).
    std::optional<QString> Model;
    std::optional<QString> Gas;        // the command line's --gas words: "monatomic", "air"
    std::optional<double> Compression; // 3 .. 10 in steps of 0.5, as «Степень сжатия»
    // As the bars show them: 0 .. 1 and 0.1 .. 1 in tenths; on the bench the spark advance in
    // degrees, 0 .. 60 in steps of 6, and the intake pressure in atm, 0.3 .. 1 in tenths.
    std::optional<double> Advance;
    std::optional<double> Throttle;
    std::optional<int> Rpm;            // the bench's speed, 1000 .. 6000 in thousands
    std::optional<int> BurnDuration;   // the bench's burn, 30 .. 70 degrees in tens
    std::optional<int> Speed;          // the speed bar's steps a frame, 0 .. 100
    std::optional<bool> AutoSpeed;     // «Авто-С»
    std::optional<int> Zoom;           // per cent, one of the zoom steps, or LessonFitZoom
    std::optional<bool> Contrast;      // «Контрастные цвета»
    std::optional<QString> Language;   // "ru", "en"
    std::optional<QString> Layout;     // LessonLayoutIds
    std::optional<QStringList> Panels; // the panels open, of LessonPanelIds; the rest closed

    bool operator==(const TLessonSetup&) const = default;
};

// The panels a setup opens or closes: the cycle window, the journal, the help and the lab work.
std::span<const char* const> LessonPanelIds();
// «Урок» and «Отдельные окна».
std::span<const char* const> LessonLayoutIds();

// Why a file was refused: its line (1-based; 0 for the file as a whole), the field (empty for
// none) and the reason, in the interface's language.
struct TLessonError {
    int Line = 0;
    QString Field;
    QString Reason;
};

// With every field read: the bars' fields in the range of the model the setup names, and the
// bench's own fields only with the bench. The field at fault and why; none when all hold.
std::optional<std::pair<QString, QString>> CheckLessonModelFields(const TLessonSetup& Setup);

// The one message of a refused file: «Файл урока «…» не открыт: строка 4, поле «speed»: …».
QString LessonErrorMessage(const QString& Path, const TLessonError& Error);

struct TLessonParsed {
    std::optional<TLessonSetup> Setup; // none when refused
    TLessonError Error;
};

// Reads a whole file's bytes.
TLessonParsed ParseLessonSetup(const QByteArray& Bytes);

// One field of a setup read into Setup: an empty reason when Value is right for Key, else why
// not (an unknown key among them). A lab's "setup" object reads its keys through this.
QString ReadLessonField(const QString& Key, const QJsonValue& Value, TLessonSetup& Setup);

// The file's text, the fields in a fixed order, one a line, ending in a new line: the same
// setup always gives the same bytes.
QByteArray SerializeLessonSetup(const TLessonSetup& Setup);
