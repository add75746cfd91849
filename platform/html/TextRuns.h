#pragma once

#include <litehtml.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace html {

// A piece of a laid-out document's text where it is drawn: a word or a space
// of a text element, or a line break ("\n", with an empty box) where a <br> or
// a block ends. Joined in document order, the runs are the document's text.
struct TextRun {
    std::string text;  // UTF-8
    litehtml::position box;
    litehtml::uint_ptr font = 0;
};

// How wide a text is drawn in a font.
using TextMeasure = std::function<int(const std::string& text, litehtml::uint_ptr font)>;

// The byte offset, into the runs' joined text, of the character boundary
// nearest to a point (document coordinates): on the line the point is on, or
// the nearest line; before everything above the text, after it below.
size_t offsetAt(const std::vector<TextRun>& runs, int x, int y, const TextMeasure& measure);

// The boxes covering the characters from byte `from` up to byte `to` of the
// runs' joined text.
std::vector<litehtml::position> boxesBetween(const std::vector<TextRun>& runs, size_t from, size_t to,
                                             const TextMeasure& measure);

}  // namespace html
