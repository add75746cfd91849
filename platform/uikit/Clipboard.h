// The desktop's text clipboard and primary selection, for every copy the
// program makes. Without a display both live in the program, so that copy
// and paste between its controls still work.
#pragma once

#include <string>

namespace ui {

// Puts the text on the clipboard and leaves it there after the program
// ends.
bool SetClipboardText(const std::wstring& text);
// True when the clipboard offers text to paste.
bool ClipboardHasText();
// The clipboard's text; empty without text.
std::wstring GetClipboardText();

// The primary selection: the text the user selected last, pasted with the
// middle button.
void SetPrimaryText(const std::wstring& text);
std::wstring GetPrimaryText();

}  // namespace ui
