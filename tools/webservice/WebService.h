// The local web service: answers the client's JSON-over-HTTP operations on
// 127.0.0.1 from demo data, and lets tests script the replies and read back
// what arrived. Every public member may be called from any thread but the
// service's own.
#pragma once

#include "WebReplies.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace webservice {

struct WebServiceOptions {
    std::filesystem::path dataFile;  // the demo replies; read when dataText is empty
    std::string dataText;            // the demo replies as JSON text, for tests
    unsigned short port = 0;         // 0 takes a free port
    bool liveHall = false;           // the hall from the demo's "hall", with favourites kept
};

class WebService {
public:
    // Loads the demo replies; throws std::runtime_error when they cannot be read.
    explicit WebService(WebServiceOptions options);
    ~WebService();
    WebService(const WebService&) = delete;
    WebService& operator=(const WebService&) = delete;

    // Binds 127.0.0.1 and starts the service thread; throws when the port
    // cannot be bound.
    void start();
    // Stops the thread and drops open connections; replies still waiting for
    // their delay are not sent.
    void stop();

    unsigned short port() const;
    // "http://127.0.0.1:<port>/": the address the client posts to.
    std::string url() const;

    // Fills "${name}" in the demo replies (the room service's port, say).
    void setVariable(const std::string& name, Json::Value value);
    // The accounts whose balances, recent rooms and rooms' user counts it
    // reports from now on (called on the service's thread).
    void setAccounts(std::shared_ptr<AccountStore> accounts);
    // What a request type is answered with from now on, instead of its demo reply.
    void script(const std::string& requestType, ScriptedReply reply);
    void clearScripts();
    // A live answer for a request type (see WebReplies::setHandler); it runs
    // on the service's thread.
    void setHandler(const std::string& requestType, WebHandler handler);
    // Every request received, in order of arrival.
    std::vector<WebRequest> requests() const;
    void clearRequests();
    // The app key the CDN's pushes are signed with.
    std::string cdnKey() const;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace webservice
