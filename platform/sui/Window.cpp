/*
 * Implements the kit window: each window owns its children through shared pointers and points back
 * to its parent with a plain pointer. InitFromXml applies the element's attributes, then builds
 * each child element through the application's factories by class name. Layout runs top down:
 * UpdateChildrenPosition resolves each child's "pos" against the parent rectangle and the previous
 * visible sibling, and OnRelayout stores the result and recurses. Changes mark rectangles dirty on
 * the host found at the root, and Paint draws background, content, then children. DestroyWindow
 * detaches a window and marks its subtree destroyed, after which it neither paints nor
 * invalidates.
 */
#include "platform/sui/Window.h"

#include <algorithm>

#include "platform/sui/Application.h"
#include "platform/sui/AttrValue.h"
#include "platform/sui/HostWnd.h"
#include "platform/uikit/RenderEngine.h"

namespace sui {

// The command event goes into this window's own event set, which FireEvent asks before the host.
SWindow::SWindow() { m_events.AddEvent(EVT_CMD, L"on_command"); }

HRESULT SWindow::SetAttribute(const std::wstring& name, const std::wstring& value, AttrMode mode) {
    // Each branch parses into a local first, so a refused value leaves the field unchanged; in
    // Loading mode a branch only stores the value, otherwise it relays out or repaints at once.
    if (EqualsNoCase(name, L"pos")) {
        SPosition pos;
        if (!ParsePos(value, pos)) return E_FAIL;
        m_pos = pos;
        // A new pos puts the window back under layout, even if Move had made it floating.
        m_floating = false;
        if (mode != AttrMode::Loading) RequestRelayout();
        return S_OK;
    }
    if (EqualsNoCase(name, L"size")) {
        // "20,10" gives {20,10}; "20", "20,10,5" or "-1,5" return E_FAIL and keep the old size,
        // which stays {-1,-1} (no size) until a valid one is set.
        auto parts = Split(value, L',');
        if (parts.size() != 2) return E_FAIL;
        std::int64_t w = 0, h = 0;
        if (!ParseInt64(parts[0], w) || !ParseInt64(parts[1], h) || w < 0 || h < 0 || w > kMaxMagnitude ||
            h > kMaxMagnitude)
            return E_FAIL;
        m_size = {static_cast<int>(w), static_cast<int>(h)};
        if (mode != AttrMode::Loading) RequestRelayout();
        return S_OK;
    }
    if (EqualsNoCase(name, L"skin")) {
        auto* app = SApplication::getSingletonPtr();
        // The name is looked up in the application's skin pool; with no application or an unknown
        // name the old skin is kept and E_FAIL returned.
        ISkinObjPtr skin = app ? app->GetSkinPoolMgr().GetSkin(value) : nullptr;
        if (!skin) return E_FAIL;
        m_skin = skin;
        if (mode != AttrMode::Loading) Invalidate();
        return S_OK;
    }
    if (EqualsNoCase(name, L"colorBkgnd")) {
        std::uint32_t color = 0;
        if (!ParseColor(value, color)) return E_FAIL;
        m_colorBkgnd = color;
        if (mode != AttrMode::Loading) Invalidate();
        return S_OK;
    }
    if (EqualsNoCase(name, L"visible") || EqualsNoCase(name, L"show")) {
        // "1" and "true" (any case) show the window; "0", "false" or "yes" hide it, because
        // StrToIntEx reads non-numbers as 0.
        bool visible = StrToIntEx(value) != 0 || EqualsNoCase(value, L"true");
        if (mode == AttrMode::Loading)
            m_visible = visible;
        else
            SetVisible(visible);
        return S_OK;
    }
    if (EqualsNoCase(name, L"text")) {
        auto* app = SApplication::getSingletonPtr();
        // Only layouts name strings; a text set at run time (a user's name)
        // is shown as it is.
        m_text = app && mode == AttrMode::Loading ? app->TranslateString(value) : value;
        if (mode != AttrMode::Loading) Invalidate();
        return S_OK;
    }
    if (EqualsNoCase(name, L"float")) {
        // Only the flag changes: no relayout or repaint is requested, and the result is S_FALSE
        // rather than S_OK.
        m_floating = StrToIntEx(value) != 0 || EqualsNoCase(value, L"true");
        return S_FALSE;
    }
    // Names not handled here go to SObject.
    return SObject::SetAttribute(name, value, mode);
}

bool SWindow::InitFromXml(pugi::xml_node node) {
    // Attributes first, so the window's own settings are in place before any child is built; the
    // result is true whatever the children do.
    SetXmlAttributes(*this, node);
    CreateChildren(node);
    OnInitFinished(node);
    return true;
}

SWindowPtr SWindow::CreateByClass(const std::wstring& className) {
    auto* app = SApplication::getSingletonPtr();
    if (!app) return nullptr;
    return app->GetFactoryMgr().Create<SWindow>(className, kTypeWindow);
}

void SWindow::CreateChildren(pugi::xml_node node) {
    for (pugi::xml_node child : node.children()) {
        // Text, comment and other non-element nodes are skipped.
        if (child.type() != pugi::node_element) continue;
        SWindowPtr window = CreateByClass(XmlText(child.name()));
        if (!window) LogUnknownElement(child);
        // The child is inserted before InitFromXml so it already has a parent, and through it a
        // host, while it loads; a window that InsertChild refuses is dropped without being
        // initialised.
        if (!window || !InsertChild(window)) continue;
        window->InitFromXml(child);
    }
}

bool SWindow::InsertChild(const SWindowPtr& child) {
    // Refuses null, a window that already has a parent, and a parent that already holds
    // kMaxChildren (1024) children.
    if (!child || child->m_parent || m_children.size() >= kMaxChildren) return false;
    child->m_parent = this;
    m_children.push_back(child);
    return true;
}

SWindow* SWindow::FindChildByName(const std::wstring& name) const {
    // Depth first in child order: a child is tested before its own subtree, and a whole earlier
    // subtree before later siblings; this window itself is never matched.
    for (const auto& child : m_children) {
        if (child->GetName() == name) return child.get();
        if (SWindow* found = child->FindChildByName(name)) return found;
    }
    return nullptr;
}

SWindow* SWindow::FindChildByID(int id) const {
    for (const auto& child : m_children) {
        if (child->GetID() == id) return child.get();
        if (SWindow* found = child->FindChildByID(id)) return found;
    }
    return nullptr;
}

// Walks up the parent chain; a root whose class does not override this returns null, so a tree
// without a host gets no invalidation.
SHostWnd* SWindow::GetHost() { return m_parent ? m_parent->GetHost() : nullptr; }

void SWindow::Move(const CRect& rc) {
    // The floating flag makes UpdateChildrenPosition skip this window, so the rectangle holds
    // until pos is set again or SetFloating(false) and a relayout.
    m_floating = true;
    OnRelayout(rc);
}

void SWindow::UpdateChildrenPosition() {
    // prev points at the rectangle of the last visible sibling already placed in this pass, for
    // "pos" items that measure from the previous sibling; it is null for the first child.
    const CRect* prev = nullptr;
    for (const auto& child : m_children) {
        // OnRelayout runs before prev is taken, so the next sibling sees this child's new
        // rectangle.
        if (!child->m_floating) child->OnRelayout(ResolvePos(child->m_pos, m_rect, prev, child->GetDesiredSize()));
        // A floating child still counts as the previous sibling when visible; a hidden child is
        // laid out but never becomes prev.
        if (child->m_visible) prev = &child->m_rect;
    }
}

void SWindow::RequestRelayout() {
    // All siblings are placed again, because a later sibling may be measured from this window's
    // rectangle.
    if (m_parent)
        m_parent->UpdateChildrenPosition();
    else
        UpdateChildrenPosition();
}

CSize SWindow::GetDesiredSize() {
    // Both sides must be set (not negative); with no size the skin's size is used, and with
    // neither {0,0}.
    if (m_size.cx >= 0 && m_size.cy >= 0) return m_size;
    if (m_skin) return m_skin->GetSkinSize();
    return {0, 0};
}

void SWindow::InvalidateRect(const CRect& rc) {
    // A destroyed window and an empty rectangle add nothing; otherwise the rectangle goes to the
    // host's dirty area.
    if (m_destroyed || rc.IsEmpty()) return;
    if (SHostWnd* host = GetHost()) host->AddDirtyRect(rc);
}

void SWindow::SetVisible(bool visible) {
    // An unchanged value costs no repaint; otherwise the rectangle is marked dirty both before and
    // after the flag changes.
    if (visible == m_visible) return;
    Invalidate();
    m_visible = visible;
    Invalidate();
}

std::int64_t SWindow::SSendMessage(unsigned message, std::uint64_t wParam, std::int64_t lParam) {
    (void)wParam;
    // lParam carries the cairo context as an integer and is cast back here; wParam is not read;
    // WM_ERASEBKGND answers 1, WM_PAINT and anything else 0.
    if (message == WM_PAINT) {
        OnPaint(reinterpret_cast<cairo_t*>(lParam));
        return 0;
    }
    if (message == WM_ERASEBKGND) {
        OnEraseBkgnd(reinterpret_cast<cairo_t*>(lParam));
        return 1;
    }
    return 0;
}

void SWindow::Paint(cairo_t* cr) {
    // A hidden or destroyed window draws nothing, and neither do its children.
    if (!m_visible || m_destroyed) return;
    // Background, then content, then children, so each child draws over its parent.
    SSendMessage(WM_ERASEBKGND, 0, reinterpret_cast<std::int64_t>(cr));
    SSendMessage(WM_PAINT, 0, reinterpret_cast<std::int64_t>(cr));
    // Iterates a copy so a child's paint that changes this list neither breaks the loop nor frees
    // a child mid-draw.
    auto children = m_children;
    for (const auto& child : children) child->Paint(cr);
}

void SWindow::OnEraseBkgnd(cairo_t* cr) {
    // A skin takes the place of the background colour; kColorNone or an empty rectangle also draws
    // nothing. m_rect is used as it is, in the coordinates of the context Paint was given.
    if (m_skin || m_colorBkgnd == kColorNone || m_rect.IsEmpty()) return;
    ui::CRenderEngine::SetSourceColor(cr, m_colorBkgnd);
    cairo_rectangle(cr, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height());
    cairo_fill(cr);
}

void SWindow::OnPaint(cairo_t* cr) {
    // The skin draws state 0 at full alpha 255 over the window's rectangle.
    if (m_skin) m_skin->Draw(cr, m_rect, 0, 255);
}

void SWindow::OnRelayout(const CRect& rc) {
    if (rc != m_rect) {
        // The union of old and new rectangles is repainted, so area the window left is cleared:
        // moving from {0,0,20,10} to {0,0,10,10} marks {0,0,20,10} dirty.
        InvalidateRect(m_rect.Union(rc));
        m_rect = rc;
    }
    // Children are placed again even when the rectangle did not change.
    UpdateChildrenPosition();
}

void SWindow::FireEvent(EventArgs& evt) {
    m_events.Fire(evt);
    // A subscriber that sets handled stops the event from reaching the host.
    if (evt.handled) return;
    if (SHostWnd* host = GetHost()) host->OnEvent(evt);
}

void SWindow::DestroyWindow() {
    if (m_destroyed) return;
    // Holds a shared pointer to this window (it must already be owned by one) so erasing it from
    // the parent's list cannot free it before this method returns.
    auto keep = std::static_pointer_cast<SWindow>(shared_from_this());
    Invalidate();
    if (m_parent) {
        auto& siblings = m_parent->m_children;
        // Every occurrence of this window is taken out of the sibling list.
        siblings.erase(std::remove(siblings.begin(), siblings.end(), keep), siblings.end());
        m_parent = nullptr;
    }
    MarkDestroyed();
}

void SWindow::MarkDestroyed() {
    // Depth first on a copy: children are marked and get OnDestroy before their parent, and the
    // copy keeps them alive after m_children is cleared.
    auto children = m_children;
    for (const auto& child : children) child->MarkDestroyed();
    m_destroyed = true;
    OnDestroy();
    m_children.clear();
    // The children lose their parent pointer only after the list is cleared, so GetHost from them
    // finds no host any more.
    for (const auto& child : children) child->m_parent = nullptr;
}

}  // namespace sui
