// A room service that floods the public chat pane, against an offscreen window
// with the pane and the chat input, painted the way GTK paints: once a frame
// at redraw priority, below the window's queued messages.
//
// The flood: a thread posts chat lines to the window's queue at 10,000 a
// second (first argument: seconds, default 10) while a key is typed into the
// input every 100 ms; first the lines go straight into the pane, then as chat
// pushes through the chat renderer (templates, sanitiser) of the installation.
// Prints the lines shown, how long the queue took to drain after the last
// line, the time from each key's press to the end of the paint that shows it,
// and the resident memory before, at the peak, after the flood and after the
// pane was cleared. Then one 5 MB line: its time from append to paint, the
// memory it holds and the time of a key while it stays in the pane.
// Goal: a key under 100 ms, during the flood and with the long line shown.
#include <glib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "ChatPaneBench.h"
#include "ResidentMemory.h"
#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "controls/ClientElements.h"
#include "controls/HtmlContainerUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/Window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr win::UINT kLineMessage = win::WM_USER + 100;
constexpr win::UINT kDrainedMessage = win::WM_USER + 101;
constexpr int kLinesPerSecond = 10000;
constexpr int kKeyEveryMs = 100;
constexpr int kFrameMs = 16;
constexpr int kRedrawPriority = G_PRIORITY_HIGH_IDLE + 20;  // where GTK paints
constexpr int kSenders = 50;
constexpr int kSelf = 100;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

// What the client's chat input writes.
std::wstring Content(int i) {
    return L"<font style=\"font-family:WenQuanYi Micro Hei;font-size:12pt;color:#C00000\">第 " + std::to_wstring(i) +
           L" 条消息 hello everybody<img src='{FACE}" + std::to_wstring(1 + i % 7) + L".gif'/></font>";
}

class FloodWindow : public ui::WindowImplBase, public ui::CWebBrowserEventHandler {
public:
    explicit FloodWindow(std::wstring page) : m_page(std::move(page)) {}
    std::wstring GetWindowClassName() const override { return L"_BenchFlood"; }
    std::wstring GetSkinFolder() override { return L""; }
    std::wstring GetSkinFile() override {
        return L"<Window size=\"480,420\"><Font id=\"0\" name=\"WenQuanYi Micro Hei\" size=\"12\" default=\"true\"/>"
               L"<VerticalLayout bkcolor=\"#FFFFFFFF\"><HTMLContainer name=\"ie_pubChat\" vscrollbar=\"true\"/>"
               L"<RichEdit name=\"input\" height=\"40\"/></VerticalLayout></Window>";
    }
    void documentReady(ui::CHtmlContainerUI* container) override { container->writeHtml(m_page); }
    win::LRESULT HandleCustomMessage(win::UINT message, win::WPARAM wParam, win::LPARAM, bool& handled) override {
        if (message == kLineMessage) {
            onLine(static_cast<int>(wParam));
            handled = true;
        } else if (message == kDrainedMessage) {
            drained = Clock::now();
            handled = true;
        }
        return 0;
    }
    ui::CHtmlContainerUI* pane = nullptr;
    std::function<void(int)> onLine;
    Clock::time_point drained{};

private:
    std::wstring m_page;
};

class PaneSink : public IChatPaneSink {
public:
    explicit PaneSink(ui::CHtmlContainerUI*& pane) : m_pane(pane) {}
    void appendChatHtml(const std::wstring&, const std::wstring& html) override { m_pane->appendHtml(html); }
    void flashChatWindow() override {}
    void sendAutoReply(int) override {}

private:
    ui::CHtmlContainerUI*& m_pane;
};

void Render(FloodWindow& window) { static_cast<ui::OffscreenSurface*>(window.GetSurface())->Render(); }

// Paints the window once a frame at redraw priority, and ends the time of the
// key typed since the last paint.
struct Painter {
    FloodWindow* window = nullptr;
    bool keyWaiting = false;
    bool keyPressed = false;
    Clock::time_point pressedAt{};
    std::vector<double> keys;
    long peakKb = 0;

    void paint() {
        Render(*window);
        if (keyWaiting) {
            keys.push_back(Ms(Clock::now() - pressedAt));
            keyWaiting = keyPressed = false;
        }
        peakKb = std::max(peakKb, RssKb());
    }
    // A key pressed now reaches the window when the loop gets to it, as input
    // does, and counts until the paint after it.
    void pressKey() {
        pressedAt = Clock::now();
        keyPressed = true;
        g_idle_add_full(
            G_PRIORITY_DEFAULT,
            [](gpointer self) -> gboolean {
                auto* painter = static_cast<Painter*>(self);
                painter->window->SendMessage(ui::WM_CHAR, 'a', 0);
                painter->keyWaiting = true;
                return G_SOURCE_REMOVE;
            },
            this, nullptr);
    }
};

void RunFor(Clock::duration span) {
    const Clock::time_point end = Clock::now() + span;
    while (Clock::now() < end) {
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void Flood(const char* title, FloodWindow& window, int seconds) {
    Painter painter;
    painter.window = &window;
    GSource* frames = g_timeout_source_new(kFrameMs);
    g_source_set_priority(frames, kRedrawPriority);
    g_source_set_callback(
        frames,
        [](gpointer self) -> gboolean {
            static_cast<Painter*>(self)->paint();
            return G_SOURCE_CONTINUE;
        },
        &painter, nullptr);
    g_source_attach(frames, nullptr);

    const long beforeKb = RssKb();
    const double cpuBefore = ThreadSeconds();
    const Clock::time_point started = Clock::now();
    const win::HWND hwnd = window.GetHWND();
    window.drained = {};
    std::atomic<bool> posted{false};
    Clock::time_point lastPost{};
    std::thread producer([&] {
        const Clock::time_point start = Clock::now();
        for (int ms = 0; ms < seconds * 1000; ++ms) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(ms));
            for (int i = 0; i < kLinesPerSecond / 1000; ++i)
                win::PostMessage(hwnd, kLineMessage, static_cast<win::WPARAM>(ms * (kLinesPerSecond / 1000) + i));
        }
        lastPost = Clock::now();
        win::PostMessage(hwnd, kDrainedMessage);
        posted = true;
    });
    Clock::time_point nextKey = Clock::now() + std::chrono::milliseconds(kKeyEveryMs);
    while (!posted || window.drained == Clock::time_point{}) {
        if (Clock::now() >= nextKey && !painter.keyPressed) {
            painter.pressKey();
            nextKey += std::chrono::milliseconds(kKeyEveryMs);
        }
        if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    producer.join();
    RunFor(std::chrono::milliseconds(100));
    const double cpu = ThreadSeconds() - cpuBefore;
    const long afterKb = RssKb();
    const int blocks = window.pane->getBlockCount();
    window.pane->clearContent();
    RunFor(std::chrono::milliseconds(50));
    const long clearedKb = RssKb();
    g_source_destroy(frames);
    g_source_unref(frames);

    const std::vector<double>& keys = painter.keys;
    std::printf("%s: %d lines at %d a second, a key every %d ms\n", title, kLinesPerSecond * seconds, kLinesPerSecond,
                kKeyEveryMs);
    std::printf("  UI thread busy %.0f%%; queue drained %.0f ms after the last line; %d blocks held at the end\n",
                100.0 * cpu * 1000.0 / Ms(window.drained - started), Ms(window.drained - lastPost), blocks);
    std::printf("  key to paint: %zu keys, median %.1f ms, 95%% %.1f ms, max %.1f ms  (goal < 100 ms)\n", keys.size(),
                Percentile(keys, 0.5), Percentile(keys, 0.95),
                keys.empty() ? 0.0 : *std::max_element(keys.begin(), keys.end()));
    std::printf("  resident memory: before %ld MB, peak %ld MB, after %ld MB, pane cleared %ld MB\n", beforeKb / 1024,
                painter.peakKb / 1024, afterKb / 1024, clearedKb / 1024);
}

void LongLine(FloodWindow& window) {
    constexpr int kPieces = 420000;  // 12 bytes of UTF-8 each
    std::wstring huge = L"<font style=\"color:#C00000\">";
    for (int i = 0; i < kPieces; ++i) huge += L"hello 你好";
    huge += L"</font>";
    const long beforeKb = RssKb();
    Clock::time_point start = Clock::now();
    window.pane->appendHtml(huge);
    Render(window);
    const double shown = Ms(Clock::now() - start);
    const long withKb = RssKb();
    std::vector<double> keys;
    for (int i = 0; i < 5; ++i) {
        start = Clock::now();
        window.SendMessage(ui::WM_CHAR, 'a', 0);
        Render(window);
        keys.push_back(Ms(Clock::now() - start));
    }
    window.pane->clearContent();
    RunFor(std::chrono::milliseconds(50));
    const long clearedKb = RssKb();
    std::printf("one line of %.1f MB: append to paint %.1f ms, then a key to paint %.1f ms  (goal < 100 ms)\n",
                kPieces * 12 / 1e6, shown, Percentile(keys, 0.5));
    std::printf("  resident memory: before %ld MB, with the line %ld MB, pane cleared %ld MB\n", beforeKb / 1024,
                withKb / 1024, clearedKb / 1024);
}

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    const std::string root = CORVINA_ROOT_DIR;
    CAppContext context;
    OpenBenchRoom(context, root, 8001, kSelf);
    for (int id = 2000; id < 2000 + kSenders; ++id) AddBenchUser(context, id, L"用户" + std::to_wstring(id - 2000), 5);
    std::vector<_tagChatMsgResp> records(kSenders * 20);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].roomid = 8001;
        records[i].fromid = 2000 + static_cast<int>(i) % kSenders;
        records[i].fromlevel = 5;
        records[i].fromname = L"用户" + std::to_wstring(static_cast<int>(i) % kSenders);
        records[i].content = Content(static_cast<int>(i));
    }

    ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
    ui::ClientElements::registerAll();
    FloodWindow window(ChatPageFor(L"ie_pubChat", win::Utf8ToWide(root + "/html/")));
    if (!window.Create({}, L"bench")) return 1;
    window.pane = static_cast<ui::CHtmlContainerUI*>(window.GetPaintManager().FindControl(L"ie_pubChat"));
    window.pane->SetWebBrowserEventHandler(&window);
    window.ShowWindow();
    RunFor(std::chrono::milliseconds(100));
    window.pane->setMaxBlockCount(350);
    window.pane->setAutoScroll(true);
    window.GetPaintManager().SetFocus(window.GetPaintManager().FindControl(L"input"));

    LineSink rendered;
    CAppChatMessage chat(context);
    chat.setPaneSink(&rendered);
    for (const _tagChatMsgResp& record : records) chat.showChatMessage(record);
    PaneSink sink(window.pane);
    chat.setPaneSink(&sink);
    window.onLine = [&](int i) {
        window.pane->appendHtml(win::Utf8ToWide(rendered.lines[static_cast<size_t>(i) % rendered.lines.size()]));
    };
    Flood("chat lines into the pane", window, seconds);
    window.onLine = [&](int i) { chat.showChatMessage(records[static_cast<size_t>(i) % records.size()]); };
    Flood("chat pushes through the renderer", window, seconds);
    LongLine(window);
    return 0;
}
