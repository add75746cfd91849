// Character references in XML text: decoding what the files hold and encoding
// what the writers put in.
#pragma once

#include <string>
#include <string_view>

// Replaces every valid "&name;", "&#ddd;" and "&#xhh;" by its character; an
// invalid reference keeps its "&" as text.
std::wstring DecodeXmlReferences(std::wstring_view text);
void AppendDecodedXmlReferences(std::wstring_view text, std::wstring& out);

// Element text: "<", "&" and ">" become references.
std::wstring EncodeXmlText(std::wstring_view text);
// Attribute values: also both quote characters.
std::wstring EncodeXmlAttribute(std::wstring_view text);
