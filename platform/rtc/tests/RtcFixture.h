// A started engine on the manual clock with recording handlers; the call
// log is on and every test control is reset afterwards.
#pragma once

#include "platform/rtc/RtcTesting.h"
#include "platform/rtc/ZegoExpress.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

// One delivered frame as the render handler saw it, kept in plain fields so tests can read it
// after the call returns.
struct RecordedFrame {
    std::string streamId;  // empty for the local capture
    int width;
    int height;
    int stride;
    zego_video_frame_format format;
    // Byte length of the first plane.
    unsigned int length;
    // True when byte 3 of every 4-byte pixel in the first plane is zero.
    bool fourthBytesZero;
    // The first four bytes of the first plane.
    unsigned char firstPixel[4];
};

class RecordingRenderHandler : public IZegoCustomVideoRenderHandler {
public:
    void onCapturedVideoFrameRawData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param,
                                     zego_video_flip_mode, zego_publish_channel) override {
        // Local capture frames are recorded under the empty stream id, so count("") counts the
        // preview's frames.
        record("", data, dataLength, param);
    }
    void onRemoteVideoFrameRawData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param,
                                   const std::string& streamId) override {
        record(streamId, data, dataLength, param);
    }

    // Returns a copy made under the lock, so a reader never walks the vector while record appends
    // to it.
    std::vector<RecordedFrame> frames() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames;
    }
    int count(const std::string& streamId) {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        for (const RecordedFrame& frame : m_frames) {
            n += frame.streamId == streamId ? 1 : 0;
        }
        return n;
    }

private:
    void record(const std::string& streamId, unsigned char** data, unsigned int* dataLength,
                const zego_video_frame_param& param) {
        bool zero = true;
        // Starts at index 3 and steps by 4, reading the fourth byte of each pixel across the whole
        // plane. The flag stays true only if all of them are zero.
        for (unsigned int i = 3; i < dataLength[0]; i += 4) {
            zero = zero && data[0][i] == 0;
        }
        // The scan runs before the lock is taken, and only the append is guarded.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.push_back({streamId,
                            param.width,
                            param.height,
                            param.strides[0],
                            param.format,
                            dataLength[0],
                            zero,
                            {data[0][0], data[0][1], data[0][2], data[0][3]}});
    }

    std::mutex m_mutex;
    std::vector<RecordedFrame> m_frames;
};

class RecordingEventHandler : public IZegoEventHandler {
public:
    // Each event becomes one text line: its kind, the ids, then the numeric state and error code,
    // in the form the tests compare against.
    void onRoomStateUpdate(const std::string& roomId, zego_room_state state, int errorCode,
                           const std::string&) override {
        events.push_back("room " + roomId + " " + std::to_string(state) + " " + std::to_string(errorCode));
    }
    void onRoomStreamUpdate(const std::string& roomId, zego_stream_update_type type,
                            const std::vector<std::string>& streamIds) override {
        // Only the first stream id is kept, and at() throws on an empty list.
        events.push_back("stream " + roomId + " " + std::to_string(type) + " " + streamIds.at(0));
    }
    void onPublisherStateUpdate(const std::string& streamId, zego_publisher_state state, int errorCode) override {
        events.push_back("publisher " + streamId + " " + std::to_string(state) + " " + std::to_string(errorCode));
    }
    void onPlayerStateUpdate(const std::string& streamId, zego_player_state state, int errorCode) override {
        events.push_back("player " + streamId + " " + std::to_string(state) + " " + std::to_string(errorCode));
    }
    void onCapturedAudioSpectrumUpdate(const std::vector<float>& spectrum) override { captured.push_back(spectrum); }
    void onRemoteAudioSpectrumUpdate(const std::unordered_map<std::string, std::vector<float>>& spectra) override {
        remote.push_back(spectra);
    }

    // Plain vectors with no lock, which tests read and clear directly.
    std::vector<std::string> events;
    std::vector<std::vector<float>> captured;
    std::vector<std::unordered_map<std::string, std::vector<float>>> remote;
};

class RtcTest : public ::testing::Test {
protected:
    // The manual clock and test devices are chosen before init. The call log is then cleared and
    // switched on so that it holds only this test's calls.
    void SetUp() override {
        rtc::testing::useManualClock(true);
        rtc::testing::useSystemDevices(false);
        rtc::testing::clearCallLog();
        rtc::testing::enableCallLog(true);
        ASSERT_EQ(ZEGO_OK, zego_express_engine_init_with_profile({1234, "sign", 5}, &engine));
        ASSERT_EQ(ZEGO_OK, zego_express_set_event_handler(&events));
        ASSERT_EQ(ZEGO_OK, zego_express_set_custom_video_render_handler(&frames));
        zego_custom_video_render_config config;
        // Custom rendering with a default config is what lets frames reach the frames handler.
        ASSERT_EQ(ZEGO_OK, zego_express_enable_custom_video_render(true, &config));
    }
    void TearDown() override {
        // Uninit comes first and pending events run after it, so nothing the test queued is left
        // for the next one. Then the controls are restored, including the 320x240 at 15 per second
        // format and stream 7 not missing, which tests may change.
        zego_express_engine_uninit_async();
        rtc::testing::runPendingEvents();
        rtc::testing::enableCallLog(false);
        rtc::testing::clearCallLog();
        rtc::testing::useManualClock(false);
        rtc::testing::useSystemDevices(true);
        rtc::testing::resetDevices();
        rtc::testing::setPlayedStreamFormat(320, 240, 15);
        rtc::testing::setStreamMissing("7", false);
    }

    // Logs into room "1" as user "9" and runs the result.
    void enterRoom() {
        // Clearing the events afterwards leaves each test only its own events, without the login's
        // room state.
        ASSERT_EQ(ZEGO_OK, zego_express_login_room_with_callback("1", {"9", "nine"}, nullptr, nullptr));
        rtc::testing::runPendingEvents();
        events.events.clear();
    }

    // The handlers are members, and TearDown uninits the engine before the test object and its
    // handlers are destroyed.
    zego_engine* engine = nullptr;
    RecordingEventHandler events;
    RecordingRenderHandler frames;
};
