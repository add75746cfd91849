/*
 * Builds the blank page that each chat pane loads. Both skeletons are the same except for their
 * stylesheet. ChatPageFor picks a skeleton by the pane's name, returns an empty page for any other
 * name, and writes the HTML folder into the stylesheet's path.
 */
#include "chat/ChatPages.h"

#define CHAT_PAGE_SKELETON(styleSheet) \
    L"<HTML><HEAD>\r\n"                                                                                    \
    L"<meta http-equiv=Content-Type content=\"text/html\" charset=\"gb2312\">\r\n"                         \
    L"<link href=\"<{RESOURCE_HTML_PATH}>/" styleSheet L"\" rel=\"stylesheet\" type=\"text/css\" />\r\n" \
    L"</HEAD> \r\n"                                                                                        \
    L"<body style=\"BORDER-TOP-STYLE:none;BORDER-LEFT-STYLE:none;BORDER-BOTTOM-STYLE:none;"                \
    L"BORDER-RIGHT-STYLE:none;BACKGROUND-COLOR:#FFFFFF;LINE-HEIGHT:120%\" scroll=\"no\"></body> \r\n"     \
    L"</HTML>\r\n"

const wchar_t* const CHAT_PAGE_HTML = CHAT_PAGE_SKELETON(L"Mox_chat.css");
const wchar_t* const HORN_PAGE_HTML = CHAT_PAGE_SKELETON(L"Mox_horn.css");
#undef CHAT_PAGE_SKELETON

std::wstring ChatPageFor(const std::wstring& paneName, const std::wstring& htmlFolder) {
    std::wstring page;
    if (paneName == L"ie_min_horn_chat")
        page = HORN_PAGE_HTML;
    else if (paneName == L"ie_pubChat" || paneName == L"ie_priChat" || paneName == L"ie_vteChat" ||
             paneName == L"ie_myiChat" || paneName == L"ie_propChat" || paneName == L"ie_preview")
        page = CHAT_PAGE_HTML;
    else
        return {};
    // The skeleton joins folder and file with its own "/".
    std::wstring folder = htmlFolder;
    while (!folder.empty() && folder.back() == L'/') folder.pop_back();
    const std::wstring placeholder = L"<{RESOURCE_HTML_PATH}>";
    // The search resumes after the inserted folder, so a folder whose text contains the
    // placeholder is not replaced again.
    for (size_t at = page.find(placeholder); at != std::wstring::npos; at = page.find(placeholder, at + folder.size()))
        page.replace(at, placeholder.size(), folder);
    return page;
}
