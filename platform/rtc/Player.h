// One played stream: pulled over RTMP from the CDN, H.264 and AAC in FLV
// decoded; pictures into the tap as BGRx of their coded size, the sound
// through the volume and the band levels into the sound mix.
// A picture larger than kMaxPlayedPixels is refused before it is decoded.
#pragma once

#include "platform/rtc/MediaPipeline.h"
#include "platform/rtc/SoundMix.h"

#include <atomic>
#include <memory>
#include <string>

namespace rtc {

inline constexpr int kMaxPlayedPixels = 1920 * 1088;

// Whether a coded picture of that size is decoded: sides of 1 to 4096 and
// at most kMaxPlayedPixels in all.
bool IsPlayableSize(int width, int height);

class Player {
public:
    // The sound joins `mix`.
    Player(const std::string& address, const std::string& streamId, SoundMix& mix);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // 1 is the stream's own level; 0 silences it.
    void setGain(double gain);
    std::shared_ptr<MediaTap> tap() const { return m_tap; }
    GstElement* element(const char* name) const { return m_pipeline ? m_pipeline->element(name) : nullptr; }

private:
    std::shared_ptr<MediaTap> m_tap = std::make_shared<MediaTap>();
    std::string m_streamId;
    std::atomic<bool> m_refused{false};
    double m_gain = -1.0;
    // Left after the pipeline, whose streaming threads push into it.
    std::unique_ptr<SoundMix::Input> m_sound;
    std::unique_ptr<MediaPipeline> m_pipeline;
};

}  // namespace rtc
