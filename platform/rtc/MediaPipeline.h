// A GStreamer pipeline made from a launch line, with its bus read on the
// streaming threads: spectrum messages become levels in the tap, an error
// marks the tap failed. Owners set every outside value (an address, say)
// as a property, never inside the launch line.
#pragma once

#include "platform/rtc/MediaTap.h"

#include <memory>
#include <string>

typedef struct _GstElement GstElement;

namespace rtc {

// Copies every I420 picture of `appsink` into `tap` as BGRx; the tap lives
// as long as the sink.
void SendFramesToTap(GstElement* appsink, MediaTap* tap);

// Answers a bus message on the streaming thread that posts it, as
// GStreamer's sync handlers do: `handler(bus, message, self)`. A message the
// handler answers with GST_BUS_DROP is freed.
using BusHandler = int (*)(void* bus, void* message, void* self);
void ReadBusOnStreamingThreads(GstElement* pipeline, BusHandler handler, void* self);
// Stops `pipeline`, stops reading its bus and lets it go.
void EndPipeline(GstElement* pipeline);

class MediaPipeline {
public:
    // `what` names the pipeline in log lines ("play 42").
    MediaPipeline(const std::string& description, std::string what, std::shared_ptr<MediaTap> tap);
    ~MediaPipeline();
    MediaPipeline(const MediaPipeline&) = delete;
    MediaPipeline& operator=(const MediaPipeline&) = delete;

    bool valid() const { return m_pipeline != nullptr; }
    GstElement* pipeline() const { return m_pipeline; }
    // A named element of the launch line (owned by the pipeline), or null.
    GstElement* element(const char* name) const;
    // Adds `source` (taking it) and links it to the named element.
    bool linkSource(GstElement* source, const char* to);
    // Adds `sink` (taking it) and links the named element to it.
    bool linkSink(const char* from, GstElement* sink);
    // Copies every I420 picture of the named appsink into the tap as BGRx.
    void sendFramesToTap(const char* appsinkName);
    bool play();
    const std::string& what() const { return m_what; }
    MediaTap& tap() { return *m_tap; }

private:
    static int OnBusMessage(void* bus, void* message, void* self);

    GstElement* m_pipeline = nullptr;
    std::string m_what;
    std::shared_ptr<MediaTap> m_tap;
};

}  // namespace rtc
