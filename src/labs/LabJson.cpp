/*
 * Parses JSON text into a tree of TJsonValue that remembers the line of each value and field name,
 * so that later checks can point into the file. ParseJson checks the size and the UTF-8 of the
 * whole text, drops a byte order mark and then runs TParser, a recursive descent parser that moves
 * one position and one line counter forward. The first fault is thrown as a TFault and turned into
 * a TLabError there, so no parsing exception of this kind reaches the caller. Member and the text
 * helpers serve the code that reads the finished tree.
 */
#include "labs/LabJson.h"

#include "analysis/TraceCsv.h"
#include "runtime/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

// Thrown by TParser and caught by type in ParseJson. It does not derive from std::exception, so a
// handler for that would miss it.
struct TFault {
    int Line;
    std::string Message;
};

// The parsing methods expect FPos at the first character of their construct and leave it just past
// the last one. FText is a view, so the text must outlive the parser.
class TParser {
public:
    explicit TParser(std::string_view Text)
        : FText(Text) {}

    TJsonValue Document() {
        SkipSpace();
        TJsonValue Result = Value(0);
        SkipSpace();
        // One value is the whole document: after "{}" only white space may follow, and "{} x"
        // fails here.
        if (FPos < FText.size()) {
            Fail("text after the end of the document");
        }
        return Result;
    }

private:
    // The outermost value has depth 0, so values down to depth 32 are accepted. The limit bounds
    // the recursion through Value, Object and Array, and with it the stack a file can use up.
    static constexpr int MaxDepth = 32;
    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;

    [[noreturn]] void Fail(const std::string& Message) const { throw TFault{FLine, Message}; }

    void SkipSpace() {
        while (FPos < FText.size()) {
            const char C = FText[FPos];
            if (C == '\n') {
                // The only place that counts lines. That suffices because a line break can be
                // passed nowhere else: String refuses a raw one, and numbers and words contain
                // none.
                ++FLine;
            } else if (C != ' ' && C != '\t' && C != '\r') {
                return;
            }
            ++FPos;
        }
    }

    // Gives '\0' at the end, so callers can compare without a bounds check. A real zero byte looks
    // the same, which is why Value tests FPos to tell the end of the text from a bad character.
    char Peek() const { return FPos < FText.size() ? FText[FPos] : '\0'; }

    void Expect(char C, const char* What) {
        SkipSpace();
        if (Peek() != C) {
            Fail(std::string("expected ") + What);
        }
        ++FPos;
    }

    // Moves on only when the whole word matches. What follows is not looked at: in "truex" the
    // word is taken, and the stray x is refused by whoever expects a comma, a bracket or the end.
    bool Word(std::string_view W) {
        if (FText.substr(FPos, W.size()) != W) {
            return false;
        }
        FPos += W.size();
        return true;
    }

    TJsonValue Value(int Depth) {
        if (Depth > MaxDepth) {
            Fail("nested too deeply");
        }
        SkipSpace();
        TJsonValue Result;
        // Taken after the white space, so it is the line the value starts on, even if its field
        // name stands higher up.
        Result.Line = FLine;
        const char C = Peek();
        if (C == '{') {
            Object(Result, Depth);
        } else if (C == '[') {
            Array(Result, Depth);
        } else if (C == '"') {
            Result.Type = TJsonValue::TType::String;
            Result.String = String();
        } else if (C == '-' || (C >= '0' && C <= '9')) {
            Result.Type = TJsonValue::TType::Number;
            const std::size_t Start = FPos;
            Result.Number = Number();
            // Number() has checked the form and moved FPos past it, so this is exactly the
            // number's text. ReadCReal gets a copy because c_str() ends in a zero and the view
            // does not. Real is thus read from the digits, not converted from the double.
            const std::string Text(FText.substr(Start, FPos - Start));
            Result.Real = ReadCReal(Text.c_str(), nullptr);
        } else if (Word("true")) {
            Result.Type = TJsonValue::TType::Bool;
            Result.Bool = true;
        } else if (Word("false")) {
            Result.Type = TJsonValue::TType::Bool;
        } else if (Word("null")) {
            Result.Type = TJsonValue::TType::Null;
        } else {
            Fail(FPos >= FText.size() ? "the text ends before its value" : "not a JSON value");
        }
        return Result;
    }

    void Object(TJsonValue& Result, int Depth) {
        Result.Type = TJsonValue::TType::Object;
        ++FPos;
        SkipSpace();
        if (Peek() == '}') {
            ++FPos;
            return;
        }
        for (;;) {
            SkipSpace();
            // Also reached after a comma, so a trailing one as in {"a":1,} fails here.
            if (Peek() != '"') {
                Fail("expected a field name in quotes");
            }
            const int KeyLine = FLine;
            std::string Key = String();
            // Refusing a repeated name keeps Member unambiguous, as it returns the first match.
            if (Result.Member(Key) != nullptr) {
                throw TFault{KeyLine, "field \"" + Key + "\" given twice"};
            }
            Expect(':', "':' after a field name");
            TJsonValue Item = Value(Depth + 1);
            Item.KeyLine = KeyLine;
            Result.Members.push_back({std::move(Key), std::move(Item)});
            SkipSpace();
            if (Peek() == ',') {
                ++FPos;
                continue;
            }
            Expect('}', "',' or '}'");
            return;
        }
    }

    void Array(TJsonValue& Result, int Depth) {
        Result.Type = TJsonValue::TType::Array;
        ++FPos;
        SkipSpace();
        if (Peek() == ']') {
            ++FPos;
            return;
        }
        for (;;) {
            // After a comma another value is required: in "[1,]" Value meets the bracket and
            // fails.
            Result.Items.push_back(Value(Depth + 1));
            SkipSpace();
            if (Peek() == ',') {
                ++FPos;
                continue;
            }
            Expect(']', "',' or ']'");
            return;
        }
    }

    unsigned Hex4() {
        if (FPos + 4 > FText.size()) {
            Fail("a \\u escape needs four hex digits");
        }
        unsigned Code = 0;
        const auto Result = std::from_chars(FText.data() + FPos, FText.data() + FPos + 4, Code, 16);
        // from_chars stops at the first character that is no hex digit, so for "00g1" it ends
        // after two and the pointer gives the short read away.
        if (Result.ptr != FText.data() + FPos + 4) {
            Fail("a \\u escape needs four hex digits");
        }
        FPos += 4;
        return Code;
    }

    // Spreads the code over one to four bytes, six bits to each byte after the first. 0x414 gives
    // 0xC0 | 0x10 = 0xD0 and 0x80 | 0x14 = 0x94. Escaped has already ruled out lone surrogates,
    // which have no UTF-8 form.
    static void AppendUtf8(std::string& Out, std::uint32_t Code) {
        if (Code < 0x80) {
            Out += static_cast<char>(Code);
        } else if (Code < 0x800) {
            Out += static_cast<char>(0xC0 | (Code >> 6));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else if (Code < 0x10000) {
            Out += static_cast<char>(0xE0 | (Code >> 12));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        } else {
            Out += static_cast<char>(0xF0 | (Code >> 18));
            Out += static_cast<char>(0x80 | ((Code >> 12) & 0x3F));
            Out += static_cast<char>(0x80 | ((Code >> 6) & 0x3F));
            Out += static_cast<char>(0x80 | (Code & 0x3F));
        }
    }

    std::uint32_t Escaped() {
        if (FPos >= FText.size()) {
            Fail("the text ends inside a string");
        }
        const char C = FText[FPos++];
        switch (C) {
        case '"':
        case '\\':
        case '/':
            return static_cast<unsigned char>(C);
        case 'b':
            return '\b';
        case 'f':
            return '\f';
        case 'n':
            return '\n';
        case 'r':
            return '\r';
        case 't':
            return '\t';
        case 'u':
            break;
        default:
            Fail("unknown escape in a string");
        }
        std::uint32_t Code = Hex4();
        if (Code >= 0xD800 && Code < 0xDC00) {
            if (!Word("\\u")) {
                Fail("a lone surrogate in a \\u escape");
            }
            const unsigned Low = Hex4();
            if (Low < 0xDC00 || Low >= 0xE000) {
                Fail("a lone surrogate in a \\u escape");
            }
            // Each half carries ten bits. For D83D and DE00 this is 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600.
            Code = 0x10000 + ((Code - 0xD800) << 10) + (Low - 0xDC00);
        } else if (Code >= 0xDC00 && Code < 0xE000) {
            Fail("a lone surrogate in a \\u escape");
        }
        return Code;
    }

    std::string String() {
        ++FPos; // the opening quote
        std::string Result;
        for (;;) {
            if (FPos >= FText.size()) {
                Fail("the text ends inside a string");
            }
            const char C = FText[FPos];
            if (C == '"') {
                ++FPos;
                return Result;
            }
            // The cast matters where char is signed: the bytes of a non-ASCII letter would be
            // negative there and be taken for control characters. Such bytes are copied as they
            // are, ParseJson having checked the encoding.
            if (static_cast<unsigned char>(C) < 0x20) {
                Fail("a control character or line break inside a string (write \\n)");
            }
            ++FPos;
            if (C == '\\') {
                AppendUtf8(Result, Escaped());
            } else {
                Result += C;
            }
        }
    }

    // Walks the JSON grammar by hand before converting, because from_chars is laxer and would take
    // "01".
    double Number() {
        const std::size_t Start = FPos;
        auto Digits = [this] {
            const std::size_t From = FPos;
            while (FPos < FText.size() && FText[FPos] >= '0' && FText[FPos] <= '9') {
                ++FPos;
            }
            return FPos - From;
        };
        Word("-");
        const std::size_t IntStart = FPos;
        const std::size_t Whole = Digits();
        // Leading zeros are judged after the sign: "-0" has one digit and passes, "-01" has two
        // and fails.
        if (Whole == 0 || (Whole > 1 && FText[IntStart] == '0')) {
            Fail("not a JSON number");
        }
        if (Word(".") && Digits() == 0) {
            Fail("not a JSON number");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++FPos;
            if (Peek() == '+' || Peek() == '-') {
                ++FPos;
            }
            if (Digits() == 0) {
                Fail("not a JSON number");
            }
        }
        double Result = 0;
        const auto Read = std::from_chars(FText.data() + Start, FText.data() + FPos, Result);
        // A well-formed number can still be too large for a double, such as 1e999.
        if (Read.ec != std::errc() || !std::isfinite(Result)) {
            Fail("a number out of range");
        }
        return Result;
    }
};

} // namespace

// A linear search; null when the name is absent. The pointer leads into Members, so it holds only
// as long as that vector is neither changed nor destroyed.
const TJsonValue* TJsonValue::Member(std::string_view Name) const {
    for (const auto& [Key, Item] : Members) {
        if (Key == Name) {
            return &Item;
        }
    }
    return nullptr;
}

std::string TLabError::Text() const {
    std::string Result = "line " + std::to_string(Line) + ": ";
    if (!Field.empty()) {
        Result += Field + ": ";
    }
    return Result + Message;
}

bool ParseJson(std::string_view Text, TJsonValue& Result, TLabError& Error) {
    if (Text.size() > MaxLabFileBytes) {
        Error = {1, {}, "the file is larger than 1 MiB"};
        return false;
    }
    int Line = 1;
    for (std::size_t Pos = 0; Pos < Text.size();) {
        // A length of 0 marks a bad sequence. Checking this first also keeps the loop moving,
        // since Pos advances by Length.
        const std::size_t Length = Utf8CharacterLength(Text, Pos);
        if (Length == 0) {
            Error = {Line, {}, "the text is not UTF-8"};
            return false;
        }
        Line += Text[Pos] == '\n' ? 1 : 0;
        Pos += Length;
    }
    if (Text.substr(0, 3) == "\xEF\xBB\xBF") {
        // The mark is no JSON white space, so the parser would refuse it. It holds no line break,
        // so line numbers stay right.
        Text.remove_prefix(3);
    }
    try {
        // Assigned only once the document is complete; after a fault Result keeps what it held
        // before.
        Result = TParser(Text).Document();
    } catch (const TFault& Fault) {
        Error = {Fault.Line, {}, Fault.Message};
        return false;
    }
    return true;
}

// The names carry their article where they need one, ready to be put into a sentence, and are
// literals, so the pointer stays valid.
const char* JsonTypeName(TJsonValue::TType Type) {
    switch (Type) {
    case TJsonValue::TType::Null:
        return "null";
    case TJsonValue::TType::Bool:
        return "true or false";
    case TJsonValue::TType::Number:
        return "a number";
    case TJsonValue::TType::String:
        return "a string";
    case TJsonValue::TType::Array:
        return "a list";
    case TJsonValue::TType::Object:
        return "an object";
    }
    return "a value";
}
