// A model whose engine runs on the manual clock with the call log on, and
// recording sinks.
#pragma once

#include "av/AppAvModel.h"
#include "platform/rtc/RtcTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

// Records the user of each frame, -1 for the local capture. The mutex guards the list between the
// delivering thread and count.
class RecordingVideoSink final : public IVideoDataCallback {
public:
    void onCapturedVideoData(unsigned char**, unsigned int*, zego_video_frame_param) override {
        std::lock_guard<std::mutex> lock(mutex);
        users.push_back(-1);
    }
    void onRemoteVideoData(unsigned char**, unsigned int*, zego_video_frame_param, int userId) override {
        std::lock_guard<std::mutex> lock(mutex);
        users.push_back(userId);
    }
    int count(int userId) {
        std::lock_guard<std::mutex> lock(mutex);
        return static_cast<int>(std::count(users.begin(), users.end(), userId));
    }

    std::mutex mutex;
    std::vector<int> users;  // -1 for the local capture
};

// Keeps every captured spectrum and every remote spectrum map in arrival order.
class RecordingAudioSink final : public IAudioDataCallback {
public:
    void onCapturedAudioData(const std::vector<float>& spectrum) override { captured.push_back(spectrum); }
    void onRemoteAudioData(const std::unordered_map<std::string, std::vector<float>>& spectra) override {
        remote.push_back(spectra);
    }

    std::vector<std::vector<float>> captured;
    std::vector<std::unordered_map<std::string, std::vector<float>>> remote;
};

class AvModelTest : public ::testing::Test {
protected:
    static constexpr const char* kPrefix = "rtmp://127.0.0.1/live/";
    static constexpr const char* kTime = "1700000003";

    // The log is cleared before it is switched on, so each test sees only its own engine calls;
    // frames follow the simulated clock only.
    void SetUp() override {
        rtc::testing::useManualClock(true);
        rtc::testing::useSystemDevices(false);
        rtc::testing::clearCallLog();
        rtc::testing::enableCallLog(true);
    }
    // Undoes SetUp after the engine is shut down and its events have run. It also restores the 320
    // x 240 at 15 frames format that the frame counts elsewhere assume.
    void TearDown() override {
        model.uninitEngine();
        rtc::testing::runPendingEvents();
        rtc::testing::enableCallLog(false);
        rtc::testing::clearCallLog();
        rtc::testing::useManualClock(false);
        rtc::testing::useSystemDevices(true);
        rtc::testing::setPlayedStreamFormat(320, 240, 15);
    }

    // A failed ASSERT here returns from this helper only, not from the calling test.
    void start() { ASSERT_EQ(ZEGO_OK, model.initEngine("1700000001", "k", "demo-app-sign", kPrefix, "")); }

    // Logs in as user "9" and runs pending events, so the login result has been handled on return.
    void enterRoom(int roomId = 1) {
        model.loginRoom(roomId, {"9", "nine"}, {0, false, "k"}, nullptr);
        rtc::testing::runPendingEvents();
    }

    // Built with kTime, the signing time the push address tests also use.
    CAppAvModel model{kTime};
};
