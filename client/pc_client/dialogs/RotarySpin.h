// The turntable's highlight as it runs round the twelve cells of the board,
// apart from any window: each step lights the next cell and says how long to
// wait for the following one. A spin runs at least five full laps before it
// may stop on the prize's cell, starts slowly and speeds up over the first
// cells it passes; the next spin goes on from the cell after the prize.
#pragma once

#include <array>

class CRotarySpin {
public:
    static constexpr int kCells = 12;
    static constexpr int kLapsBeforeStop = 5;
    static constexpr unsigned kFirstPeriod = 200;
    // The periods that replace each other as the spin speeds up.
    static constexpr std::array<unsigned, 5> kSpeedUps = {180, 160, 130, 100, 50};

    struct Step {
        int cell = 0;          // the cell lit by this step, 0-11
        bool stopped = false;  // the spin ended on it
        unsigned period = 0;   // the wait before the next step (when not stopped)
    };

    // Starts a spin towards the prize at 1-based position `target`. A prize
    // the board has no cell for (outside 1-12) ends on the last cell, so
    // that such a spin ends all the same.
    void start(int target);
    // Lights the next cell.
    Step step();

    bool running() const { return m_running; }
    int target() const { return m_target; }
    int laps() const { return m_laps; }
    // The cell the next step lights; also the 1-based position lit last.
    int position() const { return m_position; }
    unsigned period() const { return m_period; }

private:
    bool stopsAt(int litPosition, int lapsBefore) const;
    void stop();

    int m_target = 0;
    int m_laps = 0;
    int m_position = 0;
    int m_speedStep = 0;
    unsigned m_period = kFirstPeriod;
    bool m_running = false;
};
