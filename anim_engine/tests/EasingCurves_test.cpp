/*
 * Checks the engine's easing curves in three ways. It tests fixed input and output points for each
 * curve. It tests that the out-expo curve never falls and that the split elastic curve meets its
 * end values and stays within bounds. It tests that the factory builds every curve from its name
 * written in any letter case.
 */
#include <gtest/gtest.h>

#include "anim_engine/EasingCurves.h"
#include "anim_engine/EngineClasses.h"

namespace pageant {
namespace {

// Each case gives a curve, an input, the expected output and a tolerance, and a tolerance of 0
// demands an exact float. The quart and quint values are 1 − 0.5^4 = 0.9375 and 1 − 0.5^5 =
// 0.96875, and the circ value is √(1 − 0.5²) ≈ 0.8660. The sine values put 0 at both ends and 1 at
// 0.5, so that curve is one hump.
TEST(EasingCurves, FixedValues) {
    SOutCircInterpolator circ;
    SOutExpoInterpolator expo;
    SOutQuartInterpolator quart;
    SOutQuintInterpolator quint;
    SOutInElasticInterpolator elastic;
    SSineCurveInterpolator sine;
    struct Case {
        const sui::SInterpolator* curve;
        float x, expected, tolerance;
    } cases[] = {
        {&sine, 0.5f, 1.0f, 1e-6f},
        {&sine, 0.25f, 0.5f, 1e-6f},
        {&sine, 1.0f, 0.0f, 1e-6f},
        {&sine, 0.0f, 0.0f, 1e-6f},
        {&quart, 0.5f, 0.9375f, 0},
        {&quint, 0.5f, 0.96875f, 0},
        {&circ, 0.5f, 0.8660f, 1e-4f},
        {&elastic, 0.0f, 0.0f, 0},
        {&elastic, 0.5f, 0.5f, 0},
        {&elastic, 1.0f, 1.0f, 0},
        {&elastic, 0.0001f, 0.25f, 0.01f},
        {&expo, 1.0f, 1.0f, 0},
        {&expo, 0.0f, 0.0f, 0},
        {&circ, 1.0f, 1.0f, 0},
        {&quart, 1.0f, 1.0f, 0},
        {&quint, 1.0f, 1.0f, 0},
    };
    // The failure message names the curve's class and the input, because one curve object is used
    // by several cases.
    for (const auto& c : cases)
        EXPECT_NEAR(c.curve->getInterpolation(c.x), c.expected, c.tolerance) << c.curve->GetObjectClass() << " " << c.x;
}

TEST(EasingCurves, OpenHalvesMeetTheirEndsSmoothly) {
    SOutExpoInterpolator expo;
    SOutInElasticInterpolator elastic;
    float previous = 0;
    // Starting from previous = 0, each of the 100 steps must be at least the step before it, so
    // any dip anywhere in (0, 1] fails.
    for (int i = 1; i <= 100; ++i) {
        float v = expo.getInterpolation(i / 100.0f);
        EXPECT_GE(v, previous);
        previous = v;
    }
    EXPECT_NEAR(expo.getInterpolation(0.999f), 1.0f, 1e-3);
    // Just past the midpoint the elastic curve must sit near 0.5, and just before 1 it must sit
    // near 1, so neither half jumps at a seam.
    EXPECT_NEAR(elastic.getInterpolation(0.5001f), 0.5f, 0.01f);
    EXPECT_NEAR(elastic.getInterpolation(0.9999f), 1.0f, 0.01f);
    // The second half swings as widely as the first, which starts near 0.25.
    for (int i = 50; i <= 100; ++i) {
        float v = elastic.getInterpolation(i / 100.0f);
        EXPECT_GT(v, 0.2f);
        EXPECT_LT(v, 1.3f);
    }
}

// The names mix lower, upper and camel case, and each one must produce an object that reports
// itself as interpolator_base.
TEST(EasingCurves, NamedWithoutRegardToCase) {
    sui::SObjectFactoryMgr factories;
    RegisterKitExtensions(factories);
    for (const wchar_t* name : {L"outcirc", L"OUTEXPO", L"OutQuart", L"outquint", L"OutInElastic", L"sinecurve"}) {
        auto curve = factories.Create<sui::SInterpolator>(name, sui::kTypeInterpolator);
        ASSERT_TRUE(curve) << name;
        EXPECT_TRUE(curve->IsClass(L"interpolator_base"));
    }
}

}  // namespace
}  // namespace pageant
