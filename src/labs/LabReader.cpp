/*
 * Turns members of a parsed JSON tree into checked values and gathers the faults found on the way.
 * Callers normally run Fields on an object first, which reports unknown and missing names, then
 * read members one by one; a reader stays silent about an absent member because Fields has already
 * had its chance to report it. Readers that take an object and a name look the member up and pass
 * it through Typed, then apply their own limits. A refusal appends to the shared fault list and
 * gives back an empty result, so reading can carry on.
 */
#include "labs/LabReader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

// Quotes the words and joins them for a message: three words give "a", "b" or "c". The first index
// is tested before the last, so a single word gets no separator.
std::string Listed(const std::vector<std::string>& Words) {
    std::string Result;
    for (std::size_t I = 0; I < Words.size(); ++I) {
        Result += std::string(I == 0                  ? ""
                              : I + 1 == Words.size() ? " or "
                                                      : ", ") +
                  '"' + Words[I] + '"';
    }
    return Result;
}

// The classic locale keeps the decimal point a dot whatever the global locale is. Default stream
// precision applies, so a message shows six significant digits: 1234567 becomes 1.23457e+06.
std::string Shown(double Value) {
    std::ostringstream Out;
    Out.imbue(std::locale::classic());
    Out << Value;
    return Out.str();
}

} // namespace

// Faults stay in the order the checks ran, which need not be the order of lines in the file.
void TLabReader::Fault(int Line, const std::string& Field, const std::string& Message) {
    FFaults.push_back({Line, Field, Message});
}

std::string TLabReader::Join(const std::string& Path, const std::string& Name) {
    return Path.empty() ? Name : Path + "." + Name;
}

std::string TLabReader::Item(const std::string& Path, const std::string& Name, std::size_t I) {
    return Join(Path, Name) + "[" + std::to_string(I + 1) + "]";
}

// A member written as null is present with the type Null, so it is refused here and not treated as
// absent.
bool TLabReader::Typed(const TJsonValue& Value, const std::string& Path, TJsonValue::TType Type) {
    if (Value.Type == Type) {
        return true;
    }
    Fault(Value.Line, Path.empty() ? "(the file)" : Path,
          std::string("must be ") + JsonTypeName(Type) + ", not " + JsonTypeName(Value.Type));
    return false;
}

bool TLabReader::Object(const TJsonValue& Value, const std::string& Path) {
    return Typed(Value, Path, TJsonValue::TType::Object);
}

// True means only that the members can be read: unknown or missing fields are noted and still give
// true, so the caller goes on to check the rest.
bool TLabReader::Fields(const TJsonValue& Value, const std::string& Path,
                        std::initializer_list<const char*> Optional,
                        std::initializer_list<const char*> Required) {
    if (!Object(Value, Path)) {
        return false;
    }
    auto Among = [](std::initializer_list<const char*> Names, const std::string& Key) {
        return std::any_of(Names.begin(), Names.end(), [&](const char* N) { return Key == N; });
    };
    for (const auto& [Key, Member] : Value.Members) {
        if (!Among(Optional, Key) && !Among(Required, Key)) {
            Fault(Member.KeyLine, Join(Path, Key), "unknown field");
        }
    }
    for (const char* Name : Required) {
        if (Value.Member(Name) == nullptr) {
            // An absent field has no line of its own, so the fault points to where the object
            // starts.
            Fault(Value.Line, Join(Path, Name), "missing field");
        }
    }
    return true;
}

const TJsonValue* TLabReader::Child(const TJsonValue& Object, const std::string& Path,
                                    const char* Name) {
    const TJsonValue* Member = Object.Member(Name);
    return Member != nullptr && Typed(*Member, Join(Path, Name), TJsonValue::TType::Object)
               ? Member
               : nullptr;
}

// Null covers an absent list, a wrong type and too few items alike; only the last two add a fault.
const TJsonValue* TLabReader::List(const TJsonValue& Object, const std::string& Path,
                                   const char* Name, std::size_t MinItems) {
    const TJsonValue* Member = Object.Member(Name);
    if (Member == nullptr || !Typed(*Member, Join(Path, Name), TJsonValue::TType::Array)) {
        return nullptr;
    }
    if (Member->Items.size() < MinItems) {
        Fault(Member->Line, Join(Path, Name),
              "needs at least " + std::to_string(MinItems) + (MinItems == 1 ? " item" : " items"));
        return nullptr;
    }
    return Member;
}

// The pointer leads into Value itself, so it is good only while the parsed tree lives unchanged.
const std::string* TLabReader::StringValue(const TJsonValue& Value, const std::string& Path) {
    if (!Typed(Value, Path, TJsonValue::TType::String)) {
        return nullptr;
    }
    if (Value.String.empty()) {
        Fault(Value.Line, Path, "must not be empty");
        return nullptr;
    }
    return &Value.String;
}

const std::string* TLabReader::String(const TJsonValue& Object, const std::string& Path,
                                      const char* Name) {
    const TJsonValue* Member = Object.Member(Name);
    return Member == nullptr ? nullptr : StringValue(*Member, Join(Path, Name));
}

const std::string* TLabReader::WordValue(const TJsonValue& Value, const std::string& Path,
                                         const std::vector<std::string>& Allowed) {
    // A null here has either had its fault noted by StringValue, so it is passed on without a
    // second one.
    const std::string* Text = StringValue(Value, Path);
    if (Text != nullptr && std::find(Allowed.begin(), Allowed.end(), *Text) == Allowed.end()) {
        Fault(Value.Line, Path, "must be " + Listed(Allowed) + ", not \"" + *Text + "\"");
        return nullptr;
    }
    return Text;
}

const std::string* TLabReader::Word(const TJsonValue& Object, const std::string& Path,
                                    const char* Name, const std::vector<std::string>& Allowed) {
    const TJsonValue* Member = Object.Member(Name);
    return Member == nullptr ? nullptr : WordValue(*Member, Join(Path, Name), Allowed);
}

std::optional<double> TLabReader::Number(const TJsonValue& Object, const std::string& Path,
                                         const char* Name, double Low, double High, bool LowOpen) {
    const TJsonValue* Member = Object.Member(Name);
    if (Member == nullptr || !Typed(*Member, Join(Path, Name), TJsonValue::TType::Number)) {
        return std::nullopt;
    }
    const double Value = Member->Number;
    // Both ends are allowed unless LowOpen: with Low 0 and High 5, 0 passes, but with LowOpen it
    // is refused.
    if (Value < Low || (LowOpen && Value == Low) || Value > High) {
        const std::string Range = std::isinf(High) ? Shown(Low) + " or more"
                                  : LowOpen ? "above " + Shown(Low) + ", at most " + Shown(High)
                                            : "from " + Shown(Low) + " to " + Shown(High);
        Fault(Member->Line, Join(Path, Name), Shown(Value) + " is out of range (" + Range + ")");
        return std::nullopt;
    }
    return Value;
}

// The range is judged on the double; the value returned is the Extended one parsed from the same
// text.
std::optional<Extended> TLabReader::Real(const TJsonValue& Object, const std::string& Path,
                                         const char* Name, double Low, double High, bool LowOpen) {
    if (!Number(Object, Path, Name, Low, High, LowOpen)) {
        return std::nullopt;
    }
    // Number gave a value, so the member exists and the pointer cannot be null.
    return Object.Member(Name)->Real;
}

// The range check comes first, so the cast to int cannot overflow. With limits 1 to 5, 3.0 gives
// 3, while 2.5 passes the range but differs from its floor, 2, and is refused.
std::optional<int> TLabReader::Whole(const TJsonValue& Object, const std::string& Path,
                                     const char* Name, int Low, int High) {
    const std::optional<double> Value = Number(Object, Path, Name, Low, High);
    if (Value && *Value != std::floor(*Value)) {
        Fault(Object.Member(Name)->Line, Join(Path, Name), "must be a whole number");
        return std::nullopt;
    }
    return Value ? std::optional<int>(static_cast<int>(*Value)) : std::nullopt;
}

// The optional tells an absent flag from one set to false, so test for presence before reading the
// value.
std::optional<bool> TLabReader::Flag(const TJsonValue& Object, const std::string& Path,
                                     const char* Name) {
    const TJsonValue* Member = Object.Member(Name);
    if (Member == nullptr || !Typed(*Member, Join(Path, Name), TJsonValue::TType::Bool)) {
        return std::nullopt;
    }
    return Member->Bool;
}

// Each language is read on its own: a fault in one leaves its text empty and still keeps the
// other.
TLabText TLabReader::TextValue(const TJsonValue& Value, const std::string& Path) {
    TLabText Result;
    if (!Fields(Value, Path, {}, {"ru", "en"})) {
        return Result;
    }
    if (const std::string* Ru = String(Value, Path, "ru")) {
        Result.Ru = *Ru;
    }
    if (const std::string* En = String(Value, Path, "en")) {
        Result.En = *En;
    }
    return Result;
}

TLabText TLabReader::Text(const TJsonValue& Object, const std::string& Path, const char* Name) {
    const TJsonValue* Member = Object.Member(Name);
    return Member == nullptr ? TLabText{} : TextValue(*Member, Join(Path, Name));
}
