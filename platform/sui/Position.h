// The "pos" attribute: where a window sits inside its parent.
//
//   pos  := [ "]" ] item "," item [ "," item "," item ]
//   item := [ kind ] [ "-" ] number
//
// Two items give the window's top-left corner (its size comes from "size",
// else from its content); four give the corners left, top, right, bottom.
// Kinds, per item:
//   (none)  pixels from the parent's left/top edge; with "-" from its
//           right/bottom edge
//   "%"     a percentage of the parent's width/height, from the left/top
//           edge; with "-" from the right/bottom edge
//   "|"     pixels from the parent's middle ("-": left/up of it)
//   "["     pixels after the previous sibling's right/bottom edge ("-":
//           before it); the parent's left/top edge when there is none
//   "@"     third and fourth item only: the width/height itself
// A leading "]" anchors the window's middle, instead of its top-left
// corner, at the point the items give.
// Each of the first two items also carries a pixel shift (not written in
// the text) that moves the whole window on screen; animators use it.
// Numbers beyond 1e6 in size, and anything else, are refused.
#pragma once

#include <array>
#include <string>

#include "platform/sui/SuiTypes.h"

namespace sui {

enum class PosKind { Plain, Percent, Center, PrevFar, Size };

struct PosItem {
    PosKind kind = PosKind::Plain;
    int sign = 1;
    float value = 0;
    int shift = 0;
    bool operator==(const PosItem&) const = default;
};

struct SPosition {
    bool centreAnchor = false;
    int count = 0;  // 0 (no pos: the window fills its parent), 2 or 4
    std::array<PosItem, 4> items{};
};

bool ParsePos(const std::wstring& text, SPosition& pos);
// The window's rectangle in its parent `parent`; `prev` is the previous
// sibling's rectangle (null when none); `size` the window's own size for the
// two-item form.
CRect ResolvePos(const SPosition& pos, const CRect& parent, const CRect* prev, CSize size);

}  // namespace sui
