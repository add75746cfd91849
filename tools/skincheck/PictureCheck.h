// Whether a picture that a layout or the code names is installed under the
// skin folder, and whether the piece a description cuts from it lies inside
// the picture.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/UIBase.h"

class PictureCheck {
public:
    explicit PictureCheck(std::filesystem::path skinFolder);

    // A line in `problems` for a picture attribute (a bare name or a
    // "file='...' source='...'" description) that names a picture the skin
    // folder lacks or a piece outside it. `where` says who names it.
    void checkDescription(const std::wstring& description, const std::string& where,
                          std::vector<std::string>& problems);
    // The same for a picture name and, when not empty, a piece of it.
    void checkPiece(const std::wstring& file, const ui::Rect& piece, const std::string& where,
                    std::vector<std::string>& problems);

private:
    // The picture's width and height; nullopt when it is not there.
    std::optional<ui::Size> sizeOf(const std::wstring& file);

    std::filesystem::path m_skin;
    std::map<std::wstring, std::optional<ui::Size>> m_sizes;
};
