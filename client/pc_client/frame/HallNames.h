// Reading the numbers that the hall's control names and user data carry.
#pragma once

#include <optional>
#include <string>

#include "controls/ControlNumbers.h"

namespace hallnames {

using controlnumbers::countFromPreset;
using controlnumbers::numberAfter;
using controlnumbers::wholeNumber;

// `text` as a value of an address's query: every byte of its UTF-8 form but
// letters, digits and "-._~" percent-encoded.
std::wstring queryValue(const std::wstring& text);

}  // namespace hallnames
