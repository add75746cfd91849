/*
 * Serves in-memory files over HTTP, or HTTPS when given a certificate, on a system-chosen port of
 * 127.0.0.1. start binds the listener and runs an accept loop that gives each connection its own
 * thread. Each thread reads requests in turn and looks the target up in the routes set by route().
 * It writes the body whole or as one byte range, and can throttle, cut, stall, redirect or fail
 * it. Routes, the request log, open descriptors, threads and peak counters share one mutex; stop
 * shuts everything down and joins every thread.
 */
#include "FileService.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <thread>

namespace webservice {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;

namespace {

struct Slice {
    std::size_t from = 0;
    std::size_t to = 0;  // one past the last byte
    bool partial = false;
};

// "bytes=a-b" or "bytes=a-" against a body of `size` bytes: the slice, an
// unsatisfiable range (nothing), or the whole body for a header we do not
// take (several ranges, suffix ranges).
std::optional<Slice> SliceFor(const std::string& range, std::size_t size) {
    // With size 100: "bytes=10-19" gives 10..20 partial, "bytes=90-500" is clamped to 90..100,
    // "bytes=100-" and "bytes=5-3" are unsatisfiable, and "bytes=-5" or "bytes=x-" fall back to
    // the whole body.
    Slice whole{0, size, false};
    const std::string prefix = "bytes=";
    if (range.rfind(prefix, 0) != 0 || range.find(',') != std::string::npos) return whole;
    const std::string spec = range.substr(prefix.size());
    const std::size_t dash = spec.find('-');
    if (dash == 0 || dash == std::string::npos) return whole;
    try {
        const std::size_t from = std::stoull(spec.substr(0, dash));
        std::size_t to = size;
        if (dash + 1 < spec.size()) to = std::min<std::size_t>(size, std::stoull(spec.substr(dash + 1)) + 1);
        if (from >= size || to <= from) return std::nullopt;
        return Slice{from, to, true};
    } catch (const std::exception&) {
        return whole;
    }
}

}  // namespace

class FileService::Impl {
public:
    explicit Impl(FileServiceOptions options) : tls(!options.certificatePem.empty()) {
        if (!tls) return;
        context.use_certificate_chain(asio::buffer(options.certificatePem));
        context.use_private_key(asio::buffer(options.keyPem), ssl::context::pem);
    }

    void acceptLoop() {
        for (;;) {
            beast::error_code error;
            tcp::socket socket(io);
            // accept blocks until a client connects; stop() shuts the listener down to make it
            // fail, and the stopping check drops a connection that arrived meanwhile.
            acceptor.accept(socket, error);
            if (error || stopping) return;
            std::lock_guard lock(mutex);
            // The descriptor is recorded so stop() can shut the connection down; peakOpen keeps
            // the most connections open at once.
            sockets.insert(socket.native_handle());
            peakOpen = std::max(peakOpen, sockets.size());
            threads.emplace_back([this, s = std::move(socket)]() mutable { session(std::move(s)); });
        }
    }

    void session(tcp::socket socket) {
        const int fd = socket.native_handle();
        beast::error_code ignored;
        // Disabling Nagle's delay makes small header writes leave at once.
        socket.set_option(tcp::no_delay(true), ignored);
        // Closed only on return, once the descriptor has left `sockets`, so
        // that stop() never shuts down a number another connection reuses.
        std::optional<ssl::stream<tcp::socket>> secure;
        try {
            if (tls) {
                secure.emplace(std::move(socket), context);
                secure->handshake(ssl::stream_base::server);
                serve(*secure);
            } else {
                serve(socket);
            }
        } catch (const std::exception&) {
            // The client left or the handshake failed; the connection ends.
        }
        // Reached on return and after any caught exception, so the descriptor leaves the set
        // before the socket closes.
        std::lock_guard lock(mutex);
        sockets.erase(fd);
    }

    template <typename Stream>
    void serve(Stream& stream) {
        // The buffer outlives each request, keeping bytes of a next request read along with this
        // one. http::read throws when the client closes, which ends the session.
        beast::flat_buffer buffer;
        for (;;) {
            http::request<http::empty_body> request;
            http::read(stream, buffer, request);
            if (!answer(stream, request) || !request.keep_alive()) return;
        }
    }

    // Counts the requests being answered at one time. A request stops
    // counting before its last bytes are written: once they arrive the
    // client may send its next request while this thread still returns from
    // the write, and that request must not count as one more at a time.
    class Answering {
    public:
        explicit Answering(Impl& impl) : m_impl(impl) {
            std::lock_guard lock(m_impl.mutex);
            m_impl.peak = std::max(m_impl.peak, ++m_impl.answering);
        }
        ~Answering() { finish(); }
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;

        // Later calls, including the destructor's after an explicit finish, do nothing, so each
        // request is counted down once.
        void finish() {
            if (m_finished) return;
            m_finished = true;
            std::lock_guard lock(m_impl.mutex);
            --m_impl.answering;
        }

    private:
        Impl& m_impl;
        bool m_finished = false;
    };

    // False when the connection is to end.
    template <typename Stream>
    bool answer(Stream& stream, const http::request<http::empty_body>& request) {
        Answering answering(*this);
        FileRequest seen{std::string(request.method_string()), std::string(request.target()),
                         std::string(request[http::field::range]), std::string(request[http::field::if_range])};
        FileRoute route;
        bool cut = false;
        bool stall = false;
        {
            std::lock_guard lock(mutex);
            // Every request is logged before routing, so requests() also lists those answered 404.
            log.push_back(seen);
            const auto found = routes.find(seen.target);
            if (found == routes.end()) {
                route.status = 404;
            } else {
                FileRoute& stored = found->second;
                // The route is copied so the body is written without holding the mutex. cut and
                // stall each use up one remaining time, only for requests that send a body; a cut
                // request never also stalls.
                route = stored;
                if (stored.cutTimes > 0 && seen.method != "HEAD") {
                    --stored.cutTimes;
                    cut = true;
                }
                if (!cut && stored.stallTimes > 0 && seen.method != "HEAD") {
                    --stored.stallTimes;
                    stall = true;
                }
            }
        }
        const bool head = seen.method == "HEAD";
        if (!route.redirectTo.empty()) {
            answering.finish();
            writeText(stream, "302 Found", "Location: " + route.redirectTo + "\r\n", "moved\n", head);
            return true;
        }
        if (route.status != 200) {
            answering.finish();
            writeText(stream, std::to_string(route.status) + " Failed", "", "failed\n", head);
            return true;
        }
        std::optional<Slice> slice = Slice{0, route.body.size(), false};
        // Range is honoured unless the route ignores it, and with If-Range only when that equals
        // the route's ETag; otherwise the whole body goes out with 200.
        const bool rangeTaken =
            !route.ignoreRange && !seen.range.empty() && (seen.ifRange.empty() || seen.ifRange == route.etag);
        if (rangeTaken) slice = SliceFor(seen.range, route.body.size());
        if (!slice) {
            answering.finish();
            writeText(stream, "416 Range Not Satisfiable",
                      "Content-Range: bytes */" + std::to_string(route.body.size()) + "\r\n", "", head);
            return true;
        }
        std::string header = slice->partial ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
        header += "Content-Type: application/zip\r\n";
        header += "Accept-Ranges: bytes\r\n";
        if (!route.etag.empty()) header += "ETag: " + route.etag + "\r\n";
        if (slice->partial)
            header += "Content-Range: bytes " + std::to_string(slice->from) + "-" + std::to_string(slice->to - 1) +
                      "/" + std::to_string(route.body.size()) + "\r\n";
        // announcedLength replaces the true length only on a full response, letting a route
        // announce more or fewer bytes than follow. noLength sends no length and ends the body by
        // closing the connection.
        const long long length = route.announcedLength >= 0 && !slice->partial
                                     ? route.announcedLength
                                     : static_cast<long long>(slice->to - slice->from);
        if (route.noLength)
            header += "Connection: close\r\n";
        else
            header += "Content-Length: " + std::to_string(length) + "\r\n";
        header += "\r\n";
        // With no body bytes to follow, the header is the last write, so the request stops
        // counting before it.
        if (head || slice->from == slice->to) answering.finish();
        asio::write(stream, asio::buffer(header));
        if (head) return !route.noLength;
        // The connection stays open only if the whole body went out and a true length marked its
        // end. Announcing 500 bytes for a 400-byte body ends it, since the client would read the
        // next response as body.
        return sendBody(stream, route, *slice, cut, stall, answering) && !route.noLength &&
               length == static_cast<long long>(slice->to - slice->from);
    }

    template <typename Stream>
    bool sendBody(Stream& stream, const FileRoute& route, Slice slice, bool cut, bool stall, Answering& answering) {
        // Throttled bodies go one chunk per 20 ms tick: bytesPerSecond 1000 gives 20-byte chunks,
        // 50 a second. Unthrottled bodies go in 64 KiB chunks without pauses.
        const std::size_t step = route.bytesPerSecond ? std::max<std::size_t>(1, route.bytesPerSecond / 50) : 65536;
        std::size_t sent = 0;
        for (std::size_t at = slice.from; at < slice.to && !stopping;) {
            std::size_t count = std::min(step, slice.to - at);
            // sent counts from the slice's start, so cutAfter and stallAfter are bytes of this
            // response, not file offsets. With cutAfter 100, the first chunk is 100 bytes and the
            // next pass finds count 0.
            if (cut) count = std::min(count, route.cutAfter - std::min(route.cutAfter, sent));
            if (stall) count = std::min(count, route.stallAfter - std::min(route.stallAfter, sent));
            // A cut returns at once, closing the connection mid-body; a stall keeps it silent
            // until stop() and then ends it.
            if (count == 0 && cut) return false;
            if (count == 0) {
                while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return false;
            }
            if (at + count == slice.to) answering.finish();
            asio::write(stream, asio::buffer(route.body.data() + at, count));
            at += count;
            sent += count;
            if (route.bytesPerSecond) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return !stopping;
    }

    template <typename Stream>
    void writeText(Stream& stream, const std::string& status, const std::string& extra, const std::string& body,
                   bool head) {
        // Content-Length gives the body's size even for HEAD, which leaves the body itself out.
        std::string text = "HTTP/1.1 " + status + "\r\n" + extra +
                           "Content-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n";
        if (!head) text += body;
        asio::write(stream, asio::buffer(text));
    }

    const bool tls;
    ssl::context context{ssl::context::tls_server};
    asio::io_context io;
    tcp::acceptor acceptor{io};
    // boundPort and stopping are atomics: port() and the session threads read them without the
    // mutex.
    std::atomic<unsigned short> boundPort{0};
    std::atomic<bool> stopping{false};
    std::thread acceptThread;

    mutable std::mutex mutex;
    std::map<std::string, FileRoute> routes;
    std::vector<FileRequest> log;
    std::set<int> sockets;
    std::vector<std::thread> threads;
    int answering = 0;
    int peak = 0;
    std::size_t peakOpen = 0;
};

FileService::FileService(FileServiceOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

FileService::~FileService() { stop(); }

void FileService::start() {
    // A running service is left as it is. Port 0 lets the system choose a free port, which is read
    // back into boundPort.
    if (m_impl->acceptThread.joinable()) return;
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), 0);
    m_impl->acceptor.open(endpoint.protocol());
    m_impl->acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_impl->acceptor.bind(endpoint);
    m_impl->acceptor.listen();
    m_impl->boundPort = m_impl->acceptor.local_endpoint().port();
    m_impl->acceptThread = std::thread([impl = m_impl.get()] { impl->acceptLoop(); });
}

void FileService::stop() {
    if (!m_impl->acceptThread.joinable()) return;
    m_impl->stopping = true;
    ::shutdown(m_impl->acceptor.native_handle(), SHUT_RDWR);
    m_impl->acceptThread.join();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(m_impl->mutex);
        // Shutting each connection wakes its session from a blocked read or write. Threads are
        // joined outside the lock, because each session takes the mutex to remove its descriptor
        // before returning.
        for (int fd : m_impl->sockets) ::shutdown(fd, SHUT_RDWR);
        threads.swap(m_impl->threads);
    }
    for (std::thread& thread : threads) thread.join();
    beast::error_code ignored;
    m_impl->acceptor.close(ignored);
}

unsigned short FileService::port() const { return m_impl->boundPort; }

std::string FileService::origin() const {
    return std::string(m_impl->tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port());
}

void FileService::route(const std::string& path, FileRoute route) {
    std::lock_guard lock(m_impl->mutex);
    // A replaced route also brings fresh cut and stall counts.
    m_impl->routes[path] = std::move(route);
}

std::vector<FileRequest> FileService::requests() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->log;
}

int FileService::peakRequests() const {
    std::lock_guard lock(m_impl->mutex);
    return m_impl->peak;
}

int FileService::peakConnections() const {
    std::lock_guard lock(m_impl->mutex);
    return static_cast<int>(m_impl->peakOpen);
}

}  // namespace webservice
