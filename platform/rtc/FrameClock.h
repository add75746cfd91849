// The stand-in's time in milliseconds since its engine started: the steady
// clock, or a manual one that only tests move.
#pragma once

#include <chrono>
#include <cstdint>

namespace rtc {

class FrameClock {
public:
    explicit FrameClock(bool manual = false);

    bool isManual() const { return m_manual; }
    int64_t now() const;
    // The steady-clock time of `ms` (real clock only).
    std::chrono::steady_clock::time_point at(int64_t ms) const;
    void advance(int64_t ms);

private:
    bool m_manual;
    int64_t m_manualNow = 0;
    std::chrono::steady_clock::time_point m_start;
};

}  // namespace rtc
