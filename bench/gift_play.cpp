// Ten demo gift plays at once in a 1024 x 738 host on a hand-driven clock
// (20 ms a frame): CPU time per frame spent stepping the animators (with the
// layout their changes cause) and rendering the changed area; goal under
// 4 ms a frame in all. Also the time to load a package the first time and
// from the cache, and the memory each playing gift takes.
//
// usage: bench_gift_play [installation root]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ResidentMemory.h"
#include "anim_engine/AnimTimerHandler.h"
#include "anim_engine/AnimatorPool.h"
#include "anim_engine/EngineClasses.h"
#include "anim_engine/PackagePassword.h"
#include "anim_engine/ResourcePoolMgr.h"
#include "anim_engine/player/PackagePlayer.h"
#include "platform/sui/Application.h"
#include "platform/win/TextCodec.h"

namespace {

// Process CPU time, so any worker threads busy in a timed span are counted along with the main
// thread; seconds and nanoseconds are turned into milliseconds.
double CpuMs() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Package loads are timed on the wall clock, so waits on reading the file count, which CPU time
// would leave out.
double WallMs() {
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = argc > 1 ? argv[1] : CORVINA_ROOT_DIR;
    sui::SApplication app;
    auto clock = std::make_shared<sui::ManualClock>();
    app.SetClock(clock);
    app.SetInstallRoot(win::Utf8ToWide(root));
    pageant::RegisterKitExtensions(app.GetFactoryMgr());
    pageant::SAnimatorPoolMgr animatorPools;
    pageant::SResourcePoolMgr packages;
    pageant::RegisterAnimators(app.GetFactoryMgr());
    auto host = std::make_shared<pageant::PlayHost>(1024, 738);
    const std::wstring password = pageant::PackagePassword();
    const char* gifts[] = {"prop_1", "prop_3", "prop_4"};
    auto path = [&](const char* gift) { return win::Utf8ToWide(root + "/prop/" + gift + ".zip"); };

    // Each gift is loaded twice, the second time from the cache; only the first load's failure
    // ends the bench with 1.
    for (const char* gift : gifts) {
        double first = WallMs();
        if (!packages.loadPackage(path(gift), password)) {
            std::fprintf(stderr, "cannot open %s under %s\n", gift, root.c_str());
            return 1;
        }
        first = WallMs() - first;
        app.RemoveLastResProvider();
        double cached = WallMs();
        packages.loadPackage(path(gift), password);
        cached = WallMs() - cached;
        app.RemoveLastResProvider();
        std::printf("load %-7s first %.3f ms, cached %.4f ms\n", gift, first, cached);
    }

    const wchar_t* slots[] = {L"%15,%50", L"%15,%1",  L"%8,%24",  L"%30,%20", L"%70,%50",
                              L"%60,%1",  L"%50,%50", L"%80,%25", L"%50,%20", L"%32,%50"};
    // The RSS rise over the ten plays is divided by 10 at the end: 51200 -> 56320 KiB prints 512.0
    // KiB per gift.
    long rssBefore = RssKb();
    for (int i = 0; i < 10; ++i) {
        pageant::PlayRequest request;
        // Plays 0-9 get ids 6000-6009 and propnum 25, 125 … 925; the gifts cycle prop_1, prop_3,
        // prop_4, and only play 6 has proptype 1.
        request.proptype = i == 6 ? 1 : 0;
        request.propnum = 25 + i * 100;
        request.fromname = L"sender";
        request.toname = L"receiver";
        request.propunit = L"unit";
        request.propname = L"gift";
        pageant::PlayPackage(*host, path(gifts[i % 3]), password, request, 6000 + i, slots[i]);
    }
    long rssPlaying = RssKb();

    std::vector<double> step, render;
    auto& handler = pageant::CAnimTimerHandler::instance();
    // Runs until the scene has no children, capped at 1000 frames (20 s of clock time) so that a
    // play that never ends cannot hang the bench.
    while (!host->scene()->GetChildren().empty() && step.size() < 1000) {
        // The clock moves only here, so animation time depends on the frame count, not on how long
        // a frame took.
        clock->Advance(20);
        double t0 = CpuMs();
        // A frame with no registered handler, or no dirty area, records a step or render near
        // zero, which pulls the mean and median down.
        if (handler.isRegistered()) handler.OnNextFrame();
        double t1 = CpuMs();
        if (host->HasDirty()) host->Render();
        double t2 = CpuMs();
        // Messages are pumped outside both timed spans.
        pageant::PlayHost::pumpMessages();
        step.push_back(t1 - t0);
        render.push_back(t2 - t1);
    }
    // Sorts its own copy; the median is element size/2 and p95 element size*95/100, e.g. 120 and
    // 228 for 240 frames.
    auto report = [](const char* what, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        double sum = 0;
        for (double x : v) sum += x;
        std::printf("%-6s mean %.3f ms, median %.3f ms, p95 %.3f ms, max %.3f ms per frame\n", what, sum / v.size(),
                    v[v.size() / 2], v[v.size() * 95 / 100], v.back());
    };
    std::printf("ten gifts at once, %zu frames of 20 ms\n", step.size());
    report("step", step);
    report("render", render);
    // Totals are summed per frame before sorting, so their percentiles are not the sums of the
    // step and render percentiles.
    std::vector<double> total(step.size());
    for (size_t i = 0; i < step.size(); ++i) total[i] = step[i] + render[i];
    report("total", total);
    std::printf("memory per playing gift %.1f KiB (RSS %ld -> %ld KiB)\n", (rssPlaying - rssBefore) / 10.0, rssBefore,
                rssPlaying);
    return 0;
}
