/*
 * Tests the media helpers on their own, outside an engine: octave-band spectra built from per-bin
 * levels, the checks on push addresses and decodable picture sizes, the freeing of bus messages a
 * handler drops, and the removal of URL queries from log text. Only the bus test runs a real
 * GStreamer pipeline. The rest call plain functions over tables of cases.
 */
#include "platform/rtc/GstDevices.h"
#include "platform/rtc/LogText.h"
#include "platform/rtc/MediaPipeline.h"
#include "platform/rtc/Player.h"
#include "platform/rtc/Publisher.h"
#include "platform/rtc/SpectrumBands.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <cmath>

namespace {

// 1024 bins up to 24 kHz with one tone at `hz` (`db` below full scale).
std::vector<float> ToneBins(double hz, float db) {
    // Bins are 24000/1024 = 23.4375 Hz wide, so a 1000 Hz tone lands in bin 42 (42.67 truncated).
    // Every other bin stays at -90.
    std::vector<float> bins(1024, -90.0f);
    bins[static_cast<size_t>(hz / (24000.0 / 1024))] = db;
    return bins;
}

TEST(SpectrumBands, ATonePeaksInTheOctaveBandThatHoldsIt) {
    struct Case {
        double hz;
        int band;
    };
    // 1400 Hz shares band 4 with 1000 Hz, while 250 Hz is band 2 and 8000 Hz band 7. The helper
    // and the built spectrum must agree on the band.
    for (const Case& item : {Case{62.5, 0}, Case{250.0, 2}, Case{1000.0, 4}, Case{1400.0, 4}, Case{8000.0, 7}}) {
        EXPECT_EQ(item.band, rtc::OctaveBandOf(item.hz)) << item.hz;
        // SpectrumBands returns 64 levels. Only the first eight are searched for the peak, which
        // must lie above kSilentLevel and at most 0.
        const std::vector<float> levels = rtc::SpectrumBands(ToneBins(item.hz, -6.0f), 48000, 0.0f);
        ASSERT_EQ(64u, levels.size());
        const auto loudest = std::max_element(levels.begin(), levels.begin() + 8);
        EXPECT_EQ(item.band, loudest - levels.begin()) << item.hz;
        EXPECT_GT(*loudest, rtc::kSilentLevel);
        EXPECT_LE(*loudest, 0.0f);
    }
    // 20 Hz and 20000 Hz lie outside every band and give -1.
    EXPECT_EQ(-1, rtc::OctaveBandOf(20.0));
    EXPECT_EQ(-1, rtc::OctaveBandOf(20000.0));
}

TEST(SpectrumBands, SilenceAndFullGainDownAreTheSilentLevel) {
    const std::vector<float> quiet(1024, -90.0f);
    // All-quiet bins, a gain of -200, no bins at all and a sample rate of 0 each yield the fixed
    // silent spectrum rather than failing.
    EXPECT_EQ(rtc::SilentSpectrum(), rtc::SpectrumBands(quiet, 48000, 0.0f));
    EXPECT_EQ(rtc::SilentSpectrum(), rtc::SpectrumBands(ToneBins(1000.0, -6.0f), 48000, -200.0f));
    EXPECT_EQ(rtc::SilentSpectrum(), rtc::SpectrumBands({}, 48000, 0.0f));
    EXPECT_EQ(rtc::SilentSpectrum(), rtc::SpectrumBands(quiet, 0, 0.0f));
    // A louder tone stands higher.
    const float soft = rtc::SpectrumBands(ToneBins(1000.0, -40.0f), 48000, 0.0f)[4];
    const float loud = rtc::SpectrumBands(ToneBins(1000.0, -6.0f), 48000, 0.0f)[4];
    EXPECT_LT(soft, loud);
}

// Accepted: the rtmp scheme with a host, an application and a stream, with or without a query.
// Refused: other schemes including rtmps, a missing host or stream, a space in the path, an empty
// string and a plain file path.
TEST(PushAddress, OnlyRtmpAddressesWithAnApplicationAndAStreamArePushed) {
    struct Case {
        const char* address;
        bool pushed;
    };
    const Case cases[] = {
        {"rtmp://127.0.0.1:1935/live/42?hwSecret=ab&hwTime=1700000003", true},
        {"rtmp://host/live/42", true},
        {"http://127.0.0.1/live/42", false},
        {"rtmps://127.0.0.1/live/42", false},
        {"rtmp:///live/42", false},
        {"rtmp://127.0.0.1/live", false},
        {"rtmp://127.0.0.1/live/4 2", false},
        {"", false},
        {"/tmp/file.flv", false},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.pushed, rtc::IsPushAddress(item.address)) << item.address;
    }
}

// 1920x1088 passes, while 2000x1200 and any side above 4096 fail. A zero or negative side fails
// too.
TEST(PlayableSize, AbsurdPicturesAreNotDecoded) {
    struct Case {
        int width;
        int height;
        bool playable;
    };
    const Case cases[] = {
        {320, 240, true},  {1920, 1080, true},  {1920, 1088, true}, {8000, 8000, false}, {4097, 16, false},
        {16, 4097, false}, {2000, 1200, false}, {0, 240, false},    {320, -1, false},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.playable, rtc::IsPlayableSize(item.width, item.height)) << item.width << "x" << item.height;
    }
}

// Spectrum messages come ten times a second from every stream played: one
// that is read and not freed grows the client without end.
TEST(PipelineBus, EveryMessageTheHandlerDropsIsFreed) {
    // Each message the handler sees gets a weak reference whose notify counts the free. Returning
    // GST_BUS_DROP tells the bus to drop the message, and the test then checks that every counted
    // message was freed.
    rtc::EnsureGStreamer();
    struct Seen {
        std::atomic<int> posted{0};
        std::atomic<int> freed{0};
        std::atomic<bool> ended{false};
    } seen;
    // A 64-band spectrum posted every 10 ms across 40 buffers gives more than 40 messages before
    // end of stream.
    GstElement* pipeline = gst_parse_launch(
        "audiotestsrc num-buffers=40 ! spectrum bands=64 interval=10000000 post-messages=true ! fakesink", nullptr);
    ASSERT_NE(nullptr, pipeline);
    rtc::ReadBusOnStreamingThreads(
        pipeline,
        [](void*, void* message, void* self) -> int {
            auto* seen = static_cast<Seen*>(self);
            ++seen->posted;
            gst_mini_object_weak_ref(
                GST_MINI_OBJECT(message), [](gpointer data, GstMiniObject*) { ++static_cast<Seen*>(data)->freed; },
                seen);
            if (GST_MESSAGE_TYPE(static_cast<GstMessage*>(message)) == GST_MESSAGE_EOS) seen->ended = true;
            return GST_BUS_DROP;
        },
        &seen);
    gst_element_set_state(pipeline, GST_STATE_PLAYING);
    // The wait ends at end of stream or after 20 s. EndPipeline runs either way, before any
    // assertion can return early.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!seen.ended && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    rtc::EndPipeline(pipeline);
    ASSERT_TRUE(seen.ended);
    EXPECT_GT(seen.posted, 40);
    // Equal counts after EndPipeline mean that no dropped message outlived the pipeline.
    EXPECT_EQ(seen.posted, seen.freed);
}

}  // namespace

namespace {

// WithoutQueries replaces each rtmp URL's query with '?...' wherever the URL stands in the text. A
// '?' outside a URL, a URL without a query and an empty text come out unchanged.
TEST(LogText, SignaturesInAddressesNeverReachALogLine) {
    struct Case {
        const char* text;
        const char* logged;
    };
    const Case cases[] = {
        {"publish: could not open rtmp://127.0.0.1:1/live/42?hwSecret=abc&hwTime=1700000003 for writing",
         "publish: could not open rtmp://127.0.0.1:1/live/42?... for writing"},
        {"'rtmp://h/live/4?hwSecret=x' and 'rtmp://h/live/5?s=y'", "'rtmp://h/live/4?...' and 'rtmp://h/live/5?...'"},
        {"ends with rtmp://h/a/b?hwSecret=x", "ends with rtmp://h/a/b?..."},
        {"no address? none at all", "no address? none at all"},
        {"rtmp://h/live/42 has no query", "rtmp://h/live/42 has no query"},
        {"", ""},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(item.logged, rtc::WithoutQueries(item.text)) << item.text;
    }
}

}  // namespace
