/*
 * Gives steady-clock milliseconds; a stopwatch measures from Restart against its clock, returning
 * 0 without one.
 */
#include "platform/sui/Clock.h"

#include <chrono>

namespace sui {

std::int64_t SteadyClock::NowMs() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Stopwatch::Restart() { m_start = m_clock ? m_clock->NowMs() : 0; }

std::int64_t Stopwatch::ElapsedMs() const { return m_clock ? m_clock->NowMs() - m_start : 0; }

}  // namespace sui
