// Echo cancellation hears everything played: every played stream's sound
// joins one mix, which passes one echo probe on its way to the speaker, and
// the publish's sound processing cancels the echo heard on that probe.
#include "DemoPublishers.h"
#include "platform/rtc/GstDevices.h"
#include "platform/rtc/Publisher.h"
#include "platform/rtc/SoundMix.h"
#include "platform/rtc/tests/cdn/CdnFixture.h"
#include "platform/rtc/tests/cdn/TestSpeaker.h"

#include <gst/gst.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

std::string FactoryOf(GstElement* element) {
    GstElementFactory* factory = element ? gst_element_get_factory(element) : nullptr;
    return factory ? GST_OBJECT_NAME(factory) : "";
}

TEST(EchoCancel, ThePublishCancelsTheEchoHeardOnTheSoundMixsProbe) {
    rtc::EnsureGStreamer();
    if (!rtc::HasElement("webrtcdsp") || !rtc::HasElement("webrtcechoprobe")) {
        GTEST_SKIP() << "GStreamer's webrtcdsp is not installed";
    }
    rtc::SoundMix mix(nullptr);
    ASSERT_TRUE(mix.valid());
    ASSERT_EQ(rtc::kMixEchoProbe, mix.echoProbe());

    struct Case {
        std::string probe;
        gboolean cancels;
    };
    for (const Case& test : {Case{mix.echoProbe(), TRUE}, Case{"", FALSE}}) {
        SCOPED_TRACE(test.probe);
        rtc::PublishPlan plan;
        // Nothing listens on port 9: the pipeline is made, whatever it reaches.
        plan.address = "rtmp://127.0.0.1:9/live/43";
        plan.echoProbe = test.probe;
        rtc::Publisher publisher(plan);
        GstElement* dsp = publisher.element("dsp");
        ASSERT_EQ("webrtcdsp", FactoryOf(dsp));
        gboolean cancels = !test.cancels;
        gchar* probe = nullptr;
        g_object_get(dsp, "echo-cancel", &cancels, "probe", &probe, nullptr);
        EXPECT_EQ(test.cancels, cancels);
        if (test.cancels) {
            EXPECT_STREQ(rtc::kMixEchoProbe, probe);
        }
        g_free(probe);
    }
}

// Streams of other users, each a tone of its own pitch, played into the
// test speaker.
class EchoCancelCdn : public CdnPathTest {
protected:
    void SetUp() override {
        CdnPathTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        if (!rtc::HasElement("webrtcechoprobe")) {
            GTEST_SKIP() << "GStreamer's webrtcdsp is not installed";
        }
        rtc::testing::addAudioOutput("speaker", "测试扬声器", speaker.maker());
        ASSERT_EQ(ZEGO_OK, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_OUTPUT, "speaker"));
    }

    void pushTone(const std::string& streamId, int hz) {
        rtc::PublishPlan plan;
        plan.address = cdn::SignedPushAddress(server->pushUrl(), "k", streamId, kTime);
        plan.toneHz = hz;
        plan.echoCancel = false;
        plan.noiseSuppression = false;
        pushes[streamId] = std::make_unique<rtc::Publisher>(plan);
    }

    void playStream(const std::string& streamId) {
        zego_player_config config;
        config.resource_mode = 1;
        ASSERT_EQ(ZEGO_OK, zego_express_start_playing_stream_with_config(streamId, nullptr, config));
    }

    // Whether the speaker hears each pitch of `heard` and none of `unheard`
    // in the same moment.
    bool hears(const std::vector<double>& heard, const std::vector<double>& unheard) const {
        for (double hz : heard) {
            if (speaker.level(hz) < 0.05) {
                return false;
            }
        }
        for (double hz : unheard) {
            if (speaker.level(hz) > 0.01) {
                return false;
            }
        }
        return true;
    }

    std::string levels(const std::vector<double>& pitches) const {
        std::string text;
        for (double hz : pitches) {
            text += std::to_string(static_cast<int>(hz)) + " Hz: " + std::to_string(speaker.level(hz)) + "; ";
        }
        return text;
    }

    TestSpeaker speaker;
    std::map<std::string, std::unique_ptr<rtc::Publisher>> pushes;
};

TEST_F(EchoCancelCdn, EveryPlayedStreamIsHeardOnTheProbeOfAPublishStartedBeforeAnyPlayed) {
    publish(signedAddress());
    ASSERT_TRUE(waitFor([] { return !rtc::testing::publishEchoProbe().empty(); }))
        << "the publish started without echo cancellation";
    EXPECT_EQ(rtc::kMixEchoProbe, rtc::testing::publishEchoProbe());

    const std::map<std::string, int> tones{{"71", 500}, {"72", 1500}, {"73", 3500}};
    for (const auto& [streamId, hz] : tones) {
        pushTone(streamId, hz);
        playStream(streamId);
    }
    // The publish's own 1 kHz tone is not played back.
    ASSERT_TRUE(waitFor([&] { return hears({500, 1500, 3500}, {1000}); })) << levels({500, 1000, 1500, 3500});
    // What the speaker plays came through the probe the publish hears.
    EXPECT_EQ(rtc::testing::publishEchoProbe(), speaker.fedBy());
    EXPECT_EQ("webrtcechoprobe", speaker.fedByFactory());
}

TEST_F(EchoCancelCdn, StoppingOneOfThreeStreamsLeavesTheOthersPlayingInTheMix) {
    const std::map<std::string, int> tones{{"71", 500}, {"72", 1500}, {"73", 3500}};
    for (const auto& [streamId, hz] : tones) {
        pushTone(streamId, hz);
        playStream(streamId);
    }
    ASSERT_TRUE(waitFor([&] { return hears({500, 1500, 3500}, {}); })) << levels({500, 1500, 3500});
    // A publish started while streams play hears the same probe.
    publish(signedAddress());
    ASSERT_TRUE(waitFor([] { return !rtc::testing::publishEchoProbe().empty(); }));
    EXPECT_EQ(rtc::kMixEchoProbe, rtc::testing::publishEchoProbe());

    ASSERT_EQ(ZEGO_OK, zego_express_stop_playing_stream("72"));
    ASSERT_TRUE(waitFor([&] { return hears({500, 3500}, {1500}); })) << levels({500, 1500, 3500});
    // The mix plays on: two more seconds come, and the two left stay heard
    // in the newest of them.
    const uint64_t played = speaker.played();
    ASSERT_TRUE(waitFor([&] { return speaker.played() > played + 2 * TestSpeaker::kRate; })) << "the mix stalled";
    EXPECT_TRUE(hears({500, 3500}, {1500})) << levels({500, 1500, 3500});
}

// The sound server going away shows as an error of the output's sink.
TEST_F(EchoCancelCdn, AnOutputThatBreaksIsOpenedAgainAndTheStreamPlaysOn) {
    struct Made {
        std::mutex mutex;
        std::vector<GstElement*> sinks;
    };
    auto made = std::make_shared<Made>();
    rtc::testing::addAudioOutput("flaky", "会断开的扬声器", [made, maker = speaker.maker()] {
        GstElement* sink = maker();
        std::lock_guard<std::mutex> lock(made->mutex);
        made->sinks.push_back(GST_ELEMENT(gst_object_ref(sink)));
        return sink;
    });
    auto sinksMade = [made] {
        std::lock_guard<std::mutex> lock(made->mutex);
        return made->sinks.size();
    };
    ASSERT_EQ(ZEGO_OK, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_OUTPUT, "flaky"));
    pushTone("71", 500);
    playStream("71");
    ASSERT_TRUE(waitFor([&] { return sinksMade() == 1 && hears({500}, {}); })) << levels({500});

    GstElement* broken = nullptr;
    {
        std::lock_guard<std::mutex> lock(made->mutex);
        broken = made->sinks.front();
    }
    GError* error = g_error_new_literal(GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_WRITE, "the sound server went away");
    gst_element_post_message(broken, gst_message_new_error(GST_OBJECT(broken), error, nullptr));
    g_error_free(error);

    ASSERT_TRUE(waitFor([&] { return sinksMade() >= 2; }, std::chrono::seconds(10)))
        << "the output was not opened again";
    const uint64_t reopenedAt = speaker.played();
    ASSERT_TRUE(waitFor([&] { return speaker.played() > reopenedAt + TestSpeaker::kRate; })) << "the mix stalled";
    EXPECT_TRUE(hears({500}, {})) << levels({500});
    EXPECT_EQ(rtc::kMixEchoProbe, speaker.fedBy());
    EXPECT_EQ(2u, sinksMade()) << "an output that works again was opened once more";
    std::lock_guard<std::mutex> lock(made->mutex);
    for (GstElement* sink : made->sinks) gst_object_unref(sink);
}

// An output that cannot be opened when the first stream starts (its sound
// server still starting, say) is heard once it opens.
TEST_F(EchoCancelCdn, AStreamStartedWhileTheOutputCouldNotOpenIsHeardOnceItOpens) {
    auto tries = std::make_shared<std::atomic<int>>(0);
    rtc::testing::addAudioOutput("late", "晚到的扬声器", [tries, maker = speaker.maker()]() -> GstElement* {
        return ++*tries == 1 ? nullptr : maker();
    });
    ASSERT_EQ(ZEGO_OK, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_OUTPUT, "late"));
    pushTone("71", 500);
    playStream("71");
    ASSERT_TRUE(waitFor([&] { return *tries >= 2 && hears({500}, {}); })) << levels({500});
}

TEST_F(EchoCancelCdn, ChangingTheOutputMovesTheMixWithItsProbeThere) {
    TestSpeaker other;
    rtc::testing::addAudioOutput("other", "另一个扬声器", other.maker());
    pushTone("71", 500);
    playStream("71");
    ASSERT_TRUE(waitFor([&] { return hears({500}, {}); })) << levels({500});

    ASSERT_EQ(ZEGO_OK, zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_OUTPUT, "other"));
    ASSERT_TRUE(waitFor([&] { return other.level(500) > 0.05; })) << other.level(500);
    EXPECT_EQ(rtc::kMixEchoProbe, other.fedBy());
    // Nothing reaches the first speaker any more while the other plays on.
    const uint64_t left = speaker.played();
    const uint64_t moved = other.played();
    ASSERT_TRUE(waitFor([&] { return other.played() > moved + TestSpeaker::kRate; }));
    EXPECT_EQ(left, speaker.played());
}

}  // namespace
