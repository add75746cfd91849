/*
 * Starts a local backend for the window tests and answers questions about it. The backend is a web
 * service loaded with the demo data, a CDN when its server is installed, and the login and room
 * services, all linked together. start needs a fixed order: the web service first, because its
 * port and URL configure both the CDN's publish check and the services. The CDN comes next, with
 * its push and play addresses handed to the web service, then the services, their link to the web
 * service, and last the demo streams. The query methods look into the services' journal and the
 * web service's recorded requests without waiting. ReservedLoopbackPort holds a free loopback port
 * open until it is freed.
 */
#include "LocalServices.h"

#include "CdnPublishCheck.h"

#include "WebLink.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace clienttest {

// stop checks every member, so destroying an object whose start never ran or failed partway is
// covered.
LocalServices::~LocalServices() { stop(); }

void LocalServices::start(unsigned short loginPort) {
    webservice::WebServiceOptions webOptions;
    webOptions.dataFile = CORVINA_WEB_DEMO_FILE;
    webOptions.liveHall = true;
    m_web = std::make_unique<webservice::WebService>(webOptions);
    m_web->start();
    // The streams of the demo users on mics travel through a real CDN.
    if (cdn::CdnServer::available()) {
        // The CDN's publish check calls back into this web service's own port at kCdnPublishPath.
        m_cdn = std::make_unique<cdn::LocalCdn>("http://127.0.0.1:" + std::to_string(m_web->port()) +
                                                webservice::kCdnPublishPath);
        m_web->setVariable("CDN_PUSH_URL", m_cdn->server().pushUrl());
        m_web->setVariable("CDN_PLAY_URL", m_cdn->server().playUrl());
    }
    services::ServicesOptions options;
    options.worldFile = DEMO_WORLD_FILE;
    // The greeting's addresses are this followed by "/api" and the like.
    options.webUrl = m_web->url();
    if (!options.webUrl.empty() && options.webUrl.back() == '/') options.webUrl.pop_back();
    options.loginPort = loginPort;
    // The same seed on every run.
    options.seed = 7;
    m_services = std::make_unique<services::Services>(options);
    m_services->start();
    services::linkWebService(*m_web, *m_services);
    if (m_cdn) {
        // The callback reads the services' current demo mic users each time it is called, so
        // m_services must outlive the streams; stop ends the CDN before the services.
        m_cdn->startDemoStreams(m_web->cdnKey(), [this] { return m_services->demoMicUsers(); });
    }
}

void LocalServices::stop() {
    // The web service first, since its hall asks the room service.
    if (m_web) m_web->stop();
    if (m_cdn) m_cdn->stop();
    if (m_services) m_services->stop();
}

unsigned short LocalServices::loginPort() const { return m_services ? m_services->loginPort() : 0; }

std::optional<services::ReceivedRequest> LocalServices::signInRequest() {
    if (!m_services) return std::nullopt;
    // A zero wait returns only what has already been journaled; a request that has not arrived
    // gives nullopt.
    return m_services->journal().waitForRequest("_msg_user_login_req", std::chrono::milliseconds(0));
}

// False when the services were never started.
bool LocalServices::kick(int roomid, int userid) { return m_services && m_services->kick(roomid, userid, 60); }

std::optional<services::ReceivedRequest> LocalServices::exitRoomRequest() { return roomRequest("_msg_exit_room_req"); }

std::optional<services::ReceivedRequest> LocalServices::roomRequest(const std::string& type) {
    if (!m_services) return std::nullopt;
    return m_services->journal().waitForRequest(type, std::chrono::milliseconds(0));
}

std::optional<Json::Value> LocalServices::webRequest(const std::string& type) {
    if (!m_web) return std::nullopt;
    // The first recorded request of that type is returned, in the order the web service keeps
    // them.
    for (const webservice::WebRequest& request : m_web->requests()) {
        if (request.type == type) return request.data;
    }
    return std::nullopt;
}

std::optional<services::Services::Wealth> LocalServices::wealthOf(int userid) {
    if (!m_services) return std::nullopt;
    return m_services->wealthOf(userid);
}

bool LocalServices::credit(int userid, std::int64_t coins) {
    // True only when the services return a value for the credit.
    return m_services && m_services->credit(userid, coins).has_value();
}

std::optional<services::ReceivedRequest> LocalServices::chatRequest() { return roomRequest("_msg_chat_msg_req"); }

bool LocalServices::pushChat(int roomid, int fromid, const std::string& fromname, const std::string& content) {
    if (!m_services) return false;
    // A full chat response with the target and level fields zeroed, as if it came from fromid to
    // the whole room.
    Json::Value line(Json::objectValue);
    line["serviceCode"] = 0;
    line["roomid"] = roomid;
    line["fromid"] = fromid;
    line["fromlevel"] = 0;
    line["fromdepot"] = 0;
    line["fromname"] = fromname;
    line["toid"] = 0;
    line["tolevel"] = 0;
    line["todepot"] = 0;
    line["toname"] = "";
    line["msgtype"] = 0;
    line["content"] = content;
    m_services->pushToRoom(roomid, "_msg_chat_msg_resp", line);
    // True once the line was handed to pushToRoom, not once the client has shown it.
    return true;
}

ReservedLoopbackPort::ReservedLoopbackPort() {
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0) throw std::runtime_error("socket failed");
    // Port zero in the zeroed address lets the kernel choose a free port; getsockname then reads
    // back the one it chose.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The socket is closed before throwing, so a failed constructor leaves no descriptor open.
        free();
        throw std::runtime_error("no free loopback port");
    }
    // The socket stays bound but not listening, which keeps the port taken until free runs.
    m_port = ntohs(address.sin_port);
}

ReservedLoopbackPort::~ReservedLoopbackPort() { free(); }

void ReservedLoopbackPort::free() {
    if (m_fd >= 0) close(m_fd);
    // Resetting to -1 makes a second free, such as the one in the destructor, do nothing.
    m_fd = -1;
}

}  // namespace clienttest
