// Work that would hold a thread's windows still (a transfer over the
// network) runs on a thread of its own while the caller waits in a loop that
// keeps the windows painted and their timers running. The loop delivers no
// posted message and takes no input, so nothing the caller does not expect
// runs in between; what arrives meanwhile is delivered once the work is done.
#pragma once

#include <functional>

namespace win {

// Runs `work` and returns once it has ended. Called from within the calling
// thread's message loop, the work runs on a thread of its own while the
// caller waits in the loop described above; a modal loop opened meanwhile
// (by a timer, say) delivers everything, as modal loops do. Anywhere else
// the work runs on the calling thread.
void RunAside(const std::function<void()>& work);

// True while the calling thread's loop waits in RunAside (and no modal loop
// runs above the wait).
bool IsWaitingAside();

// The toolkit's part: called on the waiting thread with true when its loop
// starts holding input back and with false when it stops.
void SetInputHoldHandler(std::function<void(bool hold)> handler);

}  // namespace win
