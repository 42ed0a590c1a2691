/*
 * Defines the fixed table of scene images, tying each name to its Qt resource path.
 */
#include "images/SceneImages.h"

// Keep the array size equal to the rows: missing rows would be zero-filled.
const std::array<TSceneImage, 8> SceneImages{{
    {"ENGINE", ":/images/ENGINE.png", 226, 229, true},
    {"PORS", ":/images/PORS.png", 108, 30, true},
    {"LIGHT", ":/images/LIGHT.png", 60, 18, true},
    {"ARROWIN", ":/images/ARROWIN.png", 25, 50, true},
    {"EXPLOHIGH", ":/images/EXPLOHIGH.png", 20, 20, true},
    {"EXPLOMED", ":/images/EXPLOMED.png", 20, 20, true},
    {"EXPLOINC", ":/images/EXPLOINC.png", 20, 20, false},
    {"EXPLOCOMP", ":/images/EXPLOCOMP.png", 20, 20, false},
}};
