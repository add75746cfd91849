/*
 * Cuts a set of dirty rectangles down to at most a given count for painting. Empty rectangles are
 * dropped and the vertical slices of one column are joined again. After that, either everything
 * becomes one bounding rectangle when there are far too many, or pairs are merged greedily by
 * least added area. After each merge, the merged rectangle absorbs everything it overlaps, so no
 * pixel lands in two results.
 */
#include "platform/uikit/PaintAreas.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ui {

namespace {

// 64-bit so a width times a height cannot overflow int; an empty rectangle counts as zero.
int64_t AreaOf(const Rect& rc) { return rc.IsEmpty() ? 0 : int64_t(rc.GetWidth()) * rc.GetHeight(); }

// Joins the slices a banded region cut from one rectangle: pieces one above
// the other with the same sides.
void JoinSlices(std::vector<Rect>& areas) {
    // Sorting by left, then right, then top puts the slices of one column next to each other in
    // top-to-bottom order.
    std::sort(areas.begin(), areas.end(), [](const Rect& a, const Rect& b) {
        return a.left != b.left ? a.left < b.left : a.right != b.right ? a.right < b.right : a.top < b.top;
    });
    std::vector<Rect> joined;
    for (const Rect& rc : areas) {
        Rect* last = joined.empty() ? nullptr : &joined.back();
        // Touching or overlapping slices join: {0,0,10,5} then {0,5,10,9} become {0,0,10,9}.
        if (last && last->left == rc.left && last->right == rc.right && last->bottom >= rc.top) {
            last->bottom = std::max(last->bottom, rc.bottom);
        } else {
            joined.push_back(rc);
        }
    }
    areas = std::move(joined);
}

}  // namespace

std::vector<Rect> PaintAreas(std::vector<Rect> areas, std::size_t most) {
    std::erase_if(areas, [](const Rect& rc) { return rc.IsEmpty(); });
    JoinSlices(areas);
    // A count of zero is treated as one, so the loops below always have a target; an empty input
    // still returns empty.
    most = std::max<std::size_t>(most, 1);
    // Choosing pairs costs the cube of the count: past this many, the bounds.
    if (areas.size() > 8 * most) {
        Rect bounds;
        for (const Rect& rc : areas) bounds = bounds.Union(rc);
        return {bounds};
    }
    while (areas.size() > most) {
        std::size_t bestA = 0;
        // Valid starting indices, because the loop only runs with more than most, which is at
        // least one, so there are at least two areas.
        std::size_t bestB = 1;
        int64_t leastAdded = std::numeric_limits<int64_t>::max();
        for (std::size_t a = 0; a < areas.size(); ++a) {
            for (std::size_t b = a + 1; b < areas.size(); ++b) {
                // Negative when the pair overlaps: {0,0,10,10} and {5,0,15,10} give 150 - 100 -
                // 100 = -50, so overlapping pairs are joined before disjoint ones.
                const int64_t added = AreaOf(areas[a].Union(areas[b])) - AreaOf(areas[a]) - AreaOf(areas[b]);
                if (added < leastAdded) {
                    leastAdded = added;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        areas[bestA] = areas[bestA].Union(areas[bestB]);
        areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(bestB));
        // Areas are painted once each: a join takes in all it now overlaps.
        std::size_t joined = bestA;
        // A union can grow into areas it did not touch before, so the scan repeats until a pass
        // absorbs nothing; each erase restarts the scan because indices shift.
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < areas.size(); ++i) {
                if (i == joined || !areas[i].Intersects(areas[joined])) continue;
                areas[joined] = areas[joined].Union(areas[i]);
                areas.erase(areas.begin() + static_cast<std::ptrdiff_t>(i));
                // Keeps joined on the same rectangle after an earlier element is removed.
                if (i < joined) --joined;
                grew = true;
                break;
            }
        }
    }
    return areas;
}

}  // namespace ui
