// A scripted WebSocket service on 127.0.0.1 at a free port, for tests of the
// client: it records what arrives and sends, closes or drops on request.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/websocket/rfc6455.hpp>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

struct PeerMessage {
    std::string text;
    bool binary = false;
};

class PeerSession {
public:
    virtual ~PeerSession() = default;
    // The client's Sec-WebSocket-Protocol request header ("" when absent).
    virtual std::string offeredSubprotocols() const = 0;
    // The next message from the client; nullopt once the connection ended
    // (or when nothing arrives within the hang guard).
    virtual std::optional<PeerMessage> receive() = 0;
    // After receive() returned nullopt: the client's close frame (code 0 when
    // the connection ended without one).
    virtual boost::beast::websocket::close_reason closeReason() const = 0;
    virtual void sendText(std::string text) = 0;
    virtual void sendBinary(std::string bytes) = 0;
    // Close handshake with this code; queued behind earlier sends.
    virtual void close(boost::beast::websocket::close_code code) = 0;
    // Ends the TCP connection without a close frame.
    virtual void drop() = 0;
};

class LoopbackPeer {
public:
    enum class Mode {
        Accept,  // completes every opening handshake
        Silent,  // listens, but never answers: attempts stay in their handshake
        Deaf,    // completes the handshake, then reads nothing (close frames go unanswered)
    };

    explicit LoopbackPeer(Mode mode = Mode::Accept);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    unsigned short port() const { return m_port; }
    std::string url() const;
    // The next connection whose handshake completed (null past the hang guard).
    std::shared_ptr<PeerSession> nextSession();

private:
    class Session;
    void acceptNext();

    Mode m_mode;

    boost::asio::io_context m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    unsigned short m_port = 0;
    std::thread m_thread;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::shared_ptr<Session>> m_ready;
};

// A port on 127.0.0.1 that nothing listens on.
unsigned short ClosedLoopbackPort();
