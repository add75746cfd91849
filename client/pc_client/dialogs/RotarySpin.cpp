/*
 * Moves the turntable's highlight. Each step lights m_position, whose 1-based number is compared
 * with the target, and wraps after cell 11, counting a lap. The spin stops on the target once five
 * laps are done. While the speed-up list lasts, each early step shortens the wait.
 */
#include "dialogs/RotarySpin.h"

void CRotarySpin::start(int target) {
    // A target of 0 or 13 ends on cell 11 (position 12).
    m_target = target >= 1 && target <= kCells ? target : kCells;
    m_laps = 0;
    m_speedStep = 0;
    m_period = kFirstPeriod;
    m_running = true;
}

bool CRotarySpin::stopsAt(int litPosition, int lapsBefore) const {
    return litPosition == m_target && lapsBefore >= kLapsBeforeStop;
}

void CRotarySpin::stop() {
    m_laps = 0;
    m_speedStep = 0;
    m_running = false;
}

CRotarySpin::Step CRotarySpin::step() {
    const int lit = m_position;
    Step result;
    result.cell = lit;
    if (lit < kCells - 1) {
        m_position = lit + 1;
        if (stopsAt(lit + 1, m_laps)) {
            stop();
            result.stopped = true;
            return result;
        }
        if (lit < static_cast<int>(kSpeedUps.size()) && m_speedStep < static_cast<int>(kSpeedUps.size()))
            m_period = kSpeedUps[static_cast<std::size_t>(m_speedStep++)];
    } else {
        ++m_laps;
        m_position = 0;
        // The lap just ended is the one in progress while its last cell is lit.
        if (stopsAt(kCells, m_laps - 1)) {
            stop();
            result.stopped = true;
            return result;
        }
    }
    result.period = m_period;
    return result;
}
