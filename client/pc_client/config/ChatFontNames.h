// The font faces offered in the chat font choice: the installed outline
// faces whose names are not plain ASCII (Chinese-named faces and the like),
// ascending, each once. Faces named only with ASCII letters, digits, '_',
// '-' and spaces are left out, as are vertical faces (names beginning '@').
#pragma once

#include <set>
#include <string>
#include <vector>

// Adds the face to the set when it belongs in the chat font choice. Always
// true, so that an enumeration runs to the end.
bool FontFaceFilterProc(const std::wstring& faceName, std::set<std::wstring>& names);

// Adds each of the faces that belongs in the chat font choice.
void FilterChatFontNames(const std::vector<std::wstring>& faceNames, std::set<std::wstring>& names);

// Adds the installed faces that belong in the chat font choice.
void LoadChatFontNames(std::set<std::wstring>& names);

// The face the installed settings name: WenQuanYi Micro Hei, which the
// client's dependencies install, by its Chinese name.
inline constexpr const wchar_t* kDefaultChatFace = L"文泉驿微米黑";

// The face to write chat in for a saved `face`: the face itself when it is
// one of the `installed` families; otherwise a face of the chat font choice
// `offered` (kDefaultChatFace when offered, else the first), so that Chinese
// text never falls to whatever face the machine substitutes; the face
// itself when nothing is offered.
std::wstring InstalledChatFace(const std::wstring& face, const std::vector<std::wstring>& installed,
                               const std::set<std::wstring>& offered);
