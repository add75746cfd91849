/*
 * Accepts TCP connections on the loopback address and wraps each in a WsSession, kept in
 * m_sessions under an id from the shared counter m_ids. Session events are passed on to the
 * Handlers; ended first removes the session from the map and then calls closed. Each callback
 * holds a copy of m_alive, which stop sets false, so after stop no accept or session event reaches
 * the endpoint.
 */
#include "WsEndpoint.h"

#include "WsSession.h"

namespace services {

namespace net = boost::asio;
using tcp = boost::asio::ip::tcp;

WsEndpoint::WsEndpoint(net::io_context& io, std::atomic<ConnectionId>& ids, Handlers handlers)
    : m_io(io), m_acceptor(io), m_ids(ids), m_handlers(std::move(handlers)) {}

unsigned short WsEndpoint::listen(unsigned short port) {
    const tcp::endpoint where(net::ip::make_address("127.0.0.1"), port);
    m_acceptor.open(where.protocol());
    m_acceptor.set_option(net::socket_base::reuse_address(true));
    m_acceptor.bind(where);
    m_acceptor.listen(net::socket_base::max_listen_connections);
    // The first accept is queued before returning; with port 0, local_endpoint gives the port the
    // system chose.
    acceptNext();
    return m_acceptor.local_endpoint().port();
}

void WsEndpoint::acceptNext() {
    m_acceptor.async_accept(
        net::make_strand(m_io), [this, alive = m_alive](boost::system::error_code error, tcp::socket socket) {
            // operation_aborted comes from closing the acceptor. Any other error still queues the
            // next accept, so one failed accept does not end listening.
            if (!*alive || error == net::error::operation_aborted) return;
            if (!error) {
                // The counter may be shared with other endpoints, so ids stay distinct across
                // them.
                const ConnectionId id = ++m_ids;
                WsSession::Events events;
                events.opened = [this, alive](ConnectionId opened) {
                    if (*alive && m_handlers.opened) m_handlers.opened(opened);
                };
                events.message = [this, alive](ConnectionId from, std::string text, Frame frame) {
                    if (*alive && m_handlers.message) m_handlers.message(from, std::move(text), frame);
                };
                events.ended = [this, alive](ConnectionId ended) {
                    if (*alive) onSessionEnded(ended);
                };
                auto session = std::make_shared<WsSession>(std::move(socket), id, std::move(events));
                // The session is in the map before its handshake ends, so holds and connections
                // check isOpen.
                m_sessions.emplace(id, session);
                session->start();
            }
            acceptNext();
        });
}

void WsEndpoint::onSessionEnded(ConnectionId id) {
    auto found = m_sessions.find(id);
    if (found == m_sessions.end()) return;
    m_sessions.erase(found);
    // A session that is not in the map, such as one taken out by stop, gets no closed call.
    if (m_handlers.closed) m_handlers.closed(id);
}

void WsEndpoint::stop() {
    *m_alive = false;
    boost::system::error_code ignored;
    m_acceptor.close(ignored);
    // The map is emptied before the drops and *m_alive is already false, so the sessions' ended
    // events call no closed handler.
    auto sessions = std::move(m_sessions);
    m_sessions.clear();
    for (auto& [id, session] : sessions) session->drop();
}

void WsEndpoint::send(ConnectionId id, std::string bytes, Frame frame) {
    auto found = m_sessions.find(id);
    if (found != m_sessions.end()) found->second->send(std::move(bytes), frame);
}

void WsEndpoint::close(ConnectionId id) {
    auto found = m_sessions.find(id);
    if (found != m_sessions.end()) found->second->close();
}

void WsEndpoint::drop(ConnectionId id) {
    auto found = m_sessions.find(id);
    if (found != m_sessions.end()) found->second->drop();
}

bool WsEndpoint::holds(ConnectionId id) const {
    auto found = m_sessions.find(id);
    return found != m_sessions.end() && found->second->isOpen();
}

std::vector<ConnectionId> WsEndpoint::connections() const {
    std::vector<ConnectionId> open;
    for (const auto& [id, session] : m_sessions)
        if (session->isOpen()) open.push_back(id);
    return open;
}

}  // namespace services
