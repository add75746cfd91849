#pragma once

#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <cairo.h>

namespace SvgaLib {

// Idle drawing canvases (ARGB32 image surfaces) kept by size, so that frames
// and clipped images stop allocating once playback runs. A canvas always
// comes out fully transparent, new or reused.
class CanvasPool {
public:
    CanvasPool() = default;
    CanvasPool(const CanvasPool&) = delete;
    CanvasPool& operator=(const CanvasPool&) = delete;
    ~CanvasPool();

    // A canvas of width x height owned by the caller until releaseCanvas;
    // null when the size is not positive or the surface cannot be made.
    cairo_surface_t* acquireCanvas(int width, int height);
    void releaseCanvas(cairo_surface_t* canvas);

    // Idle canvases of that size (for tests and diagnostics).
    size_t idleCount(int width, int height) const;

private:
    using Size = std::pair<int, int>;

    mutable std::mutex mutex_;
    std::map<Size, std::vector<cairo_surface_t*>> idle_;
};

// Clears a canvas to transparent.
void ClearCanvas(cairo_surface_t* canvas);

}  // namespace SvgaLib
