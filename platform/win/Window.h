// Windows as message receivers, and posting and sending messages to them.
//
// A window belongs to the thread that creates it and to that thread's GLib
// main context (the thread-default context, else the global default one).
// Its procedure runs on that thread only: from the message loop for posted
// messages and timers, directly for SendMessage on the same thread.
#pragma once

#include "platform/win/WindowTypes.h"

#include <cstddef>

namespace win {

// Registers a window with its procedure and sends it WM_CREATE.
HWND CreateWindow(WindowProc proc);

// Sends WM_DESTROY, then invalidates the handle, stops the window's timers,
// ends modal loops running for it (they return kModalAborted unless already
// ended) and drops its queued messages, freeing their payloads. Call it on
// the window's thread. False for a handle that is not a live window.
bool DestroyWindow(HWND hwnd);

bool IsWindow(HWND hwnd);

// Queues a message for the window and returns at once; safe from any thread.
// Messages posted to windows of one thread are delivered in the order they
// were posted. False, with the payload freed, when the window is gone.
bool PostMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, Payload payload = {});

// How many messages wait in the queue of the window's thread (for every
// window of that thread); 0 when the window is gone. Safe from any thread.
std::size_t QueuedMessages(HWND hwnd);

// Runs the window's procedure and returns its result. From the window's own
// thread the call is direct; from another thread the message is queued and
// the caller blocks until the owner thread's loop has run it (so the owner
// thread must be running its loop, and must not itself be waiting in a
// SendMessage to the caller's windows). 0 when the window is gone, also when
// it is destroyed before a queued send ran.
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0, Payload payload = {});

}  // namespace win
