// Interpolators: progress t (0 to 1) to eased progress, single precision.
// The kit's own curves: "Linear", "Accelerate", "Decelerate",
// "AccelerateDecelerate", "Anticipate", "AnticipateOvershoot", "Bounce",
// "Cycle", "Overshoot" (one cycle, tension 2, overshoot tension 3).
#pragma once

#include <memory>

#include "platform/sui/AttrValue.h"
#include "platform/sui/Object.h"

namespace sui {

// Base of the easing curves: its type is kTypeInterpolator, and it answers to "interpolator_base"
// as well as to its own class name, without regard to case.
class SInterpolator : public SObject {
public:
    int GetObjectType() const override { return kTypeInterpolator; }
    bool IsClass(const std::wstring& name) const override {
        return SObject::IsClass(name) || EqualsNoCase(name, L"interpolator_base");
    }
    // Input runs from 0 to 1; some curves return values outside that range.
    virtual float getInterpolation(float input) const = 0;
};

using SInterpolatorPtr = std::shared_ptr<SInterpolator>;

// Declares one curve class: Name is its object class name, and getInterpolation is defined in
// Interpolator.cpp.
#define SUI_INTERPOLATOR(ClassName, Name)                               \
    class ClassName : public SInterpolator {                            \
    public:                                                             \
        const wchar_t* GetObjectClass() const override { return Name; } \
        float getInterpolation(float input) const override;             \
    };

// Nine curves; each name given here is what IsClass compares against, so "linear" matches
// SLinearInterpolator.
SUI_INTERPOLATOR(SLinearInterpolator, L"Linear")
SUI_INTERPOLATOR(SAccelerateInterpolator, L"Accelerate")
SUI_INTERPOLATOR(SDecelerateInterpolator, L"Decelerate")
SUI_INTERPOLATOR(SAccelerateDecelerateInterpolator, L"AccelerateDecelerate")
SUI_INTERPOLATOR(SAnticipateInterpolator, L"Anticipate")
SUI_INTERPOLATOR(SAnticipateOvershootInterpolator, L"AnticipateOvershoot")
SUI_INTERPOLATOR(SBounceInterpolator, L"Bounce")
SUI_INTERPOLATOR(SCycleInterpolator, L"Cycle")
SUI_INTERPOLATOR(SOvershootInterpolator, L"Overshoot")

#undef SUI_INTERPOLATOR

}  // namespace sui
