/*
 * Maps the two Windows layered-window calls onto the kit's windows. One copies a region of the
 * caller's ARGB32 image into a new surface, moves the window to the destination rectangle and
 * gives it that surface as its pixels; the other sets a colour key for a window that paints
 * itself.
 */
#include "platform/uikit/LayeredUpdate.h"

#include "platform/uikit/ColorKey.h"
#include "platform/uikit/WindowWnd.h"

namespace ui {

bool UpdateLayeredWindow(HWND hwnd, Point dst, Size size, cairo_surface_t* source, Point sourcePt,
                         const BLENDFUNCTION& blend, uint32_t flags) {
    CWindowWnd* window = CWindowWnd::FromHandle(hwnd);
    if (!window || !window->IsLayered() || flags != ULW_ALPHA || blend.BlendOp != AC_SRC_OVER ||
        blend.AlphaFormat != AC_SRC_ALPHA || size.cx <= 0 || size.cy <= 0)
        return false;
    if (!source || cairo_surface_status(source) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(source) != CAIRO_FORMAT_ARGB32)
        return false;
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
    cairo_t* cr = cairo_create(image);
    // Offsetting by -sourcePt puts source pixel sourcePt at the new image's origin; for sourcePt
    // (10,5) the copy starts there.
    cairo_set_source_surface(cr, source, -sourcePt.x, -sourcePt.y);
    // SourceConstantAlpha 128 paints at about half strength, 255 at full.
    cairo_paint_with_alpha(cr, blend.SourceConstantAlpha / 255.0);
    cairo_destroy(cr);
    cairo_surface_flush(image);
    window->MoveWindow({dst.x, dst.y, dst.x + size.cx, dst.y + size.cy});
    window->SetLayeredImage(image);
    // Drops this function's reference once the window has been given the image.
    cairo_surface_destroy(image);
    return true;
}

bool SetLayeredWindowAttributes(HWND hwnd, uint32_t key, uint8_t alpha, uint32_t flags) {
    (void)alpha;
    CWindowWnd* window = CWindowWnd::FromHandle(hwnd);
    if (!window || !window->IsLayered() || flags != LWA_COLORKEY) return false;
    // Only the low 24 bits, the RGB of 0x00RRGGBB, are kept; the whole client area is then
    // repainted with the key.
    SetWindowColorKey(*window, key & 0x00FFFFFFu);
    window->InvalidateRect(window->GetClientRect());
    return true;
}

}  // namespace ui
