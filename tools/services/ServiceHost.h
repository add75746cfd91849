/*
 * Declares the host that owns the asio io_context, its single service thread, the demo world, the
 * login, room and control services and their three WebSocket endpoints. Other threads reach it
 * through call, which waits for a result, or post, which does not. The host is itself the Outbox
 * for messages sent outside any request.
 */
#pragma once

#include "ControlService.h"
#include "DemoWorld.h"
#include "Journal.h"
#include "LiveDemo.h"
#include "LoginService.h"
#include "Outbox.h"
#include "ReplyRule.h"
#include "RoomService.h"
#include "ServicesOptions.h"
#include "WsEndpoint.h"

#include <boost/asio.hpp>

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace services {

// Owns the service thread, the endpoints, the world and the services. Members
// marked "service thread" run only there; Services and the control endpoint
// are the two ways in.
class ServiceHost final : private Outbox {
public:
    explicit ServiceHost(ServicesOptions options);
    ~ServiceHost();

    void start();
    void stop();

    // Runs `work` on the service thread and waits for its result; throws when it does not answer in time.
    template <typename Work>
    auto call(Work work) -> decltype(work());
    void post(std::function<void()> work);

    unsigned short loginPort() const { return m_loginPort; }
    unsigned short roomPort() const { return m_roomPort; }
    unsigned short controlPort() const { return m_controlPort; }
    Journal& journal() { return m_journal; }

    // Service thread.
    void sendNow(ConnectionId to, std::string bytes, Frame frame);
    void close(ConnectionId id, bool graceful);
    void pushToRoom(int roomid, const std::string& type, const Json::Value& data);
    bool kick(int roomid, int toid, int seconds) { return m_rooms.kickByOwner(roomid, toid, seconds, *this); }
    std::vector<ConnectionId> connections(Endpoint endpoint);
    void setRule(const std::string& requestType, ReplyRule rule) { m_rules[requestType] = rule; }
    void clearRules() { m_rules.clear(); }
    DemoWorld& world() { return m_world; }
    Json::Value snapshot();

private:
    class RuledOutbox;

    void send(ConnectionId to, const std::string& type, const Json::Value& data) override;
    void sendLater(ConnectionId to, std::string text, std::chrono::milliseconds delay);
    ReplyRule ruleFor(const std::string& type) const;
    WsEndpoint::Handlers handlersFor(Endpoint endpoint);
    WsEndpoint::Handlers controlHandlers();
    void received(Endpoint endpoint, ConnectionId id, std::string text, Frame frame);

    // Declared first because the constructor builds the world and the room seed from it.
    ServicesOptions m_options;
    boost::asio::io_context m_io;
    // One atomic counter is shared by all three endpoints, so no two connections get the same id.
    std::atomic<ConnectionId> m_ids{0};
    Journal m_journal;
    // Keyed by request type, or by greeting type for the message sent on connect.
    std::map<std::string, ReplyRule> m_rules;
    DemoWorld m_world;
    LoginService m_login;
    RoomService m_rooms;
    ControlService m_control;
    WsEndpoint m_loginEndpoint;
    WsEndpoint m_roomEndpoint;
    WsEndpoint m_controlEndpoint;
    LiveDemo m_demo;
    std::thread m_thread;
    // Keeps each pending delayed send's timer alive until it fires, and lets stop cancel them all.
    std::map<std::uint64_t, std::shared_ptr<boost::asio::steady_timer>> m_delayed;
    std::uint64_t m_nextDelay = 0;
    unsigned short m_loginPort = 0;
    unsigned short m_roomPort = 0;
    unsigned short m_controlPort = 0;
};

// The packaged_task sits in a shared_ptr so the posted handler can be copied. An exception from
// work comes out of result.get() on the caller's thread. After the five-second wait the caller
// gets runtime_error, but the task stays queued.
template <typename Work>
auto ServiceHost::call(Work work) -> decltype(work()) {
    using Result = decltype(work());
    auto task = std::make_shared<std::packaged_task<Result()>>(std::move(work));
    auto result = task->get_future();
    boost::asio::post(m_io, [task] { (*task)(); });
    if (result.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        throw std::runtime_error("services: the service thread did not answer");
    return result.get();
}

}  // namespace services
