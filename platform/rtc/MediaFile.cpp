/*
 * Plays a file through a playbin. Its video sink is an appsink that feeds I420 frames to the tap,
 * and its audio sink is the chosen output or a synced fakesink. Load starts as Pending. The bus
 * handler runs on streaming threads: it sets Failed on any error and moves Pending to Ready when
 * the playbin's own asynchronous state change completes.
 */
#include "platform/rtc/MediaFile.h"

#include "platform/rtc/MediaPipeline.h"

#include <gst/gst.h>

namespace rtc {

MediaFile::MediaFile(const std::string& path, const CaptureSourceMaker& output) {
    EnsureGStreamer();
    GError* error = nullptr;
    gchar* uri = gst_filename_to_uri(path.c_str(), &error);
    GstElement* playbin = gst_element_factory_make("playbin", nullptr);
    GstElement* frames = gst_element_factory_make("appsink", nullptr);
    // A fresh element is made from the maker on each construction.
    GstElement* sound = output ? output() : gst_element_factory_make("fakesink", nullptr);
    if (!uri || !playbin || !frames || !sound) {
        m_tap->fail("media player: " + path + " cannot be played");
        m_load = Load::Failed;
        // Sinking and then unreferencing frees the floating elements that playbin never took.
        for (GstElement* element : {playbin, frames, sound}) {
            if (element) {
                gst_object_unref(gst_object_ref_sink(element));
            }
        }
        g_free(uri);
        if (error) {
            g_error_free(error);
        }
        return;
    }
    GstCaps* caps = gst_caps_from_string("video/x-raw,format=I420");
    // At most two frames wait in the appsink, and older ones are dropped. Sync paces frames by
    // their timestamps.
    g_object_set(frames, "caps", caps, "max-buffers", 2, "drop", TRUE, "sync", TRUE, nullptr);
    gst_caps_unref(caps);
    if (!output) {
        // With sync on, the fakesink consumes sound at real time, which paces playback.
        g_object_set(sound, "sync", TRUE, nullptr);
    }
    SendFramesToTap(frames, m_tap.get());
    g_object_set(playbin, "uri", uri, "video-sink", frames, "audio-sink", sound, nullptr);
    g_free(uri);
    m_pipeline = playbin;
    // The handler is set before PLAYING, so an error posted during startup is not missed.
    ReadBusOnStreamingThreads(m_pipeline, &OnBusMessage, this);
    if (gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        m_tap->fail("media player: " + path + " cannot be played");
        m_load = Load::Failed;
    }
}

// EndPipeline stops the pipeline and removes the handler before the pipeline goes away, so
// OnBusMessage is never called on a destroyed object.
MediaFile::~MediaFile() {
    if (!m_pipeline) {
        return;
    }
    EndPipeline(m_pipeline);
}

void MediaFile::setMuted(bool muted) {
    if (m_pipeline && muted != m_muted) {
        m_muted = muted;
        // The mute property is set only when the value changes.
        g_object_set(m_pipeline, "mute", muted ? TRUE : FALSE, nullptr);
    }
}

int MediaFile::OnBusMessage(void*, void* raw, void* self) {
    auto* message = static_cast<GstMessage*>(raw);
    auto* file = static_cast<MediaFile*>(self);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        file->m_tap->fail(std::string("media player: ") + (error ? error->message : "failed"));
        if (error) {
            g_error_free(error);
        }
        file->m_load = Load::Failed;
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ASYNC_DONE &&
               GST_MESSAGE_SRC(message) == GST_OBJECT(file->m_pipeline)) {
        Load pending = Load::Pending;
        // Only Pending may become Ready, so an earlier Failed is never overwritten.
        file->m_load.compare_exchange_strong(pending, Load::Ready);
    }
    return GST_BUS_DROP;
}

}  // namespace rtc
