// The thread's message loop, nested modal loops and the quit message.
//
// Loops run the calling thread's GLib main context (the thread-default one,
// else the global default), so GTK events, posted messages and timers are
// all served by them.
#pragma once

#include "platform/win/WindowTypes.h"

namespace win {

// What RunModalLoop returns when its loop ended without EndModal.
inline constexpr LRESULT kModalAborted = -1;

// Runs the loop until PostQuitMessage and returns its exit code. A quit
// posted before the loop starts (for example while a modal loop ran) ends it
// at once.
int RunMessageLoop();

// Ends every loop of the calling thread: modal loops return kModalAborted and
// RunMessageLoop returns `exitCode`.
void PostQuitMessage(int exitCode);

// Runs a nested loop on the calling thread, which must own the window, until
// EndModal for the window, and returns the result given to EndModal. Returns
// kModalAborted when the window is destroyed first, when a quit is pending or
// arrives, or when the handle is not a live window of this thread. Modal
// loops nest; an outer one returns only after the inner ones have.
LRESULT RunModalLoop(HWND hwnd);

// Ends the innermost modal loop running for the window with `result`. When
// none runs yet, the next RunModalLoop for the window returns `result` at
// once. False for a handle that is not a live window.
bool EndModal(HWND hwnd, LRESULT result);

}  // namespace win
