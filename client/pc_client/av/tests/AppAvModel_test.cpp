/*
 * Checks the audio/video model by the engine calls it leaves in rtc::testing's call log. The tests
 * cover the order of set-up and tear-down, refusal of bad app IDs and signs, the engine function
 * and arguments each operation ends in, the codes handed back, the device lists and the signed CDN
 * push address. The fixture's start() brings an engine up and enterRoom() puts it in a room. Cases
 * clear the log before the calls under test, so only those calls are compared. One more test
 * covers turning stream IDs into user IDs and back.
 */
#include "av/CdnPushAddress.h"
#include "av/StreamIds.h"
#include "av/tests/AvModelFixture.h"

#include <functional>

namespace {

// The order is checked as a whole: the engine config comes before init, then the handlers, custom
// render, video and audio configs, echo, noise and gain switches, and the spectrum monitor. Last
// come the media player and an empty CDN play address. The monitor's 100 is the 100 ms spectrum
// interval the video panes count on.
TEST_F(AvModelTest, InitEngineSetsTheEngineUpInOrder) {
    start();
    EXPECT_TRUE(model.hasEngine());
    const std::vector<std::string> expected = {
        "zego_express_set_engine_config({\"freq_log_spectrum\"=\"true\", \"prep_high_pass_filter\"=\"false\"})",
        "zego_express_engine_init_with_profile({app_id=1700000001, app_sign=\"demo-app-sign\", scenario=5})",
        "zego_express_set_event_handler(true)",
        "zego_express_enable_hardware_decoder(false)",
        "zego_express_enable_hardware_encoder(false)",
        "zego_express_enable_custom_video_render(true, {buffer_type=1, frame_format_series=0, "
        "enable_engine_render=false})",
        "zego_express_set_custom_video_render_handler(true)",
        "zego_express_set_video_config({capture=320x240, encode=320x240, fps=15, bitrate=300, codec_id=0, "
        "key_frame_interval=2}, 0)",
        "zego_express_set_audio_config_by_channel({bitrate=56, channel=2, codec_id=1}, 0)",
        "zego_express_enable_aec(true)",
        "zego_express_enable_ans(true)",
        "zego_express_enable_agc(false)",
        "zego_express_set_audio_capture_stereo_mode(1)",
        "zego_express_start_audio_spectrum_monitor(100)",
        "zego_express_create_media_player()",
        "zego_express_set_cdn_play_address(\"\")",
    };
    EXPECT_EQ(expected, rtc::testing::callLog());
}

TEST_F(AvModelTest, UninitStopsTheMonitorAndTheEngineOnce) {
    start();
    // Clears the start-up calls so only the tear-down is compared.
    rtc::testing::clearCallLog();
    model.uninitEngine();
    // The second call finds no engine, so the monitor stop and the asynchronous uninit appear once
    // each.
    model.uninitEngine();
    EXPECT_FALSE(model.hasEngine());
    EXPECT_EQ(
        (std::vector<std::string>{"zego_express_stop_audio_spectrum_monitor()", "zego_express_engine_uninit_async()"}),
        rtc::testing::callLog());
}

TEST_F(AvModelTest, UninitWithoutAnEngineDoesNothing) {
    // Without start() there is no engine, so uninit logs nothing at all.
    model.uninitEngine();
    EXPECT_TRUE(rtc::testing::callLog().empty());
}

TEST_F(AvModelTest, BadAppIdsLeaveNoEngine) {
    // An app ID must be plain decimal digits within the unsigned 32-bit range and not zero. Empty
    // text, letters, 4294967296, a leading space or sign, a fraction and zero all fail, while
    // 4294967295, the largest 32-bit value, succeeds.
    const std::vector<std::string> bad = {"", "abc", "4294967296", " 1", "+1", "-1", "1.5", "0"};
    for (const std::string& appId : bad) {
        // Each failure must also leave no engine; streaming the ID names the input that broke.
        EXPECT_NE(ZEGO_OK, model.initEngine(appId, "k", "sign", kPrefix, "")) << appId;
        EXPECT_FALSE(model.hasEngine()) << appId;
    }
    EXPECT_EQ(ZEGO_OK, model.initEngine("4294967295", "k", "sign", kPrefix, ""));
    EXPECT_TRUE(model.hasEngine());
}

TEST_F(AvModelTest, AnEmptySignLeavesNoEngine) {
    // An empty sign fails with its own code, and later operations then report no engine.
    EXPECT_EQ(ZEGO_ERROR_APP_SIGN, model.initEngine("1", "k", "", kPrefix, ""));
    EXPECT_FALSE(model.hasEngine());
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, model.startPreview());
}

// One operation: a label for failure messages, the call to make on the model, and the engine calls
// it must log in order.
struct OperationCase {
    const char* name;
    std::function<void(CAppAvModel&)> call;
    std::vector<std::string> logged;
};

// Each operation ends in its engine function with its arguments; stream and
// room IDs are the decimal texts of the integer IDs.
TEST_F(AvModelTest, EachOperationEndsInItsEngineFunction) {
    start();
    // The push URL is logged only as its length. The expected text is therefore built from the
    // length of the address CdnPushAddress makes for user 42 at the fixture's time.
    const size_t addressLength = CdnPushAddress(kPrefix, "k", 42, kTime).size();
    const std::vector<OperationCase> cases = {
        {"login",
         [](CAppAvModel& m) {
             // Room ID 0 and user 42 are logged as decimal text, and the token shows only as
             // <hidden>.
             m.loginRoom(0, {"42", "nick"}, {10, true, "tok"}, nullptr);
         },
         {"zego_express_login_room_with_callback(\"0\", {user_id=\"42\", user_name=\"nick\"}, {max_member_count=10, "
          "is_user_status_notify=true, token=<hidden>})"}},
        {"video list",
         [](CAppAvModel& m) { m.getVideoDeviceList(); },
         {"zego_express_get_video_device_list()", "zego_express_free_video_device_list()"}},
        {"default video",
         [](CAppAvModel& m) { m.getDefaultVideoDeviceId(); },
         {"zego_express_get_default_video_device_id()"}},
        {"audio list",
         [](CAppAvModel& m) { m.getAudioDeviceList(1); },
         {"zego_express_get_audio_device_list(1)", "zego_express_free_audio_device_list()"}},
        {"default audio",
         [](CAppAvModel& m) { m.getDefaultAudioDeviceId(0); },
         {"zego_express_get_default_audio_device_id(0)"}},
        {"video source", [](CAppAvModel& m) { m.setVideoSource(1, 0); }, {"zego_express_set_video_source(1, 0, 0)"}},
        {"audio source", [](CAppAvModel& m) { m.setAudioSource(1); }, {"zego_express_set_audio_source(1, 0)"}},
        {"use video",
         [](CAppAvModel& m) { m.useVideoDevice("camera-test-0"); },
         {"zego_express_use_video_device(\"camera-test-0\", 0)"}},
        {"use audio",
         [](CAppAvModel& m) { m.useAudioDevice(1, "output-test-0"); },
         {"zego_express_use_audio_device(1, \"output-test-0\")"}},
        {"camera", [](CAppAvModel& m) { m.enableCamera(false); }, {"zego_express_enable_camera(false, 0)"}},
        {"capture device",
         [](CAppAvModel& m) { m.enableAudioCaptureDevice(true); },
         {"zego_express_enable_audio_capture_device(true)"}},
        {"start preview", [](CAppAvModel& m) { m.startPreview(); }, {"zego_express_start_preview(null, 0)"}},
        {"stop preview", [](CAppAvModel& m) { m.stopPreview(); }, {"zego_express_stop_preview(0)"}},
        {"publish",
         [](CAppAvModel& m) { m.startPublishToCdn(42); },
         {"zego_express_enable_publish_direct_to_cdn(true, {url=(" + std::to_string(addressLength) +
              " bytes), auth_param=\"\", protocol=\"\", quic_version=\"\"}, 0)",
          "zego_express_start_publishing_stream(\"42\", 0)"}},
        {"stop publish", [](CAppAvModel& m) { m.stopPublishingStream(); }, {"zego_express_stop_publishing_stream(0)"}},
        {"capture volume", [](CAppAvModel& m) { m.setCaptureVolume(80); }, {"zego_express_set_capture_volume(80)"}},
        {"mute mic", [](CAppAvModel& m) { m.muteMicrophone(true); }, {"zego_express_mute_microphone(true)"}},
        {"mute speaker", [](CAppAvModel& m) { m.muteSpeaker(true); }, {"zego_express_mute_speaker(true)"}},
        {"aec", [](CAppAvModel& m) { m.enableAEC(false); }, {"zego_express_enable_aec(false)"}},
        {"agc", [](CAppAvModel& m) { m.enableAGC(true); }, {"zego_express_enable_agc(true)"}},
        {"ans", [](CAppAvModel& m) { m.enableANS(false); }, {"zego_express_enable_ans(false)"}},
        {"play 0",
         [](CAppAvModel& m) { m.startPlayingStream(0); },
         {"zego_express_start_playing_stream_with_config(\"0\", null, {resource_mode=1, cdn_config=null, "
          "room_id=\"\", video_codec_id=0, source_resource_type=0, codec_template_id=0, resource_switch_mode=2})"}},
        {"stop play 0", [](CAppAvModel& m) { m.stopPlayingStream(0); }, {"zego_express_stop_playing_stream(\"0\")"}},
        {"play volume", [](CAppAvModel& m) { m.setPlayVolume(42, 50); }, {"zego_express_set_play_volume(\"42\", 50)"}},
        {"all volume",
         [](CAppAvModel& m) { m.setAllPlayStreamVolume(60); },
         {"zego_express_set_all_play_stream_volume(60)"}},
        {"mute all audio",
         [](CAppAvModel& m) { m.muteAllPlayStreamAudio(true); },
         {"zego_express_mute_all_play_stream_audio(true)"}},
        {"mute audio",
         [](CAppAvModel& m) { m.mutePlayStreamAudio(42, true); },
         {"zego_express_mute_play_stream_audio(\"42\", true)"}},
        {"mute all video",
         [](CAppAvModel& m) { m.muteAllPlayStreamVideo(true); },
         {"zego_express_mute_all_play_stream_video(true)"}},
        {"mute video",
         [](CAppAvModel& m) { m.mutePlayStreamVideo(42, false); },
         {"zego_express_mute_play_stream_video(\"42\", false)"}},
        {"mute publish audio",
         [](CAppAvModel& m) { m.mutePublishStreamAudio(true); },
         {"zego_express_mute_publish_stream_audio(true, 0)"}},
        {"mute publish video",
         [](CAppAvModel& m) { m.mutePublishStreamVideo(true); },
         {"zego_express_mute_publish_stream_video(true, 0)"}},
        {"buffer",
         [](CAppAvModel& m) { m.setPlayStreamBufferIntervalRange(42, 100, 500); },
         {"zego_express_set_play_stream_buffer_interval_range(\"42\", 100, 500)"}},
        {"snapshot",
         [](CAppAvModel& m) { m.takePlayStreamSnapshot(42, nullptr); },
         {"zego_express_take_play_stream_snapshot(\"42\")"}},
        {"canvas",
         [](CAppAvModel& m) { m.setPlayerCanvas(nullptr); },
         {"zego_express_media_player_set_player_canvas(null)"}},
        {"load",
         [](CAppAvModel& m) { m.loadResource("/x", nullptr); },
         {"zego_express_media_player_load_resource(\"/x\")"}},
        {"logout", [](CAppAvModel& m) { m.logoutRoom(0, nullptr); }, {"zego_express_logout_room_with_callback(\"0\")"}},
    };
    // Each case starts from an empty log.
    for (const OperationCase& c : cases) {
        rtc::testing::clearCallLog();
        c.call(model);
        EXPECT_EQ(c.logged, rtc::testing::callLog()) << c.name;
        // Pending engine events run after each comparison, so callbacks queued by one case, such
        // as login's, do not land in the next case's log.
        rtc::testing::runPendingEvents();
    }
}

TEST_F(AvModelTest, OperationsReturnTheEnginesCode) {
    start();
    // Engine codes pass through unchanged: an unknown camera gives the device error.
    EXPECT_EQ(ZEGO_ERROR_DEVICE, model.useVideoDevice("no-such-camera"));
    // Playing before any room login gives not-in-room, since start() does not enter a room.
    EXPECT_EQ(ZEGO_ERROR_NOT_IN_ROOM, model.startPlayingStream(42));
    EXPECT_EQ(ZEGO_OK, model.enableCamera(true));
}

TEST_F(AvModelTest, DevicesComeFromTheEngine) {
    start();
    const std::vector<_tagDeviceInfo> inputs = model.getAudioDeviceList(0);
    ASSERT_EQ(2u, inputs.size());
    // The first input's name is non-ASCII text and must arrive in deviceName unchanged.
    EXPECT_EQ("麦克风 (测试输入)", inputs[0].deviceName);
    EXPECT_EQ("camera-test-0", model.getDefaultVideoDeviceId());
    EXPECT_EQ("output-test-0", model.getDefaultAudioDeviceId(1));
}

TEST_F(AvModelTest, PublishingSignsTheAddressForTheUser) {
    start();
    // Publishing needs a room. The address the engine receives must equal CdnPushAddress for the
    // same prefix, key, user and time, and the stream ID is the user ID as text.
    enterRoom();
    EXPECT_EQ(ZEGO_OK, model.startPublishToCdn(42));
    EXPECT_EQ(CdnPushAddress(kPrefix, "k", 42, kTime), rtc::testing::cdnAddress());
    EXPECT_EQ("42", rtc::testing::publishingStream());
}

TEST(AvStreamIds, OnlyDigitsThatFitAnIntNameAUser) {
    // Only plain digits whose value fits a signed int name a user. 2147483647 passes, while
    // 2147483648, any sign, space or letter, and empty text give no user.
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {{"0", 0},
                                                                           {"42", 42},
                                                                           {"2147483647", 2147483647},
                                                                           {"abc", std::nullopt},
                                                                           {"42abc", std::nullopt},
                                                                           {" 42", std::nullopt},
                                                                           {"+42", std::nullopt},
                                                                           {"", std::nullopt},
                                                                           {"2147483648", std::nullopt},
                                                                           {"-1", std::nullopt}};
    for (const auto& [text, user] : cases) {
        EXPECT_EQ(user, UserIdFromStreamId(text)) << text;
    }
    // AvIdText goes the other way, giving the plain decimal text of an ID.
    EXPECT_EQ("0", AvIdText(0));
    EXPECT_EQ("42", AvIdText(42));
}

}  // namespace
