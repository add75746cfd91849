/*
 * Gives steady-clock time, and a sleep that waits on a condition variable until the deadline or
 * until wake() sets woken_ and notifies every sleeper.
 */
#include "FrameClock.h"

namespace SvgaLib {

FrameClock::TimePoint SteadyFrameClock::now() { return std::chrono::steady_clock::now(); }

void SteadyFrameClock::sleepUntil(TimePoint deadline) {
    std::unique_lock lock(mutex_);
    wakeUp_.wait_until(lock, deadline, [this] { return woken_; });
}

void SteadyFrameClock::wake() {
    {
        std::lock_guard lock(mutex_);
        woken_ = true;
    }
    wakeUp_.notify_all();
}

}  // namespace SvgaLib
