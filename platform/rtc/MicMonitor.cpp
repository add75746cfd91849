/*
 * Runs the microphone through conversion to 48 kHz stereo, a volume and the spectrum element into
 * a sink that discards it, so only the levels in the tap come out. The source is linked into the
 * placeholder "ain" before play.
 */
#include "platform/rtc/MicMonitor.h"

#include "platform/rtc/SpectrumBands.h"

#include <gst/gst.h>

#include <cmath>

namespace rtc {

MicMonitor::MicMonitor(const CaptureSourceMaker& microphone) {
    m_pipeline = std::make_unique<MediaPipeline>(
        std::string("identity name=ain ! audioconvert ! audioresample ! audio/x-raw,rate=48000,channels=2 ! volume "
                    "name=gain ! ") +
            kSpectrumElement + " ! fakesink sync=false",
        "microphone", m_tap);
    if (!m_pipeline->valid()) {
        return;
    }
    // A missing maker or a failed link marks the tap failed, which makes the runner drop the
    // monitor and retry it later.
    if (!microphone || !m_pipeline->linkSource(microphone(), "ain")) {
        m_tap->fail("microphone: it cannot be opened");
        return;
    }
    m_pipeline->play();
}

MicMonitor::~MicMonitor() { m_pipeline.reset(); }

void MicMonitor::setGain(double gain) {
    // m_gain starts at -1, so the first call always sets the volume.
    if (!m_pipeline || !m_pipeline->valid() || std::fabs(gain - m_gain) < 1e-9) {
        return;
    }
    m_gain = gain;
    g_object_set(m_pipeline->element("gain"), "volume", gain, "mute", gain <= 0.0 ? TRUE : FALSE, nullptr);
}

}  // namespace rtc
