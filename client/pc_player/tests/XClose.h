#pragma once

namespace SvgaLib::test {

// Asks an X11 window to close, as a window manager's close button does
// (WM_DELETE_WINDOW); false when the display cannot be opened.
bool SendWindowClose(unsigned long window);

}  // namespace SvgaLib::test
