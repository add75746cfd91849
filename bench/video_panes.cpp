// Four streams of 640 x 360 into the four panes of two mic areas of a
// 1280 x 800 room, drawn offscreen. Per frame: the frame thread's work
// (routing, scale, hand-over) and the UI thread's (painting the pane), and
// the share of one core that four streams take at 15 and 30 fps. Beside
// them, one frame scaled by libyuv's box filter and by cairo's good filter.
// Goals: 0.5 ms a frame, 5 % of a core at 4 x 30 fps, box / cairo under 0.25.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <libyuv/scale_argb.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "av/AppAvModel.h"
#include "av/AppVideo.h"
#include "av/VideoHall.h"
#include "av/WndVideo.h"
#include "controls/ClientKit.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/rtc/TestPattern.h"
#include "platform/uikit/UIlib.h"

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// The panes of the first two mic areas, each shared by a public and a
// linked mic: four half-width panes.
constexpr int kUsers[4] = {20001, 20002, 20003, 20004};

class BenchHall : public ui::WindowImplBase, public IVideoHall {
public:
    std::wstring GetWindowClassName() const override { return L"_BenchHall"; }
    std::wstring GetSkinFolder() override { return L""; }
    std::wstring GetSkinFile() override {
        return LR"(<Window size="1280,800"><VerticalLayout bkcolor="#FF20242C">
            <VerticalLayout name="video_pub1" float="true" pos="10,100,284,310"/>
            <VerticalLayout name="video_pub2" float="true" pos="10,320,284,530"/>
            <VerticalLayout name="video_pub3" float="true" pos="10,540,284,750"/>
          </VerticalLayout></Window>)";
    }
    win::HWND videoParent() const override { return m_hWnd; }
    ui::CControlUI* getVideoPane(int index) override {
        return m_PaintManager.FindControl(index == 0 ? L"video_pub1" : index == 1 ? L"video_pub2" : L"video_pub3");
    }
    bool roomPageVisible() const override { return true; }
    void addChatTarget(int) override {}
    void addGiftTarget(int) override {}
    void findUserRow(int) override {}
    void requestMicQueue(int, int, int) override {}
    void forceMicUpQueued(int, int, int) override {}
    void forceMicUp(int, int, int) override {}
    std::wstring buildUserMenuXml(int) override { return {}; }
    void showUserInfo(win::HWND, int) override {}
    int showToolTip(win::HWND, const std::wstring&) override { return 1; }
    void showPersonal(win::HWND, int) override {}
    void showSettingsVideo(win::HWND) override {}
};

// The room, its panes and four test-pattern frames, made once.
struct Room {
    Room() {
        const char* root = std::getenv("CORVINA_ROOT");
        const std::string install = root ? root : BENCH_ROOT;
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        ui::ClientKit::setUp(std::wstring(install.begin(), install.end()) + L"/Bin/corvina_client");
        context.init(std::wstring(install.begin(), install.end()) + L"/");
        hall.Create({}, L"hall", ui::WS_POPUP);
        hall.ShowWindow(true, false);
        hall.GetPaintManager().UpdateLayout();
        video = std::make_unique<CAppVideo>(context);
        video->attachHall(&hall);
        video->createWindows();
        for (int i = 0; i < 4; ++i) {
            auto user = std::make_shared<CUserObj>();
            user->setUserId(kUsers[i]);
            user->setMicStatus(i < 2 ? 1 : 7);
            user->setMicOrders(i < 2 ? i : i + 1);
            context.getCurrentRoom()->addUser(kUsers[i], user);
            video->openMicWindow(user);
        }
        for (int i = 0; i < 4; ++i) {
            frames[i].resize(size_t(kWidth) * kHeight * 4);
            rtc::RenderTestPattern(frames[i].data(), kWidth, kHeight, kWidth * 4, std::to_string(kUsers[i]), 1);
        }
        canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1280, 800);
    }
    ~Room() { cairo_surface_destroy(canvas); }

    void feed(int i) {
        unsigned char* planes[4] = {frames[i].data()};
        unsigned int lengths[4] = {unsigned(frames[i].size())};
        zego_video_frame_param param;
        param.width = kWidth;
        param.height = kHeight;
        video->onRemoteVideoData(planes, lengths, param, kUsers[i]);
    }
    void paint(int i) {
        CWndVideo* pane = video->findMicWindowByUser(kUsers[i]);
        const ui::Rect rc = pane->GetClientRect();
        cairo_t* cr = cairo_create(canvas);
        pane->PaintClient(cr, rc);
        cairo_destroy(cr);
    }

    CAppContext context;
    BenchHall hall;
    std::unique_ptr<CAppVideo> video;
    std::vector<uint8_t> frames[4];
    cairo_surface_t* canvas = nullptr;
};

Room& TheRoom() {
    static Room room;
    return room;
}

void FrameThreadPerFrame(benchmark::State& state) {
    Room& room = TheRoom();
    int i = 0;
    for (auto _ : state) room.feed(i++ % 4);
}
BENCHMARK(FrameThreadPerFrame)->Unit(benchmark::kMicrosecond);

void UiPaintPerFrame(benchmark::State& state) {
    Room& room = TheRoom();
    for (int i = 0; i < 4; ++i) room.feed(i);
    int i = 0;
    for (auto _ : state) room.paint(i++ % 4);
}
BENCHMARK(UiPaintPerFrame)->Unit(benchmark::kMicrosecond);

// One second of four streams at `fps`: every frame handed over and painted.
// The counter is the share of one core it takes.
void FourStreamsShareOfACore(benchmark::State& state) {
    Room& room = TheRoom();
    const int fps = int(state.range(0));
    double busy = 0;
    int64_t seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (int frame = 0; frame < fps; ++frame) {
            for (int i = 0; i < 4; ++i) {
                room.feed(i);
                room.paint(i);
            }
        }
        busy += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++seconds;
    }
    state.counters["core_percent"] = 100.0 * busy / double(seconds);
}
BENCHMARK(FourStreamsShareOfACore)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

// A half-width pane's picture: 274 x 188.
constexpr int kTargetWidth = 274;
constexpr int kTargetHeight = 188;

void ScaleLibyuvBox(benchmark::State& state) {
    Room& room = TheRoom();
    std::vector<uint8_t> target(size_t(kTargetWidth) * kTargetHeight * 4);
    for (auto _ : state) {
        libyuv::ARGBScale(room.frames[0].data(), kWidth * 4, kWidth, kHeight, target.data(), kTargetWidth * 4,
                          kTargetWidth, kTargetHeight, libyuv::kFilterBox);
        benchmark::DoNotOptimize(target.data());
    }
}
BENCHMARK(ScaleLibyuvBox)->Unit(benchmark::kMicrosecond);

void ScaleCairoGood(benchmark::State& state) {
    Room& room = TheRoom();
    cairo_surface_t* source =
        cairo_image_surface_create_for_data(room.frames[0].data(), CAIRO_FORMAT_RGB24, kWidth, kHeight, kWidth * 4);
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kTargetWidth, kTargetHeight);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(target);
        cairo_scale(cr, double(kTargetWidth) / kWidth, double(kTargetHeight) / kHeight);
        cairo_set_source_surface(cr, source, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(target);
    }
    cairo_surface_destroy(target);
    cairo_surface_destroy(source);
}
BENCHMARK(ScaleCairoGood)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
