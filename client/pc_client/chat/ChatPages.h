// The page skeletons written into the chat panes when their documents are
// ready: the style sheet of the installation's html folder and the body that
// every appended line joins.
#pragma once

#include <string>

extern const wchar_t* const CHAT_PAGE_HTML;
extern const wchar_t* const HORN_PAGE_HTML;

// The skeleton of a pane (the horn pane's, or the chat panes' that the
// broadcast preview shares), with the html folder filled in; empty for a
// control that is no chat pane.
std::wstring ChatPageFor(const std::wstring& paneName, const std::wstring& htmlFolder);
