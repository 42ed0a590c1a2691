#include "runtime/Utf8.h"

std::size_t Utf8CharacterLength(std::string_view Text, std::size_t Pos) {
    const auto Lead = static_cast<unsigned char>(Text[Pos]);
    if (Lead < 0x80) {
        return 1;
    }
    const std::size_t Length = Lead < 0xC2   ? 0
                               : Lead < 0xE0 ? 2
                               : Lead < 0xF0 ? 3
                               : Lead < 0xF5 ? 4
                                             : 0;
    if (Length == 0 || Pos + Length > Text.size()) {
        return 0;
    }
    // The second byte's range is narrower after E0, ED, F0 and F4: that excludes the overlong
    // three- and four-byte forms, the surrogates and the code points above U+10FFFF.
    const unsigned Low = Lead == 0xE0 ? 0xA0 : Lead == 0xF0 ? 0x90 : 0x80;
    const unsigned High = Lead == 0xED ? 0x9F : Lead == 0xF4 ? 0x8F : 0xBF;
    for (std::size_t K = 1; K < Length; ++K) {
        const auto Next = static_cast<unsigned char>(Text[Pos + K]);
        if (Next < (K == 1 ? Low : 0x80) || Next > (K == 1 ? High : 0xBF)) {
            return 0;
        }
    }
    return Length;
}

std::size_t FirstBadUtf8(std::string_view Text) {
    for (std::size_t Pos = 0; Pos < Text.size();) {
        const std::size_t Length = Utf8CharacterLength(Text, Pos);
        if (Length == 0) {
            return Pos;
        }
        Pos += Length;
    }
    return std::string_view::npos;
}
