/*
 * Draws a head photo as an ellipse. setImage loads the picture file, and createBitmap copies it
 * into an owned ARGB32 surface in m_photo, which the destructor frees. PaintBkImage draws the
 * ellipse on a scratch canvas on every paint and scales that canvas to the control.
 */
#include "client/pc_client/controls/HeadPhotoUI.h"

#include <cmath>
#include <cstring>

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"

namespace ui {

CHeadPhotoUI::~CHeadPhotoUI() {
    if (m_photo) cairo_surface_destroy(m_photo);
}

void* CHeadPhotoUI::GetInterface(std::wstring_view name) {
    if (name == L"HeadPhoto") return this;
    return CControlUI::GetInterface(name);
}

void CHeadPhotoUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"bkimage")
        setImage(value);
    else
        CControlUI::SetAttribute(name, value);
}

void CHeadPhotoUI::setImage(const std::wstring& name) {
    // The background image name is recorded even when the file then fails to load.
    SetBkImage(name);
    std::wstring path = name;
    // Names not starting with '/' are taken relative to the kit's resource path.
    if (path.empty() || path[0] != L'/') path = CPaintManagerUI::GetResourcePath() + name;
    cairo_surface_t* loaded = name.empty() ? nullptr : CRenderEngine::LoadImageFile(path);
    if (!loaded) return;
    // m_photo is replaced only when the copy succeeds; the loaded surface is freed either way.
    if (cairo_surface_t* photo = createBitmap(loaded)) {
        if (m_photo) cairo_surface_destroy(m_photo);
        m_photo = photo;
        Invalidate();
    }
    cairo_surface_destroy(loaded);
}

// Accepts only ARGB32 image surfaces with a positive size; anything else gives null.
cairo_surface_t* CHeadPhotoUI::createBitmap(cairo_surface_t* picture) {
    if (!picture || cairo_surface_get_type(picture) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(picture) != CAIRO_FORMAT_ARGB32)
        return nullptr;
    const int width = cairo_image_surface_get_width(picture);
    const int height = cairo_image_surface_get_height(picture);
    if (width <= 0 || height <= 0) return nullptr;
    cairo_surface_t* copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    // Flushing before reading the raw data, and marking dirty after writing, keeps cairo's view of
    // both surfaces in step with the direct memory access.
    cairo_surface_flush(picture);
    cairo_surface_flush(copy);
    const int from = cairo_image_surface_get_stride(picture);
    const int to = cairo_image_surface_get_stride(copy);
    // Rows are copied one by one because the two strides may differ. Each row is width*4 bytes: 40
    // bytes for a 10-pixel-wide photo.
    for (int y = 0; y < height; ++y)
        std::memcpy(cairo_image_surface_get_data(copy) + static_cast<size_t>(y) * to,
                    cairo_image_surface_get_data(picture) + static_cast<size_t>(y) * from,
                    static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(copy);
    return copy;
}

void CHeadPhotoUI::PaintBkImage(cairo_t* cr) {
    if (!m_photo || m_rcItem.IsEmpty()) return;
    const int width = cairo_image_surface_get_width(m_photo);
    const int height = cairo_image_surface_get_height(m_photo);
    // The ellipse on a canvas one pixel wider on each side keeps its smooth
    // edge whole; the photo tiles from the canvas origin.
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width + 2, height + 2);
    cairo_t* paint = cairo_create(canvas);
    cairo_set_antialias(paint, CAIRO_ANTIALIAS_BEST);
    cairo_save(paint);
    // The ellipse has radii w/2 and h/2, centred in the padded canvas. The path survives
    // cairo_restore, but the scaling does not, so the photo source below is not scaled.
    cairo_translate(paint, 1 + width / 2.0, 1 + height / 2.0);
    cairo_scale(paint, width / 2.0, height / 2.0);
    cairo_arc(paint, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(paint);
    cairo_set_source_surface(paint, m_photo, 0, 0);
    // Repeat fills the one-pixel margin with wrapped photo pixels.
    cairo_pattern_set_extend(cairo_get_source(paint), CAIRO_EXTEND_REPEAT);
    cairo_fill(paint);
    cairo_destroy(paint);

    cairo_save(cr);
    cairo_rectangle(cr, m_rcItem.left, m_rcItem.top, m_rcItem.GetWidth(), m_rcItem.GetHeight());
    cairo_clip(cr);
    cairo_translate(cr, m_rcItem.left, m_rcItem.top);
    // The padded canvas is scaled to the control. Example: a 100x80 photo gives a 102x82 canvas;
    // in a 51x41 control both factors are 0.5.
    cairo_scale(cr, m_rcItem.GetWidth() / double(width + 2), m_rcItem.GetHeight() / double(height + 2));
    cairo_set_source_surface(cr, canvas, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(canvas);
}

}  // namespace ui
