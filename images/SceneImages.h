#pragma once

#include <array>

// The pictures compiled into the program (":/images/NAME.png"), in the image list's order.
struct TSceneImage {
    const char* Name;
    const char* ResourcePath;
    int PatternWidth; // frame size in pixels; frames run left to right
    int PatternHeight;
    bool SystemMemory;
};

extern const std::array<TSceneImage, 8> SceneImages;

// The chart button's glyph; its bottom-left pixel is the colour shown transparent.
inline constexpr const char* GlyphResource = ":/images/GLYPH.png";
