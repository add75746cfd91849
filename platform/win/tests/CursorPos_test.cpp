/*
 * Checks that GetCursorPos takes its point from the installed cursor source, that an installed
 * source outranks the default source even when it has no answer, and that a failed call leaves the
 * caller's point as it was.
 */
#include "platform/win/CursorPos.h"

#include <gtest/gtest.h>

namespace win {
namespace {

TEST(CursorPos, ComesFromTheSourceAndAnInstalledSourceOutranksTheDefault) {
    // Clearing the source hands back the one it replaces, kept so it can be restored at the end.
    const CursorSource saved = SetCursorSource({});
    POINT pt{7, 8};
    EXPECT_FALSE(GetCursorPos(&pt)) << "no source";
    EXPECT_EQ(pt, (POINT{7, 8}));

    std::optional<POINT> where = POINT{640, -12};
    SetCursorSource([&where] { return where; });
    EXPECT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(pt, (POINT{640, -12}));
    // A null output pointer makes the call fail even with a source that answers.
    EXPECT_FALSE(GetCursorPos(nullptr));

    SetDefaultCursorSource([] { return std::optional<POINT>(POINT{1, 1}); });
    where = POINT{3, 4};
    EXPECT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(pt, (POINT{3, 4})) << "the default does not replace a source";

    where.reset();
    // The source answers nothing, and the call fails rather than falling back to the default; pt
    // keeps 3,4.
    EXPECT_FALSE(GetCursorPos(&pt)) << "the source cannot tell";
    EXPECT_EQ(pt, (POINT{3, 4}));

    SetCursorSource({});
    // With no source installed, the default answers instead.
    SetDefaultCursorSource([] { return std::optional<POINT>(POINT{1, 1}); });
    EXPECT_TRUE(GetCursorPos(&pt));
    EXPECT_EQ(pt, (POINT{1, 1}));
    SetCursorSource(saved);
}

}  // namespace
}  // namespace win
