/*
 * Serves one WebSocket connection. It reads the HTTP upgrade within a 30-second limit, accepts it
 * with the WebSocket's ping timeouts, then keeps one read pending for each message in turn. Writes
 * go through m_queue one at a time, and close waits for the queue to empty. end runs once, after a
 * failed handshake, read or write or a drop, and reports ended. Pending handlers hold the session
 * through shared_from_this, so a shared_ptr must own it before start.
 */
#include "WsSession.h"

#include <boost/algorithm/string.hpp>

#include <vector>

namespace services {

namespace beast = boost::beast;
namespace http = boost::beast::http;
namespace websocket = boost::beast::websocket;

// Any endpoint other than Login is named "room".
const char* endpointName(Endpoint endpoint) { return endpoint == Endpoint::Login ? "login" : "room"; }

namespace {

bool offersSubprotocol(const http::request<http::string_body>& request) {
    auto offered = request[http::field::sec_websocket_protocol];
    std::vector<std::string> names;
    // The header may list several names separated by commas; "chat, subprotocol" splits and trims
    // to a match.
    boost::split(names, std::string(offered), boost::is_any_of(","));
    for (auto& name : names) {
        boost::trim(name);
        if (name == WsSession::kSubprotocol) return true;
    }
    return false;
}

}  // namespace

WsSession::WsSession(boost::asio::ip::tcp::socket socket, ConnectionId id, Events events)
    : m_ws(std::move(socket)), m_id(id), m_events(std::move(events)) {}

void WsSession::start() {
    beast::get_lowest_layer(m_ws).expires_after(std::chrono::seconds(30));
    http::async_read(m_ws.next_layer(), m_buffer, m_request,
                     [self = shared_from_this()](beast::error_code error, std::size_t) { self->onRequest(error); });
}

void WsSession::onRequest(beast::error_code error) {
    // A failed read or a plain HTTP request ends the session without any reply.
    if (error || !websocket::is_upgrade(m_request)) return end();
    // The 30-second limit covered only the HTTP request; from here the WebSocket timeouts apply.
    beast::get_lowest_layer(m_ws).expires_never();
    // An idle client is pinged rather than dropped; one that stops answering is dropped.
    auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeouts.keep_alive_pings = true;
    m_ws.set_option(timeouts);
    const bool echoProtocol = offersSubprotocol(m_request);
    m_ws.set_option(websocket::stream_base::decorator([echoProtocol](websocket::response_type& response) {
        response.set(http::field::server, "corvina_services");
        if (echoProtocol) response.set(http::field::sec_websocket_protocol, kSubprotocol);
    }));
    // A message over 8 MiB (8 << 20 bytes) fails the read, which ends the session.
    m_ws.read_message_max(kMaxMessageBytes);
    m_ws.async_accept(m_request,
                      [self = shared_from_this()](beast::error_code acceptError) { self->onAccept(acceptError); });
}

void WsSession::onAccept(beast::error_code error) {
    if (error) return end();
    // The session is open before the opened event, so a send from that handler is queued.
    m_open = true;
    if (m_events.opened) m_events.opened(m_id);
    readNext();
}

void WsSession::readNext() {
    m_ws.async_read(m_buffer, [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
        self->onRead(error, bytes);
    });
}

void WsSession::onRead(beast::error_code error, std::size_t) {
    if (error) return end();
    std::string text = beast::buffers_to_string(m_buffer.data());
    // The whole buffer is consumed so that the next message starts empty.
    m_buffer.consume(m_buffer.size());
    const Frame frame = m_ws.got_text() ? Frame::Text : Frame::Binary;
    if (m_events.message) m_events.message(m_id, std::move(text), frame);
    // The message handler may have dropped the session; in that case no further read is queued.
    if (!m_ended) readNext();
}

void WsSession::send(std::string bytes, Frame frame) {
    if (!m_open || m_closeWanted) return;
    m_queue.push_back({std::move(bytes), frame});
    // Only one async_write may be in flight; later messages wait in the queue until onWrite.
    if (!m_writing) writeNext();
}

void WsSession::writeNext() {
    if (m_queue.empty()) {
        m_writing = false;
        if (m_closeWanted) startClose();
        return;
    }
    m_writing = true;
    m_ws.text(m_queue.front().frame == Frame::Text);
    // The message stays at the front of the queue until the write completes, because the buffer
    // points into its bytes.
    m_ws.async_write(boost::asio::buffer(m_queue.front().bytes),
                     [self = shared_from_this()](beast::error_code error, std::size_t) { self->onWrite(error); });
}

void WsSession::onWrite(beast::error_code error) {
    m_writing = false;
    if (error || m_ended) {
        m_queue.clear();
        return end();
    }
    m_queue.pop_front();
    writeNext();
}

void WsSession::close() {
    if (!m_open || m_closeWanted) return;
    m_closeWanted = true;
    // During a write, the close handshake is left to writeNext, which starts it once the queue is
    // empty.
    if (!m_writing) startClose();
}

void WsSession::startClose() {
    if (m_closing || m_ended) return;
    m_closing = true;
    m_ws.async_close(websocket::close_code::normal, [self = shared_from_this()](beast::error_code) {
        // The pending read ends with the peer's close frame and calls end().
    });
}

void WsSession::drop() {
    beast::error_code ignored;
    beast::get_lowest_layer(m_ws).socket().shutdown(boost::asio::ip::tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(m_ws).socket().close(ignored);
    end();
}

void WsSession::end() {
    if (m_ended) return;
    m_ended = true;
    m_open = false;
    // A write in flight still reads the first message; its completion
    // empties the queue.
    if (!m_writing) m_queue.clear();
    if (m_events.ended) m_events.ended(m_id);
}

}  // namespace services
