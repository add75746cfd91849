/*
 * Finds cameras, microphones and speakers through GStreamer's device monitor and captures camera
 * frames as BGRx pixels. Probe sorts each device into one list by its class and stores a maker
 * that holds an extra reference to the device, so elements can be made from it at any later time.
 * ProbeSystemDevices runs that probe once and caches the result. Every entry point calls
 * EnsureGStreamer first, so gst_init has run before any other GStreamer call. VideoCapture links
 * source, videoconvert, videoscale and appsink into one pipeline, and pull copies the newest
 * sample out of the appsink.
 */
#include "platform/rtc/GstDevices.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <algorithm>
#include <cstring>

namespace rtc {

namespace {

// Empty when the device has no property structure or the field is missing; the structure is the
// caller's to free.
std::string DeviceProperty(GstDevice* device, const char* name) {
    GstStructure* properties = gst_device_get_properties(device);
    std::string value;
    if (properties) {
        if (const gchar* text = gst_structure_get_string(properties, name)) {
            value = text;
        }
        gst_structure_free(properties);
    }
    return value;
}

// A stable ID: the device's path or node name where it has one.
std::string DeviceId(GstDevice* device, const char* kind, const std::string& name) {
    // Keys are tried in order and the first non-empty value wins: kind "video" with path P gives
    // "video:P". With none of them, two devices sharing a display name get the same ID.
    for (const char* key : {"device.path", "api.v4l2.path", "node.name", "device.name"}) {
        const std::string value = DeviceProperty(device, key);
        if (!value.empty()) {
            return std::string(kind) + ":" + value;
        }
    }
    return std::string(kind) + ":" + name;
}

SystemDevices Probe() {
    EnsureGStreamer();
    SystemDevices found;
    GstDeviceMonitor* monitor = gst_device_monitor_new();
    gst_device_monitor_add_filter(monitor, "Video/Source", nullptr);
    gst_device_monitor_add_filter(monitor, "Audio/Source", nullptr);
    gst_device_monitor_add_filter(monitor, "Audio/Sink", nullptr);
    // If the monitor cannot start, empty lists are returned, and ProbeSystemDevices keeps them
    // empty for the rest of the process.
    if (!gst_device_monitor_start(monitor)) {
        gst_object_unref(monitor);
        return found;
    }
    // The returned list holds one reference per device, and the list and those references are
    // released together below.
    GList* devices = gst_device_monitor_get_devices(monitor);
    for (GList* item = devices; item; item = item->next) {
        GstDevice* device = GST_DEVICE(item->data);
        gchar* display = gst_device_get_display_name(device);
        // A null display name becomes an empty name.
        const std::string name = display ? display : "";
        g_free(display);
        std::vector<SystemDevice>* list = nullptr;
        const char* kind = nullptr;
        // Video/Source is checked first, so a device with several of these classes is listed only
        // once, under the first match.
        if (gst_device_has_classes(device, "Video/Source")) {
            list = &found.cameras;
            kind = "video";
        } else if (gst_device_has_classes(device, "Audio/Source")) {
            list = &found.inputs;
            kind = "input";
        } else if (gst_device_has_classes(device, "Audio/Sink")) {
            list = &found.outputs;
            kind = "output";
        }
        if (list) {
            // This extra reference belongs to the maker and is never released.
            gst_object_ref(device);
            // The device lives as long as the process: its maker may run at any time.
            list->push_back({{DeviceId(device, kind, name), name},
                             [device] { return gst_device_create_element(device, nullptr); }});
        }
    }
    g_list_free_full(devices, gst_object_unref);
    gst_device_monitor_stop(monitor);
    gst_object_unref(monitor);
    return found;
}

}  // namespace

void EnsureGStreamer() {
    // A function-local static runs gst_init exactly once, even with concurrent first calls.
    static const bool initialised = [] {
        gst_init(nullptr, nullptr);
        return true;
    }();
    static_cast<void>(initialised);
}

bool HasElement(const char* name) {
    EnsureGStreamer();
    // The factory lookup returns a reference, which is dropped at once because only its existence
    // matters.
    GstElementFactory* factory = gst_element_factory_find(name);
    if (!factory) {
        return false;
    }
    gst_object_unref(factory);
    return true;
}

const SystemDevices& ProbeSystemDevices() {
    // Probed on the first call only, so devices plugged in later are not seen.
    static const SystemDevices devices = Probe();
    return devices;
}

CaptureSourceMaker SourceFromDescription(const std::string& description) {
    // Each call parses a fresh bin from the copied description, ghosting unlinked pads so the bin
    // can link like a single source. It may return null, and the parse error text is discarded.
    return [description]() -> GstElement* {
        EnsureGStreamer();
        GError* error = nullptr;
        GstElement* bin = gst_parse_bin_from_description(description.c_str(), TRUE, &error);
        if (error) {
            g_error_free(error);
        }
        return bin;
    };
}

// Any failure leaves m_pipeline null, so isRunning is false and pull returns false. Either way the
// source is consumed.
VideoCapture::VideoCapture(GstElement* source, int width, int height) : m_width(width), m_height(height) {
    EnsureGStreamer();
    if (!source) {
        return;
    }
    GstElement* pipeline = gst_pipeline_new(nullptr);
    GstElement* convert = gst_element_factory_make("videoconvert", nullptr);
    GstElement* scale = gst_element_factory_make("videoscale", nullptr);
    GstElement* sink = gst_element_factory_make("appsink", nullptr);
    if (!convert || !scale || !sink) {
        for (GstElement* element : {source, convert, scale, sink}) {
            if (element) {
                // Sinking and then unreferencing releases an element's floating reference, freeing
                // elements that no bin ever took.
                gst_object_unref(gst_object_ref_sink(element));
            }
        }
        gst_object_unref(pipeline);
        return;
    }
    GstCaps* caps = gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, width,
                                        "height", G_TYPE_INT, height, nullptr);
    // The caps force BGRx at the requested size. One buffer with drop keeps only the newest frame,
    // and no sync hands frames over as soon as they arrive.
    g_object_set(sink, "caps", caps, "max-buffers", 1u, "drop", TRUE, "sync", FALSE, nullptr);
    gst_caps_unref(caps);
    // From here the pipeline owns all four elements, so unreferencing it frees them together.
    gst_bin_add_many(GST_BIN(pipeline), source, convert, scale, sink, nullptr);
    if (!gst_element_link_many(source, convert, scale, sink, nullptr) ||
        gst_element_set_state(pipeline, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        gst_element_set_state(pipeline, GST_STATE_NULL);
        gst_object_unref(pipeline);
        return;
    }
    m_pipeline = pipeline;
    m_sink = sink;
}

VideoCapture::~VideoCapture() {
    if (m_pipeline) {
        // The pipeline is stopped before it is unreferenced, so its streaming threads end first.
        gst_element_set_state(m_pipeline, GST_STATE_NULL);
        gst_object_unref(m_pipeline);
    }
}

bool VideoCapture::pull(std::vector<unsigned char>& pixels, int64_t timeoutMs) {
    if (!m_sink) {
        return false;
    }
    GstSample* sample =
        gst_app_sink_try_pull_sample(GST_APP_SINK(m_sink), static_cast<GstClockTime>(timeoutMs) * GST_MSECOND);
    if (!sample) {
        return false;
    }
    bool copied = false;
    GstBuffer* buffer = gst_sample_get_buffer(sample);
    GstMapInfo map;
    // Rows are assumed tightly packed: width 640 gives 2560 bytes per row, and with height 480
    // that is 1,228,800 bytes.
    const size_t rowBytes = static_cast<size_t>(m_width) * 4;
    const size_t size = rowBytes * static_cast<size_t>(m_height);
    if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        // A smaller buffer leaves `pixels` untouched and returns false.
        if (map.size >= size) {
            pixels.resize(size);
            std::memcpy(pixels.data(), map.data, size);
            // Starting at index 3 and stepping by 4 clears the fourth byte of every pixel.
            for (size_t i = 3; i < size; i += 4) {
                pixels[i] = 0;
            }
            copied = true;
        }
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return copied;
}

}  // namespace rtc
