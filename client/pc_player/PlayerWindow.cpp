/*
 * Carries frames from the render thread to the GLib main loop. drawToWindow copies a canvas into
 * the single pending_ surface under mutex_, and requestClose sets a flag. Both queue at most one
 * idle source, whose update() on the loop thread presents the pending frame and then quits the
 * loop if a close was asked for.
 */
#include "PlayerWindow.h"

#include <cstring>

namespace SvgaLib {

PlayerWindow::PlayerWindow(int width, int height)
    : window_(kWindowName, width, height), loop_(g_main_loop_new(nullptr, FALSE)) {
    window_.setCloseHandler([this] { close(); });
}

PlayerWindow::~PlayerWindow() {
    {
        std::lock_guard lock(mutex_);
        if (updateSource_ != 0) {
            g_source_remove(updateSource_);
        }
        if (pending_) {
            cairo_surface_destroy(pending_);
        }
    }
    g_main_loop_unref(loop_);
}

bool PlayerWindow::drawToWindow(cairo_surface_t* canvas) {
    // With no running loop no idle source would ever run, so the frame is dropped.
    if (!loopRunning_.load()) {
        return false;
    }
    const int width = cairo_image_surface_get_width(canvas);
    const int height = cairo_image_surface_get_height(canvas);
    std::lock_guard lock(mutex_);
    // The pending surface is reused while the size stays the same and is recreated when it
    // changes.
    if (!pending_ || cairo_image_surface_get_width(pending_) != width ||
        cairo_image_surface_get_height(pending_) != height) {
        if (pending_) {
            cairo_surface_destroy(pending_);
        }
        pending_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    }
    cairo_surface_flush(canvas);
    cairo_surface_flush(pending_);
    const int stride = cairo_image_surface_get_stride(canvas);
    // A single memcpy of stride × height bytes is only correct when both surfaces lay out their
    // rows alike.
    if (stride != cairo_image_surface_get_stride(pending_)) {
        return false;
    }
    std::memcpy(cairo_image_surface_get_data(pending_), cairo_image_surface_get_data(canvas),
                static_cast<size_t>(stride) * height);
    cairo_surface_mark_dirty(pending_);
    framePending_ = true;
    scheduleUpdateLocked();
    return true;
}

void PlayerWindow::requestClose() {
    std::lock_guard lock(mutex_);
    closePending_ = true;
    scheduleUpdateLocked();
}

void PlayerWindow::scheduleUpdateLocked() {
    // A non-zero updateSource_ means an idle source is already queued, and it will show the newest
    // state, so no second source is added.
    if (updateSource_ == 0) {
        GSource* source = g_idle_source_new();
        g_source_set_callback(source, &PlayerWindow::onUpdate, this, nullptr);
        updateSource_ = g_source_attach(source, g_main_loop_get_context(loop_));
        g_source_unref(source);
    }
}

gboolean PlayerWindow::onUpdate(gpointer self) {
    static_cast<PlayerWindow*>(self)->update();
    // One-shot source: update() has reset updateSource_ to 0, so the next frame queues a new one.
    return G_SOURCE_REMOVE;
}

void PlayerWindow::update() {
    bool closeNow = false;
    {
        std::lock_guard lock(mutex_);
        updateSource_ = 0;
        if (framePending_) {
            window_.present(pending_);
            framePending_ = false;
        }
        closeNow = closePending_;
    }
    if (closeNow) {
        close();
    }
}

void PlayerWindow::close() { g_main_loop_quit(loop_); }

int PlayerWindow::runMessageLoop() {
    window_.show();
    loopRunning_.store(true);
    g_main_loop_run(loop_);
    loopRunning_.store(false);
    return 0;
}

}  // namespace SvgaLib
