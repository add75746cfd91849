#pragma once

// Boost 1.74's Asio uses std::exchange in C++20 mode without including <utility>.
#include <utility>

#include "Connection.h"

#include <boost/asio.hpp>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace services {

class WsSession;

// One WebSocket listener on 127.0.0.1 with its open connections. Lives on
// the io_context's one thread: every member but the constructor is called there.
class WsEndpoint {
public:
    struct Handlers {
        std::function<void(ConnectionId)> opened;
        std::function<void(ConnectionId, std::string, Frame)> message;
        std::function<void(ConnectionId)> closed;
    };

    WsEndpoint(boost::asio::io_context& io, std::atomic<ConnectionId>& ids, Handlers handlers);

    // Binds the loopback address; port 0 takes a free port. Returns the port; throws on failure.
    unsigned short listen(unsigned short port);
    void stop();

    void send(ConnectionId id, std::string bytes, Frame frame);
    void close(ConnectionId id);
    void drop(ConnectionId id);
    bool holds(ConnectionId id) const;
    std::vector<ConnectionId> connections() const;

private:
    void acceptNext();
    void onSessionEnded(ConnectionId id);

    boost::asio::io_context& m_io;
    boost::asio::ip::tcp::acceptor m_acceptor;
    std::atomic<ConnectionId>& m_ids;
    Handlers m_handlers;
    std::map<ConnectionId, std::shared_ptr<WsSession>> m_sessions;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace services
