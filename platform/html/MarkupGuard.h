#pragma once

#include <string>

namespace html {

// Limits on markup handed to the layout engine. Deep nesting exhausts its stack, nested
// tables make its layout time grow exponentially, and the parser keeps a copy of the open
// elements for every parse error, so markup from other people (chat lines, fetched pages)
// is checked first.
struct MarkupLimits {
    size_t maxBytes = 256u << 10;
    int maxDepth = 256;
    int maxTableDepth = 6;
    int maxParseErrors = 1000;
    // What the markup may show, counted in characters of text and elements (one each),
    // since the layout engine's time and memory grow with both. Past it the markup is cut
    // on a character or tag boundary and ends with kCutMark; markup over maxBytes is then
    // not parsed but read for its text in one pass. 0: no limit.
    size_t maxUnits = 0;
};

// Ends markup that was cut short.
inline constexpr const char* kCutMark = "\u2026";

// The markup as it is when it keeps within the limits; otherwise its text alone,
// escaped, so that what was said is still shown.
std::string guardMarkup(const std::string& markup, const MarkupLimits& limits = {});

}  // namespace html
