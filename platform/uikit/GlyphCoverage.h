// Which characters the fonts installed on this machine cannot draw. Pango
// falls back through every installed font before it shows a character as a
// box, so a character counts as drawable when any font holds it.
#pragma once

#include <string>

namespace ui {

// The characters of `text` that no installed font draws, each once, in the
// order they first appear. Line breaks, tabs and other control characters
// draw nothing and are never listed.
std::wstring UndrawableCharacters(const std::wstring& text);

}  // namespace ui
