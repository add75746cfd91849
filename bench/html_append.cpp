// Appending chat lines to a pane held at its block cap (350, as the room's panes use),
// and painting the visible part of a full pane.
#include "platform/html/ChatPane.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

const std::string kDataDir = HTML_DATA_DIR;

std::string page()
{
    return "<HTML><HEAD>\r\n<link href=\"" + kDataDir +
           "/chat.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n</HEAD> \r\n"
           "<body style=\"BACKGROUND-COLOR:#FFFFFF;LINE-HEIGHT:120%\" scroll=\"no\"></body> \r\n</HTML>\r\n";
}

std::string line(int n)
{
    return "<span class=\"time\">12:00:" + std::to_string(10 + n % 50) + "</span> <img src=\"" + kDataDir +
           "/smile.gif\"/> <a href=\"chatid://" + std::to_string(1000 + n) + "\">用户" + std::to_string(n) +
           "</a> 对 <a href=\"chatid://7\">所有人</a> 说：<font style=\"font-family:宋体;font-size:9pt;color:#C00000\">"
           "第 " + std::to_string(n) + " 条消息 hello <img src=\"" + kDataDir + "/smile.gif\"/></font>";
}

std::unique_ptr<html::ChatPane> fullPane()
{
    html::ChatPane::Options options;
    options.allowedRoot = kDataDir;
    auto pane = std::make_unique<html::ChatPane>(options);
    pane->setViewport(420, 300);
    pane->setPage(page());
    pane->setMaxBlockCount(350);
    pane->setAutoScroll(true);
    for (int i = 0; i < 350; ++i)
        pane->append(line(i));
    return pane;
}

void AppendAtTheCap(benchmark::State& state)
{
    auto pane = fullPane();
    int n = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(pane->append(line(n++)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AppendAtTheCap)->Unit(benchmark::kMicrosecond);

void PaintVisiblePart(benchmark::State& state)
{
    auto pane = fullPane();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 420, 300);
    cairo_t* cr = cairo_create(surface);
    for (auto _ : state)
        pane->paint(cr, litehtml::position(0, 0, 420, 300));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(PaintVisiblePart)->Unit(benchmark::kMicrosecond);

void ResizeFullPane(benchmark::State& state)
{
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
