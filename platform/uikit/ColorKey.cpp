/*
 * Keeps each window's key colour and alpha flag in a mutex-guarded map keyed by the window's
 * address. It also paints a window's client area through an off-screen ARGB image in which the
 * pixels exactly equal to the opaque key colour are cleared. One paint path composites that image
 * directly. The other also makes the image's drawn pixels the window's shape. Entries stay until
 * ForgetWindowColorKey erases them.
 */
#include "platform/uikit/ColorKey.h"

#include <cstddef>
#include <mutex>
#include <unordered_map>

#include "platform/layered/OverlayWindow.h"
#include "platform/uikit/WindowSurface.h"
#include "platform/uikit/WindowWnd.h"

namespace ui {
namespace {

// showsAlpha starts true, so a window given only a key reports that it shows alpha.
struct KeyState {
    std::optional<uint32_t> key;
    bool showsAlpha = true;
};

std::mutex& KeysMutex() {
    static std::mutex mutex;
    return mutex;
}

std::unordered_map<const CWindowWnd*, KeyState>& Keys() {
    static std::unordered_map<const CWindowWnd*, KeyState> keys;
    return keys;
}

}  // namespace

void SetWindowColorKey(const CWindowWnd& window, std::optional<uint32_t> rgb) {
    std::lock_guard lock(KeysMutex());
    // operator[] creates the entry with its defaults; setting nullopt keeps the entry but clears
    // the key.
    Keys()[&window].key = rgb;
}

std::optional<uint32_t> WindowColorKey(const CWindowWnd& window) {
    std::lock_guard lock(KeysMutex());
    const auto found = Keys().find(&window);
    return found == Keys().end() ? std::nullopt : found->second.key;
}

void SetWindowShowsAlpha(const CWindowWnd& window, bool shows) {
    std::lock_guard lock(KeysMutex());
    Keys()[&window].showsAlpha = shows;
}

bool WindowShowsAlpha(const CWindowWnd& window) {
    std::lock_guard lock(KeysMutex());
    const auto found = Keys().find(&window);
    // A window with no entry reports true.
    return found == Keys().end() || found->second.showsAlpha;
}

void ForgetWindowColorKey(const CWindowWnd& window) {
    std::lock_guard lock(KeysMutex());
    Keys().erase(&window);
}

namespace {

// The window's client area `rc` with the key colour's opaque pixels made
// transparent.
cairo_surface_t* KeyedImage(CWindowWnd& window, const Rect& rc, uint32_t rgb) {
    const int width = rc.GetWidth();
    const int height = rc.GetHeight();
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* own = cairo_create(image);
    // Shifts drawing so that the top-left corner of `rc` lands at the image's origin.
    cairo_translate(own, -rc.left, -rc.top);
    window.PaintClient(own, rc);
    cairo_destroy(own);
    // Flushed before the pixels are read directly, and marked dirty after they are changed.
    cairo_surface_flush(image);
    // In premultiplied ARGB32 a pixel with alpha 0xFF holds the plain colour, so only fully opaque
    // pixels can match: rgb 0x00FF00FF gives the key 0xFFFF00FF.
    const uint32_t key = 0xFF000000u | (rgb & 0x00FFFFFFu);
    unsigned char* data = cairo_image_surface_get_data(image);
    const int stride = cairo_image_surface_get_stride(image);
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by stride, which may exceed width × 4.
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            if (row[x] == key) row[x] = 0;
        }
    }
    cairo_surface_mark_dirty(image);
    return image;
}

// Replaces `rc` of `cr` with the image, which lies at `origin`.
void PaintImage(cairo_t* cr, cairo_surface_t* image, Point origin, const Rect& rc) {
    cairo_save(cr);
    // SOURCE replaces rather than blends, so cleared pixels make `cr` transparent instead of
    // leaving what lay beneath.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, image, origin.x, origin.y);
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void PaintKeyedClient(CWindowWnd& window, cairo_t* cr, const Rect& rc, uint32_t rgb) {
    // An empty or inverted rectangle paints nothing.
    if (rc.GetWidth() <= 0 || rc.GetHeight() <= 0) return;
    cairo_surface_t* image = KeyedImage(window, rc, rgb);
    PaintImage(cr, image, {rc.left, rc.top}, rc);
    cairo_surface_destroy(image);
}

void PaintCutToKey(CWindowWnd& window, cairo_t* cr, const Rect& rc, uint32_t rgb) {
    // The whole client area is rendered, not just `rc`, because the shape must cover the entire
    // window; only `rc` is then painted.
    const Rect client = window.GetClientRect();
    if (client.GetWidth() <= 0 || client.GetHeight() <= 0) return;
    cairo_surface_t* image = KeyedImage(window, client, rgb);
    if (IWindowSurface* surface = window.GetSurface()) {
        cairo_region_t* shape = layered::DrawnRegion(image);
        surface->SetShape(shape);
        cairo_region_destroy(shape);
    }
    PaintImage(cr, image, {client.left, client.top}, rc);
    cairo_surface_destroy(image);
}

}  // namespace ui
