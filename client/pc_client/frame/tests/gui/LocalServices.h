// The local login, room and web services the real-window tests sign in to.
// Started only after the client's child process is forked: they run threads.
#pragma once

#include "LocalCdn.h"
#include "Services.h"
#include "WebService.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace clienttest {

class LocalServices {
public:
    LocalServices() = default;
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // The login service listens on `loginPort`, or on a free port when 0.
    void start(unsigned short loginPort = 0);
    void stop();
    unsigned short loginPort() const;
    // The first sign-in request the login service received, if any.
    std::optional<services::ReceivedRequest> signInRequest();
    // The room's owner puts `userid` out of `roomid` for a minute.
    bool kick(int roomid, int userid);
    // The first room exit the room service received, if any.
    std::optional<services::ReceivedRequest> exitRoomRequest();
    // The first room request of that type the room service received, if any.
    std::optional<services::ReceivedRequest> roomRequest(const std::string& type);
    // The first chat request the room service received, if any.
    std::optional<services::ReceivedRequest> chatRequest();
    // The data of the first web request of that type the web service
    // received, if any.
    std::optional<Json::Value> webRequest(const std::string& type);
    // The account's coins, points and charm now; nullopt for none.
    std::optional<services::Services::Wealth> wealthOf(int userid);
    // Adds coins to the account.
    bool credit(int userid, std::int64_t coins);
    // A public chat line of a user in `roomid` to everyone in the room.
    bool pushChat(int roomid, int fromid, const std::string& fromname, const std::string& content);
    // The CDN, whose demo streams run as in `make run`; null where nginx or
    // its RTMP module is missing.
    cdn::LocalCdn* cdn() { return m_cdn.get(); }

private:
    std::unique_ptr<webservice::WebService> m_web;
    std::unique_ptr<services::Services> m_services;
    std::unique_ptr<cdn::LocalCdn> m_cdn;
};

// A loopback port held bound but not listening, so that connections to it
// are refused and no other socket takes it until free().
class ReservedLoopbackPort {
public:
    ReservedLoopbackPort();
    ~ReservedLoopbackPort();
    ReservedLoopbackPort(const ReservedLoopbackPort&) = delete;
    ReservedLoopbackPort& operator=(const ReservedLoopbackPort&) = delete;

    unsigned short port() const { return m_port; }
    // Lets a service listen on the port.
    void free();

private:
    int m_fd = -1;
    unsigned short m_port = 0;
};

}  // namespace clienttest
