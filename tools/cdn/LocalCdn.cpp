/*
 * Runs the CDN server together with a background thread that keeps the demo streams in step with a
 * caller-supplied list of publishers. The server starts in the constructor. The thread repeats one
 * update roughly every second and wakes at once when stop() sets m_stopping under m_mutex. The
 * thread is joined before the server is stopped, so the streams close before nginx goes.
 */
#include "LocalCdn.h"

#include "DemoPublishers.h"

#include <chrono>
#include <exception>
#include <iostream>

namespace cdn {

LocalCdn::LocalCdn(const std::string& checkUrl) : m_server(std::make_unique<CdnServer>(CdnOptions{checkUrl, {}})) {
    m_server->start();
}

LocalCdn::~LocalCdn() { stop(); }

void LocalCdn::startDemoStreams(const std::string& appKey, Publishing publishing) {
    // Only one streams thread is ever made; later calls do nothing while it can still be joined.
    if (m_streams.joinable()) return;
    m_streams = std::thread([this, appKey, publishing = std::move(publishing)] {
        // The publishers live on this thread's stack, so their streams end when the thread ends.
        DemoPublishers publishers(m_server->pushUrl(), appKey);
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            // The lock is released during the update so that stop() is not held up by a slow
            // callback or a slow start.
            lock.unlock();
            try {
                publishers.update(publishing());
            } catch (const std::exception& error) {
                std::cerr << "demo streams: " << error.what() << '\n';
            }
            lock.lock();
            // The predicate returns at once if stop() set the flag before this wait started, so a
            // stop is never missed.
            m_wake.wait_for(lock, std::chrono::seconds(1), [this] { return m_stopping; });
        }
    });
}

void LocalCdn::stop() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_streams.joinable()) m_streams.join();
    m_server->stop();
}

}  // namespace cdn
