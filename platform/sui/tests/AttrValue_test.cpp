/*
 * Table-driven checks of the attribute value parsers and the animation curves. StrToIntEx reads
 * decimals, 0x hex and surrounding spaces; junk, empty text or a bare 0x give 0, eleven-digit
 * values clamp to the int limits, and the 24-digit one gives 0. A float pair must be exactly two
 * finite numbers, and colours come out as ARGB with alpha on top. Each curve must map 0 to 0 and 1
 * to 1.
 */
#include <gtest/gtest.h>

#include "platform/sui/AttrValue.h"
#include "platform/sui/Interpolator.h"

namespace sui {
namespace {

TEST(AttrValue, IntegersAsTheKitReadsThem) {
    struct Case {
        const wchar_t* text;
        int value;
    } cases[] = {{L"12", 12},
                 {L"-3", -3},
                 {L"0x1F", 31},
                 {L" 7 ", 7},
                 {L"abc", 0},
                 {L"12px", 0},
                 {L"99999999999", 2147483647},
                 {L"-99999999999", -2147483647 - 1},
                 {L"", 0},
                 {L"0x", 0},
                 {L"999999999999999999999999", 0}};
    // The input text is streamed into the failure message to name the case.
    for (const auto& c : cases) EXPECT_EQ(StrToIntEx(c.text), c.value) << c.text;
}

TEST(AttrValue, FloatPairsAreExactlyTwoNumbers) {
    struct Case {
        const wchar_t* text;
        bool ok;
    } cases[] = {{L"1.5,2", true}, {L" -1 , 0.25 ", true}, {L"1", false},    {L"1,2,3", false},
                 {L"1,x", false},  {L"inf,1", false},      {L"1e7,1", false}};
    for (const auto& c : cases) {
        // Seeding 9 lets a refused pair show that the output was left untouched.
        float a = 9, b = 9;
        EXPECT_EQ(ParseFloatPair(c.text, a, b), c.ok) << c.text;
        if (!c.ok) {
            EXPECT_EQ(a, 9.0f) << c.text;
        }
    }
}

TEST(AttrValue, Colours) {
    std::uint32_t c = 0;
    EXPECT_TRUE(ParseColor(L"#102030", c));
    // Six hex digits get alpha FF in the top byte.
    EXPECT_EQ(c, 0xFF102030u);
    EXPECT_TRUE(ParseColor(L"#10203080", c));
    // The trailing 80 moves up to the alpha byte.
    EXPECT_EQ(c, 0x80102030u);
    EXPECT_TRUE(ParseColor(L"rgba(1,2,3,4)", c));
    // Alpha 4 goes on top, then red 1, green 2, blue 3; a component above 255 is refused.
    EXPECT_EQ(c, 0x04010203u);
    EXPECT_FALSE(ParseColor(L"rgb(1,2,300)", c));
    EXPECT_FALSE(ParseColor(L"red", c));
}

TEST(KitCurves, StartAtZeroAndEndAtOne) {
    SLinearInterpolator linear;
    SAccelerateInterpolator accelerate;
    SDecelerateInterpolator decelerate;
    SAccelerateDecelerateInterpolator both;
    SAnticipateInterpolator anticipate;
    SAnticipateOvershootInterpolator anticipateOvershoot;
    SBounceInterpolator bounce;
    SOvershootInterpolator overshoot;
    for (const SInterpolator* curve : std::initializer_list<const SInterpolator*>{
             &linear, &accelerate, &decelerate, &both, &anticipate, &anticipateOvershoot, &bounce, &overshoot}) {
        EXPECT_NEAR(curve->getInterpolation(0), 0, 1e-5) << curve->GetObjectClass();
        // The end point is checked more loosely than the start.
        EXPECT_NEAR(curve->getInterpolation(1), 1, 1e-3) << curve->GetObjectClass();
    }
    SCycleInterpolator cycle;
    EXPECT_NEAR(cycle.getInterpolation(0.25f), 1, 1e-5);
    // Anticipate dips below 0 early and overshoot passes 1 late, so neither curve is clamped to
    // [0,1].
    EXPECT_LT(anticipate.getInterpolation(0.2f), 0);
    EXPECT_GT(overshoot.getInterpolation(0.8f), 1);
}

}  // namespace
}  // namespace sui
