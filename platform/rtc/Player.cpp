/*
 * Builds a play pipeline that pulls FLV over RTMP and splits it into a video branch ending in the
 * "frames" appsink and an audio branch ending in the "sound" appsink. The constructor wires each
 * end: pictures go into the tap through sendFramesToTap, sound into a SoundMix input through
 * OnSound, and a probe after h264parse refuses pictures that IsPlayableSize rejects. The address
 * is set on rtmp2src as a property.
 */
#include "platform/rtc/Player.h"

#include "platform/rtc/SpectrumBands.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <cmath>

namespace rtc {

namespace {

// OpenH264's and FAAD's decoders where installed: libav's plugin brings
// libavfilter and its libraries (some 30 MB resident) into the process, and
// nothing gives them back when the room is left.
std::string Description() {
    const std::string video = HasElement("openh264dec") ? "openh264dec" : "avdec_h264 max-threads=1";
    const std::string audio = HasElement("faad") ? "faad" : "avdec_aac";
    // Leaky queues drop old data when decoding falls behind, and the frames appsink keeps at most
    // 2 pictures, dropping the rest.
    return "rtmp2src name=in ! flvdemux name=demux demux.video ! queue leaky=downstream max-size-buffers=60 "
           "! h264parse name=parse ! " +
           video +
           " ! video/x-raw,format=I420 ! appsink name=frames max-buffers=2 drop=true sync=false "
           "demux.audio ! queue leaky=downstream max-size-time=1000000000 ! aacparse ! " +
           audio + " ! audioconvert ! audioresample ! volume name=gain ! " + kSpectrumElement +
           " ! audioconvert ! audioresample ! " + kMixFormat + " ! appsink name=sound sync=false";
}

// Points at the Player's tap, refused flag and stream ID; the probe's destroy notify deletes it.
struct Context {
    MediaTap* tap;
    std::atomic<bool>* refused;
    std::string* streamId;
};

// Reads the coded picture's size before the decoder sees it: an absurd one
// is refused and its data dropped, so no frame of that size is allocated.
GstPadProbeReturn CheckSize(GstPad*, GstPadProbeInfo* info, gpointer data) {
    auto* player = static_cast<Context*>(data);
    // A caps event decides; the buffers after it follow that decision through the shared refused
    // flag.
    if (GST_PAD_PROBE_INFO_TYPE(info) & GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM) {
        GstEvent* event = GST_PAD_PROBE_INFO_EVENT(info);
        if (GST_EVENT_TYPE(event) == GST_EVENT_CAPS) {
            GstCaps* caps = nullptr;
            gst_event_parse_caps(event, &caps);
            gint width = 0;
            gint height = 0;
            const GstStructure* structure = caps ? gst_caps_get_structure(caps, 0) : nullptr;
            if (structure && gst_structure_get_int(structure, "width", &width) &&
                gst_structure_get_int(structure, "height", &height)) {
                const bool absurd = !IsPlayableSize(width, height);
                if (absurd) {
                    player->tap->fail("play " + *player->streamId + ": a " + std::to_string(width) + "x" +
                                      std::to_string(height) + " picture is too large; its frames are dropped");
                }
                player->refused->store(absurd);
                return absurd ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
            }
        }
        // Caps lacking width or height, and every other event, pass unchanged.
        return GST_PAD_PROBE_OK;
    }
    return player->refused->load() ? GST_PAD_PROBE_DROP : GST_PAD_PROBE_OK;
}

// Hands each piece of sound to the mix as it is decoded: the mix paces it.
GstFlowReturn OnSound(GstAppSink* sink, gpointer data) {
    if (GstSample* sample = gst_app_sink_pull_sample(sink)) {
        if (GstBuffer* buffer = gst_sample_get_buffer(sample)) {
            // The buffer gets its own reference before the sample is released, so the mix input
            // holds a buffer that outlives the sample.
            static_cast<SoundMix::Input*>(data)->push(gst_buffer_ref(buffer));
        }
        gst_sample_unref(sample);
    }
    return GST_FLOW_OK;
}

}  // namespace

bool IsPlayableSize(int width, int height) {
    // Example: 1920x1080 is 2,073,600 pixels, within 1920x1088 = 2,088,960; 4096x2160 has both
    // sides in range but 8,847,360 pixels and is refused.
    return width > 0 && height > 0 && width <= 4096 && height <= 4096 &&
           static_cast<int64_t>(width) * height <= kMaxPlayedPixels;
}

Player::Player(const std::string& address, const std::string& streamId, SoundMix& mix) : m_streamId(streamId) {
    // Only the scheme is checked here.
    if (address.rfind("rtmp://", 0) != 0) {
        m_tap->fail("play " + streamId + ": the play address is not an rtmp:// address");
        return;
    }
    m_pipeline = std::make_unique<MediaPipeline>(Description(), "play " + streamId, m_tap);
    if (!m_pipeline->valid()) {
        return;
    }
    // The mix input exists before the sink's callbacks get its raw pointer; the destructor lets
    // the pipeline go first, so no streaming thread pushes into a freed input.
    m_sound = mix.addInput();
    if (!m_sound) {
        m_tap->fail("play " + streamId + ": the sound cannot join the mix");
        return;
    }
    GstAppSinkCallbacks callbacks{};
    callbacks.new_sample = OnSound;
    gst_app_sink_set_callbacks(GST_APP_SINK(m_pipeline->element("sound")), &callbacks, m_sound.get(), nullptr);
    g_object_set(m_pipeline->element("in"), "location", address.c_str(), nullptr);
    m_pipeline->sendFramesToTap("frames");
    GstPad* pad = gst_element_get_static_pad(m_pipeline->element("parse"), "src");
    // Freed by the destroy notify given with the probe, not by the Player.
    auto* context = new Context{m_tap.get(), &m_refused, &m_streamId};
    gst_pad_add_probe(pad,
                      static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_EVENT_DOWNSTREAM),
                      CheckSize, context, [](gpointer data) { delete static_cast<Context*>(data); });
    gst_object_unref(pad);
    // All wiring is done before play, so the first data already meets the probe and callbacks.
    m_pipeline->play();
}

Player::~Player() { m_pipeline.reset(); }

void Player::setGain(double gain) {
    if (!m_pipeline || !m_pipeline->valid() || std::fabs(gain - m_gain) < 1e-9) {
        return;
    }
    m_gain = gain;
    g_object_set(m_pipeline->element("gain"), "volume", gain, "mute", gain <= 0.0 ? TRUE : FALSE, nullptr);
}

}  // namespace rtc
