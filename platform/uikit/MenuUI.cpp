/*
 * Draws and handles the items of a popup menu. A `Menu` is a vertical column with a white
 * background and a one-pixel grey border. Each `MenuElement` lays out and hit-tests only as
 * itself: the child items it holds stay hidden inside it and are shown by the menu window as a
 * submenu. Items report pointer entry and clicks to the `CMenuWnd` that owns their paint window,
 * and that window decides whether to open a submenu or end the menus.
 */
#include "platform/uikit/MenuUI.h"

#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/WindowWnd.h"

namespace ui {
namespace {

constexpr int kItemHeight = 26;
constexpr int kLineHeight = 7;
constexpr int kTextLeft = 28;  // room for the check mark

}  // namespace

// The inset of 1 on each side keeps items off the border, and `CMenuWnd::Place` adds it into the
// menu's size.
CMenuUI::CMenuUI() {
    m_bkColor = 0xFFFFFFFF;
    m_borderColor = 0xFF999999;
    m_borderSize = 1;
    m_inset = {1, 1, 1, 1};
}

std::wstring CMenuUI::GetClass() const { return L"MenuUI"; }

void* CMenuUI::GetInterface(std::wstring_view name) {
    if (name == L"Menu") return this;
    return CVerticalLayoutUI::GetInterface(name);
}

CMenuElementUI::CMenuElementUI() = default;

std::wstring CMenuElementUI::GetClass() const { return L"MenuElementUI"; }

void* CMenuElementUI::GetInterface(std::wstring_view name) {
    if (name == L"MenuElement") return this;
    return CContainerUI::GetInterface(name);
}

void CMenuElementUI::SetChecked(bool checked) {
    m_checked = checked;
    Invalidate();
}

// Only children that are menu items count, so any other control inside an item does not make a
// submenu or draw the arrow.
bool CMenuElementUI::HasSubMenu() const {
    for (CControlUI* child : m_items) {
        if (child->GetInterface(L"MenuElement")) return true;
    }
    return false;
}

// Uses 28 pixels of left margin for the check mark, then the text, then 28 pixels on the right for
// the arrow and spacing. For example, text 60 pixels wide gives 116. Separators and items without
// a manager add nothing to the menu's width.
int CMenuElementUI::MeasureWidth() {
    if (m_line || !m_manager) return 0;
    Size text = m_layout.Measure(m_manager, m_text, -1, DT_SINGLELINE, false, 0);
    return kTextLeft + text.cx + 28;
}

// A height fixed by the layout wins. Otherwise an item is 26 pixels and a separator 7, so three
// items and one line in a menu with inset 1 come to 26*3+7+2 = 87.
Size CMenuElementUI::EstimateSize(Size available) {
    Size size = CControlUI::EstimateSize(available);
    if (size.cy == 0) size.cy = m_line ? kLineHeight : kItemHeight;
    return size;
}

// Skips the container layout, so the child items that form the submenu get no position inside this
// item.
void CMenuElementUI::SetPos(Rect rc, bool needInvalidate) { CControlUI::SetPos(rc, needInvalidate); }

CControlUI* CMenuElementUI::FindControl(const FindControlProc& proc, unsigned flags) {
    // A hit test stops at the item itself, so the pointer never lands on its hidden submenu items.
    if (flags & UIFIND_HITTEST) return CControlUI::FindControl(proc, flags);
    return CContainerUI::FindControl(proc, flags);
}

void CMenuElementUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"checked") {
        SetChecked(ParseBool(value));
    } else if (name == L"line" || name == L"linetype") {
        m_line = ParseBool(value);
    } else if (name == L"textcolor") {
        // A value `ParseColor` rejects leaves the current color unchanged.
        if (auto color = ParseColor(value)) m_textColor = *color;
    } else if (name == L"hotbkcolor" || name == L"itemhotbkcolor") {
        if (auto color = ParseColor(value)) m_hotBkColor = *color;
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

void CMenuElementUI::DoEvent(TEventUI& event) {
    // Separators ignore every event, so they never turn hot and cannot be clicked.
    if (m_line) return;
    switch (event.Type) {
        case UIEVENT_MOUSEENTER:
            m_hot = true;
            Invalidate();
            // Telling the menu window on entry lets it open this item's submenu or close a
            // sibling's submenu.
            if (auto* menu = dynamic_cast<CMenuWnd*>(CWindowWnd::FromHandle(m_manager->GetPaintWindow()))) {
                menu->ItemHovered(this);
            }
            return;
        case UIEVENT_MOUSELEAVE:
            m_hot = false;
            Invalidate();
            return;
        case UIEVENT_BUTTONUP:
            // A release counts only inside the item and only while it is enabled, so a press
            // dragged off the item does nothing.
            if (IsEnabled() && m_rcItem.Contains(event.ptMouse) && m_manager) {
                if (auto* menu = dynamic_cast<CMenuWnd*>(CWindowWnd::FromHandle(m_manager->GetPaintWindow()))) {
                    menu->ItemClicked(this);
                }
            }
            return;
        default:
            CContainerUI::DoEvent(event);
    }
}

void CMenuElementUI::DoPaint(cairo_t* cr, const Rect& paint) {
    if (!m_rcItem.Intersects(paint) || !m_manager) return;
    PaintBkColor(cr);
    PaintBkImage(cr);
    if (m_line) {
        // A separator is a one-pixel row across the middle, 4 pixels in from each side.
        int y = (m_rcItem.top + m_rcItem.bottom) / 2;
        CRenderEngine::DrawColor(cr, {m_rcItem.left + 4, y, m_rcItem.right - 4, y + 1}, 0xFFD0D0D0);
        return;
    }
    if (m_hot && IsEnabled()) CRenderEngine::DrawColor(cr, m_rcItem, m_hotBkColor);
    // Disabled items take the manager's disabled color. Otherwise a text color set in the markup
    // (non-zero) wins, else the manager's default.
    Color color = !IsEnabled()  ? m_manager->GetDefaultDisabledColor()
                  : m_textColor ? m_textColor
                                : m_manager->GetDefaultFontColor();
    if (m_checked) {
        int cy = (m_rcItem.top + m_rcItem.bottom) / 2;
        cairo_save(cr);
        CRenderEngine::SetSourceColor(cr, color);
        cairo_set_line_width(cr, 2);
        // The check mark is two strokes between x+9 and x+20 of the item, inside the 28-pixel text
        // margin.
        cairo_move_to(cr, m_rcItem.left + 9, cy);
        cairo_line_to(cr, m_rcItem.left + 13, cy + 4);
        cairo_line_to(cr, m_rcItem.left + 20, cy - 4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // The text stops 16 pixels short of the right edge, which leaves room for the submenu arrow
    // drawn 8 to 12 pixels from it.
    Rect text{m_rcItem.left + kTextLeft, m_rcItem.top, m_rcItem.right - 16, m_rcItem.bottom};
    m_layout.Draw(cr, m_manager, text, m_text, color, -1, DT_LEFT | DT_VCENTER | DT_SINGLELINE, false);
    if (HasSubMenu()) {
        int cy = (m_rcItem.top + m_rcItem.bottom) / 2;
        cairo_save(cr);
        CRenderEngine::SetSourceColor(cr, color);
        cairo_move_to(cr, m_rcItem.right - 12, cy - 4);
        cairo_line_to(cr, m_rcItem.right - 8, cy);
        cairo_line_to(cr, m_rcItem.right - 12, cy + 4);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    PaintBorder(cr);
}

}  // namespace ui
