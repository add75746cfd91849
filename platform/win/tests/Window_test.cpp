/*
 * Tests the window layer. Posts from worker threads reach the procedure on the loop's thread in
 * the order each sender made them. QueuedMessages counts what waits for that thread. A payload is
 * freed exactly once however its message ends, and dead handles stay invalid. SendMessage works
 * from this thread and from others, a throwing procedure does not end the loop, and idle painting
 * gets a turn while the queue stays busy.
 */
#include "platform/win/Window.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <stdexcept>
#include <thread>
#include <vector>

#include "LoopGuard.h"
#include "platform/win/MessageLoop.h"

namespace win {
namespace {

constexpr UINT kData = WM_USER + 1;
constexpr UINT kDone = WM_USER + 2;
constexpr UINT kRecord = 12148;

// Counts its own destruction through freed, so a test can check exactly when a payload was freed.
struct Tracked {
    explicit Tracked(int* freed, int value = 0) : freed(freed), value(value) {}
    ~Tracked() { ++*freed; }
    int* freed;
    int value;
};

TEST(Window, PostsFromWorkerThreadsArriveInOrderOnTheWindowsThread) {
    testing::LoopGuard guard;
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    const auto uiThread = std::this_thread::get_id();
    std::map<int, std::vector<int>> received;
    bool allOnUiThread = true;
    HWND window = CreateWindow([&](Message& m) -> LRESULT {
        allOnUiThread = allOnUiThread && std::this_thread::get_id() == uiThread;
        // wParam carries the sender's index and lParam its sequence number, so each sender's list
        // must read 0, 1, 2 and so on.
        if (m.message == kData) received[static_cast<int>(m.wParam)].push_back(static_cast<int>(m.lParam));
        if (m.message == kDone) PostQuitMessage(7);
        return 0;
    });

    std::atomic<int> running = kThreads;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i) EXPECT_TRUE(PostMessage(window, kData, t, i));
            // Each worker decrements only after all its posts, so the last one posts kDone behind
            // all 4 * 500 = 2000 data messages.
            if (--running == 0) PostMessage(window, kDone);
        });
    }
    EXPECT_EQ(RunMessageLoop(), 7);
    for (auto& worker : workers) worker.join();

    EXPECT_TRUE(allOnUiThread);
    ASSERT_EQ(received.size(), static_cast<size_t>(kThreads));
    for (const auto& [thread, values] : received) {
        ASSERT_EQ(values.size(), static_cast<size_t>(kPerThread)) << thread;
        for (int i = 0; i < kPerThread; ++i) EXPECT_EQ(values[i], i) << thread;
    }
    DestroyWindow(window);
}

TEST(Window, QueuedMessagesCountsWhatWaitsOnTheWindowsThread) {
    testing::LoopGuard guard;
    int delivered = 0;
    std::size_t waitingAtDone = 99;
    // The comma operator adds one when the message is kData and then returns 0.
    HWND first = CreateWindow([&](Message& m) -> LRESULT { return delivered += m.message == kData, 0; });
    HWND second = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == kDone) {
            waitingAtDone = QueuedMessages(m.hwnd);
            PostQuitMessage(0);
        }
        return 0;
    });
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i) PostMessage(first, kData);
        PostMessage(second, kData);
    });
    worker.join();
    // Both windows belong to this thread, so each reports the thread's 4 waiting messages: 3 for
    // first and 1 for second.
    EXPECT_EQ(QueuedMessages(first), 4u);
    EXPECT_EQ(QueuedMessages(second), 4u);
    PostMessage(second, kDone);
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(delivered, 3);
    EXPECT_EQ(waitingAtDone, 0u);
    DestroyWindow(first);
    DestroyWindow(second);
    EXPECT_EQ(QueuedMessages(first), 0u);
}

TEST(Window, PayloadIsFreedOnEveryPath) {
    enum class Path { PostToDestroyedWindow, DestroyedBeforeDelivery, NotTakenByReceiver, TakenByReceiver };
    // The payload meets a different end on each path: refused at post, dropped with the window,
    // ignored by the procedure, or taken by it.
    for (Path path : {Path::PostToDestroyedWindow, Path::DestroyedBeforeDelivery, Path::NotTakenByReceiver,
                      Path::TakenByReceiver}) {
        SCOPED_TRACE(static_cast<int>(path));
        testing::LoopGuard guard;
        int freed = 0;
        int takenValue = 0;
        HWND window = CreateWindow([&](Message& m) -> LRESULT {
            if (m.message == kRecord && path == Path::TakenByReceiver) {
                // Take hands the record to the procedure, and freed is still 0 while the procedure
                // holds it.
                auto record = m.payload.Take<Tracked>();
                EXPECT_TRUE(record);
                EXPECT_EQ(freed, 0);
                takenValue = record->value;
            }
            return 0;
        });
        HWND quitter = CreateWindow([](Message& m) -> LRESULT {
            if (m.message == kDone) PostQuitMessage(0);
            return 0;
        });

        if (path == Path::PostToDestroyedWindow) DestroyWindow(window);
        const bool posted = PostMessage(window, kRecord, 0, 0, Payload::Make<Tracked>(&freed, 42));
        EXPECT_EQ(posted, path != Path::PostToDestroyedWindow);
        if (path == Path::DestroyedBeforeDelivery) {
            EXPECT_EQ(freed, 0);
            DestroyWindow(window);
            // Destroying the window drops its undelivered message and frees the payload at once.
            EXPECT_EQ(freed, 1);
        }
        PostMessage(quitter, kDone);
        RunMessageLoop();
        EXPECT_EQ(freed, 1);
        if (path == Path::TakenByReceiver) {
            EXPECT_EQ(takenValue, 42);
        }
        // For the paths that already destroyed the window, this call just returns false.
        DestroyWindow(window);
        DestroyWindow(quitter);
    }
}

TEST(Window, PayloadOfAnotherTypeIsNotHandedOver) {
    int freed = 0;
    Payload payload = Payload::Make<Tracked>(&freed);
    // Take with the wrong type gives null and keeps ownership, so Get still finds the Tracked.
    EXPECT_EQ(payload.Take<int>(), nullptr);
    EXPECT_NE(payload.Get<Tracked>(), nullptr);
    // Assigning an empty payload frees the old contents.
    payload = Payload();
    EXPECT_EQ(freed, 1);
    EXPECT_TRUE(Payload(std::unique_ptr<Tracked>()).empty());
}

TEST(Window, HandlesOfDestroyedWindowsStayInvalid) {
    std::vector<UINT> seen;
    HWND first = CreateWindow([&](Message& m) -> LRESULT {
        seen.push_back(m.message);
        return 0;
    });
    EXPECT_TRUE(IsWindow(first));
    EXPECT_TRUE(DestroyWindow(first));
    EXPECT_EQ(seen, (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
    HWND second = CreateWindow([](Message&) -> LRESULT { return 0; });
    // The new window gets a different handle, and every call on the old one fails.
    EXPECT_NE(first, second);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_FALSE(DestroyWindow(first));
    EXPECT_FALSE(PostMessage(first, kData));
    EXPECT_EQ(SendMessage(first, kData), 0);
    EXPECT_FALSE(IsWindow(HWND()));
    EXPECT_FALSE(PostMessage(nullptr, kData));
    DestroyWindow(second);
}

TEST(Window, DestroyFromItsOwnDestroyMessageHappensOnce) {
    int destroyMessages = 0;
    HWND window;
    window = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == WM_DESTROY) {
            ++destroyMessages;
            // A nested destroy during WM_DESTROY returns true without sending a second WM_DESTROY.
            EXPECT_TRUE(DestroyWindow(window));
        }
        return 0;
    });
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(destroyMessages, 1);
    EXPECT_FALSE(IsWindow(window));
}

TEST(Window, SendMessageRunsTheProcedureAndReturnsItsResult) {
    testing::LoopGuard guard;
    const auto uiThread = std::this_thread::get_id();
    HWND window = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == kDone) PostQuitMessage(0);
        if (m.message != kData) return 0;
        EXPECT_EQ(std::this_thread::get_id(), uiThread);
        // The return value reaches the sender: 20 * 2 + 2 = 42 here and 50 * 2 - 1 = 99 from the
        // worker.
        return static_cast<LRESULT>(m.wParam) * 2 + m.lParam;
    });
    EXPECT_EQ(SendMessage(window, kData, 20, 2), 42);

    LRESULT fromWorker = 0;
    std::thread worker([&] {
        fromWorker = SendMessage(window, kData, 50, -1);
        PostMessage(window, kDone);
    });
    RunMessageLoop();
    worker.join();
    EXPECT_EQ(fromWorker, 99);
    DestroyWindow(window);
}

TEST(Window, AnExceptionFromAPostedMessageDoesNotEndTheLoop) {
    testing::LoopGuard guard;
    int after = 0;
    HWND window = CreateWindow([&](Message& m) -> LRESULT {
        // The loop survives the throw and goes on to deliver kDone.
        if (m.message == kData) throw std::runtime_error("handler failed");
        if (m.message == kDone) {
            ++after;
            PostQuitMessage(0);
        }
        return 0;
    });
    PostMessage(window, kData);
    PostMessage(window, kDone);
    RunMessageLoop();
    EXPECT_EQ(after, 1);
    DestroyWindow(window);
}

// Painting waits below messages; a queue a peer keeps full must still let it in.
TEST(Window, AQueueThatNeverEmptiesLetsPaintingIn) {
    testing::LoopGuard guard;
    constexpr int kMessages = 60;
    int delivered = 0;
    int deliveredAtPaint = -1;
    HWND window = CreateWindow([&](Message& m) -> LRESULT {
        if (m.message == kData) {
            // Each message spins for 1 ms, so 60 messages keep the queue busy for about 60 ms.
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1);
            while (std::chrono::steady_clock::now() < until) {
            }
            if (++delivered == kMessages) PostQuitMessage(0);
        }
        return 0;
    });
    for (int i = 0; i < kMessages; ++i) PostMessage(window, kData);
    struct Paint {
        const int* delivered;
        int* deliveredAtPaint;
    } paint{&delivered, &deliveredAtPaint};
    GSource* painting = g_idle_source_new();
    // A larger GLib number means a lower priority, so this source ranks below the high idle level.
    g_source_set_priority(painting, G_PRIORITY_HIGH_IDLE + 20);
    g_source_set_callback(
        painting,
        [](gpointer data) -> gboolean {
            auto* p = static_cast<Paint*>(data);
            *p->deliveredAtPaint = *p->delivered;
            return G_SOURCE_REMOVE;
        },
        &paint, nullptr);
    g_source_attach(painting, nullptr);
    g_source_unref(painting);
    RunMessageLoop();
    EXPECT_EQ(delivered, kMessages);
    EXPECT_GE(deliveredAtPaint, 1);
    // Painting must come after at least one message and before half of them: 1 <= deliveredAtPaint
    // < 30.
    EXPECT_LT(deliveredAtPaint, kMessages / 2);
    DestroyWindow(window);
}

}  // namespace
}  // namespace win
