// The media player plays a real file, made here with GStreamer, into its
// canvas's view on the engine's frame thread, on the real clock.
#include "platform/rtc/RtcTesting.h"
#include "platform/rtc/ZegoExpress.h"
#include "platform/rtc/tests/cdn/TestSpeaker.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// One picture as the view received it: its size, its format, and the first four bytes of its first
// plane, which the test reads as one pixel's channels.
struct ShownPicture {
    int width;
    int height;
    zego_video_frame_format format;
    unsigned char firstPixel[4];
};

// Records every picture the player hands to its canvas; the callback runs on the engine's frame
// thread while the test reads, so both sides take the mutex.
class RecordingView : public IZegoMediaPlayerView {
public:
    // Only plane 0 is read, and only its first four bytes; the per-plane lengths are ignored.
    void onPlayerVideoFrameRawData(unsigned char** data, unsigned int*, zego_video_frame_param param) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pictures.push_back(
            {param.width, param.height, param.format, {data[0][0], data[0][1], data[0][2], data[0][3]}});
    }
    // Returns a copy taken under the lock, so the caller can iterate over it while new pictures
    // keep arriving.
    std::vector<ShownPicture> pictures() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_pictures;
    }

private:
    mutable std::mutex m_mutex;
    std::vector<ShownPicture> m_pictures;
};

// Three seconds of red 64x48 pictures with a tone, as H.264 and AAC in MP4.
void MakeRedMovie(const std::filesystem::path& file) {
    gst_init(nullptr, nullptr);
    GError* error = nullptr;
    // 45 buffers at 15 frames per second give the three seconds of video; the audio branch joins
    // the same muxer through its name "mux", and the file sink is named "out" so its location can
    // be set after parsing.
    GstElement* pipeline = gst_parse_launch(
        "videotestsrc num-buffers=45 pattern=solid-color foreground-color=0xffff0000 "
        "! video/x-raw,width=64,height=48,framerate=15/1 ! videoconvert ! x264enc ! h264parse ! mp4mux name=mux "
        "! filesink name=out audiotestsrc num-buffers=130 ! audioconvert ! voaacenc ! aacparse ! mux.",
        &error);
    // The message after << is only built when the assertion fails, so error->message is read only
    // when error is set.
    ASSERT_EQ(nullptr, error) << error->message;
    // gst_bin_get_by_name returns a new reference, which is released right after the location is
    // set.
    GstElement* out = gst_bin_get_by_name(GST_BIN(pipeline), "out");
    g_object_set(out, "location", file.c_str(), nullptr);
    gst_object_unref(out);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(pipeline);
    // Blocks with no timeout until the pipeline reaches end of stream or fails; the file is read
    // only after this returns, once the muxer has finished writing it.
    GstMessage* end = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE,
                                                 static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    EXPECT_EQ(GST_MESSAGE_EOS, GST_MESSAGE_TYPE(end));
    gst_message_unref(end);
    gst_object_unref(bus);
    // The pipeline is set back to NULL before its last reference is dropped.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
}

class MediaPlayerTest : public ::testing::Test {
protected:
    // Devices added through rtc::testing stand in for the machine's own, and the steady-clock
    // count makes each test's folder name distinct.
    void SetUp() override {
        rtc::testing::useSystemDevices(false);
        ASSERT_EQ(ZEGO_OK, zego_express_engine_init_with_profile({1234, "sign", 5}, &engine));
        ASSERT_EQ(ZEGO_OK, zego_express_create_media_player(&player));
        folder = std::filesystem::temp_directory_path() /
                 ("rtc_media_player_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        // Uninit only queues its work, so the pending events are run before the devices are reset
        // and the folder is removed.
        zego_express_engine_uninit_async();
        rtc::testing::runPendingEvents();
        rtc::testing::resetDevices();
        rtc::testing::useSystemDevices(true);
        std::filesystem::remove_all(folder);
    }

    // Runs the UI thread's events until `done` holds; false after 20 s.
    static bool waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            // Load results are never reported inside the load call (the first test checks this);
            // they arrive while the pending events run here.
            rtc::testing::runPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    zego_engine* engine = nullptr;
    zego_media_player* player = nullptr;
    std::filesystem::path folder;
};

TEST_F(MediaPlayerTest, AMovieLoadsAndItsPicturesReachTheCanvasView) {
    const std::filesystem::path movie = folder / "red.mp4";
    MakeRedMovie(movie);
    RecordingView view;
    zego_canvas canvas;
    canvas.view = &view;
    // The canvas is set before loading, so the view can receive pictures from the start of
    // playback.
    ASSERT_EQ(ZEGO_OK, zego_express_media_player_set_player_canvas(&canvas, player));
    std::vector<int> codes;
    ASSERT_EQ(ZEGO_OK, zego_express_media_player_load_resource(
                           movie.string(), [&codes](int code) { codes.push_back(code); }, player));
    EXPECT_TRUE(codes.empty());
    // At least five pictures are awaited, so that every check below has something to look at.
    ASSERT_TRUE(waitFor([&] { return !codes.empty() && view.pictures().size() >= 5; }));
    EXPECT_EQ(std::vector<int>{ZEGO_OK}, codes);
    for (const ShownPicture& picture : view.pictures()) {
        EXPECT_EQ(64, picture.width);
        EXPECT_EQ(48, picture.height);
        // In BGRX byte order the bytes are blue, green, red, so a red picture shows two low bytes
        // and then a high one; the bounds leave room for the losses of H.264 coding.
        EXPECT_EQ(ZEGO_VIDEO_FRAME_FORMAT_BGRX32, picture.format);
        EXPECT_LT(picture.firstPixel[0], 60);
        EXPECT_LT(picture.firstPixel[1], 60);
        EXPECT_GT(picture.firstPixel[2], 200);
    }

    // Without a view the file plays on and nothing is shown.
    ASSERT_EQ(ZEGO_OK, zego_express_media_player_set_player_canvas(nullptr, player));
    // Once the canvas is cleared the count is taken, and 300 ms of further playback must not add
    // to it.
    const size_t shown = view.pictures().size();
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(shown, view.pictures().size());
}

TEST_F(MediaPlayerTest, TheFilesSoundIsSilentWhileTheSpeakerIsMuted) {
    const std::filesystem::path movie = folder / "red.mp4";
    MakeRedMovie(movie);
    TestSpeaker speaker;
    // Registers an output named "speaker" whose sinks play into this TestSpeaker, and the engine
    // is then told to use it.
    rtc::testing::addAudioOutput("speaker", "测试扬声器", speaker.maker());
    ASSERT_EQ(ZEGO_OK, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_OUTPUT, "speaker"));
    // Muting comes before loading, so none of the tone can reach the speaker before the mute takes
    // effect.
    ASSERT_EQ(ZEGO_OK, zego_express_mute_speaker(true));
    ASSERT_EQ(ZEGO_OK, zego_express_media_player_load_resource(
                           movie.string(), [](int) {}, player));
    // The file's 440 Hz tone: not a trace of it in its first second...
    ASSERT_TRUE(waitFor([&] { return speaker.played() > TestSpeaker::kRate; }));
    // More than kRate samples, that is more than one second, have been played by now, and the 440
    // Hz level is still measured over the newest fifth of a second.
    EXPECT_LT(speaker.level(440), 0.01);
    // ...and loud once the speaker is on again.
    ASSERT_EQ(ZEGO_OK, zego_express_mute_speaker(false));
    EXPECT_TRUE(waitFor([&] { return speaker.level(440) > 0.1; })) << speaker.level(440);
}

TEST_F(MediaPlayerTest, WhatCannotBePlayedIsReportedAsAResourceError) {
    // A file that exists but holds plain text.
    std::ofstream(folder / "garbage.mp4") << "not a movie at all";
    // Three ways to fail: content that is not a movie, a path that does not exist, and a folder.
    for (const std::filesystem::path& path : {folder / "garbage.mp4", folder / "missing.mp4", folder}) {
        SCOPED_TRACE(path);
        std::vector<int> codes;
        zego_express_media_player_load_resource(
            path.string(), [&codes](int code) { codes.push_back(code); }, player);
        ASSERT_TRUE(waitFor([&] { return !codes.empty(); }));
        // Each failing load reports exactly once, with ZEGO_ERROR_RESOURCE.
        EXPECT_EQ(std::vector<int>{ZEGO_ERROR_RESOURCE}, codes);
    }
}

TEST_F(MediaPlayerTest, ALoadReplacedOrEndedByTheEngineStillReportsOnce) {
    const std::filesystem::path movie = folder / "red.mp4";
    MakeRedMovie(movie);
    std::vector<int> first;
    std::vector<int> second;
    zego_express_media_player_load_resource(
        movie.string(), [&first](int code) { first.push_back(code); }, player);
    // The second load is issued right away, so it can replace the first while the first is still
    // opening.
    zego_express_media_player_load_resource(
        movie.string(), [&second](int code) { second.push_back(code); }, player);
    ASSERT_TRUE(waitFor([&] { return !first.empty() && !second.empty(); }));
    // The first may have opened before the second replaced it.
    EXPECT_EQ(1u, first.size());
    EXPECT_EQ(std::vector<int>{ZEGO_OK}, second);

    std::vector<int> last;
    zego_express_media_player_load_resource(
        movie.string(), [&last](int code) { last.push_back(code); }, player);
    // The last load is still pending when the engine is torn down; one run of the pending events
    // must deliver its single report.
    zego_express_engine_uninit_async();
    rtc::testing::runPendingEvents();
    EXPECT_EQ(1u, last.size());
}

}  // namespace
