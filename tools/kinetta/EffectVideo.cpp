#include "EffectVideo.h"

#include <gst/app/gstappsink.h>
#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <atomic>
#include <memory>

#include "AlphaFrame.h"

namespace kinetta {
namespace {

struct PipelineDeleter {
    void operator()(GstElement* pipeline) const {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
    }
};
using Pipeline = std::unique_ptr<GstElement, PipelineDeleter>;

// Builds a fixed pipeline; what comes from outside (paths) is set on its
// elements afterwards, never written into the description.
Pipeline Parse(const char* description, std::string& error) {
    gst_init(nullptr, nullptr);
    GError* parseError = nullptr;
    GstElement* pipeline = gst_parse_launch(description, &parseError);
    if (parseError) {
        error = parseError->message;
        g_error_free(parseError);
        if (pipeline) gst_object_unref(pipeline);
        return nullptr;
    }
    return Pipeline(pipeline);
}

GstElement* Named(GstElement* pipeline, const char* name) {
    // The pipeline keeps its elements; the reference taken here is dropped at once.
    GstElement* element = gst_bin_get_by_name(GST_BIN(pipeline), name);
    if (element) gst_object_unref(element);
    return element;
}

// The first error on the bus, or `fallback` when there is none.
std::string BusError(GstElement* pipeline, const std::string& fallback) {
    GstBus* bus = gst_element_get_bus(pipeline);
    GstMessage* message = gst_bus_pop_filtered(bus, GST_MESSAGE_ERROR);
    gst_object_unref(bus);
    if (!message) return fallback;
    GError* error = nullptr;
    gst_message_parse_error(message, &error, nullptr);
    std::string text = error ? error->message : fallback;
    if (error) g_error_free(error);
    gst_message_unref(message);
    return text;
}

// The frame size a stream's caps declare, when they declare one.
bool DeclaredSize(const GstCaps* caps, int& width, int& height) {
    if (gst_caps_get_size(caps) == 0) return false;
    const GstStructure* stream = gst_caps_get_structure(caps, 0);
    return gst_structure_get_int(stream, "width", &width) && gst_structure_get_int(stream, "height", &height);
}

// Posts why the effect is refused as the pipeline's error, which ReadEffect returns.
void Refuse(GstElement* element, int width, int height) {
    GError* error = g_error_new(GST_STREAM_ERROR, GST_STREAM_ERROR_FORMAT,
                                "its frames are %dx%d pixels, more than an effect may have (at most %d on a side "
                                "and %ld in all)",
                                width, height, kMaxFrameSide, kMaxFramePixels);
    gst_element_post_message(element, gst_message_new_error(GST_OBJECT(element), error, nullptr));
    g_error_free(error);
}

struct SizeGuard {
    GstElement* decoder = nullptr;
    std::atomic<bool> refused{false};
};

// On the decoder's input, from the streaming thread: the size the container
// declares is checked, then taken out of the caps, as the parser would
// otherwise state it instead of the stream's own size. Once the effect is
// refused no data passes, so nothing is decoded before the pipeline stops.
GstPadProbeReturn CheckContainerSize(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* guard = static_cast<SizeGuard*>(data);
    if (!(GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM))
        return guard->refused ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
    GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
    if (GST_EVENT_TYPE(event) != GST_EVENT_CAPS) return GST_PAD_PROBE_OK;
    GstCaps* caps = nullptr;
    gst_event_parse_caps(event, &caps);
    int width = 0, height = 0;
    if (DeclaredSize(caps, width, height) && !FrameSizeAllowed(width, height)) {
        guard->refused = true;
        Refuse(guard->decoder, width, height);
        return GST_PAD_PROBE_DROP;
    }
    GstCaps* stream = gst_caps_copy(caps);
    for (guint i = 0; i < gst_caps_get_size(stream); ++i)
        gst_structure_remove_fields(gst_caps_get_structure(stream, i), "width", "height", nullptr);
    GST_PAD_PROBE_INFO_DATA(info) = gst_event_new_caps(stream);
    gst_caps_unref(stream);
    gst_event_unref(event);
    return GST_PAD_PROBE_OK;
}

// Called by decodebin with each stream's caps before it plugs the next
// element: the parser's caps carry the size the stream itself declares,
// before a decoder is made for it.
gboolean CheckStreamSize(GstElement* decoder, GstPad*, GstCaps* caps, gpointer) {
    int width = 0, height = 0;
    if (!DeclaredSize(caps, width, height) || FrameSizeAllowed(width, height)) return TRUE;
    Refuse(decoder, width, height);
    return FALSE;
}

}  // namespace

bool FrameSizeAllowed(int width, int height) {
    return width <= kMaxFrameSide && height <= kMaxFrameSide &&
           static_cast<long>(width) * static_cast<long>(height) <= kMaxFramePixels;
}

std::string ReadEffect(const std::string& path, bool paced, const std::function<void(cairo_surface_t*)>& frame) {
    std::string error;
    // Outlives the pipeline, whose streaming thread reads it.
    SizeGuard guard;
    Pipeline pipeline = Parse(
        "filesrc name=source ! qtdemux ! decodebin name=decoder ! videoconvert ! video/x-raw,format=BGRx ! "
        "appsink name=frames",
        error);
    if (!pipeline) return "cannot build the player: " + error;
    g_object_set(Named(pipeline.get(), "source"), "location", path.c_str(), nullptr);
    GstElement* decoder = Named(pipeline.get(), "decoder");
    guard.decoder = decoder;
    GstPad* input = gst_element_get_static_pad(decoder, "sink");
    gst_pad_add_probe(input,
                      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM | GST_PAD_PROBE_TYPE_BUFFER |
                                                   GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      CheckContainerSize, &guard, nullptr);
    gst_object_unref(input);
    g_signal_connect(decoder, "autoplug-continue", G_CALLBACK(CheckStreamSize), nullptr);
    GstAppSink* sink = GST_APP_SINK(Named(pipeline.get(), "frames"));
    g_object_set(sink, "sync", paced ? TRUE : FALSE, "max-buffers", 2u, nullptr);
    if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return BusError(pipeline.get(), "cannot play " + path);
    int frames = 0;
    for (;;) {
        // A broken file stops the stream without an end; the bus then holds its error.
        GstSample* sample = gst_app_sink_try_pull_sample(sink, GST_SECOND / 5);
        if (!sample) {
            if (gst_app_sink_is_eos(sink)) break;
            const std::string failure = BusError(pipeline.get(), {});
            if (!failure.empty()) return failure;
            continue;
        }
        GstVideoInfo info;
        GstVideoFrame video;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (gst_video_info_from_caps(&info, gst_sample_get_caps(sample)) &&
            gst_video_frame_map(&video, &info, buffer, GST_MAP_READ)) {
            cairo_surface_t* picture = JoinHalves(static_cast<const uint8_t*>(GST_VIDEO_FRAME_PLANE_DATA(&video, 0)),
                                                  info.width, info.height, GST_VIDEO_FRAME_PLANE_STRIDE(&video, 0));
            gst_video_frame_unmap(&video);
            if (picture) {
                ++frames;
                frame(picture);
            }
        }
        gst_sample_unref(sample);
    }
    if (frames == 0) return BusError(pipeline.get(), "no video in " + path);
    return {};
}

std::string WriteEffect(const std::string& path, const std::vector<cairo_surface_t*>& pictures, int fps) {
    if (pictures.empty() || fps < 1) return "nothing to write";
    const int width = cairo_image_surface_get_width(pictures.front());
    const int height = cairo_image_surface_get_height(pictures.front());
    std::string error;
    // A fixed quantiser keeps the mask's edges; the colour and the mask share one picture.
    Pipeline pipeline = Parse(
        "appsrc name=pictures format=time ! videoconvert ! video/x-raw,format=I420 ! "
        "x264enc pass=quant quantizer=18 speed-preset=faster key-int-max=25 ! h264parse ! mp4mux ! "
        "filesink name=file",
        error);
    if (!pipeline) return "cannot build the encoder: " + error;
    g_object_set(Named(pipeline.get(), "file"), "location", path.c_str(), nullptr);
    GstAppSrc* source = GST_APP_SRC(Named(pipeline.get(), "pictures"));
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, width * 2,
                                        "height", G_TYPE_INT, height, "framerate", GST_TYPE_FRACTION, fps, 1, nullptr);
    gst_app_src_set_caps(source, caps);
    gst_caps_unref(caps);
    if (gst_element_set_state(pipeline.get(), GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE)
        return BusError(pipeline.get(), "cannot start the encoder");
    for (size_t i = 0; i < pictures.size(); ++i) {
        if (cairo_image_surface_get_width(pictures[i]) != width ||
            cairo_image_surface_get_height(pictures[i]) != height)
            return "the pictures differ in size";
        std::vector<uint8_t> bytes = SplitHalves(pictures[i]);
        GstBuffer* buffer = gst_buffer_new_memdup(bytes.data(), bytes.size());
        GST_BUFFER_PTS(buffer) = gst_util_uint64_scale(i, GST_SECOND, static_cast<guint64>(fps));
        GST_BUFFER_DURATION(buffer) = gst_util_uint64_scale(1, GST_SECOND, static_cast<guint64>(fps));
        if (gst_app_src_push_buffer(source, buffer) != GST_FLOW_OK)
            return BusError(pipeline.get(), "the encoder refused a picture");
    }
    gst_app_src_end_of_stream(source);
    GstBus* bus = gst_element_get_bus(pipeline.get());
    GstMessage* message = gst_bus_timed_pop_filtered(bus, GST_CLOCK_TIME_NONE,
                                                     static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    gst_object_unref(bus);
    const bool finished = message && GST_MESSAGE_TYPE(message) == GST_MESSAGE_EOS;
    if (message && !finished) {
        GError* failure = nullptr;
        gst_message_parse_error(message, &failure, nullptr);
        error = failure ? failure->message : "the encoder failed";
        if (failure) g_error_free(failure);
    }
    if (message) gst_message_unref(message);
    return finished ? std::string() : error;
}

}  // namespace kinetta
