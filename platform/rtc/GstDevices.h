// Real devices through GStreamer: cameras, microphones and speakers that
// its device monitor finds (V4L2, PulseAudio, PipeWire), and frames
// captured from a camera into 32-bit BGRx pixels.
#pragma once

#include "platform/rtc/ZegoTypes.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

typedef struct _GstElement GstElement;

namespace rtc {

// Initialises GStreamer once per process.
void EnsureGStreamer();
// Whether GStreamer has an element factory of that name.
bool HasElement(const char* name);

// Makes a new element for a device: the source of a camera or microphone,
// the sink of a speaker (null on failure).
using CaptureSourceMaker = std::function<GstElement*()>;

struct SystemDevice {
    zego_device_info info;
    CaptureSourceMaker makeElement;
};

struct SystemDevices {
    std::vector<SystemDevice> cameras;
    std::vector<SystemDevice> inputs;
    std::vector<SystemDevice> outputs;
};

// Asks the device monitor once per process; later calls return the same.
const SystemDevices& ProbeSystemDevices();

// A source described as a GStreamer launch line ("videotestsrc ...").
CaptureSourceMaker SourceFromDescription(const std::string& description);

// A running capture pipeline scaling the source to width x height BGRx.
class VideoCapture {
public:
    VideoCapture(GstElement* source, int width, int height);
    ~VideoCapture();
    VideoCapture(const VideoCapture&) = delete;
    VideoCapture& operator=(const VideoCapture&) = delete;

    bool isRunning() const { return m_pipeline != nullptr; }
    // Copies the newest frame into `pixels` (fourth byte 0), waiting up to
    // `timeoutMs` for one; false when none came.
    bool pull(std::vector<unsigned char>& pixels, int64_t timeoutMs);

private:
    GstElement* m_pipeline = nullptr;
    GstElement* m_sink = nullptr;
    int m_width;
    int m_height;
};

}  // namespace rtc
