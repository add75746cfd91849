// Waits in tests end after a generous limit, so that a broken build fails
// instead of hanging. The limit says nothing about speed.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

inline constexpr std::chrono::seconds kHangGuard{60};

template <class Predicate>
bool WaitWithGuard(std::condition_variable& changed, std::unique_lock<std::mutex>& lock, Predicate done) {
    return changed.wait_for(lock, kHangGuard, done);
}

// For conditions nobody signals (threads ending): polls.
template <class Predicate>
bool PollWithGuard(Predicate done) {
    const auto giveUp = std::chrono::steady_clock::now() + kHangGuard;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
