#pragma once

#include <string>
#include <vector>

#include "MovieBuilder.h"

namespace svgamaker {

// A movie that shows the PNG files one per frame, at the size of the first;
// frame i is cut by clip path i modulo their count, when clip paths are given.
MovieBuilder MakeFlipbook(const std::vector<std::string>& pngPaths, int fps, const std::vector<std::string>& clips);

}  // namespace svgamaker
