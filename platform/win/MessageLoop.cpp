#include "platform/win/MessageLoop.h"

#include <algorithm>

#include "platform/win/WindowRegistry.h"

namespace win {
namespace {

using detail::LoopFrame;
using detail::Registry;
using detail::ThreadQueue;

// Runs one frame of the queue's loop stack until it is stopped; the registry
// lock is not held. The flag is checked under the lock after every iteration,
// so a stop requested from any thread, before or during the run, is seen.
void RunFrame(ThreadQueue& queue, LoopFrame& frame) {
    auto& registry = Registry::Instance();
    {
        std::lock_guard lock(registry.mutex);
        queue.loops.push_back(&frame);
    }
    for (;;) {
        {
            std::lock_guard lock(registry.mutex);
            if (frame.stopped) {
                queue.loops.erase(std::find(queue.loops.begin(), queue.loops.end(), &frame));
                return;
            }
        }
        g_main_context_iteration(queue.context, TRUE);
    }
}

void Stop(ThreadQueue& queue, LoopFrame& frame) {
    frame.stopped = true;
    g_main_context_wakeup(queue.context);
}

}  // namespace

int RunMessageLoop() {
    auto& registry = Registry::Instance();
    ThreadQueue* queue = nullptr;
    {
        std::lock_guard lock(registry.mutex);
        queue = &registry.CurrentThreadQueue();
        if (queue->quitPending) {
            queue->quitPending = false;
            return queue->quitCode;
        }
    }
    LoopFrame frame;
    RunFrame(*queue, frame);
    std::lock_guard lock(registry.mutex);
    queue->quitPending = false;
    return queue->quitCode;
}

void PostQuitMessage(int exitCode) {
    auto& registry = Registry::Instance();
    std::lock_guard lock(registry.mutex);
    ThreadQueue& queue = registry.CurrentThreadQueue();
    queue.quitPending = true;
    queue.quitCode = exitCode;
    for (LoopFrame* frame : queue.loops) Stop(queue, *frame);
}

LRESULT RunModalLoop(HWND hwnd) {
    auto& registry = Registry::Instance();
    ThreadQueue* queue = nullptr;
    {
        std::lock_guard lock(registry.mutex);
        const auto window = registry.Find(hwnd);
        if (!window || window->thread != std::this_thread::get_id()) return kModalAborted;
        if (window->pendingModalResult) {
            const LRESULT result = *window->pendingModalResult;
            window->pendingModalResult.reset();
            return result;
        }
        queue = window->queue;
        if (queue->quitPending) return kModalAborted;
    }
    // A box opened while the thread waits aside takes input and messages as
    // any modal loop does; the wait holds them back again once it closes.
    int held = 0;
    {
        std::lock_guard lock(registry.mutex);
        held = queue->held;
    }
    if (held > 0) detail::SetHeld(*queue, 0);
    LoopFrame frame;
    frame.modalWindow = hwnd.id();
    RunFrame(*queue, frame);
    if (held > 0) detail::SetHeld(*queue, held);
    return frame.ended ? frame.result : kModalAborted;
}

bool EndModal(HWND hwnd, LRESULT result) {
    auto& registry = Registry::Instance();
    std::lock_guard lock(registry.mutex);
    const auto window = registry.Find(hwnd);
    if (!window) return false;
    auto& loops = window->queue->loops;
    const auto frame = std::find_if(loops.rbegin(), loops.rend(), [&](const LoopFrame* candidate) {
        return candidate->modalWindow == hwnd.id() && !candidate->ended;
    });
    if (frame == loops.rend()) {
        window->pendingModalResult = result;
        return true;
    }
    (*frame)->ended = true;
    (*frame)->result = result;
    Stop(*window->queue, **frame);
    return true;
}

}  // namespace win
