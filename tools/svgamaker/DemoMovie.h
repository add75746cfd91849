#pragma once

#include "MovieBuilder.h"

namespace svgamaker {

// A short movie that shows what the player does: images drawn at run time,
// moved, turned, faded and cut by clip paths of every kind.
MovieBuilder MakeDemoMovie();

}  // namespace svgamaker
