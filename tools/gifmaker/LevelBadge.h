// Animated level badges: a rounded plate in the level's colour with the level
// number in white, crossed by a light sweep.
#pragma once

#include <cstdint>
#include <string>

namespace gifmaker {

struct LevelBadge {
    static constexpr int kWidth = 36;
    static constexpr int kHeight = 16;
    static constexpr int kFrames = 8;

    // The GIF bytes of the badge of `level` in the colour 0xRRGGBB.
    static std::string make(int level, uint32_t colour);
    // "#RRGGBB" (or "RRGGBB"); grey for anything else.
    static uint32_t parseColour(const std::string& text);
};

}  // namespace gifmaker
