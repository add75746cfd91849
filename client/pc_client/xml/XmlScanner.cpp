/*
 * Cuts XML markup into tokens one at a time and picks apart the attributes inside one tag.
 * ScanXmlToken looks at the character after "<" and hands off to a scanner for start tags, end
 * tags, processing instructions or "<!" forms. Each of these returns a token with start and end
 * offsets; a failure comes back as an Error token whose code XmlScanErrorText turns into a
 * message. A caller walks a text by scanning again at each token's end. FindXmlAttribute, with
 * ReadAttributeValue, walks one tag's attributes and reports their offsets, and IsXmlWritableName
 * checks a name against the first-character and delimiter rules the scanner reads with.
 */
#include "xml/XmlScanner.h"

#include <algorithm>

namespace {

bool IsLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

XmlToken MakeToken(XmlTokenKind kind, size_t start, size_t end) {
    XmlToken token;
    token.kind = kind;
    token.start = start;
    token.end = end;
    return token;
}

// An Error token that runs to the end of the text; `kind` records what was being scanned, so the
// message can name it.
XmlToken Unterminated(XmlTokenKind kind, size_t start, size_t textLength) {
    XmlToken token = MakeToken(XmlTokenKind::Error, start, textLength);
    token.error = XmlScanError::Unterminated;
    token.unterminatedKind = kind;
    return token;
}

// A malformed "<..." runs to the next ">" or to just before the next "<".
XmlToken Malformed(std::wstring_view text, size_t start, XmlScanError error) {
    // A following "<" is left out of the token, so the next scan starts a fresh tag there; a ">"
    // is taken in. Example: "<#a>b" gives an error token covering "<#a>".
    size_t end = text.find_first_of(L"<>", start + 1);
    if (end == std::wstring_view::npos) {
        end = text.size();
    } else if (text[end] == L'>') {
        ++end;
    }
    XmlToken token = MakeToken(XmlTokenKind::Error, start, end);
    token.error = error;
    return token;
}

// A token that ends with a fixed closing sequence searched from `from`.
XmlToken Delimited(std::wstring_view text, size_t start, size_t from, std::wstring_view close, XmlTokenKind kind) {
    // A `from` past the end counts as not found.
    const size_t found = from <= text.size() ? text.find(close, from) : std::wstring_view::npos;
    if (found == std::wstring_view::npos) {
        return Unterminated(kind, start, text.size());
    }
    // The token includes the closing sequence.
    return MakeToken(kind, start, found + close.size());
}

XmlToken ScanText(std::wstring_view text, size_t offset) {
    // Runs between tags are mostly short line ends: one pass finds the end
    // and whether the run is blank.
    size_t end = offset;
    // Stays true only while every character is a space, tab, CR or LF. text[offset] is not "<"
    // here, so the run is never empty.
    bool blank = true;
    while (end < text.size() && text[end] != L'<') {
        blank = blank && IsXmlBlank(text[end]);
        ++end;
    }
    return MakeToken(blank ? XmlTokenKind::Whitespace : XmlTokenKind::Text, offset, end);
}

XmlToken ScanStartTag(std::wstring_view text, size_t offset) {
    // Offset just past the tag name; the attribute loop starts here.
    const size_t nameEnd = offset + 1 + XmlTagName(text, offset).size();
    // True from an "=" until the next non-blank character. Only a quote met in that state opens a
    // value, so a stray quote elsewhere counts as ordinary text.
    bool afterEquals = false;
    for (size_t i = nameEnd; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (c == L'>') {
            XmlToken token = MakeToken(XmlTokenKind::StartTag, offset, i + 1);
            // A "/" before ">" marks an empty tag only where it cannot end an unquoted value:
            // straight after the name ("<br/>"), after a blank ("<br />") or after a closing quote
            // ("<a x='1'/>"). In "<a x=1/>" the slash follows "1", so emptyTag stays false. Since
            // slash >= nameEnd > offset, text[slash - 1] is in range.
            if (i >= 1 && text[i - 1] == L'/' && i - 1 >= nameEnd) {
                const size_t slash = i - 1;
                const wchar_t before = text[slash - 1];
                token.emptyTag = slash == nameEnd || IsXmlBlank(before) || before == L'"' || before == L'\'';
            }
            return token;
        }
        if (c == L'=') {
            afterEquals = true;
        } else if ((c == L'"' || c == L'\'') && afterEquals) {
            // Jumps over the whole quoted value, so a ">" inside it does not end the tag; a quote
            // that is never closed makes the tag unterminated.
            const size_t close = text.find(c, i + 1);
            if (close == std::wstring_view::npos) {
                break;
            }
            i = close;
            afterEquals = false;
        } else if (!IsXmlBlank(c)) {
            afterEquals = false;
        }
    }
    return Unterminated(XmlTokenKind::StartTag, offset, text.size());
}

// "<!DOCTYPE" ends at the first ">" not closing a markup declaration nested in it.
XmlToken ScanDoctype(std::wstring_view text, size_t offset) {
    // Counts the "<" and ">" of an internal subset. Example: "<!DOCTYPE a [<!ELEMENT a ANY>]>"
    // raises the count at "<!ELEMENT", lowers it at that declaration's ">", and ends at the last
    // ">" with the count back at 0. Quotes are not taken into account here.
    int nested = 0;
    for (size_t i = offset + 2; i < text.size(); ++i) {
        if (text[i] == L'<') {
            ++nested;
        } else if (text[i] == L'>') {
            if (nested == 0) {
                return MakeToken(XmlTokenKind::Declaration, offset, i + 1);
            }
            --nested;
        }
    }
    return Unterminated(XmlTokenKind::Declaration, offset, text.size());
}

// "<!ELEMENT", "<!ATTLIST", "<!NOTATION" end at the first ">" outside quotes.
XmlToken ScanMarkupDeclaration(std::wstring_view text, size_t offset) {
    // The open quote character, or 0 outside quotes; a ">" inside a quoted literal does not end
    // the declaration.
    wchar_t quote = 0;
    for (size_t i = offset + 2; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (quote != 0) {
            if (c == quote) {
                quote = 0;
            }
        } else if (c == L'"' || c == L'\'') {
            quote = c;
        } else if (c == L'>') {
            return MakeToken(XmlTokenKind::Declaration, offset, i + 1);
        }
    }
    return Unterminated(XmlTokenKind::Declaration, offset, text.size());
}

XmlToken ScanBang(std::wstring_view text, size_t offset) {
    // Text cut short after "<!", "<!-" or "<![" is unterminated with no more specific kind, so its
    // message says just "tag".
    if (offset + 2 >= text.size()) {
        return Unterminated(XmlTokenKind::Error, offset, text.size());
    }
    const wchar_t c = text[offset + 2];
    if (c == L'-') {
        if (offset + 3 >= text.size()) {
            return Unterminated(XmlTokenKind::Error, offset, text.size());
        }
        if (text[offset + 3] != L'-') {
            return Malformed(text, offset, XmlScanError::BadCommentTag);
        }
        // The search for "-->" starts after "<!--", so the opening dashes cannot close the
        // comment: "<!-->" alone is unterminated.
        return Delimited(text, offset, offset + 4, L"-->", XmlTokenKind::Comment);
    }
    if (c == L'[') {
        if (offset + 3 >= text.size()) {
            return Unterminated(XmlTokenKind::Error, offset, text.size());
        }
        // Only the "C" after "<![" is checked; the token then runs to the first "]]>".
        if (text[offset + 3] != L'C') {
            return Malformed(text, offset, XmlScanError::BadBracketTag);
        }
        return Delimited(text, offset, offset + 3, L"]]>", XmlTokenKind::CData);
    }
    // Only the first letter is checked: any "<!D" is scanned as a doctype, and any "<!E", "<!A" or
    // "<!N" as a quote-aware declaration.
    if (c == L'D') {
        return ScanDoctype(text, offset);
    }
    if (c == L'E' || c == L'A' || c == L'N') {
        return ScanMarkupDeclaration(text, offset);
    }
    return Malformed(text, offset, XmlScanError::BadBangTag);
}

}  // namespace

bool IsXmlBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

bool IsXmlNameDelimiter(wchar_t c) {
    switch (c) {
        case L' ':
        case L'\t':
        case L'\r':
        case L'\n':
        case L'<':
        case L'>':
        case L'=':
        case L'\\':
        case L'/':
        case L'?':
        case L'!':
        case L'"':
        case L'\'':
        case L';':
            return true;
        default:
            return false;
    }
}

// Skips one "/" or "?" after "<", so end tags and processing instructions give their bare name.
// The name runs to the first delimiter and can be empty.
std::wstring_view XmlTagName(std::wstring_view text, size_t tagStart) {
    size_t begin = tagStart + 1;
    if (begin < text.size() && (text[begin] == L'/' || text[begin] == L'?')) {
        ++begin;
    }
    size_t end = begin;
    while (end < text.size() && !IsXmlNameDelimiter(text[end])) {
        ++end;
    }
    return text.substr(begin, end - begin);
}

// `offset` must index the text; any character other than "<" begins a text run.
XmlToken ScanXmlToken(std::wstring_view text, size_t offset) {
    if (text[offset] != L'<') {
        return ScanText(text, offset);
    }
    if (offset + 1 >= text.size()) {
        return Unterminated(XmlTokenKind::Error, offset, text.size());
    }
    const wchar_t c = text[offset + 1];
    // Any character above "`" counts as a name start, which takes in lower-case letters and all
    // non-ASCII characters; IsXmlWritableName uses the same test.
    if (IsLetter(c) || c == L':' || c == L'_' || c > L'`') {
        return ScanStartTag(text, offset);
    }
    if (c == L'/') {
        return Delimited(text, offset, offset + 2, L">", XmlTokenKind::EndTag);
    }
    if (c == L'?') {
        return Delimited(text, offset, offset + 2, L"?>", XmlTokenKind::ProcessingInstruction);
    }
    if (c == L'!') {
        return ScanBang(text, offset);
    }
    return Malformed(text, offset, XmlScanError::BadTagNameCharacter);
}

std::wstring XmlScanErrorText(const XmlToken& token, size_t base) {
    // Offset in the whole text: the token's own start plus `base`.
    const std::wstring offset = std::to_wstring(token.start + base);
    switch (token.error) {
        case XmlScanError::BadTagNameCharacter:
            return L"Incorrect tag name character at offset " + offset;
        case XmlScanError::BadBangTag:
            return L"Incorrect ! tag at offset " + offset;
        case XmlScanError::BadCommentTag:
            return L"Incorrect comment tag at offset " + offset;
        case XmlScanError::BadBracketTag:
            return L"Incorrect tag at offset " + offset;
        case XmlScanError::Unterminated:
            break;
        case XmlScanError::None:
            return std::wstring();
    }
    // Fallback for Unterminated tokens whose kind is Error, from input cut short after "<" or
    // "<!".
    const wchar_t* kind = L"tag";
    switch (token.unterminatedKind) {
        case XmlTokenKind::StartTag:
            kind = L"Element tag";
            break;
        case XmlTokenKind::EndTag:
            kind = L"Element end tag";
            break;
        case XmlTokenKind::CData:
            kind = L"CDATA Section";
            break;
        case XmlTokenKind::ProcessingInstruction:
            kind = L"Processing instruction";
            break;
        case XmlTokenKind::Comment:
            kind = L"Comment";
            break;
        case XmlTokenKind::Declaration:
            kind = L"Doctype";
            break;
        default:
            break;
    }
    return std::wstring(kind) + L" at offset " + offset + L" unterminated";
}

// Example: "item[2]" and "item=x" both search for "item".
std::wstring_view XmlSearchName(std::wstring_view given) {
    size_t end = 0;
    while (end < given.size()) {
        const wchar_t c = given[end];
        if (c == L' ' || c == L'=' || c == L'/' || c == L'[' || c == L']') {
            break;
        }
        ++end;
    }
    return given.substr(0, end);
}

namespace {

size_t SkipBlanks(std::wstring_view text, size_t pos) {
    while (pos < text.size() && IsXmlBlank(text[pos])) {
        ++pos;
    }
    return pos;
}

// Characters that end an attribute name; "?" also ends one, so the "?>" of a processing
// instruction stops the scan.
bool EndsAttributeName(wchar_t c) { return IsXmlBlank(c) || c == L'=' || c == L'/' || c == L'>' || c == L'?'; }

// Reads the "=value" part, if any, that follows the name ending at span.nameEnd.
void ReadAttributeValue(std::wstring_view tag, XmlAttributeSpan& span) {
    // Without "=", the span ends at the name and hasValue stays false.
    span.end = span.nameEnd;
    size_t pos = SkipBlanks(tag, span.nameEnd);
    if (pos >= tag.size() || tag[pos] != L'=') {
        return;
    }
    span.hasValue = true;
    pos = SkipBlanks(tag, pos + 1);
    // Quoted: the value lies between the quotes. If the closing quote is missing, the value runs
    // to the end of the tag text and end equals valueEnd.
    if (pos < tag.size() && (tag[pos] == L'"' || tag[pos] == L'\'')) {
        span.quoted = true;
        span.valueStart = pos + 1;
        const wchar_t quote = tag[pos];
        size_t close = pos + 1;
        while (close < tag.size() && tag[close] != quote) {
            ++close;
        }
        span.valueEnd = close;
        span.end = close < tag.size() ? close + 1 : close;
        return;
    }
    // Unquoted: the value runs to the next blank or ">", so in "x=1/>" the "/" belongs to the
    // value.
    span.valueStart = pos;
    while (pos < tag.size() && !IsXmlBlank(tag[pos]) && tag[pos] != L'>') {
        ++pos;
    }
    span.valueEnd = pos;
    span.end = pos;
}

}  // namespace

bool XmlNamesEqualIgnoringCase(std::wstring_view a, std::wstring_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        wchar_t x = a[i];
        wchar_t y = b[i];
        x = x >= L'A' && x <= L'Z' ? static_cast<wchar_t>(x - L'A' + L'a') : x;
        y = y >= L'A' && y <= L'Z' ? static_cast<wchar_t>(y - L'A' + L'a') : y;
        if (x != y) {
            return false;
        }
    }
    return true;
}

bool FindXmlAttribute(std::wstring_view tag, size_t from, std::wstring_view name, XmlAttributeSpan& found,
                      size_t* lastEnd, bool ignoreCase) {
    // Only the part of `name` before a blank, "=", "/", "[" or "]" is compared.
    const std::wstring_view wanted = XmlSearchName(name);
    size_t last = from;
    size_t pos = from;
    while (true) {
        pos = SkipBlanks(tag, pos);
        // A "/", ">" or "?" at an attribute start ends the scan, as does the end of the text.
        if (pos >= tag.size() || tag[pos] == L'/' || tag[pos] == L'>' || tag[pos] == L'?') {
            break;
        }
        XmlAttributeSpan span;
        span.nameStart = pos;
        while (pos < tag.size() && !EndsAttributeName(tag[pos])) {
            ++pos;
        }
        // Only an "=" can get here, because blanks were skipped and "/", ">" and "?" ended the
        // loop. max() still moves at least one character forward.
        if (pos == span.nameStart) {
            // A value without a name: step over it whole, quotes included.
            span.nameEnd = pos;
            ReadAttributeValue(tag, span);
            pos = std::max(span.end, pos + 1);
            last = pos;
            continue;
        }
        span.nameEnd = pos;
        ReadAttributeValue(tag, span);
        pos = span.end;
        // `last` follows the end of the latest attribute, named or not, and is reported only when
        // the search fails.
        last = span.end;
        const std::wstring_view spanName = tag.substr(span.nameStart, span.nameEnd - span.nameStart);
        if (ignoreCase ? XmlNamesEqualIgnoringCase(spanName, wanted) : spanName == wanted) {
            found = span;
            return true;
        }
    }
    if (lastEnd != nullptr) {
        *lastEnd = last;
    }
    return false;
}

bool IsXmlWritableName(std::wstring_view name) {
    if (name.empty()) {
        return false;
    }
    const wchar_t first = name[0];
    // Same first-character test that ScanXmlToken uses for start tags, so a written name is
    // scanned back as a tag.
    if (!(IsLetter(first) || first == L':' || first == L'_' || first > L'`')) {
        return false;
    }
    for (wchar_t c : name) {
        // "&" and NUL are rejected in addition to the scanner's delimiters.
        if (IsXmlNameDelimiter(c) || c == L'&' || c == 0) {
            return false;
        }
    }
    return true;
}
