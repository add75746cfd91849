/*
 * Sets the two GIF window timers: the timer control's interval comes from the paint manager's GIF
 * setting, and the animation control's is kAnimationInterval.
 */
#include "client/pc_client/controls/GifTimers.h"

#include "platform/uikit/PaintManagerUI.h"

namespace ui {

void GifTimers::startAnimTimer(CPaintManagerUI& manager) {
    manager.SetWindowTimer(TIMER_GIFANIMTIMER, static_cast<uint32_t>(CPaintManagerUI::getGifTimerInterval()));
}

void GifTimers::startAnimationTimer(CPaintManagerUI& manager) {
    manager.SetWindowTimer(TIMER_GIFANIMATION, kAnimationInterval);
}

}  // namespace ui
