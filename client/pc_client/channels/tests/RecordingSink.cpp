/*
 * Turns each sink callback into a SinkEvent queued under a mutex, so a test thread can take the
 * events in order with next() while the I/O thread records them.
 */
#include "RecordingSink.h"

#include "HangGuard.h"

void RecordingSink::onClose(bool keepClient) { record({SinkEvent::Kind::Close, {}, keepClient}); }

void RecordingSink::onMessage(std::string text) { record({SinkEvent::Kind::Message, std::move(text), false}); }

void RecordingSink::onOpen() { record({SinkEvent::Kind::Open, {}, false}); }

void RecordingSink::onFail() { record({SinkEvent::Kind::Fail, {}, false}); }

void RecordingSink::record(SinkEvent event) {
    // react runs before the lock is taken. If it throws, the event is never queued and no waiter
    // is woken.
    if (react) react(event);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(std::move(event));
    }
    // Notify after releasing the lock so a woken next() can take the mutex at once.
    m_changed.notify_all();
}

std::optional<SinkEvent> RecordingSink::next() {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!WaitWithGuard(m_changed, lock, [this] { return !m_events.empty(); })) return std::nullopt;
    SinkEvent event = std::move(m_events.front());
    m_events.pop_front();
    return event;
}

std::deque<SinkEvent> RecordingSink::pending() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_events;
}
