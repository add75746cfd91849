/*
 * One background thread accepts connections on a loopback port that the kernel picks. It reads
 * each request up to its blank line, or for at most two seconds, stores the first line under a
 * mutex, then answers with the fixed body and closes the connection. Connections are served one at
 * a time, so a held answer also delays every later client. The destructor sets stop_, which both
 * the accept loop and the hold loop check, then joins the thread before closing the listener.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A tiny HTTP server on 127.0.0.1 for tests: answers every request with one fixed body
// and records the request lines it saw. It stops with the object.
class LoopbackServer {
public:
    explicit LoopbackServer(std::string body = "", std::string contentType = "text/html")
        : body_(std::move(body)), contentType_(std::move(contentType)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        // The address was zeroed, so its port is 0 and bind took any free port; getsockname
        // reports the actual number for url().
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        ::listen(listener_, 16);
        // The thread starts last, after listener_ and port_ are set, because serve() reads both.
        thread_ = std::thread([this] { serve(); });
    }
    ~LoopbackServer() {
        // serve() re-checks stop_ after each 20 ms poll, so join returns soon when idle; a request
        // being read can still run up to its two-second deadline first.
        stop_ = true;
        thread_.join();
        ::close(listener_);
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    // While held, requests are read but not answered.
    void hold() { held_ = true; }
    void release() { held_ = false; }
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }

private:
    void serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // A timeout or an interrupted poll simply loops again, so stop_ is seen at least every
            // 20 ms while no client is waiting.
            if (::poll(&waiting, 1, 20) <= 0) continue;
            int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            std::string request;
            char buffer[2048];
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            // Reads until the blank line that ends the header. A client that sends less is cut off
            // after two seconds and is still recorded with whatever arrived.
            while (request.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
                pollfd readable{client, POLLIN, 0};
                if (::poll(&readable, 1, 50) <= 0) continue;
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                // Zero means the client closed and negative means an error; either way the partial
                // request is still recorded below.
                if (n <= 0) break;
                request.append(buffer, static_cast<size_t>(n));
            }
            {
                std::lock_guard<std::mutex> lock(mutex_);
                // Keeps only the request line, for example "GET /index.html HTTP/1.1"; if no CR LF
                // arrived, the whole text received is kept.
                requests_.push_back(request.substr(0, request.find("\r\n")));
            }
            while (held_ && !stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Content-Length and Connection: close tell the client where the body ends;
            // MSG_NOSIGNAL stops a client that has already hung up from raising SIGPIPE in the
            // test process.
            std::string answer = "HTTP/1.1 200 OK\r\nContent-Type: " + contentType_ +
                                 "\r\nConnection: close\r\nContent-Length: " + std::to_string(body_.size()) +
                                 "\r\n\r\n" + body_;
            ::send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(client);
        }
    }

    std::string body_;
    std::string contentType_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> held_{false};
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
    std::thread thread_;
};
