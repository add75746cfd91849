// Appending chat lines to a pane held at its block cap (350, as the room's panes use),
// each laid out at once or a frame's burst laid out together, painting the visible part
// of a full pane, and what the longest lines cost: one 5 MB line, and the resident
// memory of a pane full of lines as long as a block may show.
#include "platform/html/ChatPane.h"

#include "ResidentMemory.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

const std::string kDataDir = HTML_DATA_DIR;

std::string page() {
    return "<HTML><HEAD>\r\n<link href=\"" + kDataDir +
           "/chat.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n</HEAD> \r\n"
           "<body style=\"BACKGROUND-COLOR:#FFFFFF;LINE-HEIGHT:120%\" scroll=\"no\"></body> \r\n</HTML>\r\n";
}

std::string line(int n) {
    return "<span class=\"time\">12:00:" + std::to_string(10 + n % 50) + "</span> <img src=\"" + kDataDir +
           "/smile.gif\"/> <a href=\"chatid://" + std::to_string(1000 + n) + "\">用户" + std::to_string(n) +
           "</a> 对 <a href=\"chatid://7\">所有人</a> 说：<font style=\"font-family:宋体;font-size:9pt;color:#C00000\">"
           "第 " +
           std::to_string(n) + " 条消息 hello <img src=\"" + kDataDir + "/smile.gif\"/></font>";
}

std::unique_ptr<html::ChatPane> fullPane() {
    html::ChatPane::Options options;
    options.allowedRoot = kDataDir;
    auto pane = std::make_unique<html::ChatPane>(options);
    pane->setViewport(420, 300);
    pane->setPage(page());
    pane->setMaxBlockCount(350);
    pane->setAutoScroll(true);
    for (int i = 0; i < 350; ++i) pane->append(line(i));
    pane->layoutView();
    return pane;
}

void AppendAtTheCap(benchmark::State& state) {
    auto pane = fullPane();
    int n = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pane->append(line(n++)));
        pane->layoutView();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AppendAtTheCap)->Unit(benchmark::kMicrosecond);

// 10,000 lines a second come as about 160 a frame.
void AppendABurstOfAFrame(benchmark::State& state) {
    constexpr int kBurst = 160;
    auto pane = fullPane();
    int n = 0;
    for (auto _ : state) {
        for (int i = 0; i < kBurst; ++i) pane->append(line(n++));
        pane->layoutView();
    }
    state.SetItemsProcessed(state.iterations() * kBurst);
}
BENCHMARK(AppendABurstOfAFrame)->Unit(benchmark::kMillisecond);

std::string repeated(const std::string& piece, size_t bytes) {
    std::string out;
    while (out.size() < bytes) out += piece;
    return out;
}

// Appended, laid out and painted; counters: the resident memory the pane holds with it.
void AppendAFiveMegabyteLine(benchmark::State& state) {
    const std::string huge = "<font style=\"color:#C00000\">" + repeated("hello 你好", 5u << 20) + "</font>";
    auto pane = fullPane();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 420, 300);
    cairo_t* cr = cairo_create(surface);
    const long before = RssKb();
    long with = before;
    for (auto _ : state) {
        pane->append(huge);
        pane->paint(cr, litehtml::position(0, 0, 420, 300));
        with = std::max(with, RssKb());
    }
    state.counters["pane_MB"] = static_cast<double>(with - before) / 1024;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(AppendAFiveMegabyteLine)->Unit(benchmark::kMillisecond)->Iterations(3);

// 350 blocks as long as a block may show, in words of one letter (each its own element
// to the layout engine), all laid out as reading the pane's text does: what the cap
// bounds the pane's memory to. Counters in MB.
void PaneFullOfTheLongestLines(benchmark::State& state) {
    const std::string longest = repeated("a ", 4000);
    for (auto _ : state) {
        const long before = RssKb();
        auto pane = fullPane();
        for (int i = 0; i < 350; ++i) pane->append(longest);
        benchmark::DoNotOptimize(pane->text().size());  // every block laid out
        state.counters["pane_MB"] = static_cast<double>(RssKb() - before) / 1024;
        pane->clear();
        state.counters["cleared_MB"] = static_cast<double>(RssKb() - before) / 1024;
        malloc_trim(0);
        state.counters["trimmed_MB"] = static_cast<double>(RssKb() - before) / 1024;
    }
}
BENCHMARK(PaneFullOfTheLongestLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void PaintVisiblePart(benchmark::State& state) {
    auto pane = fullPane();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 420, 300);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state) pane->paint(cr, litehtml::position(0, 0, 420, 300));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(PaintVisiblePart)->Unit(benchmark::kMicrosecond);

void ResizeFullPane(benchmark::State& state) {
    auto pane = fullPane();
    int width = 420;
    for (auto _ : state) {
        width = width == 420 ? 400 : 420;
        pane->setViewport(width, 300);
    }
}
BENCHMARK(ResizeFullPane)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
