/*
 * Moves frames from any thread to the UI thread through a shared FrameMailbox: FrameSink::post
 * copies the frame into FrameMemory, stores it in the mailbox under the mutex and attaches an idle
 * source to the presenter's main context when none is pending. FrameMailbox::deliver then runs on
 * that context, takes the newest frame and calls show_. The source's callback data is its own
 * shared_ptr to the mailbox, so the mailbox outlives a pending delivery; the presenter's
 * destructor closes the mailbox and destroys that source.
 */
#include "FramePresenter.h"

#include <mutex>

#include <gtk/gtk.h>

#include "FrameMemory.h"
#include "OverlayWindow.h"

namespace layered {
namespace detail {

// What a sink and the UI thread share. `presenter` is read and written on
// the UI thread only; the rest is guarded by `mutex`.
struct FrameMailbox {
    std::mutex mutex;
    bool open = false;
    bool waiting = false;
    cairo_surface_t* frame = nullptr;
    int x = 0;
    int y = 0;
    GMainContext* context = nullptr;
    GSource* delivery = nullptr;
    FramePresenter* presenter = nullptr;
    // Where the copies' pixels live.
    std::shared_ptr<FrameMemory> memory = std::make_shared<FrameMemory>();

    ~FrameMailbox() {
        if (frame) {
            cairo_surface_destroy(frame);
        }
        g_main_context_unref(context);
    }

    static gboolean deliver(gpointer data);
};

gboolean FrameMailbox::deliver(gpointer data) {
    FrameMailbox& mailbox = **static_cast<std::shared_ptr<FrameMailbox>*>(data);
    cairo_surface_t* frame = nullptr;
    int x = 0;
    int y = 0;
    bool waiting = false;
    {
        std::lock_guard lock(mailbox.mutex);
        // Clearing delivery under the lock lets a post arriving after this point attach a fresh
        // source for its frame.
        if (mailbox.delivery) {
            g_source_unref(mailbox.delivery);
            mailbox.delivery = nullptr;
        }
        waiting = mailbox.waiting;
        frame = mailbox.frame;
        x = mailbox.x;
        y = mailbox.y;
        mailbox.frame = nullptr;
        mailbox.waiting = false;
    }
    // A posted null frame arrives here as waiting with frame null and is passed on as null.
    if (waiting && mailbox.presenter) {
        mailbox.presenter->show_(frame, x, y);
    }
    // The mailbox's copy is released once show_ returns; a show that keeps it has taken its own
    // reference.
    if (frame) {
        cairo_surface_destroy(frame);
    }
    return G_SOURCE_REMOVE;
}

}  // namespace detail

namespace {

// A copy the caller cannot draw into; null when the frame is not an image.
cairo_surface_t* copyFrame(cairo_surface_t* frame, FrameMemory& memory) {
    if (cairo_surface_status(frame) != CAIRO_STATUS_SUCCESS ||
        cairo_surface_get_type(frame) != CAIRO_SURFACE_TYPE_IMAGE) {
        return nullptr;
    }
    cairo_surface_t* copy = memory.image(cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame));
    if (!copy) {
        return nullptr;
    }
    // SOURCE copies the pixels, alpha included, instead of blending over whatever a reused or
    // fresh block still holds.
    cairo_t* cr = cairo_create(copy);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, frame, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(copy);
    if (cairo_surface_status(copy) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(copy);
        return nullptr;
    }
    return copy;
}

}  // namespace

void FrameSink::post(cairo_surface_t* frame, int x, int y) const {
    if (!mailbox_) {
        return;
    }
    {
        std::lock_guard lock(mailbox_->mutex);
        if (!mailbox_->open) {
            return;
        }
    }
    cairo_surface_t* copy = nullptr;
    if (frame) {
        copy = copyFrame(frame, *mailbox_->memory);
        if (!copy) {
            return;
        }
    } else {
        // A null frame means nothing will be shown, so the spare blocks go back to the system now.
        mailbox_->memory->idle();
    }
    cairo_surface_t* replaced = nullptr;
    {
        std::lock_guard lock(mailbox_->mutex);
        // Rechecked: the presenter may have closed while the copy was made outside the lock, and
        // the copy is then dropped.
        if (!mailbox_->open) {
            replaced = copy;
        } else {
            // An unshown frame is replaced, not queued, and destroyed after the lock is released.
            replaced = mailbox_->frame;
            mailbox_->frame = copy;
            mailbox_->x = x;
            mailbox_->y = y;
            mailbox_->waiting = true;
            if (!mailbox_->delivery) {
                mailbox_->delivery = g_idle_source_new();
                g_source_set_priority(mailbox_->delivery, G_PRIORITY_DEFAULT);
                g_source_set_callback(mailbox_->delivery, &detail::FrameMailbox::deliver,
                                      new std::shared_ptr<detail::FrameMailbox>(mailbox_), [](gpointer data) {
                                          delete static_cast<std::shared_ptr<detail::FrameMailbox>*>(data);
                                      });
                g_source_attach(mailbox_->delivery, mailbox_->context);
            }
        }
    }
    if (replaced) {
        cairo_surface_destroy(replaced);
    }
}

FramePresenter::FramePresenter(Show show) : show_(std::move(show)), mailbox_(std::make_shared<detail::FrameMailbox>()) {
    // Deliveries go to the context that is the thread default now, kept referenced until the
    // mailbox ends.
    mailbox_->context = g_main_context_ref_thread_default();
    mailbox_->presenter = this;
    // An empty show leaves the mailbox closed, so every post returns before copying.
    mailbox_->open = static_cast<bool>(show_);
}

FramePresenter::~FramePresenter() {
    GSource* delivery = nullptr;
    cairo_surface_t* frame = nullptr;
    {
        std::lock_guard lock(mailbox_->mutex);
        mailbox_->open = false;
        mailbox_->presenter = nullptr;
        mailbox_->waiting = false;
        delivery = mailbox_->delivery;
        mailbox_->delivery = nullptr;
        frame = mailbox_->frame;
        mailbox_->frame = nullptr;
    }
    // Destroying the source also drops its shared_ptr to the mailbox; the mailbox may still live
    // on in sinks.
    if (delivery) {
        g_source_destroy(delivery);
        g_source_unref(delivery);
    }
    if (frame) {
        cairo_surface_destroy(frame);
    }
    mailbox_->memory->idle();
}

std::unique_ptr<FramePresenter> MakeOverlayPresenter() {
    if (!gdk_display_get_default()) {
        return std::make_unique<FramePresenter>(FramePresenter::Show());
    }
    auto window = std::make_shared<OverlayWindow>("overlay");
    return std::make_unique<FramePresenter>(
        [window](cairo_surface_t* frame, int x, int y) { window->present(frame, x, y); });
}

}  // namespace layered
