// Moves its target along a cubic Bezier curve from the position animator's
// start to its end, with the control points bezierV1 and bezierV2; one
// sampled point per step. At most kMaxInnerPoints points are sampled.
#pragma once

#include <utility>
#include <vector>

#include "anim_engine/AnimatorPos.h"

namespace pageant {

class CAnimatorBezier : public CAnimatorPos {
public:
    static constexpr int kMaxInnerPoints = 2000;

    const wchar_t* GetObjectClass() const override { return L"animatorBezier"; }
    bool IsClass(const std::wstring& name) const override {
        return CAnimatorPos::IsClass(name) || sui::EqualsNoCase(name, L"animatorPos");
    }
    sui::HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) override;

    const std::vector<std::pair<float, float>>& points() const { return m_points; }

protected:
    void onStart() override;
    void step() override;

private:
    std::pair<float, float> m_v1{1, 1}, m_v2{1, 1};
    float m_innerPoints = 70;
    size_t m_index = 0;
    std::vector<std::pair<float, float>> m_points;
};

}  // namespace pageant
