/*
 * Tests that a task posted to a ThreadLoop runs later, inside the message loop of the thread that
 * owns it, whether it was posted from another thread or from that thread.
 */
#include "platform/win/ThreadLoop.h"

#include <gtest/gtest.h>

#include <thread>

#include "LoopGuard.h"
#include "platform/win/MessageLoop.h"

namespace win {
namespace {

TEST(ThreadLoop, ATaskFromAnotherThreadRunsOnTheLoopThread) {
    testing::LoopGuard guard;
    const ThreadLoop loop;
    std::thread::id ranOn;
    std::thread poster([&] {
        loop.Post([&] {
            ranOn = std::this_thread::get_id();
            PostQuitMessage(0);
        });
    });
    poster.join();
    RunMessageLoop();
    // The poster thread has already been joined, so the task ran inside RunMessageLoop on this
    // thread.
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(ThreadLoop, ATaskPostedOnTheLoopThreadWaitsForTheLoop) {
    testing::LoopGuard guard;
    const ThreadLoop loop;
    int runs = 0;
    loop.Post([&] {
        ++runs;
        PostQuitMessage(0);
    });
    EXPECT_EQ(runs, 0);
    RunMessageLoop();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace win
