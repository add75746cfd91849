// Word boundaries of edit text, as the desktop's text fields find them
// (pango's, so that Chinese breaks between ideographs and Latin words at
// their ends): where Ctrl+Left and Ctrl+Right take the caret, and what a
// double click selects.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace ui {

// The end of the word at or after `from`; the text's end when none follows.
size_t NextWordEnd(const std::wstring& text, size_t from);
// The start of the word before `from`; 0 when none precedes.
size_t PreviousWordStart(const std::wstring& text, size_t from);
// The word around character `index`, or the run of blanks or of other
// characters between words there: [first, last).
std::pair<size_t, size_t> WordAround(const std::wstring& text, size_t index);

}  // namespace ui
