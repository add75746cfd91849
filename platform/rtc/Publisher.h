// One published stream: the camera (or a moving test picture) and the
// microphone (or a tone) encoded as H.264 and AAC in FLV and pushed over
// RTMP to the CDN address. The scaled pictures and the captured spectrum
// come back through the tap.
#pragma once

#include "platform/rtc/GstDevices.h"
#include "platform/rtc/MediaPipeline.h"

#include <atomic>
#include <memory>
#include <string>

namespace rtc {

struct PublishPlan {
    std::string address;
    CaptureSourceMaker camera;                // null: the moving test picture
    CaptureSourceMaker microphone;            // null: a tone
    std::string label;                        // written on the test picture
    unsigned int pictureColour = 0xff2a3b55;  // the test picture's background, ARGB
    int toneHz = 440;                         // the tone's pitch
    bool toneBeeps = false;                   // short beeps rather than a steady tone
    int width = 320;
    int height = 240;
    int fps = 15;
    int videoKbps = 300;
    int keyFrameSeconds = 2;
    int audioKbps = 56;
    int channels = 2;
    bool echoCancel = true;
    // The echo probe of the played sound that echo cancellation hears (the
    // sound mix's, which every played stream joins, also those that start
    // later); empty: no echo cancellation. Not compared: the probe's name
    // does not change while the publish runs.
    std::string echoProbe;
    bool noiseSuppression = true;
    bool gainControl = false;

    bool operator==(const PublishPlan& other) const;
};

// Whether `address` is one the publisher can push to (rtmp://host/app/name).
bool IsPushAddress(const std::string& address);

class Publisher {
public:
    explicit Publisher(const PublishPlan& plan);
    ~Publisher();
    Publisher(const Publisher&) = delete;
    Publisher& operator=(const Publisher&) = delete;

    bool running() const { return m_running; }
    // 1 is the microphone's own level; 0 silences the stream.
    void setAudioGain(double gain);
    // A muted picture goes out black.
    void setVideoMuted(bool muted);
    std::shared_ptr<MediaTap> tap() const { return m_tap; }
    // When the mux last handed the CDN's connection something (the
    // publisher's making before the first).
    MediaTap::Clock::time_point lastSentAt() const;
    // A named element of the pipeline ("dsp": the sound's processing), or null.
    GstElement* element(const char* name) const { return m_pipeline ? m_pipeline->element(name) : nullptr; }

private:
    std::shared_ptr<MediaTap> m_tap = std::make_shared<MediaTap>();
    std::atomic<bool> m_videoMuted{false};
    std::atomic<MediaTap::Clock::rep> m_lastSent{MediaTap::Clock::now().time_since_epoch().count()};
    bool m_running = false;
    double m_gain = -1.0;
    std::unique_ptr<MediaPipeline> m_pipeline;
};

}  // namespace rtc
