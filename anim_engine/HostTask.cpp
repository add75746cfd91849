/*
 * Carries a callable to the host window in a WM_HOST_TASK message's payload and runs it when the
 * message is handled; an empty task is refused.
 */
#include "anim_engine/HostTask.h"

#include "anim_engine/AnimIds.h"
#include "platform/win/Window.h"

namespace pageant {

bool PostHostTask(win::HWND host, HostTask task) {
    if (!host || !task) return false;
    return win::PostMessage(host, WM_HOST_TASK, 0, 0, win::Payload::Make<HostTask>(std::move(task)));
}

void RunHostTask(win::Message& msg) {
    auto task = msg.payload.Take<HostTask>();
    if (task && *task) (*task)();
}

}  // namespace pageant
