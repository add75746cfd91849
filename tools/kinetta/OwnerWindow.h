// Where the window of the program that started Kinetta lies, so that the
// effect plays over it: the largest top-level window the process shows that
// takes the focus (the room window rather than a menu, a toast or the gift
// overlay). Its X windows are found by their _NET_WM_PID, as direct children
// of the root where no window manager runs, or inside a window manager's
// frames.
#pragma once

#include <gdk/gdk.h>
#include <sys/types.h>

#include <optional>

namespace kinetta {

// The window's area in screen coordinates; nothing when the process shows no
// such window, is init (the starter has ended and left Kinetta to it) or the
// display is not an X display. UI thread.
std::optional<GdkRectangle> OwnerWindowArea(GdkDisplay* display, pid_t owner);

}  // namespace kinetta
