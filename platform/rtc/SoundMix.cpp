#include "platform/rtc/SoundMix.h"

#include "platform/rtc/MediaPipeline.h"
#include "platform/rtc/SampleMix.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace rtc {

namespace {

constexpr int kRate = 48000;
constexpr int kBytesPerFrame = 4;
// A stream's sound plays this long after it arrives, so that pieces coming a
// little unevenly off the network still join the mix in time...
constexpr int64_t kHeadroomFrames = kRate * 60 / 1000;
// ...and a stream that runs this far ahead (a burst after a stall) is laid
// again at the headroom, so the mix's delay stays short.
constexpr int64_t kMaxAheadFrames = kRate * 400 / 1000;
// The mix sums 40 ms at a time, each piece 20 ms before it is due: by then
// every stream has laid its sound for it.
constexpr int64_t kPieceFrames = kRate * 40 / 1000;
constexpr int64_t kLeadFrames = kRate * 20 / 1000;

std::string Description() {
    return std::string("appsrc name=sum ! ") + kMixFormat + " ! audioconvert ! audioresample ! identity name=mixed";
}

GstClockTime TimeOf(int64_t frames) { return gst_util_uint64_scale(static_cast<uint64_t>(frames), GST_SECOND, kRate); }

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

// What the mix and its inputs share: the timeline and the pipeline's clock.
struct SoundMix::Shared {
    explicit Shared(GstElement* mixPipeline) : pipeline(GST_ELEMENT(gst_object_ref(mixPipeline))) {}
    ~Shared() { gst_object_unref(pipeline); }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;

    // The frame of the timeline playing now; negative before the mix plays.
    int64_t now() const { return GST_STATE(pipeline) == GST_STATE_PLAYING ? clockFrame() : -1; }
    // The same from the clock alone: the mix's source runs only once its
    // pipeline has a base time, whatever state the pipeline reports.
    int64_t clockFrame() const {
        GstClock* clock = gst_system_clock_obtain();
        const GstClockTime time = gst_clock_get_time(clock) - gst_element_get_base_time(pipeline);
        gst_object_unref(clock);
        return static_cast<int64_t>(gst_util_uint64_scale(time, kRate, GST_SECOND));
    }

    GstElement* pipeline;
    SampleMix samples;
    std::mutex mutex;
    std::condition_variable wake;
    bool stopping = false;
};

SoundMix::Input::Input(std::shared_ptr<Shared> shared)
    : m_shared(std::move(shared)), m_lane(m_shared->samples.addLane()) {}

SoundMix::Input::~Input() { m_shared->samples.removeLane(m_lane); }

void SoundMix::Input::push(GstBuffer* buffer) {
    const int64_t now = m_shared->now();
    GstMapInfo map;
    if (now >= 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const size_t frames = map.size / kBytesPerFrame;
        // The pieces follow on without a gap, as the stream's own samples
        // do; only one that would come too late, or a stream running far
        // ahead, is laid afresh.
        if (!m_started || m_next < now || m_next > now + kMaxAheadFrames) {
            m_next = now + kHeadroomFrames;
            m_started = true;
        }
        m_shared->samples.lay(m_lane, m_next, reinterpret_cast<const int16_t*>(map.data), frames);
        m_next += static_cast<int64_t>(frames);
        gst_buffer_unmap(buffer, &map);
    }
    gst_buffer_unref(buffer);
}

SoundMix::SoundMix(const CaptureSourceMaker& output) {
    m_pipeline = std::make_unique<MediaPipeline>(Description(), "sound mix", m_tap);
    if (!m_pipeline->valid()) {
        return;
    }
    m_shared = std::make_shared<Shared>(m_pipeline->pipeline());
    GstClock* clock = gst_system_clock_obtain();
    gst_pipeline_use_clock(GST_PIPELINE(m_pipeline->pipeline()), clock);
    gst_object_unref(clock);
    GstElement* sum = m_pipeline->element("sum");
    GstCaps* caps = gst_caps_from_string(kMixFormat);
    g_object_set(sum, "is-live", TRUE, "format", GST_FORMAT_TIME, "caps", caps, "max-buffers", guint64{2},
                 "min-latency", gint64{static_cast<gint64>(TimeOf(kPieceFrames))}, nullptr);
    gst_caps_unref(caps);
    GstAppSrcCallbacks callbacks{};
    callbacks.need_data = &SoundMix::OnNeedData;
    gst_app_src_set_callbacks(GST_APP_SRC(sum), &callbacks, this, nullptr);
    if (HasElement("webrtcechoprobe") &&
        m_pipeline->linkSink("mixed", gst_element_factory_make("webrtcechoprobe", kMixEchoProbe))) {
        m_echoProbe = kMixEchoProbe;
    }
    if (attachOutput(output)) {
        m_pipeline->play();
    }
}

SoundMix::~SoundMix() {
    if (m_shared) {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stopping = true;
        m_shared->wake.notify_all();
    }
    m_pipeline.reset();
}

bool SoundMix::valid() const { return m_pipeline && m_pipeline->valid() && m_sink; }

std::unique_ptr<SoundMix::Input> SoundMix::addInput() {
    if (!valid()) {
        return nullptr;
    }
    return std::make_unique<Input>(m_shared);
}

void SoundMix::OnNeedData(GstAppSrc* source, unsigned, void* self) { static_cast<SoundMix*>(self)->feed(source); }

// Runs on the source's streaming thread: waits until the next piece is
// nearly due, sums what the streams laid for it, and hands it on.
void SoundMix::feed(GstAppSrc* source) {
    const int64_t now = m_shared->clockFrame();
    const bool discont = m_nextPiece < 0 || m_nextPiece + kPieceFrames < now;
    if (discont) {
        m_nextPiece = now + kLeadFrames;
    }
    {
        std::unique_lock<std::mutex> lock(m_shared->mutex);
        const auto wait = std::chrono::nanoseconds(TimeOf(std::max<int64_t>(0, m_nextPiece - kLeadFrames - now)));
        if (m_shared->wake.wait_for(lock, wait, [this] { return m_shared->stopping; })) {
            return;
        }
    }
    const std::vector<int16_t> mixed = m_shared->samples.take(m_nextPiece, kPieceFrames);
    GstBuffer* buffer = gst_buffer_new_memdup(mixed.data(), mixed.size() * sizeof(int16_t));
    GST_BUFFER_PTS(buffer) = TimeOf(m_nextPiece);
    GST_BUFFER_DURATION(buffer) = TimeOf(kPieceFrames);
    if (discont) {
        GST_BUFFER_FLAG_SET(buffer, GST_BUFFER_FLAG_DISCONT);
    }
    m_nextPiece += kPieceFrames;
    gst_app_src_push_buffer(source, buffer);
}

const char* SoundMix::outputFeeder() const { return m_echoProbe.empty() ? "mixed" : kMixEchoProbe; }

bool SoundMix::attachOutput(const CaptureSourceMaker& output) {
    GstElement* sink = MakeSink(output);
    if (!m_pipeline->linkSink(outputFeeder(), sink)) {
        m_tap->fail("sound mix: the sound output cannot be opened");
        return false;
    }
    m_sink = sink;
    return true;
}

void SoundMix::reopen(const CaptureSourceMaker& output) {
    if (!m_pipeline || !m_pipeline->valid()) {
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stopping = true;
        m_shared->wake.notify_all();
    }
    gst_element_set_state(m_pipeline->pipeline(), GST_STATE_NULL);
    {
        std::lock_guard<std::mutex> lock(m_shared->mutex);
        m_shared->stopping = false;
    }
    if (m_sink) {
        gst_element_unlink(m_pipeline->element(outputFeeder()), m_sink);
        gst_bin_remove(GST_BIN(m_pipeline->pipeline()), m_sink);
        m_sink = nullptr;
    }
    if (!attachOutput(output)) {
        return;
    }
    m_nextPiece = -1;
    m_tap->recover();
    m_pipeline->play();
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
    GstElement* from = m_pipeline->element(outputFeeder());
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
