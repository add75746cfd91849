// The demo's mp4 gift effect, applause: clapping hands that spring up in the
// middle with sparkles bursting around them, then fade. Its corners stay
// clear all along.
#pragma once

#include <cairo.h>

#include <vector>

namespace kinetta {

struct DemoEffect {
    static constexpr int kSize = 400;
    static constexpr int kFps = 25;
    static constexpr int kFrames = 60;
    // The emoji in the middle.
    static constexpr char32_t kHands = 0x1F44F;

    // The pictures, kSize square, ARGB32; the caller destroys them.
    static std::vector<cairo_surface_t*> draw();
};

}  // namespace kinetta
