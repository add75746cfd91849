/*
 * Names the control "TextUI", answers the "Text" interface before its label base does, and wraps
 * text at word boundaries.
 */
#include "platform/uikit/TextUI.h"

namespace ui {

CTextUI::CTextUI() { m_textStyle = DT_WORDBREAK; }

std::wstring CTextUI::GetClass() const { return L"TextUI"; }

void* CTextUI::GetInterface(std::wstring_view name) {
    if (name == L"Text") return this;
    return CLabelUI::GetInterface(name);
}

}  // namespace ui
