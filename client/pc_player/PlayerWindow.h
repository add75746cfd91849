#pragma once

#include <atomic>
#include <mutex>

#include <cairo.h>
#include <glib.h>

#include "platform/layered/LayeredWindow.h"

namespace SvgaLib {

// The player's window: the class and title "preview_flash", the size of the
// movie, centred and above the others. Frames arrive from the render thread
// and are shown on the UI thread, the newest first; a frame that arrives
// while an earlier one still waits replaces it.
class PlayerWindow {
public:
    static constexpr const char* kWindowName = "preview_flash";

    // UI thread, after layered::OpenDisplay.
    PlayerWindow(int width, int height);
    ~PlayerWindow();
    PlayerWindow(const PlayerWindow&) = delete;
    PlayerWindow& operator=(const PlayerWindow&) = delete;

    // Any thread. False, and nothing shown, while the message loop is not
    // running.
    bool drawToWindow(cairo_surface_t* canvas);
    // Any thread: closes the window once the frames handed over before are shown.
    void requestClose();

    // UI thread: shows the window and runs the message loop until the window
    // closes; the result is the exit code.
    int runMessageLoop();

private:
    static gboolean onUpdate(gpointer self);
    void scheduleUpdateLocked();
    void update();
    void close();

    layered::LayeredWindow window_;
    GMainLoop* loop_;
    std::atomic<bool> loopRunning_{false};

    std::mutex mutex_;
    cairo_surface_t* pending_ = nullptr;
    bool framePending_ = false;
    bool closePending_ = false;
    guint updateSource_ = 0;
};

}  // namespace SvgaLib
