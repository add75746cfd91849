#pragma once

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace SvgaLib {

// Where the render loop takes its time from and how it waits for the next
// frame's deadline; tests put a clock of their own in its place.
class FrameClock {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~FrameClock() = default;
    virtual TimePoint now() = 0;
    // Returns at the deadline, or early once wake() has been called.
    virtual void sleepUntil(TimePoint deadline) = 0;
    // Ends the current and every later sleep at once.
    virtual void wake() = 0;
};

// The monotonic clock: a wall-clock change does not stall or rush playback.
class SteadyFrameClock : public FrameClock {
public:
    TimePoint now() override;
    void sleepUntil(TimePoint deadline) override;
    void wake() override;

private:
    std::mutex mutex_;
    std::condition_variable wakeUp_;
    bool woken_ = false;
};

}  // namespace SvgaLib
