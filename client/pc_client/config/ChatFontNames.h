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
