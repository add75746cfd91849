#include "EndlessPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

// 512 << 20 is 536,870,912 bytes; the loop stops once m_sent reaches it, which is after 8,192 full
// chunks of kChunk (65,536 bytes each).
constexpr std::size_t kCeiling = 512u << 20;
constexpr std::size_t kChunk = 64u << 10;

}  // namespace

EndlessPeer::EndlessPeer() {
    m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(m_listener, 1);
    ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    m_thread = std::thread([this] { serve(); });
}

EndlessPeer::~EndlessPeer() {
    ::shutdown(m_listener, SHUT_RDWR);
    if (m_thread.joinable()) m_thread.join();
    ::close(m_listener);
}

std::string EndlessPeer::url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }

std::size_t EndlessPeer::finish() {
    ::shutdown(m_listener, SHUT_RDWR);
    if (m_thread.joinable()) m_thread.join();
    return m_sent.load();
}

void EndlessPeer::serve() {
    const int connection = ::accept(m_listener, nullptr, nullptr);
    if (connection < 0) return;
    char request[4096];
    (void)::recv(connection, request, sizeof request, 0);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n{\"data\":";
    (void)::send(connection, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string spaces(kChunk, ' ');
    while (m_sent.load() < kCeiling) {
        const ssize_t written = ::send(connection, spaces.data(), spaces.size(), MSG_NOSIGNAL);
        if (written <= 0) break;
        m_sent += static_cast<std::size_t>(written);
    }
    ::close(connection);
}
