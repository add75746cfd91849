// Names of the installed font families.
#pragma once

#include <string>
#include <vector>

namespace win {

// The family names of the installed outline fonts, sorted, each once. A
// family known by names in several languages (WenQuanYi Micro Hei and its
// Chinese names) is listed under each of them; every one of those names
// selects the family when text is drawn.
std::vector<std::wstring> FontFamilyNames();

}  // namespace win
