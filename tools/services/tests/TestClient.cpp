/*
 * Implements the test WebSocket client on one io_context. connect runs the context on the calling
 * thread until the TCP connect and handshake finish or kWait passes, then queues the first read
 * and gives the context to a thread of its own; after that all socket work is posted to that
 * thread. Received messages collect in m_received, and writes are queued in m_writes and sent one
 * at a time. Both sides change shared state under m_mutex and notify m_changed, which the test
 * thread's bounded waits use.
 */
#include "TestClient.h"

#include <future>

namespace services::testing {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;

// The work guard keeps run() from returning when no handler is pending, so the client thread lives
// between reads and writes.
TestClient::TestClient() : m_work(net::make_work_guard(m_io)), m_ws(m_io) {}

TestClient::~TestClient() {
    // The socket is closed on the client thread, and releasing the guard lets run() return so the
    // join below ends.
    net::post(m_io, [this] {
        beast::error_code ignored;
        beast::get_lowest_layer(m_ws).socket().close(ignored);
        m_work.reset();
    });
    if (m_thread.joinable()) m_thread.join();
}

bool TestClient::connect(unsigned short port, bool offerSubprotocol) {
    const net::ip::tcp::endpoint where(net::ip::make_address("127.0.0.1"), port);
    bool done = false;
    beast::error_code result;
    websocket::response_type response;
    // The expiry covers both the TCP connect and the handshake; it is cleared once they are done.
    beast::get_lowest_layer(m_ws).expires_after(kWait);
    if (offerSubprotocol)
        m_ws.set_option(websocket::stream_base::decorator(
            [](websocket::request_type& request) { request.set(http::field::sec_websocket_protocol, "subprotocol"); }));
    beast::get_lowest_layer(m_ws).async_connect(where, [&](beast::error_code error) {
        if (error) {
            result = error;
            done = true;
            return;
        }
        m_ws.async_handshake(response, "127.0.0.1:" + std::to_string(port), "/", [&](beast::error_code handshake) {
            result = handshake;
            done = true;
        });
    });
    const auto deadline = std::chrono::steady_clock::now() + kWait;
    while (!done && std::chrono::steady_clock::now() < deadline) m_io.run_one_until(deadline);
    if (!done || result) return false;
    m_subprotocol = std::string(response[http::field::sec_websocket_protocol]);
    beast::get_lowest_layer(m_ws).expires_never();
    // Clears any stopped state left by the loop above, so run() on the new thread works.
    m_io.restart();
    // The first read is queued before the thread starts, so run() has work from the start.
    readNext();
    m_thread = std::thread([this] { m_io.run(); });
    return true;
}

void TestClient::readNext() {
    m_ws.async_read(m_buffer, [this](beast::error_code error, std::size_t) {
        std::lock_guard lock(m_mutex);
        if (error) {
            m_closed = true;
        } else {
            // The whole buffer holds one complete message; it is copied and then emptied for the
            // next read.
            m_received.push_back(beast::buffers_to_string(m_buffer.data()));
            m_buffer.consume(m_buffer.size());
        }
        m_changed.notify_all();
        // After an error no further read is queued; m_closed stays true.
        if (!error) net::post(m_io, [this] { readNext(); });
    });
}

bool TestClient::send(const std::string& type, const Json::Value& data) { return sendText(writeEnvelope(type, data)); }

bool TestClient::sendText(const std::string& text) {
    std::size_t target = 0;
    {
        std::lock_guard lock(m_mutex);
        // Refuses when the connection has closed or connect never started the client thread.
        if (m_closed || !m_thread.joinable()) return false;
    }
    std::promise<std::size_t> queued;
    net::post(m_io, [this, text, &queued] {
        m_writes.push_back(text);
        // The promise reports the message's place in the count of all writes: with 3 written and
        // this the second one queued, the target is 5.
        queued.set_value(m_written + m_writes.size());
        // A new write starts only when the queue was empty; otherwise the completion chain in
        // writeNext sends it, since Beast allows one outstanding write per stream.
        if (m_writes.size() == 1) writeNext();
    });
    auto position = queued.get_future();
    if (position.wait_for(kWait) != std::future_status::ready) return false;
    target = position.get();
    std::unique_lock lock(m_mutex);
    // Returns true only if the write count reached the target; a close before that gives false.
    return m_changed.wait_for(lock, kWait, [&] { return m_written >= target || m_closed; }) && m_written >= target;
}

void TestClient::writeNext() {
    m_ws.text(true);
    m_ws.async_write(net::buffer(m_writes.front()), [this](beast::error_code error, std::size_t) {
        {
            std::lock_guard lock(m_mutex);
            if (error)
                m_closed = true;
            else
                ++m_written;
        }
        m_changed.notify_all();
        // The front is popped only after completion, because the write buffer points into that
        // string.
        m_writes.pop_front();
        if (!error && !m_writes.empty()) writeNext();
    });
}

std::optional<std::string> TestClient::nextText(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    if (!m_changed.wait_for(lock, timeout, [&] { return !m_received.empty(); })) return std::nullopt;
    std::string text = std::move(m_received.front());
    m_received.pop_front();
    return text;
}

std::optional<Envelope> TestClient::next(std::chrono::milliseconds timeout) {
    auto text = nextText(timeout);
    if (!text) return std::nullopt;
    return parseEnvelope(*text);
}

std::optional<Envelope> TestClient::waitFor(const std::string& type, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        auto text = nextText(left);
        if (!text) return std::nullopt;
        auto envelope = parseEnvelope(*text);
        // Messages of other types, and text that does not parse, are discarded on the way.
        if (envelope && envelope->type == type) return envelope;
    }
}

bool TestClient::staysQuiet(const std::string& type, std::chrono::milliseconds timeout) {
    // Messages seen while waiting are consumed, not kept.
    return !waitFor(type, timeout);
}

bool TestClient::waitClosed(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_closed; });
}

void TestClient::close() {
    // Sends a normal close; the pending read then ends with an error that sets m_closed, which
    // waitClosed watches for.
    net::post(m_io, [this] { m_ws.async_close(websocket::close_code::normal, [](beast::error_code) {}); });
    waitClosed();
}

}  // namespace services::testing
