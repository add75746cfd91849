/*
 * Drives the real engine thread through StartEngine and StopEngine, with a presenter that records
 * each frame on the test thread. The tests check a start and stop in every phase, a stop refused
 * on the engine thread, a hung engine left behind, dropped calls, and gifts shown over a followed
 * window. The fixture's root holds the default package and the demo gifts, and each test stops the
 * engine on teardown.
 */
#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

#include "anim_engine/HostTask.h"
#include "anim_engine/pageant/EngineState.h"
#include "anim_engine/pageant/tests/HostFixture.h"
#include "platform/layered/OverlayWindow.h"
#include "platform/win/ScreenRect.h"

namespace pageant::test {
namespace {

using namespace std::chrono_literals;

// One presented frame: its screen position and whether it has drawn pixels.
struct Frame {
    int x, y;
    bool drawn;
};

// Threads of the process; measured after one engine has come and gone, so
// that threads the libraries start once are counted.
size_t ThreadCount() {
    size_t n = 0;
    // Each entry of /proc/self/task is one thread of the process.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/task")) ++n;
    return n;
}

class EngineThreadTest : public ::testing::Test {
protected:
    EngineThreadTest() { MakeRoot(root.path, true); }
    ~EngineThreadTest() override { StopEngine(); }

    std::wstring Root() const { return win::Utf8ToWide(root.path.string()) + L"/"; }

    CAppPageant* Start() {
        return StartEngine(
            0,
            [this] {
                // The factory makes the presenter, and its callback pushes into frames, which
                // WaitFor's loop on this thread delivers.
                return std::make_unique<layered::FramePresenter>([this](cairo_surface_t* frame, int x, int y) {
                    frames.push_back({x, y, frame && layered::HasDrawnPixels(frame)});
                });
            },
            Root());
    }

    // Serves this thread's main context (the frames) until `done` or time runs out.
    static bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 30s) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Runs every ready source without blocking, then sleeps, so frames arrive while the
            // condition is polled.
            while (g_main_context_iteration(nullptr, FALSE)) {
            }
            std::this_thread::sleep_for(2ms);
        }
        return true;
    }

    static bool HostLive() {
        std::lock_guard lock(Engine().mutex);
        return static_cast<bool>(Engine().host);
    }

    static EnginePhase Phase() {
        std::lock_guard lock(Engine().mutex);
        return Engine().phase;
    }

    // A small gift (class 0 by default) of one item from the root's prop folder.
    _msg_play_prop Gift(const wchar_t* package) const {
        _msg_play_prop prop;
        prop.propnum = 1;
        prop.respath = Root() + L"prop/" + package;
        return prop;
    }

    TempFolder root;
    std::vector<Frame> frames;
};

TEST_F(EngineThreadTest, StopsInEveryStateAndLeavesNoThread) {
    // One full cycle runs first so that the threads the libraries start once are in the baseline
    // count.
    StopEngine();
    Start();
    StopEngine();
    size_t threads = ThreadCount();
    // These stops come right after the starts without waiting for the host, so they also meet an
    // engine that is still starting.
    for (int i = 0; i < 20; ++i) {
        Start();
        StopEngine();
    }
    EXPECT_EQ(Phase(), EnginePhase::NotStarted);
    Start();
    ASSERT_TRUE(WaitFor(HostLive));
    StopEngine();
    EXPECT_FALSE(HostLive());
    Start();
    ASSERT_TRUE(WaitFor(HostLive));
    win::HWND host;
    {
        std::lock_guard lock(Engine().mutex);
        host = Engine().host;
    }
    // The host closing itself ends the engine, so StopEngine then has only a finished thread to
    // join.
    win::PostMessage(host, sui::WM_CLOSE);
    ASSERT_TRUE(WaitFor([] { return Phase() == EnginePhase::Ended; }));
    auto before = std::chrono::steady_clock::now();
    StopEngine();
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_EQ(ThreadCount(), threads);
}

TEST_F(EngineThreadTest, AStopOnTheEngineThreadIsRefusedAndAHungEngineIsLeftBehind) {
    Start();
    StopEngine();
    size_t threads = ThreadCount();
    Start();
    ASSERT_TRUE(WaitFor(HostLive));
    win::HWND host;
    {
        std::lock_guard lock(Engine().mutex);
        host = Engine().host;
    }
    std::atomic<bool> refused{false};
    // StopEngine called from the engine thread returns without stopping anything: the host is
    // still live afterwards.
    PostHostTask(host, [&] {
        StopEngine();
        refused = HostLive();
    });
    ASSERT_TRUE(WaitFor([&] { return refused.load(); }));
    // Blocks the engine thread for 600ms, so the stop with short limits gives up on it and returns
    // within 500ms.
    PostHostTask(host, [] { std::this_thread::sleep_for(600ms); });
    std::this_thread::sleep_for(50ms);
    auto before = std::chrono::steady_clock::now();
    StopEngine(50ms, 150ms);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 500ms);
    EXPECT_EQ(Phase(), EnginePhase::NotStarted);
    EXPECT_FALSE(HostLive());
    // The thread that was left behind still ends once its task returns.
    ASSERT_TRUE(WaitFor([&] { return ThreadCount() == threads; }));
    Start();
    EXPECT_TRUE(WaitFor(HostLive));
}

// A thread given up on may end long after a newer engine runs: its host
// closing then leaves the newer engine's state alone.
TEST_F(EngineThreadTest, AThreadLeftBehindLeavesTheNextEnginesStateAlone) {
    Start();
    ASSERT_TRUE(WaitFor(HostLive));
    win::HWND old;
    {
        std::lock_guard lock(Engine().mutex);
        old = Engine().host;
    }
    std::atomic<bool> released{false};
    std::atomic<bool> oldThreadAwake{false};
    // Holds the old engine thread until released, so it outlives both the stop and the next start.
    PostHostTask(old, [&] {
        while (!released) std::this_thread::sleep_for(5ms);
        oldThreadAwake = true;
    });
    StopEngine(20ms, 60ms);
    ASSERT_EQ(Phase(), EnginePhase::NotStarted);
    Start();
    ASSERT_TRUE(WaitFor([] { return Phase() == EnginePhase::Running && HostLive(); }));
    win::HWND current;
    {
        std::lock_guard lock(Engine().mutex);
        current = Engine().host;
    }
    ASSERT_NE(current, old);

    const size_t withBoth = ThreadCount();
    released = true;
    // The old thread wakes, its host goes and the thread ends; the state read next must still be
    // the newer engine's.
    ASSERT_TRUE(WaitFor([&] { return oldThreadAwake && !win::IsWindow(old) && ThreadCount() < withBoth; }));
    std::lock_guard lock(Engine().mutex);
    EXPECT_EQ(Engine().host, current);
    EXPECT_EQ(Engine().phase, EnginePhase::Running);
    EXPECT_FALSE(Engine().decoderName.empty());
}

// The exported call reaches the host: closing it ends the engine as its own
// close button does.
TEST_F(EngineThreadTest, ASystemCloseEndsTheEngine) {
    CAppPageant* engine = Start();
    ASSERT_TRUE(WaitFor(HostLive));
    // Minimise and restore leave the engine running, and only the close ends it.
    engine->setSyscommand(sui::SC_MINIMIZE);
    engine->setSyscommand(sui::SC_RESTORE);
    engine->setSyscommand(sui::SC_CLOSE);
    EXPECT_TRUE(WaitFor([] { return Phase() == EnginePhase::Ended; }));
    EXPECT_FALSE(HostLive());
}

TEST_F(EngineThreadTest, ASecondStartReturnsTheRunningHandle) {
    CAppPageant* first = Start();
    // A start made while an engine is starting or running returns the same handle.
    EXPECT_EQ(Start(), first);
    ASSERT_TRUE(WaitFor(HostLive));
    EXPECT_EQ(Start(), first);
}

TEST_F(EngineThreadTest, CallsWithoutALiveHostAreDropped) {
    // The members use the engine's shared state, not the handle's fields. A handle made here
    // therefore posts as the returned one does, and its calls are dropped while no host is live.
    CAppPageant handle(win::HWND(), 0);
    auto gift = Gift(L"prop_1.zip");
    handle.animProp(&gift);
    handle.setPos(win::HWND(1));
    handle.setSyscommand(0xF060);
    Start();
    ASSERT_TRUE(WaitFor(HostLive));
    StopEngine();
    handle.animProp(&gift);
    EXPECT_FALSE(HostLive());
}

TEST_F(EngineThreadTest, AGiftShowsOverTheFollowedWindowAndItsSlotComesBack) {
    char before[4096];
    ASSERT_TRUE(getcwd(before, sizeof before));
    win::HWND hall = win::CreateWindow([](win::Message&) { return win::LRESULT(0); });
    // A 1024x768 window at 100,80, so the host goes to 190,130.
    win::SetWindowScreenRect(hall, {100, 80, 1124, 848});
    CAppPageant* engine = Start();
    ASSERT_TRUE(WaitFor(HostLive));
    engine->setPos(hall);
    auto gift = Gift(L"prop_1.zip");
    // Eleven small gifts: ten fill the small slots and the last finds none.
    for (int i = 0; i < 11; ++i) engine->animProp(&gift);
    ASSERT_TRUE(WaitFor([&] { return !frames.empty() && frames.back().drawn; }));
    EXPECT_EQ(frames.back().x, 190);
    EXPECT_EQ(frames.back().y, 130);
    // Ended: the last frame is empty and no other follows (a gift fading in
    // also starts with empty frames).
    size_t seen = 0;
    auto quietSince = std::chrono::steady_clock::now();
    ASSERT_TRUE(WaitFor([&] {
        if (frames.size() != seen) {
            seen = frames.size();
            quietSince = std::chrono::steady_clock::now();
        }
        return !frames.back().drawn && std::chrono::steady_clock::now() - quietSince > 1500ms;
    }));
    frames.clear();
    // A new gift draws again, which shows that the ended gifts gave their slots back.
    engine->animProp(&gift);
    ASSERT_TRUE(WaitFor([&] { return !frames.empty() && frames.back().drawn; }));
    char after[4096];
    ASSERT_TRUE(getcwd(after, sizeof after));
    // Playing gifts leaves the process's working folder as it was.
    EXPECT_STREQ(before, after);
    StopEngine();
    win::DestroyWindow(hall);
}

TEST_F(EngineThreadTest, WithoutTheDefaultPackageTheEngineRunsAndStops) {
    // Without skin/auires.zip the host still comes up, takes a gift and stops.
    fs::remove(root.path / "skin" / "auires.zip");
    CAppPageant* engine = Start();
    ASSERT_TRUE(WaitFor(HostLive));
    auto gift = Gift(L"prop_1.zip");
    engine->animProp(&gift);
    StopEngine();
    EXPECT_EQ(Phase(), EnginePhase::NotStarted);
}

TEST_F(EngineThreadTest, ManyThreadsPostThroughStartsAndStops) {
    std::atomic<bool> stop{false};
    win::HWND hall = win::CreateWindow([](win::Message&) { return win::LRESULT(0); });
    win::SetWindowScreenRect(hall, {0, 0, 1280, 900});
    CAppPageant handle(win::HWND(), 0);
    auto gift = Gift(L"prop_1.zip");
    std::vector<std::thread> callers;
    // Four threads post through one handle while the engine starts and stops five times, and posts
    // made between engines are dropped.
    for (int i = 0; i < 4; ++i)
        callers.emplace_back([&] {
            while (!stop) {
                handle.setPos(hall);
                handle.animProp(&gift);
                std::this_thread::sleep_for(5ms);
            }
        });
    for (int i = 0; i < 5; ++i) {
        Start();
        WaitFor(HostLive);
        std::this_thread::sleep_for(50ms);
        StopEngine();
    }
    stop = true;
    for (auto& caller : callers) caller.join();
    win::DestroyWindow(hall);
    // After the last stop no host is live, even though the posts kept coming.
    EXPECT_FALSE(HostLive());
}

}  // namespace
}  // namespace pageant::test
