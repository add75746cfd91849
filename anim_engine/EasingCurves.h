// The engine's own easing curves, named in an animator's EasingCurve.
//
// The two forms the curves leave open are the standard easing forms:
// - OutExpo: 1 - 2^(-10x) below x = 1 (the usual "out expo"), exactly 1 at
//   x = 1.
// - OutInElastic from x = 0.5: the standard "in elastic" second half of an
//   out-in elastic ease, with t = 2x - 1, amplitude 1, period 0.3 and
//   s = asin(0.5) x 0.047746487:
//     f = 0.5 - 2^(10 (t - 1)) x sin(((t - 1) - s) x 2pi / 0.3),
//   exactly 0.5 at x = 0.5 and 1 at x = 1 (where the formula also gives 1).
#pragma once

#include "platform/sui/Interpolator.h"

namespace pageant {

#define PAGEANT_CURVE(ClassName, Name)                                  \
    class ClassName : public sui::SInterpolator {                       \
    public:                                                             \
        const wchar_t* GetObjectClass() const override { return Name; } \
        float getInterpolation(float input) const override;             \
    };

PAGEANT_CURVE(SOutCircInterpolator, L"OutCirc")
PAGEANT_CURVE(SOutExpoInterpolator, L"OutExpo")
PAGEANT_CURVE(SOutQuartInterpolator, L"OutQuart")
PAGEANT_CURVE(SOutQuintInterpolator, L"OutQuint")
PAGEANT_CURVE(SOutInElasticInterpolator, L"OutInElastic")
PAGEANT_CURVE(SSineCurveInterpolator, L"SineCurve")

#undef PAGEANT_CURVE

}  // namespace pageant
