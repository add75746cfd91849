// Echo cancellation hears the played sound: each played stream's sound
// passes an echo probe on its way out, and a publish's sound processing
// cancels the echo heard on the probe it was given.
#include "platform/rtc/GstDevices.h"
#include "platform/rtc/Player.h"
#include "platform/rtc/Publisher.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <string>

namespace {

std::string FactoryOf(GstElement* element) {
    GstElementFactory* factory = element ? gst_element_get_factory(element) : nullptr;
    return factory ? GST_OBJECT_NAME(factory) : "";
}

TEST(EchoCancel, ThePublishCancelsTheEchoOfTheProbeOnAPlayedStreamsSound) {
    rtc::EnsureGStreamer();
    if (!rtc::HasElement("webrtcdsp") || !rtc::HasElement("webrtcechoprobe")) {
        GTEST_SKIP() << "GStreamer's webrtcdsp is not installed";
    }
    // Nothing listens on port 9: the pipelines are made, whatever they reach.
    rtc::Player player("rtmp://127.0.0.1:9/live/42", "42", nullptr);
    ASSERT_EQ("echo-probe-42", player.echoProbe());
    EXPECT_EQ("webrtcechoprobe", FactoryOf(player.element("echo-probe-42")));

    struct Case {
        std::string probe;
        gboolean cancels;
    };
    for (const Case& test : {Case{player.echoProbe(), TRUE}, Case{"", FALSE}}) {
        SCOPED_TRACE(test.probe);
        rtc::PublishPlan plan;
        plan.address = "rtmp://127.0.0.1:9/live/43";
        plan.echoProbe = test.probe;
        rtc::Publisher publisher(plan);
        GstElement* dsp = publisher.element("dsp");
        ASSERT_EQ("webrtcdsp", FactoryOf(dsp));
        gboolean cancels = !test.cancels;
        gchar* probe = nullptr;
        g_object_get(dsp, "echo-cancel", &cancels, "probe", &probe, nullptr);
        EXPECT_EQ(test.cancels, cancels);
        if (test.cancels) {
            EXPECT_STREQ("echo-probe-42", probe);
        }
        g_free(probe);
    }
}

}  // namespace
