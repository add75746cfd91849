/*
 * Keeps released cairo ARGB32 image surfaces in lists keyed by width and height, guarded by one
 * mutex. acquireCanvas reuses an idle surface of the same size, cleared to transparent, before it
 * makes a new one. The pool owns only idle canvases and destroys them when it is destroyed. A
 * canvas on loan belongs to the caller until releaseCanvas.
 */
#include "CanvasPool.h"

#include <cstring>

namespace SvgaLib {

CanvasPool::~CanvasPool() {
    for (auto& [size, canvases] : idle_) {
        for (cairo_surface_t* canvas : canvases) {
            cairo_surface_destroy(canvas);
        }
    }
}

// The lock covers only the lookup, and a new surface is created outside it. operator[] leaves an
// empty list behind for a size that had none.
cairo_surface_t* CanvasPool::acquireCanvas(int width, int height) {
    if (width <= 0 || height <= 0) {
        return nullptr;
    }
    {
        std::lock_guard lock(mutex_);
        auto& canvases = idle_[{width, height}];
        if (!canvases.empty()) {
            cairo_surface_t* canvas = canvases.back();
            canvases.pop_back();
            ClearCanvas(canvas);
            return canvas;
        }
    }
    // cairo returns a surface object in an error state when creation fails, so that object is
    // destroyed and null is returned.
    cairo_surface_t* canvas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(canvas) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(canvas);
        return nullptr;
    }
    return canvas;
}

void CanvasPool::releaseCanvas(cairo_surface_t* canvas) {
    if (!canvas) {
        return;
    }
    // The size is read from the surface itself, so the caller does not pass it.
    const Size size{cairo_image_surface_get_width(canvas), cairo_image_surface_get_height(canvas)};
    std::lock_guard lock(mutex_);
    idle_[size].push_back(canvas);
}

size_t CanvasPool::idleCount(int width, int height) const {
    std::lock_guard lock(mutex_);
    const auto found = idle_.find({width, height});
    return found == idle_.end() ? 0 : found->second.size();
}

void ClearCanvas(cairo_surface_t* canvas) {
    cairo_surface_flush(canvas);
    // Rows may be padded beyond width*4, so stride times height covers every byte. flush before
    // and mark_dirty after bracket the direct write to the pixels.
    const size_t bytes =
        static_cast<size_t>(cairo_image_surface_get_stride(canvas)) * cairo_image_surface_get_height(canvas);
    std::memset(cairo_image_surface_get_data(canvas), 0, bytes);
    cairo_surface_mark_dirty(canvas);
}

}  // namespace SvgaLib
