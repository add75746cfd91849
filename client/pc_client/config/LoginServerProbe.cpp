/*
 * Resolves and probes login servers over POSIX sockets. LoginServerLookupName builds the name to
 * look up, ResolveFirstIPv4 turns it into one dotted IPv4 address, and ProbeTcpConnect tries a
 * non-blocking TCP connect bounded by a timeout. No data is sent, so success means only that a
 * connection was accepted in time.
 */
#include "config/LoginServerProbe.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdint>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool IsDottedIPv4(const std::string& text) {
    in_addr address{};
    return ::inet_pton(AF_INET, text.c_str(), &address) == 1;
}

// Owns a socket descriptor and closes it when the scope ends, so every return in ProbeTcpConnect
// releases it; a negative descriptor is never closed.
class SocketHandle {
public:
    explicit SocketHandle(int fd) : m_fd(fd) {}
    ~SocketHandle() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    SocketHandle(const SocketHandle&) = delete;
    SocketHandle& operator=(const SocketHandle&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Waits until the pending connect has finished or the time is up.
bool WaitForConnect(int fd, std::chrono::milliseconds timeout) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // The remaining time is recomputed on each pass, so interrupted polls cannot stretch the
        // wait past the deadline.
        if (left.count() < 0) {
            return false;
        }
        pollfd entry{fd, POLLOUT, 0};
        const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
        if (ready > 0) {
            int error = 0;
            socklen_t length = sizeof error;
            // Writability alone is not success: SO_ERROR reports whether the connect actually
            // failed, for example because it was refused.
            return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (ready == 0 || errno != EINTR) {
            return false;
        }
    }
}

}  // namespace

std::string LoginServerLookupName(const std::string& host, const std::string& label) {
    if (IsDottedIPv4(host)) {
        return host;
    }
    // A host written as a dotted IPv4 address is returned as it is; otherwise host h and label L
    // give L.h.
    return label + "." + host;
}

std::optional<std::string> ResolveFirstIPv4(const std::string& name) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (name.empty() || ::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || found == nullptr) {
        return std::nullopt;
    }
    std::optional<std::string> result;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        if (entry->ai_family == AF_INET && entry->ai_addr != nullptr) {
            const auto* address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr);
            char text[INET_ADDRSTRLEN] = {};
            if (::inet_ntop(AF_INET, &address->sin_addr, text, sizeof text) != nullptr) {
                result = text;
            }
            // Only the first IPv4 entry counts: if it cannot be formatted, the result stays empty
            // and later entries are not tried.
            break;
        }
    }
    ::freeaddrinfo(found);
    return result;
}

bool ProbeTcpConnect(const std::string& ip, int port, std::chrono::milliseconds timeout) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Only the low 16 bits are used, so port 70000 is probed as 4464.
    target.sin_port = htons(static_cast<uint16_t>(port & 0xFFFF));
    if (::inet_pton(AF_INET, ip.c_str(), &target.sin_addr) != 1) {
        return false;
    }
    const SocketHandle socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (socket.get() < 0) {
        return false;
    }
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        return true;
    }
    // EINPROGRESS is the normal answer of a non-blocking connect, while an immediate 0 counts as
    // reachable without waiting.
    return (errno == EINPROGRESS || errno == EINTR) && WaitForConnect(socket.get(), timeout);
}
