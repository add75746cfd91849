/*
 * Holds either a decoded GIF or a cairo PNG surface, chosen by file extension at load time. width,
 * height and draw ask whichever one is set, and nextFrame advances the GIF frame that draw shows.
 * reset frees both and runs at the start of each load and in the destructor, so a new load never
 * keeps the old picture.
 */
#include "controls/GdiplusAnimImage.h"

#include <cwctype>

#include "platform/picture/GifImage.h"
#include "platform/win/TextCodec.h"

CGdiplusAnimImage::CGdiplusAnimImage() = default;

CGdiplusAnimImage::~CGdiplusAnimImage() { reset(); }

bool CGdiplusAnimImage::checkExtension(const std::wstring& file) {
    if (file.empty()) return false;
    const std::size_t dot = file.rfind(L'.');
    // A name without a dot returns before touching m_isGif, which load has just reset to false, so
    // such files are read as PNG.
    if (dot == std::wstring::npos) return true;
    std::wstring extension = file.substr(dot + 1);
    for (wchar_t& c : extension) c = static_cast<wchar_t>(std::towlower(c));
    m_isGif = extension == L"gif";
    return true;
}

bool CGdiplusAnimImage::load(const std::wstring& file) {
    if (file.empty()) return false;
    reset();
    checkExtension(file);
    const std::string path = win::WideToUtf8(file);
    if (m_isGif) {
        m_gif = picture::GifImage::load(path);
        // A GIF that fails to decode still returns true, with no frames and no picture.
        m_frameCount = m_gif ? m_gif->frameCount() : 0;
        return true;
    }
    cairo_surface_t* still = cairo_image_surface_create_from_png(path.c_str());
    // cairo returns an error surface rather than null when it fails, so the status is checked and
    // the failed surface destroyed instead of kept.
    if (cairo_surface_status(still) == CAIRO_STATUS_SUCCESS) {
        m_still = still;
    } else {
        cairo_surface_destroy(still);
    }
    return true;
}

int CGdiplusAnimImage::width() const {
    if (m_gif) return m_gif->width();
    return m_still ? cairo_image_surface_get_width(m_still) : 0;
}

int CGdiplusAnimImage::height() const {
    if (m_gif) return m_gif->height();
    return m_still ? cairo_image_surface_get_height(m_still) : 0;
}

int CGdiplusAnimImage::draw(cairo_t* cr, double x, double y, double width, double height) const {
    if (!m_gif && !m_still) return -1;
    // A picture with an empty rectangle is not an error: nothing is drawn and 0 is returned.
    if (width <= 0 || height <= 0) return 0;
    if (m_gif) {
        m_gif->drawStretched(cr, m_frameIndex, x, y, width, height);
        return 0;
    }
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // Source pixels are scaled to the target: a 50x20 PNG drawn into 100x10 scales by 2 across and
    // 0.5 down.
    cairo_scale(cr, width / cairo_image_surface_get_width(m_still), height / cairo_image_surface_get_height(m_still));
    cairo_set_source_surface(cr, m_still, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return 0;
}

void CGdiplusAnimImage::nextFrame() {
    // With fewer than two frames the index stays at 0; otherwise it wraps, so frame 2 of 3 goes
    // back to 0.
    if (m_frameCount >= 2) m_frameIndex = (m_frameIndex + 1) % m_frameCount;
}

void CGdiplusAnimImage::reset() {
    m_gif.reset();
    if (m_still) cairo_surface_destroy(m_still);
    m_still = nullptr;
    m_isGif = false;
    m_frameIndex = 0;
    m_frameCount = 0;
}
