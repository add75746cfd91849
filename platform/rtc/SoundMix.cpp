#include "platform/rtc/SoundMix.h"

#include "platform/rtc/MediaPipeline.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

namespace rtc {

namespace {

constexpr int kRate = 48000;
constexpr int kBytesPerFrame = 4;
// A stream's sound plays this long after it arrives, so that pieces coming a
// little unevenly off the network still join the mix in time...
constexpr GstClockTime kHeadroom = 60 * GST_MSECOND;
// ...and a stream that runs this far ahead (a burst after a stall) is laid
// again at the headroom, so the mix's delay stays short.
constexpr GstClockTime kMaxAhead = 400 * GST_MSECOND;

// The silent source keeps the mix running, and its format fixed, while no
// stream plays. Pieces of 40 ms wake the mix 25 times a second.
std::string Description() {
    return std::string("audiotestsrc is-live=true wave=silence samplesperbuffer=1920 ! ") + kMixFormat +
           " ! audiomixer name=mix output-buffer-duration=40000000 ! audioconvert ! audioresample "
           "! identity name=mixed";
}

GstElement* MakeSink(const CaptureSourceMaker& output) {
    GstElement* sink = output ? output() : gst_element_factory_make("fakesink", nullptr);
    if (sink && !output) {
        g_object_set(sink, "sync", TRUE, nullptr);
    }
    // The mix is live: a sink that joins it late plays at once rather than
    // holding the pipeline until it prerolls.
    if (sink && g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "async")) {
        g_object_set(sink, "async", FALSE, nullptr);
    }
    return sink;
}

struct Swap {
    GstElement* pipeline;
    GstElement* from;
    GstElement* old;
    GstElement* sink;
};

// Runs while nothing flows out of `from`, on whichever thread saw it idle.
GstPadProbeReturn SwapSink(GstPad*, GstPadProbeInfo*, gpointer data) {
    auto* swap = static_cast<Swap*>(data);
    if (!swap->sink) {
        return GST_PAD_PROBE_REMOVE;
    }
    gst_element_unlink(swap->from, swap->old);
    gst_element_set_state(swap->old, GST_STATE_NULL);
    gst_bin_remove(GST_BIN(swap->pipeline), swap->old);
    gst_bin_add(GST_BIN(swap->pipeline), swap->sink);
    gst_element_link(swap->from, swap->sink);
    gst_element_sync_state_with_parent(swap->sink);
    gst_object_unref(swap->sink);
    swap->sink = nullptr;
    return GST_PAD_PROBE_REMOVE;
}

}  // namespace

SoundMix::Input::Input(GstElement* pipeline, GstElement* source, GstElement* mixer)
    : m_pipeline(GST_ELEMENT(gst_object_ref(pipeline))),
      m_source(GST_ELEMENT(gst_object_ref(source))),
      m_mixer(GST_ELEMENT(gst_object_ref(mixer))) {}

SoundMix::Input::~Input() {
    gst_element_set_state(m_source, GST_STATE_NULL);
    GstPad* pad = gst_element_get_static_pad(m_source, "src");
    if (GstPad* peer = gst_pad_get_peer(pad)) {
        gst_pad_unlink(pad, peer);
        gst_element_release_request_pad(m_mixer, peer);
        gst_object_unref(peer);
    }
    gst_object_unref(pad);
    gst_bin_remove(GST_BIN(m_pipeline), m_source);
    gst_object_unref(m_source);
    gst_object_unref(m_mixer);
    gst_object_unref(m_pipeline);
}

void SoundMix::Input::push(GstBuffer* buffer) {
    if (GST_STATE(m_pipeline) != GST_STATE_PLAYING) {
        gst_buffer_unref(buffer);
        return;
    }
    GstClock* clock = gst_system_clock_obtain();
    const GstClockTime now = gst_clock_get_time(clock) - gst_element_get_base_time(m_pipeline);
    gst_object_unref(clock);
    buffer = gst_buffer_make_writable(buffer);
    // The pieces follow on without a gap, as the stream's own samples do;
    // only one that would come too late, or a stream running far ahead, is
    // laid afresh.
    if (!m_started || m_next < now || m_next > now + kMaxAhead) {
        m_next = now + kHeadroom;
        m_started = true;
        GST_BUFFER_FLAG_SET(buffer, GST_BUFFER_FLAG_DISCONT);
    }
    const GstClockTime duration =
        gst_util_uint64_scale(gst_buffer_get_size(buffer) / kBytesPerFrame, GST_SECOND, kRate);
    GST_BUFFER_PTS(buffer) = m_next;
    GST_BUFFER_DTS(buffer) = GST_CLOCK_TIME_NONE;
    GST_BUFFER_DURATION(buffer) = duration;
    m_next += duration;
    gst_app_src_push_buffer(GST_APP_SRC(m_source), buffer);
}

SoundMix::SoundMix(const CaptureSourceMaker& output) {
    m_pipeline = std::make_unique<MediaPipeline>(Description(), "sound mix", m_tap);
    if (!m_pipeline->valid()) {
        return;
    }
    GstClock* clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(m_pipeline->pipeline()), clock);
    gst_object_unref(clock);
    if (HasElement("webrtcechoprobe") &&
        m_pipeline->linkSink("mixed", gst_element_factory_make("webrtcechoprobe", kMixEchoProbe))) {
        m_echoProbe = kMixEchoProbe;
    }
    m_sink = MakeSink(output);
    if (!m_sink || !m_pipeline->linkSink(m_echoProbe.empty() ? "mixed" : kMixEchoProbe, m_sink)) {
        m_sink = nullptr;
        m_tap->fail("sound mix: the sound output cannot be opened");
        return;
    }
    m_pipeline->play();
}

SoundMix::~SoundMix() { m_pipeline.reset(); }

bool SoundMix::valid() const { return m_pipeline && m_pipeline->valid() && m_sink; }

std::unique_ptr<SoundMix::Input> SoundMix::addInput() {
    GstElement* mixer = m_pipeline ? m_pipeline->element("mix") : nullptr;
    GstElement* source = gst_element_factory_make("appsrc", nullptr);
    if (!mixer || !source) {
        if (source) {
            gst_object_unref(gst_object_ref_sink(source));
        }
        return nullptr;
    }
    GstCaps* caps = gst_caps_from_string(kMixFormat);
    g_object_set(source, "is-live", TRUE, "format", GST_FORMAT_TIME, "caps", caps, "max-time", guint64{GST_SECOND},
                 "leaky-type", GST_APP_LEAKY_TYPE_DOWNSTREAM, nullptr);
    gst_caps_unref(caps);
    gst_bin_add(GST_BIN(m_pipeline->pipeline()), source);
    auto input = std::make_unique<Input>(m_pipeline->pipeline(), source, mixer);
    if (!gst_element_link(source, mixer) || !gst_element_sync_state_with_parent(source)) {
        m_tap->fail("sound mix: a stream cannot join the mix");
    }
    return input;
}

void SoundMix::setOutput(const CaptureSourceMaker& output) {
    if (!valid()) {
        return;
    }
    GstElement* sink = MakeSink(output);
    if (!sink) {
        m_tap->fail("sound mix: the sound output cannot be opened");
        return;
    }
    GstElement* from = m_pipeline->element(m_echoProbe.empty() ? "mixed" : kMixEchoProbe);
    GstPad* pad = gst_element_get_static_pad(from, "src");
    auto* swap = new Swap{m_pipeline->pipeline(), from, m_sink, GST_ELEMENT(gst_object_ref_sink(sink))};
    m_sink = sink;
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_IDLE, SwapSink, swap, [](gpointer data) {
        auto* done = static_cast<Swap*>(data);
        if (done->sink) {
            gst_object_unref(done->sink);
        }
        delete done;
    });
    gst_object_unref(pad);
}

}  // namespace rtc
