/*
 * Compares two names character by character after lower-casing each, so names of different length
 * never match.
 */
#include "controls/ElementNames.h"

#include <algorithm>
#include <cwctype>

bool SameElementName(std::wstring_view tag, std::wstring_view name) {
    return std::ranges::equal(tag, name, [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); });
}
