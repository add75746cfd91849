// The two window timers that drive the GIF controls. The paint manager
// delivers each tick to every control of the window whose class name is
// "CGifAnimTimerUI" (TIMER_GIFANIMTIMER) or "CGifAnimationUI"
// (TIMER_GIFANIMATION), hidden or disabled ones included; a control set up
// again only sets the same timer again, so a window has one of each.
#pragma once

#include <cstdint>

namespace ui {

class CPaintManagerUI;

class GifTimers {
public:
    static constexpr uint32_t kAnimationInterval = 300;

    // Called by a GIF timer control when the kit initialises it.
    static void startAnimTimer(CPaintManagerUI& manager);
    // Called by a GIF animation control when the kit initialises it.
    static void startAnimationTimer(CPaintManagerUI& manager);
};

}  // namespace ui
