// Surfaces publish where their window is, so that other threads can follow
// it (see platform/win/ScreenRect.h). A surface records the rectangle before
// it tells the window that it moved, so a handler of WM_MOVE that hands the
// window to another thread hands over the new place.
#pragma once

#include "platform/uikit/UIBase.h"
#include "platform/uikit/WindowMessages.h"

namespace ui {

void RecordScreenRect(HWND hwnd, const Rect& rc);

}  // namespace ui
