/*
 * Decides which installed font faces the chat font choice offers and which face chat is written
 * in. Every face goes through FontFaceFilterProc, and the set keeps the survivors sorted and
 * unique.
 */
#include "config/ChatFontNames.h"

#include <algorithm>

#include "platform/win/FontNames.h"

namespace {

bool IsPlainAsciiName(const std::wstring& name) {
    return std::all_of(name.begin(), name.end(), [](wchar_t c) {
        return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'_' ||
               c == L'-' || c == L' ';
    });
}

}  // namespace

bool FontFaceFilterProc(const std::wstring& faceName, std::set<std::wstring>& names) {
    // The empty check comes first so that reading the first character is always in range.
    if (!faceName.empty() && faceName[0] != L'@' && !IsPlainAsciiName(faceName)) names.insert(faceName);
    return true;
}

void FilterChatFontNames(const std::vector<std::wstring>& faceNames, std::set<std::wstring>& names) {
    for (const std::wstring& face : faceNames) FontFaceFilterProc(face, names);
}

void LoadChatFontNames(std::set<std::wstring>& names) { FilterChatFontNames(win::FontFamilyNames(), names); }

std::wstring InstalledChatFace(const std::wstring& face, const std::vector<std::wstring>& installed,
                               const std::set<std::wstring>& offered) {
    if (offered.empty() || std::find(installed.begin(), installed.end(), face) != installed.end()) return face;
    // A saved face that is not installed falls back to the default face when it is offered;
    // otherwise it falls back to the set's smallest name.
    return offered.count(kDefaultChatFace) ? kDefaultChatFace : *offered.begin();
}
