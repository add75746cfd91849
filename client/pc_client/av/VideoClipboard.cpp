/*
 * Widens ANSI text and puts it on the clipboard.
 */
#include "av/VideoClipboard.h"

#include "platform/uikit/Clipboard.h"
#include "platform/win/TextCodec.h"

void PutClipboardText(const std::string& ansi) { ui::SetClipboardText(win::AnsiToWide(ansi)); }
