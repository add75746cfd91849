/*
 * Connects GTK to the display and runs a borderless keep-above window that shows ARGB frames:
 * present copies each frame into the window's own front_ image and queues a redraw, and the draw
 * handler paints front_ with the SOURCE operator. show centres the window on the primary monitor,
 * or on the first monitor when none is primary. Both delete-event and destroy reach the close
 * handler through notifyClosed.
 */
#include "LayeredWindow.h"

#include <cstdlib>
#include <cstring>

namespace layered {
namespace {

bool variableSet(const char* name) {
    const char* value = std::getenv(name);
    // An empty value counts as unset.
    return value && *value;
}

GdkRectangle primaryMonitorArea(GtkWidget* window) {
    GdkRectangle area{0, 0, 0, 0};
    GdkDisplay* display = gtk_widget_get_display(window);
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    // With no monitor at all the area stays zero, so show places a 200x100 window at (-100, -50).
    if (!monitor && gdk_display_get_n_monitors(display) > 0) {
        monitor = gdk_display_get_monitor(display, 0);
    }
    if (monitor) {
        gdk_monitor_get_geometry(monitor, &area);
    }
    return area;
}

}  // namespace

bool DisplayNamed() { return variableSet("DISPLAY") || variableSet("WAYLAND_DISPLAY"); }

bool OpenDisplay() { return gtk_init_check(nullptr, nullptr); }

Position CentredPosition(int areaX, int areaY, int areaWidth, int areaHeight, int width, int height) {
    // Each half is rounded toward zero on its own: a 1920x1080 area at (0, 0) and a 301x200 window
    // give (960 - 150, 540 - 100) = (810, 440).
    return {areaX + areaWidth / 2 - width / 2, areaY + areaHeight / 2 - height / 2};
}

LayeredWindow::LayeredWindow(const std::string& title, int width, int height) : width_(width), height_(height) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    // Owns the floating reference, so window_ stays valid until the destructor's unref.
    g_object_ref_sink(window_);
    gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
    gtk_window_set_decorated(GTK_WINDOW(window_), FALSE);
    gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
    gtk_window_set_keep_above(GTK_WINDOW(window_), TRUE);
    gtk_widget_set_size_request(window_, width, height);
    gtk_widget_set_app_paintable(window_, TRUE);
    GdkVisual* rgba = gdk_screen_get_rgba_visual(gtk_widget_get_screen(window_));
    if (rgba) {
        gtk_widget_set_visual(window_, rgba);
    }
    g_signal_connect(window_, "draw", G_CALLBACK(onDraw), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(onDeleteEvent), this);
    g_signal_connect(window_, "destroy", G_CALLBACK(onDestroy), this);
}

LayeredWindow::~LayeredWindow() {
    // Handlers go first so that the destroy signal raised by gtk_widget_destroy does not call the
    // close handler from inside the destructor.
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
    g_object_unref(window_);
    if (front_) {
        cairo_surface_destroy(front_);
    }
}

void LayeredWindow::show() {
    const GdkRectangle area = primaryMonitorArea(window_);
    const Position position = CentredPosition(area.x, area.y, area.width, area.height, width_, height_);
    gtk_window_move(GTK_WINDOW(window_), position.x, position.y);
    gtk_widget_show(window_);
}

void LayeredWindow::present(cairo_surface_t* frame) {
    const int width = cairo_image_surface_get_width(frame);
    const int height = cairo_image_surface_get_height(frame);
    // front_ is remade only when the size changes, so frames of a steady size reuse one image.
    if (!front_ || cairo_image_surface_get_width(front_) != width || cairo_image_surface_get_height(front_) != height) {
        if (front_) {
            cairo_surface_destroy(front_);
        }
        front_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    // Flushing before reading and mark_dirty after writing keep cairo's view of both images in
    // step with the raw copy.
    cairo_surface_flush(frame);
    cairo_surface_flush(front_);
    const int stride = cairo_image_surface_get_stride(frame);
    if (stride == cairo_image_surface_get_stride(front_)) {
        std::memcpy(cairo_image_surface_get_data(front_), cairo_image_surface_get_data(frame),
                    static_cast<size_t>(stride) * height);
    }
    cairo_surface_mark_dirty(front_);
    gtk_widget_queue_draw(window_);
}

gboolean LayeredWindow::onDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* window = static_cast<LayeredWindow*>(self);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (window->front_) {
        cairo_set_source_surface(cr, window->front_, 0, 0);
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
    }
    cairo_paint(cr);
    return TRUE;
}

gboolean LayeredWindow::onDeleteEvent(GtkWidget*, GdkEvent*, gpointer self) {
    static_cast<LayeredWindow*>(self)->notifyClosed();
    // Returning TRUE stops GTK's default handling, so the window is not destroyed; the close
    // handler decides what happens.
    return TRUE;
}

void LayeredWindow::onDestroy(GtkWidget*, gpointer self) { static_cast<LayeredWindow*>(self)->notifyClosed(); }

void LayeredWindow::notifyClosed() {
    if (closeHandler_) {
        closeHandler_();
    }
}

}  // namespace layered
