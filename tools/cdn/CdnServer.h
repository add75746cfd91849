// The CDN of the local world: Debian's nginx with its RTMP module, run as
// the current user from a configuration made here, listening on a loopback
// port. A push is let through only when the publish callback (the web
// service's signature check) answers 2xx; anyone on loopback may play.
#pragma once

#include <filesystem>
#include <string>

#include <sys/types.h>

namespace cdn {

struct CdnOptions {
    // Where the CDN asks whether a push may go on ("http://127.0.0.1:P/cdn/on_publish").
    std::string publishCheckUrl;
    // Its configuration, logs and pid file; empty makes a temporary folder,
    // removed when the server object goes.
    std::filesystem::path folder;
};

class CdnServer {
public:
    // Whether the machine has nginx and its RTMP module.
    static bool available();

    explicit CdnServer(CdnOptions options);
    ~CdnServer();
    CdnServer(const CdnServer&) = delete;
    CdnServer& operator=(const CdnServer&) = delete;

    // Starts nginx and returns once it accepts connections; a restart keeps
    // the port of the first start. nginx ends when the thread that started
    // it ends. Throws std::runtime_error on failure.
    void start();
    // Ends nginx and waits for it; the streams it carried end with it.
    void stop();
    bool running() const { return m_pid > 0; }
    pid_t pid() const { return m_pid; }

    unsigned short port() const { return m_port; }
    // "rtmp://127.0.0.1:P/live/": the stream name follows directly.
    std::string pushUrl() const;
    std::string playUrl() const;
    std::filesystem::path errorLog() const;

private:
    bool launch();

    CdnOptions m_options;
    bool m_ownFolder = false;
    unsigned short m_port = 0;
    pid_t m_pid = -1;
};

}  // namespace cdn
