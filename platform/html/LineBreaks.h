#pragma once

#include <string>

namespace html {

// Where the layout engine may end a line (of a chat line or a page): at
// spaces and between any two Chinese ideographs, with no rule of its own for
// links or punctuation. This keeps a link's text whole, and keeps closing
// punctuation ("！", "，", ")" ...) with the ideograph before it so that it
// never starts a line: each is wrapped in an inline block, which the engine
// moves to the next line as one piece. Markup is otherwise left as it is,
// and so is the content of style, script, title and textarea elements.
std::string keepLineBreaksApart(const std::string& fragment);

// The element of those inline blocks: no page uses it, so what lies under a
// point can look past it.
inline constexpr const char* kKeptTogetherTag = "kept-together";

}  // namespace html
