/*
 * Tests per-window timers driven by the message loop. A timer sends WM_TIMER with its id in wParam
 * until it is killed, setting the same id again replaces the timer, and destroying the window ends
 * its timers. Ticks still arrive while the procedure runs its own modal loop. A second timer acts
 * as a witness that the loop kept running after the watched timer stopped.
 */
#include "platform/win/Timer.h"

#include <gtest/gtest.h>

#include "LoopGuard.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

namespace win {
namespace {

constexpr std::uintptr_t kWatched = 1;
constexpr std::uintptr_t kWitness = 2;

TEST(Timer, FiresUntilKilledThenStops) {
    testing::LoopGuard guard;
    int watchedTicks = 0;
    int witnessTicks = 0;
    HWND window = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message != WM_TIMER) return 0;
        // The timer is killed inside its third tick. The 10 ms witness keeps the loop going for 5
        // more ticks, so any late tick from the watched timer would push watchedTicks past 3.
        if (m.wParam == kWatched && ++watchedTicks == 3) {
            EXPECT_TRUE(KillTimer(m.hwnd, kWatched));
            SetTimer(m.hwnd, kWitness, 10);
        }
        if (m.wParam == kWitness && ++witnessTicks == 5) PostQuitMessage(0);
        return 0;
    });
    ASSERT_TRUE(SetTimer(window, kWatched, 1));
    RunMessageLoop();
    EXPECT_EQ(watchedTicks, 3);
    // The watched timer is already gone, so killing it a second time reports false.
    EXPECT_FALSE(KillTimer(window, kWatched));
    EXPECT_TRUE(KillTimer(window, kWitness));
    DestroyWindow(window);
}

TEST(Timer, SettingAnIdAgainReplacesTheTimer) {
    testing::LoopGuard guard;
    int ticks = 0;
    HWND window = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == WM_TIMER && ++ticks == 2) PostQuitMessage(0);
        return 0;
    });
    ASSERT_TRUE(SetTimer(window, kWatched, 10));
    ASSERT_TRUE(SetTimer(window, kWatched, 10));
    RunMessageLoop();
    EXPECT_TRUE(KillTimer(window, kWatched));
    EXPECT_FALSE(KillTimer(window, kWatched));  // only one timer existed
    DestroyWindow(window);
}

TEST(Timer, DestroyingTheWindowStopsItsTimers) {
    testing::LoopGuard guard;
    int doomedTicks = 0;
    int witnessTicks = 0;
    HWND doomed = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == WM_TIMER && ++doomedTicks == 1) DestroyWindow(m.hwnd);
        return 0;
    });
    HWND witness = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == WM_TIMER && ++witnessTicks == 5) PostQuitMessage(0);
        return 0;
    });
    ASSERT_TRUE(SetTimer(doomed, kWatched, 10));
    ASSERT_TRUE(SetTimer(witness, kWitness, 15));
    RunMessageLoop();
    EXPECT_EQ(doomedTicks, 1);
    // Setting a timer on a destroyed window fails.
    EXPECT_FALSE(SetTimer(doomed, kWatched, 10));
    DestroyWindow(witness);
}

TEST(Timer, TicksReachAProcedureInsideItsOwnModalLoop) {
    testing::LoopGuard guard;
    int ticks = 0;
    LRESULT modalResult = 0;
    HWND window = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message != WM_TIMER) return 0;
        // The first tick opens a nested modal loop. The third tick, delivered by that nested loop,
        // ends it with 9, which RunModalLoop then returns.
        if (++ticks == 1)
            modalResult = RunModalLoop(m.hwnd);
        else if (ticks == 3)
            EndModal(m.hwnd, 9);
        return 0;
    });
    ASSERT_TRUE(SetTimer(window, kWatched, 10));
    HWND quitter = CreateWindow([&](Message& m) -> LRESULT {
        // The quitter ends the outer loop only after the modal loop has returned its nonzero
        // result.
        if (m.message == WM_TIMER && modalResult != 0) PostQuitMessage(0);
        return 0;
    });
    SetTimer(quitter, kWitness, 10);
    RunMessageLoop();
    EXPECT_EQ(modalResult, 9);
    DestroyWindow(window);
    DestroyWindow(quitter);
}

}  // namespace
}  // namespace win
