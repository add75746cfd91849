/*
 * Maps progress to eased progress; each curve gives 0 at input 0 and about 1 at input 1, except
 * Cycle, which ends at 0.
 */
#include "platform/sui/Interpolator.h"

#include <cmath>

namespace sui {

namespace {

constexpr float kPi = 3.14159265f;

float Bounce(float t) { return t * t * 8.0f; }

}  // namespace

float SLinearInterpolator::getInterpolation(float input) const { return input; }

float SAccelerateInterpolator::getInterpolation(float input) const { return input * input; }

float SDecelerateInterpolator::getInterpolation(float input) const { return 1.0f - (1.0f - input) * (1.0f - input); }

float SAccelerateDecelerateInterpolator::getInterpolation(float input) const {
    // Half a cosine wave: input 0.5 gives cos(1.5π)/2 + 0.5 = 0.5.
    return static_cast<float>(std::cos((input + 1.0f) * kPi) / 2.0 + 0.5);
}

float SAnticipateInterpolator::getInterpolation(float input) const {
    const float tension = 2.0f;
    // Dips below zero first: input 0.5 gives 0.25 * (1.5 - 2) = -0.125.
    return input * input * ((tension + 1.0f) * input - tension);
}

float SAnticipateOvershootInterpolator::getInterpolation(float input) const {
    const float tension = 3.0f;
    auto a = [&](float t) { return t * t * ((tension + 1.0f) * t - tension); };
    auto o = [&](float t) { return t * t * ((tension + 1.0f) * t + tension); };
    // Anticipates on the first half and overshoots on the second, each half scaled to half the
    // range.
    if (input < 0.5f) return 0.5f * a(input * 2.0f);
    return 0.5f * (o(input * 2.0f - 2.0f) + 2.0f);
}

float SBounceInterpolator::getInterpolation(float input) const {
    // Input is stretched so that 1 lands in the last arc: 1.1226 - 1.0435 = 0.0791, and 8 *
    // 0.0791² + 0.95 is about 1.
    float t = input * 1.1226f;
    if (t < 0.3535f) return Bounce(t);
    if (t < 0.7408f) return Bounce(t - 0.54719f) + 0.7f;
    if (t < 0.9644f) return Bounce(t - 0.8526f) + 0.9f;
    return Bounce(t - 1.0435f) + 0.95f;
}

float SCycleInterpolator::getInterpolation(float input) const {
    return static_cast<float>(std::sin(2.0 * kPi * input));
}

float SOvershootInterpolator::getInterpolation(float input) const {
    const float tension = 2.0f;
    float t = input - 1.0f;
    return t * t * ((tension + 1.0f) * t + tension) + 1.0f;
}

}  // namespace sui
