/*
 * Implements lists: CListUI is a vertical layout holding a header and a body layout, sends rows to
 * the body and keeps the selected index itself. Both row kinds share CListElement, which holds the
 * owner pointer and the selected and hot flags, handles presses, releases, double clicks and
 * hover, and paints the selected or hot background. A press on a row goes through the owner's
 * SelectItem, which clears the old row's flag, sets the new one, scrolls it into view and
 * notifies. Adding and removing rows shift m_curSel so it keeps pointing at the same row.
 */
#include "platform/uikit/ListUI.h"

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/uikit/ScrollBarUI.h"

namespace ui {

bool ApplyListItemAttribute(TListInfoUI& info, const std::wstring& name, const std::wstring& value) {
    // Assigns only when the value parses as a colour; otherwise the field keeps its value.
    auto color = [&value](Color& field) {
        if (auto parsed = ParseColor(value)) field = *parsed;
    };
    if (name == L"itemfont") {
        info.nFont = ParseInt(value, -1);
    } else if (name == L"itemalign") {
        // Only the exact words "left", "center" and "right" apply; any other value leaves the
        // style as it was. Example: "right" clears DT_CENTER and DT_RIGHT, then sets DT_RIGHT.
        unsigned horizontal = value == L"center" ? DT_CENTER : value == L"right" ? DT_RIGHT : DT_LEFT;
        if (value == L"left" || value == L"center" || value == L"right")
            info.uTextStyle = (info.uTextStyle & ~unsigned(DT_CENTER | DT_RIGHT)) | horizontal;
    } else if (name == L"itemvalign") {
        // The vertical words are "top", "vcenter" and "bottom"; plain "center" is not accepted
        // here.
        unsigned vertical = value == L"vcenter" ? DT_VCENTER : value == L"bottom" ? DT_BOTTOM : DT_TOP;
        if (value == L"top" || value == L"vcenter" || value == L"bottom")
            info.uTextStyle = (info.uTextStyle & ~unsigned(DT_VCENTER | DT_BOTTOM)) | vertical;
    } else if (name == L"itemendellipsis") {
        if (ParseBool(value))
            info.uTextStyle |= DT_END_ELLIPSIS;
        else
            info.uTextStyle &= ~unsigned(DT_END_ELLIPSIS);
    } else if (name == L"itemtextpadding") {
        info.rcTextPadding = ParseRect(value);
    } else if (name == L"itemtextcolor") {
        color(info.dwTextColor);
    } else if (name == L"itembkcolor") {
        color(info.dwBkColor);
    } else if (name == L"itembkimage") {
        info.sBkImage = value;
    } else if (name == L"itemaltbk") {
        info.bAlternateBk = ParseBool(value);
    } else if (name == L"itemselectedtextcolor") {
        color(info.dwSelectedTextColor);
    } else if (name == L"itemselectedbkcolor") {
        color(info.dwSelectedBkColor);
    } else if (name == L"itemselectedimage") {
        info.sSelectedImage = value;
    } else if (name == L"itemhottextcolor") {
        color(info.dwHotTextColor);
    } else if (name == L"itemhotbkcolor") {
        color(info.dwHotBkColor);
    } else if (name == L"itemhotimage") {
        info.sHotImage = value;
    } else if (name == L"itemdisabledtextcolor") {
        color(info.dwDisabledTextColor);
    } else if (name == L"itemdisabledbkcolor") {
        color(info.dwDisabledBkColor);
    } else if (name == L"itemdisabledimage") {
        info.sDisabledImage = value;
    } else if (name == L"itemlinecolor") {
        color(info.dwLineColor);
    } else if (name == L"itemshowhtml") {
        info.bShowHtml = ParseBool(value);
    } else {
        // An unknown name returns false so the caller can handle it, as CListUI::SetAttribute
        // does.
        return false;
    }
    return true;
}

CListElement* AsListElement(CControlUI* control) { return dynamic_cast<CListElement*>(control); }

bool CListElement::HandleRowEvent(CControlUI& row, TEventUI& event) {
    CPaintManagerUI* manager = row.GetManager();
    switch (event.Type) {
        case UIEVENT_BUTTONDOWN:
            // A press selects this row through its owner and moves focus to it; the event counts
            // as used even when the row is disabled or has no owner.
            if (row.IsEnabled() && m_owner) m_owner->SelectItem(m_owner->IndexOfRow(&row), true);
            return true;
        case UIEVENT_BUTTONUP:
            // A release counts as a click only while the pointer is still inside the row.
            if (row.IsEnabled() && manager && row.GetPos().Contains(event.ptMouse))
                manager->SendNotify(&row, L"itemclick");
            return true;
        case UIEVENT_DBLCLICK:
            if (row.IsEnabled() && manager) manager->SendNotify(&row, L"itemactivate");
            return true;
        case UIEVENT_MOUSEENTER:
        case UIEVENT_MOUSELEAVE:
            // Entering and leaving flip the hot flag and repaint, but return false so the
            // control's own handling still runs.
            m_hot = event.Type == UIEVENT_MOUSEENTER;
            row.Invalidate();
            return false;
        default:
            return false;
    }
}

void CListElement::PaintRowState(CControlUI& row, cairo_t* cr) {
    if (!m_owner) return;
    // Selected takes precedence over hot; neither gives 0, and nothing is drawn.
    Color color = m_selected ? m_owner->SelectedBkColor() : m_hot ? m_owner->HotBkColor() : 0;
    if (color) CRenderEngine::DrawColor(cr, row.GetPos(), color);
}

std::wstring CListLabelElementUI::GetClass() const { return L"ListLabelElementUI"; }

void* CListLabelElementUI::GetInterface(std::wstring_view name) {
    if (name == L"ListLabelElement" || name == L"ListItem") return this;
    return CLabelUI::GetInterface(name);
}

Size CListLabelElementUI::EstimateSize(Size available) {
    Size size = CLabelUI::EstimateSize(available);
    // A label row whose base estimate has no height gets 22.
    if (size.cy == 0) size.cy = 22;
    return size;
}

void CListLabelElementUI::DoEvent(TEventUI& event) {
    if (!HandleRowEvent(*this, event)) CLabelUI::DoEvent(event);
}

void CListLabelElementUI::PaintBkColor(cairo_t* cr) {
    CLabelUI::PaintBkColor(cr);
    PaintRowState(*this, cr);
}

std::wstring CListContainerElementUI::GetClass() const { return L"ListContainerElementUI"; }

void* CListContainerElementUI::GetInterface(std::wstring_view name) {
    if (name == L"ListContainerElement" || name == L"ListItem") return this;
    return CHorizontalLayoutUI::GetInterface(name);
}

CControlUI* CListContainerElementUI::FindControl(const FindControlProc& proc, unsigned flags) {
    CControlUI* found = CHorizontalLayoutUI::FindControl(proc, flags);
    // Only hit tests are redirected; other searches, misses and hits on the row itself come back
    // unchanged.
    if (!(flags & UIFIND_HITTEST) || !found || found == this) return found;
    // Children that take input keep the hit, nested rows included; a hit on, say, a plain label
    // inside the row goes to the row, so the press selects it.
    bool takesInput = found->GetInterface(L"Button") || found->GetInterface(L"Edit") ||
                      found->GetInterface(L"RichEdit") || found->GetInterface(L"ScrollBar") ||
                      found->GetInterface(L"Combo") || AsListElement(found);
    return takesInput ? found : this;
}

void CListContainerElementUI::DoEvent(TEventUI& event) {
    if (!HandleRowEvent(*this, event)) CHorizontalLayoutUI::DoEvent(event);
}

void CListContainerElementUI::PaintBkColor(cairo_t* cr) {
    CHorizontalLayoutUI::PaintBkColor(cr);
    PaintRowState(*this, cr);
}

// Header captions are centred both ways on one line.
CListHeaderItemUI::CListHeaderItemUI() { m_textStyle = DT_CENTER | DT_VCENTER | DT_SINGLELINE; }

std::wstring CListHeaderItemUI::GetClass() const { return L"ListHeaderItemUI"; }

void* CListHeaderItemUI::GetInterface(std::wstring_view name) {
    if (name == L"ListHeaderItem") return this;
    return CLabelUI::GetInterface(name);
}

CListHeaderUI::CListHeaderUI() { SetFixedHeight(24); }

std::wstring CListHeaderUI::GetClass() const { return L"ListHeaderUI"; }

void* CListHeaderUI::GetInterface(std::wstring_view name) {
    if (name == L"ListHeader") return this;
    return CHorizontalLayoutUI::GetInterface(name);
}

// The header starts hidden and is shown when the first header item arrives.
CListUI::CListUI() : m_header(new CListHeaderUI), m_body(new CVerticalLayoutUI) {
    m_header->SetVisible(false);
    // The container's own insertion: this list's AddAt files controls as rows.
    CVerticalLayoutUI::AddAt(m_header, 0);
    // The body sits at index 1, below the header at index 0.
    CVerticalLayoutUI::AddAt(m_body, 1);
}

std::wstring CListUI::GetClass() const { return L"ListUI"; }

void* CListUI::GetInterface(std::wstring_view name) {
    if (name == L"List") return this;
    if (name == L"IListOwner") return static_cast<IListOwnerUI*>(this);
    if (name == L"IList") return static_cast<IListUI*>(this);
    return CVerticalLayoutUI::GetInterface(name);
}

CControlUI* CListUI::GetItemAt(int index) const { return m_body->GetItemAt(index); }
int CListUI::GetItemIndex(CControlUI* control) const { return m_body->GetItemIndex(control); }
int CListUI::GetCount() const { return m_body->GetCount(); }
// The body's GetItemIndex takes a non-const pointer, hence the cast.
int CListUI::IndexOfRow(const CControlUI* row) const { return m_body->GetItemIndex(const_cast<CControlUI*>(row)); }

bool CListUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

bool CListUI::AddAt(CControlUI* control, int index) {
    if (!control) return false;
    // A whole header takes the current one's place: the current header is removed from the
    // container and the new one goes in first.
    if (auto* header = static_cast<CListHeaderUI*>(control->GetInterface(L"ListHeader"))) {
        CVerticalLayoutUI::RemoveAt(CContainerUI::GetItemIndex(m_header));
        m_header = header;
        return CVerticalLayoutUI::AddAt(header, 0);
    }
    // A caption goes into the header, and the header is shown.
    if (control->GetInterface(L"ListHeaderItem")) {
        m_header->SetVisible(true);
        return m_header->Add(control);
    }
    CListElement* row = AsListElement(control);
    if (row) row->SetOwner(this);
    // Inserting at or before the selection moves it down one; with row 3 selected, inserting at 1
    // makes it 4.
    if (m_curSel >= index) ++m_curSel;
    if (!m_body->AddAt(control, index)) return false;
    // A row that arrives selected (a layout's "selected" row) is the choice.
    if (row && row->IsSelected()) {
        if (CListElement* earlier = AsListElement(GetItemAt(m_curSel)); earlier && m_curSel != index)
            earlier->SetSelectedFlag(false);
        m_curSel = index;
    }
    return true;
}

bool CListUI::Remove(CControlUI* control, bool doNotDestroy) { return RemoveAt(GetItemIndex(control), doNotDestroy); }

bool CListUI::RemoveAt(int index, bool doNotDestroy) {
    if (index < 0 || index >= GetCount()) return false;
    // Removing the selected row clears the selection, and removing an earlier row shifts it up;
    // with row 4 selected, removing row 2 makes it 3.
    if (index == m_curSel)
        m_curSel = -1;
    else if (index < m_curSel)
        --m_curSel;
    return m_body->RemoveAt(index, doNotDestroy);
}

void CListUI::RemoveAll() {
    // Removing every row also clears the selection.
    m_curSel = -1;
    m_body->RemoveAll();
}

void CListUI::EnsureVisible(int index) {
    CControlUI* row = GetItemAt(index);
    if (!row) return;
    Rect view = m_body->GetPos();
    Rect rc = row->GetPos();
    Size pos = m_body->GetScrollPos();
    // Scrolls by just the overhang: with the view's bottom at 200 and the row's bottom at 230, cy
    // grows by 30; a row already inside leaves the position unchanged.
    if (rc.top < view.top)
        pos.cy -= view.top - rc.top;
    else if (rc.bottom > view.bottom)
        pos.cy += rc.bottom - view.bottom;
    m_body->SetScrollPos(pos);
}

bool CListUI::SelectItem(int index, bool takeFocus, bool triggerEvent) {
    // Selecting the current row again succeeds without a notification.
    if (index == m_curSel) return true;
    // -1 is allowed and means no selection; anything else outside the rows fails with nothing
    // changed.
    if (index >= GetCount() || index < -1) return false;
    int old = m_curSel;
    if (CListElement* row = AsListElement(GetItemAt(old))) row->SetSelectedFlag(false);
    m_curSel = index;
    // With index -1 no row is found, so only the old flag is cleared before the repaint.
    if (CControlUI* control = GetItemAt(index)) {
        if (CListElement* row = AsListElement(control)) row->SetSelectedFlag(true);
        if (takeFocus) control->SetFocus();
        EnsureVisible(index);
    }
    Invalidate();
    // The notification carries the new index and the old one.
    if (triggerEvent && m_manager) m_manager->SendNotify(this, L"itemselect", index, old);
    return true;
}

void CListUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (ApplyListItemAttribute(m_info, name, value)) return;
    if (name == L"header") {
        // The header is shown only when the value is not "hidden" and it holds at least one
        // caption.
        m_header->SetVisible(value != L"hidden" && m_header->GetCount() > 0);
    } else if (name == L"vscrollbar") {
        // The other scrollbar keeps its current state; only this one follows the value.
        m_body->EnableScrollBar(ParseBool(value), m_body->GetHorizontalScrollBar() != nullptr);
    } else if (name == L"hscrollbar") {
        m_body->EnableScrollBar(m_body->GetVerticalScrollBar() != nullptr, ParseBool(value));
    } else if (name == L"childpadding") {
        m_body->SetChildPadding(ParseInt(value));
    } else {
        CVerticalLayoutUI::SetAttribute(name, value);
    }
}

}  // namespace ui
