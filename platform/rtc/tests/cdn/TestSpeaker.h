// A speaker for tests: its sink is an appsink that keeps the newest fifth
// of a second of what it plays, so a test can ask how loud a pitch is in
// it, and which element handed it the sound.
#pragma once

#include "platform/rtc/GstDevices.h"
#include "platform/rtc/SoundMix.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>
#include <vector>

class TestSpeaker {
public:
    static constexpr int kRate = 48000;
    static constexpr size_t kKept = kRate / 5;

    // Each call makes a sink that plays into this speaker.
    rtc::CaptureSourceMaker maker() const {
        return [heard = m_heard] {
            GstElement* sink = gst_element_factory_make("appsink", nullptr);
            GstCaps* caps = gst_caps_from_string(rtc::kMixFormat);
            g_object_set(sink, "caps", caps, "sync", TRUE, nullptr);
            gst_caps_unref(caps);
            GstAppSinkCallbacks callbacks{};
            callbacks.new_sample = &TestSpeaker::OnSample;
            gst_app_sink_set_callbacks(GST_APP_SINK(sink), &callbacks, new std::shared_ptr<Heard>(heard),
                                       [](gpointer data) { delete static_cast<std::shared_ptr<Heard>*>(data); });
            return sink;
        };
    }

    // How many samples it has played.
    uint64_t played() const {
        std::lock_guard<std::mutex> lock(m_heard->mutex);
        return m_heard->played;
    }
    // The amplitude (1: full scale) of `hz` in the newest samples.
    double level(double hz) const {
        std::vector<float> samples;
        {
            std::lock_guard<std::mutex> lock(m_heard->mutex);
            samples.assign(m_heard->newest.begin(), m_heard->newest.end());
        }
        if (samples.empty()) {
            return 0.0;
        }
        // Goertzel's filter: the power of one frequency.
        const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * hz / kRate);
        double previous = 0.0;
        double before = 0.0;
        for (float sample : samples) {
            const double now = sample + coefficient * previous - before;
            before = previous;
            previous = now;
        }
        const double power = previous * previous + before * before - coefficient * previous * before;
        return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
    }
    // The element whose source pad fed the newest sink.
    std::string fedBy() const {
        std::lock_guard<std::mutex> lock(m_heard->mutex);
        return m_heard->fedBy;
    }
    std::string fedByFactory() const {
        std::lock_guard<std::mutex> lock(m_heard->mutex);
        return m_heard->fedByFactory;
    }

private:
    struct Heard {
        std::mutex mutex;
        std::deque<float> newest;
        uint64_t played = 0;
        GstElement* sink = nullptr;
        std::string fedBy;
        std::string fedByFactory;
    };

    static GstFlowReturn OnSample(GstAppSink* sink, gpointer data) {
        Heard& heard = **static_cast<std::shared_ptr<Heard>*>(data);
        GstSample* sample = gst_app_sink_pull_sample(sink);
        if (!sample) {
            return GST_FLOW_OK;
        }
        std::lock_guard<std::mutex> lock(heard.mutex);
        if (heard.sink != GST_ELEMENT(sink)) {
            heard.sink = GST_ELEMENT(sink);
            GstPad* pad = gst_element_get_static_pad(GST_ELEMENT(sink), "sink");
            GstPad* peer = gst_pad_get_peer(pad);
            GstElement* upstream = peer ? gst_pad_get_parent_element(peer) : nullptr;
            GstElementFactory* factory = upstream ? gst_element_get_factory(upstream) : nullptr;
            heard.fedBy = upstream ? GST_OBJECT_NAME(upstream) : "";
            heard.fedByFactory = factory ? GST_OBJECT_NAME(factory) : "";
            for (GstObject* object : {GST_OBJECT(upstream), GST_OBJECT(peer), GST_OBJECT(pad)}) {
                if (object) {
                    gst_object_unref(object);
                }
            }
        }
        GstMapInfo map;
        GstBuffer* buffer = gst_sample_get_buffer(sample);
        if (buffer && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
            // Stereo S16: the two channels' mean.
            const auto* values = reinterpret_cast<const int16_t*>(map.data);
            for (size_t frame = 0; frame + 1 < map.size / sizeof(int16_t); frame += 2) {
                heard.newest.push_back((values[frame] + values[frame + 1]) / 65536.0f);
            }
            heard.played += map.size / 4;
            while (heard.newest.size() > kKept) {
                heard.newest.pop_front();
            }
            gst_buffer_unmap(buffer, &map);
        }
        gst_sample_unref(sample);
        return GST_FLOW_OK;
    }

    std::shared_ptr<Heard> m_heard = std::make_shared<Heard>();
};
