#pragma once

#include "Connection.h"

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace services {

// The server end of one WebSocket connection. Runs on its io_context's one
// thread: every member is called there.
class WsSession : public std::enable_shared_from_this<WsSession> {
public:
    struct Events {
        std::function<void(ConnectionId)> opened;
        std::function<void(ConnectionId, std::string, Frame)> message;
        std::function<void(ConnectionId)> ended;
    };

    static constexpr const char* kSubprotocol = "subprotocol";
    static constexpr std::size_t kMaxMessageBytes = 8u << 20;

    WsSession(boost::asio::ip::tcp::socket socket, ConnectionId id, Events events);

    void start();
    void send(std::string bytes, Frame frame);
    // Close handshake with status 1000 once queued messages are out.
    void close();
    // Drops the TCP connection without a close handshake.
    void drop();

    ConnectionId id() const { return m_id; }
    bool isOpen() const { return m_open; }

private:
    void onRequest(boost::beast::error_code error);
    void onAccept(boost::beast::error_code error);
    void readNext();
    void onRead(boost::beast::error_code error, std::size_t bytes);
    void writeNext();
    void onWrite(boost::beast::error_code error);
    void startClose();
    void end();

    struct Outgoing {
        std::string bytes;
        Frame frame;
    };

    boost::beast::websocket::stream<boost::beast::tcp_stream> m_ws;
    boost::beast::flat_buffer m_buffer;
    boost::beast::http::request<boost::beast::http::string_body> m_request;
    std::deque<Outgoing> m_queue;
    ConnectionId m_id;
    Events m_events;
    bool m_open = false;
    bool m_writing = false;
    bool m_closeWanted = false;
    bool m_closing = false;
    bool m_ended = false;
};

}  // namespace services
