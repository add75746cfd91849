/*
 * Advances the target's frame index through a skin's states by a fixed step on each tick, and
 * counts a loop each time the duration has elapsed.
 */
#include "anim_engine/AnimatorFrame.h"

#include <string>

#include "platform/sui/Application.h"

namespace pageant {

sui::HRESULT CAnimatorFrame::SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) {
    if (sui::EqualsNoCase(name, L"step")) {
        m_step = sui::StrToIntEx(value);
        return sui::S_OK;
    }
    if (sui::EqualsNoCase(name, L"skin")) {
        auto* app = sui::SApplication::getSingletonPtr();
        auto skin = app ? app->GetSkinPoolMgr().GetSkin(value, getScale()) : nullptr;
        if (!skin) return sui::E_FAIL;
        m_skin = skin;
        return sui::S_OK;
    }
    return CAnimatorLeaf::SetAttribute(name, value, mode);
}

bool CAnimatorFrame::canStart() const { return getTarget() && m_skin && m_skin->GetStates() > 0; }

void CAnimatorFrame::step() {
    int n = m_skin ? m_skin->GetStates() : 0;
    if (n <= 0) {
        stop();
        return;
    }
    // The 64-bit modulo with a negative fix-up keeps the index in 0..n-1 for any step sign: index
    // 1, step -3 and n 4 give -2 % 4 = -2, then 2.
    long long next = (static_cast<long long>(m_frameIndex) + m_step) % n;
    if (next < 0) next += n;
    m_frameIndex = static_cast<int>(next);
    if (sui::SWindow* target = getTarget())
        target->SetAttribute(L"frameIdx", std::to_wstring(m_frameIndex), sui::AttrMode::Runtime);
    // With a duration of 0 or less, every step counts as a loop.
    if (m_duration > 0 && m_runClock.ElapsedMs() < m_duration) return;
    ++m_completedLoops;
    m_runClock.Restart();
    if (loopsDone()) {
        // The count is reset, so a later start begins from zero loops.
        m_completedLoops = 0;
        stop();
    }
}

}  // namespace pageant
