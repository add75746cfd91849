#pragma once

#include <cstddef>
#include <cstdint>

#include "Surface.h"

namespace SvgaLib {

// Largest image the player decodes, per side and in pixels; larger images are
// treated like undecodable ones.
constexpr int kMaxImageSide = 8192;
constexpr int64_t kMaxImagePixels = 16 * 1024 * 1024;

// Decodes PNG (libpng) and the other common formats (JPEG, GIF, BMP, ...;
// stb_image) into a surface; null when the bytes are no image we can read.
SurfacePtr DecodeImage(const uint8_t* bytes, size_t length);

}  // namespace SvgaLib
