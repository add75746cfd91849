// Ten small gifts at once in the engine's window (slots 6000-6009, 1024 x
// 738) on a hand-driven clock (20 ms a frame). Engine CPU per frame: the
// animators' step, the render of the changed area and the copy handed to
// the UI thread; goal under 4 ms. UI cost per shown frame: taking the newest
// frame and painting it once, as the overlay does. Also memory per playing
// gift and the first and the cached play of a package.
//
// usage: bench_engine_play [installation root]
#include <glib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "ResidentMemory.h"
#include "anim_engine/AnimatorPool.h"
#include "anim_engine/EngineClasses.h"
#include "anim_engine/PackagePassword.h"
#include "anim_engine/ResourcePoolMgr.h"
#include "anim_engine/pageant/MainDlg.h"
#include "platform/sui/Application.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

namespace {

double CpuMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

void Report(const char* what, std::vector<double> v) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (double x : v) sum += x;
    std::printf("%-7s mean %.3f ms, median %.3f ms, p95 %.3f ms, max %.3f ms (%zu frames)\n", what, sum / v.size(),
                v[v.size() / 2], v[v.size() * 95 / 100], v.back(), v.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = argc > 1 ? argv[1] : CORVINA_ROOT_DIR;
    const std::wstring wroot = win::Utf8ToWide(root) + L"/";
    const std::wstring password = pageant::PackagePassword();
    sui::SApplication app(L"SOUIHOST");
    auto clock = std::make_shared<sui::ManualClock>();
    app.SetClock(clock);
    app.SetInstallRoot(wroot);
    pageant::RegisterKitExtensions(app.GetFactoryMgr());
    auto defaults = std::make_shared<sui::SResProviderZip>();
    if (!defaults->Init(wroot + L"skin/auires.zip", win::WideToAnsi(password))) {
        std::fprintf(stderr, "no default package under %s\n", root.c_str());
        return 1;
    }
    app.AddResProvider(defaults, L"uidef:xml_init");
    pageant::SAnimatorPoolMgr animatorPools;
    pageant::SResourcePoolMgr packages;
    pageant::RegisterAnimators(app.GetFactoryMgr());

    std::vector<double> shown;
    cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 738);
    layered::FramePresenter presenter([&](cairo_surface_t* frame, int, int) {
        double t0 = CpuMs();
        cairo_t* cr = cairo_create(screen);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, frame, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        shown.push_back(CpuMs() - t0);
    });
    auto host = std::make_shared<pageant::CMainDlg>(wroot + L"prop/", password);
    host->SetManualTimeline(true);
    host->setFrameSink(presenter.sink());
    host->CreateHost();
    win::SendMessage(host->GetHwnd(), pageant::WM_INITDIALOG);

    auto play = [&](const char* gift) {
        auto prop = std::make_unique<_msg_play_prop>();
        prop->propnum = 99;
        prop->respath = wroot + L"prop/" + win::Utf8ToWide(gift) + L".zip";
        double t0 = CpuMs();
        win::SendMessage(host->GetHwnd(), pageant::WM_ANIM_PLAYPROP, 0, 0, win::Payload(std::move(prop)));
        return CpuMs() - t0;
    };
    long rssBefore = RssKb();
    double first = play("prop_1");
    double cached = play("prop_1");
    for (int i = 2; i < 10; ++i) play(i % 2 ? "prop_3" : "prop_1");
    long rssPlaying = RssKb();
    std::printf("play prop_1: first %.3f ms, cached %.3f ms\n", first, cached);

    std::vector<double> engine;
    while (!host->sceneFor(0)->GetChildren().empty() && engine.size() < 2000) {
        clock->Advance(20);
        double t0 = CpuMs();
        host->TickTimeline();
        engine.push_back(CpuMs() - t0);
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }
    Report("engine", engine);
    Report("shown", shown);
    std::printf("memory per playing gift %.1f KiB (RSS %ld -> %ld KiB)\n", (rssPlaying - rssBefore) / 10.0, rssBefore,
                rssPlaying);
    host->DestroyHost();
    cairo_surface_destroy(screen);
    return 0;
}
