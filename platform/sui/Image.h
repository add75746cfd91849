// Decoded pictures: premultiplied ARGB32 cairo surfaces, shared.
//
// Pictures are PNG files (libpng, static PNG only). Limits: at most
// kMaxSide pixels a side and kMaxPixels pixels in all; larger pictures are
// refused before any pixel memory is taken.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "platform/sui/SuiTypes.h"

namespace sui {

using ImagePtr = std::shared_ptr<cairo_surface_t>;

inline constexpr int kMaxSide = 4096;
inline constexpr long kMaxPixels = 4096L * 4096L;

// Null (one log line naming `what`) when the bytes are not a PNG within the
// limits.
ImagePtr DecodePng(const std::string& bytes, const std::wstring& what);
// A new transparent image of the size (clamped to the limits).
ImagePtr MakeImage(int width, int height);
CSize ImageSize(const ImagePtr& image);

}  // namespace sui
