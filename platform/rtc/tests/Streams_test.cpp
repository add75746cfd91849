/*
 * Checks what played streams, the preview and the spectrum monitor deliver on the fixture's manual
 * clock: frame counts, size and format, shared frame timing, video and audio mutes, the frame
 * buffers held per source, spectrum updates, and failures for missing, ended or unplayed streams.
 * Each test enters room 1 first and advances the clock to drive delivery. It then reads what the
 * recording handlers kept.
 */
#include "platform/rtc/tests/RtcFixture.h"

#include <algorithm>

namespace {

TEST_F(RtcTest, APlayedStreamDeliversTheTestPatternAtItsRate) {
    enterRoom();
    // The default pattern is 320x240 at 15 frames per second, so one second gives 15 frames. Each
    // frame is 320*4 = 1280 bytes per row and 1280*240 = 307200 bytes in all, in BGRX with every X
    // byte zero.
    ASSERT_EQ(ZEGO_OK, zego_express_start_playing_stream_with_config("42", nullptr, {}));
    rtc::testing::advanceClock(1000);
    const std::vector<RecordedFrame> recorded = frames.frames();
    ASSERT_EQ(15u, recorded.size());
    for (const RecordedFrame& frame : recorded) {
        EXPECT_EQ("42", frame.streamId);
        EXPECT_EQ(320, frame.width);
        EXPECT_EQ(240, frame.height);
        EXPECT_EQ(320 * 4, frame.stride);
        EXPECT_EQ(320u * 4 * 240, frame.length);
        EXPECT_EQ(ZEGO_VIDEO_FRAME_FORMAT_BGRX32, frame.format);
        EXPECT_TRUE(frame.fourthBytesZero);
    }
    // Only the player's state event is recorded, since enterRoom cleared the login's.
    EXPECT_EQ(std::vector<std::string>{"player 42 2 0"}, events.events);
}

// One wake of the frame thread, and one repaint of the panes, serves every
// stream of one rate, whenever each started.
TEST_F(RtcTest, StreamsStartedApartDeliverTheirFramesTogether) {
    enterRoom();
    zego_express_start_playing_stream_with_config("1", nullptr, {});
    // Stream 2 starts 40 ms after stream 1, yet after each 33 ms step both counts are equal. By
    // 1030 ms stream 1 has had 15 frames, and stream 2 matches it despite running only 990 ms.
    rtc::testing::advanceClock(40);
    zego_express_start_playing_stream_with_config("2", nullptr, {});
    for (int step = 1; step <= 30; ++step) {
        rtc::testing::advanceClock(33);
        EXPECT_EQ(frames.count("1"), frames.count("2")) << 40 + 33 * step << " ms";
    }
    EXPECT_EQ(15, frames.count("2"));
}

TEST_F(RtcTest, FramesFlowOnlyWithCustomRenderingOfRawRgb) {
    enterRoom();
    zego_express_start_playing_stream_with_config("7", nullptr, {});
    zego_custom_video_render_config yuv;
    // A YUV format series gives no frames for a whole second, and neither does disabling custom
    // rendering. A default-constructed config brings back 15 per second.
    yuv.frame_format_series = ZEGO_VIDEO_FRAME_FORMAT_SERIES_YUV;
    zego_express_enable_custom_video_render(true, &yuv);
    rtc::testing::advanceClock(1000);
    zego_express_enable_custom_video_render(false, nullptr);
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(0, frames.count("7"));
    zego_custom_video_render_config raw;
    zego_express_enable_custom_video_render(true, &raw);
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(15, frames.count("7"));
}

TEST_F(RtcTest, TestsSetThePlayedFormat) {
    // The format is set before the stream starts: 64x48 at 30 per second gives 15 frames in 500
    // ms.
    rtc::testing::setPlayedStreamFormat(64, 48, 30);
    enterRoom();
    zego_express_start_playing_stream_with_config("7", nullptr, {});
    rtc::testing::advanceClock(500);
    const std::vector<RecordedFrame> recorded = frames.frames();
    ASSERT_EQ(15u, recorded.size());
    EXPECT_EQ(64, recorded[0].width);
    EXPECT_EQ(48, recorded[0].height);
}

TEST_F(RtcTest, AVideoMuteStopsExactlyTheFramesItNames) {
    enterRoom();
    zego_express_start_playing_stream_with_config("3", nullptr, {});
    zego_express_start_playing_stream_with_config("4", nullptr, {});
    zego_express_start_preview(nullptr, ZEGO_PUBLISH_CHANNEL_MAIN);
    // Muting a stream that is not played is refused with NOT_PLAYING.
    EXPECT_EQ(ZEGO_OK, zego_express_mute_play_stream_video("3", true));
    EXPECT_EQ(ZEGO_ERROR_NOT_PLAYING, zego_express_mute_play_stream_video("5", true));
    // After one second, muted stream 3 has no frames, while stream 4 and the preview (empty id)
    // have 15 each.
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(0, frames.count("3"));
    EXPECT_EQ(15, frames.count("4"));
    EXPECT_EQ(15, frames.count(""));
    // Unmuting 3 while muting all played video leaves both 3 and 4 without frames in the next
    // second, so 4 stays at 15. The preview is not a played stream and reaches 30.
    zego_express_mute_play_stream_video("3", false);
    zego_express_mute_all_play_stream_video(true);
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(0, frames.count("3"));
    EXPECT_EQ(15, frames.count("4"));
    EXPECT_EQ(30, frames.count(""));
}

TEST_F(RtcTest, PixelsOfASourceThatStopsAreGivenBack) {
    enterRoom();
    zego_express_start_playing_stream_with_config("3", nullptr, {});
    zego_express_start_playing_stream_with_config("4", nullptr, {});
    zego_express_start_preview(nullptr, ZEGO_PUBLISH_CHANNEL_MAIN);
    rtc::testing::advanceClock(100);
    // Each delivering source holds one buffer: two streams and the preview make 3, and stopping
    // stream 3 gives one back. Muting 4 and stopping the preview give back the rest, so a muted
    // stream holds none. A new stream takes one again.
    EXPECT_EQ(3u, rtc::testing::frameBuffersHeld());
    zego_express_stop_playing_stream("3");
    rtc::testing::advanceClock(100);
    EXPECT_EQ(2u, rtc::testing::frameBuffersHeld());
    zego_express_mute_play_stream_video("4", true);
    zego_express_stop_preview(ZEGO_PUBLISH_CHANNEL_MAIN);
    rtc::testing::advanceClock(100);
    EXPECT_EQ(0u, rtc::testing::frameBuffersHeld());
    zego_express_start_playing_stream_with_config("5", nullptr, {});
    rtc::testing::advanceClock(100);
    EXPECT_EQ(1u, rtc::testing::frameBuffersHeld());
}

TEST_F(RtcTest, SpectraCarry64MovingValuesEachInterval) {
    enterRoom();
    zego_express_start_publishing_stream("9", ZEGO_PUBLISH_CHANNEL_MAIN);
    zego_express_start_playing_stream_with_config("3", nullptr, {});
    // With a 100 ms interval, 300 ms gives three captured and three remote updates of 64 values
    // each, changing from one update to the next. The remote map is keyed by stream id.
    zego_express_start_audio_spectrum_monitor(100);
    rtc::testing::advanceClock(300);
    ASSERT_EQ(3u, events.captured.size());
    ASSERT_EQ(3u, events.remote.size());
    EXPECT_EQ(64u, events.captured[0].size());
    EXPECT_NE(events.captured[0], events.captured[1]);
    ASSERT_EQ(1u, events.remote[0].count("3"));
    EXPECT_EQ(64u, events.remote[0].at("3").size());
    EXPECT_NE(events.remote[0].at("3"), events.remote[1].at("3"));
    // After the monitor stops, no further captured updates arrive.
    zego_express_stop_audio_spectrum_monitor();
    rtc::testing::advanceClock(300);
    EXPECT_EQ(3u, events.captured.size());
}

// Silent means every value is exactly 0, which is what a muted source reports in these tests.
bool Silent(const std::vector<float>& spectrum) {
    return std::all_of(spectrum.begin(), spectrum.end(), [](float value) { return value == 0.0f; });
}

TEST_F(RtcTest, AnAudioMuteSilencesExactlyTheSpectraItNames) {
    enterRoom();
    zego_express_start_publishing_stream("9", ZEGO_PUBLISH_CHANNEL_MAIN);
    zego_express_start_playing_stream_with_config("3", nullptr, {});
    zego_express_start_playing_stream_with_config("4", nullptr, {});
    zego_express_start_audio_spectrum_monitor(100);
    // Muting play audio of stream 3 zeroes only its spectrum, and the microphone mute then zeroes
    // only the captured one. Muting all played audio zeroes stream 4 as well. Each check reads the
    // latest update after a 100 ms step.
    zego_express_mute_play_stream_audio("3", true);
    rtc::testing::advanceClock(100);
    EXPECT_TRUE(Silent(events.remote.back().at("3")));
    EXPECT_FALSE(Silent(events.remote.back().at("4")));
    EXPECT_FALSE(Silent(events.captured.back()));
    zego_express_mute_microphone(true);
    rtc::testing::advanceClock(100);
    EXPECT_TRUE(Silent(events.captured.back()));
    EXPECT_FALSE(Silent(events.remote.back().at("4")));
    zego_express_mute_all_play_stream_audio(true);
    rtc::testing::advanceClock(100);
    EXPECT_TRUE(Silent(events.remote.back().at("4")));
}

// The microphone is captured only for a publish or a preview; a stream
// stopped (or never played) has no sound either.
TEST_F(RtcTest, OnlyCapturedOrPlayedSoundHasSpectra) {
    struct Case {
        const char* what;
        bool publish;
        bool preview;
        bool play;
        size_t captured;
        size_t remote;
    };
    const Case cases[] = {
        {"nothing", false, false, false, 0, 0}, {"publish", true, false, false, 3, 0},
        {"preview", false, true, false, 3, 0},  {"play", false, false, true, 0, 3},
        {"everything", true, true, true, 3, 3},
    };
    enterRoom();
    // The monitor stays on across all cases. Each case starts its sources, clears the recorded
    // spectra, advances 300 ms for three intervals, then stops everything and runs pending events
    // before the next case.
    zego_express_start_audio_spectrum_monitor(100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.publish) zego_express_start_publishing_stream("9", ZEGO_PUBLISH_CHANNEL_MAIN);
        if (c.preview) zego_express_start_preview(nullptr, ZEGO_PUBLISH_CHANNEL_MAIN);
        if (c.play) zego_express_start_playing_stream_with_config("3", nullptr, {});
        events.captured.clear();
        events.remote.clear();
        rtc::testing::advanceClock(300);
        EXPECT_EQ(c.captured, events.captured.size());
        EXPECT_EQ(c.remote, events.remote.size());
        zego_express_stop_publishing_stream(ZEGO_PUBLISH_CHANNEL_MAIN);
        zego_express_stop_preview(ZEGO_PUBLISH_CHANNEL_MAIN);
        zego_express_stop_playing_stream("3");
        rtc::testing::runPendingEvents();
    }
}

TEST_F(RtcTest, AMissingStreamFailsAndDeliversNothing) {
    // Stream 7 is marked missing before login. The play call still returns OK, and the failure
    // arrives later as a player event with a nonzero error code, with no frames and no remote
    // spectra.
    rtc::testing::setStreamMissing("7", true);
    enterRoom();
    EXPECT_EQ(ZEGO_OK, zego_express_start_playing_stream_with_config("7", nullptr, {}));
    zego_express_start_audio_spectrum_monitor(100);
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(std::vector<std::string>{"player 7 0 1004002"}, events.events);
    EXPECT_EQ(0, frames.count("7"));
    EXPECT_EQ(0u, events.remote.size());
}

TEST_F(RtcTest, AnEndedStreamStopsWithADeleteEvent) {
    enterRoom();
    zego_express_start_playing_stream_with_config("8", nullptr, {});
    rtc::testing::advanceClock(1000);
    // Stream 8 gives its 15 frames in the first second and none after it ends. Its events are its
    // player state, then a stream update for room 1 naming 8.
    rtc::testing::endStream("8");
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(15, frames.count("8"));
    EXPECT_EQ((std::vector<std::string>{"player 8 2 0", "stream 1 1 8"}), events.events);
}

TEST_F(RtcTest, ASnapshotShowsThePlayedStream) {
    enterRoom();
    zego_express_start_playing_stream_with_config("7", nullptr, {});
    std::vector<std::string> seen;
    auto keep = [&seen](int code, cairo_surface_t* image) {
        seen.push_back(std::to_string(code) + (image ? " image" : " none"));
    };
    // A played stream's snapshot gives code 0 and an image. A snapshot of an unplayed stream is
    // refused at once, yet its result function still runs with an error code and no image. Both
    // results arrive only after pending events run.
    EXPECT_EQ(ZEGO_OK, zego_express_take_play_stream_snapshot("7", keep));
    EXPECT_EQ(ZEGO_ERROR_NOT_PLAYING, zego_express_take_play_stream_snapshot("6", keep));
    rtc::testing::runPendingEvents();
    EXPECT_EQ((std::vector<std::string>{"0 image", "1004001 none"}), seen);
}

}  // namespace
