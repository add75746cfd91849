/*
 * Checks the engine's life cycle through the C-style API without the fixture: profile checks at
 * init, the NO_ENGINE answer of every call made without an engine, the deferred delivery of result
 * functions, when engine configuration is accepted, and that uninit silences every handler. Each
 * test here that starts an engine also ends it. The one that changes the played format puts back
 * 320x240 at 15 per second itself, since no fixture tear-down runs.
 */
#include "platform/rtc/tests/RtcFixture.h"

#include <chrono>
#include <thread>

namespace {

TEST(RtcEngineLife, ProfilesWithoutAppIdOrSignAreRefused) {
    zego_engine* engine = nullptr;
    // An app id of 0 is refused with one error and an empty sign with another. Neither attempt
    // leaves an engine in the out pointer, and uninit then finds nothing to end.
    EXPECT_EQ(ZEGO_ERROR_APP_ID, zego_express_engine_init_with_profile({0, "sign", 5}, &engine));
    EXPECT_EQ(ZEGO_ERROR_APP_SIGN, zego_express_engine_init_with_profile({1, "", 5}, &engine));
    EXPECT_EQ(nullptr, engine);
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, zego_express_engine_uninit_async());
}

TEST(RtcEngineLife, WithoutAnEngineEveryCallFailsAndChangesNothing) {
    std::string id = "unchanged";
    zego_device_info* list = nullptr;
    int count = -1;
    // Every call runs while the vector is built, so all of them happen before any check. The out
    // parameters start at sentinel values to show that a refused call writes nothing through them.
    const std::vector<int> results = {
        zego_express_set_event_handler(nullptr),
        zego_express_enable_camera(false, ZEGO_PUBLISH_CHANNEL_MAIN),
        zego_express_start_preview(nullptr, ZEGO_PUBLISH_CHANNEL_MAIN),
        zego_express_set_capture_volume(50),
        zego_express_get_default_video_device_id(&id),
        zego_express_get_video_device_list(&list, &count),
        zego_express_start_playing_stream_with_config("7", nullptr, {}),
        zego_express_start_audio_spectrum_monitor(100),
        zego_express_use_video_device("camera-test-0", ZEGO_PUBLISH_CHANNEL_MAIN),
    };
    for (int result : results) {
        EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, result);
    }
    EXPECT_EQ("unchanged", id);
    EXPECT_EQ(nullptr, list);
    EXPECT_EQ(-1, count);
    // No room was entered either, so the current room reads as the empty string.
    EXPECT_EQ("", rtc::testing::currentRoom());
}

TEST(RtcEngineLife, ResultFunctionsRunLaterWithoutAnEngine) {
    std::vector<int> codes;
    // Each result function pushes its code, so the vector's size counts how many of them were
    // called.
    auto keep = [&codes](int code, const std::string&) { codes.push_back(code); };
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, zego_express_login_room_with_callback("1", {"9", "n"}, nullptr, keep));
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, zego_express_logout_room_with_callback("1", keep));
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, zego_express_media_player_load_resource(
                                        "x", [&codes](int code) { codes.push_back(code); }, nullptr));
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, zego_express_take_play_stream_snapshot(
                                        "7", [&codes](int code, cairo_surface_t*) { codes.push_back(code); }));
    // The calls return NO_ENGINE at once, but their result functions have not run yet. Only
    // running pending events delivers them, one per call, each with NO_ENGINE.
    EXPECT_TRUE(codes.empty());
    rtc::testing::runPendingEvents();
    EXPECT_EQ(std::vector<int>(4, ZEGO_ERROR_NO_ENGINE), codes);
}

TEST(RtcEngineLife, ConfigurationIsTakenOnlyBeforeInit) {
    zego_engine_config config;
    // Before init the configuration is accepted. The same call after init is refused, and so is a
    // second init while the first engine lives.
    config.advanced_config["freq_log_spectrum"] = "true";
    EXPECT_EQ(ZEGO_OK, zego_express_set_engine_config(config));
    zego_engine* engine = nullptr;
    ASSERT_EQ(ZEGO_OK, zego_express_engine_init_with_profile({1, "s", 5}, &engine));
    EXPECT_NE(nullptr, engine);
    EXPECT_EQ(ZEGO_ERROR_CONFIG_AFTER_INIT, zego_express_set_engine_config(config));
    EXPECT_EQ(ZEGO_ERROR_ENGINE_EXISTS, zego_express_engine_init_with_profile({1, "s", 5}, &engine));
    EXPECT_EQ(ZEGO_OK, zego_express_engine_uninit_async());
}

// With the real clock: frames flow until uninit, which joins the frame
// thread; nothing reaches a handler afterwards, queued events included.
TEST(RtcEngineLife, NothingReachesAHandlerAfterUninit) {
    // Without the fixture this test runs on the real clock. It sets a small 32x24 picture at 60
    // per second to get frames quickly, then waits for three.
    RecordingRenderHandler frames;
    RecordingEventHandler events;
    zego_engine* engine = nullptr;
    ASSERT_EQ(ZEGO_OK, zego_express_engine_init_with_profile({1, "s", 5}, &engine));
    zego_express_set_event_handler(&events);
    zego_express_set_custom_video_render_handler(&frames);
    zego_custom_video_render_config config;
    zego_express_enable_custom_video_render(true, &config);
    rtc::testing::setPlayedStreamFormat(32, 24, 60);
    zego_express_login_room_with_callback("1", {"9", "n"}, nullptr, nullptr);
    zego_express_start_playing_stream_with_config("5", nullptr, {});
    while (frames.count("5") < 3) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The count read right after uninit must still hold after 60 ms, several frame periods at 60
    // per second. It must also hold after pending events run, and the room state queued by the
    // login must not reach the handler.
    ASSERT_EQ(ZEGO_OK, zego_express_engine_uninit_async());
    const int delivered = frames.count("5");
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    rtc::testing::runPendingEvents();
    EXPECT_EQ(delivered, frames.count("5"));
    EXPECT_TRUE(events.events.empty());
    // Puts back the format the other tests expect, as the fixture's tear-down would.
    rtc::testing::setPlayedStreamFormat(320, 240, 15);
}

// The last two log entries are these calls in order. The CDN address appears only as its length,
// 31 bytes for this 31-character URL, and the main channel appears as 0.
TEST_F(RtcTest, CallsAndEventsAreLoggedWithTheirArguments) {
    enterRoom();
    zego_cdn_config cdn;
    cdn.url = "rtmp://host/live/9?hwSecret=abc";
    zego_express_enable_publish_direct_to_cdn(true, &cdn, ZEGO_PUBLISH_CHANNEL_MAIN);
    zego_express_set_capture_volume(250);
    const std::vector<std::string> log = rtc::testing::callLog();
    const std::vector<std::string> tail(log.end() - 2, log.end());
    EXPECT_EQ((std::vector<std::string>{
                  "zego_express_enable_publish_direct_to_cdn(true, {url=(31 bytes), auth_param=\"\", protocol=\"\", "
                  "quic_version=\"\"}, 0)",
                  "zego_express_set_capture_volume(250)"}),
              tail);
    // The room state event from enterRoom is logged too, with its room id quoted.
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "onRoomStateUpdate(\"1\", 2, 0)"));
    // The engine keeps the full address even though the log shows only its length, and a capture
    // volume of 250 is kept as 200.
    EXPECT_EQ(cdn.url, rtc::testing::cdnAddress());
    EXPECT_EQ(200, rtc::testing::captureVolume());
}

TEST_F(RtcTest, VolumesAreClamped) {
    enterRoom();
    zego_express_start_playing_stream_with_config("7", nullptr, {});
    // Pairs of given and kept volume: below 0 becomes 0, above 200 becomes 200, and values in
    // between are kept as given. This holds for capture and for a played stream alike.
    const std::vector<std::pair<int, int>> cases = {{-5, 0}, {0, 0}, {100, 100}, {200, 200}, {201, 200}};
    for (const auto& [given, kept] : cases) {
        EXPECT_EQ(ZEGO_OK, zego_express_set_capture_volume(given));
        EXPECT_EQ(kept, rtc::testing::captureVolume());
        EXPECT_EQ(ZEGO_OK, zego_express_set_play_volume("7", given));
        EXPECT_EQ(kept, rtc::testing::playVolume("7"));
    }
}

}  // namespace
