/*
 * Precomputes a cubic Bezier path when it starts and walks it one point per step. onStart takes
 * the ends from the position animator, chooses how many inner points to sample from the duration
 * and refresh interval, and fills m_points by forward differencing. step places the target at the
 * next rounded point; after the last point it counts a loop and either stops or starts the walk
 * again.
 */
#include "anim_engine/AnimatorBezier.h"

#include <algorithm>
#include <cmath>

#include "platform/sui/AttrValue.h"

namespace pageant {

sui::HRESULT CAnimatorBezier::SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) {
    if (sui::EqualsNoCase(name, L"bezierV1"))
        return sui::ParseFloatPair(value, m_v1.first, m_v1.second) ? sui::S_OK : sui::E_FAIL;
    if (sui::EqualsNoCase(name, L"bezierV2"))
        return sui::ParseFloatPair(value, m_v2.first, m_v2.second) ? sui::S_OK : sui::E_FAIL;
    return CAnimatorPos::SetAttribute(name, value, mode);
}

void CAnimatorBezier::onStart() {
    computeEnds();
    // A refresh interval of 0 or less steps on every tick; count it as 1 ms.
    int perStep = std::max(1, m_refreshClock);
    // Duration 1000 and RefreshClock 50 give 20 steps and ceil(20 * 0.6507) = 14 inner points, so
    // 16 points with both ends.
    int steps = m_duration > 0 ? m_duration / perStep : 0;
    m_innerPoints = std::ceil(static_cast<float>(steps) * 0.6507f);
    int n = std::clamp(static_cast<int>(m_innerPoints), 0, kMaxInnerPoints);
    const float x0 = static_cast<float>(m_startX), y0 = static_cast<float>(m_startY);
    const float x3 = static_cast<float>(m_endX), y3 = static_cast<float>(m_endY);
    const float x1 = m_v1.first, y1 = m_v1.second, x2 = m_v2.first, y2 = m_v2.second;
    // n inner points split t into n + 1 equal parts; with n 0 the path is only the two ends.
    const float h = 1.0f / static_cast<float>(n + 1);
    const float h2 = h * h, h3 = h2 * h;
    // Forward differences of the cubic in power form.
    const float ax = -x0 + 3 * x1 - 3 * x2 + x3, ay = -y0 + 3 * y1 - 3 * y2 + y3;
    const float bx = 3 * x0 - 6 * x1 + 3 * x2, by = 3 * y0 - 6 * y1 + 3 * y2;
    const float cx = -3 * x0 + 3 * x1, cy = -3 * y0 + 3 * y1;
    // These are the first, second and third forward differences of the cubic at step h, so each
    // point costs only additions.
    float dx = ax * h3 + bx * h2 + cx * h, dy = ay * h3 + by * h2 + cy * h;
    float ddx = 6 * ax * h3 + 2 * bx * h2, ddy = 6 * ay * h3 + 2 * by * h2;
    const float dddx = 6 * ax * h3, dddy = 6 * ay * h3;
    m_points.clear();
    m_points.reserve(static_cast<size_t>(n) + 2);
    float x = x0, y = y0;
    m_points.emplace_back(x, y);
    for (int i = 0; i < n; ++i) {
        x += dx;
        y += dy;
        dx += ddx;
        dy += ddy;
        ddx += dddx;
        ddy += dddy;
        m_points.emplace_back(x, y);
    }
    // The end is appended exactly rather than taken from the running sum, so float drift never
    // moves the final position.
    m_points.emplace_back(x3, y3);
    m_index = 0;
}

void CAnimatorBezier::step() {
    if (m_index < m_points.size()) {
        auto [x, y] = m_points[m_index];
        place(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
        ++m_index;
    }
    if (m_index < m_points.size()) return;
    ++m_completedLoops;
    if (loopsDone()) {
        stop();
        return;
    }
    // Before the next loop, the target's floating is cleared and a relayout is requested, and the
    // run clock restarts.
    m_index = 0;
    if (sui::SWindow* target = getTarget()) {
        target->SetFloating(false);
        target->RequestRelayout();
    }
    m_runClock.Restart();
}

}  // namespace pageant
