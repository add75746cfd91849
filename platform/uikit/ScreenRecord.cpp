/*
 * Hands a surface's rectangle to the window's recorded screen place, corner by corner.
 */
#include "platform/uikit/ScreenRecord.h"

#include "platform/win/ScreenRect.h"

namespace ui {

void RecordScreenRect(HWND hwnd, const Rect& rc) {
    win::SetWindowScreenRect(hwnd, {rc.left, rc.top, rc.right, rc.bottom});
}

}  // namespace ui
