// Layout and offscreen paint of a window of 1,000 controls: 100 rows of a
// horizontal layout holding a label with markup, a button, an option, a
// progress bar and five plain controls. The goal is under 8 ms for both.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <string>

#include "platform/uikit/UIlib.h"

namespace {

// Each row holds ten controls (the layout, label, button, option, progress bar and five plain
// controls), so 100 rows give the 1,000 controls. The window size matches the client size and the
// surface used below.
std::wstring WindowText() {
    std::wstring xml =
        LR"(<Window size="1200,2600"><Font id="0" name="WenQuanYi Micro Hei" size="12" default="true"/>
<VerticalLayout bkcolor="#FFFFFFFF" inset="4,4,4,4" childpadding="2">)";
    for (int row = 0; row < 100; ++row) {
        std::wstring id = std::to_wstring(row);
        xml += L"<HorizontalLayout height=\"24\" childpadding=\"4\" bkcolor=\"#FFF4F6F9\">";
        // The label's braces markup adds bold and colour parsing to layout and paint.
        xml += L"<Label width=\"200\" showhtml=\"true\" text=\"第" + id + L"行 {b}{c #00FF0000}" + id +
               L"{/c}{/b} 人在线\"/>";
        xml += L"<Button name=\"btn_join_room_" + id +
               L"\" width=\"80\" text=\"进入\" bkcolor=\"#FF3A78C2\" textcolor=\"#FFFFFFFF\"/>";
        // Every option shares the one group "rows".
        xml += L"<Option width=\"60\" group=\"rows\" text=\"选择\" selectedbkcolor=\"#FF4CAF50\"/>";
        xml += L"<Progress width=\"120\" value=\"" + std::to_wstring(row) +
               L"\" forecolor=\"#FF4CAF50\" bkcolor=\"#FFE0E0E0\"/>";
        for (int i = 0; i < 5; ++i) xml += L"<Control width=\"20\" bkcolor=\"#FFDDDDDD\" borderround=\"6,6\"/>";
        xml += L"</HorizontalLayout>";
    }
    return xml + L"</VerticalLayout></Window>";
}

void LayoutAndPaint(benchmark::State& state) {
    ui::CPaintManagerUI manager;
    ui::CDialogBuilder builder;
    // Builds the control tree from the text and attaches its root to the manager.
    manager.AttachDialog(builder.Create(WindowText(), nullptr, &manager));
    manager.SetClientSize({1200, 2600});
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1200, 2600);
    cairo_t* cr = cairo_create(surface);
    // An untimed first paint, so that one-off work done on the first paint stays out of the timed
    // iterations.
    manager.Paint(cr, {0, 0, 1200, 2600});
    for (auto _ : state) {
        // Marks the layout dirty, so that each iteration redoes layout as well as paint.
        manager.NeedUpdate();
        manager.Paint(cr, {0, 0, 1200, 2600});
        // Flushing makes cairo finish pending drawing into the image surface within the timed
        // iteration.
        cairo_surface_flush(surface);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(LayoutAndPaint)->Unit(benchmark::kMillisecond);

void LayoutOnly(benchmark::State& state) {
    ui::CPaintManagerUI manager;
    ui::CDialogBuilder builder;
    manager.AttachDialog(builder.Create(WindowText(), nullptr, &manager));
    manager.SetClientSize({1200, 2600});
    for (auto _ : state) {
        manager.NeedUpdate();
        // Layout alone. Subtracting this figure from LayoutAndPaint leaves the cost of painting.
        manager.UpdateLayout();
    }
}
BENCHMARK(LayoutOnly)->Unit(benchmark::kMillisecond);

void BuildFromText(benchmark::State& state) {
    // The XML is built once, outside the timed loop.
    std::wstring text = WindowText();
    for (auto _ : state) {
        // Each iteration parses and builds the tree, and the manager is destroyed at scope end, so
        // teardown is timed as well.
        ui::CPaintManagerUI manager;
        ui::CDialogBuilder builder;
        manager.AttachDialog(builder.Create(text, nullptr, &manager));
    }
}
BENCHMARK(BuildFromText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
