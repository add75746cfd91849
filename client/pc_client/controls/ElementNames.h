// The windows' own layout element names, as their create callbacks match
// them: without regard to case, so that a layout may spell a name in any case.
#pragma once

#include <string_view>

bool SameElementName(std::wstring_view tag, std::wstring_view name);
