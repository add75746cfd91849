/*
 * Serves scripted WebSocket connections on the loopback interface for client tests, with one I/O
 * thread running all the asynchronous work. The acceptor hands each socket to a Session. The
 * session reads the HTTP upgrade request, records the offered subprotocols and completes the
 * handshake. It then appears in the peer's ready queue for nextSession. Test threads reach a
 * session only through mutex-guarded state: receive waits on messages appended by the read loop,
 * while sends, closes and drops are posted to the I/O thread, where writes leave one at a time
 * from a queue.
 */
#include "LoopbackPeer.h"

#include "HangGuard.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/websocket/stream.hpp>

#include <functional>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = boost::beast::websocket;
namespace http = boost::beast::http;
using tcp = asio::ip::tcp;

// Everything but the queues below runs on the peer's I/O thread.
class LoopbackPeer::Session : public PeerSession, public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, LoopbackPeer& peer) : m_ws(std::move(socket)), m_peer(peer) {}

    // The upgrade request is read as plain HTTP first, so its subprotocol header can be recorded
    // and answered before async_accept.
    void start() {
        http::async_read(m_ws.next_layer(), m_buffer, m_request,
                         [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRequest(error); });
    }

    std::string offeredSubprotocols() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_offered;
    }

    std::optional<PeerMessage> receive() override {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Waits for a message or the end, up to the hang guard. Messages queued before the end are
        // still handed out; nullopt comes only once the queue is empty.
        if (!WaitWithGuard(m_changed, lock, [this] { return !m_received.empty() || m_ended; })) return std::nullopt;
        if (m_received.empty()) return std::nullopt;
        PeerMessage message = std::move(m_received.front());
        m_received.pop_front();
        return message;
    }

    websocket::close_reason closeReason() const override {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_closeReason;
    }

    void sendText(std::string text) override { queue({std::move(text), false, false, {}}); }
    void sendBinary(std::string bytes) override { queue({std::move(bytes), true, false, {}}); }
    void close(websocket::close_code code) override { queue({{}, false, true, code}); }

    // Closing the TCP socket on the I/O thread ends the connection with no close frame. Any
    // pending read then fails and calls end().
    void drop() override {
        asio::post(m_ws.get_executor(), [self = shared_from_this()] {
            beast::error_code ignored;
            beast::get_lowest_layer(self->m_ws).close(ignored);
        });
    }

private:
    struct Outgoing {
        std::string payload;
        bool binary;
        bool close;
        websocket::close_code code;
    };

    // A failed request read ends the session before it is published, so nextSession never returns
    // it.
    void onRequest(beast::error_code error) {
        if (error) return end();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_offered = std::string(m_request[http::field::sec_websocket_protocol]);
        }
        // The response names a subprotocol only when the client offered one, and then always names
        // "subprotocol", whatever was offered.
        const bool offered = !m_request[http::field::sec_websocket_protocol].empty();
        m_ws.set_option(websocket::stream_base::decorator([offered](websocket::response_type& response) {
            if (offered) response.set(http::field::sec_websocket_protocol, "subprotocol");
        }));
        // Caps an incoming message at 8 * 1024 * 1024 = 8388608 bytes. A larger one fails the read
        // and ends the session.
        m_ws.read_message_max(8 * 1024 * 1024);
        m_ws.async_accept(m_request, [self = shared_from_this()](beast::error_code acceptError) {
            if (acceptError) return self->end();
            {
                std::lock_guard<std::mutex> lock(self->m_peer.m_mutex);
                self->m_peer.m_ready.push_back(self);
            }
            self->m_peer.m_changed.notify_all();
            // In Deaf mode no read starts, so incoming data, close frames included, is never read
            // or answered.
            if (self->m_peer.m_mode != Mode::Deaf) self->readNext();
        });
    }

    void readNext() {
        // Only one read is outstanding at a time. Each completion queues the message with its
        // binary flag, empties the buffer and starts the next read, until an error, a close
        // included, ends the loop.
        m_ws.async_read(m_readBuffer, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return self->end();
            {
                std::lock_guard<std::mutex> lock(self->m_mutex);
                self->m_received.push_back(
                    {beast::buffers_to_string(self->m_readBuffer.data()), self->m_ws.got_binary()});
            }
            self->m_readBuffer.consume(self->m_readBuffer.size());
            self->m_changed.notify_all();
            self->readNext();
        });
    }

    // Keeps the stream's close reason, whose code is 0 when no close frame came, then wakes any
    // receive that is waiting.
    void end() {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ended = true;
            m_closeReason = m_ws.reason();
        }
        m_changed.notify_all();
    }

    // Runs on the I/O thread, so m_outgoing needs no lock. A write starts only when the queue was
    // empty; otherwise the running write's completion picks the item up.
    void queue(Outgoing outgoing) {
        asio::post(m_ws.get_executor(), [self = shared_from_this(), outgoing = std::move(outgoing)]() mutable {
            self->m_outgoing.push_back(std::move(outgoing));
            if (self->m_outgoing.size() == 1) self->writeNext();
        });
    }

    // The finished item is popped whatever the error, then the next starts. The front item stays
    // queued during its write, so its payload buffer stays valid.
    void writeNext() {
        if (m_outgoing.empty()) return;
        Outgoing& next = m_outgoing.front();
        auto done = [self = shared_from_this()](beast::error_code, std::size_t = 0) {
            self->m_outgoing.pop_front();
            self->writeNext();
        };
        if (next.close) {
            m_ws.async_close(next.code, done);
            return;
        }
        m_ws.binary(next.binary);
        m_ws.async_write(asio::buffer(next.payload), done);
    }

    websocket::stream<tcp::socket> m_ws;
    LoopbackPeer& m_peer;
    beast::flat_buffer m_buffer;
    beast::flat_buffer m_readBuffer;
    http::request<http::string_body> m_request;
    std::deque<Outgoing> m_outgoing;

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::string m_offered;
    std::deque<PeerMessage> m_received;
    bool m_ended = false;
    websocket::close_reason m_closeReason;
};

// Port 0 lets the system pick a free port, read back at once. In Silent mode nothing is accepted,
// so clients wait in their handshake.
LoopbackPeer::LoopbackPeer(Mode mode)
    : m_mode(mode), m_acceptor(m_io, tcp::endpoint(asio::ip::address_v4::loopback(), 0)) {
    m_port = m_acceptor.local_endpoint().port();
    if (mode != Mode::Silent) acceptNext();
    // The work guard keeps run() from returning while nothing is pending, so the thread lives
    // until the destructor stops the context.
    m_thread = std::thread([this] {
        auto work = asio::make_work_guard(m_io);
        m_io.run();
    });
}

// Stopping first makes run() return, so the join cannot wait forever.
LoopbackPeer::~LoopbackPeer() {
    m_io.stop();
    m_thread.join();
}

std::string LoopbackPeer::url() const { return "ws://127.0.0.1:" + std::to_string(m_port); }

std::shared_ptr<PeerSession> LoopbackPeer::nextSession() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // Sessions are handed out in the order their handshakes completed.
    if (!WaitWithGuard(m_changed, lock, [this] { return !m_ready.empty(); })) return nullptr;
    std::shared_ptr<PeerSession> session = m_ready.front();
    m_ready.pop_front();
    return session;
}

void LoopbackPeer::acceptNext() {
    m_acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
        // An accept error ends the accept loop; no further connections are taken.
        if (error) return;
        std::make_shared<Session>(std::move(socket), *this)->start();
        acceptNext();
    });
}

// The acceptor is destroyed on return, so the returned port was free and is no longer listened on.
unsigned short ClosedLoopbackPort() {
    asio::io_context io;
    tcp::acceptor acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), 0));
    return acceptor.local_endpoint().port();
}
