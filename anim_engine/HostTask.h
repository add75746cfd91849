// Work that runs later on the host's thread, after the current message:
// WM_HOST_TASK carries the task as its payload.
#pragma once

#include <functional>

#include "platform/win/WindowTypes.h"

namespace pageant {

using HostTask = std::function<void()>;

// False (the task is dropped) when the host window is gone.
bool PostHostTask(win::HWND host, HostTask task);
// Runs the task a WM_HOST_TASK message carries, once; nothing for an empty one.
void RunHostTask(win::Message& msg);

}  // namespace pageant
