/*
 * Keeps one test stream running on the CDN for each user named by the latest update() and stops
 * the rest. update() compares the wanted users with m_running, drops the ones no longer wanted,
 * and restarts a stream whose publisher has failed or whose name changed, after a pause. start()
 * builds each stream's plan. The push address is signed the same way the web service's publish
 * check verifies it.
 */
#include "DemoPublishers.h"

#include "CdnPublishCheck.h"

#include <ctime>

namespace cdn {

namespace {

// Wait between dropping a failed or renamed stream and starting it again, so a check that keeps
// refusing is not retried on every update.
constexpr std::chrono::seconds kRetryDelay{3};

}  // namespace

// Appends the stream name and two query arguments to the prefix: the signature computed from key,
// name and time, and the time itself.
std::string SignedPushAddress(const std::string& prefix, const std::string& appKey, const std::string& streamName,
                              const std::string& signingTime) {
    return prefix + streamName + "?hwSecret=" + webservice::CdnPushSignature(appKey, streamName, signingTime) +
           "&hwTime=" + signingTime;
}

DemoPublishers::DemoPublishers(std::string pushUrl, std::string appKey)
    : m_pushUrl(std::move(pushUrl)), m_appKey(std::move(appKey)) {}

DemoPublishers::~DemoPublishers() = default;

// Each stream's name is the user ID, and it is signed with the current Unix time. For user 20001
// the colour is entry 20001 % 6 = 3, the fourth, and the tone is 330 + (20001 % 8) * 110 = 440 Hz.
std::unique_ptr<rtc::Publisher> DemoPublishers::start(int userid, const std::string& name) const {
    rtc::PublishPlan plan;
    const std::string stream = std::to_string(userid);
    plan.address = SignedPushAddress(m_pushUrl, m_appKey, stream, std::to_string(std::time(nullptr)));
    plan.label = name + " (" + stream + ")";
    // A colour and a pitch of his own.
    static const unsigned int colours[] = {0xff7a2e2e, 0xff2e5a7a, 0xff2e7a4a, 0xff6a2e7a, 0xff7a6a2e, 0xff2e7a7a};
    plan.pictureColour = colours[static_cast<unsigned>(userid) % std::size(colours)];
    plan.toneHz = 330 + (userid % 8) * 110;
    plan.toneBeeps = true;
    return std::make_unique<rtc::Publisher>(plan);
}

void DemoPublishers::update(const std::map<int, std::string>& publishing) {
    // Users missing from `publishing` are erased first, which destroys their publishers and so
    // ends their streams.
    std::erase_if(m_running, [&](const auto& entry) { return !publishing.count(entry.first); });
    const auto now = std::chrono::steady_clock::now();
    for (const auto& [userid, name] : publishing) {
        // operator[] adds a new user with a default retryAt, which lies in the past, so the user's
        // stream starts on this same call.
        Running& running = m_running[userid];
        // A failed or renamed stream is dropped now but only restarted kRetryDelay later, so a
        // renamed user has no stream for about three seconds.
        if (running.publisher && (running.publisher->tap()->failed() || running.name != name)) {
            running.publisher.reset();
            running.retryAt = now + kRetryDelay;
        }
        if (!running.publisher && now >= running.retryAt) {
            running.name = name;
            running.publisher = start(userid, name);
        }
    }
}

// Only users with a live publisher are reported; a user waiting out the retry delay is left out.
std::map<int, std::string> DemoPublishers::running() const {
    std::map<int, std::string> users;
    for (const auto& [userid, running] : m_running) {
        if (running.publisher) {
            users.emplace(userid, running.name);
        }
    }
    return users;
}

}  // namespace cdn
