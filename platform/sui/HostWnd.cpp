/*
 * Drives a host window from its platform messages: WM_CREATE loads the layout's SOUI element,
 * timer ticks step the timeline handlers, and WM_DESTROY tears down the tree. Changes gather in a
 * dirty region, and Render repaints just that region into an ARGB32 cairo image and then empties
 * it. The timer runs only while handlers are registered and the owner does not tick by hand.
 */
#include "platform/sui/HostWnd.h"

#include <algorithm>

#include "platform/sui/Application.h"
#include "platform/sui/AttrValue.h"
#include "platform/win/Timer.h"

namespace sui {

SHostWnd::SHostWnd(std::wstring layout) : m_layout(std::move(layout)), m_dirty(cairo_region_create()) {}

SHostWnd::~SHostWnd() {
    // Handlers are detached before being told, so any that unregister from OnTimelineGone find
    // nothing to remove.
    auto handlers = m_handlers;
    m_handlers.clear();
    for (auto* handler : handlers) handler->OnTimelineGone();
    if (m_hwnd) win::DestroyWindow(m_hwnd);
    if (m_surface) cairo_surface_destroy(m_surface);
    cairo_region_destroy(m_dirty);
}

bool SHostWnd::CreateHost() {
    if (m_hwnd) return true;
    m_hwnd = win::CreateWindow([this](win::Message& msg) { return HandleMessage(msg); });
    return static_cast<bool>(m_hwnd);
}

void SHostWnd::DestroyHost() {
    if (m_hwnd) win::DestroyWindow(m_hwnd);
    m_hwnd = {};
}

std::int64_t SHostWnd::HandleMessage(win::Message& msg) {
    switch (msg.message) {
        case win::WM_CREATE:
            // If the handle is not stored yet, it is taken from the message so that OnCreateHost
            // can use it.
            if (!m_hwnd) m_hwnd = msg.hwnd;
            OnCreateHost();
            return 0;
        case win::WM_TIMER:
            if (msg.wParam == kTimelineTimer) TickTimeline();
            return 0;
        case WM_CLOSE:
            DestroyHost();
            return 0;
        case WM_SYSCOMMAND:
            return OnSysCommand(msg);
        case win::WM_DESTROY:
            DestroyAllChildren();
            // Cleared so that DestroyHost and the destructor do not destroy the window a second
            // time.
            m_hwnd = {};
            return 0;
        default:
            return 0;
    }
}

// Closing goes through WM_CLOSE, so that a host that handles it closes the
// same way whichever way it was asked; other commands are ignored.
std::int64_t SHostWnd::OnSysCommand(win::Message& msg) {
    switch (msg.wParam) {
        case SC_MINIMIZE:
        case SC_RESTORE: {
            const bool minimized = msg.wParam == SC_MINIMIZE;
            // A repeated minimise or restore changes nothing and fires no notification.
            if (minimized == m_minimized) return 0;
            m_minimized = minimized;
            OnMinimizedChanged();
            return 0;
        }
        case SC_CLOSE: {
            win::Message close;
            close.hwnd = msg.hwnd;
            close.message = WM_CLOSE;
            return HandleMessage(close);
        }
        default:
            return 0;
    }
}

// Each child's DestroyWindow must take it out of m_children, or this loop never ends.
void SHostWnd::DestroyAllChildren() {
    while (!m_children.empty()) m_children.front()->DestroyWindow();
}

void SHostWnd::OnCreateHost() {
    // A missing application or a document that cannot be loaded leaves the host empty, as an empty
    // layout does.
    if (m_layout.empty()) return;
    auto* app = SApplication::getSingletonPtr();
    if (!app) return;
    auto [type, name] = SApplication::SplitResId(m_layout);
    pugi::xml_document doc;
    if (!app->LoadXmlDocument(doc, type + L":" + name)) return;
    if (pugi::xml_node soui = doc.child("SOUI")) InitFromSoui(soui);
}

void SHostWnd::InitFromSoui(pugi::xml_node soui) {
    int width = 0, height = 0;
    // Attributes apply in element order, so later ones win: size="300,200" then width="400" gives
    // 400 by 200. A size without exactly two comma parts is ignored.
    for (auto attr : soui.attributes()) {
        std::wstring name = XmlText(attr.name()), value = XmlText(attr.value());
        if (EqualsNoCase(name, L"width"))
            width = StrToIntEx(value);
        else if (EqualsNoCase(name, L"height"))
            height = StrToIntEx(value);
        else if (EqualsNoCase(name, L"size")) {
            auto parts = Split(value, L',');
            if (parts.size() == 2) {
                width = StrToIntEx(parts[0]);
                height = StrToIntEx(parts[1]);
            }
        } else {
            SetAttribute(name, value, AttrMode::Loading);
        }
    }
    // Sizes left at 0 become 1 in SetClientSize; the children are made and laid out after it.
    SetClientSize(width, height);
    CreateChildren(soui.child("root"));
    UpdateChildrenPosition();
}

void SHostWnd::SetClientSize(int width, int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    if (m_surface) cairo_surface_destroy(m_surface);
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // A fresh surface cancels a pending release, and the whole client area is marked dirty.
    m_imageReleased = false;
    SetWindowRect({0, 0, width, height});
    AddDirtyRect(m_rect);
    UpdateChildrenPosition();
}

void SHostWnd::RegisterTimelineHandler(ITimelineHandler* handler) {
    if (!handler || std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end()) return;
    m_handlers.push_back(handler);
    // The timer starts only when the first handler arrives, and only with a platform window and no
    // manual timeline; the last handler leaving stops it.
    if (m_handlers.size() == 1 && m_hwnd && !m_manualTimeline) win::SetTimer(m_hwnd, kTimelineTimer, kTimelineInterval);
}

void SHostWnd::UnregisterTimelineHandler(ITimelineHandler* handler) {
    auto it = std::find(m_handlers.begin(), m_handlers.end(), handler);
    if (it == m_handlers.end()) return;
    m_handlers.erase(it);
    if (m_handlers.empty() && m_hwnd && !m_manualTimeline) win::KillTimer(m_hwnd, kTimelineTimer);
}

void SHostWnd::TickTimeline() {
    // Steps a snapshot, skipping handlers that an earlier step unregistered; handlers added during
    // the tick first run on the next one.
    auto handlers = m_handlers;
    for (auto* handler : handlers)
        if (std::find(m_handlers.begin(), m_handlers.end(), handler) != m_handlers.end()) handler->OnNextFrame();
    if (HasDirty()) Render();
}

void SHostWnd::AddDirtyRect(const CRect& rc) {
    if (rc.IsEmpty()) return;
    cairo_rectangle_int_t r{rc.left, rc.top, rc.Width(), rc.Height()};
    cairo_region_union_rectangle(m_dirty, &r);
}

bool SHostWnd::HasDirty() const { return !cairo_region_is_empty(m_dirty); }

CRect SHostWnd::GetDirtyBounds() const {
    cairo_rectangle_int_t r;
    cairo_region_get_extents(m_dirty, &r);
    return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void SHostWnd::ReleaseImage() {
    if (!m_surface) return;
    cairo_surface_destroy(m_surface);
    m_surface = nullptr;
    m_imageReleased = true;
}

void SHostWnd::Render(bool all) {
    // A released image is remade, transparent, at the window rect's size.
    if (m_imageReleased) {
        const CRect size = GetWindowRect();
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.Width(), size.Height());
        m_imageReleased = false;
    }
    if (!m_surface) return;
    if (all) AddDirtyRect(m_rect);
    cairo_t* cr = cairo_create(m_surface);
    int n = cairo_region_num_rectangles(m_dirty);
    // The clip is the union of the dirty rectangles: dirty {0,0,10,10} and {20,0,30,10} repaint
    // just those two areas, leaving the rest as last drawn.
    for (int i = 0; i < n; ++i) {
        cairo_rectangle_int_t r;
        cairo_region_get_rectangle(m_dirty, i, &r);
        cairo_rectangle(cr, r.x, r.y, r.width, r.height);
    }
    cairo_clip(cr);
    // Clearing first leaves the clipped area transparent, so the tree paints OVER nothing stale.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    SWindow::Paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(m_surface);
    cairo_region_destroy(m_dirty);
    m_dirty = cairo_region_create();
    OnRendered();
}

}  // namespace sui
