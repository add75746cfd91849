/*
 * Chooses how a GTK window shows per-pixel alpha: UseAlphaVisual takes the RGBA visual only when
 * the screen composites, and CutToDrawnPixels shapes a window to the region DrawnRegion builds
 * from a frame, for use otherwise.
 */
#include "AlphaVisual.h"

#include "OverlayWindow.h"

namespace layered {

bool UseAlphaVisual(GtkWidget* window) {
    gtk_widget_set_app_paintable(window, TRUE);
    GdkScreen* screen = gtk_widget_get_screen(window);
    GdkVisual* rgba = gdk_screen_get_rgba_visual(screen);
    const bool perPixelAlpha = rgba && gdk_screen_is_composited(screen);
    if (perPixelAlpha) {
        gtk_widget_set_visual(window, rgba);
    }
    return perPixelAlpha;
}

bool CutToDrawnPixels(GtkWidget* window, cairo_surface_t* frame) {
    cairo_region_t* drawn = DrawnRegion(frame);
    const bool empty = cairo_region_is_empty(drawn);
    if (!empty) {
        gtk_widget_shape_combine_region(window, drawn);
    }
    cairo_region_destroy(drawn);
    return !empty;
}

}  // namespace layered
