// The length rule of the chat input windows' boxes: one line, at most the
// box's limit, and a counter of what may still be typed.
#pragma once

#include <string>

namespace ui {
class CRichEditUI;
}

class CAppEncode;

// Takes every line break and other control character out of the box and
// then drops characters from the end while it holds more than its limit.
// Emoticons stay where they are. True when the text changed.
bool TidyChatInput(ui::CRichEditUI& input);

// TidyChatInput for a box whose own changes report "textchanged" again:
// while `tidying` those reports find nothing to do. False when there is no
// box or a tidying is at work.
bool TidyChatInputOnce(ui::CRichEditUI* input, bool& tidying);

// `format` (one %d) with what the box's limit leaves, never below 0.
std::wstring InputCounterText(const CAppEncode* encode, const wchar_t* format, const ui::CRichEditUI& input);
