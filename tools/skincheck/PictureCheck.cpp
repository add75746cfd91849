/*
 * Checks named pictures against the files under the skin folder. checkDescription parses a picture
 * description and passes its file and source rectangle to checkPiece. checkPiece gets the
 * picture's size through sizeOf. It appends a problem line when the picture cannot be loaded or
 * when the piece crosses the picture's bounds.
 */
#include "tools/skincheck/PictureCheck.h"

#include <cairo.h>

#include "platform/uikit/AttributeParser.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/win/TextCodec.h"

namespace {

std::string Piece(const ui::Rect& rc) {
    return std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.right) + "," +
           std::to_string(rc.bottom);
}

}  // namespace

PictureCheck::PictureCheck(std::filesystem::path skinFolder) : m_skin(std::move(skinFolder)) {}

std::optional<ui::Size> PictureCheck::sizeOf(const std::wstring& file) {
    auto found = m_sizes.find(file);
    // Failures are cached as nullopt too, so each name is loaded at most once per PictureCheck.
    if (found != m_sizes.end()) return found->second;
    std::optional<ui::Size> size;
    const std::filesystem::path path = m_skin / win::WideToUtf8(file);
    // The surface is read only for its size and is destroyed at once.
    if (cairo_surface_t* image = ui::CRenderEngine::LoadImageFile(win::Utf8ToWide(path.string()))) {
        size = ui::Size{cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
        cairo_surface_destroy(image);
    }
    return m_sizes[file] = size;
}

void PictureCheck::checkDescription(const std::wstring& description, const std::string& where,
                                    std::vector<std::string>& problems) {
    const ui::ImageSpec spec = ui::ParseImage(description);
    if (spec.IsEmpty()) return;
    // A description without a source only checks that the picture is installed.
    checkPiece(spec.file, spec.hasSource ? spec.source : ui::Rect{}, where, problems);
}

void PictureCheck::checkPiece(const std::wstring& file, const ui::Rect& piece, const std::string& where,
                              std::vector<std::string>& problems) {
    const std::string name = win::WideToUtf8(file);
    const std::optional<ui::Size> size = sizeOf(file);
    if (!size) {
        problems.push_back(where + ": names the picture " + name + ", which is not installed");
        return;
    }
    if (piece.IsEmpty()) return;
    // The piece 4,2,24,10 of a 20x10 picture has right 24 > 20 and is reported as lying outside
    // its 20x10 pixels; a right edge equal to the width still fits.
    if (piece.left < 0 || piece.top < 0 || piece.right > size->cx || piece.bottom > size->cy)
        problems.push_back(where + ": the piece " + Piece(piece) + " of " + name + " lies outside its " +
                           std::to_string(size->cx) + "x" + std::to_string(size->cy) + " pixels");
}
