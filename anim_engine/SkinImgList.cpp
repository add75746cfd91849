/*
 * Draws one frame, chosen by state, from either a single strip image or a list of separate frame
 * images. Attributes fill the list from semicolon-separated references or from the numbered files
 * of a folder, and a loaded list overrides the strip for size, state count and drawing. A mask,
 * when set, blanks every pixel whose mask alpha is zero before the frame is drawn.
 */
#include "anim_engine/SkinImgList.h"

#include <algorithm>
#include <string>

#include "platform/sui/Application.h"
#include "platform/sui/AttrValue.h"
#include "platform/sui/Log.h"

namespace pageant {

using sui::EqualsNoCase;

bool GSSkinImgList::IsClass(const std::wstring& name) const {
    return EqualsNoCase(name, L"gsimglist") || SSkinImgFrame::IsClass(name);
}

sui::HRESULT GSSkinImgList::SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) {
    auto* app = sui::SApplication::getSingletonPtr();
    if (EqualsNoCase(name, L"size-x")) {
        // Values are clamped into 0..kMaxSide; 0 means the frame size comes from dividing the
        // strip by its states.
        m_frameWidth = std::clamp(sui::StrToIntEx(value), 0, sui::kMaxSide);
        return sui::S_OK;
    }
    if (EqualsNoCase(name, L"size-y")) {
        m_frameHeight = std::clamp(sui::StrToIntEx(value), 0, sui::kMaxSide);
        return sui::S_OK;
    }
    if (EqualsNoCase(name, L"mask")) {
        auto mask = app ? app->LoadImage(value) : nullptr;
        // A mask that fails to load leaves the previous mask in place.
        if (!mask) return sui::E_FAIL;
        m_mask = mask;
        return sui::S_OK;
    }
    if (EqualsNoCase(name, L"imglist")) {
        m_frames.clear();
        for (const auto& ref : sui::Split(value, L';')) {
            std::wstring trimmed = sui::Trim(ref);
            // Empty references and those past kMaxListFrames are skipped, and references that do
            // not load are dropped without an error.
            if (trimmed.empty() || m_frames.size() >= kMaxListFrames) continue;
            if (auto image = app ? app->LoadImage(trimmed) : nullptr) m_frames.push_back(image);
        }
        return sui::S_OK;
    }
    if (EqualsNoCase(name, L"imgpath")) {
        loadFolder(value);
        return sui::S_OK;
    }
    if (EqualsNoCase(name, L"offset"))
        return sui::ParseFloatPair(value, m_offsetX, m_offsetY) ? sui::S_OK : sui::E_FAIL;
    return SSkinImgFrame::SetAttribute(name, value, mode);
}

void GSSkinImgList::loadFolder(const std::wstring& path) {
    m_frames.clear();
    auto* app = sui::SApplication::getSingletonPtr();
    std::wstring folder;
    if (!app || !app->ResolveInstallPath(path, folder)) {
        sui::LogLine(L"picture folder outside the installation refused: " + path);
        return;
    }
    // Reads 0.png, 1.png and onward; the first missing number ends the list, so 0.png, 1.png,
    // 3.png gives two frames.
    for (int i = 0; i < kMaxFolderFrames; ++i) {
        auto image = app->LoadImage(L"file:" + folder + L"/" + std::to_wstring(i) + L".png");
        if (!image) break;
        m_frames.push_back(image);
    }
}

int GSSkinImgList::GetStates() const {
    if (!m_frames.empty()) return static_cast<int>(m_frames.size());
    return SSkinImgFrame::GetStates();
}

sui::CSize GSSkinImgList::GetSkinSize() const {
    if (!m_frames.empty()) return sui::ImageSize(m_frames.front());
    sui::CSize size = sui::ImageSize(m_image);
    // With 3 states, a 300-wide horizontal strip and no size-x, each frame is 100 wide.
    int states = std::max(1, m_states);
    if (m_vertical)
        size.cy = m_frameHeight > 0 ? m_frameHeight : size.cy / states;
    else
        size.cx = m_frameWidth > 0 ? m_frameWidth : size.cx / states;
    return size;
}

void GSSkinImgList::Draw(cairo_t* cr, const sui::CRect& rc, int state, int alpha) {
    if (!m_image && m_frames.empty()) return;
    sui::CSize size = GetSkinSize();
    sui::CRect src{0, 0, size.cx, size.cy};
    sui::ImagePtr image = m_image;
    if (m_frames.empty()) {
        int states = std::max(1, m_states);
        sui::CSize strip = sui::ImageSize(m_image);
        // States out of range are clamped to the first or last frame.
        int k = std::clamp(state, 0, states - 1);
        if (m_vertical) {
            int dy = k * ((strip.cy - m_frameHeight) / states);
            src.top += dy;
            src.bottom += dy;
        } else {
            int dx = k * ((strip.cx - m_frameWidth) / states);
            src.left += dx;
            src.right += dx;
        }
    } else {
        // A state outside the list draws the first frame.
        size_t k = state >= 0 && static_cast<size_t>(state) < m_frames.size() ? static_cast<size_t>(state) : 0;
        image = m_frames[k];
    }
    if (m_mask) {
        // The mask works on a copy of the frame, over only the area both images share; the pixel
        // offset assumes 4 bytes per pixel.
        sui::CSize is = sui::ImageSize(image);
        sui::ImagePtr masked = sui::MakeImage(is.cx, is.cy);
        if (!masked) return;
        cairo_t* mc = cairo_create(masked.get());
        cairo_set_source_surface(mc, image.get(), 0, 0);
        cairo_paint(mc);
        cairo_destroy(mc);
        cairo_surface_flush(masked.get());
        sui::CSize ms = sui::ImageSize(m_mask);
        // Flushed so that any pending drawing is in the data read below.
        cairo_surface_flush(m_mask.get());
        unsigned char* out = cairo_image_surface_get_data(masked.get());
        const unsigned char* mask = cairo_image_surface_get_data(m_mask.get());
        int outStride = cairo_image_surface_get_stride(masked.get());
        int maskStride = cairo_image_surface_get_stride(m_mask.get());
        for (int y = 0; y < std::min(is.cy, ms.cy); ++y)
            for (int x = 0; x < std::min(is.cx, ms.cx); ++x)
                if (mask[y * maskStride + x * 4 + 3] == 0) {
                    auto* p = reinterpret_cast<std::uint32_t*>(out + y * outStride + x * 4);
                    *p = 0;
                }
        // Tells cairo that the pixels were changed directly.
        cairo_surface_mark_dirty(masked.get());
        m_masked = masked;
        sui::DrawImagePart(cr, masked.get(), src, rc, m_margins, m_tile, alpha);
        return;
    }
    sui::CSize is = sui::ImageSize(image);
    // Offsets shift the source only when tiling into a target smaller than the frame; an offset of
    // 0.5 on a 200-wide frame moves it 100 pixels.
    if (m_tile && (rc.Width() < is.cx || rc.Height() < is.cy) && (m_offsetX != 0 || m_offsetY != 0)) {
        int dx = static_cast<int>(m_offsetX * is.cx), dy = static_cast<int>(m_offsetY * is.cy);
        src = {src.left + dx, src.top + dy, src.right + dx, src.bottom + dy};
    }
    sui::DrawImagePart(cr, image.get(), src, rc, m_margins, m_tile, alpha);
}

}  // namespace pageant
