// A loopback HTTP peer that answers every request with a reply body that
// never ends: it streams spaces until the client hangs up (or a ceiling far
// above any reply limit is reached).
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

class EndlessPeer {
public:
    EndlessPeer();
    ~EndlessPeer();
    EndlessPeer(const EndlessPeer&) = delete;
    EndlessPeer& operator=(const EndlessPeer&) = delete;

    std::string url() const;
    // Waits until the peer stopped writing (the client hung up) and returns
    // the body bytes it wrote; call once the client has returned.
    std::size_t finish();

private:
    void serve();

    int m_listener = -1;
    unsigned short m_port = 0;
    std::atomic<std::size_t> m_sent{0};
    std::thread m_thread;
};
