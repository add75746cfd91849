#pragma once

#include "Connection.h"

#include <json/json.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace services {

// One message a client sent. An unreadable text keeps an empty type and a null data.
struct ReceivedRequest {
    std::size_t sequence = 0;
    ConnectionId connection = 0;
    Endpoint endpoint = Endpoint::Login;
    std::string type;
    Json::Value data;
    std::string text;
    Frame frame = Frame::Text;
};

struct ConnectionEvent {
    std::size_t sequence = 0;
    ConnectionId connection = 0;
    Endpoint endpoint = Endpoint::Login;
    bool opened = false;
};

// What the services saw, for tests: written on the service thread, read and
// awaited from any thread. Every wait is bounded by its timeout.
class Journal {
public:
    void recordRequest(ReceivedRequest request);
    void recordConnection(ConnectionEvent event);

    std::vector<ReceivedRequest> requests() const;
    std::vector<ConnectionEvent> connectionEvents() const;
    void clear();

    // The first request with this type (any type when empty) whose sequence is at least `from`.
    std::optional<ReceivedRequest> waitForRequest(const std::string& type, std::chrono::milliseconds timeout,
                                                  std::size_t from = 0) const;
    std::optional<ConnectionEvent> waitForConnection(Endpoint endpoint, bool opened, std::chrono::milliseconds timeout,
                                                     std::size_t from = 0) const;
    // The sequence number the next entry will get.
    std::size_t nextSequence() const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<ReceivedRequest> m_requests;
    std::vector<ConnectionEvent> m_connections;
    std::size_t m_sequence = 0;
};

}  // namespace services
