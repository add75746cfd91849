// The frame thread's pipelines: the publish, each stream played from the
// CDN, the sound mix they play into, and the microphone measured while it is previewed without publishing. It reads
// what the engine wants with the state locked, starts, stops and retries the pipelines with it unlocked (so no call on
// the UI thread waits for a network or a device), and then hands their taps to the engine.
#pragma once

#include "platform/rtc/EngineState.h"
#include "platform/rtc/MediaFile.h"
#include "platform/rtc/MicMonitor.h"
#include "platform/rtc/Player.h"
#include "platform/rtc/Publisher.h"
#include "platform/rtc/SoundMix.h"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace rtc {

// How long a failed pipeline waits before it is made again, and how long a
// played stream may go without a picture, or a publish without sending,
// before it is made afresh.
inline constexpr std::chrono::milliseconds kRetryDelay{3000};
inline constexpr std::chrono::milliseconds kStallLimit{5000};

class MediaRunner {
public:
    // State locked.
    void plan(const State& state, const Engine& engine);
    // State unlocked.
    void apply();
    // State locked; posts the media player's load result once it is known.
    void share(Engine& engine) const;
    // Whether anything runs or waits for a retry.
    bool active() const;
    bool publisherOwnsCamera() const;

private:
    using Clock = MediaTap::Clock;

    struct PublishWish {
        PublishPlan plan;
        std::string devices;
        double gain = 1.0;
        bool videoMuted = false;
    };
    struct PlayWish {
        std::string address;
        double gain = 1.0;
    };
    struct OutputWish {
        CaptureSourceMaker output;
        std::string outputId;
    };
    struct RunningPlay {
        PlayWish wish;
        std::unique_ptr<Player> player;
        Clock::time_point startedAt;
        Clock::time_point retryAt;
    };

    struct MonitorWish {
        CaptureSourceMaker microphone;
        std::string deviceId;
        double gain = 1.0;
    };

    struct FileWish {
        std::string path;
        uint64_t load = 0;
        CaptureSourceMaker output;
        bool muted = false;
    };

    // The mix is there while a stream plays or a publish cancels echo, so
    // that the publish hears every stream, also those that start later.
    void applyMix(Clock::time_point now);
    bool mixNeeded() const;

    std::optional<PublishWish> m_publishWish;
    std::optional<FileWish> m_fileWish;
    std::optional<MonitorWish> m_monitorWish;
    std::map<std::string, PlayWish> m_playWishes;
    OutputWish m_outputWish;

    std::unique_ptr<Publisher> m_publisher;
    PublishWish m_published;
    Clock::time_point m_publishRetryAt;
    std::string m_refusedAddress;
    std::unique_ptr<SoundMix> m_mix;
    std::string m_mixOutputId;
    std::optional<Clock::time_point> m_mixReopenAt;
    std::map<std::string, RunningPlay> m_plays;
    std::unique_ptr<MicMonitor> m_monitor;
    std::string m_monitoredDevice;
    std::unique_ptr<MediaFile> m_file;
    uint64_t m_fileLoad = 0;
    Clock::time_point m_monitorRetryAt;
};

}  // namespace rtc
