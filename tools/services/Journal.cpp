/*
 * Keeps a log of received requests and connection events that several threads can share. Each
 * record call stamps its entry with one shared, ever-growing sequence number under m_mutex, then
 * wakes the waiters on m_changed. Taking nextSequence before an action and passing it as from
 * makes a wait see only entries recorded afterwards.
 */
#include "Journal.h"

namespace services {

void Journal::recordRequest(ReceivedRequest request) {
    {
        std::lock_guard lock(m_mutex);
        request.sequence = m_sequence++;
        m_requests.push_back(std::move(request));
    }
    // Notified after the lock is released, so woken waiters can take the mutex at once.
    m_changed.notify_all();
}

void Journal::recordConnection(ConnectionEvent event) {
    {
        std::lock_guard lock(m_mutex);
        event.sequence = m_sequence++;
        m_connections.push_back(event);
    }
    m_changed.notify_all();
}

std::vector<ReceivedRequest> Journal::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

std::vector<ConnectionEvent> Journal::connectionEvents() const {
    std::lock_guard lock(m_mutex);
    return m_connections;
}

void Journal::clear() {
    // The sequence counter is kept, so sequence numbers stay unique across a clear.
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_connections.clear();
}

std::size_t Journal::nextSequence() const {
    std::lock_guard lock(m_mutex);
    return m_sequence;
}

std::optional<ReceivedRequest> Journal::waitForRequest(const std::string& type, std::chrono::milliseconds timeout,
                                                       std::size_t from) const {
    std::optional<ReceivedRequest> found;
    std::unique_lock lock(m_mutex);
    // wait_for checks the predicate before blocking, so a match already recorded returns at once.
    // The first match in record order wins, an empty type matches any request, and on timeout
    // found stays empty.
    m_changed.wait_for(lock, timeout, [&] {
        for (const auto& request : m_requests) {
            if (request.sequence >= from && (type.empty() || request.type == type)) {
                found = request;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::optional<ConnectionEvent> Journal::waitForConnection(Endpoint endpoint, bool opened,
                                                          std::chrono::milliseconds timeout, std::size_t from) const {
    std::optional<ConnectionEvent> found;
    std::unique_lock lock(m_mutex);
    m_changed.wait_for(lock, timeout, [&] {
        for (const auto& event : m_connections) {
            if (event.sequence >= from && event.endpoint == endpoint && event.opened == opened) {
                found = event;
                return true;
            }
        }
        return false;
    });
    return found;
}

}  // namespace services
