// Work run aside: off a loop it runs on the caller's thread; from within the
// loop it runs on a thread of its own while timers keep firing and
// cross-thread sends are served, posted messages wait for its end, the
// toolkit is told to hold input back, and a modal loop opened meanwhile
// delivers everything.
#include "platform/win/WaitAside.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "LoopGuard.h"
#include "platform/win/Timer.h"
#include "platform/win/Window.h"

namespace win {
namespace {

using namespace std::chrono_literals;

constexpr UINT kStart = WM_USER + 20;
constexpr UINT kLater = WM_USER + 21;
constexpr UINT kSent = WM_USER + 22;
constexpr UINT kEndBox = WM_USER + 23;

// Waits on the worker until `ready` holds; gives up after a long while so a
// broken wait fails the test instead of hanging it.
void AwaitOnWorker(const std::function<bool()>& ready) {
    for (int turn = 0; turn < 20000 && !ready(); ++turn) std::this_thread::sleep_for(1ms);
}

class WaitAside : public ::testing::Test {
protected:
    void SetUp() override {
        SetInputHoldHandler([this](bool hold) { events.push_back(hold ? "hold" : "release"); });
    }
    void TearDown() override { SetInputHoldHandler(nullptr); }

    std::vector<std::string> events;
};

TEST_F(WaitAside, OffALoopTheWorkRunsOnTheCallingThread) {
    std::thread::id ranOn;
    RunAside([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_FALSE(IsWaitingAside());
    EXPECT_TRUE(events.empty());
}

TEST_F(WaitAside, TimersAndSendsRunDuringTheWaitAndPostsAfterIt) {
    testing::LoopGuard guard;
    std::atomic<int> ticks{0};
    bool waitingSeen = false;
    HWND window;
    window = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == kStart) {
            PostMessage(window, kLater);
            SetTimer(window, 1, 5);
            std::thread::id ranOn;
            RunAside([&] {
                ranOn = std::this_thread::get_id();
                AwaitOnWorker([&] { return ticks >= 3; });
                SendMessage(window, kSent);
            });
            KillTimer(window, 1);
            EXPECT_NE(ranOn, std::this_thread::get_id());
            events.push_back("returned");
        } else if (m.message == WM_TIMER) {
            if (++ticks == 1) events.push_back("tick");
            waitingSeen = waitingSeen || IsWaitingAside();
        } else if (m.message == kSent) {
            events.push_back("sent");
        } else if (m.message == kLater) {
            events.push_back("later");
            PostQuitMessage(0);
        }
        return 0;
    });
    PostMessage(window, kStart);
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"hold", "tick", "sent", "release", "returned", "later"}));
    EXPECT_TRUE(waitingSeen);
    EXPECT_FALSE(IsWaitingAside());
    DestroyWindow(window);
}

// A box a timer opens during the wait takes its messages; the wait holds
// them back again once it has closed.
TEST_F(WaitAside, AModalLoopOpenedDuringTheWaitDeliversEverything) {
    testing::LoopGuard guard;
    std::atomic<bool> boxClosed{false};
    HWND box = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == kEndBox) EndModal(m.hwnd, 4);
        return 0;
    });
    HWND window;
    window = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == kStart) {
            SetTimer(window, 2, 5);
            RunAside([&] { AwaitOnWorker([&] { return boxClosed.load(); }); });
            events.push_back("returned");
            PostQuitMessage(0);
        } else if (m.message == WM_TIMER) {
            KillTimer(window, 2);
            PostMessage(box, kEndBox);
            events.push_back("box " + std::to_string(RunModalLoop(box)));
            boxClosed = true;
        }
        return 0;
    });
    PostMessage(window, kStart);
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"hold", "release", "hold", "box 4", "release", "returned"}));
    DestroyWindow(box);
    DestroyWindow(window);
}

}  // namespace
}  // namespace win
