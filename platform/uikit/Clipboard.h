// The desktop's text clipboard, for every copy the program makes.
#pragma once

#include <string>

namespace ui {

// Puts the text on the clipboard and leaves it there after the program
// ends; false without a display, when nothing was copied.
bool SetClipboardText(const std::wstring& text);
// True when the clipboard offers text to paste.
bool ClipboardHasText();
// The clipboard's text; empty without a display or text.
std::wstring GetClipboardText();

}  // namespace ui
