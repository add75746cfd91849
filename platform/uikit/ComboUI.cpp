/*
 * A drop-down choice control that holds list rows as children but never lays them out. It tracks
 * the chosen index in m_curSel and keeps the rows' selected flags in step with it. A click opens a
 * CComboWnd popup sized from the rows' estimated heights. The popup reports its closing through
 * DropClosed, which clears m_drop, and the destructor detaches and closes a popup that is still
 * open. Painting draws the background, then either the skin image or a drawn arrow, then the
 * chosen row's text and the border.
 */
#include "platform/uikit/ComboUI.h"

#include <algorithm>

#include "platform/uikit/ComboWnd.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/WindowWnd.h"

namespace ui {

CComboUI::CComboUI() = default;

CComboUI::~CComboUI() {
    if (m_drop) {
        CComboWnd* drop = m_drop;
        drop->Detach();
        drop->Close(IDCANCEL);
    }
}

std::wstring CComboUI::GetClass() const { return L"ComboUI"; }

void* CComboUI::GetInterface(std::wstring_view name) {
    if (name == L"Combo") return this;
    // The static_cast adjusts the pointer to the IListOwnerUI base, which need not equal `this`
    // under multiple inheritance; callers must cast the result back to that interface type.
    if (name == L"IListOwner") return static_cast<IListOwnerUI*>(this);
    return CContainerUI::GetInterface(name);
}

// Appending goes through AddAt, so the owner and selection bookkeeping apply there too.
bool CComboUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

bool CComboUI::AddAt(CControlUI* control, int index) {
    if (!CContainerUI::AddAt(control, index)) return false;
    CListElement* row = AsListElement(control);
    if (row) row->SetOwner(this);
    // An insert at or before the choice shifts it: with selection 2, inserting at 1 makes it 3.
    // With no choice (-1) the index stays -1.
    if (m_curSel >= index) ++m_curSel;
    // A row that arrives selected (a layout's "selected" row) is the choice.
    if (row && row->IsSelected()) {
        // The row chosen before, if any, loses its flag, so at most one row is flagged.
        if (CListElement* earlier = AsListElement(GetItemAt(m_curSel)); earlier && m_curSel != index)
            earlier->SetSelectedFlag(false);
        m_curSel = index;
    }
    return true;
}

bool CComboUI::Remove(CControlUI* control, bool doNotDestroy) { return RemoveAt(GetItemIndex(control), doNotDestroy); }

bool CComboUI::RemoveAt(int index, bool doNotDestroy) {
    if (index < 0 || index >= GetCount()) return false;
    // Removing the chosen row leaves no choice; removing an earlier row shifts the index: with
    // selection 3, removing 1 makes it 2.
    if (index == m_curSel)
        m_curSel = -1;
    else if (index < m_curSel)
        --m_curSel;
    Invalidate();
    return CContainerUI::RemoveAt(index, doNotDestroy);
}

void CComboUI::RemoveAll() {
    m_curSel = -1;
    CContainerUI::RemoveAll();
    Invalidate();
}

int CComboUI::IndexOfRow(const CControlUI* row) const { return GetItemIndex(const_cast<CControlUI*>(row)); }

bool CComboUI::SelectItem(int index, bool takeFocus, bool triggerEvent) {
    (void)takeFocus;
    // Choosing the current row again is a no-op and sends no notification.
    if (index == m_curSel) return true;
    // -1 is accepted and clears the choice.
    if (index < -1 || index >= GetCount()) return false;
    int old = m_curSel;
    if (CListElement* row = AsListElement(GetItemAt(old))) row->SetSelectedFlag(false);
    m_curSel = index;
    if (CListElement* row = AsListElement(GetItemAt(index))) row->SetSelectedFlag(true);
    Invalidate();
    // The notification carries the new index and the old one.
    if (triggerEvent && m_manager) m_manager->SendNotify(this, L"itemselect", index, old);
    return true;
}

std::wstring CComboUI::GetText() const {
    CControlUI* row = GetItemAt(m_curSel);
    return row ? row->GetText() : std::wstring();
}

CComboWnd* CComboUI::DropDown() {
    // Returns the open popup rather than opening a second one. Without a manager, host or rows it
    // returns m_drop, which is then null.
    if (m_drop || !m_manager || !m_manager->GetHost() || GetCount() == 0) return m_drop;
    HWND owner = m_manager->GetPaintWindow();
    // Starts at 2, then adds each row's estimated height and vertical padding. Three rows 20 high
    // with no padding give 62, capped by m_dropBoxSize.cy (150 by default).
    int height = 2;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* row = GetItemAt(i);
        Rect padding = row->GetPadding();
        height += row->EstimateSize({GetWidth(), 0}).cy + padding.top + padding.bottom;
    }
    height = std::min(height, m_dropBoxSize.cy);
    // A width of 0 or less in dropboxsize means the combo's own width.
    int width = m_dropBoxSize.cx > 0 ? m_dropBoxSize.cx : GetWidth();
    // A box wider than the combo that would pass the window's right edge
    // opens towards the inside, lined up with the combo's right edge.
    int left = m_rcItem.left;
    // With client width 300, a combo spanning 200–260 and a box 120 wide, 320 exceeds 300, so left
    // becomes 260 − 120 = 140; max keeps it at 0 or more.
    if (left + width > m_manager->GetClientSize().cx) left = std::max(0, m_rcItem.right - width);
    Point at = m_manager->GetHost()->ClientToScreen({left, m_rcItem.bottom});
    m_drop = new CComboWnd(*this);
    // On failure the popup is deleted and m_drop is reset, so a later click can try again.
    if (!m_drop->Create(owner, L"", WS_POPUP, WS_EX_TOOLWINDOW, at.x, at.y, width, height)) {
        delete m_drop;
        m_drop = nullptr;
        return nullptr;
    }
    m_drop->ShowWindow(true, true);
    return m_drop;
}

void CComboUI::DropClosed() {
    m_drop = nullptr;
    NeedUpdate();
}

// Positions only the combo itself through CControlUI, skipping CContainerUI, so the rows are never
// laid out inside it.
void CComboUI::SetPos(Rect rc, bool needInvalidate) { CControlUI::SetPos(rc, needInvalidate); }

CControlUI* CComboUI::FindControl(const FindControlProc& proc, unsigned flags) {
    // Hit tests stop at the combo, so clicks never reach its rows; other searches still walk the
    // rows.
    if (flags & UIFIND_HITTEST) return CControlUI::FindControl(proc, flags);
    return CContainerUI::FindControl(proc, flags);
}

void CComboUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"dropboxsize") {
        m_dropBoxSize = ParseSize(value);
    } else if (name == L"textpadding") {
        m_textPadding = ParseRect(value);
    } else if (name == L"textcolor") {
        // An unparsable colour leaves the previous value in place.
        if (auto color = ParseColor(value)) m_textColor = *color;
    } else if (name == L"normalimage") {
        m_normalImage = value;
    } else if (name == L"itemselectedbkcolor") {
        if (auto color = ParseColor(value)) m_selectedBkColor = *color;
    } else if (name == L"itemhotbkcolor") {
        if (auto color = ParseColor(value)) m_hotBkColor = *color;
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

void CComboUI::DoEvent(TEventUI& event) {
    // A button release inside the combo opens the popup and is not passed on to the container.
    if (event.Type == UIEVENT_BUTTONUP && IsEnabled() && m_rcItem.Contains(event.ptMouse)) {
        DropDown();
        return;
    }
    if (event.Type == UIEVENT_SETFOCUS || event.Type == UIEVENT_KILLFOCUS) {
        m_focused = event.Type == UIEVENT_SETFOCUS;
        Invalidate();
        return;
    }
    CContainerUI::DoEvent(event);
}

void CComboUI::DoPaint(cairo_t* cr, const Rect& paint) {
    if (!m_rcItem.Intersects(paint)) return;
    PaintBkColor(cr);
    PaintBkImage(cr);
    // A combo whose skin gives it no picture shows the kit's drop arrow at
    // its right edge, and its text ends before the arrow.
    const bool ownArrow = m_normalImage.empty();
    if (!ownArrow) DrawImage(cr, m_normalImage);
    // A text colour of 0 means none was set: the manager's default is used, or opaque black
    // without a manager.
    const Color color = m_textColor ? m_textColor : m_manager ? m_manager->GetDefaultFontColor() : 0xFF000000;
    Rect textRect = m_rcItem.Deflate(m_textPadding);
    if (ownArrow) {
        // The text stops where the arrow column begins.
        textRect.right = std::min(textRect.right, m_rcItem.right - kArrowWidth);
        const double cx = m_rcItem.right - kArrowWidth / 2.0;
        const double cy = (m_rcItem.top + m_rcItem.bottom) / 2.0;
        cairo_save(cr);
        CRenderEngine::SetSourceColor(cr, color);
        // A downward triangle 8 wide and 5 tall, centred in the arrow column.
        cairo_move_to(cr, cx - 4, cy - 2);
        cairo_line_to(cr, cx + 4, cy - 2);
        cairo_line_to(cr, cx, cy + 3);
        cairo_close_path(cr);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    std::wstring text = GetText();
    if (!text.empty() && m_manager) {
        m_layout.Draw(cr, m_manager, textRect, text, color, -1, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS,
                      false);
    }
    PaintBorder(cr);
}

}  // namespace ui
