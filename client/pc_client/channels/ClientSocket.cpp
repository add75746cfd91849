// Built as C++17: websocketpp 0.8.2 does not compile as C++20.
#include "channels/ClientSocket.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <websocketpp/client.hpp>
#include <websocketpp/config/asio_no_tls_client.hpp>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace {

using Endpoint = websocketpp::client<websocketpp::config::asio_client>;

// A peer that never answers our close frame keeps the loop (and whoever
// waits for it) no longer than this.
constexpr long kCloseHandshakeTimeoutMs = 1000;

// How often a held connection asks its owner whether to read again.
constexpr std::chrono::milliseconds kHoldPollPeriod{5};

// Shown by debuggers and /proc; tests count these threads.
constexpr char kLoopThreadName[] = "ws-client";

// One sink call. An exception from the owner's processing loses that one
// message or event, never the connection.
template <class Call>
void deliver(Call&& call) {
    try {
        call();
    } catch (...) {
    }
}

}  // namespace

// Owns the endpoint, its I/O service and the loop thread. Shared with the
// loop thread, so that a client destroyed from inside one of its own sink
// calls leaves the loop running over live objects until it returns.
class CClientSocket::Transport : public std::enable_shared_from_this<Transport> {
public:
    enum class State : unsigned char { Idle, Connecting, Open, Closed };

    bool start(const std::string& uri, ITCPCliSocketSink* sink);
    bool send(const std::string& text);
    void close();
    // Closes, then waits for the loop thread (or lets it finish on its own
    // when called from it).
    void finish();
    bool isOpen() const { return m_state.load() == State::Open; }

private:
    void runLoop();
    void handleOpen();
    void handleFail();
    void handleClose();
    void handleMessage(Endpoint::message_ptr message);
    // Reads again once the owner no longer holds reading back.
    void pollHold();
    void stopPerpetual();

    Endpoint m_endpoint;
    Endpoint::connection_ptr m_connection;
    ITCPCliSocketSink* m_sink = nullptr;
    std::atomic<State> m_state{State::Idle};
    std::atomic<bool> m_perpetual{false};
    // Loop thread only: reading is paused, and m_holdTimer polls the owner.
    bool m_held = false;
    std::unique_ptr<boost::asio::steady_timer> m_holdTimer;
    std::thread m_loop;
};

bool CClientSocket::Transport::start(const std::string& uri, ITCPCliSocketSink* sink) {
    if (m_state.load() != State::Idle) return false;
    m_sink = sink;
    // The access log would write every connect and close to stdout.
    m_endpoint.clear_access_channels(websocketpp::log::alevel::all);
    m_endpoint.set_max_message_size(CClientSocket::kMaxMessageBytes);

    websocketpp::lib::error_code error;
    m_endpoint.init_asio(error);
    if (error) {
        m_state = State::Closed;
        return false;
    }
    m_holdTimer = std::make_unique<boost::asio::steady_timer>(m_endpoint.get_io_service());
    m_endpoint.set_open_handler([this](websocketpp::connection_hdl) { handleOpen(); });
    m_endpoint.set_fail_handler([this](websocketpp::connection_hdl) { handleFail(); });
    m_endpoint.set_close_handler([this](websocketpp::connection_hdl) { handleClose(); });
    m_endpoint.set_message_handler(
        [this](websocketpp::connection_hdl, Endpoint::message_ptr message) { handleMessage(std::move(message)); });

    Endpoint::connection_ptr connection = m_endpoint.get_connection(uri, error);
    if (error || !connection) {
        m_state = State::Closed;
        return false;
    }
    connection->add_subprotocol("subprotocol", error);
    connection->set_close_handshake_timeout(kCloseHandshakeTimeoutMs);
    m_connection = connection;

    m_endpoint.start_perpetual();
    m_perpetual = true;
    m_state = State::Connecting;
    m_endpoint.connect(connection);
    m_loop = std::thread([self = shared_from_this()] { self->runLoop(); });
    return true;
}

bool CClientSocket::Transport::send(const std::string& text) {
    if (m_state.load() != State::Open) return false;
    // A close in flight makes the library refuse the message.
    return !m_connection->send(std::string(text.c_str()), websocketpp::frame::opcode::text);
}

void CClientSocket::Transport::close() {
    State state = m_state.load();
    while ((state == State::Connecting || state == State::Open) &&
           !m_state.compare_exchange_weak(state, State::Closed)) {
    }
    if (state == State::Open) {
        // The connection belongs to the loop thread, which may be running
        // its handlers right now: the close frame is written from there. The
        // loop thread holds this object until it ends.
        boost::asio::post(m_endpoint.get_io_service(), [this] {
            websocketpp::lib::error_code ignored;
            m_connection->close(websocketpp::close::status::normal, "", ignored);
        });
        // The loop ends once the close handshake is over.
        stopPerpetual();
    } else if (state == State::Connecting) {
        stopPerpetual();
        m_endpoint.stop();
    }
}

void CClientSocket::Transport::finish() {
    close();
    if (!m_loop.joinable()) return;
    if (m_loop.get_id() == std::this_thread::get_id())
        m_loop.detach();
    else
        m_loop.join();
}

void CClientSocket::Transport::runLoop() {
    pthread_setname_np(pthread_self(), kLoopThreadName);
    try {
        m_endpoint.run();
    } catch (...) {
        // The loop is gone: nothing more can be sent or received.
        if (m_state.exchange(State::Closed) == State::Open) deliver([this] { m_sink->onClose(true); });
    }
}

void CClientSocket::Transport::handleOpen() {
    State expected = State::Connecting;
    if (m_state.compare_exchange_strong(expected, State::Open)) deliver([this] { m_sink->onOpen(); });
}

void CClientSocket::Transport::handleFail() {
    State expected = State::Connecting;
    const bool wasConnecting = m_state.compare_exchange_strong(expected, State::Closed);
    // A failed attempt is final: let the loop end.
    stopPerpetual();
    if (wasConnecting) deliver([this] { m_sink->onFail(); });
}

void CClientSocket::Transport::handleClose() {
    const bool wasOpen = m_state.exchange(State::Closed) == State::Open;
    stopPerpetual();
    if (wasOpen) deliver([this] { m_sink->onClose(true); });
}

void CClientSocket::Transport::handleMessage(Endpoint::message_ptr message) {
    if (m_state.load() != State::Open) return;
    // Text and binary messages alike, up to the first NUL byte.
    std::string text(message->get_payload().c_str());
    deliver([this, &text] { m_sink->onMessage(std::move(text)); });
    if (m_held || !m_sink->holdReading() || m_state.load() != State::Open) return;
    // What is left of the current read buffer is still delivered; the next
    // read waits.
    if (m_connection->pause_reading()) return;
    m_held = true;
    pollHold();
}

void CClientSocket::Transport::pollHold() {
    m_holdTimer->expires_after(kHoldPollPeriod);
    m_holdTimer->async_wait([this](const boost::system::error_code& error) {
        if (error || m_state.load() != State::Open) return;
        if (m_sink->holdReading()) {
            pollHold();
            return;
        }
        m_held = false;
        m_connection->resume_reading();
    });
}

void CClientSocket::Transport::stopPerpetual() {
    if (m_perpetual.exchange(false)) m_endpoint.stop_perpetual();
}

CClientSocket::CClientSocket() : m_transport(std::make_shared<Transport>()) {}

CClientSocket::~CClientSocket() { m_transport->finish(); }

void CClientSocket::onClose(bool keepClient) {
    if (m_pSink) m_pSink->onClose(keepClient);
}

void CClientSocket::onMessage(std::string text) {
    if (m_pSink) m_pSink->onMessage(std::move(text));
}

bool CClientSocket::holdReading() { return m_pSink && m_pSink->holdReading(); }

void CClientSocket::close() { m_transport->close(); }

bool CClientSocket::connect(std::string uri) {
    if (!m_pSink) return false;
    return m_transport->start(uri, m_pSink);
}

bool CClientSocket::send(std::string text) { return m_transport->send(text); }

void CClientSocket::setSink(ITCPCliSocketSink* sink) { m_pSink = sink; }

bool CClientSocket::isOpen() const { return m_transport->isOpen(); }

extern "C" CClientSocket* CreateClientSocket() { return new CClientSocket(); }
