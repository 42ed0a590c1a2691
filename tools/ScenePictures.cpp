/*
 * Pairs each picture name with the function that draws it, in one constant table that all callers
 * share by reference.
 */
#include "ScenePictures.h"

namespace {

// The table's Draw pointer takes no arguments, so each wrapper fixes one stroke for DrawFlames.
QImage DrawHigh() { return DrawFlames(0); }
QImage DrawMedium() { return DrawFlames(1); }
QImage DrawIntake() { return DrawFlames(2); }
QImage DrawCompression() { return DrawFlames(3); }

} // namespace

const std::array<TPicturePainter, 9>& ScenePictures() {
    static const std::array<TPicturePainter, 9> Pictures{{
        {"ENGINE", DrawEngine},
        {"PORS", DrawPiston},
        {"LIGHT", DrawSpark},
        {"ARROWIN", DrawArrow},
        {"EXPLOHIGH", DrawHigh},
        {"EXPLOMED", DrawMedium},
        {"EXPLOINC", DrawIntake},
        {"EXPLOCOMP", DrawCompression},
        {"GLYPH", DrawGlyph},
    }};
    return Pictures;
}
