/*
 * Runs the login and room services on one asio thread. The constructor loads the world and builds
 * the services and the three endpoints; start opens the ports and starts the thread that runs the
 * io_context. Each login or room frame is parsed, recorded in the journal and handed to its
 * service with a RuledOutbox chosen by the request's type, so a reply rule can pass, delay or drop
 * every message that request produces. Messages sent outside a request, such as a sign-in
 * elsewhere or a room push, go through the host's own Outbox without any rule. stop posts the
 * shutdown onto the service thread and then joins it.
 */
#include "ServiceHost.h"

#include "Envelope.h"

#include <iostream>
#include <random>

namespace services {

namespace net = boost::asio;

namespace {

// World text given inline wins over the world file; both paths get the web URL.
DemoWorld loadWorld(const ServicesOptions& options) {
    if (!options.worldText.empty()) return DemoWorld::parse(options.worldText, options.webUrl);
    return DemoWorld::load(options.worldFile, options.webUrl);
}

// A seed of 0 lets the random device pick one, so runs differ; any other seed gives the room
// service the same random sequence each time.
std::uint32_t seedOf(const ServicesOptions& options) { return options.seed ? options.seed : std::random_device{}(); }

}  // namespace

// Sends a service's message under the rule of the request being handled.
class ServiceHost::RuledOutbox final : public Outbox {
public:
    // The rule is taken once, when the request arrives, and it then governs every message the
    // handler sends through this outbox.
    RuledOutbox(ServiceHost& host, ReplyRule rule) : m_host(host), m_rule(rule) {}

    // Drop discards the message. Delay writes the envelope now and sends it after rule.delay,
    // skipping the verbose log. Anything else goes out at once through the host.
    void send(ConnectionId to, const std::string& type, const Json::Value& data) override {
        if (m_rule.action == ReplyRule::Action::Drop) return;
        if (m_rule.action == ReplyRule::Action::Delay)
            return m_host.sendLater(to, writeEnvelope(type, data), m_rule.delay);
        m_host.send(to, type, data);
    }

private:
    ServiceHost& m_host;
    ReplyRule m_rule;
};

// Members initialise in header order: m_options is moved in first, so loadWorld and seedOf read
// the stored copy, and m_world exists before the services that take it by reference.
ServiceHost::ServiceHost(ServicesOptions options)
    : m_options(std::move(options)),
      m_world(loadWorld(m_options)),
      m_login(m_world),
      m_rooms(m_world, seedOf(m_options)),
      m_control(*this),
      m_loginEndpoint(m_io, m_ids, handlersFor(Endpoint::Login)),
      m_roomEndpoint(m_io, m_ids, handlersFor(Endpoint::Room)),
      m_controlEndpoint(m_io, m_ids, controlHandlers()),
      m_demo(m_io, m_world, m_rooms, *this, m_options.liveInterval) {
    // A second sign-in seen by the login service puts out that account's room connection, sent
    // through the host itself, so no reply rule applies.
    m_login.onSignedInElsewhere([this](int userid) { m_rooms.signedInElsewhere(userid, *this); });
}

// Stopping first means no posted work or timer runs while members are being destroyed.
ServiceHost::~ServiceHost() { stop(); }

// listen's result is kept as the port in use. The control endpoint listens only when a control
// port is set; otherwise controlPort() stays 0. The thread starts last, after the endpoints and
// the demo are set up.
void ServiceHost::start() {
    m_loginPort = m_loginEndpoint.listen(m_options.loginPort);
    m_roomPort = m_roomEndpoint.listen(m_options.roomPort);
    if (m_options.controlPort) m_controlPort = m_controlEndpoint.listen(*m_options.controlPort);
    if (m_options.liveDemo) m_demo.start();
    m_thread = std::thread([this] { m_io.run(); });
}

void ServiceHost::stop() {
    // Without a joinable thread the host never started or has already stopped, so a second stop,
    // or the one in the destructor, does nothing.
    if (!m_thread.joinable()) return;
    // The shutdown runs on the service thread so the demo, timers and endpoints are touched only
    // there. Cancelled timers wake with an error and send nothing.
    net::post(m_io, [this] {
        m_demo.stop();
        for (auto& timer : m_delayed) timer.second->cancel();
        m_loginEndpoint.stop();
        m_roomEndpoint.stop();
        m_controlEndpoint.stop();
        m_io.stop();
    });
    m_thread.join();
}

void ServiceHost::post(std::function<void()> work) { net::post(m_io, std::move(work)); }

// Connection ids come from one counter shared by the endpoints, so holds() alone tells which
// endpoint owns the id.
void ServiceHost::sendNow(ConnectionId to, std::string bytes, Frame frame) {
    if (m_loginEndpoint.holds(to))
        m_loginEndpoint.send(to, std::move(bytes), frame);
    else
        m_roomEndpoint.send(to, std::move(bytes), frame);
}

// Graceful closes the connection; otherwise it is dropped. Only the login and room endpoints are
// searched.
void ServiceHost::close(ConnectionId id, bool graceful) {
    for (WsEndpoint* endpoint : {&m_loginEndpoint, &m_roomEndpoint}) {
        if (endpoint->holds(id)) graceful ? endpoint->close(id) : endpoint->drop(id);
    }
}

// A push to an unknown room does nothing.
void ServiceHost::pushToRoom(int roomid, const std::string& type, const Json::Value& data) {
    if (Room* room = m_world.findRoom(roomid)) m_rooms.sendToRoom(*room, type, data, *this);
}

std::vector<ConnectionId> ServiceHost::connections(Endpoint endpoint) {
    return endpoint == Endpoint::Login ? m_loginEndpoint.connections() : m_roomEndpoint.connections();
}

// Accounts and rooms are keyed by their id as a string. The empty arrays are set up front so a
// room with nobody present or no seats shows [] rather than missing keys; "mics" appears only when
// someone is present.
Json::Value ServiceHost::snapshot() {
    Json::Value state(Json::objectValue);
    for (const auto& [userid, account] : m_world.accounts) {
        Json::Value& entry = state["accounts"][std::to_string(userid)];
        entry["usermoney"] = Json::Int64(account.usermoney);
        entry["userminute"] = Json::Int64(account.userminute);
        entry["uservalue"] = Json::Int64(account.uservalue);
        entry["username"] = account.username;
    }
    for (const auto& [roomid, room] : m_world.rooms) {
        Json::Value& entry = state["rooms"][std::to_string(roomid)];
        entry["roomname"] = room.roomname;
        entry["present"] = Json::Value(Json::arrayValue);
        for (const auto& [userid, presence] : room.present) {
            entry["present"].append(userid);
            Json::Value& mic = entry["mics"][std::to_string(userid)];
            mic["micstatus"] = presence.micstatus;
            mic["micorders"] = presence.micorders;
            mic["openaudio"] = presence.openaudio;
            mic["openvideo"] = presence.openvideo;
        }
        entry["seats"] = Json::Value(Json::arrayValue);
        for (int seat : room.seats) entry["seats"].append(seat);
        entry["linked"] = Json::Value(Json::arrayValue);
        for (int seat : room.linked) entry["linked"].append(seat);
        entry["queue"] = Json::Value(Json::arrayValue);
        for (int userid : room.queue) entry["queue"].append(userid);
    }
    return state;
}

void ServiceHost::send(ConnectionId to, const std::string& type, const Json::Value& data) {
    if (m_options.verbose) std::clog << "-> #" << to << ' ' << type << '\n';
    sendNow(to, writeEnvelope(type, data), Frame::Text);
}

// Each delayed send gets a new key, and m_delayed holds its timer until the handler erases it. A
// timer cancelled by stop reports an error, so its text is never sent.
void ServiceHost::sendLater(ConnectionId to, std::string text, std::chrono::milliseconds delay) {
    const std::uint64_t key = ++m_nextDelay;
    auto timer = std::make_shared<net::steady_timer>(m_io, delay);
    m_delayed[key] = timer;
    timer->async_wait([this, key, to, text = std::move(text)](boost::system::error_code error) mutable {
        m_delayed.erase(key);
        if (!error) sendNow(to, std::move(text), Frame::Text);
    });
}

// A type with no rule set gets a default-constructed ReplyRule.
ReplyRule ServiceHost::ruleFor(const std::string& type) const {
    auto found = m_rules.find(type);
    return found == m_rules.end() ? ReplyRule{} : found->second;
}

WsEndpoint::Handlers ServiceHost::handlersFor(Endpoint endpoint) {
    WsEndpoint::Handlers handlers;
    handlers.opened = [this, endpoint](ConnectionId id) {
        m_journal.recordConnection({0, id, endpoint, true});
        if (m_options.verbose) std::clog << "#" << id << ' ' << endpointName(endpoint) << " connected\n";
        // The greeting has no request, so its rule is looked up under the greeting's own type.
        const char* greeting =
            endpoint == Endpoint::Login ? "_msg_connect_login_service_resp" : "_msg_connect_room_service_resp";
        RuledOutbox out(*this, ruleFor(greeting));
        if (endpoint == Endpoint::Login)
            m_login.opened(id, out);
        else
            m_rooms.opened(id, out);
    };
    handlers.message = [this, endpoint](ConnectionId id, std::string text, Frame frame) {
        received(endpoint, id, std::move(text), frame);
    };
    handlers.closed = [this, endpoint](ConnectionId id) {
        m_journal.recordConnection({0, id, endpoint, false});
        if (m_options.verbose) std::clog << "#" << id << ' ' << endpointName(endpoint) << " closed\n";
        if (endpoint == Endpoint::Login)
            m_login.closed(id);
        else
            m_rooms.closed(id, *this);
    };
    return handlers;
}

WsEndpoint::Handlers ServiceHost::controlHandlers() {
    WsEndpoint::Handlers handlers;
    // Control frames skip parsing and the journal; ControlService gets the raw text and answers on
    // the same control connection.
    handlers.message = [this](ConnectionId id, std::string text, Frame) {
        m_control.handle(
            id, text, [this, id](std::string answer) { m_controlEndpoint.send(id, std::move(answer), Frame::Text); });
    };
    return handlers;
}

// Every frame is journalled with its raw text, even an unreadable one. An unreadable frame stops
// there, unanswered.
void ServiceHost::received(Endpoint endpoint, ConnectionId id, std::string text, Frame frame) {
    auto envelope = parseEnvelope(text);
    ReceivedRequest request;
    request.connection = id;
    request.endpoint = endpoint;
    request.frame = frame;
    if (envelope) {
        request.type = envelope->type;
        request.data = envelope->data;
    }
    request.text = std::move(text);
    if (m_options.verbose)
        std::clog << "<- #" << id << ' ' << (envelope ? envelope->type : std::string("(unreadable)")) << '\n';
    m_journal.recordRequest(std::move(request));
    if (!envelope) return;
    RuledOutbox out(*this, ruleFor(envelope->type));
    // Messages sent before a throw have already left through the outbox and stay sent.
    try {
        if (endpoint == Endpoint::Login)
            m_login.handle(id, *envelope, out);
        else
            m_rooms.handle(id, *envelope, out);
    } catch (const std::exception& error) {
        // One bad request must not end the service for everyone else.
        std::clog << "#" << id << ' ' << envelope->type << " failed: " << error.what() << '\n';
    }
}

}  // namespace services
