// The microphone measured without publishing (while previewing): its
// spectrum levels through the tap, nothing sent anywhere.
#pragma once

#include "platform/rtc/GstDevices.h"
#include "platform/rtc/MediaPipeline.h"

#include <memory>

namespace rtc {

class MicMonitor {
public:
    explicit MicMonitor(const CaptureSourceMaker& microphone);
    ~MicMonitor();
    MicMonitor(const MicMonitor&) = delete;
    MicMonitor& operator=(const MicMonitor&) = delete;

    // 1 is the microphone's own level; 0 silences it.
    void setGain(double gain);
    std::shared_ptr<MediaTap> tap() const { return m_tap; }

private:
    std::shared_ptr<MediaTap> m_tap = std::make_shared<MediaTap>();
    double m_gain = -1.0;
    std::unique_ptr<MediaPipeline> m_pipeline;
};

}  // namespace rtc
