// Chat content arrives as HTML written by the sender's client and is shown in
// every other client's panes. Before it goes into a line it is parsed and
// rewritten from an allow-list of what the client itself writes: the font
// wrapper, bold, italic and underline, emoticon pictures of the installation
// and, in horns, the "tryroom://" link of the horn window. Script and style
// go with their content, other tags go but keep their text, every attribute
// outside the list goes, and whatever is kept is closed, so content cannot
// reach into the line's own markup. The result parses back to itself.
#pragma once

#include <string>
#include <string_view>

enum class EChatMarkup {
    Chat,  // chat lines and flower phrases
    Horn,  // horns: the horn window's room links are kept too
};

std::string SanitizeChatHtml(std::string_view html, EChatMarkup kind = EChatMarkup::Chat);
std::wstring SanitizeChatHtml(const std::wstring& html, EChatMarkup kind = EChatMarkup::Chat);
