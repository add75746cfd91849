#include "Services.h"

#include "DemoWorld.h"
#include "Envelope.h"
#include "LiveDemo.h"
#include "LoginService.h"
#include "Outbox.h"
#include "RoomService.h"
#include "WsEndpoint.h"

#include <boost/asio.hpp>

#include <future>
#include <iostream>
#include <map>
#include <random>
#include <stdexcept>
#include <thread>

namespace services {

namespace net = boost::asio;

namespace {

constexpr std::chrono::seconds kCallTimeout{5};

DemoWorld loadWorld(const ServicesOptions& options)
{
    if (!options.worldText.empty())
        return DemoWorld::parse(options.worldText, options.webUrl);
    return DemoWorld::load(options.worldFile, options.webUrl);
}

std::uint32_t seedOf(const ServicesOptions& options)
{
    return options.seed ? options.seed : std::random_device{}();
}

}  // namespace

class Services::Impl final : private Outbox {
public:
    explicit Impl(ServicesOptions options)
        : m_options(std::move(options)),
          m_world(loadWorld(m_options)),
          m_login(m_world),
          m_rooms(m_world, seedOf(m_options)),
          m_loginEndpoint(m_io, m_ids, handlersFor(Endpoint::Login)),
          m_roomEndpoint(m_io, m_ids, handlersFor(Endpoint::Room)),
          m_demo(m_io, m_world, m_rooms, *this, m_options.liveInterval)
    {
        m_login.onSignedInElsewhere([this](int userid) { m_rooms.signedInElsewhere(userid, *this); });
    }

    ~Impl() { stop(); }

    void start()
    {
        m_loginPort = m_loginEndpoint.listen(m_options.loginPort);
        m_roomPort = m_roomEndpoint.listen(m_options.roomPort);
        if (m_options.liveDemo)
            m_demo.start();
        m_thread = std::thread([this] { m_io.run(); });
    }

    void stop()
    {
        if (!m_thread.joinable())
            return;
        net::post(m_io, [this] {
            m_demo.stop();
            for (auto& timer : m_delayed)
                timer.second->cancel();
            m_loginEndpoint.stop();
            m_roomEndpoint.stop();
            m_io.stop();
        });
        m_thread.join();
    }

    // Runs `work` on the service thread and waits for its result.
    template <typename Work>
    auto call(Work work) -> decltype(work())
    {
        using Result = decltype(work());
        auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
        auto result = task->get_future();
        net::post(m_io, [task] { (*task)(); });
        if (result.wait_for(kCallTimeout) != std::future_status::ready)
            throw std::runtime_error("services: the service thread did not answer");
        return result.get();
    }

    void post(std::function<void()> work) { net::post(m_io, std::move(work)); }

    void sendNow(ConnectionId to, std::string bytes, Frame frame)
    {
        if (m_loginEndpoint.holds(to))
            m_loginEndpoint.send(to, std::move(bytes), frame);
        else
            m_roomEndpoint.send(to, std::move(bytes), frame);
    }

    void close(ConnectionId id, bool graceful)
    {
        for (WsEndpoint* endpoint : {&m_loginEndpoint, &m_roomEndpoint}) {
            if (endpoint->holds(id))
                graceful ? endpoint->close(id) : endpoint->drop(id);
        }
    }

    void pushToRoom(int roomid, const std::string& type, const Json::Value& data)
    {
        if (Room* room = m_world.findRoom(roomid))
            m_rooms.sendToRoom(*room, type, data, *this);
    }

    std::vector<ConnectionId> connections(Endpoint endpoint)
    {
        return endpoint == Endpoint::Login ? m_loginEndpoint.connections() : m_roomEndpoint.connections();
    }

    std::map<std::string, ReplyRule> rules;
    Journal journal;
    unsigned short m_loginPort = 0;
    unsigned short m_roomPort = 0;
    DemoWorld& world() { return m_world; }

private:
    // Sends a service's message under the rule of the request being handled.
    class RuledOutbox final : public Outbox {
    public:
        RuledOutbox(Impl& host, ReplyRule rule) : m_host(host), m_rule(rule) {}
        void send(ConnectionId to, const std::string& type, const Json::Value& data) override
        {
            if (m_rule.action == ReplyRule::Action::Drop)
                return;
            if (m_rule.action == ReplyRule::Action::Delay)
                return m_host.sendLater(to, writeEnvelope(type, data), m_rule.delay);
            m_host.Impl::send(to, type, data);
        }

    private:
        Impl& m_host;
        ReplyRule m_rule;
    };

    void send(ConnectionId to, const std::string& type, const Json::Value& data) override
    {
        if (m_options.verbose)
            std::clog << "-> #" << to << ' ' << type << '\n';
        sendNow(to, writeEnvelope(type, data), Frame::Text);
    }

    void sendLater(ConnectionId to, std::string text, std::chrono::milliseconds delay)
    {
        const std::uint64_t key = ++m_nextDelay;
        auto timer = std::make_shared<net::steady_timer>(m_io, delay);
        m_delayed[key] = timer;
        timer->async_wait([this, key, to, text = std::move(text)](boost::system::error_code error) mutable {
            m_delayed.erase(key);
            if (!error)
                sendNow(to, std::move(text), Frame::Text);
        });
    }

    ReplyRule ruleFor(const std::string& type) const
    {
        auto found = rules.find(type);
        return found == rules.end() ? ReplyRule{} : found->second;
    }

    WsEndpoint::Handlers handlersFor(Endpoint endpoint)
    {
        WsEndpoint::Handlers handlers;
        handlers.opened = [this, endpoint](ConnectionId id) {
            journal.recordConnection({0, id, endpoint, true});
            if (m_options.verbose)
                std::clog << "#" << id << ' ' << endpointName(endpoint) << " connected\n";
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
            journal.recordConnection({0, id, endpoint, false});
            if (m_options.verbose)
                std::clog << "#" << id << ' ' << endpointName(endpoint) << " closed\n";
            if (endpoint == Endpoint::Login)
                m_login.closed(id);
            else
                m_rooms.closed(id, *this);
        };
        return handlers;
    }

    void received(Endpoint endpoint, ConnectionId id, std::string text, Frame frame)
    {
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
        journal.recordRequest(std::move(request));
        if (!envelope)
            return;
        RuledOutbox out(*this, ruleFor(envelope->type));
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

    ServicesOptions m_options;
    net::io_context m_io;
    std::atomic<ConnectionId> m_ids{0};
    DemoWorld m_world;
    LoginService m_login;
    RoomService m_rooms;
    WsEndpoint m_loginEndpoint;
    WsEndpoint m_roomEndpoint;
    LiveDemo m_demo;
    std::thread m_thread;
    std::map<std::uint64_t, std::shared_ptr<net::steady_timer>> m_delayed;
    std::uint64_t m_nextDelay = 0;
};

Services::Services(ServicesOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

Services::~Services() = default;

void Services::start()
{
    m_impl->start();
}

void Services::stop()
{
    m_impl->stop();
}

unsigned short Services::loginPort() const
{
    return m_impl->m_loginPort;
}

unsigned short Services::roomPort() const
{
    return m_impl->m_roomPort;
}

Journal& Services::journal()
{
    return m_impl->journal;
}

void Services::push(ConnectionId connection, const std::string& type, const Json::Value& data)
{
    sendRaw(connection, writeEnvelope(type, data), Frame::Text);
}

void Services::pushToRoom(int roomid, const std::string& type, const Json::Value& data)
{
    m_impl->post([impl = m_impl.get(), roomid, type, data] { impl->pushToRoom(roomid, type, data); });
}

void Services::sendRaw(ConnectionId connection, std::string bytes, Frame frame)
{
    m_impl->post([impl = m_impl.get(), connection, bytes = std::move(bytes), frame]() mutable {
        impl->sendNow(connection, std::move(bytes), frame);
    });
}

void Services::closeConnection(ConnectionId connection)
{
    m_impl->post([impl = m_impl.get(), connection] { impl->close(connection, true); });
}

void Services::dropConnection(ConnectionId connection)
{
    m_impl->post([impl = m_impl.get(), connection] { impl->close(connection, false); });
}

void Services::setReplyRule(const std::string& requestType, ReplyRule rule)
{
    m_impl->call([impl = m_impl.get(), requestType, rule] { impl->rules[requestType] = rule; });
}

void Services::clearReplyRules()
{
    m_impl->call([impl = m_impl.get()] { impl->rules.clear(); });
}

std::vector<ConnectionId> Services::connections(Endpoint endpoint)
{
    return m_impl->call([impl = m_impl.get(), endpoint] { return impl->connections(endpoint); });
}

std::string Services::issueToken(int userid)
{
    return m_impl->call([impl = m_impl.get(), userid] { return impl->world().issueToken(userid); });
}

Json::Value Services::snapshot()
{
    return m_impl->call([impl = m_impl.get()] {
        DemoWorld& world = impl->world();
        Json::Value state(Json::objectValue);
        for (const auto& [userid, account] : world.accounts) {
            Json::Value& entry = state["accounts"][std::to_string(userid)];
            entry["usermoney"] = Json::Int64(account.usermoney);
            entry["userminute"] = Json::Int64(account.userminute);
            entry["uservalue"] = Json::Int64(account.uservalue);
            entry["username"] = account.username;
        }
        for (const auto& [roomid, room] : world.rooms) {
            Json::Value& entry = state["rooms"][std::to_string(roomid)];
            entry["roomname"] = room.roomname;
            entry["present"] = Json::Value(Json::arrayValue);
            for (const auto& [userid, presence] : room.present)
                entry["present"].append(userid);
            entry["seats"] = Json::Value(Json::arrayValue);
            for (int seat : room.seats)
                entry["seats"].append(seat);
            entry["queue"] = Json::Value(Json::arrayValue);
            for (int userid : room.queue)
                entry["queue"].append(userid);
        }
        return state;
    });
}

}  // namespace services
