// appendHtml on a chat pane of an offscreen window, with the pane kept full:
// 350 blocks allowed, scroll bars and auto-scroll on, each line shown as the
// paint after it shows it. Goal: under 2 ms per append, the clearing at the
// cap included.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <string>

#include "client/pc_client/controls/ClientElements.h"
#include "client/pc_client/controls/HtmlContainerUI.h"
#include "platform/uikit/UIlib.h"

namespace {

class PaneWindow : public ui::WindowImplBase {
public:
    std::wstring GetWindowClassName() const override { return L"_BenchPane"; }
    std::wstring GetSkinFolder() override { return L""; }
    std::wstring GetSkinFile() override {
        return L"<Window size=\"480,360\"><VerticalLayout><HTMLContainer name=\"pane\" vscrollbar=\"true\"/>"
               L"</VerticalLayout></Window>";
    }
};

class Skeleton : public ui::CWebBrowserEventHandler {
public:
    void documentReady(ui::CHtmlContainerUI* pane) override {
        pane->writeHtml(
            L"<html><head><style>body{font-size:14px;margin:4px} .nick{color:#c03030}</style></head>"
            L"<body></body></html>");
    }
};

std::wstring Line(int i) {
    return L"<span class=\"nick\">用户" + std::to_wstring(i % 97) + L"</span> 对 <a href=\"chatid://" +
           std::to_wstring(10000 + i) + L"\">主播</a> 说：今天的歌真好听 " + std::to_wstring(i) +
           L" <a href=\"thankyouuser://1,2,3/\">答谢</a>";
}

void BM_AppendAtCap(benchmark::State& state) {
    ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
    ui::ClientElements::registerAll();
    PaneWindow window;
    if (!window.Create({}, L"bench")) {
        state.SkipWithError("window not built");
        return;
    }
    auto* pane = static_cast<ui::CHtmlContainerUI*>(window.GetPaintManager().FindControl(L"pane"));
    Skeleton skeleton;
    pane->SetWebBrowserEventHandler(&skeleton);
    window.ShowWindow();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    pane->setMaxBlockCount(350);
    pane->setAutoScroll(true);
    int i = 0;
    for (; i < 350; ++i) pane->appendHtml(Line(i));
    for (auto _ : state) {
        benchmark::DoNotOptimize(pane->appendHtml(Line(i++)));
        pane->showAppended();  // as the paint after a line that comes alone does
    }
    state.counters["blocks"] = pane->getBlockCount();
}
BENCHMARK(BM_AppendAtCap)->Unit(benchmark::kMillisecond)->Iterations(2000);

}  // namespace

BENCHMARK_MAIN();
