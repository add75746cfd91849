// The desktop clipboard for the panes' copy commands.
#pragma once

#include <string>

// Puts text of the ANSI code page on the clipboard; nothing without a
// display.
void PutClipboardText(const std::string& ansi);
