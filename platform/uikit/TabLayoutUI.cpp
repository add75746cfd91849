/*
 * Keeps m_curSel in step with the children: the first page added becomes the selected, visible
 * one, and later pages are added hidden. Inserting or removing before the selection shifts its
 * index. SelectItem shows one page, hides the rest, asks for a new layout and notifies. SetPos
 * lays out only the selected page inside the inset area, plus visible floating children.
 */
#include "platform/uikit/TabLayoutUI.h"

#include <algorithm>

#include "platform/uikit/PaintManagerUI.h"

namespace ui {

std::wstring CTabLayoutUI::GetClass() const { return L"TabLayoutUI"; }

void* CTabLayoutUI::GetInterface(std::wstring_view name) {
    if (name == L"TabLayout") return this;
    return CContainerUI::GetInterface(name);
}

// Goes through AddAt so an appended page gets the same selection handling.
bool CTabLayoutUI::Add(CControlUI* control) { return AddAt(control, GetCount()); }

bool CTabLayoutUI::AddAt(CControlUI* control, int index) {
    if (!CContainerUI::AddAt(control, index)) return false;
    if (m_curSel < 0) {
        m_curSel = index;
        control->SetVisible(true);
    } else {
        // A page inserted at or before the selection pushes it along: selection 2, insert at 1,
        // selection becomes 3.
        if (index <= m_curSel) ++m_curSel;
        control->SetVisible(false);
    }
    return true;
}

bool CTabLayoutUI::RemoveAt(int index, bool doNotDestroy) {
    if (!CContainerUI::RemoveAt(index, doNotDestroy)) return false;
    if (index == m_curSel) {
        // Cleared first so SelectItem's same-index shortcut cannot skip the new page; removing the
        // selected last of 3 pages (index 2) selects page 1, and "tabselect" reports -1 as the old
        // index.
        m_curSel = -1;
        if (GetCount() > 0) SelectItem(std::min(index, GetCount() - 1));
    } else if (index < m_curSel) {
        // A page removed before the selection pulls its index back by one.
        --m_curSel;
    }
    return true;
}

void CTabLayoutUI::RemoveAll() {
    // With no pages left, no selection remains either.
    m_curSel = -1;
    CContainerUI::RemoveAll();
}

bool CTabLayoutUI::SelectItem(int index) {
    if (index < 0 || index >= GetCount()) return false;
    // Reselecting the current page neither relayouts nor notifies.
    if (index == m_curSel) return true;
    int old = m_curSel;
    m_curSel = index;
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetVisible(i == index);
    NeedUpdate();
    if (m_manager) m_manager->SendNotify(this, L"tabselect", static_cast<uintptr_t>(index), old);
    return true;
}

bool CTabLayoutUI::SelectItem(CControlUI* control) { return SelectItem(GetItemIndex(control)); }

void CTabLayoutUI::SetPos(Rect rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    Rect area = rc.Deflate(m_inset);
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* child = GetItemAt(i);
        if (!child->IsVisible()) continue;
        if (child->IsFloat()) {
            SetFloatPos(child);
            continue;
        }
        // Non-floating pages other than the selected one get no position.
        if (i != m_curSel) continue;
        Size available{area.GetWidth(), area.GetHeight()};
        Size size = child->EstimateSize(available);
        // A zero estimate means filling the available space in that direction.
        if (size.cx == 0) size.cx = available.cx;
        if (size.cy == 0) size.cy = available.cy;
        // The upper bound is raised to the minimum when the maximum is below it, so std::clamp
        // always gets a valid range; min 100, max 50 gives exactly 100.
        size.cx = std::clamp(size.cx, child->GetMinWidth(), std::max(child->GetMinWidth(), child->GetMaxWidth()));
        size.cy = std::clamp(size.cy, child->GetMinHeight(), std::max(child->GetMinHeight(), child->GetMaxHeight()));
        child->SetPos({area.left, area.top, area.left + size.cx, area.top + size.cy}, false);
    }
}

void CTabLayoutUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"selectedid") {
        // Works only for pages already added; before that the index is out of range and the
        // attribute has no effect.
        SelectItem(ParseInt(value));
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

}  // namespace ui
