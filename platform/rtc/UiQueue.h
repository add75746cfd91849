// Work handed to the UI thread's GLib main context, run in the order it was
// posted. Events for handlers can be dropped (when the engine ends); result
// functions always run, once.
#pragma once

#include <functional>
#include <memory>

typedef struct _GMainContext GMainContext;

namespace rtc {

class UiQueue {
public:
    // Posts to the calling thread's context (the thread-default one, else
    // the global default).
    UiQueue();

    void postEvent(std::function<void()> work);
    void postResult(std::function<void()> work);
    void dropEvents();

    // A result function for the calling thread when no engine exists.
    static void PostToCallingThread(std::function<void()> work);

private:
    struct Inner;
    std::shared_ptr<Inner> m_inner;
};

}  // namespace rtc
