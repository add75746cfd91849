/*
 * Computes the engine's easing curves, each mapping progress x, normally from 0 to 1, to an eased
 * value. F narrows the double results of the math library to float.
 */
#include "anim_engine/EasingCurves.h"

#include <cmath>

namespace pageant {

namespace {

float F(double v) { return static_cast<float>(v); }

}  // namespace

float SOutCircInterpolator::getInterpolation(float x) const {
    float d = x - 1.0f;
    return F(std::sqrt(static_cast<double>(1.0f - d * d)));
}

float SOutExpoInterpolator::getInterpolation(float x) const {
    if (x >= 1.0f) return 1.0f;
    return 1.0f - F(std::pow(2.0, static_cast<double>(-10.0f * x)));
}

float SOutQuartInterpolator::getInterpolation(float x) const {
    float d = x - 1.0f;
    return 1.0f - d * d * d * d;
}

float SOutQuintInterpolator::getInterpolation(float x) const {
    float d = x - 1.0f;
    // At x = 0.5 this gives (-0.5)^5 + 1 = 0.96875, against 0.9375 for OutQuart.
    return d * d * d * d * d + 1.0f;
}

float SOutInElasticInterpolator::getInterpolation(float x) const {
    const float twoPi = 6.283185f;
    if (x < 0.5f) {
        float t = x + x;
        // The first half swings around 0.5 with an amplitude that shrinks by 2^(-10t), and x = 0
        // is pinned to 0.
        if (t == 0.0f) return 0.0f;
        float s = F(std::asin(0.25)) * 0.047746487f;
        float wave = F(std::sin(static_cast<double>(((t - s) * twoPi) / 0.3f)));
        return wave * F(std::pow(2.0, static_cast<double>(-10.0f * t))) + 0.5f;
    }
    float t = x + x - 1.0f;
    if (t == 0.0f) return 0.5f;
    if (t >= 1.0f) return 1.0f;
    float s = F(std::asin(0.5)) * 0.047746487f;
    float wave = F(std::sin(static_cast<double>((((t - 1.0f) - s) * twoPi) / 0.3f)));
    return 0.5f - F(std::pow(2.0, static_cast<double>(10.0f * (t - 1.0f)))) * wave;
}

float SSineCurveInterpolator::getInterpolation(float x) const {
    // Computes (sin(2 pi x - pi/2) + 1) / 2, which rises from 0 at x = 0 to 1 at x = 0.5 and falls
    // back to 0 at x = 1.
    float a = x * 3.1415925f;
    a = a + a;
    a = a - 1.5707963f;
    return (F(std::sin(static_cast<double>(a))) + 1.0f) * 0.5f;
}

}  // namespace pageant
