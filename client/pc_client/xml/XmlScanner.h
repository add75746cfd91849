// The markup scanner under the XML document: cuts one token at a time out of
// a wide text. It recognises just enough structure to index elements; text,
// comments, instructions and declarations are only skipped over.
#pragma once

#include <string>
#include <string_view>

enum class XmlTokenKind {
    Text,
    Whitespace,
    StartTag,
    EndTag,
    ProcessingInstruction,
    Comment,
    CData,
    Declaration,
    Error,
};

// Which error a token of kind Error carries.
enum class XmlScanError {
    None,
    BadTagNameCharacter,
    BadBangTag,
    BadCommentTag,
    BadBracketTag,
    Unterminated,
};

struct XmlToken {
    XmlTokenKind kind = XmlTokenKind::Text;
    size_t start = 0;
    size_t end = 0;         // one past the token's last character
    bool emptyTag = false;  // start tag closed by "/>"
    XmlScanError error = XmlScanError::None;
    XmlTokenKind unterminatedKind = XmlTokenKind::Error;  // what ran off the end
};

// The token that begins at `offset` (which must lie inside the text).
XmlToken ScanXmlToken(std::wstring_view text, size_t offset);

// The error message of an Error token; `base` is added to its offset so that a
// scan of a slice reports offsets in the whole text.
std::wstring XmlScanErrorText(const XmlToken& token, size_t base = 0);

// Characters that end an element or attribute name.
bool IsXmlNameDelimiter(wchar_t c);
bool IsXmlBlank(wchar_t c);

// The name of a start tag, end tag or processing instruction token beginning at
// `tagStart` ("<name", "</name", "<?name").
std::wstring_view XmlTagName(std::wstring_view text, size_t tagStart);

// A name given to a search may carry a blank, "=", "/", "[" or "]" and more
// after it; only what comes before counts.
std::wstring_view XmlSearchName(std::wstring_view given);

// Where one attribute lies in a start tag (offsets into the tag's text).
struct XmlAttributeSpan {
    size_t nameStart = 0;
    size_t nameEnd = 0;
    bool hasValue = false;  // written with "="
    bool quoted = false;
    size_t valueStart = 0;  // inside the quotes
    size_t valueEnd = 0;
    size_t end = 0;  // past the closing quote or the unquoted value
};

// Scans the attributes of `tag` (a start tag or processing instruction) from
// `from`, just past its name, and finds the first named `name`. When there is
// none, *lastEnd (if given) is the end of the last attribute, or `from`.
bool FindXmlAttribute(std::wstring_view tag, size_t from, std::wstring_view name, XmlAttributeSpan& found,
                      size_t* lastEnd = nullptr, bool ignoreCase = false);

// Equal without regard to the case of ASCII letters.
bool XmlNamesEqualIgnoringCase(std::wstring_view a, std::wstring_view b);

// True when the scanner would read `name` back whole as an element or
// attribute name, so that writing it cannot break the markup.
bool IsXmlWritableName(std::wstring_view name);
