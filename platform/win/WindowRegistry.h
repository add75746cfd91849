// Shared state of windows, message queues, timers and loops; internal to the
// window stand-in. Everything here is guarded by Registry::mutex, and no
// procedure or payload destructor runs while it is held.
#pragma once

#include <glib.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/win/ScreenRect.h"
#include "platform/win/WindowTypes.h"

namespace win::detail {

// A cross-thread SendMessage waits on this until the owner thread ran it.
class SendWaiter {
public:
    void Complete(LRESULT result);
    LRESULT Wait();

private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    LRESULT result_ = 0;
};

struct QueuedMessage {
    Message message;
    std::shared_ptr<SendWaiter> waiter;  // set for a cross-thread send
};

// One running RunMessageLoop (modalWindow 0) or RunModalLoop.
struct LoopFrame {
    std::uint64_t modalWindow = 0;
    bool stopped = false;
    bool ended = false;  // by EndModal, with `result`
    LRESULT result = 0;
};

// The message queue and loops of one thread (one GLib main context).
struct ThreadQueue {
    GMainContext* context = nullptr;
    std::deque<QueuedMessage> messages;
    bool dispatchScheduled = false;
    // Since when messages have been delivered without a break (empty queue or a yield).
    std::chrono::steady_clock::time_point busySince{};
    bool yieldScheduled = false;  // the next delivery waits below painting
    std::vector<LoopFrame*> loops;
    bool quitPending = false;
    int quitCode = 0;
    // Above 0 while the thread waits in RunAside: posted messages wait too.
    int held = 0;
};

struct TimerEntry {
    GSource* source = nullptr;
    std::uint64_t serial = 0;
};

struct WindowRecord {
    HWND handle;
    WindowProc proc;
    ThreadQueue* queue = nullptr;
    std::thread::id thread;
    bool destroyNotified = false;  // WM_DESTROY is being or was sent
    bool destroying = false;       // the handle is no longer valid
    std::unordered_map<std::uintptr_t, TimerEntry> timers;
    std::optional<LRESULT> pendingModalResult;
    std::optional<RECT> screenRect;  // where the surface last placed the window
};

struct Registry {
    static Registry& Instance();

    // A live window that is not being destroyed, or nullptr.
    std::shared_ptr<WindowRecord> Find(HWND hwnd) const;
    // The queue of the calling thread's main context (the thread-default one,
    // else the global default), made on first use.
    ThreadQueue& CurrentThreadQueue();
    // Makes sure the queue's context will run DispatchNext.
    void ScheduleDispatch(ThreadQueue& queue);

    std::mutex mutex;
    std::uint64_t lastWindowId = 0;
    std::uint64_t lastTimerSerial = 0;
    std::unordered_map<std::uint64_t, std::shared_ptr<WindowRecord>> windows;
    std::unordered_map<GMainContext*, std::unique_ptr<ThreadQueue>> queues;
};

// Runs a procedure from a loop: an exception that escapes it is reported on
// stderr and the loop goes on.
LRESULT CallFromLoop(WindowRecord& window, Message& message);

// Sets how many RunAside waits hold the queue's posted messages (and the
// toolkit's input) back; the registry lock must not be held.
void SetHeld(ThreadQueue& queue, int held);

}  // namespace win::detail
