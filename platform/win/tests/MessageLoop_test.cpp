/*
 * Checks the modal and plain message loops on windows created with a handler lambda. RunModalLoop
 * returns the value given to EndModal for that window, even when EndModal came first. Modal loops
 * nest, and each returns its own value. Destroying the window or posting a quit aborts a modal
 * loop, and a quit stays pending until RunMessageLoop consumes it. Each thread runs its own loop
 * on its own thread-default GLib context, and LoopGuard fails a test whose loop hangs.
 */
#include "platform/win/MessageLoop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LoopGuard.h"
#include "platform/win/Window.h"

namespace win {
namespace {

// Private message numbers above WM_USER, used only by these tests.
constexpr UINT kOpenInner = WM_USER + 10;
constexpr UINT kCloseInner = WM_USER + 11;
constexpr UINT kCloseOuter = WM_USER + 12;

TEST(MessageLoop, ModalLoopsNestAndReturnTheirResults) {
    testing::LoopGuard guard;
    std::vector<std::string> events;
    HWND inner = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == kCloseInner) {
            events.push_back("end inner");
            EndModal(m.hwnd, 5);
        }
        return 0;
    });
    // Declared before it is assigned so the handler, which captures by reference, can post to its
    // own window once the loop runs.
    HWND outer;
    outer = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == kOpenInner) {
            // Posted before the inner loop starts, so that loop finds its closing message waiting.
            PostMessage(inner, kCloseInner);
            events.push_back("inner returned " + std::to_string(RunModalLoop(inner)));
            // The outer closing message is posted only after the inner loop returned, which fixes
            // the order of the three events.
            PostMessage(outer, kCloseOuter);
        }
        if (m.message == kCloseOuter) EndModal(outer, 7);
        return 0;
    });
    PostMessage(outer, kOpenInner);
    events.push_back("outer returned " + std::to_string(RunModalLoop(outer)));
    EXPECT_EQ(events, (std::vector<std::string>{"end inner", "inner returned 5", "outer returned 7"}));
    DestroyWindow(inner);
    DestroyWindow(outer);
}

TEST(MessageLoop, EndModalBeforeTheLoopReturnsAtOnce) {
    HWND window = CreateWindow([](Message&) -> LRESULT { return 0; });
    // EndModal before any loop records the result, and the next loop returns 3 at once.
    EXPECT_TRUE(EndModal(window, 3));
    EXPECT_EQ(RunModalLoop(window), 3);
    DestroyWindow(window);
    // After destruction EndModal fails and a modal loop on the window aborts.
    EXPECT_FALSE(EndModal(window, 1));
    EXPECT_EQ(RunModalLoop(window), kModalAborted);
}

TEST(MessageLoop, DestroyingTheWindowAbortsItsModalLoop) {
    testing::LoopGuard guard;
    HWND window = CreateWindow([](Message& m) -> LRESULT {
        if (m.message == kCloseInner) DestroyWindow(m.hwnd);
        return 0;
    });
    PostMessage(window, kCloseInner);
    EXPECT_EQ(RunModalLoop(window), kModalAborted);
}

TEST(MessageLoop, QuitEndsModalLoopsAndStaysPendingForTheOuterLoop) {
    testing::LoopGuard guard;
    HWND window = CreateWindow([](Message& m) -> LRESULT {
        if (m.message == kCloseInner) PostQuitMessage(4);
        return 0;
    });
    PostMessage(window, kCloseInner);
    // The quit aborts this modal loop and the next one as well, since neither consumes it.
    EXPECT_EQ(RunModalLoop(window), kModalAborted);
    EXPECT_EQ(RunModalLoop(window), kModalAborted);  // the quit is still pending
    // The plain loop consumes the quit and returns its code, 4.
    EXPECT_EQ(RunMessageLoop(), 4);

    // The outer loop consumed the quit: the next loop runs until a new one.
    PostMessage(window, kCloseInner);
    // The posted message makes the handler post a fresh quit, again with 4.
    EXPECT_EQ(RunMessageLoop(), 4);
    DestroyWindow(window);
}

TEST(MessageLoop, LoopsOfAnotherThreadAreItsOwn) {
    testing::LoopGuard guard;
    int workerResult = 0;
    HWND mainWindow = CreateWindow([](Message& m) -> LRESULT {
        if (m.message == kCloseOuter) PostQuitMessage(1);
        return 0;
    });
    // The worker pushes a context of its own as thread default, so its window and loop stay apart
    // from the main thread's.
    std::thread worker([&] {
        GMainContext* context = g_main_context_new();
        g_main_context_push_thread_default(context);
        HWND own = CreateWindow([](Message& m) -> LRESULT {
            if (m.message == kCloseInner) PostQuitMessage(2);
            return 0;
        });
        PostMessage(own, kCloseInner);
        workerResult = RunMessageLoop();
        DestroyWindow(own);
        g_main_context_pop_thread_default(context);
        g_main_context_unref(context);
        // Posted only after the worker's loop has ended, so the main loop quits with 1.
        PostMessage(mainWindow, kCloseOuter);
    });
    // The main loop returns 1, not 2, so the worker's quit never reached it.
    EXPECT_EQ(RunMessageLoop(), 1);
    worker.join();
    EXPECT_EQ(workerResult, 2);
    DestroyWindow(mainWindow);
}

}  // namespace
}  // namespace win
