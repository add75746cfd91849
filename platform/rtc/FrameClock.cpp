/*
 * Counts milliseconds since construction on the steady clock or, when manual, in a counter that
 * starts at zero and moves only by positive advance calls. at turns a count back into a
 * steady-clock deadline for timed waits.
 */
#include "platform/rtc/FrameClock.h"

namespace rtc {

FrameClock::FrameClock(bool manual) : m_manual(manual), m_start(std::chrono::steady_clock::now()) {}

int64_t FrameClock::now() const {
    if (m_manual) {
        return m_manualNow;
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start).count();
}

std::chrono::steady_clock::time_point FrameClock::at(int64_t ms) const {
    return m_start + std::chrono::milliseconds(ms);
}

void FrameClock::advance(int64_t ms) {
    if (m_manual && ms > 0) {
        m_manualNow += ms;
    }
}

}  // namespace rtc
