// The monotonic millisecond clock the kit's timeline and stopwatches read.
// Tests put a hand-driven clock in its place.
#pragma once

#include <cstdint>

namespace sui {

class IClock {
public:
    virtual ~IClock() = default;
    virtual std::int64_t NowMs() const = 0;
};

class SteadyClock : public IClock {
public:
    std::int64_t NowMs() const override;
};

class ManualClock : public IClock {
public:
    std::int64_t NowMs() const override { return m_now; }
    void Advance(std::int64_t ms) { m_now += ms; }
    void Set(std::int64_t ms) { m_now = ms; }

private:
    std::int64_t m_now = 1000;
};

// A stopwatch over a clock: milliseconds since the last Restart.
class Stopwatch {
public:
    explicit Stopwatch(const IClock* clock = nullptr) : m_clock(clock) {}
    void SetClock(const IClock* clock) { m_clock = clock; }
    void Restart();
    std::int64_t ElapsedMs() const;

private:
    const IClock* m_clock;
    std::int64_t m_start = 0;
};

}  // namespace sui
