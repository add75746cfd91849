// Character references in XML text: decoding what the files hold and encoding
// what the writers put in.
#pragma once

#include <string>
#include <string_view>

// Replaces every valid "&name;", "&#ddd;" and "&#xhh;" by its character; an
// invalid reference keeps its "&" as text.
std::wstring DecodeXmlReferences(std::wstring_view text);
void AppendDecodedXmlReferences(std::wstring_view text, std::wstring& out);

// Element text: "<", "&" and ">" become references, and so do tab, line feed
// and carriage return. The text ends at its first NUL; other characters that
// XML 1.0 cannot hold are left out.
std::wstring EncodeXmlText(std::wstring_view text);
// Attribute values: also both quote characters.
std::wstring EncodeXmlAttribute(std::wstring_view text);
