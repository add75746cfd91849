// The real media path on loopback: the web service checking signatures, the
// CDN (nginx with its RTMP module) and the engine publishing a picture that
// carries its frame number in sixteen black or white stripes, read back from
// the played stream. Two more streams come from a child process (the demo
// users' publishers), so the engine publishes one and plays three.
// Goals: glass-to-glass median < 400 ms and p95 < 600 ms; first frame
// < 2.5 s after the play starts; the engine's CPU < 20% of one core while
// publishing one stream and playing three; < 15 MB for one more played
// stream, given back when the room is left (and what each further round of
// entering and leaving keeps). The CDN's CPU and memory are
// printed beside.
#include "CdnPublishCheck.h"
#include "CdnServer.h"
#include "DemoPublishers.h"
#include "ResidentMemory.h"
#include "WebService.h"
#include "platform/rtc/RtcTesting.h"
#include "platform/rtc/ZegoExpress.h"

#include <gst/app/gstappsrc.h>
#include <gst/gst.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A 320 x 240 frame with sixteen stripes gives each stripe 320 / 16 = 20 pixels of width, and each
// stripe carries one bit of the counter.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// Sixteen stripes hold a 16-bit counter, which is why the feeder wraps it with 0xffff.
constexpr int kStripes = 16;
// The web service hands this key out in its reply, the CDN's push address is signed with it, and
// the child's publishers use it too.
const std::string kKey = "bench-key";

// The counting camera: an appsrc the engine's publisher takes, fed here.
struct CountingCamera {
    // Guards both members below, which three threads share: the capture-source factory, the feeder
    // thread and the receiver callback.
    std::mutex mutex;
    // Holds its own reference to the current appsrc. It stays null until the engine asks for a
    // source, and the feeder skips frames while it is null.
    GstElement* source = nullptr;
    // Maps each counter to the time it was pushed. Because the counter wraps, entries are
    // overwritten after 65536 frames, about 73 minutes at 15 fps.
    std::map<uint32_t, Clock::time_point> sentAt;
};

// Rows are packed BGRx, four bytes per pixel with no padding. Bit i fills stripe i, with the least
// significant bit on the left. For example, counter 5 (binary 101) makes x 0–19 and 40–59 white
// and every other stripe black.
void DrawCounter(unsigned char* pixels, uint32_t counter) {
    const int stripe = kWidth / kStripes;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool bit = (counter >> (x / stripe)) & 1u;
            unsigned char* pixel = pixels + (static_cast<size_t>(y) * kWidth + x) * 4;
            pixel[0] = pixel[1] = pixel[2] = bit ? 255 : 0;
            pixel[3] = 0;
        }
    }
}

// Reads one pixel per stripe, on the middle row and in the middle of the stripe (x = bit * 20 +
// 10), so that codec blur at stripe edges does not flip a bit. The played frame's stride is used
// because its rows may be padded, and four bytes per pixel is assumed.
uint32_t ReadCounter(const unsigned char* pixels, int stride) {
    const int stripe = kWidth / kStripes;
    uint32_t counter = 0;
    for (int bit = 0; bit < kStripes; ++bit) {
        const unsigned char* pixel =
            pixels + static_cast<size_t>(kHeight / 2) * stride + (bit * stripe + stripe / 2) * 4;
        // The stripes are grey, with all channels equal, so the green byte alone is tested, with
        // 128 as the threshold.
        if (pixel[1] > 128) counter |= 1u << bit;
    }
    return counter;
}

// Receives every decoded frame from the custom render path. It notes each stream's first frame and
// frame count, and for the engine's own stream "42" it matches decoded counters against their send
// times.
class Receiver : public IZegoCustomVideoRenderHandler {
public:
    explicit Receiver(CountingCamera& camera) : m_camera(camera) {}
    void onRemoteVideoFrameRawData(unsigned char** data, unsigned int*, zego_video_frame_param param,
                                   const std::string& streamId) override {
        // The time is taken before locking, so that waiting on either mutex is not added to the
        // latency.
        const Clock::time_point now = Clock::now();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_first.count(streamId)) m_first[streamId] = now;
        ++m_frames[streamId];
        // Only the own stream at the published size carries stripes. Frames from 9001 and 9002, or
        // frames at another size, are counted but not decoded.
        if (streamId != "42" || param.width != kWidth || param.height != kHeight) return;
        const uint32_t counter = ReadCounter(data[0], param.strides[0]);
        // Locks are taken in the order m_mutex, then camera.mutex. The feeder and the factory take
        // camera.mutex alone.
        std::lock_guard<std::mutex> cameraLock(m_camera.mutex);
        const auto sent = m_camera.sentAt.find(counter);
        // A counter that was misread and never sent finds no entry and is dropped. m_seen keeps
        // only the first arrival of each counter, so a repeated frame is not counted twice.
        if (sent != m_camera.sentAt.end() && m_seen.insert(counter).second)
            m_latencies.push_back(std::chrono::duration<double, std::milli>(now - sent->second).count());
    }
    // Returns nullopt until the stream has delivered a frame. main polls this to time the first
    // frame.
    std::optional<Clock::time_point> firstFrame(const std::string& streamId) {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto found = m_first.find(streamId);
        return found == m_first.end() ? std::nullopt : std::optional(found->second);
    }
    // Returns a copy, which the caller is then free to sort.
    std::vector<double> latencies() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_latencies;
    }

private:
    CountingCamera& m_camera;
    std::mutex m_mutex;
    std::map<std::string, Clock::time_point> m_first;
    std::map<std::string, long> m_frames;
    std::set<uint32_t> m_seen;
    std::vector<double> m_latencies;
};

// The UI thread's part: the engine's events, at the pace of its spectra, so
// that the harness's own waking stays out of the figures.
void Pump(std::chrono::milliseconds span) {
    // Can overrun the requested span by up to one 100 ms sleep. That sleep matches the 100 ms
    // spectrum monitor started in main.
    const Clock::time_point end = Clock::now() + span;
    while (Clock::now() < end) {
        rtc::testing::runPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

// Adds user and system time across all the process's threads, giving seconds.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// A process and its children (nginx's master and worker): CPU seconds.
std::vector<pid_t> Family(pid_t pid) {
    std::vector<pid_t> family{pid};
    // Only the direct children of the main thread are listed. If the file is missing, the result
    // is just the pid itself.
    std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    pid_t child = 0;
    while (children >> child) family.push_back(child);
    return family;
}

double ProcessCpuSeconds(pid_t pid) {
    // The command name in parentheses may contain spaces, so parsing starts two characters after
    // the last ')'. The field there is field 3 (the state). Fields 14 and 15 are utime and stime
    // in clock ticks, and their sum is divided by _SC_CLK_TCK. A process that is gone gives empty
    // text and returns 0.
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) utime = std::stol(field);
        if (index == 15) {
            stime = std::stol(field);
            break;
        }
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double FamilyCpu(pid_t pid) {
    double total = 0;
    for (pid_t member : Family(pid)) total += ProcessCpuSeconds(member);
    return total;
}

long FamilyRssKb(pid_t pid) {
    long total = 0;
    for (pid_t member : Family(pid)) total += RssKb(std::to_string(member));
    return total;
}

// Nearest rank without interpolation: the index is floor(fraction * n), clamped to n - 1. For
// example, with n = 140, 0.5 picks index 70 and 0.95 picks index 133. With no samples it returns
// -1, which is then printed as "-1 ms".
double Percentile(std::vector<double> values, double fraction) {
    if (values.empty()) return -1;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(fraction * static_cast<double>(values.size())))];
}

// The child: two more streams until its input closes.
int PublishTwo(const std::string& pushUrl) {
    cdn::DemoPublishers publishers(pushUrl, kKey);
    // These are the stream IDs 9001 and 9002 that the parent later plays.
    publishers.update({{9001, "甲"}, {9002, "乙"}});
    char byte = 0;
    // Blocks until the parent closes its end of the pipe (read returns 0) or the read fails.
    while (read(STDIN_FILENO, &byte, 1) > 0) {
    }
    return 0;
}

void PlayStream(const std::string& streamId) {
    zego_player_config config;
    config.resource_mode = 1;
    zego_express_start_playing_stream_with_config(streamId, nullptr, config);
}

}  // namespace

int main(int argc, char** argv) {
    // The forked child re-enters here through exec and only publishes.
    if (argc == 3 && std::string(argv[1]) == "--publish-two") return PublishTwo(argv[2]);
    if (!cdn::CdnServer::available()) {
        std::cout << "bench_rtc_cdn: skipped, nginx with its RTMP module is not installed\n";
        return 0;
    }
    webservice::WebServiceOptions options;
    options.dataText = R"({"replies": {"_msg_init_res_conf_req": {"serviceCode": 0, "appkey": ")" + kKey + R"("}}})";
    webservice::WebService web(options);
    web.start();
    // The CDN checks every publish by calling the web service's publish-check path, which verifies
    // the signature against kKey.
    cdn::CdnServer server({"http://127.0.0.1:" + std::to_string(web.port()) + webservice::kCdnPublishPath, {}});
    server.start();

    // The parent keeps the write end. The child reads the pipe as its stdin, so the parent closing
    // the write end is the child's signal to stop.
    int toChild[2];
    if (pipe(toChild) != 0) return 1;
    const pid_t child = fork();
    if (child == 0) {
        close(toChild[1]);
        dup2(toChild[0], STDIN_FILENO);
        // Runs this same program again in child mode. If exec fails, _exit leaves without running
        // the parent's destructors or atexit handlers.
        execl("/proc/self/exe", argv[0], "--publish-two", server.pushUrl().c_str(), nullptr);
        _exit(127);
    }
    // The parent must close its copy of the read end so that the child can later see end of input.
    close(toChild[0]);

    CountingCamera camera;
    // With system devices off, only the counting camera and the tone are offered.
    rtc::testing::useSystemDevices(false);
    // The factory may be called more than once. Each call drops the previous reference and keeps
    // the new source, so the feeder always pushes into the current one.
    rtc::testing::addCaptureSource("counter", "counting camera", [&camera]() -> GstElement* {
        GstElement* source = gst_element_factory_make("appsrc", nullptr);
        GstCaps* caps =
            gst_caps_new_simple("video/x-raw", "format", G_TYPE_STRING, "BGRx", "width", G_TYPE_INT, kWidth, "height",
                                G_TYPE_INT, kHeight, "framerate", GST_TYPE_FRACTION, 15, 1, nullptr);
        // do-timestamp stamps each buffer when it is pushed. The caps (BGRx, 320 x 240, 15 fps)
        // must match the layout DrawCounter writes.
        g_object_set(source, "is-live", TRUE, "format", GST_FORMAT_TIME, "do-timestamp", TRUE, "caps", caps, nullptr);
        gst_caps_unref(caps);
        std::lock_guard<std::mutex> lock(camera.mutex);
        if (camera.source) gst_object_unref(camera.source);
        camera.source = GST_ELEMENT(gst_object_ref(source));
        return source;
    });
    rtc::testing::addAudioCaptureDevice("tone", "tone", "audiotestsrc is-live=true freq=1000 volume=0.3");
    Receiver receiver(camera);
    zego_engine* engine = nullptr;
    zego_express_engine_init_with_profile({1, "bench", 5}, &engine);
    zego_express_set_custom_video_render_handler(&receiver);
    zego_custom_video_render_config render;
    // Turns on custom rendering so that decoded frames reach Receiver rather than a view.
    zego_express_enable_custom_video_render(true, &render);
    zego_express_use_video_device("counter", ZEGO_PUBLISH_CHANNEL_MAIN);
    zego_express_use_audio_device(ZEGO_AUDIO_DEVICE_TYPE_INPUT, "tone");
    zego_express_set_cdn_play_address(server.playUrl());
    // The spectrum monitor runs at the same 100 ms pace as Pump.
    zego_express_start_audio_spectrum_monitor(100);
    zego_express_login_room_with_callback("1", {"42", "bench"}, nullptr, nullptr);

    std::atomic<bool> feeding{true};
    // Sleeps until a deadline that advances by 1000000 / 15 = 66666 µs each frame, so a late
    // wake-up does not shift the frames after it.
    std::thread feeder([&] {
        uint32_t counter = 0;
        Clock::time_point next = Clock::now();
        while (feeding) {
            next += std::chrono::microseconds(1000000 / 15);
            std::this_thread::sleep_until(next);
            std::lock_guard<std::mutex> lock(camera.mutex);
            if (!camera.source) continue;
            GstBuffer* buffer = gst_buffer_new_allocate(nullptr, static_cast<size_t>(kWidth) * kHeight * 4, nullptr);
            GstMapInfo map;
            gst_buffer_map(buffer, &map, GST_MAP_WRITE);
            counter = (counter + 1) & 0xffff;
            DrawCounter(map.data, counter);
            gst_buffer_unmap(buffer, &map);
            // The send time is recorded under the lock before the push, so the receiver never
            // decodes a counter before its time exists.
            camera.sentAt[counter] = Clock::now();
            gst_app_src_push_buffer(GST_APP_SRC(camera.source), buffer);
        }
    });

    zego_cdn_config cdnConfig;
    // The push address is signed with the current time in seconds.
    cdnConfig.url = cdn::SignedPushAddress(server.pushUrl(), kKey, "42", std::to_string(std::time(nullptr)));
    zego_express_enable_publish_direct_to_cdn(true, &cdnConfig, ZEGO_PUBLISH_CHANNEL_MAIN);
    zego_express_start_publishing_stream("42", ZEGO_PUBLISH_CHANNEL_MAIN);
    // Lets publishing settle before the baseline memory is read with nothing played.
    Pump(std::chrono::seconds(3));
    const long beforePlaying = RssKb();

    const Clock::time_point playStart = Clock::now();
    PlayStream("42");
    // Polls every 5 ms, which bounds the first-frame figure's resolution at 5 ms. It gives up
    // after 20 s.
    while (!receiver.firstFrame("42") && Clock::now() - playStart < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::optional<Clock::time_point> first = receiver.firstFrame("42");
    // About ten seconds of latency samples, roughly 150 frames at 15 fps.
    Pump(std::chrono::seconds(10));
    const std::vector<double> latencies = receiver.latencies();

    PlayStream("9001");
    Pump(std::chrono::seconds(4));
    // The difference between twoPlays and threePlays is the memory cost of one more played stream.
    const long twoPlays = RssKb();
    PlayStream("9002");
    Pump(std::chrono::seconds(4));
    const long threePlays = RssKb();
    const double cpuStart = CpuSeconds();
    const double cdnCpuStart = FamilyCpu(server.pid());
    const Clock::time_point measureStart = Clock::now();
    Pump(std::chrono::seconds(10));
    const double wall = std::chrono::duration<double>(Clock::now() - measureStart).count();
    // Gives the percentage of one core. For example, 1.5 CPU seconds over 10 s of wall time is
    // 15%.
    const double cpu = (CpuSeconds() - cpuStart) / wall * 100.0;
    const double cdnCpu = (FamilyCpu(server.pid()) - cdnCpuStart) / wall * 100.0;
    const long cdnRss = FamilyRssKb(server.pid());

    // Waits four seconds after leaving so that the engine can release what the plays held before
    // memory is read.
    zego_express_logout_room_with_callback("1", nullptr);
    Pump(std::chrono::seconds(4));
    const long afterLeaving = RssKb();
    // Entering and leaving again: what each round keeps.
    constexpr int kRounds = 5;
    // Each round publishes again on login and plays all three streams. The growth over kRounds is
    // averaged per round at the end.
    for (int round = 0; round < kRounds; ++round) {
        zego_express_login_room_with_callback("1", {"42", "bench"}, nullptr, nullptr);
        for (const char* stream : {"42", "9001", "9002"}) PlayStream(stream);
        Pump(std::chrono::seconds(4));
        zego_express_logout_room_with_callback("1", nullptr);
        Pump(std::chrono::seconds(2));
    }
    const long afterRounds = RssKb();

    std::printf("glass-to-glass latency: median %.0f ms, p95 %.0f ms over %zu frames (goals < 400 ms, < 600 ms)\n",
                Percentile(latencies, 0.5), Percentile(latencies, 0.95), latencies.size());
    if (first) {
        std::printf("start of play to the first frame: %.0f ms (goal < 2500 ms)\n",
                    std::chrono::duration<double, std::milli>(*first - playStart).count());
    } else {
        std::printf("start of play to the first frame: none within 20 s (goal < 2500 ms)\n");
    }
    std::printf("engine CPU, 1 publish + 3 plays at 320x240, 15 fps: %.1f%% of one core (goal < 20%%)\n", cpu);
    // RssKb values are in kB, so dividing by 1024 gives MB.
    std::printf("one more played stream: %+.1f MB (goal < 15 MB)\n", (threePlays - twoPlays) / 1024.0);
    std::printf("after leaving the room: %+.1f MB against three plays, %+.1f MB against none\n",
                (afterLeaving - threePlays) / 1024.0, (afterLeaving - beforePlaying) / 1024.0);
    std::printf("each further entering and leaving with three plays keeps %+.1f MB\n",
                (afterRounds - afterLeaving) / 1024.0 / kRounds);
    std::printf("the CDN (nginx master and worker): %.1f%% of one core, %.1f MB resident\n", cdnCpu, cdnRss / 1024.0);

    // The feeder is stopped and joined before the engine is torn down and before the source
    // reference is dropped, so it never pushes into a released element.
    feeding = false;
    feeder.join();
    zego_express_engine_uninit_async();
    {
        std::lock_guard<std::mutex> lock(camera.mutex);
        if (camera.source) gst_object_unref(camera.source);
        camera.source = nullptr;
    }
    // Closing the write end makes the child's read return 0. The child then exits and is reaped
    // here.
    close(toChild[1]);
    waitpid(child, nullptr, 0);
    return 0;
}
