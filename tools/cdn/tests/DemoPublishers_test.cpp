/*
 * Tests the push signature against a fixed expected address. A second, end-to-end test runs a web
 * service whose data gives the app key and a CDN whose publish check points at that service. It
 * starts one demo user's stream and plays it back from the CDN.
 */
#include "CdnPublishCheck.h"
#include "CdnServer.h"
#include "DemoPublishers.h"
#include "WebService.h"
#include "platform/rtc/Player.h"
#include "platform/rtc/SoundMix.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace cdn {
namespace {

TEST(SignedPushAddress, SignsAsTheClientDoes) {
    // The expected signature is fixed for key "k", stream "42" and that time, so any change in how
    // addresses are signed fails here.
    EXPECT_EQ(
        "rtmp://127.0.0.1/live/42?hwSecret=029105e6841df5c1286242f0d6d9e95a9f915843f18bd791be63caa5d0a7e353"
        "&hwTime=1700000003",
        SignedPushAddress("rtmp://127.0.0.1/live/", "k", "42", "1700000003"));
}

TEST(DemoPublishers, ADemoUsersStreamPlaysFromTheCdnUntilHeStops) {
    if (!CdnServer::available()) GTEST_SKIP() << "nginx with its RTMP module is not installed (scripts/deps.sh)";
    webservice::WebServiceOptions options;
    options.dataText = R"({"replies": {"_msg_init_res_conf_req": {"serviceCode": 0, "appkey": "demo-key"}}})";
    webservice::WebService web(options);
    web.start();
    // Pushes reach the CDN only if the web service's check accepts the signature made with
    // web.cdnKey().
    CdnServer server({"http://127.0.0.1:" + std::to_string(web.port()) + webservice::kCdnPublishPath, {}});
    server.start();

    DemoPublishers publishers(server.pushUrl(), web.cdnKey());
    publishers.update({{20001, "小明"}});
    EXPECT_EQ((std::map<int, std::string>{{20001, "小明"}}), publishers.running());
    rtc::SoundMix mix(nullptr);
    rtc::Player player(server.playUrl() + "20001", "20001", mix);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Polls every 50 ms, for at most 30 seconds, until three frames have arrived.
    while (player.tap()->frames() < 3 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_GE(player.tap()->frames(), 3) << "the demo stream never played";
    EXPECT_FALSE(player.tap()->failed());

    // An empty map stops every stream.
    publishers.update({});
    EXPECT_TRUE(publishers.running().empty());
}

}  // namespace
}  // namespace cdn
