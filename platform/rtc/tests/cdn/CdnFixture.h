// The real media path: the local web service (which checks push
// signatures), the CDN (nginx with its RTMP module) started on loopback,
// and an engine on the real clock whose camera and microphone are
// GStreamer test sources of a known colour and tone. Skips only when nginx
// or its RTMP module is missing.
#pragma once

#include "CdnPublishCheck.h"
#include "CdnServer.h"
#include "WebService.h"
#include "platform/rtc/RtcTesting.h"
#include "platform/rtc/SpectrumBands.h"
#include "platform/rtc/ZegoExpress.h"
#include "platform/rtc/tests/RtcFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

// SetUp must start the web service before the CDN, because the CDN's push-check URL is built from
// the web service's port. The engine is then wired to test devices, the recording handlers, the
// local CDN and a logged-in room.
class CdnPathTest : public ::testing::Test {
protected:
    // Stream 42 signed at 1700000003 with the key "k".
    static constexpr const char* kSecret = "029105e6841df5c1286242f0d6d9e95a9f915843f18bd791be63caa5d0a7e353";
    // kTime and kSecret go together into signedAddress and the signature test; changing one alone
    // breaks the signature.
    static constexpr const char* kTime = "1700000003";

    void SetUp() override {
        // GTEST_SKIP stops SetUp here, leaving web and server null, which TearDown must tolerate.
        if (!cdn::CdnServer::available()) {
            GTEST_SKIP() << "nginx with its RTMP module is not installed (scripts/deps.sh installs it)";
        }
        webservice::WebServiceOptions options;
        // The canned reply to the init request hands the engine the appkey "k", the key the stream
        // signature was made with.
        options.dataText = R"({"replies": {"_msg_init_res_conf_req": {"serviceCode": 0, "appkey": "k"}}})";
        web = std::make_unique<webservice::WebService>(options);
        web->start();
        // Pushes are checked against the web service's publish path, so each push attempt lands in
        // web->requests(), which the tests poll.
        server = std::make_unique<cdn::CdnServer>(
            cdn::CdnOptions{"http://127.0.0.1:" + std::to_string(web->port()) + webservice::kCdnPublishPath, {}});
        server->start();

        // Only the devices added below are offered; TearDown restores the system devices.
        rtc::testing::useSystemDevices(false);
        rtc::testing::addCaptureDevice("blue", "蓝色测试源",
                                       "videotestsrc is-live=true pattern=solid-color foreground-color=0xff0000ff");
        rtc::testing::addAudioCaptureDevice("tone", "1 kHz 测试音", "audiotestsrc is-live=true freq=1000 volume=0.5");
        ASSERT_EQ(ZEGO_OK, zego_express_engine_init_with_profile({1234, "sign", 5}, &engine));
        ASSERT_EQ(ZEGO_OK, zego_express_set_event_handler(&events));
        ASSERT_EQ(ZEGO_OK, zego_express_set_custom_video_render_handler(&frames));
        zego_custom_video_render_config config;
        ASSERT_EQ(ZEGO_OK, zego_express_enable_custom_video_render(true, &config));
        ASSERT_EQ(ZEGO_OK, zego_express_use_video_device("blue", ZEGO_PUBLISH_CHANNEL_MAIN));
        ASSERT_EQ(ZEGO_OK, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_INPUT, "tone"));
        ASSERT_EQ(ZEGO_OK, zego_express_set_cdn_play_address(server->playUrl()));
        // Spectrum monitoring fills events.captured and events.remote, which the tests read
        // through loudestOctave.
        ASSERT_EQ(ZEGO_OK, zego_express_start_audio_spectrum_monitor(100));
        ASSERT_EQ(ZEGO_OK, zego_express_login_room_with_callback("1", {"9", "nine"}, nullptr, nullptr));
        // Login finishes through queued events, so they are run before the test body starts.
        rtc::testing::runPendingEvents();
    }

    void TearDown() override {
        // Uninit is asynchronous; running pending events lets it finish before devices are reset
        // and the CDN is stopped.
        zego_express_engine_uninit_async();
        rtc::testing::runPendingEvents();
        rtc::testing::resetDevices();
        rtc::testing::useSystemDevices(true);
        server.reset();
        if (web) {
            web->stop();
        }
    }

    void publish(const std::string& address) {
        zego_cdn_config cdnConfig;
        cdnConfig.url = address;
        ASSERT_EQ(ZEGO_OK, zego_express_enable_publish_direct_to_cdn(true, &cdnConfig, ZEGO_PUBLISH_CHANNEL_MAIN));
        ASSERT_EQ(ZEGO_OK, zego_express_start_publishing_stream("42", ZEGO_PUBLISH_CHANNEL_MAIN));
    }
    // Gives pushUrl() followed by "42?hwSecret=…&hwTime=1700000003"; the stream name must stay 42
    // to match what publish and play use.
    std::string signedAddress() const { return server->pushUrl() + "42?hwSecret=" + kSecret + "&hwTime=" + kTime; }

    void play() {
        zego_player_config config;
        config.resource_mode = 1;
        ASSERT_EQ(ZEGO_OK, zego_express_start_playing_stream_with_config("42", nullptr, config));
    }

    // Runs the UI thread's events until `done` holds; false after `limit`.
    static bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(30)) {
        // The deadline uses steady_clock so wall-clock changes do not move it. done() is checked
        // before any events run, so a condition already true returns at once.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            rtc::testing::runPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The loudest of the eight octave bands.
    static int loudestOctave(const std::vector<float>& levels) {
        int loudest = 0;
        // The loop starts from band 0 and keeps the first of equal maxima, so ties go to the lower
        // band; at() throws if levels has fewer than eight entries.
        for (int band = 1; band < 8; ++band) {
            if (levels.at(band) > levels.at(loudest)) {
                loudest = band;
            }
        }
        return loudest;
    }

    std::unique_ptr<webservice::WebService> web;
    std::unique_ptr<cdn::CdnServer> server;
    zego_engine* engine = nullptr;
    RecordingEventHandler events;
    RecordingRenderHandler frames;
};
