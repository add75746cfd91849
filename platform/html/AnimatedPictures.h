#pragma once

#include <cairo.h>

#include <cstdint>
#include <filesystem>

namespace html {

// Pictures that move (GIF files): the host gives a pane the frame of a local picture
// to show at a time, from the host's own picture cache.
class AnimatedPictures {
public:
    virtual ~AnimatedPictures() = default;
    // The frame of the picture file to show at `nowMs` (milliseconds on the host's
    // clock); null when the file does not move (one frame, or no GIF).
    virtual cairo_surface_t* frameAt(const std::filesystem::path& file, uint64_t nowMs) = 0;
};

}  // namespace html
