// The controls one GIF timer of a window drives, and which of them a tick
// reaches: those on screen. A control is on screen from the moment it is
// tracked or painted until a paint covers its place without painting it
// (hidden, scrolled away, covered by its container's edge) or finds it
// outside the window, so a tick costs the shown controls and not every row
// of a long list.
#pragma once

#include <unordered_set>
#include <vector>

#include "platform/uikit/UIBase.h"

namespace ui {

class CControlUI;

class CGifTickSet {
public:
    void track(CControlUI* control);
    void forget(CControlUI* control);
    bool tracks(CControlUI* control) const { return m_tracked.count(control) != 0; }

    // Around a paint: beginPaint, painted for each control drawn, then
    // endPaint with the region painted and the window's client rectangle.
    void beginPaint() { m_paintedNow.clear(); }
    void painted(CControlUI* control);
    void endPaint(const Rect& region, const Rect& client);

    // The controls a tick reaches now, and whether one still is (a tick may
    // take others away).
    std::vector<CControlUI*> due() const { return {m_due.begin(), m_due.end()}; }
    bool isDue(CControlUI* control) const { return m_due.count(control) != 0; }

private:
    std::unordered_set<CControlUI*> m_tracked;
    std::unordered_set<CControlUI*> m_due;
    std::unordered_set<CControlUI*> m_paintedNow;
};

}  // namespace ui
