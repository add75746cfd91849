// Runs work later on the calling thread's GLib main context (the UI
// thread's loop), after the current call has returned.
#pragma once

#include <functional>

void PostToUiThread(std::function<void()> work);
