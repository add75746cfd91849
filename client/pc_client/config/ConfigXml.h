// Small pieces shared by the readers and writers of the configuration's XML
// files.
#pragma once

#include <string>
#include <string_view>

class CXmlDocument;

// The declaration that every configuration file written afresh begins with.
inline constexpr wchar_t kXmlDeclaration[] = L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";

// Decimal text to int as the settings files are read: leading blanks, an
// optional sign, then digits; anything else ends the number, no digits give
// 0, and values beyond int are clamped.
int TextToInt(std::wstring_view text);
int TextToInt(std::string_view text);

// A new document holding the declaration and an empty `rootName` element,
// positioned inside it so that addElem adds its children.
void StartConfigDocument(CXmlDocument& doc, std::wstring_view rootName = L"root");

// Loads a plain XML file and finds its "root": false when either fails.
bool LoadPlainRoot(const std::wstring& path, CXmlDocument& doc);
