/*
 * Checks the device lists and defaults an engine offers when tests set nothing, and that choosing
 * an unknown device fails and keeps the current one. It checks that tests can replace the video
 * list and its default through rtc::testing. It also checks that the preview makes frames only
 * while the camera is enabled. Frames are counted by stream ID through the fixture's recorder, and
 * the preview counts under the empty ID.
 */
#include "platform/rtc/tests/RtcFixture.h"

namespace {

// Names keep the list's order, so each comparison checks the order too.
std::vector<std::string> Names(zego_device_info* list, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        names.push_back(list[i].device_name);
    }
    return names;
}

TEST_F(RtcTest, TheTestDevicesAreAlwaysListed) {
    zego_device_info* list = nullptr;
    int count = 0;
    ASSERT_EQ(ZEGO_OK, zego_express_get_video_device_list(&list, &count));
    EXPECT_EQ(std::vector<std::string>{"测试摄像头"}, Names(list, count));
    zego_express_free_video_device_list(list);
    ASSERT_EQ(ZEGO_OK, zego_express_get_audio_device_list(ZEGO_AUDIO_DEVICE_TYPE_INPUT, &list, &count));
    EXPECT_EQ((std::vector<std::string>{"麦克风 (测试输入)", "立体声混音 (测试输入)"}), Names(list, count));
    zego_express_free_audio_device_list(list);
    ASSERT_EQ(ZEGO_OK, zego_express_get_audio_device_list(ZEGO_AUDIO_DEVICE_TYPE_OUTPUT, &list, &count));
    EXPECT_EQ(std::vector<std::string>{"扬声器 (测试输出)"}, Names(list, count));
    zego_express_free_audio_device_list(list);

    std::string id;
    ASSERT_EQ(ZEGO_OK, zego_express_get_default_video_device_id(&id));
    EXPECT_EQ("camera-test-0", id);
    ASSERT_EQ(ZEGO_OK, zego_express_get_default_audio_device_id(ZEGO_AUDIO_DEVICE_TYPE_INPUT, &id));
    EXPECT_EQ("input-test-0", id);
    ASSERT_EQ(ZEGO_OK, zego_express_get_default_audio_device_id(ZEGO_AUDIO_DEVICE_TYPE_OUTPUT, &id));
    EXPECT_EQ("output-test-0", id);
}

TEST_F(RtcTest, AnUnknownDeviceFailsAndTheDeviceStays) {
    EXPECT_EQ(ZEGO_OK, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_INPUT, "input-test-1"));
    EXPECT_EQ(ZEGO_ERROR_DEVICE, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_INPUT, "nope"));
    EXPECT_EQ("input-test-1", rtc::testing::audioDevice(ZEGO_AUDIO_DEVICE_TYPE_INPUT));
    // An empty ID is rejected like an unknown one.
    EXPECT_EQ(ZEGO_ERROR_DEVICE, zego_express_use_video_device("", ZEGO_PUBLISH_CHANNEL_MAIN));
    EXPECT_EQ("camera-test-0", rtc::testing::videoDevice());
    // An input's ID fails for the output type: each type is looked up only in its own list.
    EXPECT_EQ(ZEGO_ERROR_DEVICE, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_OUTPUT, "input-test-0"));
    EXPECT_EQ("output-test-0", rtc::testing::audioDevice(ZEGO_AUDIO_DEVICE_TYPE_OUTPUT));
}

TEST_F(RtcTest, TestsCanSetTheDevices) {
    // Replaces the whole list, so the built-in test camera is no longer listed.
    rtc::testing::setVideoDevices({{"a", "Cam A"}, {"b", "Cam B"}}, "b");
    zego_device_info* list = nullptr;
    int count = 0;
    ASSERT_EQ(ZEGO_OK, zego_express_get_video_device_list(&list, &count));
    EXPECT_EQ((std::vector<std::string>{"Cam A", "Cam B"}), Names(list, count));
    zego_express_free_video_device_list(list);
    std::string id;
    zego_express_get_default_video_device_id(&id);
    EXPECT_EQ("b", id);
    EXPECT_EQ(ZEGO_OK, zego_express_use_video_device("a", ZEGO_PUBLISH_CHANNEL_MAIN));
    EXPECT_EQ("a", rtc::testing::videoDevice());
}

// The preview names its camera and runs only while the camera is on.
TEST_F(RtcTest, ThePreviewRunsWhileTheCameraIsOn) {
    zego_express_start_preview(nullptr, ZEGO_PUBLISH_CHANNEL_MAIN);
    rtc::testing::advanceClock(1000);
    // One second at 15 frames a second gives 15 preview frames.
    EXPECT_EQ(15, frames.count(""));
    zego_express_enable_camera(false, ZEGO_PUBLISH_CHANNEL_MAIN);
    rtc::testing::advanceClock(1000);
    // With the camera off the count stays at 15, although the preview was never stopped.
    EXPECT_EQ(15, frames.count(""));
    zego_express_enable_camera(true, ZEGO_PUBLISH_CHANNEL_MAIN);
    rtc::testing::advanceClock(200);
    // 200 ms adds three frames, as in the capture test: 15 + 3 = 18.
    EXPECT_EQ(18, frames.count(""));
    zego_express_stop_preview(ZEGO_PUBLISH_CHANNEL_MAIN);
    rtc::testing::advanceClock(1000);
    // After the preview stops, another second adds nothing.
    EXPECT_EQ(18, frames.count(""));
}

}  // namespace
