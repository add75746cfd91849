// Handing work to one thread's loop from any thread.
#pragma once

#include <functional>

typedef struct _GMainContext GMainContext;

namespace win {

// The loop of the thread that made it (its thread-default GLib context,
// else the global default one, which RunMessageLoop runs).
class ThreadLoop {
public:
    ThreadLoop();
    ~ThreadLoop();
    ThreadLoop(const ThreadLoop& other);
    ThreadLoop& operator=(const ThreadLoop&) = delete;

    // Queues `task` to run once on that loop, never before Post returns;
    // safe from any thread. A task still queued when the loop's context
    // is freed is dropped.
    void Post(std::function<void()> task) const;

private:
    GMainContext* context_;
};

}  // namespace win
