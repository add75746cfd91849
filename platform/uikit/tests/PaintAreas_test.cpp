// The areas of a frame painted one by one.
#include "platform/uikit/PaintAreas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ui {
namespace {

// Orders areas by top, then by left, so a case's result matches its expected list whatever order
// PaintAreas returns them in.
std::vector<Rect> Sorted(std::vector<Rect> areas) {
    std::sort(areas.begin(), areas.end(),
              [](const Rect& a, const Rect& b) { return a.top != b.top ? a.top < b.top : a.left < b.left; });
    return areas;
}

// Each case runs PaintAreas on its areas with the limit `most`. The rects read left, top, right,
// bottom, so {0, 0, 10, 5} and {0, 5, 10, 10} share the edge y = 5 and come back as one 10 by 10
// box. The 290 px gap in the third case keeps its two boxes apart because two areas are well under
// the limit of 16.
TEST(PaintAreas, SlicesComeBackWholeAndDistantAreasStayApart) {
    struct Case {
        const char* what;
        std::vector<Rect> areas;
        std::size_t most;
        std::vector<Rect> expected;
    };
    const Case cases[] = {
        {"one box in two slices", {{0, 0, 10, 5}, {0, 5, 10, 10}}, 16, {{0, 0, 10, 10}}},
        // Two 24 px pictures far apart, as a banded region cuts them.
        {"two pictures in four slices",
         {{0, 0, 24, 10}, {0, 10, 24, 24}, {500, 10, 524, 24}, {500, 24, 524, 34}},
         16,
         {{0, 0, 24, 24}, {500, 10, 524, 34}}},
        {"boxes in one column stay apart",
         {{0, 0, 10, 10}, {0, 300, 10, 310}},
         16,
         {{0, 0, 10, 10}, {0, 300, 10, 310}}},
        {"over the limit: the nearest two are joined",
         {{0, 0, 10, 10}, {12, 0, 22, 10}, {800, 500, 810, 510}},
         2,
         {{0, 0, 22, 10}, {800, 500, 810, 510}}},
        // The nearest two span a third: it is painted with them, not twice.
        {"a join takes in what it overlaps",
         {{0, 0, 10, 10}, {20, 0, 30, 10}, {12, 5, 18, 40}, {900, 900, 910, 910}},
         3,
         {{0, 0, 30, 40}, {900, 900, 910, 910}}},
        {"empty areas are dropped", {{5, 5, 5, 9}, {0, 0, 4, 4}}, 16, {{0, 0, 4, 4}}},
    };
    // Both sides go through Sorted, and `what` names the case that failed.
    for (const Case& c : cases) EXPECT_EQ(Sorted(PaintAreas(c.areas, c.most)), Sorted(c.expected)) << c.what;
}

// A diagonal of 100 boxes, each 8 by 3 and placed 20 px right and 5 px down of the last. With a
// limit of 4 the test expects a single rect, their bounds (99 * 20 + 8 = 1988 wide, 99 * 5 + 3 =
// 498 high), rather than four merged groups.
TEST(PaintAreas, FarTooManyAreasBecomeTheirBounds) {
    std::vector<Rect> areas;
    for (int i = 0; i < 100; ++i) areas.push_back({i * 20, i * 5, i * 20 + 8, i * 5 + 3});
    const std::vector<Rect> bounds = {{0, 0, 99 * 20 + 8, 99 * 5 + 3}};
    // Only one rect is expected, so the result is compared without sorting.
    EXPECT_EQ(PaintAreas(areas, 4), bounds);
}

}  // namespace
}  // namespace ui
