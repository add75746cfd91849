// A gift's SVGA movie: the gift's picture moving over the room the way such a
// gift does. Vehicles cross the room, buildings rise, fireworks burst, roses
// fall, and anything else pops up turning.
#pragma once

#include <string_view>

#include "MovieBuilder.h"

namespace svgamaker {

enum class GiftMotion { Across, Rise, Burst, Fall, Pop };

// How the gift named `name` moves, by the words of its name.
GiftMotion MotionOf(std::string_view name);

// The movie of the gift named `name`: kGiftMovieSize square, two seconds.
inline constexpr int kGiftMovieSize = 400;
MovieBuilder MakeGiftMovie(std::string_view name);

}  // namespace svgamaker
