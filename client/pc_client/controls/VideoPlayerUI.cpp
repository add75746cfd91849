/*
 * Draws one video stream's latest frame. setFrame runs on any thread: it scales the frame into a
 * back buffer, swaps it with the front buffer, and schedules at most one idle callback on the GLib
 * main loop to invalidate the control. DoPaint draws the front buffer through cairo under the same
 * m_lock. SetPos records the draw rectangle, which centre crop widens. The Repaint object is
 * shared with pending callbacks, so it outlives the control, and the destructor only detaches the
 * control from it.
 */
#include "client/pc_client/controls/VideoPlayerUI.h"

#include <glib.h>
#include <libyuv/scale_argb.h>

#include <algorithm>
#include <cstring>

namespace ui {

// The one repaint the frame thread may have asked for. The UI thread clears
// `control` when the control goes, so a late request finds nobody.
struct CVideoPlayerUI::Repaint {
    std::mutex lock;
    CVideoPlayerUI* control = nullptr;
    bool pending = false;

    // Runs on the main loop. pending is cleared before invalidating, so a frame arriving meanwhile
    // schedules a fresh repaint. Invalidate runs outside the lock.
    static gboolean Run(gpointer data) {
        auto* self = static_cast<std::shared_ptr<Repaint>*>(data);
        CVideoPlayerUI* control = nullptr;
        {
            std::lock_guard<std::mutex> guard((*self)->lock);
            (*self)->pending = false;
            control = (*self)->control;
        }
        if (control) control->Invalidate();
        // One-shot: the idle source is removed after this call.
        return G_SOURCE_REMOVE;
    }
    // Destroy-notify for the idle source: deletes the heap copy of the shared_ptr and so drops the
    // callback's reference.
    static void Free(gpointer data) { delete static_cast<std::shared_ptr<Repaint>*>(data); }
};

CVideoPlayerUI::CVideoPlayerUI() : m_repaint(std::make_shared<Repaint>()) { m_repaint->control = this; }

CVideoPlayerUI::~CVideoPlayerUI() {
    // Detaching under the repaint lock means a Run still queued finds no control.
    std::lock_guard<std::mutex> guard(m_repaint->lock);
    m_repaint->control = nullptr;
}

void* CVideoPlayerUI::GetInterface(std::wstring_view name) {
    if (name == L"VideoPlayer") return this;
    return CContainerUI::GetInterface(name);
}

// Only marks the renderer open; buffers are sized by the first frame.
bool CVideoPlayerUI::openRender() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_open = true;
    return true;
}

// The frame buffers are taken with the first frame, as large as it is drawn,
// and given back here: the hall has a player for every mic pane.
void CVideoPlayerUI::closeRender() {
    std::lock_guard<std::mutex> guard(m_lock);
    m_frame = false;
    m_open = false;
    // Swapping with an empty vector frees the capacity, which clear would keep.
    std::vector<uint8_t>().swap(m_back);
    std::vector<uint8_t>().swap(m_front);
}

void CVideoPlayerUI::DoInit() { openRender(); }

void CVideoPlayerUI::applyCenterCrop() {
    if (!m_centerCrop) return;
    // Example: saved left 100 and width 200 give draw left 0 and width 400, so the frame's middle
    // half covers the control. With the crop off, the rectangle is left as it is.
    m_drawLeft = m_savedLeft - m_savedWidth / 2;
    m_drawWidth = m_savedWidth * 2;
}

void CVideoPlayerUI::SetPos(Rect rc, bool needInvalidate) {
    CContainerUI::SetPos(rc, needInvalidate);
    std::lock_guard<std::mutex> guard(m_lock);
    m_drawTop = rc.top;
    // The left edge and width are saved so the crop can be recomputed from the layout when it is
    // switched on.
    m_drawLeft = m_savedLeft = rc.left;
    m_drawWidth = m_savedWidth = rc.GetWidth();
    m_drawHeight = rc.GetHeight();
    applyCenterCrop();
}

void CVideoPlayerUI::setCenterCrop(bool on) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_centerCrop = on;
    applyCenterCrop();
}

void CVideoPlayerUI::setFrame(const uint8_t* pixels, size_t length, int width, int height) {
    if (!pixels || width <= 0 || height <= 0 || width > kMaxFrameSide || height > kMaxFrameSide) return;
    const size_t rowBytes = size_t(width) * 4;
    // Short buffers are rejected before any lock is taken.
    if (length < rowBytes * size_t(height)) return;
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // A closed player or an empty layout drops the frame.
        if (!m_open || m_drawWidth <= 0 || m_drawHeight <= 0) return;
        // The cap holds until the next layout.
        m_drawWidth = std::min(m_drawWidth, kMaxDrawWidth);
        m_drawHeight = std::min(m_drawHeight, kMaxDrawHeight);
        const int targetWidth = m_drawWidth;
        const int targetHeight = m_drawHeight;
        const size_t targetBytes = size_t(targetWidth) * size_t(targetHeight) * 4;
        // The back buffer only grows here; only closeRender and clearFrame free it.
        if (m_back.size() < targetBytes) m_back.resize(targetBytes);
        // A frame of the exact target size is copied; any other size is box-filtered to the
        // target, without keeping its aspect ratio.
        if (width == targetWidth && height == targetHeight) {
            std::memcpy(m_back.data(), pixels, rowBytes * size_t(height));
        } else {
            libyuv::ARGBScale(pixels, int(rowBytes), width, height, m_back.data(), targetWidth * 4, targetWidth,
                              targetHeight, libyuv::kFilterBox);
        }
        // After the swap the front buffer holds the new frame, and painting reads only the front
        // buffer.
        m_back.swap(m_front);
        m_frameWidth = targetWidth;
        m_frameHeight = targetHeight;
        m_frame = true;
        m_show = true;
    }
    // The repaint lock is taken only after m_lock is released. pending merges a burst of frames
    // into one repaint.
    std::lock_guard<std::mutex> guard(m_repaint->lock);
    if (m_repaint->pending) return;
    m_repaint->pending = true;
    // The heap copy of the shared_ptr keeps Repaint alive until the idle source's destroy-notify
    // runs.
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &Repaint::Run, new std::shared_ptr<Repaint>(m_repaint), &Repaint::Free);
}

void CVideoPlayerUI::showFrame(bool show) {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        // Hiding keeps the buffers, so showing again draws the last frame.
        m_show = show;
    }
    Invalidate();
}

void CVideoPlayerUI::clearFrame() {
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_centerCrop = false;
        m_frame = false;
        std::vector<uint8_t>().swap(m_back);
        std::vector<uint8_t>().swap(m_front);
    }
    Invalidate();
}

CVideoPlayerUI::Drawn CVideoPlayerUI::drawn() const {
    std::lock_guard<std::mutex> guard(m_lock);
    Drawn drawn;
    // The same three conditions that paintFrame checks.
    drawn.frame = m_open && m_frame && m_show;
    drawn.width = m_frameWidth;
    drawn.height = m_frameHeight;
    drawn.at = {m_drawLeft, m_drawTop, m_drawLeft + m_frameWidth, m_drawTop + m_frameHeight};
    return drawn;
}

void CVideoPlayerUI::DoPaint(cairo_t* cr, const Rect& paint) {
    if (!m_rcItem.Intersects(paint)) return;
    // The frame is painted first, so child controls draw over it.
    paintFrame(cr);
    CContainerUI::DoPaint(cr, paint);
}

void CVideoPlayerUI::paintFrame(cairo_t* cr) {
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_show || !m_open || !m_frame) return;
    // The surface wraps the front buffer without copying; RGB24 ignores the fourth byte of each
    // pixel, and the stride is width x 4.
    cairo_surface_t* image = cairo_image_surface_create_for_data(m_front.data(), CAIRO_FORMAT_RGB24, m_frameWidth,
                                                                 m_frameHeight, m_frameWidth * 4);
    cairo_save(cr);
    // A centre-cropped frame stays inside the control.
    cairo_rectangle(cr, m_rcItem.left, m_rcItem.top, m_rcItem.GetWidth(), m_rcItem.GetHeight());
    cairo_clip(cr);
    cairo_set_source_surface(cr, image, m_drawLeft, m_drawTop);
    // The frame is already scaled to the draw size, so nearest sampling needs no further
    // filtering.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    // The surface wraps but does not own the buffer, which stays with m_front.
    cairo_surface_destroy(image);
}

}  // namespace ui
