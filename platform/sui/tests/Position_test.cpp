// The "pos" grammar.
#include <gtest/gtest.h>

#include "platform/sui/Position.h"

namespace sui {
namespace {

TEST(Position, ResolvesEveryKind) {
    // Traces against a parent at (100,50): "10,20" with size 30x40 gives left 110, top 70, right
    // 140, bottom 110; "-10,-20" counts from the far edges, 500-10=490 and 250-20=230; "%50" is
    // 100+200=300; "[5" is the previous sibling's right 160+5=165; "@40" makes the right edge
    // 100+40=140; in "10,10,5,5" the right edge 105 falls left of 110 and is held at 110, giving
    // an empty rectangle.
    const CRect parent{100, 50, 500, 250};  // 400 x 200
    const CRect prev{120, 60, 160, 90};
    struct Case {
        const wchar_t* pos;
        CSize size;
        CRect expected;
    } cases[] = {
        {L"10,20", {30, 40}, {110, 70, 140, 110}},     {L"-10,-20", {30, 40}, {490, 230, 520, 270}},
        {L"%50,%50", {30, 40}, {300, 150, 330, 190}},  {L"%-25,%1", {0, 0}, {400, 52, 400, 52}},
        {L"|0,|-10", {10, 10}, {300, 140, 310, 150}},  {L"[5,[-5", {10, 10}, {165, 85, 175, 95}},
        {L"]%50,%50", {30, 40}, {285, 130, 315, 170}}, {L"10,10,-10,-10", {}, {110, 60, 490, 240}},
        {L"0,0,@40,@30", {}, {100, 50, 140, 80}},      {L"10,10,5,5", {}, {110, 60, 110, 60}},
    };
    for (const auto& c : cases) {
        SPosition pos;
        ASSERT_TRUE(ParsePos(c.pos, pos)) << c.pos;
        EXPECT_EQ(ResolvePos(pos, parent, &prev, c.size), c.expected) << c.pos;
    }
}

TEST(Position, PreviousSiblingFallsBackToTheParentEdge) {
    SPosition pos;
    ASSERT_TRUE(ParsePos(L"[5,0", pos));
    // With no previous sibling "[5" counts from the parent's left edge: 100+5=105.
    EXPECT_EQ(ResolvePos(pos, {100, 50, 500, 250}, nullptr, {10, 10}), (CRect{105, 50, 115, 60}));
}

TEST(Position, ShiftMovesTheWholeWindow) {
    SPosition pos;
    ASSERT_TRUE(ParsePos(L"10,10,@20,@20", pos));
    // A shift moves both edges: left 10+5=15 and right 10+20+5=35; vertically 10-3=7 and 27.
    pos.items[0].shift = 5;
    pos.items[1].shift = -3;
    EXPECT_EQ(ResolvePos(pos, {0, 0, 100, 100}, nullptr, {}), (CRect{15, 7, 35, 27}));
    SPosition fill;
    fill.items[0].shift = 4;
    // An unparsed position fills the parent, and shifting x by 4 gives {4,0,104,100}.
    EXPECT_EQ(ResolvePos(fill, {0, 0, 100, 100}, nullptr, {}), (CRect{4, 0, 104, 100}));
}

TEST(Position, MalformedTextIsRefused) {
    for (const wchar_t* text : {L"", L"10", L"1,2,3", L"1,2,3,4,5", L"@1,2", L"x,1", L"1,--2", L"%%1,2", L"1e9,2",
                                L"nan,1", L"1,2,", L"-+1,2"}) {
        SPosition pos;
        // Seeding count with 7 shows that a refused text leaves the position untouched.
        pos.count = 7;
        EXPECT_FALSE(ParsePos(text, pos)) << text;
        EXPECT_EQ(pos.count, 7) << text;
    }
}

}  // namespace
}  // namespace sui
