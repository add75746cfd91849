// The shared memory that pictures reach the display through goes back once
// the drawing that needed it is over.
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/uikit/DisplayMemory.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/tests/DisplayDriver.h"

namespace ui {
namespace {

int SharedMemoryMappings() {
    std::ifstream maps("/proc/self/maps");
    int count = 0;
    for (std::string line; std::getline(maps, line);)
        if (line.find("/SYSV") != std::string::npos) ++count;
    return count;
}

struct Stretched {
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 600, 500);
    int draws = 0;
    ~Stretched() { cairo_surface_destroy(picture); }
};

// A piece of a picture drawn stretched, as skins are: cairo renders it on
// this side and sends it through shared memory.
gboolean DrawStretchedPiece(GtkWidget*, cairo_t* cr, gpointer data) {
    auto* stretched = static_cast<Stretched*>(data);
    cairo_surface_t* piece = cairo_surface_create_for_rectangle(stretched->picture, 0, 0, 500, 400);
    cairo_scale(cr, 1.5, 1.5);
    cairo_set_source_surface(cr, piece, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, 0.9);
    cairo_surface_destroy(piece);
    ++stretched->draws;
    return TRUE;
}

TEST(DisplayUploadMemory, TheSharedMemoryOfPastDrawingIsGivenBack) {
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    Stretched stretched;
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    GtkWidget* area = gtk_drawing_area_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_window_set_default_size(GTK_WINDOW(window), 800, 650);
    g_signal_connect(area, "draw", G_CALLBACK(DrawStretchedPiece), &stretched);
    gtk_widget_show_all(window);
    for (int frame = 1; frame <= 3; ++frame) {
        if (frame > 1) gtk_widget_queue_draw(area);
        ASSERT_TRUE(uitest::PumpUntil([&] { return stretched.draws >= frame; }));
    }
    const int drawing = SharedMemoryMappings();
    ASSERT_GT(drawing, 0) << "the drawing went through shared memory";

    ReleaseDisplayUploadMemory();
    EXPECT_LT(SharedMemoryMappings(), drawing);
    gtk_widget_destroy(window);
}

}  // namespace
}  // namespace ui
