/*
 * Checks how the model delivers to its sinks on the testing engine. Most tests start the engine,
 * log in through the fixture, set recording sinks, start plays or publishing, and advance the
 * manual clock. They then count what each sink received: frames per user, spectra per user, and
 * the effect of the two mutes. Other tests cover room results, which arrive only after pending
 * events run and do so in call order, and calls made with no engine. The last test uses the real
 * clock and a slow sink to show that clearing a sink waits out any frame in flight.
 */
#include "av/tests/AvModelFixture.h"

#include "platform/rtc/ZegoExpress.h"

#include <chrono>
#include <memory>
#include <thread>

namespace {

bool Silent(const std::vector<float>& spectrum) {
    return std::all_of(spectrum.begin(), spectrum.end(), [](float value) { return value == 0.0f; });
}

// The streams "abc" and "2147483648" (one past the int range) are not user ids, so their frames
// are dropped. Users 42 and 0 each get 15 frames in the simulated second: 30 in all.
TEST_F(AvModelTest, RemoteFramesReachTheSinkByUserAndOthersAreDropped) {
    start();
    enterRoom();
    RecordingVideoSink sink;
    model.setRemoteVideoCallback(&sink);
    model.startPlayingStream(42);
    model.startPlayingStream(0);
    zego_express_start_playing_stream_with_config("abc", nullptr, {});
    zego_express_start_playing_stream_with_config("2147483648", nullptr, {});
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(15, sink.count(42));
    EXPECT_EQ(15, sink.count(0));
    EXPECT_EQ(30u, sink.users.size());
}

// Without a remote sink, the remote frames are not delivered anywhere. Publishing without a
// preview gives the local sink nothing, while the captured spectrum comes every 100 ms: 10 in a
// second.
TEST_F(AvModelTest, WithoutSinksNothingIsDelivered) {
    start();
    enterRoom();
    RecordingVideoSink local;
    RecordingAudioSink captured;
    model.setLocalVideoCallback(&local);
    model.setCapturedSpectrumCallback(&captured);
    model.startPublishToCdn(7);
    model.startPlayingStream(42);
    rtc::testing::advanceClock(1000);
    EXPECT_TRUE(local.users.empty());
    EXPECT_EQ(10u, captured.captured.size());
    EXPECT_TRUE(captured.remote.empty());
}

TEST_F(AvModelTest, ThePreviewReachesTheLocalSink) {
    start();
    RecordingVideoSink local;
    model.setLocalVideoCallback(&local);
    model.startPreview();
    rtc::testing::advanceClock(1000);
    // Preview frames carry -1, the local mark. After clearing, the count stays at the 15 of the
    // first second.
    EXPECT_EQ(15, local.count(-1));
    model.setLocalVideoCallback(nullptr);
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(15, local.count(-1));
}

TEST_F(AvModelTest, RemoteSpectraOfUsersOnly) {
    start();
    enterRoom();
    RecordingAudioSink sink;
    model.setRemoteSpectrumCallback(&sink);
    model.startPlayingStream(42);
    zego_express_start_playing_stream_with_config("abc", nullptr, {});
    rtc::testing::advanceClock(100);
    ASSERT_EQ(1u, sink.remote.size());
    // Only the user stream "42" appears in the map, with 64 bins.
    EXPECT_EQ(1u, sink.remote[0].size());
    EXPECT_EQ(64u, sink.remote[0].at("42").size());
}

TEST_F(AvModelTest, MutesStopAndSilenceExactlyWhatTheyName) {
    start();
    enterRoom();
    RecordingVideoSink video;
    RecordingAudioSink audio;
    model.setRemoteVideoCallback(&video);
    model.setRemoteSpectrumCallback(&audio);
    model.startPlayingStream(42);
    model.startPlayingStream(43);
    // A video mute stops 42's frames but leaves his audio. An audio mute zeroes 43's spectrum but
    // leaves his frames.
    model.mutePlayStreamVideo(42, true);
    model.mutePlayStreamAudio(43, true);
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(0, video.count(42));
    EXPECT_EQ(15, video.count(43));
    EXPECT_FALSE(Silent(audio.remote.back().at("42")));
    EXPECT_TRUE(Silent(audio.remote.back().at("43")));
}

// The result functions run after the call, on the UI thread, in order;
// every entry logs out first.
TEST_F(AvModelTest, RoomResultsArriveLaterInOrder) {
    start();
    std::vector<std::string> journal;
    auto note = [&journal](const std::string& name) {
        return [&journal, name](int code, const std::string&) { journal.push_back(name + " " + std::to_string(code)); };
    };
    EXPECT_EQ(ZEGO_OK, model.logoutRoom(0, note("logout 0")));
    EXPECT_EQ(ZEGO_OK, model.loginRoom(7, {"42", "n"}, {0, false, "k"}, note("login 7")));
    // A second login while in room 7 fails at once with busy. Its callback still runs later with
    // its own error code.
    EXPECT_EQ(ZEGO_ERROR_ROOM_BUSY, model.loginRoom(8, {"42", "n"}, {0, false, "k"}, note("login 8")));
    EXPECT_TRUE(journal.empty());
    rtc::testing::runPendingEvents();
    EXPECT_EQ((std::vector<std::string>{"logout 0 0", "login 7 0", "login 8 1002003"}), journal);
    EXPECT_EQ("7", rtc::testing::currentRoom());
}

TEST_F(AvModelTest, LogoutEndsThePlays) {
    start();
    enterRoom(7);
    RecordingVideoSink video;
    model.setRemoteVideoCallback(&video);
    model.startPlayingStream(42);
    model.startPublishToCdn(9);
    int result = -1;
    // Logging out ends the play of 42 and the publishing too, so the sink sees no frame in that
    // second.
    model.logoutRoom(7, [&result](int code, const std::string&) { result = code; });
    rtc::testing::advanceClock(1000);
    EXPECT_EQ(0, result);
    EXPECT_FALSE(rtc::testing::isPlaying("42"));
    EXPECT_EQ("", rtc::testing::publishingStream());
    EXPECT_EQ(0, video.count(42));
}

TEST_F(AvModelTest, WithoutAnEngineResultsStillRunLater) {
    std::vector<int> codes;
    auto room = [&codes](int code, const std::string&) { codes.push_back(code); };
    // Each call returns no-engine at once. The four callbacks run only when pending events run,
    // each with the same code; startPreview takes none.
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, model.loginRoom(7, {"42", "n"}, {0, false, "k"}, room));
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, model.logoutRoom(7, room));
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, model.loadResource("/x", [&codes](int code) { codes.push_back(code); }));
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE,
              model.takePlayStreamSnapshot(42, [&codes](int code, cairo_surface_t*) { codes.push_back(code); }));
    EXPECT_EQ(ZEGO_ERROR_NO_ENGINE, model.startPreview());
    EXPECT_TRUE(model.getVideoDeviceList().empty());
    EXPECT_TRUE(codes.empty());
    rtc::testing::runPendingEvents();
    EXPECT_EQ(std::vector<int>(4, ZEGO_ERROR_NO_ENGINE), codes);
    // Nothing reached the engine.
    EXPECT_TRUE(rtc::testing::callLog().empty());
}

// A sink that notes calls arriving after it was cleared, and takes its time
// in each frame so that clearing often meets a frame in flight.
class ClearedSink final : public IVideoDataCallback {
public:
    void onCapturedVideoData(unsigned char**, unsigned int*, zego_video_frame_param) override {}
    void onRemoteVideoData(unsigned char**, unsigned int*, zego_video_frame_param, int) override {
        // Counts any call that starts after the test marked the sink cleared.
        if (cleared.load()) {
            ++late;
        }
        ++frames;
        // The 2 ms pause per frame makes it likely that clearing meets a frame in flight.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    std::atomic<bool> cleared{false};
    std::atomic<int> frames{0};
    std::atomic<int> late{0};
};

// With the real clock at 30 frames a second: once clearing the sink has
// returned, no call on it runs or starts.
TEST(AvModelSinkLock, AClearedSinkIsNeverCalledAgain) {
    // 30 frames a second means a frame every 33 ms.
    rtc::testing::setPlayedStreamFormat(64, 48, 30);
    CAppAvModel model("1700000003");
    ASSERT_EQ(ZEGO_OK, model.initEngine("1", "k", "sign", "p/", ""));
    model.loginRoom(1, {"9", "n"}, {0, false, ""}, nullptr);
    model.startPlayingStream(42);
    int late = 0;
    for (int round = 0; round < 10; ++round) {
        auto sink = std::make_unique<ClearedSink>();
        model.setRemoteVideoCallback(sink.get());
        // Waits until the sink has surely been called once.
        while (sink->frames.load() == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Spreads the clearing point over 0 to 27 ms of the 33 ms frame period across the ten
        // rounds.
        std::this_thread::sleep_for(std::chrono::milliseconds(round * 3));
        model.setRemoteVideoCallback(nullptr);
        // Set only after clearing returned. A late count then means a call started after clearing.
        sink->cleared = true;
        // 40 ms is more than one frame period, so a next frame would have come.
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        late += sink->late.load();
    }
    model.uninitEngine();
    rtc::testing::runPendingEvents();
    rtc::testing::setPlayedStreamFormat(320, 240, 15);
    EXPECT_EQ(0, late);
}

}  // namespace
