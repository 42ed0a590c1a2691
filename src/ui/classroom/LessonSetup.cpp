#include "ui/classroom/LessonSetup.h"

#include "engine/EngineOptions.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Zoom.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr const char* PanelIds[] = {"cycle", "journal", "help"};
constexpr const char* LayoutIds[] = {"lesson", "windows"};
constexpr qsizetype MaxTitle = 200;
constexpr qsizetype MaxNote = 2000;

// The offset of the first byte that is not part of well-formed UTF-8 (overlong forms,
// surrogates and code points past U+10FFFF included), or -1 when all are.
qsizetype FirstBadUtf8(const QByteArray& Bytes) {
    const auto* Data = reinterpret_cast<const unsigned char*>(Bytes.constData());
    const qsizetype Size = Bytes.size();
    for (qsizetype I = 0; I < Size;) {
        const unsigned char Lead = Data[I];
        int Length = 1;
        unsigned Low = 0x80;
        unsigned High = 0xBF;
        if (Lead < 0x80) {
            ++I;
            continue;
        } else if (Lead >= 0xC2 && Lead <= 0xDF) {
            Length = 2;
        } else if (Lead >= 0xE0 && Lead <= 0xEF) {
            Length = 3;
            Low = Lead == 0xE0 ? 0xA0 : 0x80;
            High = Lead == 0xED ? 0x9F : 0xBF;
        } else if (Lead >= 0xF0 && Lead <= 0xF4) {
            Length = 4;
            Low = Lead == 0xF0 ? 0x90 : 0x80;
            High = Lead == 0xF4 ? 0x8F : 0xBF;
        } else {
            return I;
        }
        for (int K = 1; K < Length; ++K) {
            const unsigned Next = I + K < Size ? Data[I + K] : 0;
            if (Next < (K == 1 ? Low : 0x80) || Next > (K == 1 ? High : 0xBF)) {
                return I;
            }
        }
        I += Length;
    }
    return -1;
}

int LineAt(const QByteArray& Text, qsizetype Offset) {
    Offset = std::clamp<qsizetype>(Offset, 0, Text.size());
    return 1 + static_cast<int>(std::count(Text.begin(), Text.begin() + Offset, '\n'));
}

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
            if (Depth == 1 && I < Size && After < Size && Text[After] == ':') {
                const QByteArray Quoted = Text.mid(Start, I - Start + 1);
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
            if (I >= Size) {
                return true;
            }
        } else if (C == '{' || C == '[') {
            ++Depth;
        } else if (C == '}' || C == ']') {
            --Depth;
        }
    }
    return Depth > 0;
}

// The field written last before Offset: where a fault at Offset lies.
QString FieldBefore(const QByteArray& Text, qsizetype Offset) {
    QString Field;
    for (const TKeyAt& Key : TopLevelKeys(Text)) {
        if (Key.Offset < Offset) {
            Field = Key.Key;
        }
    }
    return Field;
}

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

// ---- the fields ----

bool Tenths(double Value) { return std::abs(Value * 10 - std::round(Value * 10)) < 1e-9; }

QString NeedText() {
    return QCoreApplication::translate("LessonSetup", "ожидается текст в кавычках");
}
QString NeedNumber() { return QCoreApplication::translate("LessonSetup", "ожидается число"); }
QString NeedSwitch() {
    return QCoreApplication::translate("LessonSetup", "ожидается true или false");
}

QString ReadText(const QJsonValue& Value, qsizetype Longest, std::optional<QString>& Out) {
    if (!Value.isString()) {
        return NeedText();
    }
    if (Value.toString().size() > Longest) {
        return QCoreApplication::translate("LessonSetup", "текст длиннее %1 знаков").arg(Longest);
    }
    Out = Value.toString();
    return {};
}

QString ReadSwitch(const QJsonValue& Value, std::optional<bool>& Out) {
    if (!Value.isBool()) {
        return NeedSwitch();
    }
    Out = Value.toBool();
    return {};
}

QString ReadWord(const QJsonValue& Value, std::span<const char* const> Words,
                 std::optional<QString>& Out) {
    if (!Value.isString()) {
        return NeedText();
    }
    QStringList Known;
    for (const char* Word : Words) {
        Known << QString::fromLatin1(Word);
    }
    if (!Known.contains(Value.toString())) {
        return QCoreApplication::translate("LessonSetup",
                                           "«%1» — нет такого значения; допустимы: %2")
            .arg(Value.toString(), Known.join(QStringLiteral(", ")));
    }
    Out = Value.toString();
    return {};
}

QString ReadModel(const QJsonValue& Value, TLessonSetup& Setup) {
    if (!Value.isString()) {
        return NeedText();
    }
    TEngineOptions Options;
    if (!ParseModel(Value.toString().toStdString(), Options)) {
        return QCoreApplication::translate("LessonSetup",
                                           "«%1» — нет такой модели; допустимы: specified, refined")
            .arg(Value.toString());
    }
    Setup.Model = Value.toString();
    return {};
}

QString ReadGas(const QJsonValue& Value, TLessonSetup& Setup) {
    if (!Value.isString()) {
        return NeedText();
    }
    TGas Gas{};
    if (!ParseGas(Value.toString().toStdString(), Gas)) {
        return QCoreApplication::translate("LessonSetup",
                                           "«%1» — нет такого газа; допустимы: monatomic, air")
            .arg(Value.toString());
    }
    Setup.Gas = Value.toString();
    return {};
}

QString ReadCompression(const QJsonValue& Value, TLessonSetup& Setup) {
    if (!Value.isDouble()) {
        return NeedNumber();
    }
    const double Ratio = Value.toDouble();
    const double Steps = (Ratio - double(TCompressionActions::Lowest)) / 0.5;
    if (!(Ratio >= double(TCompressionActions::Lowest) &&
          Ratio <= double(TCompressionActions::Highest)) ||
        std::abs(Steps - std::round(Steps)) > 1e-9) {
        return QCoreApplication::translate("LessonSetup", "должно быть от 3 до 10 с шагом 0.5");
    }
    Setup.Compression = Ratio;
    return {};
}

QString ReadTenths(const QJsonValue& Value, double Lowest, std::optional<double>& Out) {
    if (!Value.isDouble()) {
        return NeedNumber();
    }
    const double Share = Value.toDouble();
    if (!(Share >= Lowest - 1e-9 && Share <= 1 + 1e-9) || !Tenths(Share)) {
        return Lowest > 0 ? QCoreApplication::translate("LessonSetup",
                                                        "должно быть от 0.1 до 1 с шагом 0.1")
                          : QCoreApplication::translate("LessonSetup",
                                                        "должно быть от 0 до 1 с шагом 0.1");
    }
    Out = std::round(Share * 10) / 10;
    return {};
}

QString ReadSpeed(const QJsonValue& Value, TLessonSetup& Setup) {
    if (!Value.isDouble() || Value.toDouble() != std::floor(Value.toDouble())) {
        return QCoreApplication::translate("LessonSetup", "ожидается целое число");
    }
    if (!(Value.toDouble() >= 0 && Value.toDouble() <= 100)) {
        return QCoreApplication::translate("LessonSetup", "должно быть от 0 до 100");
    }
    Setup.Speed = Value.toInt();
    return {};
}

QString ReadZoom(const QJsonValue& Value, TLessonSetup& Setup) {
    QStringList Steps;
    for (const qreal Step : ZoomSteps) {
        Steps << QString::number(std::lround(Step * 100));
        if (Value.isDouble() && Value.toDouble() == std::round(Step * 100)) {
            Setup.Zoom = Value.toInt();
            return {};
        }
    }
    if (Value == QJsonValue(QStringLiteral("fit"))) {
        Setup.Zoom = LessonFitZoom;
        return {};
    }
    if (!Value.isDouble() && !Value.isString()) {
        return NeedNumber();
    }
    return QCoreApplication::translate("LessonSetup", "должно быть одно из: %1 или \"fit\"")
        .arg(Steps.join(QStringLiteral(", ")));
}

QString ReadLanguage(const QJsonValue& Value, TLessonSetup& Setup) {
    std::vector<const char*> Codes;
    for (const TLanguageInfo& Language : Languages()) {
        Codes.push_back(Language.Code);
    }
    return ReadWord(Value, Codes, Setup.Language);
}

QString ReadPanels(const QJsonValue& Value, TLessonSetup& Setup) {
    if (!Value.isArray()) {
        return QCoreApplication::translate("LessonSetup", "ожидается список в квадратных скобках");
    }
    QStringList Panels;
    for (const QJsonValue& Item : Value.toArray()) {
        std::optional<QString> Panel;
        if (QString Reason = ReadWord(Item, PanelIds, Panel); !Reason.isEmpty()) {
            return Reason;
        }
        if (Panels.contains(*Panel)) {
            return QCoreApplication::translate("LessonSetup", "«%1» названа дважды").arg(*Panel);
        }
        Panels << *Panel;
    }
    Setup.Panels = Panels;
    return {};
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
    return QByteArray::number(Value, 'g', QLocale::FloatingPointShortest);
}

QByteArray Switch(bool On) { return On ? "true" : "false"; }

} // namespace

std::span<const char* const> LessonPanelIds() { return PanelIds; }

std::span<const char* const> LessonLayoutIds() { return LayoutIds; }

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

QString ReadLessonField(const QString& Key, const QJsonValue& Value, TLessonSetup& Setup) {
    if (Key == u"title") {
        return ReadText(Value, MaxTitle, Setup.Title);
    } else if (Key == u"note") {
        return ReadText(Value, MaxNote, Setup.Note);
    } else if (Key == u"model") {
        return ReadModel(Value, Setup);
    } else if (Key == u"gas") {
        return ReadGas(Value, Setup);
    } else if (Key == u"compression") {
        return ReadCompression(Value, Setup);
    } else if (Key == u"advance") {
        return ReadTenths(Value, 0, Setup.Advance);
    } else if (Key == u"throttle") {
        return ReadTenths(Value, 0.1, Setup.Throttle);
    } else if (Key == u"speed") {
        return ReadSpeed(Value, Setup);
    } else if (Key == u"autoSpeed") {
        return ReadSwitch(Value, Setup.AutoSpeed);
    } else if (Key == u"zoom") {
        return ReadZoom(Value, Setup);
    } else if (Key == u"contrast") {
        return ReadSwitch(Value, Setup.Contrast);
    } else if (Key == u"language") {
        return ReadLanguage(Value, Setup);
    } else if (Key == u"layout") {
        return ReadWord(Value, LayoutIds, Setup.Layout);
    } else if (Key == u"panels") {
        return ReadPanels(Value, Setup);
    }
    return QCoreApplication::translate("LessonSetup", "нет такого поля в файле урока");
}

namespace {

// The header fields: this program's format, at the version it reads.
QString ReadHeader(const QString& Key, const QJsonValue& Value) {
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

TLessonParsed Refused(int Line, const QString& Field, const QString& Reason) {
    return {std::nullopt, {Line, Field, Reason}};
}

} // namespace

TLessonParsed ParseLessonSetup(const QByteArray& Bytes) {
    if (Bytes.size() > LessonMaxBytes) {
        return Refused(
            0, {},
            QCoreApplication::translate("LessonSetup", "файл больше 1 МиБ, это не файл урока"));
    }
    if (const qsizetype Bad = FirstBadUtf8(Bytes); Bad >= 0) {
        return Refused(LineAt(Bytes, Bad), FieldBefore(Bytes.left(Bad), Bad),
                       QCoreApplication::translate("LessonSetup", "текст не в кодировке UTF-8"));
    }
    // A byte order mark some editors write; it is on the first line and shifts nothing else.
    const QByteArray Text = Bytes.startsWith("\xEF\xBB\xBF") ? Bytes.mid(3) : Bytes;
    QJsonParseError Error{};
    const QJsonDocument Document = QJsonDocument::fromJson(Text, &Error);
    if (Error.error != QJsonParseError::NoError) {
        const bool AtEnd = Text.mid(Error.offset).trimmed().isEmpty() || EndsUnclosed(Text);
        return Refused(LineAt(Text, Error.offset), FieldBefore(Text, Error.offset),
                       SyntaxReason(Error.error, AtEnd));
    }
    if (!Document.isObject()) {
        return Refused(1, {},
                       QCoreApplication::translate(
                           "LessonSetup", "файл должен быть объектом JSON в фигурных скобках"));
    }
    const QJsonObject Object = Document.object();
    TLessonSetup Setup;
    QStringList Seen;
    for (const TKeyAt& Key : TopLevelKeys(Text)) {
        const int Line = LineAt(Text, Key.Offset);
        if (Seen.contains(Key.Key)) {
            return Refused(Line, Key.Key,
                           QCoreApplication::translate("LessonSetup", "поле названо второй раз"));
        }
        Seen << Key.Key;
        const QJsonValue Value = Object.value(Key.Key);
        const bool Header = Key.Key == u"format" || Key.Key == u"version";
        if (QString Reason =
                Header ? ReadHeader(Key.Key, Value) : ReadLessonField(Key.Key, Value, Setup);
            !Reason.isEmpty()) {
            return Refused(Line, Key.Key, Reason);
        }
    }
    for (const char* Header : {"format", "version"}) {
        if (!Object.contains(QLatin1String(Header))) {
            return Refused(
                1, QString::fromLatin1(Header),
                QCoreApplication::translate("LessonSetup", "поля нет, это не файл урока"));
        }
    }
    return {Setup, {}};
}

QByteArray SerializeLessonSetup(const TLessonSetup& Setup) {
    std::vector<std::pair<const char*, QByteArray>> Fields;
    Fields.emplace_back("format", Quoted(QString::fromLatin1(LessonFormatName)));
    Fields.emplace_back("version", QByteArray::number(LessonVersion));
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
    Text("title", Setup.Title);
    Text("note", Setup.Note);
    Text("model", Setup.Model);
    Text("gas", Setup.Gas);
    Real("compression", Setup.Compression);
    Real("advance", Setup.Advance);
    Real("throttle", Setup.Throttle);
    if (Setup.Speed) {
        Fields.emplace_back("speed", QByteArray::number(*Setup.Speed));
    }
    On("autoSpeed", Setup.AutoSpeed);
    if (Setup.Zoom) {
        Fields.emplace_back("zoom", *Setup.Zoom == LessonFitZoom ? QByteArray("\"fit\"")
                                                                 : QByteArray::number(*Setup.Zoom));
    }
    On("contrast", Setup.Contrast);
    Text("language", Setup.Language);
    Text("layout", Setup.Layout);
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
        Out += I + 1 < Fields.size() ? ",\n" : "\n";
    }
    return Out + "}\n";
}
