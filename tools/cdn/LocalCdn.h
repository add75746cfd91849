// The CDN of a local world with the demo users' streams: the server, and a
// thread that once a second asks who should publish and starts and stops
// their streams. Used by the local services' program and the window tests.
#pragma once

#include "CdnServer.h"

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace cdn {

class LocalCdn {
public:
    // Who publishes now: user ID -> name. Called on the streams' thread.
    using Publishing = std::function<std::map<int, std::string>()>;

    // Starts the CDN, whose pushes `checkUrl` confirms; throws std::runtime_error.
    explicit LocalCdn(const std::string& checkUrl);
    ~LocalCdn();
    LocalCdn(const LocalCdn&) = delete;
    LocalCdn& operator=(const LocalCdn&) = delete;

    // Pushes the streams `publishing` names, signed with `appKey`, until stop().
    void startDemoStreams(const std::string& appKey, Publishing publishing);
    // Ends the demo streams, then the CDN.
    void stop();
    CdnServer& server() { return *m_server; }

private:
    std::unique_ptr<CdnServer> m_server;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_streams;
};

}  // namespace cdn
