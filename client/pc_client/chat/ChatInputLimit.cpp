#include "chat/ChatInputLimit.h"

#include <algorithm>

#include "core/AppEncode.h"
#include "platform/uikit/RichEditUI.h"

namespace {

// Line breaks and the other control characters: nothing a one-line chat text
// can show.
bool IsControl(wchar_t ch) { return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0); }

}  // namespace

// Works through the selection, not the whole text, so that the pictures of
// the emoticons are kept.
bool TidyChatInput(ui::CRichEditUI& input) {
    bool changed = false;
    const std::wstring text = input.GetText();
    for (int at = static_cast<int>(text.size()) - 1; at >= 0; --at) {
        if (!IsControl(text[at])) continue;
        input.SetSel(at, at + 1);
        input.ReplaceSel(L"");
        changed = true;
    }
    const int limit = input.GetLimitText();
    const int length = input.GetTextLength();
    if (limit > 0 && length > limit) {
        input.SetSel(limit, length);
        input.ReplaceSel(L"");
        changed = true;
    }
    if (changed) input.SetSel(input.GetTextLength(), input.GetTextLength());
    return changed;
}

bool TidyChatInputOnce(ui::CRichEditUI* input, bool& tidying) {
    if (tidying || !input) return false;
    tidying = true;
    TidyChatInput(*input);
    tidying = false;
    return true;
}

std::wstring InputCounterText(const CAppEncode* encode, const wchar_t* format, const ui::CRichEditUI& input) {
    const int left = std::max(0, input.GetLimitText() - input.GetTextLength());
    return encode ? encode->format(format, left) : std::wstring();
}
