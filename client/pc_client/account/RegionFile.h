// The region file: countries, each with its provinces ("State"), each with
// its cities, by name in file order. Read afresh on every question, as the
// cascading combos ask; a missing or broken file, or one whose root is not
// "Location", answers nothing.
#pragma once

#include <string>
#include <vector>

class CRegionFile {
public:
    explicit CRegionFile(std::wstring path);

    std::vector<std::wstring> countries() const;
    // The provinces of the first country of that name.
    std::vector<std::wstring> provinces(const std::wstring& country) const;
    // The cities of the first province of that name in the first country of
    // that name.
    std::vector<std::wstring> cities(const std::wstring& country, const std::wstring& province) const;

private:
    std::wstring m_path;
};
