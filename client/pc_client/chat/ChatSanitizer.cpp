#include "chat/ChatSanitizer.h"

#include "platform/win/TextCodec.h"

#include <gumbo.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Kept elements nested deeper than this are unwrapped (their text stays):
// the client never nests more than a handful, and deep trees only cost the
// layout engine.
constexpr int kMaxKeptDepth = 32;
constexpr int kMinFontSize = 6;
constexpr int kMaxFontSize = 36;
constexpr size_t kMaxRoomIdDigits = 9;
// The parser's time grows with the square of the nesting of formatting tags;
// content with more tags than any chat input makes, before or after the
// rewrite, is shown as plain text.
constexpr size_t kMaxTagOpenings = 2000;

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsDigits(std::string_view text, size_t maxLength) {
    return !text.empty() && text.size() <= maxLength &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view Trim(std::string_view text) {
    const char* blanks = " \t\r\n\f";
    size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x + 32 : x) == (y >= 'A' && y <= 'Z' ? y + 32 : y);
           });
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

// Characters that would not parse back as themselves when written raw: the
// controls but tab, line feed and carriage return, and the noncharacters.
bool IsReadBackOtherwise(char32_t c) {
    return (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F) ||
           (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// Text as the chat input escapes it, in well-formed UTF-8. Broken sequences
// (the parser leaves a stray byte for a reference whose number overflows)
// and the characters that would read back otherwise become U+FFFD, and a
// carriage return a line feed, so that the result parses back the same.
void AppendEscaped(std::string& out, std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) >= 0x80) {
            size_t end = i;
            while (end < text.size() && static_cast<unsigned char>(text[end]) >= 0x80) ++end;
            std::wstring run = win::Utf8ToWide(text.substr(i, end - i));
            for (wchar_t& w : run) {
                if (IsReadBackOtherwise(static_cast<char32_t>(w))) w = L'\uFFFD';
            }
            out += win::WideToUtf8(run);
            i = end;
            continue;
        }
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            case '\r':
                out += '\n';
                break;
            default:
                if (IsReadBackOtherwise(static_cast<char32_t>(c)))
                    out += kReplacement;
                else
                    out += c;
        }
        ++i;
    }
}

// Letters (any script), digits, blanks, "-" and "_": what font family names
// of the chat font are made of.
bool IsFontFamily(std::string_view family) {
    if (family.empty() || !win::IsValidUtf8(family)) return false;
    const std::wstring wide = win::Utf8ToWide(family);
    return std::all_of(wide.begin(), wide.end(), [](wchar_t c) {
        return c < 0x80 ? IsAsciiAlnum(static_cast<char>(c)) || c == L' ' || c == L'-' || c == L'_'
                        : !IsReadBackOtherwise(static_cast<char32_t>(c));
    });
}

// "#RRGGBB", upper-cased so that a second pass finds it unchanged.
bool ReadColor(std::string_view value, std::string& color) {
    if (value.size() != 7 || value[0] != '#') return false;
    std::string read = "#";
    for (char c : value.substr(1)) {
        if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 32);
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
        read += c;
    }
    color = read;
    return true;
}

bool ReadFontSize(std::string_view value, int& size) {
    if (value.size() < 3 || !EndsWithIgnoreCase(value, "pt")) return false;
    std::string_view digits = value.substr(0, value.size() - 2);
    if (!IsDigits(digits, 64)) return false;
    size_t significant = digits.find_first_not_of('0');
    digits = significant == std::string_view::npos ? std::string_view("0") : digits.substr(significant);
    int parsed = digits.size() > 3 ? kMaxFontSize : std::stoi(std::string(digits));
    size = std::clamp(parsed, kMinFontSize, kMaxFontSize);
    return true;
}

// The font tag the chat input writes, rebuilt from the declarations of its
// style that are well formed; empty when none is.
std::string FontTag(const GumboElement& element) {
    const GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
    if (!style) return {};
    std::string family;
    std::string color;
    int size = 0;
    std::string_view rest = style->value;
    while (!rest.empty()) {
        size_t end = rest.find(';');
        std::string_view declaration = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) continue;
        std::string_view name = Trim(declaration.substr(0, colon));
        std::string_view value = Trim(declaration.substr(colon + 1));
        if (EqualsIgnoreCase(name, "font-family") && IsFontFamily(value))
            family = value;
        else if (EqualsIgnoreCase(name, "font-size"))
            ReadFontSize(value, size);
        else if (EqualsIgnoreCase(name, "color"))
            ReadColor(value, color);
    }
    std::string declarations;
    if (!family.empty()) declarations += "font-family:" + family + ";";
    if (size != 0) declarations += "font-size:" + std::to_string(size) + "pt;";
    if (!color.empty()) declarations += "color:" + color + ";";
    if (declarations.empty()) return {};
    declarations.pop_back();
    return "<font style=\"" + declarations + "\">";
}

// A bare picture file name: no folder, no "..", a picture extension.
bool IsPictureName(std::string_view name) {
    if (name.empty() || name.front() == '.' || name.find("..") != std::string_view::npos) return false;
    if (!std::all_of(name.begin(), name.end(),
                     [](char c) { return IsAsciiAlnum(c) || c == '_' || c == '-' || c == '.'; }))
        return false;
    for (std::string_view extension : {".gif", ".png", ".jpg", ".jpeg", ".bmp"}) {
        if (EndsWithIgnoreCase(name, extension)) return true;
    }
    return false;
}

// An emoticon of the installation's emotion or word folder, as the chat input
// writes it.
std::string ImageTag(const GumboElement& element) {
    const GumboAttribute* src = gumbo_get_attribute(&element.attributes, "src");
    if (!src) return {};
    std::string_view value = src->value;
    for (std::string_view folder : {"{FACE}", "{EMOTION_PATH}"}) {
        if (value.substr(0, folder.size()) == folder && IsPictureName(value.substr(folder.size())))
            return "<img src='" + std::string(value) + "'/>";
    }
    return {};
}

std::string RoomLinkTag(const GumboElement& element) {
    const GumboAttribute* href = gumbo_get_attribute(&element.attributes, "href");
    constexpr std::string_view kScheme = "tryroom://";
    if (!href) return {};
    std::string_view value = href->value;
    if (value.substr(0, kScheme.size()) != kScheme || !IsDigits(value.substr(kScheme.size()), kMaxRoomIdDigits))
        return {};
    return "<a href=\"" + std::string(value) + "\">";
}

struct KeptTag {
    std::string open;
    const char* close = nullptr;
};

KeptTag KeepElement(const GumboElement& element, EChatMarkup kind, bool inLink) {
    if (element.tag_namespace != GUMBO_NAMESPACE_HTML) return {};
    switch (element.tag) {
        case GUMBO_TAG_B:
            return {"<b>", "</b>"};
        case GUMBO_TAG_I:
            return {"<i>", "</i>"};
        case GUMBO_TAG_U:
            return {"<u>", "</u>"};
        case GUMBO_TAG_FONT: {
            std::string open = FontTag(element);
            return {open, open.empty() ? nullptr : "</font>"};
        }
        case GUMBO_TAG_IMG:
            return {ImageTag(element), nullptr};
        case GUMBO_TAG_A: {
            // A link inside a link (as a template's content can hold) would
            // parse back as two.
            if (kind != EChatMarkup::Horn || inLink) return {};
            std::string open = RoomLinkTag(element);
            return {open, open.empty() ? nullptr : "</a>"};
        }
        default:
            return {};
    }
}

bool DropsContent(const GumboElement& element) {
    return element.tag == GUMBO_TAG_SCRIPT || element.tag == GUMBO_TAG_STYLE;
}

size_t TagOpenings(std::string_view html) { return static_cast<size_t>(std::count(html.begin(), html.end(), '<')); }

// Walks the tree without recursion: content may nest as deep as it likes.
std::string Serialize(const GumboNode* root, EChatMarkup kind) {
    struct Step {
        const GumboNode* node;  // null: write `close`
        const char* close;
        int depth;
        bool inLink;
    };
    std::string out;
    std::vector<Step> pending;
    const GumboVector& top = root->v.element.children;
    for (unsigned i = top.length; i-- > 0;)
        pending.push_back({static_cast<const GumboNode*>(top.data[i]), nullptr, 0, false});
    while (!pending.empty()) {
        Step step = pending.back();
        pending.pop_back();
        if (!step.node) {
            out += step.close;
            continue;
        }
        const GumboNode* node = step.node;
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
            AppendEscaped(out, node->v.text.text);
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) continue;
        const GumboElement& element = node->v.element;
        if (DropsContent(element)) continue;
        int depth = step.depth;
        bool inLink = step.inLink;
        KeptTag kept = step.depth < kMaxKeptDepth ? KeepElement(element, kind, inLink) : KeptTag{};
        if (!kept.open.empty()) {
            out += kept.open;
            ++depth;
            inLink = inLink || element.tag == GUMBO_TAG_A;
            if (kept.close) pending.push_back({nullptr, kept.close, 0, false});
        }
        if (element.tag == GUMBO_TAG_IMG) continue;
        for (unsigned i = element.children.length; i-- > 0;)
            pending.push_back({static_cast<const GumboNode*>(element.children.data[i]), nullptr, depth, inLink});
    }
    return out;
}

}  // namespace

std::string SanitizeChatHtml(std::string_view html, EChatMarkup kind) {
    if (html.empty()) return {};
    if (TagOpenings(html) <= kMaxTagOpenings) {
        GumboOptions options = kGumboDefaultOptions;
        options.fragment_context = GUMBO_TAG_BODY;
        options.max_errors = 0;
        GumboOutput* output = gumbo_parse_with_options(&options, html.data(), html.size());
        if (!output) return {};
        std::string result = Serialize(output->root, kind);
        gumbo_destroy_output(&options, output);
        // Formatting left open across blocks is reopened in each of them, so
        // a result can hold several times the tags of its source; past the
        // limit it would not come back the same.
        if (TagOpenings(result) <= kMaxTagOpenings) return result;
    }
    std::string text;
    AppendEscaped(text, html);
    return text;
}

std::wstring SanitizeChatHtml(const std::wstring& html, EChatMarkup kind) {
    return win::Utf8ToWide(SanitizeChatHtml(win::WideToUtf8(html), kind));
}
