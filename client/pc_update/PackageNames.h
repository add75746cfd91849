// Which entry names of an update package may be written into the
// installation: plain relative paths that stay inside it.
#pragma once

#include <string>
#include <string_view>

namespace update {

// True for a relative name made of '/'-separated segments, none of them
// empty, "." or "..", with no backslash, no drive letter ("C:") and no
// control character; a directory entry may end with one '/'.
bool IsSafeEntryName(std::string_view name);

// The name without its trailing '/': the path the entry takes in the
// installation.
std::string EntryPath(std::string_view name);

}  // namespace update
