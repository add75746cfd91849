// A sink that records what a client reports, for tests.
#pragma once

#include "channels/ClientSocketSink.h"
#include "ClientLoopThreads.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

struct SinkEvent {
    enum class Kind { Open, Fail, Close, Message };
    Kind kind;
    std::string text;         // Message
    bool keepClient = false;  // Close
};

class RecordingSink : public ITCPCliSocketSink {
public:
    void onClose(bool keepClient) override;
    void onMessage(std::string text) override;
    void onOpen() override;
    void onFail() override;

    // The next event (nullopt past the hang guard).
    std::optional<SinkEvent> next();
    // Events recorded and not yet taken.
    std::deque<SinkEvent> pending();

    // Runs on the I/O thread for each event before it is recorded; an
    // exception it throws leaves the event unrecorded.
    std::function<void(const SinkEvent&)> react;

private:
    void record(SinkEvent event);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<SinkEvent> m_events;
};
