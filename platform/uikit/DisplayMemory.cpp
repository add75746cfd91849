#include "platform/uikit/DisplayMemory.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

namespace ui {

void ReleaseDisplayUploadMemory() {
    GdkDisplay* display = gdk_display_get_default();
    // The pool belongs to cairo's X drawing; other displays keep none.
    if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) return;
    gdk_display_sync(display);
    GdkWindow* root = gdk_screen_get_root_window(gdk_display_get_default_screen(display));
    cairo_surface_destroy(gdk_window_create_similar_image_surface(root, CAIRO_FORMAT_ARGB32, 64, 64, 1));
}

}  // namespace ui
