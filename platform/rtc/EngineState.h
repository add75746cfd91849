// The stand-in's state, shared by its operations, its frame thread and its
// test controls. One mutex guards all of it; handlers are never called while
// it is held.
#pragma once

#include "platform/rtc/FrameClock.h"
#include "platform/rtc/GstDevices.h"
#include "platform/rtc/MediaTap.h"
#include "platform/rtc/UiQueue.h"
#include "platform/rtc/ZegoExpress.h"
#include "platform/rtc/ZegoHandlers.h"
#include "platform/rtc/ZegoTypes.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace rtc {

// A source of frames: the preview or one played stream.
struct FrameSource {
    int width = 0;
    int height = 0;
    int fps = 0;
    // Counting restarts whenever the source becomes active again.
    bool active = false;
    int64_t startMs = 0;
    int64_t frames = 0;
};

inline constexpr int kPlayerFps = 30;

struct PlayedStream {
    FrameSource source;
    int volume = 100;
    bool audioMuted = false;
    bool videoMuted = false;
    bool missing = false;
    bool ended = false;
    unsigned int minBufferMs = 0;
    unsigned int maxBufferMs = 0;
    // Played from the CDN at this address; empty: the test pattern.
    std::string address;
};

struct DeviceList {
    std::vector<zego_device_info> devices;
    std::string defaultId;
};

}  // namespace rtc

struct zego_engine {};

struct zego_media_player {
    zego_canvas canvas;
    // The file it plays, counted by loads so that loading it again starts
    // it afresh; the result function waits for the load it belongs to.
    std::string resource;
    uint64_t loads = 0;
    zego_media_player_load_callback loaded;
};

namespace rtc {

struct Engine {
    zego_engine handle;
    zego_engine_profile profile;
    IZegoEventHandler* eventHandler = nullptr;
    bool hardwareDecoder = true;
    bool hardwareEncoder = true;
    bool customRender = false;
    zego_custom_video_render_config renderConfig;
    zego_video_config videoConfig;
    zego_audio_config audioConfig;
    bool aec = true;
    bool ans = true;
    bool agc = true;
    int stereoMode = 0;
    bool spectrumMonitor = false;
    unsigned int spectrumIntervalMs = 100;
    int64_t spectrumStartMs = 0;
    int64_t spectra = 0;
    std::unique_ptr<zego_media_player> mediaPlayer;

    std::string videoDevice;
    std::string audioInput;
    std::string audioOutput;
    zego_video_source_type videoSource = ZEGO_VIDEO_SOURCE_CAMERA;
    zego_audio_source_type audioSource = ZEGO_AUDIO_SOURCE_MICROPHONE;
    bool camera = true;
    bool audioCapture = true;
    int captureVolume = 100;
    bool microphoneMuted = false;
    bool speakerMuted = false;

    bool previewing = false;
    FrameSource preview;
    bool directToCdn = false;
    std::string cdnAddress;
    std::string publishing;
    bool publishAudioMuted = false;
    bool publishVideoMuted = false;

    // Where streams are played from: the stream ID follows directly.
    std::string playAddress;

    std::string room;
    zego_user user;
    std::map<std::string, PlayedStream> plays;
    int allPlayVolume = 100;
    bool allPlayAudioMuted = false;
    bool allPlayVideoMuted = false;

    // The frame thread's pixels per source ("" the preview, "#" and the ID a
    // played stream, "!" the media player's file), reused frame to frame; only that thread changes it,
    // under the mutex, and a source that stops gives its pixels back.
    std::map<std::string, std::vector<unsigned char>> frameBuffers;
    // The running pipelines' taps, which only the frame thread sets: the
    // publish, the measured microphone and each stream played from the CDN.
    std::shared_ptr<MediaTap> publishTap;
    std::shared_ptr<MediaTap> microphoneTap;
    std::map<std::string, std::shared_ptr<MediaTap>> playTaps;
    // The echo probe the running publish's echo cancellation hears.
    std::string publishEchoProbe;
    // The media player's file, its pictures shown at up to kPlayerFps.
    std::shared_ptr<MediaTap> mediaFileTap;
    FrameSource mediaFileSource;

    FrameClock clock;
    UiQueue ui;
    std::thread frameThread;
    bool stopping = false;
    // Raised on every change the frame thread must see; it answers with
    // `doneSeq` once it has rendered everything due at the time it saw.
    uint64_t changeSeq = 0;
    uint64_t doneSeq = 0;
};

struct State {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::string> advancedConfig;
    bool manualClock = false;
    DeviceList videoDevices;
    DeviceList audioInputs;
    DeviceList audioOutputs;
    // Whether init adds the machine's own devices to the lists.
    bool systemDevices = true;
    // Cameras whose frames come from a capture pipeline, by device ID.
    std::map<std::string, CaptureSourceMaker> captureSources;
    // Microphones and speakers with their elements, by device ID.
    std::map<std::string, CaptureSourceMaker> audioSources;
    std::map<std::string, CaptureSourceMaker> audioSinks;
    std::set<std::string> missingStreams;
    int playWidth = 320;
    int playHeight = 240;
    int playFps = 15;
    std::unique_ptr<Engine> engine;

    // Guards the render handler apart, so that setting it waits for a frame
    // being delivered.
    std::mutex renderMutex;
    IZegoCustomVideoRenderHandler* renderHandler = nullptr;
    // The media player's canvas view, guarded by renderMutex too.
    IZegoMediaPlayerView* playerView = nullptr;
};

State& GetState();

// Queues an event for the event handler that is set when it runs.
void PostEvent(Engine& engine, std::function<void(IZegoEventHandler&)> event);

// End the publish or one play, with their state events.
void StopPublishing(Engine& engine);
void StopPlaying(Engine& engine, std::string streamId);

// Wakes the frame thread after a change (the state's mutex is held).
void NotifyChange(Engine& engine);

// The device lists, with the test devices until a test sets others.
DeviceList& Devices(State& state, zego_audio_device_type type);
const zego_device_info* FindDevice(const DeviceList& list, const std::string& deviceId);

// The state locked, with its engine (null when none exists).
struct LockedEngine {
    std::unique_lock<std::mutex> lock;
    Engine* engine;
};
LockedEngine LockEngine();

// Runs `body` with the state locked, once an engine exists.
template <typename Body>
int WithEngine(Body body) {
    auto [lock, engine] = LockEngine();
    if (!engine) {
        return ZEGO_ERROR_NO_ENGINE;
    }
    return body(*engine);
}

// As WithEngine, for the main publish channel only.
template <typename Body>
int WithMainChannel(zego_publish_channel channel, Body body) {
    return WithEngine([&](Engine& engine) -> int {
        if (channel != ZEGO_PUBLISH_CHANNEL_MAIN) {
            return ZEGO_ERROR_CHANNEL;
        }
        return body(engine);
    });
}

// Identifiers: room IDs are 1 to 128 printable ASCII bytes, user IDs 1 to
// 64, stream IDs 1 to 256 letters, digits, "-" and "_".
bool IsValidRoomId(const std::string& roomId);
bool IsValidUserId(const std::string& userId);
bool IsValidStreamId(const std::string& streamId);
int ClampVolume(int volume);

// Adds the devices GStreamer finds to the lists (once each).
void JoinSystemDevices(State& state);

// Starts and stops the frame thread of a new or ending engine.
void StartFrameThread(State& state);
void StopFrameThread(State& state, std::unique_lock<std::mutex>& lock);

}  // namespace rtc
