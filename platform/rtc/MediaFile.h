// The media player's file: played once with GStreamer's playbin, at its own
// pace; pictures into the tap as BGRx, the sound to the chosen output.
// Whether it opened is known once the first picture or sound is ready.
#pragma once

#include "platform/rtc/GstDevices.h"
#include "platform/rtc/MediaTap.h"

#include <atomic>
#include <memory>
#include <string>

typedef struct _GstElement GstElement;

namespace rtc {

class MediaFile {
public:
    enum class Load { Pending, Ready, Failed };

    // `output` null: the sound is paced and dropped (a test output).
    MediaFile(const std::string& path, const CaptureSourceMaker& output);
    ~MediaFile();
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;

    Load load() const { return m_load.load(); }
    void setMuted(bool muted);
    std::shared_ptr<MediaTap> tap() const { return m_tap; }

private:
    static int OnBusMessage(void* bus, void* message, void* self);

    std::shared_ptr<MediaTap> m_tap = std::make_shared<MediaTap>();
    std::atomic<Load> m_load{Load::Pending};
    bool m_muted = false;
    GstElement* m_pipeline = nullptr;
};

}  // namespace rtc
