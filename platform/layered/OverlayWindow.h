// A window that floats over the desktop and shows ARGB frames at given
// screen coordinates without ever taking part in input: pointer events pass
// through to the windows below, it never takes the focus, stays off the task
// bar and pager, and is kept above normal windows (the window it floats over
// included). Where the display composites, the frame's alpha shows as it is;
// elsewhere the window is cut to the frame's drawn pixels. While it has
// nothing to show it is hidden. It belongs to no other window, so it outlives
// whichever window was active when it was made. Use from the UI thread only,
// with the display open.
#pragma once

#include <string>

#include <cairo.h>
#include <gtk/gtk.h>

namespace layered {

// Whether some pixel of an ARGB32 image is not fully transparent.
bool HasDrawnPixels(cairo_surface_t* frame);

// The pixels of an ARGB32 image that are at least half opaque, as a region
// (what a window without compositing is cut to). The caller destroys it.
cairo_region_t* DrawnRegion(cairo_surface_t* frame);

class OverlayWindow {
public:
    explicit OverlayWindow(const std::string& title);
    ~OverlayWindow();
    OverlayWindow(const OverlayWindow&) = delete;
    OverlayWindow& operator=(const OverlayWindow&) = delete;

    // Shows the frame (ARGB32, premultiplied) with its top-left corner at
    // (x, y) on the screen, in the frame's size, above the other windows. A
    // null frame or one without a drawn pixel hides the window. The window
    // keeps a reference to the frame: draw into a new image afterwards.
    void present(cairo_surface_t* frame, int x, int y);

    bool isShown() const;
    GtkWidget* widget() const { return window_; }

private:
    static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
    void hide();

    GtkWidget* window_ = nullptr;
    cairo_surface_t* front_ = nullptr;
    bool perPixelAlpha_ = false;
    int x_ = 0;
    int y_ = 0;
};

}  // namespace layered
