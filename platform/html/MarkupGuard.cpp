/*
 * Checks markup against MarkupLimits and returns it unchanged, cut at a unit limit, or reduced to
 * its escaped text. Markup over maxBytes with a unit limit is never parsed: strippedText reads it
 * in one linear pass. Other markup is parsed by gumbo with an error cap. If it fits in bytes,
 * stays under the error count and passes withinLimits, cutOffset decides where to cut it. If not,
 * escapedText collects its text from the tree. The parse output is released once the result is
 * built.
 */
#include "platform/html/MarkupGuard.h"

#include <gumbo.h>

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>
#include <vector>

namespace html {
namespace {

constexpr size_t kNone = std::string_view::npos;

// Any style value containing "table" counts, e.g. "display:table-cell".
bool startsTable(const GumboElement& element) {
    if (element.tag == GUMBO_TAG_TABLE) return true;
    // A table made with style counts as well.
    GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
    return style && std::strstr(style->value, "table") != nullptr;
}

// Whitespace and CDATA nodes count as text.
bool isText(const GumboNode* node) {
    return node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA;
}

bool isElement(const GumboNode* node) { return node->type == GUMBO_NODE_ELEMENT || node->type == GUMBO_NODE_TEMPLATE; }

// Walks with an explicit stack, so deep input cannot exhaust this function's own stack. Depth is
// checked when a node is popped, so one child past the limit, text or element, is enough to fail.
bool withinLimits(const GumboNode* root, const MarkupLimits& limits) {
    struct Visit {
        const GumboNode* node;
        int depth;
        int tableDepth;
    };
    std::vector<Visit> pending{{root, 0, 0}};
    while (!pending.empty()) {
        Visit visit = pending.back();
        pending.pop_back();
        if (visit.depth > limits.maxDepth || visit.tableDepth > limits.maxTableDepth) return false;
        if (!isElement(visit.node)) continue;
        const GumboElement& element = visit.node->v.element;
        // Children of a table get one more level, so a table inside a table has depth 2.
        int tableDepth = visit.tableDepth + (startsTable(element) ? 1 : 0);
        for (unsigned i = 0; i < element.children.length; ++i)
            pending.push_back({static_cast<const GumboNode*>(element.children.data[i]), visit.depth + 1, tableDepth});
    }
    return true;
}

// Continuation bytes count as 1; the sequence is not validated.
size_t utf8Length(char lead) {
    const auto byte = static_cast<unsigned char>(lead);
    return byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
}

bool isReferenceChar(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '#';
}

// The bytes of the character reference that starts text ("&amp;", "&#38;", "&amp"), or 1
// when "&" starts none.
size_t referenceLength(std::string_view text) {
    size_t end = 1;
    while (end < text.size() && isReferenceChar(text[end])) ++end;
    // "&amp;" gives 5. "&amp" at the end gives 4. "& " gives 1. "&;" gives 2.
    return end < text.size() && text[end] == ';' ? end + 1 : end;
}

// Where the source must be cut so that what it shows keeps within maxUnits, or kNone.
// Nodes are counted in the order the source gives them, so every cut falls before a tag
// or on a character of text. The document's own html, head and body are not counted.
size_t cutOffset(const GumboNode* root, std::string_view source, size_t maxUnits) {
    struct Placed {
        size_t offset;
        const GumboNode* node;
    };
    std::vector<Placed> placed;
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (isText(node)) {
            const GumboStringPiece& raw = node->v.text.original_text;
            // Text whose original bytes do not lie within `source` has no offset in it and is not
            // counted.
            if (raw.data >= source.data() && raw.data + raw.length <= source.data() + source.size())
                placed.push_back({static_cast<size_t>(raw.data - source.data()), node});
            continue;
        }
        if (!isElement(node)) continue;
        const GumboTag tag = node->v.element.tag;
        if (tag != GUMBO_TAG_HTML && tag != GUMBO_TAG_HEAD && tag != GUMBO_TAG_BODY)
            placed.push_back({std::min<size_t>(node->v.element.start_pos.offset, source.size()), node});
        const GumboVector& children = node->v.element.children;
        // Children are pushed in reverse so they pop in tree order. The stable sort below then
        // keeps tree order for nodes that share an offset.
        for (unsigned i = children.length; i-- > 0;) pending.push_back(static_cast<const GumboNode*>(children.data[i]));
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.offset < b.offset; });
    size_t units = 0;
    for (const Placed& item : placed) {
        if (!isText(item.node)) {
            // Each element is one unit, so the cut falls just before its tag.
            if (++units > maxUnits) return item.offset;
            continue;
        }
        const std::string_view raw(item.node->v.text.original_text.data, item.node->v.text.original_text.length);
        // One unit per reference or UTF-8 character. With maxUnits 3 and text "a&amp;bc", a, &amp;
        // and b are counted, and the cut falls at 'c' (i = 7).
        for (size_t i = 0; i < raw.size(); i += raw[i] == '&' ? referenceLength(raw.substr(i)) : utf8Length(raw[i])) {
            if (++units > maxUnits) return item.offset + i;
        }
    }
    return kNone;
}

// Only these four characters are replaced; everything else, single quotes included, is copied.
void appendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
}

bool startsWithIgnoreCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only ASCII letters of `text` are lowered, so `prefix` must be given in lower case.
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

// Where the content of a script or style element that starts at `at` ends, or kNone.
size_t rawTextEnd(std::string_view markup, size_t at) {
    // `at` is the '<'. The name is matched as a prefix of what follows it. The result is the index
    // of the matching "</" or, when none follows, the end of the markup.
    for (std::string_view name : {"script", "style"}) {
        if (!startsWithIgnoreCase(markup.substr(at + 1), name)) continue;
        for (size_t close = markup.find("</", at); close != kNone; close = markup.find("</", close + 2)) {
            if (startsWithIgnoreCase(markup.substr(close + 2), name)) return close;
        }
        return markup.size();
    }
    return kNone;
}

// The text of markup too large to parse, escaped, in one pass: tags, comments, scripts
// and styles dropped, references kept as written. At most maxUnits characters; `cut`
// tells whether some were left out.
std::string strippedText(std::string_view markup, size_t maxUnits, bool& cut) {
    std::string out;
    size_t units = 0;
    for (size_t i = 0; i < markup.size();) {
        const char c = markup[i];
        const char next = i + 1 < markup.size() ? markup[i + 1] : '\0';
        // '<' followed by a letter, '/', '!' or '?' opens a tag; any other '<' is text and is
        // escaped.
        const bool tag = c == '<' && ((next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' ||
                                      next == '!' || next == '?');
        if (tag) {
            const size_t rawEnd = rawTextEnd(markup, i);
            // A script or style is skipped through the '>' after its closing tag, other tags
            // through their first '>'. An unterminated one ends the pass.
            const size_t close = markup.find('>', rawEnd == kNone ? i : rawEnd);
            i = close == kNone ? markup.size() : close + 1;
            continue;
        }
        // Checked only when another character remains, so trailing tags after the last allowed
        // character do not set `cut`.
        if (units == maxUnits) {
            cut = true;
            break;
        }
        ++units;
        const size_t length = c == '&' ? referenceLength(markup.substr(i)) : utf8Length(c);
        // A reference is kept as written; a lone '&' becomes "&amp;".
        if (c == '&' && length > 1)
            out.append(markup.substr(i, length));
        else
            appendEscaped(out, markup.substr(i, length));
        i += length;
    }
    return out;
}

// The text of the tree, escaped: at most maxUnits characters of it (0: all of it). `cut`
// tells whether some was left out.
std::string escapedText(const GumboNode* root, size_t maxUnits, bool& cut) {
    std::string out;
    size_t units = 0;
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (isText(node)) {
            // This is the decoded text, so escaping is needed before it is returned as markup.
            std::string_view text = node->v.text.text;
            if (maxUnits) {
                size_t taken = 0;
                // Takes whole characters until the limit. With maxUnits 2 and text "abc", taken is
                // 2, so "ab" is written and `cut` is set. Once the limit is reached, the next
                // non-empty text sets `cut` with nothing added.
                for (; taken < text.size() && units < maxUnits; ++units)
                    taken = std::min(text.size(), taken + utf8Length(text[taken]));
                if (taken < text.size()) {
                    appendEscaped(out, text.substr(0, taken));
                    cut = true;
                    return out;
                }
            }
            appendEscaped(out, text);
            continue;
        }
        if (!isElement(node)) continue;
        const GumboElement& element = node->v.element;
        // Script and style content is not shown text.
        if (element.tag == GUMBO_TAG_SCRIPT || element.tag == GUMBO_TAG_STYLE) continue;
        for (unsigned i = element.children.length; i-- > 0;)
            pending.push_back(static_cast<const GumboNode*>(element.children.data[i]));
    }
    return out;
}

}  // namespace

std::string guardMarkup(const std::string& markup, const MarkupLimits& limits) {
    const bool oversize = markup.size() > limits.maxBytes;
    bool cut = false;
    if (oversize && limits.maxUnits) {
        // Only what can be shown is kept, in time linear in the markup whatever it holds.
        std::string text = strippedText(markup, limits.maxUnits, cut);
        return cut ? text + kCutMark : text;
    }
    GumboOptions options = kGumboDefaultOptions;
    // The same count decides acceptance below with '<', so reaching the cap counts as too many
    // errors.
    options.max_errors = limits.maxParseErrors;
    GumboOutput* output = gumbo_parse_with_options(&options, markup.data(), markup.size());
    // With no parse output, the result is empty.
    if (!output) return {};
    const bool acceptable = !oversize && static_cast<int>(output->errors.length) < limits.maxParseErrors &&
                            withinLimits(output->root, limits);
    std::string result;
    if (acceptable) {
        // kNone here means nothing is cut, and the markup is returned whole.
        const size_t at = limits.maxUnits ? cutOffset(output->root, markup, limits.maxUnits) : kNone;
        result = at == kNone ? markup : markup.substr(0, at) + kCutMark;
    } else {
        result = escapedText(output->root, limits.maxUnits, cut);
        if (cut) result += kCutMark;
    }
    gumbo_destroy_output(&options, output);
    return result;
}

}  // namespace html
