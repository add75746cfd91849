// Loads every skin layout of an installation through the UI kit, as the
// client would, and reports each that does not parse or names an element
// nobody creates, every picture that a layout or the client's code names
// but the skin folder lacks (or a piece outside the picture), every text or
// tool tip in them with a character no installed font draws, and every
// shown control that the window's edge cuts (the layout laid out at the
// window's size).
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

class SkinCheck {
public:
    // `windowElements`: element names that the client's windows create
    // themselves; they are accepted as they are. `codeFolder`, when not
    // empty: the client's sources, whose named pictures are checked too.
    SkinCheck(std::filesystem::path installRoot, std::set<std::wstring> windowElements,
              std::filesystem::path codeFolder = {});

    // Every layout under skin/, with a line per failure in `problems`.
    // A missing skin folder holds nothing to check.
    int checkAll(std::vector<std::string>& problems) const;

private:
    std::filesystem::path m_root;
    std::set<std::wstring> m_windowElements;
    std::filesystem::path m_codeFolder;
};
