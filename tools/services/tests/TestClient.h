#pragma once

// Boost 1.74's Asio uses std::exchange in C++20 mode without including <utility>.
#include <utility>

#include "Envelope.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace services::testing {

constexpr std::chrono::milliseconds kWait{5000};
// How long a test waits to be sure that nothing arrives.
constexpr std::chrono::milliseconds kQuiet{300};

// A small WebSocket client for tests: reads on a thread of its own and keeps
// every message it receives; every wait is bounded.
class TestClient {
public:
    TestClient();
    ~TestClient();
    TestClient(const TestClient&) = delete;
    TestClient& operator=(const TestClient&) = delete;

    bool connect(unsigned short port, bool offerSubprotocol = true);
    std::string acceptedSubprotocol() const { return m_subprotocol; }

    bool send(const std::string& type, const Json::Value& data);
    bool sendText(const std::string& text);

    // The next message not yet taken, as text.
    std::optional<std::string> nextText(std::chrono::milliseconds timeout = kWait);
    std::optional<Envelope> next(std::chrono::milliseconds timeout = kWait);
    // The first message not yet taken with this type; messages before it are taken too.
    std::optional<Envelope> waitFor(const std::string& type, std::chrono::milliseconds timeout = kWait);
    // True when no message of this type arrives within the timeout.
    bool staysQuiet(const std::string& type, std::chrono::milliseconds timeout = kQuiet);

    bool waitClosed(std::chrono::milliseconds timeout = kWait);
    void close();

private:
    void readNext();
    void writeNext();

    boost::asio::io_context m_io;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_work;
    boost::beast::websocket::stream<boost::beast::tcp_stream> m_ws;
    boost::beast::flat_buffer m_buffer;
    std::deque<std::string> m_writes;
    std::thread m_thread;
    std::string m_subprotocol;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_received;
    bool m_closed = false;
    std::size_t m_written = 0;
};

}  // namespace services::testing
