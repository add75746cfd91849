// One played stream: pulled over RTMP from the CDN, H.264 and AAC in FLV
// decoded; pictures into the tap as BGRx of their coded size, the sound
// through the volume, the spectrum and an echo probe to the chosen output.
// A picture larger than kMaxPlayedPixels is refused before it is decoded.
#pragma once

#include "platform/rtc/GstDevices.h"
#include "platform/rtc/MediaPipeline.h"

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
    // `output` null: the sound is paced and dropped (a test output).
    Player(const std::string& address, const std::string& streamId, const CaptureSourceMaker& output);
    ~Player();
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // 1 is the stream's own level; 0 silences it.
    void setGain(double gain);
    std::shared_ptr<MediaTap> tap() const { return m_tap; }
    // The name of the echo probe its sound passes on the way out, which a
    // publish's echo cancellation hears; empty where the machine has none.
    const std::string& echoProbe() const { return m_echoProbe; }
    GstElement* element(const char* name) const { return m_pipeline ? m_pipeline->element(name) : nullptr; }

private:
    std::shared_ptr<MediaTap> m_tap = std::make_shared<MediaTap>();
    std::string m_streamId;
    std::string m_echoProbe;
    std::atomic<bool> m_refused{false};
    double m_gain = -1.0;
    std::unique_ptr<MediaPipeline> m_pipeline;
};

}  // namespace rtc
