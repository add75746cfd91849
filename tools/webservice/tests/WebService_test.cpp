/*
 * Runs a real WebService on loopback and talks to it over TCP with Boost.Beast. It checks the
 * reply envelope, the recording of each request with its connection and headers, scripted raw
 * replies, stopping with a reply still delayed, a missing demo file, and the demo's HTML pages.
 * Each test starts its own service from the shipped demo file on a free port and connects only
 * after start.
 */
#include "WebService.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <gtest/gtest.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using webservice::ScriptedReply;
using webservice::WebService;
using webservice::WebServiceOptions;

namespace {

// A client that posts one request after another on one connection.
class Client {
public:
    // Connects at construction, so the service must already be started; one socket and buffer
    // serve every exchange on that connection.
    explicit Client(unsigned short port) { m_socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), port)); }

    http::response<http::string_body> get(const std::string& target) {
        http::request<http::string_body> request(http::verb::get, target, 11);
        request.set(http::field::host, "127.0.0.1");
        return exchange(request);
    }

    http::response<http::string_body> post(const std::string& body, bool keepAlive = true) {
        http::request<http::string_body> request(http::verb::post, "/", 11);
        request.set(http::field::host, "127.0.0.1");
        request.set(http::field::content_type, "application/json;charset=UTF-8");
        request.keep_alive(keepAlive);
        request.body() = body;
        return exchange(request);
    }

private:
    // prepare_payload sets Content-Length from the body; m_buffer is kept, so bytes read past one
    // response remain for the next read.
    http::response<http::string_body> exchange(http::request<http::string_body>& request) {
        request.prepare_payload();
        http::write(m_socket, request);
        http::response<http::string_body> response;
        http::read(m_socket, m_buffer, response);
        return response;
    }

    asio::io_context m_io;
    tcp::socket m_socket{m_io};
    beast::flat_buffer m_buffer;
};

WebServiceOptions shippedDemo() {
    WebServiceOptions options;
    options.dataFile = CORVINA_WEB_DEMO_FILE;
    return options;
}

}  // namespace

TEST(WebService, AnswersTheShippedDemoOverLoopback) {
    WebService service(shippedDemo());
    service.start();
    ASSERT_NE(service.port(), 0);
    EXPECT_EQ(service.url(), "http://127.0.0.1:" + std::to_string(service.port()) + "/");
    // Variables can be set after start; ROOM_PORT fills roomport, and online comes back as the
    // request sent it.
    service.setVariable("ROOM_PORT", 9123);

    Client client(service.port());
    const auto response =
        client.post(R"({"type": "_msg_room_service_req", "data": {"roomid": 10001, "online": true}})");
    EXPECT_EQ(response.result_int(), 200);
    const Json::Value reply = webservice::WebReplies::parseDemo(response.body());
    EXPECT_EQ(reply["type"], "_msg_room_service_resp");
    EXPECT_EQ(reply["data"]["roomid"], 10001);
    EXPECT_EQ(reply["data"]["roomport"], 9123);
    EXPECT_EQ(reply["data"]["online"], true);
    EXPECT_EQ(reply["data"]["roomhost"], "127.0.0.1");
}

TEST(WebService, RecordsEachRequestWithItsConnectionAndHeaders) {
    WebService service(shippedDemo());
    service.start();
    {
        Client first(service.port());
        first.post(R"({"type": "_msg_hall_nav_req", "data": {}})");
        first.post(R"({"type": "_msg_hall_nav_req", "data": {}})", false);
    }
    Client second(service.port());
    second.post(R"({"type": "_msg_car_mine_req", "data": {"userid": 1}})");

    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].connection, requests[1].connection);
    EXPECT_NE(requests[1].connection, requests[2].connection);
    EXPECT_EQ(requests[0].target, "/");
    EXPECT_EQ(requests[0].contentType, "application/json;charset=UTF-8");
    EXPECT_EQ(requests[2].type, "_msg_car_mine_req");
    service.clearRequests();
    EXPECT_TRUE(service.requests().empty());
}

TEST(WebService, ScriptedStatusAndBodyGoOutAsTheyAre) {
    WebService service(shippedDemo());
    service.start();
    service.script("_msg_hall_nav_req", ScriptedReply::withBody("<html>busy</html>", 503));
    Client client(service.port());
    const auto response = client.post(R"({"type": "_msg_hall_nav_req", "data": {}})");
    EXPECT_EQ(response.result_int(), 503);
    EXPECT_EQ(response.body(), "<html>busy</html>");
}

TEST(WebService, StopsWhileAReplyIsStillDelayed) {
    WebService service(shippedDemo());
    service.start();
    // An hour's delay keeps the reply from going out during the test; stop must return anyway.
    service.script("_msg_hall_nav_req", ScriptedReply::delayedBy(std::chrono::hours(1)));
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect(tcp::endpoint(asio::ip::make_address("127.0.0.1"), service.port()));
    http::request<http::string_body> request(http::verb::post, "/", 11);
    request.body() = R"({"type": "_msg_hall_nav_req", "data": {}})";
    request.prepare_payload();
    http::write(socket, request);
    while (service.requests().empty()) std::this_thread::yield();
    service.stop();
    SUCCEED();
}

TEST(WebService, MissingDemoFileIsReported) {
    WebServiceOptions options;
    options.dataFile = "/nonexistent/demo_web.json";
    // The constructor throws, before start, when the demo file cannot be read.
    EXPECT_THROW(WebService service(options), std::runtime_error);
}

TEST(WebService, ServesTheDemoPagesAsHtmlWhateverTheQuery) {
    WebService service(shippedDemo());
    service.start();
    Client client(service.port());

    auto page = client.get("/wechat/qrconnect?appid=1&state=9");
    EXPECT_EQ(page.result_int(), 200);
    EXPECT_EQ(page[http::field::content_type], "text/html;charset=UTF-8");
    // The qrconnect page links to the callback with the demo code, and an unknown page gives 400;
    // GET requests are recorded too, typed by their path without the query.
    EXPECT_NE(page.body().find("href=\"/wechat/callback?code=demo-wechat-code"), std::string::npos);
    EXPECT_EQ(client.get("/wechat/callback?code=demo-wechat-code&state=1").result_int(), 200);
    EXPECT_EQ(client.get("/no/such/page").result_int(), 400);

    ASSERT_EQ(service.requests().size(), 3u);
    EXPECT_EQ(service.requests()[0].type, "/wechat/qrconnect");
}
