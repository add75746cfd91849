// Runs the update worker against a package served at 1 MB/s by the local
// file route and prints the largest and the mean gap between two progress
// updates reaching the window (goal: largest at most 250 ms).
#include "AppControl.h"
#include "UpdateWorker.h"

#include "FileService.h"
#include "PackageMaker.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Records the moment of each progress call, in order. onError marks the run as failed so main
// discards the timings, and the other calls do nothing.
class TimingSink : public CControlSink {
public:
    void onError() override { failed = true; }
    void onSuccess() override {}
    void setHintText(const std::wstring&) override {}
    void setProgress(int) override { updates.push_back(Clock::now()); }
    void close() override {}

    std::vector<Clock::time_point> updates;
    bool failed = false;
};

}  // namespace

int main() {
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "bench_update_progress";
    // Clears any tree left by an earlier run, so the config and the installed files are only the
    // ones this run writes.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "config");
    std::filesystem::create_directories(root / "Bin");

    std::mt19937 random(5);
    // 3 MB (3 << 20 = 3,145,728 bytes) of pseudo-random bytes from a fixed seed. They hardly
    // compress, so the package stays near 3 MB and takes about three seconds at the route's rate,
    // the same on every run.
    std::string noise(3u << 20, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    const std::string package = packagemaker::MakePackage({{"Bin/data.bin", noise, 0100644, true}});

    webservice::FileService service;
    service.start();
    webservice::FileRoute route;
    route.body = package;
    route.etag = "\"bench\"";
    // The route sends 1 << 20 bytes a second. This is what spreads the progress updates over
    // seconds instead of milliseconds.
    route.bytesPerSecond = 1u << 20;
    service.route("/u.zip", route);
    std::ofstream(root / "config/lastver.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config><ClientName></ClientName><TitleName>t</TitleName>"
        << "<UpdateUrl>" << service.origin() << "/u.zip</UpdateUrl><UpdateHint></UpdateHint>"
        << "<DownloadUrl></DownloadUrl><version>2</version></config>\r\n";

    CAppControl control;
    const std::string rootText = root.string();
    // Each byte of the path becomes one wide character. The slash added next makes the root end
    // with a separator.
    control.m_installRoot.assign(rootText.begin(), rootText.end());
    control.m_installRoot += L'/';
    control.readConfig();
    TimingSink sink;
    control.m_environment.download.connections = 1;
    // Every sink call runs at once on the worker's own thread, with no queue between them. So each
    // timestamp marks when the worker hands an update over.
    control.m_environment.post = [&sink](UpdateEnvironment::SinkCall call) { call(sink); };
    const auto start = Clock::now();
    RunUpdate(control);
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    // At least two updates are needed for one gap. A single update or none counts as a failed run.
    if (sink.failed || sink.updates.size() < 2) {
        std::fprintf(stderr, "the update failed\n");
        return 1;
    }
    double largest = 0;
    // Gaps are measured between neighbouring updates only. The largest one is what the 250 ms goal
    // is checked against.
    for (std::size_t i = 1; i < sink.updates.size(); ++i)
        largest =
            std::max(largest, std::chrono::duration<double, std::milli>(sink.updates[i] - sink.updates[i - 1]).count());
    // The span from first to last update, divided by the number of gaps. For example, 13 updates
    // over 3000 ms give 3000 / 12 = 250 ms.
    const double mean = std::chrono::duration<double, std::milli>(sink.updates.back() - sink.updates.front()).count() /
                        static_cast<double>(sink.updates.size() - 1);
    std::printf("download of %zu bytes at 1 MB/s: %.2f s, %zu progress updates\n", package.size(), total,
                sink.updates.size());
    std::printf("largest gap: %.1f ms (goal <= 250), mean gap: %.1f ms\n", largest, mean);
    std::filesystem::remove_all(root);
    return 0;
}
