// Hands frames that other threads render to the UI thread, which shows them.
//
// A presenter is made on the UI thread. Any thread posts a rendered frame and
// the screen position of its top-left corner through the presenter's sink;
// the post copies the frame and returns at once, never waiting for the UI
// thread. The UI thread's main context then shows the newest frame: a frame
// still waiting when a newer one arrives is replaced, never queued. With
// nothing to show it on (no display), every frame is dropped.
#pragma once

#include <functional>
#include <memory>

#include <cairo.h>

namespace layered {

namespace detail {
struct FrameMailbox;
}

// The posting end of a presenter; cheap to copy, safe from any thread. Once
// its presenter is gone, posts are dropped.
class FrameSink {
public:
    // A sink that drops every frame.
    FrameSink() = default;

    // Queues a copy of the frame (an image surface, ARGB32 premultiplied) to
    // be shown with its top-left corner at (x, y) on the screen; the caller
    // keeps its surface and may draw the next frame into it. A null frame
    // asks for nothing to be shown.
    void post(cairo_surface_t* frame, int x, int y) const;

private:
    friend class FramePresenter;
    explicit FrameSink(std::shared_ptr<detail::FrameMailbox> mailbox) : mailbox_(std::move(mailbox)) {}

    std::shared_ptr<detail::FrameMailbox> mailbox_;
};

class FramePresenter {
public:
    // Called on the UI thread with the newest frame (null: show nothing) and
    // its screen position; the frame is the presenter's and valid for the
    // call (take a reference to keep it).
    using Show = std::function<void(cairo_surface_t* frame, int x, int y)>;

    // Make it on the UI thread: `show` runs on the main context that is the
    // thread's default at this moment. An empty `show` drops every frame.
    explicit FramePresenter(Show show);
    // On the UI thread. A frame still waiting is dropped, and so is every
    // frame posted later.
    ~FramePresenter();
    FramePresenter(const FramePresenter&) = delete;
    FramePresenter& operator=(const FramePresenter&) = delete;

    FrameSink sink() const { return FrameSink(mailbox_); }
    // False when every frame is dropped.
    bool showsFrames() const { return static_cast<bool>(show_); }

private:
    friend struct detail::FrameMailbox;

    Show show_;
    std::shared_ptr<detail::FrameMailbox> mailbox_;
};

// Made on the UI thread: a presenter that shows frames in a new overlay
// window (OverlayWindow.h) when GTK has the display open, else one that
// drops every frame.
std::unique_ptr<FramePresenter> MakeOverlayPresenter();

}  // namespace layered
