// The synthetic picture of a frame source: colour bars that move with the
// frame number, the source's label written large and a frame counter.
#pragma once

#include <cstdint>
#include <string>

namespace rtc {

// Draws into `pixels` (B, G, R, 0 per pixel; `stride` bytes a row, at least
// width x 4).
void RenderTestPattern(unsigned char* pixels, int width, int height, int stride, const std::string& label,
                       int64_t frame);

}  // namespace rtc
