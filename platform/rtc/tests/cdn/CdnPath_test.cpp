#include "platform/rtc/tests/cdn/CdnFixture.h"

#include <cstdlib>

namespace {

bool NearlyBlue(const RecordedFrame& frame) {
    return frame.firstPixel[0] > 230 && frame.firstPixel[1] < 30 && frame.firstPixel[2] < 30;
}

TEST_F(CdnPathTest, APublishedStreamIsPlayedBackFromTheCdnWithItsColourAndTone) {
    publish(signedAddress());
    play();
    ASSERT_TRUE(waitFor([&] { return frames.count("42") >= 5; })) << "no frames came through the CDN";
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
    const int toneBand = rtc::OctaveBandOf(1000.0);
    ASSERT_TRUE(waitFor([&] {
        for (const auto& spectra : events.remote) {
            const auto found = spectra.find("42");
            if (found != spectra.end() && found->second.at(toneBand) > rtc::kSilentLevel &&
                loudestOctave(found->second) == toneBand) {
                return true;
            }
        }
        return false;
    })) << "the played sound never peaked at 1 kHz";
    ASSERT_FALSE(events.captured.empty());
    EXPECT_EQ(toneBand, loudestOctave(events.captured.back()));
    EXPECT_EQ(64u, events.captured.back().size());
}

TEST_F(CdnPathTest, APushWithoutTheRightSignatureIsRefused) {
    struct Case {
        std::string query;
        bool accepted;
    };
    const std::string good = std::string("?hwSecret=") + kSecret + "&hwTime=" + kTime;
    const Case cases[] = {
        {std::string("?hwSecret=") + std::string(64, '0') + "&hwTime=" + kTime, false},
        {"", false},
        {good, true},
    };
    for (const Case& item : cases) {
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
        zego_express_stop_publishing_stream(ZEGO_PUBLISH_CHANNEL_MAIN);
        zego_express_stop_playing_stream("42");
        rtc::testing::runPendingEvents();
    }
}

TEST_F(CdnPathTest, PlayingPicksTheStreamUpAgainAfterThePublisherOrTheCdnComesBack) {
    play();
    publish(signedAddress());
    ASSERT_TRUE(waitFor([&] { return frames.count("42") > 0; }));

    zego_express_stop_publishing_stream(ZEGO_PUBLISH_CHANNEL_MAIN);
    rtc::testing::runPendingEvents();
    // Frames stop once the publish has gone.
    int before = 0;
    ASSERT_TRUE(waitFor([&] {
        const int now = frames.count("42");
        std::this_thread::sleep_for(std::chrono::seconds(1));
        before = frames.count("42");
        return before == now;
    }));
    ASSERT_EQ(ZEGO_OK, zego_express_start_publishing_stream("42", ZEGO_PUBLISH_CHANNEL_MAIN));
    EXPECT_TRUE(waitFor([&] { return frames.count("42") > before + 5; })) << "no frames after the publisher came back";

    server->stop();
    server->start();
    const int atRestart = frames.count("42");
    EXPECT_TRUE(waitFor([&] { return frames.count("42") > atRestart + 5; }, std::chrono::seconds(20)))
        << "no frames after the CDN came back";
}

}  // namespace

namespace {

TEST_F(CdnPathTest, ThePreviewedMicrophoneIsMeasuredWithoutPublishing) {
    ASSERT_EQ(ZEGO_OK, zego_express_start_preview(nullptr, ZEGO_PUBLISH_CHANNEL_MAIN));
    const int toneBand = rtc::OctaveBandOf(1000.0);
    ASSERT_TRUE(waitFor([&] {
        return !events.captured.empty() && events.captured.back().at(toneBand) > rtc::kSilentLevel &&
               loudestOctave(events.captured.back()) == toneBand;
    })) << "the microphone's tone never showed";
    EXPECT_TRUE(web->requests().empty()) << "nothing was pushed";

    zego_express_mute_microphone(true);
    EXPECT_TRUE(waitFor([&] { return events.captured.back() == rtc::SilentSpectrum(); }))
        << "a muted microphone still showed a level";
}

}  // namespace
