/*
 * Turns marked-up control text into plain text plus styled spans in one left-to-right scan, and
 * escapes text so that it adds no markup. Open tags wait in a list until a matching close or the
 * end of the input ends them.
 */
#include "platform/uikit/InlineMarkup.h"

#include "platform/uikit/AttributeParser.h"

namespace ui {
namespace {

struct OpenSpan {
    MarkupSpan span;
    wchar_t tag;
};

// Closes the innermost open span with this tag; a close with no matching open tag is dropped, and
// a span that covers no text is not kept.
void CloseSpan(std::vector<OpenSpan>& open, std::vector<MarkupSpan>& done, wchar_t tag, size_t at) {
    for (size_t i = open.size(); i-- > 0;) {
        if (open[i].tag != tag) continue;
        MarkupSpan span = open[i].span;
        span.end = at;
        if (span.end > span.begin) done.push_back(span);
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

}  // namespace

ParsedMarkup ParseInlineMarkup(std::wstring_view source) {
    ParsedMarkup result;
    std::vector<OpenSpan> open;
    size_t i = 0;
    while (i < source.size()) {
        wchar_t c = source[i];
        // Checked first, so "{{b}" shows "{b}" as text.
        if (c == L'{' && i + 1 < source.size() && source[i + 1] == L'{') {
            result.text.push_back(c);
            i += 2;
            continue;
        }
        // A '{' with no later '}' is kept as text.
        size_t close = c == L'{' ? source.find(L'}', i) : std::wstring_view::npos;
        if (close == std::wstring_view::npos) {
            result.text.push_back(c);
            ++i;
            continue;
        }
        std::wstring_view body = source.substr(i + 1, close - i - 1);
        size_t at = result.text.size();
        // Example: "{c #FF0000}" gives name "c" and arg "#FF0000".
        bool closing = !body.empty() && body[0] == L'/';
        std::wstring_view name = closing ? body.substr(1) : body;
        std::wstring_view arg;
        if (size_t blank = name.find(L' '); blank != std::wstring_view::npos) {
            arg = name.substr(blank + 1);
            name = name.substr(0, blank);
        }
        bool known = name.size() == 1 && std::wstring_view(L"biucfan").find(name[0]) != std::wstring_view::npos;
        // For an unknown tag or "{/n}", only the '{' is kept, and scanning resumes right after it.
        if (!known || (name[0] == L'n' && closing)) {
            result.text.push_back(c);
            ++i;
            continue;
        }
        wchar_t tag = name[0];
        if (tag == L'n') {
            result.text.push_back(L'\n');
        } else if (closing) {
            CloseSpan(open, result.spans, tag, at);
        } else {
            MarkupSpan span;
            span.begin = at;
            switch (tag) {
                case L'b':
                    span.kind = MarkupSpan::Bold;
                    break;
                case L'i':
                    span.kind = MarkupSpan::Italic;
                    break;
                case L'u':
                    span.kind = MarkupSpan::Underline;
                    break;
                case L'c':
                    span.kind = MarkupSpan::Colour;
                    // Setting the top byte makes any colour opaque; an unparsable argument gives
                    // 0xFF000000.
                    span.color = (ParseColor(arg).value_or(0xFF000000u)) | 0xFF000000u;
                    break;
                case L'f':
                    span.kind = MarkupSpan::Font;
                    span.font = ParseInt(arg, -1);
                    break;
                // Only 'a' reaches here; with no argument, the url stays empty.
                default:
                    span.kind = MarkupSpan::Link;
                    span.url.assign(arg);
                    break;
            }
            open.push_back({span, tag});
        }
        i = close + 1;
    }
    // Unclosed spans run to the end of the text and are appended after the closed ones.
    for (OpenSpan& left : open) {
        left.span.end = result.text.size();
        if (left.span.end > left.span.begin) result.spans.push_back(left.span);
    }
    return result;
}

// Only '{' needs doubling, since only '{' opens a tag.
std::wstring EscapeInlineMarkup(std::wstring_view text) {
    std::wstring escaped;
    escaped.reserve(text.size());
    for (wchar_t c : text) {
        escaped.push_back(c);
        if (c == L'{') escaped.push_back(c);
    }
    return escaped;
}

}  // namespace ui
