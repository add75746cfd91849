/*
 * Keeps the set of tracked controls a tick reaches. Tracking or painting a control makes it due,
 * and endPaint drops each due control that the paint region covered without painting it, or that
 * lies outside the client rectangle.
 */
#include "platform/uikit/GifTickSet.h"

#include "platform/uikit/ControlUI.h"

namespace ui {

void CGifTickSet::track(CControlUI* control) {
    // Only a control tracked for the first time becomes due; tracking it again changes nothing.
    if (m_tracked.insert(control).second) m_due.insert(control);
}

void CGifTickSet::forget(CControlUI* control) {
    m_tracked.erase(control);
    m_due.erase(control);
    m_paintedNow.erase(control);
}

void CGifTickSet::painted(CControlUI* control) {
    if (!tracks(control)) return;
    m_paintedNow.insert(control);
    m_due.insert(control);
}

void CGifTickSet::endPaint(const Rect& region, const Rect& client) {
    std::erase_if(m_due, [&](CControlUI* control) {
        // A control painted in this paint stays due wherever it lies.
        if (m_paintedNow.count(control)) return false;
        const Rect& place = control->GetPos();
        return place.Intersects(region) || !place.Intersects(client);
    });
    m_paintedNow.clear();
}

}  // namespace ui
