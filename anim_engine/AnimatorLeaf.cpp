/*
 * Runs the start, per-frame and stop cycle that every moving animator shares. start checks
 * canStart, resets the stopwatches, lets the kind prepare in onStart and enters the frame list.
 * OnNextFrame stops on a lost target, throttles to the refresh interval, holds during the delay,
 * then calls step. stop calls onFinished, which posts the removal from the list to the host so the
 * frame walk in progress is not changed.
 */
#include "anim_engine/AnimatorLeaf.h"

#include <algorithm>

#include "anim_engine/AnimTimerHandler.h"
#include "anim_engine/EventAnimateStop.h"
#include "platform/sui/Application.h"

namespace pageant {

// The destructor removes the animator so the list never holds a freed pointer.
CAnimatorLeaf::~CAnimatorLeaf() { CAnimTimerHandler::instance().remove(this); }

void CAnimatorLeaf::restartClocks() {
    auto* app = sui::SApplication::getSingletonPtr();
    const sui::IClock* clock = app ? app->GetClock() : nullptr;
    // All three stopwatches read the application's clock, or none without an application.
    for (auto* watch : {&m_frameClock, &m_runClock, &m_delayClock}) watch->SetClock(clock);
    m_frameClock.Restart();
    m_runClock.Restart();
    if (m_delayed > 0) m_delayClock.Restart();
}

void CAnimatorLeaf::start() {
    // An animator that cannot run still fires the stop event at once and never enters the list.
    if (!canStart()) {
        EventAnimateStop evt(this);
        fireEvent(evt);
        return;
    }
    m_running = true;
    m_completedLoops = 0;
    restartClocks();
    onStart();
    CAnimTimerHandler::instance().add(this, getHost());
}

void CAnimatorLeaf::stop() {
    // A second stop, or a stop before start, does nothing and fires no event.
    if (!m_running) return;
    onFinished();
    m_running = false;
    EventAnimateStop evt(this);
    fireEvent(evt);
}

void CAnimatorLeaf::onFinished() {
    std::weak_ptr<sui::SObject> self = weak_from_this();
    bool posted = postToHost([self] {
        // The weak pointer skips the task if the animator was freed first; the running check keeps
        // an animator that was restarted before the task ran in the list.
        if (auto alive = self.lock()) {
            auto* animator = static_cast<CAnimatorLeaf*>(alive.get());
            if (!animator->isRunning()) CAnimTimerHandler::instance().remove(animator);
        }
    });
    // Without a host to run the task, nothing walks the list either.
    if (!posted) CAnimTimerHandler::instance().remove(this);
}

void CAnimatorLeaf::OnNextFrame() {
    if (!m_running) return;
    if (targetLost()) {
        stop();
        return;
    }
    if (m_refreshClock > 0) {
        if (m_frameClock.ElapsedMs() < m_refreshClock) return;
        m_frameClock.Restart();
    }
    if (m_delayed > 0 && m_delayClock.ElapsedMs() < m_delayed) {
        // The run clock is held at zero during the delay, so progress counts from the end of the
        // delay.
        m_runClock.Restart();
        return;
    }
    step();
}

float CAnimatorLeaf::progress() const {
    // e.g. duration 1000 and 250 ms elapsed give 0.25; progress never exceeds 1.
    if (m_duration <= 0) return 1.0f;
    return std::min(1.0f, static_cast<float>(static_cast<double>(m_runClock.ElapsedMs()) / m_duration));
}

}  // namespace pageant
