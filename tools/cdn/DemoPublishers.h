// The demo users' own streams: while a demo user sits on a mic of a room a
// client is in, a stream of his goes to the CDN at a signed address, as a
// client's would: a picture with his name and a moving ball on a colour of
// his own, and short beeps at a pitch of his own.
#pragma once

#include "platform/rtc/Publisher.h"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace cdn {

// The address a client signs for stream `streamName` at `signingTime` (ten
// digits) with the app key.
std::string SignedPushAddress(const std::string& prefix, const std::string& appKey, const std::string& streamName,
                              const std::string& signingTime);

class DemoPublishers {
public:
    DemoPublishers(std::string pushUrl, std::string appKey);
    ~DemoPublishers();

    // The users who should publish now, by user ID, with their names: the
    // others stop, the new ones start, a failed one starts again a few
    // seconds later.
    void update(const std::map<int, std::string>& publishing);
    // The users publishing now.
    std::map<int, std::string> running() const;

private:
    struct Running {
        std::string name;
        std::unique_ptr<rtc::Publisher> publisher;
        std::chrono::steady_clock::time_point retryAt;
    };

    std::unique_ptr<rtc::Publisher> start(int userid, const std::string& name) const;

    std::string m_pushUrl;
    std::string m_appKey;
    std::map<int, Running> m_running;
};

}  // namespace cdn
