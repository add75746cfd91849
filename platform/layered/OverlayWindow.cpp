/*
 * Shows ARGB frames in a click-through, focus-less, keep-above window: present checks that the
 * frame has a visible pixel, cuts the window to DrawnRegion when there is no compositing, keeps a
 * reference to the frame in front_, then resizes, moves, maps and raises the window and queues a
 * draw. onDraw paints front_ with SOURCE so transparent pixels replace what was there. hide unmaps
 * the window and drops front_; present calls it for a frame with nothing to show.
 */
#include "OverlayWindow.h"

#include "AlphaVisual.h"

#include <cstdint>
#include <vector>

namespace layered {

namespace {

// A null, failed or non-image surface, or an image of any other format, fails the check, so both
// scans below read only 32-bit pixels.
bool IsArgbImage(cairo_surface_t* frame) {
    return frame && cairo_surface_status(frame) == CAIRO_STATUS_SUCCESS &&
           cairo_surface_get_type(frame) == CAIRO_SURFACE_TYPE_IMAGE &&
           cairo_image_surface_get_format(frame) == CAIRO_FORMAT_ARGB32;
}

}  // namespace

bool HasDrawnPixels(cairo_surface_t* frame) {
    if (!IsArgbImage(frame)) {
        return false;
    }
    // Flushed so that pending cairo drawing is in the data read below.
    cairo_surface_flush(frame);
    const unsigned char* data = cairo_image_surface_get_data(frame);
    const int width = cairo_image_surface_get_width(frame);
    const int height = cairo_image_surface_get_height(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < width; ++x) {
            // The top byte of a native-endian ARGB32 pixel is its alpha; any nonzero alpha counts.
            if (row[x] >> 24) {
                return true;
            }
        }
    }
    return false;
}

// One rectangle per run of opaque pixels in a row, handed over in one call:
// the region is built in a single pass instead of a union per run.
cairo_region_t* DrawnRegion(cairo_surface_t* frame) {
    std::vector<cairo_rectangle_int_t> runs;
    if (IsArgbImage(frame)) {
        cairo_surface_flush(frame);
        const unsigned char* data = cairo_image_surface_get_data(frame);
        const int width = cairo_image_surface_get_width(frame);
        const int height = cairo_image_surface_get_height(frame);
        const int stride = cairo_image_surface_get_stride(frame);
        for (int y = 0; y < height; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            int x = 0;
            while (x < width) {
                // Pixels with alpha below 0x80 are skipped, then a run lasts while alpha is at
                // least 0x80: alphas 0, 200, 255, 10, 128 in row 3 give runs {1, 3, 2, 1} and {4,
                // 3, 1, 1}.
                while (x < width && (row[x] >> 24) < 0x80) {
                    ++x;
                }
                const int start = x;
                while (x < width && (row[x] >> 24) >= 0x80) {
                    ++x;
                }
                if (x > start) {
                    runs.push_back({start, y, x - start, 1});
                }
            }
        }
    }
    // With no runs this is an empty region, which CutToDrawnPixels reports as nothing to show.
    return cairo_region_create_rectangles(runs.data(), static_cast<int>(runs.size()));
}

OverlayWindow::OverlayWindow(const std::string& title) {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    g_object_ref_sink(window_);
    GtkWindow* window = GTK_WINDOW(window_);
    gtk_window_set_title(window, title.c_str());
    gtk_window_set_decorated(window, FALSE);
    gtk_window_set_accept_focus(window, FALSE);
    gtk_window_set_focus_on_map(window, FALSE);
    gtk_window_set_skip_taskbar_hint(window, TRUE);
    gtk_window_set_skip_pager_hint(window, TRUE);
    gtk_window_set_type_hint(window, GDK_WINDOW_TYPE_HINT_UTILITY);
    gtk_window_set_keep_above(window, TRUE);
    perPixelAlpha_ = UseAlphaVisual(window_);
    // An empty input shape: every pointer event goes to the window below.
    cairo_region_t* noInput = cairo_region_create();
    gtk_widget_input_shape_combine_region(window_, noInput);
    cairo_region_destroy(noInput);

    g_signal_connect(window_, "draw", G_CALLBACK(onDraw), this);
}

OverlayWindow::~OverlayWindow() {
    g_signal_handlers_disconnect_by_data(window_, this);
    gtk_widget_destroy(window_);
    g_object_unref(window_);
    if (front_) {
        cairo_surface_destroy(front_);
    }
}

void OverlayWindow::present(cairo_surface_t* frame, int x, int y) {
    if (!HasDrawnPixels(frame)) {
        hide();
        return;
    }
    // Without compositing the shape is recut for every frame; a frame whose pixels are all less
    // than half opaque hides the window even though HasDrawnPixels found one.
    if (!perPixelAlpha_ && !CutToDrawnPixels(window_, frame)) {
        hide();
        return;
    }
    cairo_surface_t* previous = front_;
    // Referenced before the previous frame is released, so presenting the same surface twice keeps
    // it alive.
    front_ = cairo_surface_reference(frame);
    const int width = cairo_image_surface_get_width(frame);
    const int height = cairo_image_surface_get_height(frame);
    if (!previous || cairo_image_surface_get_width(previous) != width ||
        cairo_image_surface_get_height(previous) != height) {
        gtk_window_set_default_size(GTK_WINDOW(window_), width, height);
        gtk_window_resize(GTK_WINDOW(window_), width, height);
    }
    if (previous) {
        cairo_surface_destroy(previous);
    }
    // Compared before x_ and y_ update; with their initial (0, 0), a first frame at (0, 0) is not
    // moved but is still raised because previous is null.
    const bool moved = x != x_ || y != y_;
    x_ = x;
    y_ = y;
    gtk_window_move(GTK_WINDOW(window_), x, y);
    if (!isShown()) {
        gtk_widget_show(window_);
    }
    // Mapping or moving puts it back above a window raised meanwhile (the
    // window it floats over, where no window manager keeps it above).
    if (GdkWindow* gdkWindow = gtk_widget_get_window(window_); gdkWindow && (moved || !previous)) {
        gdk_window_raise(gdkWindow);
    }
    gtk_widget_queue_draw(window_);
}

bool OverlayWindow::isShown() const { return gtk_widget_get_visible(window_); }

void OverlayWindow::hide() {
    gtk_widget_hide(window_);
    if (front_) {
        cairo_surface_destroy(front_);
        front_ = nullptr;
    }
}

gboolean OverlayWindow::onDraw(GtkWidget*, cairo_t* cr, gpointer self) {
    auto* window = static_cast<OverlayWindow*>(self);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    if (window->front_) {
        cairo_set_source_surface(cr, window->front_, 0, 0);
    } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 0);
    }
    cairo_paint(cr);
    return TRUE;
}

}  // namespace layered
