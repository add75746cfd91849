/*
 * Wraps a pipeline parsed from a launch line and reports its errors, end of stream and spectrum
 * readings to a shared MediaTap. Callers can attach extra sources and sinks by element name. Bus
 * messages are handled synchronously on whichever thread posts them, through a heap BusReader that
 * the bus frees when the handler is replaced. The expected order is: construct, link sources and
 * sinks, route frames, then play. EndPipeline tears down both this class and MediaFile.
 */
#include "platform/rtc/MediaPipeline.h"

#include "platform/rtc/GstDevices.h"
#include "platform/rtc/SpectrumBands.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

namespace rtc {

namespace {

// The bus owns this reader, and its destroy notify deletes it.
struct BusReader {
    BusHandler handler;
    void* self;
};

}  // namespace

void ReadBusOnStreamingThreads(GstElement* pipeline, BusHandler handler, void* self) {
    GstBus* bus = gst_element_get_bus(pipeline);
    // A sync handler runs on the posting thread. The handlers here always return GST_BUS_DROP, so
    // messages never reach the bus queue.
    gst_bus_set_sync_handler(
        bus,
        [](GstBus* from, GstMessage* message, gpointer data) -> GstBusSyncReply {
            auto* reader = static_cast<BusReader*>(data);
            const auto reply = static_cast<GstBusSyncReply>(reader->handler(from, message, reader->self));
            // A dropped message is the handler's to free: the bus lets go of it
            // only when it queues it.
            if (reply == GST_BUS_DROP) {
                gst_message_unref(message);
            }
            return reply;
        },
        new BusReader{handler, self}, [](gpointer data) { delete static_cast<BusReader*>(data); });
    // Only this local reference is dropped; the pipeline keeps its bus alive.
    gst_object_unref(bus);
}

void EndPipeline(GstElement* pipeline) {
    // The pipeline is stopped first, so no streaming thread is still calling the handler when its
    // reader is freed.
    gst_element_set_state(pipeline, GST_STATE_NULL);
    // Clearing the handler frees its reader.
    GstBus* bus = gst_element_get_bus(pipeline);
    gst_bus_set_sync_handler(bus, nullptr, nullptr, nullptr);
    gst_object_unref(bus);
    gst_object_unref(pipeline);
}

MediaPipeline::MediaPipeline(const std::string& description, std::string what, std::shared_ptr<MediaTap> tap)
    : m_what(std::move(what)), m_tap(std::move(tap)) {
    EnsureGStreamer();
    GError* error = nullptr;
    // Any error counts as failure, even when a partial pipeline came back. m_pipeline then stays
    // null, and element, play and linking all fail.
    GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
    if (error) {
        m_tap->fail(m_what + ": " + error->message);
        g_error_free(error);
        if (pipeline) {
            gst_object_unref(pipeline);
        }
        return;
    }
    m_pipeline = pipeline;
    ReadBusOnStreamingThreads(m_pipeline, &OnBusMessage, this);
}

MediaPipeline::~MediaPipeline() {
    if (!m_pipeline) {
        return;
    }
    EndPipeline(m_pipeline);
}

GstElement* MediaPipeline::element(const char* name) const {
    if (!m_pipeline) {
        return nullptr;
    }
    // The search covers nested bins too, and the returned reference is dropped so callers get a
    // borrowed pointer.
    GstElement* found = gst_bin_get_by_name(GST_BIN(m_pipeline), name);
    if (found) {
        // The pipeline keeps it alive as long as itself.
        gst_object_unref(found);
    }
    return found;
}

// The source is consumed either way: it is freed on failure and owned by the bin on success. After
// a failed link, the source stays in the bin and false is returned.
bool MediaPipeline::linkSource(GstElement* source, const char* to) {
    GstElement* target = element(to);
    if (!source || !target) {
        if (source) {
            gst_object_unref(gst_object_ref_sink(source));
        }
        return false;
    }
    gst_bin_add(GST_BIN(m_pipeline), source);
    return gst_element_link(source, target);
}

bool MediaPipeline::linkSink(const char* from, GstElement* sink) {
    // Same ownership as linkSource, with the sink consumed whatever the result.
    GstElement* origin = element(from);
    if (!sink || !origin) {
        if (sink) {
            gst_object_unref(gst_object_ref_sink(sink));
        }
        return false;
    }
    gst_bin_add(GST_BIN(m_pipeline), sink);
    return gst_element_link(origin, sink);
}

namespace {

// Runs on the appsink's streaming thread for each sample. It always returns OK, so a frame that
// cannot be mapped does not stop the stream.
GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
    auto* tap = static_cast<MediaTap*>(data);
    GstSample* sample = gst_app_sink_pull_sample(sink);
    if (!sample) {
        return GST_FLOW_OK;
    }
    GstVideoInfo info;
    GstCaps* caps = gst_sample_get_caps(sample);
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstVideoFrame frame;
    if (caps && buffer && gst_video_info_from_caps(&info, caps) &&
        gst_video_frame_map(&frame, &info, buffer, GST_MAP_READ)) {
        const int width = GST_VIDEO_FRAME_WIDTH(&frame);
        const int height = GST_VIDEO_FRAME_HEIGHT(&frame);
        // Frames in any other format are skipped.
        if (GST_VIDEO_FRAME_FORMAT(&frame) == GST_VIDEO_FORMAT_I420) {
            // Each plane goes with its own stride, and a stride may exceed the plane's visible
            // width.
            tap->putI420(static_cast<const unsigned char*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 0)),
                         GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 0),
                         static_cast<const unsigned char*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 1)),
                         GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 1),
                         static_cast<const unsigned char*>(GST_VIDEO_FRAME_PLANE_DATA(&frame, 2)),
                         GST_VIDEO_FRAME_PLANE_STRIDE(&frame, 2), width, height);
        }
        gst_video_frame_unmap(&frame);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

}  // namespace

void SendFramesToTap(GstElement* appsink, MediaTap* tap) {
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = OnSample;
    // The callbacks keep a raw tap pointer with no destroy notify, so the tap must outlive the
    // appsink. The owners' shared pointers hold it until EndPipeline has run.
    gst_app_sink_set_callbacks(GST_APP_SINK(appsink), &callbacks, tap, nullptr);
}

void MediaPipeline::sendFramesToTap(const char* appsinkName) {
    if (GstElement* sink = element(appsinkName)) {
        SendFramesToTap(sink, m_tap.get());
    }
}

bool MediaPipeline::play() {
    // A pipeline that failed to parse is also reported to the tap as not starting. An asynchronous
    // start counts as success.
    if (!m_pipeline || gst_element_set_state(m_pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        m_tap->fail(m_what + ": the pipeline does not start");
        return false;
    }
    return true;
}

int MediaPipeline::OnBusMessage(void*, void* raw, void* self) {
    auto* message = static_cast<GstMessage*>(raw);
    auto* pipeline = static_cast<MediaPipeline*>(self);
    if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
        GError* error = nullptr;
        gst_message_parse_error(message, &error, nullptr);
        pipeline->m_tap->fail(pipeline->m_what + ": " + (error ? error->message : "failed"));
        if (error) {
            g_error_free(error);
        }
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS) {
        // End of stream reaches the tap as a failure, like an error.
        pipeline->m_tap->fail(pipeline->m_what + ": the stream ended");
    } else if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ELEMENT) {
        const GstStructure* structure = gst_message_get_structure(message);
        // Only "spectrum" messages carry a magnitude list. The sample rate comes from the current
        // caps on the posting element's sink pad.
        const GValue* list = structure && gst_structure_has_name(structure, "spectrum")
                                 ? gst_structure_get_value(structure, "magnitude")
                                 : nullptr;
        GstObject* source = GST_MESSAGE_SRC(message);
        gint rate = 0;
        GstPad* pad = GST_IS_ELEMENT(source) ? gst_element_get_static_pad(GST_ELEMENT(source), "sink") : nullptr;
        if (pad) {
            if (GstCaps* caps = gst_pad_get_current_caps(pad)) {
                gst_structure_get_int(gst_caps_get_structure(caps, 0), "rate", &rate);
                gst_caps_unref(caps);
            }
            gst_object_unref(pad);
        }
        // Both are required: a message posted before caps are negotiated has rate 0 and is
        // dropped.
        if (list && GST_VALUE_HOLDS_LIST(list) && rate > 0) {
            std::vector<float> magnitudes(gst_value_list_get_size(list));
            for (guint i = 0; i < magnitudes.size(); ++i) {
                // Each list entry is read as a float, in order.
                magnitudes[i] = g_value_get_float(gst_value_list_get_value(list, i));
            }
            pipeline->m_tap->putSpectrum(SpectrumBands(magnitudes, rate, 0.0f));
        }
    }
    return GST_BUS_DROP;
}

}  // namespace rtc
