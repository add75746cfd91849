// Input that reaches the windows while their thread waits aside
// (win::RunAside) is kept and handed on, in the order it came, once the
// wait ends: a click or a key meanwhile is neither lost nor run in between.
#pragma once

namespace ui {

// Puts the kit's filter in front of GTK's event handling; once is enough.
void HoldInputWhileWaitingAside();

// How many input events wait for the end of the wait; any thread may ask.
int HeldInputCount();

}  // namespace ui
