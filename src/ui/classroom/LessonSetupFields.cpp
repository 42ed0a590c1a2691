/*
 * Checks one setup field at a time and stores it, or returns the reason it cannot. Every reader
 * keeps one contract: an empty string means the value was stored, any other text is the refusal,
 * and the field is then left as it was. ReadLessonField picks the reader by key. Advance,
 * throttle, rpm and burn duration depend on the model, which may be read after them, so their
 * readers look only at the kind of number, and CheckLessonModelFields must be called once all keys
 * are in.
 */
#include "ui/classroom/LessonSetup.h"

#include "engine/EngineOptions.h"
#include "ui/classroom/CompressionActions.h"
#include "ui/classroom/ModelActions.h"
#include "ui/i18n/Language.h"
#include "ui/projection/Zoom.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

// The fields of a setup, each checked by its reader; shared with the lab works' setups.

namespace {

// The words are matched exactly, case included, and a refusal lists them in this order.
constexpr const char* PanelIds[] = {"cycle", "journal", "help", "lab"};
constexpr const char* LayoutIds[] = {"lesson", "windows"};
// Compared with QString::size(), which counts UTF-16 units, so a character outside the basic
// plane, such as an emoji, counts as two.
constexpr qsizetype MaxTitle = 200;
constexpr qsizetype MaxNote = 2000;

// ---- the fields ----

bool Tenths(double Value) { return std::abs(Value * 10 - std::round(Value * 10)) < 1e-9; }

// The refusals for a wrong type are shared by the readers, so the same mistake reads the same in
// whichever field it is made.
QString NeedText() {
    return QCoreApplication::translate("LessonSetup", "ожидается текст в кавычках");
}
QString NeedNumber() { return QCoreApplication::translate("LessonSetup", "ожидается число"); }
QString NeedSwitch() {
    return QCoreApplication::translate("LessonSetup", "ожидается true или false");
}

QString TooLong(qsizetype Longest) {
    return QCoreApplication::translate("LessonSetup", "текст длиннее %1 знаков").arg(Longest);
}

// A text in quotes, or an object of texts by language code.
QString ReadText(const QJsonValue& Value, qsizetype Longest, std::optional<TLessonText>& Out) {
    // Built aside and assigned to Out only at a successful end, so a fault in the second language
    // does not leave the first one stored.
    TLessonText Text;
    if (Value.isString()) {
        Text.Any = Value.toString();
        if (Text.Any.size() > Longest) {
            return TooLong(Longest);
        }
        Out = Text;
        return {};
    }
    QStringList Codes;
    for (const TLanguage Language : EveryLanguage()) {
        Codes << LanguageCode(Language);
    }
    // Joining puts the end of one entry and the start of the next between the codes: with ru and
    // en the message shows {"ru": "…", "en": "…"}. A newly added language appears in it by itself.
    const QString NeedTexts =
        QCoreApplication::translate("LessonSetup",
                                    "ожидается текст в кавычках или тексты по языкам: {%1}")
            .arg(QStringLiteral("\"%1\": \"…\"").arg(Codes.join(QStringLiteral("\": \"…\", \""))));
    // An empty object is refused because an empty ByLanguage is how TLessonText marks the plain
    // form; accepted, it would pass for an empty plain text.
    if (!Value.isObject() || Value.toObject().isEmpty()) {
        return NeedTexts;
    }
    const QJsonObject Object = Value.toObject();
    for (auto It = Object.begin(); It != Object.end(); ++It) {
        if (!Codes.contains(It.key())) {
            return QCoreApplication::translate("LessonSetup", "«%1» — не язык программы (%2)")
                .arg(It.key(), Codes.join(QStringLiteral(", ")));
        }
        if (!It.value().isString()) {
            return NeedTexts;
        }
        // The limit holds for each language's text separately, not for their sum.
        if (It.value().toString().size() > Longest) {
            return TooLong(Longest);
        }
        Text.ByLanguage.insert(It.key(), It.value().toString());
    }
    Out = Text;
    return {};
}

// Only the JSON words true and false pass; 0, 1 and "true" in quotes are refused.
QString ReadSwitch(const QJsonValue& Value, std::optional<bool>& Out) {
    if (!Value.isBool()) {
        return NeedSwitch();
    }
    Out = Value.toBool();
    return {};
}

// The refusal quotes the word given and lists the allowed ones. The type is tested first, so a
// number gets the message about quotes instead.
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
    // A scratch object: only ParseModel's verdict matters here, and the word itself is what the
    // setup keeps. "bench" is accepted before the command line's parser is asked.
    TEngineOptions Options;
    if (Value.toString() != u"bench" && !ParseModel(Value.toString().toStdString(), Options)) {
        return QCoreApplication::translate(
                   "LessonSetup", "«%1» — нет такой модели; допустимы: specified, refined, bench")
            .arg(Value.toString());
    }
    Setup.Model = Value.toString();
    return {};
}

QString ReadGas(const QJsonValue& Value, TLessonSetup& Setup) {
    if (!Value.isString()) {
        return NeedText();
    }
    // Scratch as well; the gas is parsed just to learn whether the word is known.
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
    // Counts half steps from the lowest ratio, which must come out whole: 8.5 gives (8.5 - 3) /
    // 0.5 = 11 and passes, 8.2 gives 10.4 and is refused. The small tolerance absorbs rounding in
    // the division.
    const double Steps = (Ratio - double(TCompressionActions::Lowest)) / 0.5;
    // The range is written as a negated "inside", so that a NaN, for which both comparisons are
    // false, would be refused too.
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
    // 0.7 times ten is whole within the tolerance and passes; 0.25 gives 2.5, half a step off, and
    // is refused. The bounds have the same slack, so a value computed a hair above 1 still counts
    // as 1.
    if (!(Share >= Lowest - 1e-9 && Share <= 1 + 1e-9) || !Tenths(Share)) {
        // The text knows just two ranges. A caller with another lower bound, such as the bench's
        // 0.3, has to put its own message in place of this one.
        return Lowest > 0 ? QCoreApplication::translate("LessonSetup",
                                                        "должно быть от 0.1 до 1 с шагом 0.1")
                          : QCoreApplication::translate("LessonSetup",
                                                        "должно быть от 0 до 1 с шагом 0.1");
    }
    // Snaps to the nearest tenth, so 0.30000000000000004 becomes 0.3.
    Out = std::round(Share * 10) / 10;
    return {};
}

// A number whose range the model decides (CheckLessonModelFields).
QString ReadNumber(const QJsonValue& Value, std::optional<double>& Out) {
    if (!Value.isDouble()) {
        return NeedNumber();
    }
    Out = Value.toDouble();
    return {};
}

// JSON has one number type, so 3000 and 3000.0 are equally whole. Which values are allowed is left
// to CheckLessonModelFields.
QString ReadWhole(const QJsonValue& Value, std::optional<int>& Out) {
    if (!Value.isDouble() || Value.toDouble() != std::floor(Value.toDouble())) {
        return QCoreApplication::translate("LessonSetup", "ожидается целое число");
    }
    Out = Value.toInt();
    return {};
}

// An empty answer means Value is among Choices; otherwise the whole list is offered in the order
// given.
QString OneOf(int Value, const std::vector<int>& Choices) {
    if (std::ranges::find(Choices, Value) != Choices.end()) {
        return {};
    }
    QStringList Words;
    for (const int Choice : Choices) {
        Words << QString::number(Choice);
    }
    return QCoreApplication::translate("LessonSetup", "допустимы: %1").arg(Words.join(", "));
}

QString ReadSpeed(const QJsonValue& Value, TLessonSetup& Setup) {
    if (!Value.isDouble() || Value.toDouble() != std::floor(Value.toDouble())) {
        return QCoreApplication::translate("LessonSetup", "ожидается целое число");
    }
    // Tested on the double, before it becomes an int, so that a number too large for an int, such
    // as 1e12, gets the range message.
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
        // Rounding is needed because a step times a hundred may miss the whole number: 1.1 * 100
        // is slightly above 110 in binary. Steps is still incomplete on a match, but only the
        // refusal after the loop uses it.
        if (Value.isDouble() && Value.toDouble() == std::round(Step * 100)) {
            Setup.Zoom = Value.toInt();
            return {};
        }
    }
    if (Value == QJsonValue(QStringLiteral("fit"))) {
        Setup.Zoom = LessonFitZoom;
        return {};
    }
    // A number or a word that fits no step gets the list of choices; other types, such as true or
    // a list, are told that a number is expected.
    if (!Value.isDouble() && !Value.isString()) {
        return NeedNumber();
    }
    return QCoreApplication::translate("LessonSetup", "должно быть одно из: %1 или \"fit\"")
        .arg(Steps.join(QStringLiteral(", ")));
}

QString ReadLanguage(const QJsonValue& Value, TLessonSetup& Setup) {
    // Taken from the program's language table, so a language added there is accepted here with no
    // change.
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
        // Each item is read into its own optional, as ReadWord stores into one; it holds a value
        // once the reason is empty.
        std::optional<QString> Panel;
        if (QString Reason = ReadWord(Item, PanelIds, Panel); !Reason.isEmpty()) {
            return Reason;
        }
        if (Panels.contains(*Panel)) {
            return QCoreApplication::translate("LessonSetup", "«%1» названа дважды").arg(*Panel);
        }
        Panels << *Panel;
    }
    // An empty list is stored too, as a set field: it asks for no panel open.
    Setup.Panels = Panels;
    return {};
}

} // namespace

QString TLessonText::In(const QString& Code) const {
    if (const auto Own = ByLanguage.constFind(Code); Own != ByLanguage.cend()) {
        return *Own;
    }
    // Must precede the last line: first() is evaluated there even when Russian is present, and it
    // may not be called on an empty map.
    if (ByLanguage.isEmpty()) {
        return Any;
    }
    // With only "en" written and "ru" asked for, the Russian lookup fails as well and the first
    // text by code, the English one, is given.
    return ByLanguage.value(LanguageCode(TLanguage::Russian), ByLanguage.first());
}

std::span<const char* const> LessonPanelIds() { return PanelIds; }

std::span<const char* const> LessonLayoutIds() { return LayoutIds; }

// "format" and "version" are not known here and count as unknown fields; ParseLessonSetup takes
// them out beforehand. A new field needs a branch here and a line in SerializeLessonSetup, or it
// will not survive saving and opening.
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
        return ReadNumber(Value, Setup.Advance);
    } else if (Key == u"throttle") {
        return ReadNumber(Value, Setup.Throttle);
    } else if (Key == u"rpm") {
        return ReadWhole(Value, Setup.Rpm);
    } else if (Key == u"burnDuration") {
        return ReadWhole(Value, Setup.BurnDuration);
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

// Reports one fault at most, in the fixed order advance, throttle, rpm, burnDuration, whatever
// order the file has.
std::optional<std::pair<QString, QString>> CheckLessonModelFields(const TLessonSetup& Setup) {
    // A setup that names no model compares unequal, so it is held to the ranges without the bench.
    const bool Bench = Setup.Model == u"bench";
    std::optional<double> Share;
    QString Reason;
    if (Setup.Advance && Bench) {
        // Turns degrees into a count of 6-degree steps, 0 to 10, and a tenth of that count goes to
        // Tenths: 42 gives 7, then 0.7, and passes; 45 gives 7.5, then 0.75, and is refused.
        const double Steps = *Setup.Advance / 6;
        if (!(Steps >= -1e-9 && Steps <= 10 + 1e-9) || !Tenths(Steps / 10)) {
            return std::pair{QStringLiteral("advance"),
                             QCoreApplication::translate(
                                 "LessonSetup", "на стенде — градусы от 0 до 60 с шагом 6")};
        }
    } else if (Setup.Advance) {
        // ReadTenths is used just for its verdict; the rounded value goes into Share and is
        // dropped, so the setup keeps the number as written.
        if (Reason = ReadTenths(*Setup.Advance, 0, Share); !Reason.isEmpty()) {
            return std::pair{QStringLiteral("advance"), Reason};
        }
    }
    if (Setup.Throttle) {
        // The model moves the lower bound: 0.2 passes without the bench and is refused with it.
        if (Reason = ReadTenths(*Setup.Throttle, Bench ? 0.3 : 0.1, Share); !Reason.isEmpty()) {
            return std::pair{
                QStringLiteral("throttle"),
                Bench ? QCoreApplication::translate("LessonSetup",
                                                    "на стенде — атмосферы от 0.3 до 1 с шагом 0.1")
                      : Reason};
        }
    }
    const std::pair<const char*, const std::optional<int>*> Own[] = {
        {"rpm", &Setup.Rpm}, {"burnDuration", &Setup.BurnDuration}};
    for (const auto& [Key, Value] : Own) {
        if (!Value->has_value()) {
            continue;
        }
        // Asked before the value is looked at, so even a valid speed is refused when the bench is
        // not named.
        if (!Bench) {
            return std::pair{
                QString::fromLatin1(Key),
                QCoreApplication::translate("LessonSetup", "только вместе с \"model\": \"bench\"")};
        }
        // The string_view makes this a comparison of characters; two plain char pointers would be
        // compared by address.
        const QString Off =
            OneOf(**Value, Key == std::string_view("rpm") ? TModelActions::RpmChoices()
                                                          : TModelActions::BurnChoices());
        if (!Off.isEmpty()) {
            return std::pair{QString::fromLatin1(Key), Off};
        }
    }
    return std::nullopt;
}
