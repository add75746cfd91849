/*
 * Implements the base control: its name, text, visibility, position, size limits and look, all set
 * directly or through string attributes. The control keeps a pointer to its paint manager and its
 * parent. Setters tell the manager about a change, either by invalidating the drawn area or by
 * asking for a new layout, and that only happens once a manager is attached. Events go through
 * Event, which lets OnEvent veto them before DoEvent, and DoPaint draws the background, image,
 * status image, text and then the border.
 */
#include "platform/uikit/ControlUI.h"

#include <algorithm>

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"

namespace ui {

CControlUI::CControlUI() = default;

CControlUI::~CControlUI() {
    // The manager is told to drop any reference it holds to this control before the control is
    // gone.
    if (m_manager) m_manager->ReapObjects(this);
}

std::wstring CControlUI::GetClass() const { return L"ControlUI"; }

void* CControlUI::GetInterface(std::wstring_view name) {
    if (name == L"Control") return this;
    return nullptr;
}

void CControlUI::SetName(const std::wstring& name) {
    if (name == m_name) return;
    // The old name is unregistered first; InitControls is then relied on to register a non-empty
    // new name, and an empty name stays unregistered.
    if (m_manager) m_manager->UnregisterName(m_name, this);
    m_name = name;
    if (m_manager && !name.empty()) m_manager->InitControls(this);
}

void CControlUI::SetText(const std::wstring& text) {
    if (text == m_text) return;
    m_text = text;
    Invalidate();
}

void CControlUI::SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init) {
    // A control moving to another manager is forgotten by the old one; the new one starts tracking
    // it.
    if (m_manager && m_manager != manager) m_manager->ForgetGifControl(this);
    if (manager) manager->TrackGifControl(this);
    m_manager = manager;
    m_parent = parent;
    // Init runs only when asked and a manager exists, so detaching with a null manager never
    // initialises.
    if (init && manager) Init();
}

void CControlUI::Init() {
    DoInit();
    if (m_manager) m_manager->InitControls(this, m_parent);
}

void CControlUI::SetVisible(bool visible) {
    if (m_visible == visible) return;
    // The effective visibility is compared before and after, so a new layout is asked for only
    // when what shows actually changes.
    bool was = IsVisible();
    m_visible = visible;
    // A hidden control gives up focus so keys do not go to something unseen.
    if (m_focused && !visible && m_manager) m_manager->SetFocus(nullptr);
    if (IsVisible() != was) NeedParentUpdate();
}

void CControlUI::SetInternVisible(bool visible) {
    m_internVisible = visible;
    if (!visible && m_focused && m_manager) m_manager->SetFocus(nullptr);
}

void CControlUI::SetEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    Invalidate();
}

void CControlUI::SetFocus() {
    if (m_manager) m_manager->SetFocus(this);
}

void CControlUI::SetPos(Rect rc, bool needInvalidate) {
    // Inverted rectangles collapse to zero size. For example, (50,10,40,20) becomes (50,10,50,20).
    if (rc.right < rc.left) rc.right = rc.left;
    if (rc.bottom < rc.top) rc.bottom = rc.top;
    Rect old = m_rcItem;
    m_rcItem = rc;
    // The union of the old and new rectangles is repainted, which clears where the control was and
    // draws where it is.
    if (needInvalidate && m_manager && old != rc) m_manager->Invalidate(old.Union(rc));
    // The window learns of every resize, so it can move what it keeps beside
    // the control (child windows, toasts).
    bool resized = old.GetWidth() != rc.GetWidth() || old.GetHeight() != rc.GetHeight();
    // Only named controls send itemonsize.
    if (m_manager && resized && !m_name.empty()) m_manager->SendNotify(this, L"itemonsize");
}

void CControlUI::SetPadding(Rect padding) {
    m_padding = padding;
    NeedParentUpdate();
}

void CControlUI::SetPaddingInParent(Rect padding) {
    if (padding == m_padding) return;
    m_padding = padding;
    if (!m_parent) {
        NeedParentUpdate();
        return;
    }
    // The parent is relaid at its own rectangle at once, so the new padding applies without
    // waiting for a full update.
    m_parent->SetPos(m_parent->GetPos(), false);
    m_parent->Invalidate();
}

void CControlUI::SetFixedWidth(int width) {
    // Negative widths are ignored, and so is an unchanged value, which then asks for no layout.
    if (width < 0 || m_fixed.cx == width) return;
    m_fixed.cx = width;
    NeedParentUpdate();
}

void CControlUI::SetFixedHeight(int height) {
    if (height < 0 || m_fixed.cy == height) return;
    m_fixed.cy = height;
    NeedParentUpdate();
}

void CControlUI::SetMinWidth(int width) {
    if (width < 0 || m_min.cx == width) return;
    m_min.cx = width;
    NeedParentUpdate();
}

void CControlUI::SetMaxWidth(int width) {
    if (width < 0 || m_max.cx == width) return;
    m_max.cx = width;
    NeedParentUpdate();
}

void CControlUI::SetMinHeight(int height) {
    if (height < 0 || m_min.cy == height) return;
    m_min.cy = height;
    NeedParentUpdate();
}

void CControlUI::SetMaxHeight(int height) {
    if (height < 0 || m_max.cy == height) return;
    m_max.cy = height;
    NeedParentUpdate();
}

void CControlUI::SetFloat(bool isFloat) {
    m_float = isFloat;
    NeedParentUpdate();
}

void CControlUI::SetFixedXY(Point pt) {
    m_fixedXY = pt;
    NeedParentUpdate();
}

Size CControlUI::EstimateSize(Size available) {
    (void)available;
    // The fixed size is the estimate, and a zero on an axis tells containers to stretch or share
    // along it.
    return m_fixed;
}

void CControlUI::SetBkColor(Color color) {
    m_bkColor = color;
    Invalidate();
}

void CControlUI::SetBkImage(const std::wstring& image) {
    m_bkImage = image;
    Invalidate();
}

void CControlUI::SetBorderColor(Color color) {
    m_borderColor = color;
    Invalidate();
}

void CControlUI::SetBorderSize(int size) {
    // Negative sizes are stored as 0.
    m_borderSize = std::max(size, 0);
    Invalidate();
}

void CControlUI::SetBorderRound(Size round) {
    m_borderRound = round;
    Invalidate();
}

void CControlUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"pos") {
        Rect rc = ParseRect(value);
        m_fixedXY = {rc.left, rc.top};
        // pos sets both the offset and the fixed size. A rect of left 10, top 20, right 110,
        // bottom 60 gives offset (10,20) and size (100,40); an inverted span gives size 0.
        m_fixed = {std::max(rc.right - rc.left, 0), std::max(rc.bottom - rc.top, 0)};
        NeedParentUpdate();
    } else if (name == L"padding") {
        SetPadding(ParseRect(value));
    } else if (name == L"bkcolor" || name == L"bkcolor1") {
        if (auto color = ParseColor(value)) SetBkColor(*color);
    } else if (name == L"bordercolor") {
        if (auto color = ParseColor(value)) SetBorderColor(*color);
    } else if (name == L"bordersize") {
        SetBorderSize(ParseInt(value));
    } else if (name == L"borderround") {
        SetBorderRound(ParseSize(value));
    } else if (name == L"bkimage") {
        SetBkImage(value);
    } else if (name == L"width") {
        SetFixedWidth(ParseInt(value));
    } else if (name == L"height") {
        SetFixedHeight(ParseInt(value));
    } else if (name == L"minwidth") {
        SetMinWidth(ParseInt(value));
    } else if (name == L"minheight") {
        SetMinHeight(ParseInt(value));
    } else if (name == L"maxwidth") {
        SetMaxWidth(ParseInt(value));
    } else if (name == L"maxheight") {
        SetMaxHeight(ParseInt(value));
    } else if (name == L"name") {
        SetName(value);
    } else if (name == L"text") {
        SetText(value);
    } else if (name == L"tooltip") {
        SetToolTip(value);
    } else if (name == L"userdata") {
        SetUserData(value);
    } else if (name == L"tag") {
        SetTag(static_cast<uintptr_t>(ParseInt(value)));
    } else if (name == L"enabled") {
        SetEnabled(ParseBool(value));
    } else if (name == L"mouse") {
        SetMouseEnabled(ParseBool(value));
    } else if (name == L"keyboard") {
        // Stored directly, so unlike the other flags it neither invalidates nor relayouts.
        m_keyboardEnabled = ParseBool(value);
    } else if (name == L"visible") {
        SetVisible(ParseBool(value));
    } else if (name == L"float") {
        SetFloat(ParseBool(value));
    } else if (name == L"menu") {
        // Unknown names fall through and are ignored.
        SetContextMenuUsed(ParseBool(value));
    }
}

void CControlUI::ApplyAttributeList(std::wstring_view list) {
    // Attributes are applied in list order, so a later duplicate overrides an earlier one.
    for (auto& [name, value] : ParseAttributeList(list)) SetAttribute(name, value);
}

CControlUI* CControlUI::FindControl(const FindControlProc& proc, unsigned flags) {
    if ((flags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
    if ((flags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
    // A control with mouse disabled can never be hit, whatever the proc would say.
    if ((flags & UIFIND_HITTEST) && !m_mouseEnabled) return nullptr;
    return proc(this);
}

void CControlUI::Invalidate() {
    if (!m_manager || !IsVisible()) return;
    Rect rc = m_rcItem;
    // The dirty area is clipped by every ancestor's rectangle. A control at (0,0,100,100) inside a
    // parent at (50,0,200,100) invalidates only (50,0,100,100), and a control fully outside an
    // ancestor invalidates nothing.
    for (CControlUI* parent = m_parent; parent; parent = parent->m_parent) {
        rc = rc.Intersect(parent->GetPos());
        if (rc.IsEmpty()) return;
    }
    m_manager->Invalidate(rc);
}

void CControlUI::NeedUpdate() {
    if (m_manager) m_manager->NeedUpdate();
}

void CControlUI::NeedParentUpdate() {
    if (m_manager) m_manager->NeedUpdate();
}

void CControlUI::Event(TEventUI& event) {
    // OnEvent returning false stops the event before DoEvent sees it.
    if (!OnEvent(event)) return;
    DoEvent(event);
}

void CControlUI::DoEvent(TEventUI& event) {
    switch (event.Type) {
        case UIEVENT_MOUSEENTER:
            if (m_manager) m_manager->SendNotify(this, L"mouseenter");
            break;
        case UIEVENT_MOUSELEAVE:
            if (m_manager) m_manager->SendNotify(this, L"mouseleave");
            break;
        case UIEVENT_TIMER:
            if (m_manager) m_manager->SendNotify(this, L"timer", event.wParam, event.lParam);
            break;
        case UIEVENT_CONTEXTMENU:
            if (m_manager) m_manager->SendNotify(this, L"menu", event.wParam, event.lParam);
            break;
        case UIEVENT_SCROLLWHEEL:
        case UIEVENT_KEYDOWN:
            // Wheel and key events bubble to the parent, where a scrolling container may take
            // them.
            if (m_parent) m_parent->DoEvent(event);
            break;
        default:
            break;
    }
}

bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

void CControlUI::DoPaint(cairo_t* cr, const Rect& paint) {
    if (!m_rcItem.Intersects(paint)) return;
    if (m_manager) m_manager->GifControlPainted(this);
    // Rounding needs both radii above zero. The round path clips everything up to the text, and
    // the border is drawn after the restore, so it is not cut by that clip.
    bool rounded = m_borderRound.cx > 0 && m_borderRound.cy > 0;
    if (rounded) {
        cairo_save(cr);
        CRenderEngine::AddRoundRectPath(cr, m_rcItem, m_borderRound);
        cairo_clip(cr);
    }
    PaintBkColor(cr);
    PaintBkImage(cr);
    PaintStatusImage(cr);
    PaintText(cr);
    if (rounded) cairo_restore(cr);
    PaintBorder(cr);
}

void CControlUI::PaintBkColor(cairo_t* cr) { CRenderEngine::DrawColor(cr, m_rcItem, m_bkColor); }

void CControlUI::PaintBkImage(cairo_t* cr) {
    if (!m_bkImage.empty()) DrawImage(cr, m_bkImage);
}

void CControlUI::PaintBorder(cairo_t* cr) {
    CRenderEngine::DrawBorder(cr, m_rcItem, m_borderSize, m_borderColor, m_borderRound);
}

bool CControlUI::DrawImage(cairo_t* cr, const std::wstring& image, const Rect* within) {
    // Without an explicit area the image fills the control's rectangle.
    return CRenderEngine::DrawImage(cr, m_manager, within ? *within : m_rcItem, ParseImage(image));
}

}  // namespace ui
