/*
 * Turns a lesson file's bytes into a checked setup or a single refusal, and a setup back into
 * text. Reading narrows step by step: size, UTF-8, JSON syntax, an object at the top, each field,
 * the header's presence, then the rules that join fields; the first failure ends it. Qt's JSON
 * objects keep neither positions nor repeated names, so a small scanner walks the same text beside
 * the parser to find each key's offset, from which lines and field names in messages come. Writing
 * collects the fields that are set and joins them, quoting so that the reader takes them back.
 */
#include "ui/classroom/LessonSetup.h"

#include "runtime/Utf8.h"
#include "ui/i18n/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

int LineAt(const QByteArray& Text, qsizetype Offset) {
    Offset = std::clamp<qsizetype>(Offset, 0, Text.size());
    return 1 + static_cast<int>(std::count(Text.begin(), Text.begin() + Offset, '\n'));
}

// Offset is the byte position of the key's opening quote in the scanned text, not a character
// index.
struct TKeyAt {
    QString Key;
    qsizetype Offset;
};

// The keys of the outermost object in the order written, where each begins; broken text gives
// the keys up to the break.
std::vector<TKeyAt> TopLevelKeys(const QByteArray& Text) {
    std::vector<TKeyAt> Keys;
    int Depth = 0;
    const qsizetype Size = Text.size();
    for (qsizetype I = 0; I < Size; ++I) {
        const char C = Text[I];
        if (C == '"') {
            const qsizetype Start = I++;
            while (I < Size && Text[I] != '"') {
                I += Text[I] == '\\' ? 2 : 1;
            }
            qsizetype After = I + 1;
            while (After < Size && QChar::isSpace(static_cast<uchar>(Text[After]))) {
                ++After;
            }
            // A string is a key only when a colon follows it, which tells it from a string value.
            // Depth 1 leaves out nested keys, such as the language codes inside "title".
            if (Depth == 1 && I < Size && After < Size && Text[After] == ':') {
                const QByteArray Quoted = Text.mid(Start, I - Start + 1);
                // Wrapped in an array so that Qt decodes the escapes: the key must equal the name
                // QJsonObject holds, or the lookup by name would miss it. If Qt refuses the piece,
                // the raw characters between the quotes serve for the message.
                const QJsonArray One = QJsonDocument::fromJson('[' + Quoted + ']').array();
                Keys.push_back({One.isEmpty() ? QString::fromUtf8(Quoted.mid(1, Quoted.size() - 2))
                                              : One.first().toString(),
                                Start});
            }
        } else if (C == '{' || C == '[') {
            ++Depth;
        } else if (C == '}' || C == ']') {
            --Depth;
        }
    }
    return Keys;
}

// Whether Text ends inside a string or before its outermost bracket closes: a file cut short.
bool EndsUnclosed(const QByteArray& Text) {
    int Depth = 0;
    const qsizetype Size = Text.size();
    for (qsizetype I = 0; I < Size; ++I) {
        const char C = Text[I];
        if (C == '"') {
            for (++I; I < Size && Text[I] != '"';) {
                I += Text[I] == '\\' ? 2 : 1;
            }
            // The text ran out before the closing quote.
            if (I >= Size) {
                return true;
            }
        } else if (C == '{' || C == '[') {
            ++Depth;
        } else if (C == '}' || C == ']') {
            --Depth;
        }
    }
    // Brackets inside strings were skipped above, so only real nesting counts. One closing bracket
    // too many makes Depth negative, which is not a cut.
    return Depth > 0;
}

// The field written last before Offset: where a fault at Offset lies.
QString FieldBefore(const QByteArray& Text, qsizetype Offset) {
    QString Field;
    for (const TKeyAt& Key : TopLevelKeys(Text)) {
        // The keys come in rising offsets, so the last one assigned is the nearest before the
        // fault. A fault ahead of the first key gives an empty name, and the message then leaves
        // the field out.
        if (Key.Offset < Offset) {
            Field = Key.Key;
        }
    }
    return Field;
}

// AtEnd wins over the parser's code, because a cut file can fail with different codes depending on
// where it was cut, while the user needs one explanation.
QString SyntaxReason(QJsonParseError::ParseError Error, bool AtEnd) {
    if (AtEnd) {
        return QCoreApplication::translate("LessonSetup", "файл оборван: запись JSON не закончена");
    }
    switch (Error) {
    case QJsonParseError::MissingNameSeparator:
        return QCoreApplication::translate("LessonSetup", "после имени поля нет двоеточия");
    case QJsonParseError::MissingValueSeparator:
    case QJsonParseError::UnterminatedObject:
    case QJsonParseError::UnterminatedArray:
        return QCoreApplication::translate("LessonSetup",
                                           "между полями нет запятой или скобка не закрыта");
    case QJsonParseError::IllegalNumber:
        return QCoreApplication::translate("LessonSetup", "число записано неверно");
    case QJsonParseError::GarbageAtEnd:
        return QCoreApplication::translate("LessonSetup",
                                           "после закрывающей скобки есть лишний текст");
    case QJsonParseError::MissingObject:
        return QCoreApplication::translate("LessonSetup", "файл должен начинаться с «{»");
    case QJsonParseError::NoError:
    case QJsonParseError::IllegalValue:
    case QJsonParseError::TerminationByNumber:
    case QJsonParseError::IllegalEscapeSequence:
    case QJsonParseError::IllegalUTF8String:
    case QJsonParseError::UnterminatedString:
    case QJsonParseError::DeepNesting:
    case QJsonParseError::DocumentTooLarge:
        break;
    }
    return QCoreApplication::translate("LessonSetup", "ошибка в записи JSON");
}

// ---- writing ----

QByteArray Quoted(const QString& Text) {
    QString Out = QStringLiteral("\"");
    for (const QChar Char : Text) {
        switch (const char16_t C = Char.unicode()) {
        case u'"':
            Out += QStringLiteral("\\\"");
            break;
        case u'\\':
            Out += QStringLiteral("\\\\");
            break;
        case u'\n':
            Out += QStringLiteral("\\n");
            break;
        case u'\t':
            Out += QStringLiteral("\\t");
            break;
        case u'\r':
            Out += QStringLiteral("\\r");
            break;
        default:
            if (C < 0x20) {
                Out += QStringLiteral("\\u%1").arg(int(C), 4, 16, QChar(u'0'));
            } else {
                Out += Char; // surrogate pairs stay pairs, written as UTF-8 below
            }
        }
    }
    return (Out + u'"').toUtf8();
}

// The shortest text that reads back as Value, in the file's notation whatever the locale.
QByteArray Number(double Value) {
    // Ten is written 10 and eight and a half 8.5, with no digits of binary rounding such as
    // 0.30000000000000004 for a value that is exactly the double 0.3.
    return QByteArray::number(Value, 'g', QLocale::FloatingPointShortest);
}

QByteArray Switch(bool On) { return On ? "true" : "false"; }

// A plain text, or its texts by language in the order of «Вид → Язык».
QByteArray Written(const TLessonText& Text) {
    if (Text.ByLanguage.isEmpty()) {
        return Quoted(Text.Any);
    }
    QByteArrayList Parts;
    // ByLanguage is a map sorted by code, so walking the language list instead gives the menu's
    // order. A code outside that list would not be written; ReadText refuses such codes on the way
    // in.
    for (const TLanguage Language : EveryLanguage()) {
        const QString Code = LanguageCode(Language);
        if (Text.ByLanguage.contains(Code)) {
            Parts << Quoted(Code) + ": " + Quoted(Text.ByLanguage.value(Code));
        }
    }
    return '{' + Parts.join(", ") + '}';
}

} // namespace

QString LessonErrorMessage(const QString& Path, const TLessonError& Error) {
    const QString File = QDir::toNativeSeparators(Path);
    if (Error.Line <= 0) {
        return QCoreApplication::translate("LessonSetup", "Файл урока «%1» не открыт: %2.")
            .arg(File, Error.Reason);
    }
    if (Error.Field.isEmpty()) {
        return QCoreApplication::translate("LessonSetup",
                                           "Файл урока «%1» не открыт: строка %2: %3.")
            .arg(File)
            .arg(Error.Line)
            .arg(Error.Reason);
    }
    return QCoreApplication::translate("LessonSetup",
                                       "Файл урока «%1» не открыт: строка %2, поле «%3»: %4.")
        .arg(File)
        .arg(Error.Line)
        .arg(Error.Field, Error.Reason);
}

namespace {

// The header fields: this program's format, at the version it reads.
QString ReadHeader(const QString& Key, const QJsonValue& Value) {
    // The format must be exactly the expected string. For the version, 1 and 1.0 are the same
    // number and pass, 1.5 is refused as not whole, 2 as unsupported, and "1" in quotes as no
    // number.
    if (Key == u"format") {
        if (Value != QJsonValue(QString::fromLatin1(LessonFormatName))) {
            return QCoreApplication::translate("LessonSetup",
                                               "это не файл урока (ожидается \"%1\")")
                .arg(LessonFormatName);
        }
    } else if (!Value.isDouble() || Value.toDouble() != std::floor(Value.toDouble())) {
        return QCoreApplication::translate("LessonSetup", "ожидается целое число");
    } else if (Value.toDouble() != LessonVersion) {
        return QCoreApplication::translate(
                   "LessonSetup", "версия %1 не поддерживается; эта программа читает версию %2")
            .arg(Value.toDouble())
            .arg(LessonVersion);
    }
    return {};
}

// Each refusal goes through here, so a result with an error never carries a half-read setup.
TLessonParsed Refused(int Line, const QString& Field, const QString& Reason) {
    return {std::nullopt, {Line, Field, Reason}};
}

} // namespace

// Setup is filled in field by field but leaves this function only at the last return, so a caller
// sees either all of it or none.
TLessonParsed ParseLessonSetup(const QByteArray& Bytes) {
    // Tested first, so that the scans and the parser below never run over a huge file.
    if (Bytes.size() > LessonMaxBytes) {
        return Refused(
            0, {},
            QCoreApplication::translate("LessonSetup", "файл больше 1 МиБ, это не файл урока"));
    }
    // Done before parsing so that the message can point at the exact byte. The field is looked for
    // only in the text before that byte, which is known to be valid.
    if (const std::size_t Bad = FirstBadUtf8({Bytes.constData(), std::size_t(Bytes.size())});
        Bad != std::string_view::npos) {
        const auto At = static_cast<qsizetype>(Bad);
        return Refused(LineAt(Bytes, At), FieldBefore(Bytes.left(At), At),
                       QCoreApplication::translate("LessonSetup", "текст не в кодировке UTF-8"));
    }
    // A byte order mark some editors write; it is on the first line and shifts nothing else.
    const QByteArray Text = Bytes.startsWith("\xEF\xBB\xBF") ? Bytes.mid(3) : Bytes;
    QJsonParseError Error{};
    const QJsonDocument Document = QJsonDocument::fromJson(Text, &Error);
    if (Error.error != QJsonParseError::NoError) {
        // The parser's offset need not lie at the end when a file is cut, for instance inside a
        // string, so the brackets and quotes are checked as well. An empty or blank file also
        // counts as cut short.
        const bool AtEnd = Text.mid(Error.offset).trimmed().isEmpty() || EndsUnclosed(Text);
        return Refused(LineAt(Text, Error.offset), FieldBefore(Text, Error.offset),
                       SyntaxReason(Error.error, AtEnd));
    }
    // Text such as [1, 2] is valid JSON and gets this far without a parse error.
    if (!Document.isObject()) {
        return Refused(1, {},
                       QCoreApplication::translate(
                           "LessonSetup", "файл должен быть объектом JSON в фигурных скобках"));
    }
    const QJsonObject Object = Document.object();
    TLessonSetup Setup;
    QStringList Seen;
    // Kept for the model check after the loop, which knows the name of the field at fault but not
    // where it stood.
    QHash<QString, int> Lines; // each field's
    for (const TKeyAt& Key : TopLevelKeys(Text)) {
        const int Line = LineAt(Text, Key.Offset);
        Lines.insert(Key.Key, Line);
        // Repeats can be seen only in the scanned keys, as the parsed object holds one value for a
        // name.
        if (Seen.contains(Key.Key)) {
            return Refused(Line, Key.Key,
                           QCoreApplication::translate("LessonSetup", "поле названо второй раз"));
        }
        Seen << Key.Key;
        const QJsonValue Value = Object.value(Key.Key);
        const bool Header = Key.Key == u"format" || Key.Key == u"version";
        // The header fields go to ReadHeader and leave no trace in Setup; every other name goes to
        // ReadLessonField, which also refuses unknown ones.
        if (QString Reason =
                Header ? ReadHeader(Key.Key, Value) : ReadLessonField(Key.Key, Value, Setup);
            !Reason.isEmpty()) {
            return Refused(Line, Key.Key, Reason);
        }
    }
    // Comes after the loop because the header may stand anywhere in the file. A file that lacks
    // "format" and also has a bad "speed" is therefore told about "speed".
    for (const char* Header : {"format", "version"}) {
        if (!Object.contains(QLatin1String(Header))) {
            return Refused(
                1, QString::fromLatin1(Header),
                QCoreApplication::translate("LessonSetup", "поля нет, это не файл урока"));
        }
    }
    // Must wait until all fields are read: "advance" may be written above the "model" that decides
    // its range. The check names only fields that are set, so Lines has an entry for the name it
    // returns.
    if (const auto Fault = CheckLessonModelFields(Setup)) {
        return Refused(Lines.value(Fault->first), Fault->first, Fault->second);
    }
    return {Setup, {}};
}

// The fields are gathered as finished JSON values first, since the comma after each depends on
// whether another follows.
QByteArray SerializeLessonSetup(const TLessonSetup& Setup) {
    std::vector<std::pair<const char*, QByteArray>> Fields;
    Fields.emplace_back("format", Quoted(QString::fromLatin1(LessonFormatName)));
    Fields.emplace_back("version", QByteArray::number(LessonVersion));
    // This helper and the two after it skip an unset field altogether, so a partial setup stays
    // partial when read back.
    const auto Text = [&](const char* Key, const std::optional<QString>& Value) {
        if (Value) {
            Fields.emplace_back(Key, Quoted(*Value));
        }
    };
    const auto Real = [&](const char* Key, const std::optional<double>& Value) {
        if (Value) {
            Fields.emplace_back(Key, Number(*Value));
        }
    };
    const auto On = [&](const char* Key, const std::optional<bool>& Value) {
        if (Value) {
            Fields.emplace_back(Key, Switch(*Value));
        }
    };
    // The pairs hold pointers, so the texts are not copied; hence the double dereference, once for
    // the pointer and once for the optional.
    for (const auto& [Key, Value] : {std::pair{"title", &Setup.Title}, {"note", &Setup.Note}}) {
        if (Value->has_value()) {
            Fields.emplace_back(Key, Written(**Value));
        }
    }
    Text("model", Setup.Model);
    Text("gas", Setup.Gas);
    Real("compression", Setup.Compression);
    Real("advance", Setup.Advance);
    Real("throttle", Setup.Throttle);
    for (const auto& [Key, Value] :
         {std::pair{"rpm", Setup.Rpm}, {"burnDuration", Setup.BurnDuration}}) {
        if (Value) {
            Fields.emplace_back(Key, QByteArray::number(*Value));
        }
    }
    if (Setup.Speed) {
        Fields.emplace_back("speed", QByteArray::number(*Setup.Speed));
    }
    On("autoSpeed", Setup.AutoSpeed);
    if (Setup.Zoom) {
        // The stored 0 is only a marker, so it goes out as the word "fit", which ReadZoom turns
        // back into the marker.
        Fields.emplace_back("zoom", *Setup.Zoom == LessonFitZoom ? QByteArray("\"fit\"")
                                                                 : QByteArray::number(*Setup.Zoom));
    }
    On("contrast", Setup.Contrast);
    Text("language", Setup.Language);
    Text("layout", Setup.Layout);
    // A list that is set but empty is written as [], which differs from no field at all: the first
    // closes the panels, the second leaves them alone.
    if (Setup.Panels) {
        QByteArrayList Panels;
        for (const QString& Panel : *Setup.Panels) {
            Panels << Quoted(Panel);
        }
        Fields.emplace_back("panels", '[' + Panels.join(", ") + ']');
    }
    QByteArray Out = "{\n";
    for (std::size_t I = 0; I < Fields.size(); ++I) {
        Out += "  " + Quoted(QString::fromLatin1(Fields[I].first)) + ": " + Fields[I].second;
        // The last field gets no comma, as JSON does not allow one before the closing brace.
        Out += I + 1 < Fields.size() ? ",\n" : "\n";
    }
    return Out + "}\n";
}
