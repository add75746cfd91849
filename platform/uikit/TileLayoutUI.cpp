/*
 * Lays out visible children in a grid of equal cells, filled left to right and row by row. The
 * column count is either fixed or as many fixed-width cells as fit. SetPos does the whole pass:
 * floating children are placed on their own, the row height comes from the item size or the
 * tallest child, the scroll bars are sized from the rows needed, and each cell is shifted by the
 * scroll position and shrunk by the child's padding.
 */
#include "platform/uikit/TileLayoutUI.h"

#include <algorithm>

namespace ui {

std::wstring CTileLayoutUI::GetClass() const { return L"TileLayoutUI"; }

void* CTileLayoutUI::GetInterface(std::wstring_view name) {
    if (name == L"TileLayout") return this;
    return CContainerUI::GetInterface(name);
}

void CTileLayoutUI::SetColumns(int columns) {
    // A negative count is stored as 0, which SetPos reads as "work the column count out from the
    // item width".
    m_columns = std::max(columns, 0);
    NeedUpdate();
}

void CTileLayoutUI::SetItemSize(Size size) {
    m_itemSize = size;
    NeedUpdate();
}

void CTileLayoutUI::SetPos(Rect rc, bool needInvalidate) {
    CControlUI::SetPos(rc, needInvalidate);
    Rect area = rc.Deflate(m_inset);
    int columns = m_columns;
    if (columns <= 0) {
        int cell = m_itemSize.cx > 0 ? m_itemSize.cx + m_childPadding : 0;
        // One padding is added to the width because the last column has no gap after it: width
        // 310, item width 100 and padding 5 give (310 + 5) / 105 = 3 columns. At least one column
        // is kept.
        columns = cell > 0 ? std::max((area.GetWidth() + m_childPadding) / cell, 1) : 1;
    }
    // Without an item width, the columns share the width left after the gaps: 310 wide, 3 columns
    // and padding 5 give (310 - 10) / 3 = 100.
    int cellWidth = m_itemSize.cx > 0 ? m_itemSize.cx : (area.GetWidth() - m_childPadding * (columns - 1)) / columns;
    std::vector<CControlUI*> flow;
    for (CControlUI* child : m_items) {
        if (!child->IsVisible()) continue;
        if (child->IsFloat())
            SetFloatPos(child);
        else
            flow.push_back(child);
    }
    // This rounds up, so 7 children in 3 columns need 3 rows.
    int rowsNeeded = (static_cast<int>(flow.size()) + columns - 1) / columns;
    int rowHeight = m_itemSize.cy;
    if (rowHeight <= 0) {
        // Each child is measured at the cell width, and the tallest one sets the height of every
        // row.
        for (CControlUI* child : flow) rowHeight = std::max(rowHeight, child->EstimateSize({cellWidth, 0}).cy);
    }
    if (m_vScroll) {
        // The content height is the rows with their gaps, minus the last gap. The content area is
        // taken again afterwards, since the scroll bars may have taken some of it.
        ProcessScrollBars(rc, {area.GetWidth(), rowsNeeded * (rowHeight + m_childPadding) - m_childPadding});
        area = ContentRect(rc);
    }
    int scrollY = GetScrollPos().cy;
    for (size_t i = 0; i < flow.size(); ++i) {
        int column = static_cast<int>(i) % columns;
        int row = static_cast<int>(i) / columns;
        int left = area.left + column * (cellWidth + m_childPadding);
        int top = area.top + row * (rowHeight + m_childPadding) - scrollY;
        const Rect& pad = flow[i]->GetPadding();
        flow[i]->SetPos({left + pad.left, top + pad.top, left + cellWidth - pad.right, top + rowHeight - pad.bottom},
                        false);
    }
}

void CTileLayoutUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"columns") {
        SetColumns(ParseInt(value));
    } else if (name == L"itemsize") {
        SetItemSize(ParseSize(value));
    } else {
        CContainerUI::SetAttribute(name, value);
    }
}

}  // namespace ui
