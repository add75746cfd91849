/*
 * Checks that a capture device backed by a GStreamer pipeline is listed after the built-in test
 * camera and delivers its own frames to the render handler. It also checks that the machine's
 * probed cameras and inputs follow the test devices in the lists. The first test runs on the
 * fixture's engine; the second makes and ends its own engine.
 */
#include "platform/rtc/GstDevices.h"
#include "platform/rtc/tests/RtcFixture.h"

namespace {

// A camera with a capture pipeline: GStreamer's test source, solid red.
TEST_F(RtcTest, APipelineCameraDeliversItsOwnFrames) {
    rtc::testing::addCaptureDevice("gst-test", "GStreamer 测试源", "videotestsrc is-live=true pattern=red");
    zego_device_info* list = nullptr;
    int count = 0;
    ASSERT_EQ(ZEGO_OK, zego_express_get_video_device_list(&list, &count));
    // The built-in test camera comes first, so the added device is at index 1.
    ASSERT_EQ(2, count);
    EXPECT_EQ("GStreamer 测试源", list[1].device_name);
    zego_express_free_video_device_list(list);

    ASSERT_EQ(ZEGO_OK, zego_express_use_video_device("gst-test", ZEGO_PUBLISH_CHANNEL_MAIN));
    zego_express_start_preview(nullptr, ZEGO_PUBLISH_CHANNEL_MAIN);
    // At 15 frames a second one frame lasts about 66.7 ms. 200 ms therefore holds frames at 0,
    // 66.7 and 133.3 ms: three frames.
    rtc::testing::advanceClock(200);
    const std::vector<RecordedFrame> recorded = frames.frames();
    ASSERT_EQ(3u, recorded.size());
    for (const RecordedFrame& frame : recorded) {
        EXPECT_EQ(320, frame.width);
        EXPECT_EQ(240, frame.height);
        EXPECT_EQ(320u * 240 * 4, frame.length);
        EXPECT_TRUE(frame.fourthBytesZero);
        // In BGRX, pure red is the bytes 0, 0, 255, 0.
        EXPECT_EQ((std::vector<int>{0, 0, 255, 0}), (std::vector<int>{frame.firstPixel[0], frame.firstPixel[1],
                                                                      frame.firstPixel[2], frame.firstPixel[3]}));
    }
    zego_express_use_video_device("camera-test-0", ZEGO_PUBLISH_CHANNEL_MAIN);
    rtc::testing::advanceClock(200);
    // The test camera's pattern never reaches full red.
    EXPECT_EQ(6u, frames.frames().size());
    EXPECT_NE(255, frames.frames().back().firstPixel[2]);
}

TEST(RtcSystemDevices, TheMachinesDevicesFollowTheTestDevices) {
    const rtc::SystemDevices& found = rtc::ProbeSystemDevices();
    zego_engine* engine = nullptr;
    ASSERT_EQ(ZEGO_OK, zego_express_engine_init_with_profile({1, "s", 5}, &engine));
    zego_device_info* list = nullptr;
    int count = 0;
    ASSERT_EQ(ZEGO_OK, zego_express_get_video_device_list(&list, &count));
    // The count is the test camera plus every probed camera, in probe order.
    ASSERT_EQ(1 + found.cameras.size(), static_cast<size_t>(count));
    EXPECT_EQ("测试摄像头", list[0].device_name);
    for (size_t i = 0; i < found.cameras.size(); ++i) {
        EXPECT_EQ(found.cameras[i].info.device_id, list[i + 1].device_id);
    }
    zego_express_free_video_device_list(list);
    ASSERT_EQ(ZEGO_OK, zego_express_get_audio_device_list(ZEGO_AUDIO_DEVICE_TYPE_INPUT, &list, &count));
    // Two test inputs (the microphone and the stereo mix) come before the probed inputs.
    EXPECT_EQ(2 + found.inputs.size(), static_cast<size_t>(count));
    zego_express_free_audio_device_list(list);
    EXPECT_EQ(ZEGO_OK, zego_express_engine_uninit_async());
    rtc::testing::resetDevices();
}

}  // namespace
