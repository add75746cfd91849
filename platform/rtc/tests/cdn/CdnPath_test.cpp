/*
 * Pushes the engine's stream to the local CDN and plays it back, then checks the picture and tone,
 * signature refusal, and recovery after the publisher or CDN restarts. It also covers replacing an
 * empty push, measuring a previewed microphone, and mutes and camera switches. Each test drives
 * the engine through the fixture's publish and play. It then polls with waitFor on what the render
 * and event handlers recorded. Colours are judged on the first pixel in B, G, R order, and sound
 * on which octave band is loudest.
 */
#include "platform/rtc/SoundMix.h"
#include "platform/rtc/tests/cdn/CdnFixture.h"

#include <gst/gst.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

// The first pixel is B, G, R: a high first byte with low others is the blue source.
bool NearlyBlue(const RecordedFrame& frame) {
    return frame.firstPixel[0] > 230 && frame.firstPixel[1] < 30 && frame.firstPixel[2] < 30;
}

TEST_F(CdnPathTest, APublishedStreamIsPlayedBackFromTheCdnWithItsColourAndTone) {
    publish(signedAddress());
    play();
    ASSERT_TRUE(waitFor([&] { return frames.count("42") >= 5; })) << "no frames came through the CDN";
    // Nothing played when the publish started: it hears the sound mix all
    // the same, which the stream joined later.
    EXPECT_EQ(rtc::kMixEchoProbe, rtc::testing::publishEchoProbe());
    // Every recorded frame of stream 42 must pass these checks, not only the latest.
    for (const RecordedFrame& frame : frames.frames()) {
        if (frame.streamId != "42") {
            continue;
        }
        EXPECT_EQ(320, frame.width);
        EXPECT_EQ(240, frame.height);
        EXPECT_EQ(320 * 4, frame.stride);
        EXPECT_EQ(ZEGO_VIDEO_FRAME_FORMAT_BGRX32, frame.format);
        EXPECT_TRUE(frame.fourthBytesZero);
        EXPECT_TRUE(NearlyBlue(frame)) << int(frame.firstPixel[0]) << " " << int(frame.firstPixel[1]) << " "
                                       << int(frame.firstPixel[2]);
    }
    // OctaveBandOf maps the source's 1000 Hz to its band index, so no band number is hard-coded.
    const int toneBand = rtc::OctaveBandOf(1000.0);
    ASSERT_TRUE(waitFor([&] {
        for (const auto& spectra : events.remote) {
            const auto found = spectra.find("42");
            // A spectrum passes only if the tone band is both above silence and the loudest, so
            // faint noise peaking there does not count.
            if (found != spectra.end() && found->second.at(toneBand) > rtc::kSilentLevel &&
                loudestOctave(found->second) == toneBand) {
                return true;
            }
        }
        return false;
    })) << "the played sound never peaked at 1 kHz";
    ASSERT_FALSE(events.captured.empty());
    // captured holds 64 values, of which loudestOctave compares only the first eight.
    EXPECT_EQ(toneBand, loudestOctave(events.captured.back()));
    EXPECT_EQ(64u, events.captured.back().size());
}

TEST_F(CdnPathTest, APushWithoutTheRightSignatureIsRefused) {
    struct Case {
        std::string query;
        bool accepted;
    };
    const std::string good = std::string("?hwSecret=") + kSecret + "&hwTime=" + kTime;
    // The cases share one engine and run in order, the two bad queries before the good one; each
    // case ends by stopping publish and play.
    const Case cases[] = {
        {std::string("?hwSecret=") + std::string(64, '0') + "&hwTime=" + kTime, false},
        {"", false},
        {good, true},
    };
    for (const Case& item : cases) {
        // Clearing the requests lets a refused case wait for its own check's answer, not a
        // previous case's.
        web->clearRequests();
        publish(server->pushUrl() + "42" + item.query);
        play();
        if (item.accepted) {
            EXPECT_TRUE(waitFor([&] { return frames.count("42") > 0; })) << item.query;
        } else {
            // The check answered; the refused push then ends and nothing plays.
            ASSERT_TRUE(waitFor([&] { return !web->requests().empty(); })) << item.query;
            std::this_thread::sleep_for(std::chrono::seconds(3));
            EXPECT_EQ(0, frames.count("42")) << item.query;
        }
        // Stopping both and running events returns the engine to idle before the next case
        // publishes again.
        zego_express_stop_publishing_stream(ZEGO_PUBLISH_CHANNEL_MAIN);
        zego_express_stop_playing_stream("42");
        rtc::testing::runPendingEvents();
    }
}

TEST_F(CdnPathTest, PlayingPicksTheStreamUpAgainAfterThePublisherOrTheCdnComesBack) {
    // Play starts before publish, so playback must pick up a stream that did not yet exist.
    play();
    publish(signedAddress());
    ASSERT_TRUE(waitFor([&] { return frames.count("42") > 0; }));

    zego_express_stop_publishing_stream(ZEGO_PUBLISH_CHANNEL_MAIN);
    rtc::testing::runPendingEvents();
    // Frames stop once the publish has gone.
    int before = 0;
    // Each round samples the count, sleeps a second and samples again; it holds once a full second
    // brings no new frame, leaving the settled count in before.
    ASSERT_TRUE(waitFor([&] {
        const int now = frames.count("42");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        before = frames.count("42");
        return before == now;
    }));
    // Only publishing is restarted; the CDN address set by the earlier publish() is relied on to
    // carry over.
    ASSERT_EQ(ZEGO_OK, zego_express_start_publishing_stream("42", ZEGO_PUBLISH_CHANNEL_MAIN));
    EXPECT_TRUE(waitFor([&] { return frames.count("42") > before + 5; })) << "no frames after the publisher came back";

    // Restarting the same server cuts the running push and play, which must both reconnect within
    // 20 s.
    server->stop();
    server->start();
    const int atRestart = frames.count("42");
    EXPECT_TRUE(waitFor([&] { return frames.count("42") > atRestart + 5; }, std::chrono::seconds(20)))
        << "no frames after the CDN came back";
}

// Sources that never give anything: the push connects and carries nothing,
// which raises no error anywhere.
TEST_F(CdnPathTest, APushThatCarriesNothingIsMadeAfresh) {
    // Counts how often the engine builds this camera; a second build shows the empty push was torn
    // down and made again.
    std::atomic<int> camerasMade{0};
    rtc::testing::addCaptureSource("stuck", "卡住的摄像头", [&camerasMade]() -> GstElement* {
        ++camerasMade;
        // No buffer is ever pushed into this appsrc, so it stays empty with only its caps set.
        GstElement* source = gst_element_factory_make("appsrc", nullptr);
        GstCaps* caps = gst_caps_from_string("video/x-raw,format=I420,width=320,height=240,framerate=15/1");
        g_object_set(source, "is-live", TRUE, "format", GST_FORMAT_TIME, "caps", caps, nullptr);
        gst_caps_unref(caps);
        return source;
    });
    rtc::testing::addAudioCaptureDevice(
        "still", "无声的麦克风",
        "appsrc is-live=true format=time caps=audio/x-raw,format=S16LE,rate=48000,channels=2,layout=interleaved");
    ASSERT_EQ(ZEGO_OK, zego_express_use_video_device("stuck", ZEGO_PUBLISH_CHANNEL_MAIN));
    ASSERT_EQ(ZEGO_OK, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_INPUT, "still"));
    publish(signedAddress());
    ASSERT_TRUE(waitFor([&] { return camerasMade >= 1; }));
    EXPECT_TRUE(waitFor([&] { return camerasMade >= 2; }, std::chrono::seconds(15)))
        << "a push that sent nothing was kept";
}

}  // namespace

namespace {

TEST_F(CdnPathTest, ThePreviewedMicrophoneIsMeasuredWithoutPublishing) {
    // Preview alone must drive the captured spectrum. With no publish, the web service must see no
    // push check.
    ASSERT_EQ(ZEGO_OK, zego_express_start_preview(nullptr, ZEGO_PUBLISH_CHANNEL_MAIN));
    const int toneBand = rtc::OctaveBandOf(1000.0);
    ASSERT_TRUE(waitFor([&] {
        return !events.captured.empty() && events.captured.back().at(toneBand) > rtc::kSilentLevel &&
               loudestOctave(events.captured.back()) == toneBand;
    })) << "the microphone's tone never showed";
    EXPECT_TRUE(web->requests().empty()) << "nothing was pushed";

    zego_express_mute_microphone(true);
    // Muting must bring captured back to exactly SilentSpectrum, not merely lower.
    EXPECT_TRUE(waitFor([&] { return events.captured.back() == rtc::SilentSpectrum(); }))
        << "a muted microphone still showed a level";
}

}  // namespace

namespace {

// The newest played frame's first pixel as B, G, R.
std::vector<int> LastColour(RecordingRenderHandler& frames) {
    const std::vector<RecordedFrame> recorded = frames.frames();
    for (auto frame = recorded.rbegin(); frame != recorded.rend(); ++frame) {
        if (frame->streamId == "42") {
            return {frame->firstPixel[0], frame->firstPixel[1], frame->firstPixel[2]};
        }
    }
    // Empty when stream 42 has no frame yet, which Near rejects.
    return {};
}

bool Near(const std::vector<int>& colour, const std::vector<int>& wanted) {
    if (colour.size() != 3) {
        return false;
    }
    for (size_t i = 0; i < 3; ++i) {
        // Each channel may differ by at most 40; for example {230, 20, 10} is near blue {255, 0,
        // 0}.
        if (std::abs(colour[i] - wanted[i]) > 40) {
            return false;
        }
    }
    return true;
}

TEST_F(CdnPathTest, MutesAndCameraSwitchesActOnThePublishedStream) {
    rtc::testing::addCaptureDevice("red", "红色测试源",
                                   "videotestsrc is-live=true pattern=solid-color foreground-color=0xffff0000");
    publish(signedAddress());
    play();
    // Blue in B, G, R order; the red source is expected as {0, 0, 255}.
    const std::vector<int> blue{255, 0, 0};
    ASSERT_TRUE(waitFor([&] { return Near(LastColour(frames), blue); }));

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<int> colour;
    };
    // Steps run in order, each starting from the state the previous one left; a muted picture and
    // a disabled camera are both expected to play black.
    const Step steps[] = {
        {"muted picture", [] { zego_express_mute_publish_stream_video(true, ZEGO_PUBLISH_CHANNEL_MAIN); }, {0, 0, 0}},
        {"picture back", [] { zego_express_mute_publish_stream_video(false, ZEGO_PUBLISH_CHANNEL_MAIN); }, blue},
        {"camera off", [] { zego_express_enable_camera(false, ZEGO_PUBLISH_CHANNEL_MAIN); }, {0, 0, 0}},
        {"camera on", [] { zego_express_enable_camera(true, ZEGO_PUBLISH_CHANNEL_MAIN); }, blue},
        {"other camera", [] { zego_express_use_video_device("red", ZEGO_PUBLISH_CHANNEL_MAIN); }, {0, 0, 255}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_TRUE(waitFor([&] { return Near(LastColour(frames), step.colour); })) << step.what;
    }
    // The publish made again for the other camera hears the sound mix
    // again, and still reaches the CDN.
    EXPECT_EQ(rtc::kMixEchoProbe, rtc::testing::publishEchoProbe());

    const int toneBand = rtc::OctaveBandOf(1000.0);
    // Returns the newest remote spectrum that includes stream 42, or an empty vector if none does.
    auto lastRemote = [&]() -> std::vector<float> {
        for (auto spectra = events.remote.rbegin(); spectra != events.remote.rend(); ++spectra) {
            if (spectra->count("42")) {
                return spectra->at("42");
            }
        }
        return {};
    };
    // The tone must be audible before muting, so the silence awaited next comes from the mute.
    ASSERT_TRUE(waitFor([&] { return !lastRemote().empty() && lastRemote().at(toneBand) > rtc::kSilentLevel; }));
    zego_express_mute_publish_stream_audio(true, ZEGO_PUBLISH_CHANNEL_MAIN);
    EXPECT_TRUE(waitFor([&] { return lastRemote() == rtc::SilentSpectrum(); })) << "the muted sound still played";
    zego_express_mute_publish_stream_audio(false, ZEGO_PUBLISH_CHANNEL_MAIN);
    // Audio is unmuted first, so volume 0 alone must silence the played spectrum.
    zego_express_set_play_volume("42", 0);
    EXPECT_TRUE(waitFor([&] { return lastRemote() == rtc::SilentSpectrum(); })) << "volume 0 still played";
    zego_express_set_play_volume("42", 100);
    EXPECT_TRUE(waitFor([&] { return lastRemote().at(toneBand) > rtc::kSilentLevel; }));
}

}  // namespace
