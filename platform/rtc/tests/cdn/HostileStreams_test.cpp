/*
 * Pushes malformed streams to the CDN through hand-built GStreamer pipelines outside the engine,
 * while the engine plays stream 42. Each test expects no rendered frame from the bad push and less
 * than 150 MB of growth in resident memory across it. Afterwards a normal engine publish to the
 * same signed address must play. RawPush lives in an inner scope, so the bad push has ended before
 * memory is measured and the sane publish starts.
 */
#include "platform/rtc/GstDevices.h"
#include "platform/rtc/tests/cdn/CdnFixture.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <fstream>
#include <random>

namespace {

// Reads the VmRSS value, in kB, from Linux's /proc/self/status and returns 0 if that line is not
// found.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        if (key == "VmRSS:" && status >> value) {
            return value;
        }
    }
    return 0;
}

// A publisher of our own making, outside the engine: what a broken or
// hostile client might push.
class RawPush {
public:
    RawPush(const std::string& description, const std::string& address) {
        rtc::EnsureGStreamer();
        // The description must name its sink "out"; its location is set to address before the
        // pipeline plays.
        pipeline = gst_parse_launch(description.c_str(), nullptr);
        GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
        g_object_set(out, "location", address.c_str(), nullptr);
        gst_object_unref(out);
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
    }
    // Setting the state to NULL before unref stops the push, so the CDN sees it end when the
    // object leaves scope.
    ~RawPush() {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
    GstElement* pipeline;
};

using HostileStreams = CdnPathTest;

TEST_F(HostileStreams, APictureTooLargeIsDroppedAndTheStreamPlaysOnceItIsSane) {
    const long before = ResidentKb();
    {
        RawPush huge(
            "videotestsrc is-live=true ! video/x-raw,width=2000,height=1200,framerate=5/1 ! videoconvert "
            "! video/x-raw,format=I420 ! x264enc tune=zerolatency speed-preset=ultrafast key-int-max=5 "
            "! h264parse ! flvmux streamable=true ! rtmp2sink name=out",
            signedAddress());
        play();
        ASSERT_TRUE(waitFor([&] { return !web->requests().empty(); })) << "the push never reached the CDN";
        std::this_thread::sleep_for(std::chrono::seconds(4));
        rtc::testing::runPendingEvents();
        EXPECT_EQ(0, frames.count("42"));
    }
    // The limit is 150 * 1024 kB, that is 150 MB.
    EXPECT_LT(ResidentKb() - before, 150 * 1024) << "memory grew by " << (ResidentKb() - before) / 1024 << " MB";
    publish(signedAddress());
    EXPECT_TRUE(waitFor([&] { return frames.count("42") > 0; })) << "a sane stream after the huge one never played";
}

TEST_F(HostileStreams, GarbageInsideTheContainerIsDroppedWithoutACrash) {
    const long before = ResidentKb();
    {
        RawPush garbage(
            "appsrc name=in is-live=true do-timestamp=true format=time "
            "caps=video/x-h264,stream-format=avc,alignment=au,width=320,height=240,framerate=15/1,"
            "codec_data=(buffer)0142c00cffe1000567420000aa01000468ce3c80 "
            "! flvmux streamable=true ! rtmp2sink name=out",
            signedAddress());
        play();
        GstElement* in = gst_bin_get_by_name(GST_BIN(garbage.pipeline), "in");
        // The fixed seed 7 makes the garbage bytes the same on every run.
        std::mt19937 random(7);
        // Sixty buffers 66 ms apart take about 4 s at roughly the caps' 15 frames per second.
        for (int i = 0; i < 60; ++i) {
            GstBuffer* buffer = gst_buffer_new_allocate(nullptr, 4000, nullptr);
            GstMapInfo map;
            gst_buffer_map(buffer, &map, GST_MAP_WRITE);
            for (size_t byte = 0; byte < map.size; ++byte) {
                map.data[byte] = static_cast<guint8>(random());
            }
            gst_buffer_unmap(buffer, &map);
            // gst_app_src_push_buffer takes ownership of the buffer, so it is not unreffed here.
            gst_app_src_push_buffer(GST_APP_SRC(in), buffer);
            std::this_thread::sleep_for(std::chrono::milliseconds(66));
            rtc::testing::runPendingEvents();
        }
        gst_object_unref(in);
        EXPECT_EQ(0, frames.count("42"));
    }
    EXPECT_LT(ResidentKb() - before, 150 * 1024) << "memory grew by " << (ResidentKb() - before) / 1024 << " MB";
    publish(signedAddress());
    EXPECT_TRUE(waitFor([&] { return frames.count("42") > 0; })) << "a sane stream after the garbage never played";
}

}  // namespace
