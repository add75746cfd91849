/*
 * Checks entry names of an update package and removes their trailing '/'.
 */
#include "PackageNames.h"

namespace update {

bool IsSafeEntryName(std::string_view name) {
    // Only one trailing '/' is dropped, so "a//" keeps "a/" and then fails on its empty last
    // segment.
    if (name.ends_with('/')) name.remove_suffix(1);
    if (name.empty() || name.front() == '/') return false;
    // Any name whose second character is ':' is refused, whatever its first character.
    if (name.size() >= 2 && name[1] == ':') return false;
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '\\') return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        // For "a/./b" the segments are "a", "." and "b", and "." fails.
        const std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? name.npos : slash - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

std::string EntryPath(std::string_view name) {
    if (name.ends_with('/')) name.remove_suffix(1);
    return std::string(name);
}

}  // namespace update
