#pragma once

#include <functional>
#include <string>

#include <cairo.h>
#include <gtk/gtk.h>

namespace layered {

// Whether the environment names a display (X11 or Wayland) to show windows on.
bool DisplayNamed();

// Connects GTK to the display; false when there is none. Call once, on the
// UI thread, before making windows.
bool OpenDisplay();

// A borderless window kept above the others, centred on the primary monitor,
// whose pixels come with their own alpha: it shows ARGB frames as they are,
// see-through where they are transparent (where the display composites).
// Use from the UI thread only.
class LayeredWindow {
public:
    LayeredWindow(const std::string& title, int width, int height);
    ~LayeredWindow();
    LayeredWindow(const LayeredWindow&) = delete;
    LayeredWindow& operator=(const LayeredWindow&) = delete;

    void show();
    // Shows a copy of frame (ARGB32, premultiplied) from the top-left corner.
    void present(cairo_surface_t* frame);
    // Called when the user or another program closes the window.
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

    GtkWidget* widget() const { return window_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    static gboolean onDraw(GtkWidget* widget, cairo_t* cr, gpointer self);
    static gboolean onDeleteEvent(GtkWidget* widget, GdkEvent* event, gpointer self);
    static void onDestroy(GtkWidget* widget, gpointer self);
    void notifyClosed();

    GtkWidget* window_ = nullptr;
    cairo_surface_t* front_ = nullptr;
    int width_;
    int height_;
    std::function<void()> closeHandler_;
};

// Where a window of the given size sits centred on a screen area.
struct Position {
    int x;
    int y;
};
Position CentredPosition(int areaX, int areaY, int areaWidth, int areaHeight, int width, int height);

}  // namespace layered
