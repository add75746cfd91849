// The kit's inline markup in control texts: {b}..{/b} bold, {i}..{/i} italic,
// {u}..{/u} underline, {c #RRGGBB}..{/c} colour (an alpha byte, as in
// "#00FF0000", is ignored: the text is drawn opaque), {f id}..{/f} a font of
// the window, {a url}..{/a} a link (the url may be left out), {n} a line
// break, {{ a brace. An unknown or unclosed brace is kept as text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/uikit/UIBase.h"

namespace ui {

struct MarkupSpan {
    enum Kind { Bold, Italic, Underline, Colour, Font, Link };
    Kind kind = Bold;
    size_t begin = 0;  // character offsets into the plain text
    size_t end = 0;
    Color color = 0;
    int font = -1;
    std::wstring url;
};

struct ParsedMarkup {
    std::wstring text;
    std::vector<MarkupSpan> spans;
};

ParsedMarkup ParseInlineMarkup(std::wstring_view source);

// `text` as markup that shows it as it is: its braces doubled, so that text
// from elsewhere inside a marked-up label adds no markup of its own.
std::wstring EscapeInlineMarkup(std::wstring_view text);

}  // namespace ui
