// Helpers for tests of real windows on the display: running the loop until a
// condition holds, driving the X server with xdotool, reading the screen, and
// a window that knows when it was drawn.
#pragma once

#include <cairo.h>
#include <gdk/gdk.h>
#include <glib.h>

#include <cstdint>

#include <string>
#include <vector>

#include "platform/uikit/tests/TestWindow.h"

namespace uitest {

// Runs the loop until `done` or the guard time is over (a guard against a
// hang, not a measured time).
template <typename Done>
bool PumpUntil(Done done) {
    gint64 giveUp = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
    while (!done() && g_get_monotonic_time() < giveUp) {
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
    }
    return done();
}

// Runs a program found on the path and returns what it printed; empty when
// it could not run.
inline std::string RunProgram(std::vector<std::string> argv) {
    std::vector<char*> args;
    for (std::string& arg : argv) args.push_back(arg.data());
    args.push_back(nullptr);
    gchar* out = nullptr;
    gint status = 0;
    GError* error = nullptr;
    if (!g_spawn_sync(nullptr, args.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, &out, nullptr, &status,
                      &error)) {
        g_clear_error(&error);
        return {};
    }
    std::string text = out ? out : "";
    g_free(out);
    return text;
}

// The colour the screen shows at a point, as 0xRRGGBB.
inline uint32_t ScreenColour(int x, int y) {
    GdkPixbuf* shot = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, 1, 1);
    if (!shot) return 0xFFFFFFFFu;
    const guchar* pixel = gdk_pixbuf_get_pixels(shot);
    const uint32_t colour = (uint32_t{pixel[0]} << 16) | (uint32_t{pixel[1]} << 8) | pixel[2];
    g_object_unref(shot);
    return colour;
}

// Knows when the display has drawn it, that is, when it is on screen.
class ShownWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    void PaintClient(cairo_t* cr, const ui::Rect& rc) override {
        painted = true;
        TestWindow::PaintClient(cr, rc);
    }
    bool painted = false;
};

}  // namespace uitest
