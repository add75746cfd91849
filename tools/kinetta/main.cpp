// Kinetta <address>: the outside mp4 gift player. Fetches the effect the
// http or https address names and plays it once, centred over the window of
// the program that started it (the client's room window; the middle of the
// screen when that shows none), transparent where its mask is clear, never
// taking the focus or a click, then ends. Exit status 0 once played, 1 when
// it cannot be fetched, read or shown, 2 on a wrong call.
#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "EffectVideo.h"
#include "Fetch.h"
#include "OwnerWindow.h"
#include "platform/layered/FramePresenter.h"
#include "platform/layered/LayeredWindow.h"

namespace {

// The fetched file, gone with the program.
struct Scratch {
    std::string folder;
    Scratch() {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/kinetta.XXXXXX";
        if (mkdtemp(pattern.data())) folder = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// The area the effect plays in the middle of: the starter's window, else
// the first monitor (UI thread).
GdkRectangle PlayArea() {
    GdkDisplay* display = gdk_display_get_default();
    if (const std::optional<GdkRectangle> owner = kinetta::OwnerWindowArea(display, getppid())) return *owner;
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    GdkRectangle area{0, 0, 0, 0};
    if (monitor) gdk_monitor_get_geometry(monitor, &area);
    return area;
}

struct Playback {
    GMainLoop* loop;
    std::string error;
};

gboolean Quit(gpointer loop) {
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: Kinetta <http or https address of the effect>\n");
        return 2;
    }
    Scratch scratch;
    if (scratch.folder.empty()) {
        std::fprintf(stderr, "Kinetta: cannot make a scratch folder\n");
        return 1;
    }
    const std::string file = scratch.folder + "/effect.mp4";
    if (const std::string error = kinetta::Fetch(argv[1], file); !error.empty()) {
        std::fprintf(stderr, "Kinetta: cannot fetch %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    if (!layered::DisplayNamed() || !layered::OpenDisplay()) {
        std::fprintf(stderr, "Kinetta: cannot open the display\n");
        return 1;
    }
    const std::unique_ptr<layered::FramePresenter> presenter = layered::MakeOverlayPresenter();
    const layered::FrameSink sink = presenter->sink();
    const GdkRectangle area = PlayArea();
    Playback playback{g_main_loop_new(nullptr, FALSE), {}};
    std::thread reader([&] {
        playback.error = kinetta::ReadEffect(file, true, [&](cairo_surface_t* picture) {
            const layered::Position at = layered::CentredPosition(area.x, area.y, area.width, area.height,
                                                                  cairo_image_surface_get_width(picture),
                                                                  cairo_image_surface_get_height(picture));
            sink.post(picture, at.x, at.y);
            cairo_surface_destroy(picture);
        });
        sink.post(nullptr, 0, 0);
        g_idle_add(Quit, playback.loop);
    });
    g_main_loop_run(playback.loop);
    reader.join();
    g_main_loop_unref(playback.loop);
    if (!playback.error.empty()) {
        std::fprintf(stderr, "Kinetta: cannot play %s: %s\n", argv[1], playback.error.c_str());
        return 1;
    }
    return 0;
}
