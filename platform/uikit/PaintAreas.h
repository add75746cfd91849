// Which rectangles of a window to paint one by one in a frame. GTK hands
// the areas invalidated since the last frame as a banded region: one small
// moving picture may come in several slices, and a few pictures far apart
// in dozens of pieces. Painting their common bounds instead would draw all
// that lies between them on every frame.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/uikit/UIBase.h"

namespace ui {

// `areas` with the slices of one rectangle joined again, then the pairs
// whose joining adds the least new area joined until at most `most` remain
// (a join takes in the areas it overlaps, so none is painted twice); far
// more than `most` become their bounds.
std::vector<Rect> PaintAreas(std::vector<Rect> areas, std::size_t most);

}  // namespace ui
