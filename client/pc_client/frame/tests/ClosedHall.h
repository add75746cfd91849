// Closing a hall ends the program: its last message posts the quit. Tests
// that close one take that quit, so that the loops of the tests after them
// in the same process do not end at once.
#pragma once

#include "platform/uikit/WindowWnd.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/MessageLoop.h"

namespace frametest {

inline void CloseHallAndTakeItsQuit(ui::CWindowWnd& hall) {
    hall.Close();
    uitest::Pump();
    win::PostQuitMessage(0);
    win::RunMessageLoop();
}

}  // namespace frametest
