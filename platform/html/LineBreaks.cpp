/*
 * Rewrites an HTML fragment so that some runs of it are wrapped in inline-block kept-together
 * elements. The markup is scanned into text and tags. Text outside links goes to appendText, which
 * splits it into characters and short entities and wraps each ideograph together with the
 * line-start-forbidden marks after it. Inside a link, one block opens right after the <a> tag and
 * closes just before </a>, and the text between is copied as it is. Tags and comments are copied
 * unchanged, and so is the content of raw-text elements.
 */
#include "platform/html/LineBreaks.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace html {
namespace {

// Built during static initialisation from the header's tag name.
const std::string kOpen = std::string("<") + kKeptTogetherTag + " style=\"display:inline-block\">";
const std::string kClose = std::string("</") + kKeptTogetherTag + ">";

// Marks that must not begin a line.
constexpr std::u32string_view kNoLineStart = U"！？。，、；：）」』】》〉〕］｝”’…～・!?,.;:)]}%";

// The ideographs the engine sets one a word.
bool isIdeograph(char32_t ch) { return ch >= 0x4E00 && ch <= 0x9FFF; }

// One character of text: its bytes, and its code point (0 for an entity).
struct Unit {
    std::string_view bytes;
    // 0 marks an entity, so entities never count as ideographs or as marks.
    char32_t code = 0;
};

// Length from a UTF-8 lead byte. A continuation or invalid byte counts as 1, so the scan always
// advances.
size_t utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

std::vector<Unit> unitsOf(std::string_view text) {
    std::vector<Unit> units;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '&') {
            const size_t end = text.find(';', i);
            // An entity needs its ';' within 10 bytes, as in "&amp;" (end - i = 4). Otherwise the
            // '&' is one plain character.
            if (end != std::string_view::npos && end - i <= 10) {
                units.push_back({text.substr(i, end + 1 - i), 0});
                i = end + 1;
                continue;
            }
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // Clipped so that a sequence cut off at the end of the text never reads past it.
        const size_t length = std::min(utf8Length(lead), text.size() - i);
        // The mask drops the length prefix from the lead byte. For length 3 it is 0x7F >> 3 =
        // 0x0F, which keeps the lead's low 4 bits.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (size_t k = 1; k < length; ++k) code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        units.push_back({text.substr(i, length), code});
        i += length;
    }
    return units;
}

bool noLineStart(const Unit& unit) { return unit.code && kNoLineStart.find(unit.code) != std::u32string_view::npos; }

void appendText(std::string_view text, std::string& out) {
    const std::vector<Unit> units = unitsOf(text);
    for (size_t i = 0; i < units.size();) {
        size_t end = i + 1;
        // An ideograph takes every following mark with it. "中！？x" becomes one block "中！？" and then
        // a plain "x".
        if (isIdeograph(units[i].code)) {
            while (end < units.size() && noLineStart(units[end])) ++end;
        }
        // A lone unit needs no block.
        if (end > i + 1) out += kOpen;
        for (size_t k = i; k < end; ++k) out += units[k].bytes;
        if (end > i + 1) out += kClose;
        i = end;
    }
}

// The end of the tag or comment starting at `start` (one past its '>'), or
// npos when it never ends.
size_t tagEnd(std::string_view html, size_t start) {
    // Comments end only at "-->", because they may contain '>'.
    if (html.substr(start, 4) == "<!--") {
        const size_t end = html.find("-->", start + 4);
        return end == std::string_view::npos ? end : end + 3;
    }
    // A '>' inside a quoted attribute value does not end the tag.
    char quote = 0;
    for (size_t i = start + 1; i < html.size(); ++i) {
        const char ch = html[i];
        if (quote) {
            if (ch == quote) quote = 0;
        } else if (ch == '"' || ch == '\'') {
            quote = ch;
        } else if (ch == '>') {
            return i + 1;
        }
    }
    return std::string_view::npos;
}

// The name of the element a tag opens, lower case; empty for closing tags,
// comments and declarations.
std::string openedName(std::string_view tag) {
    std::string name;
    // Stops at the first non-alphanumeric byte, so "</p>" and "<!--" give an empty name.
    for (size_t i = 1; i < tag.size() && std::isalnum(static_cast<unsigned char>(tag[i])); ++i)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(tag[i])));
    return name;
}

// Elements whose content is not text to lay out: it is copied as it is.
bool holdsRawText(const std::string& name) {
    // Their content can hold '<' that is not markup, so it must not be split or wrapped.
    return name == "style" || name == "script" || name == "title" || name == "textarea";
}

// Where the raw content that starts at `from` ends: at its closing tag.
size_t rawTextEnd(std::string_view html, size_t from, const std::string& name) {
    // The substring starts at the '/', so openedName reads the name after "</". With no closing
    // tag, the rest of the fragment counts as raw.
    for (size_t at = html.find("</", from); at != std::string_view::npos; at = html.find("</", at + 2)) {
        if (openedName(html.substr(at + 1)) == name) return at;
    }
    return html.size();
}

enum class LinkTag { None, Opens, Closes };

// Matches "a" followed by '>' or whitespace, so "<abbr>" is None. A self-closing "<a .../>" is
// also None, since it holds no text.
LinkTag linkTag(std::string_view tag) {
    size_t i = 1;
    const bool closing = i < tag.size() && tag[i] == '/';
    if (closing) ++i;
    if (i >= tag.size() || std::tolower(static_cast<unsigned char>(tag[i])) != 'a') return LinkTag::None;
    const char after = i + 1 < tag.size() ? tag[i + 1] : '>';
    if (!(after == '>' || std::isspace(static_cast<unsigned char>(after)))) return LinkTag::None;
    if (closing) return LinkTag::Closes;
    return tag.size() >= 2 && tag[tag.size() - 2] == '/' ? LinkTag::None : LinkTag::Opens;
}

}  // namespace

std::string keepLineBreaksApart(const std::string& fragment) {
    const std::string_view html = fragment;
    std::string out;
    // The extra quarter leaves room for the added wrapper tags.
    out.reserve(html.size() + html.size() / 4);
    bool inLink = false;
    size_t i = 0;
    while (i < html.size()) {
        const size_t lt = html.find('<', i);
        const std::string_view text = html.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i);
        // A link's content already sits in one block, so it is not grouped again.
        if (inLink)
            out += text;
        else
            appendText(text, out);
        if (lt == std::string_view::npos) break;
        const size_t end = tagEnd(html, lt);
        // An unterminated tag: the rest of the input is copied as it is.
        if (end == std::string_view::npos) {
            out += html.substr(lt);
            break;
        }
        const std::string_view tag = html.substr(lt, end - lt);
        const LinkTag kind = linkTag(tag);
        // The block closes before </a>, so it stays inside the link element. A </a> outside a link
        // adds nothing.
        if (kind == LinkTag::Closes && inLink) {
            out += kClose;
            inLink = false;
        }
        out += tag;
        // A second <a> while already inside a link opens no further block.
        if (kind == LinkTag::Opens && !inLink) {
            out += kOpen;
            inLink = true;
        }
        i = end;
        // For raw-text elements, the content is copied up to its closing tag, which the next pass
        // handles as an ordinary tag.
        if (const std::string name = openedName(tag); holdsRawText(name)) {
            const size_t close = rawTextEnd(html, end, name);
            out += html.substr(end, close - end);
            i = close;
        }
    }
    // Closes the block when the fragment ends inside a link.
    if (inLink) out += kClose;
    return out;
}

}  // namespace html
