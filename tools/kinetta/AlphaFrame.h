// The layout of an mp4 gift effect: each video frame holds the picture's
// colour on its left half and its alpha mask on its right half (white
// opaque, black clear), side by side and of one size.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

namespace kinetta {

// The picture of one video frame (BGRx rows of `stride` bytes, `width` the
// whole frame's width): an ARGB32 premultiplied image of half the width.
// Null when the frame is too narrow to split.
cairo_surface_t* JoinHalves(const uint8_t* bgrx, int width, int height, int stride);

// The opposite, for making effects: the BGRx bytes of a video frame twice
// as wide as the ARGB32 picture, rows without padding.
std::vector<uint8_t> SplitHalves(cairo_surface_t* picture);

}  // namespace kinetta
