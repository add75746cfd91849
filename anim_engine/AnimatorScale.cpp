/*
 * Scales its target between two factor pairs. onStart records the target's size, and each step
 * sets the "size" attribute to that size times the eased factors, then stops or restarts the clock
 * when a loop ends. onStart needs a target, because it reads the target's rectangle without a
 * check.
 */
#include "anim_engine/AnimatorScale.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/sui/Image.h"

namespace pageant {

sui::HRESULT CAnimatorScale::SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) {
    if (sui::EqualsNoCase(name, L"StartValue"))
        return sui::ParseFloatPair(value, m_startX, m_startY) ? sui::S_OK : sui::E_FAIL;
    if (sui::EqualsNoCase(name, L"EndValue"))
        return sui::ParseFloatPair(value, m_endX, m_endY) ? sui::S_OK : sui::E_FAIL;
    return CAnimatorLeaf::SetAttribute(name, value, mode);
}

void CAnimatorScale::onStart() {
    const sui::CRect& rc = getTarget()->GetWindowRect();
    m_width = rc.Width();
    m_height = rc.Height();
}

void CAnimatorScale::step() {
    float t = progress();
    float m = interpolate(t);
    float sx = (m_endX - m_startX) * m + m_startX;
    float sy = (m_endY - m_startY) * m + m_startY;
    // Sizes stay within what a picture may be.
    auto side = [](int base, float factor) {
        // Rounds up and then clamps: width 100 at factor 0.333 gives ceil(33.3) = 34, and a
        // negative factor gives 0.
        double v = std::ceil(static_cast<double>(base) * factor);
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(sui::kMaxSide)));
    };
    getTarget()->SetAttribute(L"size", std::to_wstring(side(m_width, sx)) + L", " + std::to_wstring(side(m_height, sy)),
                              sui::AttrMode::Runtime);
    if (t < 1.0f) return;
    ++m_completedLoops;
    if (loopsDone())
        stop();
    else
        m_runClock.Restart();
}

}  // namespace pageant
