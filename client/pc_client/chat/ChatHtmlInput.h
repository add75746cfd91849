// Saved chat texts back into an input box: the reverse of the input's HTML
// (escaped text, emoticons as <img src='{FACE}icon'/>), so that editing and
// saving again gives the same text instead of escaping it twice.
#pragma once

#include <string>

namespace ui {
class CRichEditUI;
}

class CAppConfig;
class CAppEncode;

// Replaces what the input holds with `html`: character references read
// back, emoticons of the catalogue as pictures, any other markup left out.
void PutChatHtml(ui::CRichEditUI& input, const std::wstring& html, CAppConfig* config, const CAppEncode* encode);

// The text of chat HTML for a one-line display: character references read
// back, markup (emoticons included) left out.
std::wstring ChatHtmlToPlain(const std::wstring& html);
