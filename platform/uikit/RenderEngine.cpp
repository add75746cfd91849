/*
 * Draws filled rectangles, borders and nine-piece stretched pictures with cairo, and decodes
 * picture files into premultiplied ARGB surfaces. Colours are 0xAARRGGBB and pass through the
 * window's colour substitutes before they become a cairo source. DrawImage fetches its pictures
 * through the paint manager's GetImage, while GIF sets are read from the skin zip, the resource
 * path or a plain path, each read capped at the GIF byte limit.
 */
#include "platform/uikit/RenderEngine.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include "platform/picture/GifImage.h"
#include "platform/uikit/ColorSubstitutes.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/SkinZip.h"
#include "platform/win/TextCodec.h"

namespace ui {

void CRenderEngine::SetSourceColor(cairo_t* cr, Color color) {
    // Substitution works on the whole ARGB value; its bytes are then split into cairo's 0..1
    // channels, so 0x80FF0000 becomes red at alpha 128/255.
    if (const ColorSubstitutes* substitutes = PaintedSubstitutes(cr)) color = SubstituteColor(*substitutes, color);
    cairo_set_source_rgba(cr, ((color >> 16) & 0xFF) / 255.0, ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0,
                          ((color >> 24) & 0xFF) / 255.0);
}

void CRenderEngine::DrawColor(cairo_t* cr, const Rect& rc, Color color) {
    // Fully transparent colours and empty rectangles draw nothing.
    if ((color >> 24) == 0 || rc.IsEmpty()) return;
    SetSourceColor(cr, color);
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    cairo_fill(cr);
}

void CRenderEngine::AddRoundRectPath(cairo_t* cr, const Rect& rc, Size round) {
    double w = rc.GetWidth();
    double h = rc.GetHeight();
    // Corner radii are half the round size, capped at half the rectangle so that opposite arcs at
    // most meet.
    double rx = std::min<double>(round.cx / 2.0, w / 2);
    double ry = std::min<double>(round.cy / 2.0, h / 2);
    if (rx <= 0 || ry <= 0) {
        cairo_rectangle(cr, rc.left, rc.top, w, h);
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, rc.left, rc.top);
    // Scaling by the radii turns each elliptical corner into an arc of a unit circle, and the
    // rectangle becomes sw by sh. A 100x40 rectangle with round 10x10 gives rx = ry = 5, sw = 20,
    // sh = 8 and arc centres at (19,1), (19,7), (1,7) and (1,1).
    cairo_scale(cr, rx, ry);
    double sw = w / rx;
    double sh = h / ry;
    cairo_new_sub_path(cr);
    cairo_arc(cr, sw - 1, 1, 1, -M_PI / 2, 0);
    cairo_arc(cr, sw - 1, sh - 1, 1, 0, M_PI / 2);
    cairo_arc(cr, 1, sh - 1, 1, M_PI / 2, M_PI);
    cairo_arc(cr, 1, 1, 1, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
    // Cairo keeps the path in device space, so restoring the transform keeps the rounded outline
    // that was just added.
    cairo_restore(cr);
}

void CRenderEngine::DrawBorder(cairo_t* cr, const Rect& rc, int size, Color color, Size round) {
    if (size <= 0 || (color >> 24) == 0 || rc.IsEmpty()) return;
    SetSourceColor(cr, color);
    cairo_set_line_width(cr, size);
    // A stroke straddles its path, so the path is moved in by half the line width and shrunk by
    // the whole width; for size 2 the line then covers exactly the outer two pixels of rc.
    double inset = size / 2.0;
    Rect inner = rc;
    cairo_save(cr);
    cairo_translate(cr, inset, inset);
    inner.right -= size;
    inner.bottom -= size;
    AddRoundRectPath(cr, inner, round);
    // The stroke comes after the restore, so the line width applies in the caller's transform
    // while the path keeps its inset.
    cairo_restore(cr);
    cairo_stroke(cr);
}

namespace {

// Every GIF read, from a file or from the skin zip, is capped at the GIF decoder's byte limit.
constexpr size_t kMaxGifFileSize = static_cast<size_t>(picture::GifLimits::kMaxFileBytes);

// The whole file; false when it cannot be read whole or is too large.
bool ReadWholeFile(const std::wstring& path, std::string& bytes) {
    // Opened at the end so that tellg gives the size; empty files and files over the limit are
    // refused before any byte is read.
    std::ifstream in(win::WideToUtf8(path), std::ios::binary | std::ios::ate);
    if (!in) return false;
    std::streamoff size = in.tellg();
    if (size <= 0 || static_cast<size_t>(size) > kMaxGifFileSize) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(bytes.data(), size));
}

bool IsGifFile(const std::wstring& path) {
    char magic[4] = {};
    std::ifstream in(win::WideToUtf8(path), std::ios::binary);
    // Only the first four bytes are checked, the signature that both GIF versions begin with.
    return in.read(magic, 4) && std::memcmp(magic, "GIF8", 4) == 0;
}

}  // namespace

std::unique_ptr<CGifImageSet> CRenderEngine::loadGifImageSet(const std::wstring& name, const std::wstring& type) {
    std::string bytes;
    // With a resource type the resource path and the skin zip are skipped, and only the plain file
    // name below is tried.
    if (type.empty()) {
        const std::wstring& zip = CPaintManagerUI::GetResourceZip();
        std::wstring error;
        // The zip's error text is not used; a failed read leaves the buffer empty and falls
        // through to the plain file.
        if (zip.empty())
            ReadWholeFile(CPaintManagerUI::GetResourcePath() + name, bytes);
        else
            SkinZip::readEntry(CPaintManagerUI::GetResourcePath() + zip, name, kMaxGifFileSize, bytes, error);
    }
    // Any source that left the buffer empty falls back to reading `name` as a path of its own.
    if (bytes.empty()) ReadWholeFile(name, bytes);
    if (bytes.empty()) return nullptr;
    auto set = std::make_unique<CGifImageSet>();
    set->loadFrames(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    // Bytes that decode to no frame count as a failed load.
    if (set->getFrameCount() <= 0) return nullptr;
    return set;
}

cairo_surface_t* CRenderEngine::LoadImageFile(const std::wstring& path) {
    // GIFs are recognised by their content rather than their extension, and go through the
    // program's own decoder instead of stb_image.
    if (IsGifFile(path)) {
        std::string bytes;
        if (!ReadWholeFile(path, bytes)) return nullptr;
        auto gif = picture::GifImage::decode(bytes, 1);
        // The frame gets an extra reference so that it outlives the decoded GIF holding it; the
        // caller owns the returned surface.
        return gif ? cairo_surface_reference(gif->frame(0)) : nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // Asking for 4 channels makes stb_image expand every format to tightly packed RGBA rows.
    unsigned char* pixels = stbi_load(win::WideToUtf8(path).c_str(), &width, &height, &channels, 4);
    if (!pixels) return nullptr;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        stbi_image_free(pixels);
        cairo_surface_destroy(surface);
        return nullptr;
    }
    // Cairo needs a flush before its pixel memory is written directly, and mark_dirty once the
    // writing is done.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Cairo rows lie stride bytes apart, which can exceed width * 4, while the RGBA source
        // rows are packed.
        auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
        const unsigned char* src = pixels + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            uint32_t a = src[x * 4 + 3];
            // Premultiplied alpha: a red of 200 at alpha 128 is stored as 200 * 128 / 255 = 100.
            uint32_t r = src[x * 4] * a / 255;
            uint32_t g = src[x * 4 + 1] * a / 255;
            uint32_t b = src[x * 4 + 2] * a / 255;
            // ARGB32 is one native-endian 32-bit word per pixel with alpha in the top byte.
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(surface);
    stbi_image_free(pixels);
    return surface;
}

namespace {

// Copies the source piece `src` of the picture into `dst`, scaled. The
// piece is cut out first, so that scaling samples its own pixels only: a
// stretched edge column or corner piece never blends in its neighbours.
void DrawPiece(cairo_t* cr, cairo_surface_t* image, double sx, double sy, double sw, double sh, double dx, double dy,
               double dw, double dh, double alpha) {
    // Pieces of zero or negative size are skipped, which also drops the middle pieces when the
    // corners overlap in a small target.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    cairo_surface_t* piece = cairo_surface_create_for_rectangle(image, sx, sy, sw, sh);
    cairo_save(cr);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_clip(cr);
    cairo_translate(cr, dx, dy);
    // Translating, then scaling, maps the piece's own 0..sw by 0..sh onto the destination box.
    cairo_scale(cr, dw / sw, dh / sh);
    cairo_set_source_surface(cr, piece, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    // PAD repeats the piece's edge pixels past its border, so bilinear sampling at the edge does
    // not fade into transparency.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(piece);
}

}  // namespace

bool CRenderEngine::DrawImage(cairo_t* cr, CPaintManagerUI* manager, const Rect& rc, const ImageSpec& spec) {
    // False only when there is nothing to draw from (an empty spec, no manager or no picture); an
    // empty destination after clipping still returns true.
    if (spec.IsEmpty() || !manager) return false;
    cairo_surface_t* image = manager->GetImage(spec.file);
    if (!image) return false;
    int iw = cairo_image_surface_get_width(image);
    int ih = cairo_image_surface_get_height(image);
    // The source rectangle is cut at the picture's right and bottom edges, and a source wholly
    // outside the picture is empty and draws nothing.
    Rect src = spec.hasSource ? spec.source : Rect{0, 0, iw, ih};
    src.right = std::min(src.right, iw);
    src.bottom = std::min(src.bottom, ih);
    if (src.IsEmpty()) return false;
    Rect dst = rc;
    if (spec.hasDest) {
        // dest is relative to rc's top-left corner and is cut at rc's right and bottom edges.
        dst = spec.dest.Offset(rc.left, rc.top);
        dst.right = std::min(dst.right, rc.right);
        dst.bottom = std::min(dst.bottom, rc.bottom);
    }
    if (dst.IsEmpty()) return true;
    // fade runs from 0 to 255 and becomes the paint alpha, with 255 fully opaque.
    double alpha = std::clamp(spec.fade, 0, 255) / 255.0;
    const Rect& c = spec.corner;
    // Corners larger than the target keep their size but never reach past
    // it.
    cairo_save(cr);
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    cairo_clip(cr);
    // The nine pieces: corners keep their size, edges stretch one way, the
    // middle both ways.
    double sxs[4] = {double(src.left), double(src.left + c.left), double(src.right - c.right), double(src.right)};
    double sys[4] = {double(src.top), double(src.top + c.top), double(src.bottom - c.bottom), double(src.bottom)};
    double dxs[4] = {double(dst.left), double(dst.left + c.left), double(dst.right - c.right), double(dst.right)};
    double dys[4] = {double(dst.top), double(dst.top + c.top), double(dst.bottom - c.bottom), double(dst.bottom)};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            // hole leaves the centre piece out, so only the frame is drawn.
            if (spec.hole && row == 1 && col == 1) continue;
            DrawPiece(cr, image, sxs[col], sys[row], sxs[col + 1] - sxs[col], sys[row + 1] - sys[row], dxs[col],
                      dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row], alpha);
        }
    }
    cairo_restore(cr);
    return true;
}

}  // namespace ui
