#include "WebService.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace webservice {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One client connection: reads requests, answers each after its scripted
// delay, and keeps the connection while the client asks for it.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, WebReplies& replies, std::uint64_t id)
        : m_socket(std::move(socket)), m_timer(m_socket.get_executor()), m_replies(replies), m_id(id) {}

    void start() {
        // Header and body go out in separate writes: without this each reply
        // waits for the client's delayed acknowledgement.
        beast::error_code ignored;
        m_socket.set_option(tcp::no_delay(true), ignored);
        read();
    }

private:
    void read() {
        // Each request gets a fresh message, so nothing from the previous request on a kept
        // connection carries over.
        m_request = {};
        http::async_read(m_socket, m_buffer, m_request,
                         [self = shared_from_this()](beast::error_code error, std::size_t) {
                             // On any error, the client closing among them, no handler keeps the
                             // session. Its last shared_ptr goes and the socket closes with it.
                             if (!error) self->answer();
                         });
    }

    void answer() {
        WebRequest request;
        request.connection = m_id;
        request.target = std::string(m_request.target());
        request.contentType = std::string(m_request[http::field::content_type]);
        request.connectionHeader = std::string(m_request[http::field::connection]);
        request.body = m_request.body();
        // WebReplies answers synchronously on the single io thread, so no other connection is read
        // or written while it works.
        WebAnswer answer = m_replies.answer(std::move(request));

        m_response = {};
        m_response.version(m_request.version());
        m_response.result(answer.status);
        m_response.set(http::field::content_type, answer.contentType);
        m_response.keep_alive(m_request.keep_alive());
        m_response.body() = std::move(answer.body);
        m_response.prepare_payload();
        // Even a zero delay goes through the timer. The response stays a member until the write
        // finishes.
        m_timer.expires_after(answer.delay);
        m_timer.async_wait([self = shared_from_this()](beast::error_code error) {
            if (!error) self->write();
        });
    }

    void write() {
        http::async_write(m_socket, m_response, [self = shared_from_this()](beast::error_code error, std::size_t) {
            if (error) return;
            // A kept connection reads the next request; otherwise only the sending side is shut,
            // and the session ends with its handlers.
            if (self->m_response.keep_alive())
                self->read();
            else
                self->m_socket.shutdown(tcp::socket::shutdown_send, error);
        });
    }

    tcp::socket m_socket;
    asio::steady_timer m_timer;
    beast::flat_buffer m_buffer;
    http::request<http::string_body> m_request;
    http::response<http::string_body> m_response;
    WebReplies& m_replies;
    std::uint64_t m_id;
};

}  // namespace

class WebService::Impl {
public:
    // Text given in the options wins over the file; readFile reads the file only when the text is
    // empty and throws if it cannot open it.
    explicit Impl(WebServiceOptions options)
        : replies(WebReplies::parseDemo(options.dataText.empty() ? readFile(options.dataFile) : options.dataText)),
          requestedPort(options.port) {
        // Only demo data read from a file sets the folder that the demo's "files" are relative to.
        if (options.dataText.empty()) replies.setDataFolder(options.dataFile.parent_path());
        // The hall is made here, before any setAccounts, so a store set later reaches it.
        if (options.liveHall) replies.liveHall();
    }

    void accept() {
        acceptor.async_accept([this](beast::error_code error, tcp::socket socket) {
            if (error) return;
            // Connections are numbered from 1 by a counter touched only on the io thread. An
            // accept error ends accepting for good.
            std::make_shared<Session>(std::move(socket), replies, ++connections)->start();
            accept();
        });
    }

    // The io_context outlives everything bound to it.
    asio::io_context io;
    tcp::acceptor acceptor{io};
    WebReplies replies;
    unsigned short requestedPort;
    std::atomic<unsigned short> boundPort{0};
    std::uint64_t connections = 0;
    std::thread thread;
};

WebService::WebService(WebServiceOptions options) : m_impl(std::make_unique<Impl>(std::move(options))) {}

WebService::~WebService() { stop(); }

void WebService::start() {
    // A second start while the thread runs does nothing.
    if (m_impl->thread.joinable()) return;
    // Port 0 lets the system choose. The bound port is read back after listen, so port() and url()
    // report the real port.
    const tcp::endpoint endpoint(asio::ip::make_address("127.0.0.1"), m_impl->requestedPort);
    m_impl->acceptor.open(endpoint.protocol());
    m_impl->acceptor.set_option(tcp::acceptor::reuse_address(true));
    m_impl->acceptor.bind(endpoint);
    m_impl->acceptor.listen();
    m_impl->boundPort = m_impl->acceptor.local_endpoint().port();
    m_impl->replies.setSelfUrl(url());
    m_impl->accept();
    // The thread holds a raw Impl pointer; the destructor calls stop, which joins the thread
    // before the Impl goes.
    m_impl->thread = std::thread([impl = m_impl.get()] { impl->io.run(); });
}

void WebService::stop() {
    if (!m_impl->thread.joinable()) return;
    // Sessions' pending handlers are left undone when run returns. The acceptor closes only after
    // the join, when no handler can touch it.
    m_impl->io.stop();
    m_impl->thread.join();
    beast::error_code ignored;
    m_impl->acceptor.close(ignored);
}

unsigned short WebService::port() const { return m_impl->boundPort; }

std::string WebService::url() const { return "http://127.0.0.1:" + std::to_string(port()) + "/"; }

void WebService::setAccounts(std::shared_ptr<AccountStore> accounts) {
    m_impl->replies.setAccounts(std::move(accounts));
}

void WebService::setVariable(const std::string& name, Json::Value value) {
    m_impl->replies.setVariable(name, std::move(value));
}

void WebService::setHandler(const std::string& requestType, WebHandler handler) {
    m_impl->replies.setHandler(requestType, std::move(handler));
}

void WebService::script(const std::string& requestType, ScriptedReply reply) {
    m_impl->replies.script(requestType, std::move(reply));
}

void WebService::clearScripts() { m_impl->replies.clearScripts(); }

std::vector<WebRequest> WebService::requests() const { return m_impl->replies.requests(); }

void WebService::clearRequests() { m_impl->replies.clearRequests(); }

std::string WebService::cdnKey() const { return m_impl->replies.cdnKey(); }

}  // namespace webservice
