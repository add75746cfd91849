// What a GTK window needs to show pixels with their own alpha: the screen's
// RGBA visual where the display composites, and otherwise a shape cut to the
// pixels that are drawn.
#pragma once

#include <cairo.h>
#include <gtk/gtk.h>

namespace layered {

// Makes the (not yet realised) top-level window paint its own background
// and take the RGBA visual when the display composites. True when the
// window's alpha then shows as it is.
bool UseAlphaVisual(GtkWidget* window);

// Cuts the window to the frame's pixels that are at least half opaque;
// false, leaving the window as it is, when the frame has none.
bool CutToDrawnPixels(GtkWidget* window, cairo_surface_t* frame);

}  // namespace layered
