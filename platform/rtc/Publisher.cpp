/*
 * Builds the publish pipeline from a plan. Video from the camera, or a ball test pattern with the
 * label, is converted once to I420 and split by a tee into the preview appsink "local" and an x264
 * branch. Audio from the microphone, or a test tone, goes through optional webrtcdsp, a volume and
 * the spectrum element into AAC; both are muxed into FLV and pushed by rtmp2sink. The constructor
 * checks the plan, links device sources into the placeholder identities, sets address, label and
 * echo probe as properties, and adds two probes: one blacks out muted pictures, one records when
 * data last reached the sink.
 */
#include "platform/rtc/Publisher.h"

#include "platform/rtc/SpectrumBands.h"

#include <gst/gst.h>

#include <cmath>
#include <cstring>

namespace rtc {

namespace {

std::string VideoCaps(const PublishPlan& plan) {
    return "video/x-raw,width=" + std::to_string(plan.width) + ",height=" + std::to_string(plan.height) +
           ",framerate=" + std::to_string(plan.fps) + "/1,pixel-aspect-ratio=1/1";
}

// Values in the line are the plan's numbers only; the address and the label
// are set as properties.
std::string Description(const PublishPlan& plan) {
    std::string line;
    if (!plan.camera) {
        line += "videotestsrc is-live=true pattern=ball background-color=" + std::to_string(plan.pictureColour) +
                " ! " + VideoCaps(plan) +
                " ! textoverlay name=label valignment=top halignment=center font-desc=\"Sans 14\" ! ";
    }
    // One conversion to I420, which the encoder takes and the preview's
    // frames are converted from.
    line += "identity name=vin ! videoconvert ! videoscale add-borders=true ! videorate ! " + VideoCaps(plan) +
            ",format=I420 ! tee name=vt ";
    // The preview branch drops old pictures so a slow reader never holds back the encoder.
    line += "vt. ! queue leaky=downstream max-size-buffers=2 ! appsink name=local max-buffers=1 drop=true sync=false ";
    // key-int-max counts frames: 30 fps and 2 seconds give 60.
    line +=
        "vt. ! queue leaky=downstream max-size-buffers=30 ! identity name=vmute "
        "! x264enc tune=zerolatency speed-preset=ultrafast threads=1 bitrate=" +
        std::to_string(plan.videoKbps) + " key-int-max=" + std::to_string(plan.fps * plan.keyFrameSeconds) +
        " ! video/x-h264,profile=baseline ! h264parse ! queue ! mux. ";
    // Without a microphone a test tone is sent, as ticks or as a steady sine.
    if (!plan.microphone) {
        line += std::string("audiotestsrc is-live=true volume=0.3 freq=") + std::to_string(plan.toneHz) +
                (plan.toneBeeps ? " wave=ticks tick-interval=600000000 ! " : " wave=sine ! ");
    }
    line += "identity name=ain ! audioconvert ! audioresample ! audio/x-raw,rate=48000,channels=" +
            std::to_string(plan.channels) + " ! ";
    // Echo cancellation, noise suppression and gain control where the machine
    // has them; the echo is heard on the played sound's probe.
    const bool echoCancel = plan.echoCancel && !plan.echoProbe.empty();
    // Without the webrtcdsp element the audio goes on unprocessed.
    if ((echoCancel || plan.noiseSuppression || plan.gainControl) && HasElement("webrtcdsp")) {
        line += std::string("webrtcdsp name=dsp echo-cancel=") + (echoCancel ? "true" : "false") +
                " noise-suppression=" + (plan.noiseSuppression ? "true" : "false") +
                " gain-control=" + (plan.gainControl ? "true" : "false") + " ! audioconvert ! ";
    }
    // VisualOn's AAC encoder takes a fifth of the CPU of libav's at this rate.
    const char* aac = HasElement("voaacenc") ? "voaacenc" : "avenc_aac";
    // The plan is in kbps and the encoder's bitrate in bits per second: 64 becomes 64000.
    line += std::string("volume name=gain ! ") + kSpectrumElement + " ! audioconvert ! " + aac +
            " bitrate=" + std::to_string(plan.audioKbps * 1000) + " ! aacparse ! queue ! mux. ";
    line += "flvmux name=mux streamable=true latency=0 ! rtmp2sink name=out";
    return line;
}

// A muted picture: black in I420 (luma 16, chroma 128).
GstPadProbeReturn BlackWhileMuted(GstPad*, GstPadProbeInfo* info, gpointer data) {
    if (!static_cast<std::atomic<bool>*>(data)->load()) {
        return GST_PAD_PROBE_OK;
    }
    // The tee may share the buffer with the preview branch, so a writable one is put back into the
    // probe info before the pixels change.
    GstBuffer* buffer = gst_buffer_make_writable(GST_PAD_PROBE_INFO_BUFFER(info));
    GST_PAD_PROBE_INFO_DATA(info) = buffer;
    GstMapInfo map;
    if (gst_buffer_map(buffer, &map, GST_MAP_WRITE)) {
        // For a tightly packed I420 picture the luma plane is two thirds of the buffer: 640x480
        // gives 460,800 bytes, 307,200 of them luma.
        const size_t luma = map.size * 2 / 3;
        std::memset(map.data, 16, luma);
        std::memset(map.data + luma, 128, map.size - luma);
        gst_buffer_unmap(buffer, &map);
    }
    return GST_PAD_PROBE_OK;
}

GstPadProbeReturn NoteSent(GstPad*, GstPadProbeInfo*, gpointer data) {
    // Stored as a tick count so an atomic can hold it; lastSentAt turns it back into a time point.
    static_cast<std::atomic<MediaTap::Clock::rep>*>(data)->store(MediaTap::Clock::now().time_since_epoch().count());
    return GST_PAD_PROBE_OK;
}

}  // namespace

// echoProbe is left out, so the probe the runner fills in at start never counts as a change.
bool PublishPlan::operator==(const PublishPlan& other) const {
    // Makers compare by whether they exist: a device change changes the plan's
    // device ID, which the engine compares apart.
    return address == other.address && static_cast<bool>(camera) == static_cast<bool>(other.camera) &&
           static_cast<bool>(microphone) == static_cast<bool>(other.microphone) && label == other.label &&
           pictureColour == other.pictureColour && toneHz == other.toneHz && toneBeeps == other.toneBeeps &&
           width == other.width && height == other.height && fps == other.fps && videoKbps == other.videoKbps &&
           keyFrameSeconds == other.keyFrameSeconds && audioKbps == other.audioKbps && channels == other.channels &&
           echoCancel == other.echoCancel && noiseSuppression == other.noiseSuppression &&
           gainControl == other.gainControl;
}

bool IsPushAddress(const std::string& address) {
    constexpr const char* kScheme = "rtmp://";
    if (address.rfind(kScheme, 0) != 0) {
        return false;
    }
    const std::string rest = address.substr(std::strlen(kScheme));
    const size_t slash = rest.find('/');
    // A host, then an application and a stream name.
    return slash != std::string::npos && slash > 0 && rest.find('/', slash + 1) != std::string::npos &&
           rest.find_first_of(" \t\r\n") == std::string::npos;
}

Publisher::Publisher(const PublishPlan& plan) {
    if (!IsPushAddress(plan.address)) {
        m_tap->fail("publish: the push address is not an rtmp:// address; nothing is sent");
        return;
    }
    const int width = plan.width;
    const int height = plan.height;
    // Sides past 1920x1080, a rate past 60 fps, or any zero or negative value are refused before a
    // pipeline is built.
    if (width <= 0 || height <= 0 || width > 1920 || height > 1080 || plan.fps <= 0 || plan.fps > 60) {
        m_tap->fail("publish: unusable picture settings; nothing is sent");
        return;
    }
    m_pipeline = std::make_unique<MediaPipeline>(Description(plan), "publish", m_tap);
    if (!m_pipeline->valid()) {
        return;
    }
    // A device source is linked into its placeholder identity only when the plan has a maker;
    // otherwise the test source in the line already feeds it.
    if (plan.camera && !m_pipeline->linkSource(plan.camera(), "vin")) {
        m_tap->fail("publish: the camera cannot be opened");
        return;
    }
    if (plan.microphone && !m_pipeline->linkSource(plan.microphone(), "ain")) {
        m_tap->fail("publish: the microphone cannot be opened");
        return;
    }
    // The dsp element exists only when Description added it.
    if (GstElement* dsp = m_pipeline->element("dsp"); dsp && !plan.echoProbe.empty()) {
        g_object_set(dsp, "probe", plan.echoProbe.c_str(), nullptr);
    }
    if (GstElement* label = m_pipeline->element("label")) {
        g_object_set(label, "text", plan.label.c_str(), nullptr);
    }
    g_object_set(m_pipeline->element("out"), "location", plan.address.c_str(), nullptr);
    m_pipeline->sendFramesToTap("local");
    GstPad* pad = gst_element_get_static_pad(m_pipeline->element("vmute"), "src");
    // The probe reads m_videoMuted on the streaming thread, so setVideoMuted takes effect on the
    // next picture without touching the pipeline.
    gst_pad_add_probe(pad, GST_PAD_PROBE_TYPE_BUFFER, BlackWhileMuted, &m_videoMuted, nullptr);
    gst_object_unref(pad);
    // Buffers and buffer lists both count as sent, whichever way the mux hands data to the sink.
    pad = gst_element_get_static_pad(m_pipeline->element("out"), "sink");
    gst_pad_add_probe(pad, static_cast<GstPadProbeType>(GST_PAD_PROBE_TYPE_BUFFER | GST_PAD_PROBE_TYPE_BUFFER_LIST),
                      NoteSent, &m_lastSent, nullptr);
    gst_object_unref(pad);
    // m_running holds whether play succeeded.
    m_running = m_pipeline->play();
}

Publisher::~Publisher() { m_pipeline.reset(); }

void Publisher::setAudioGain(double gain) {
    if (!m_pipeline || !m_pipeline->valid() || std::fabs(gain - m_gain) < 1e-9) {
        return;
    }
    m_gain = gain;
    g_object_set(m_pipeline->element("gain"), "volume", gain, "mute", gain <= 0.0 ? TRUE : FALSE, nullptr);
}

void Publisher::setVideoMuted(bool muted) { m_videoMuted = muted; }

MediaTap::Clock::time_point Publisher::lastSentAt() const {
    // Rebuilds the time point from the tick count NoteSent stored.
    return MediaTap::Clock::time_point(MediaTap::Clock::duration(m_lastSent.load()));
}

}  // namespace rtc
