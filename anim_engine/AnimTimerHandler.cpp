/*
 * Keeps one frame list of animators per thread and steps each of them on every tick of the host's
 * timeline. add appends an animator and registers with the first host it is given; remove and
 * compact drop entries, and the handler unregisters once the list is empty. While OnNextFrame
 * walks the list, m_walking turns removals into null entries, so indices stay valid when a step
 * adds or removes animators. compact erases the nulls after the walk.
 */
#include "anim_engine/AnimTimerHandler.h"

#include <algorithm>

#include "anim_engine/AnimatorObj.h"
#include "platform/sui/HostWnd.h"

namespace pageant {

CAnimTimerHandler& CAnimTimerHandler::instance() {
    thread_local CAnimTimerHandler handler;
    return handler;
}

void CAnimTimerHandler::add(IAnimatorObj* animator, sui::SHostWnd* host) {
    if (!animator) return;
    if (!contains(animator)) m_list.push_back(animator);
    // Only the first non-null host is kept; hosts passed later are ignored until compact or
    // OnTimelineGone clears m_host.
    if (!m_host && host) {
        m_host = host;
        host->RegisterTimelineHandler(this);
    }
}

void CAnimTimerHandler::remove(IAnimatorObj* animator) {
    auto it = std::find(m_list.begin(), m_list.end(), animator);
    if (it == m_list.end()) return;
    // Erasing during a walk would shift later entries under the loop index and skip one, so the
    // entry is nulled instead and compact erases it after the walk.
    if (m_walking)
        *it = nullptr;
    else
        m_list.erase(it);
    compact();
}

bool CAnimTimerHandler::contains(const IAnimatorObj* animator) const {
    return animator && std::find(m_list.begin(), m_list.end(), animator) != m_list.end();
}

size_t CAnimTimerHandler::size() const {
    return static_cast<size_t>(std::count_if(m_list.begin(), m_list.end(), [](auto* a) { return a != nullptr; }));
}

void CAnimTimerHandler::OnNextFrame() {
    m_walking = true;
    // Entries appended by a step are stepped in this walk too.
    for (size_t i = 0; i < m_list.size(); ++i)
        if (IAnimatorObj* animator = m_list[i]) animator->OnNextFrame();
    m_walking = false;
    compact();
}

void CAnimTimerHandler::compact() {
    if (m_walking) return;
    m_list.erase(std::remove(m_list.begin(), m_list.end(), nullptr), m_list.end());
    if (m_list.empty() && m_host) {
        // m_host is cleared before the call, so isRegistered already reads false while the
        // timeline handles the unregistering.
        sui::SHostWnd* host = m_host;
        m_host = nullptr;
        host->UnregisterTimelineHandler(this);
    }
}

}  // namespace pageant
