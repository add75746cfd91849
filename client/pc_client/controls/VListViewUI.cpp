/*
 * Lays out a scrolling body that keeps each row's height and running bottom edge, read from the
 * converter by reloadData. It maps the vertical scroll position to a range of row indexes by
 * bisection. layoutRows hides and pools rows that leave that range, then places the rows inside
 * it, reusing pooled controls before asking the converter for new ones. reloadData, SetPos and
 * SetScrollPos each end in layoutRows. Without both a source and a converter no rows are shown.
 * Every event is passed to the owning list.
 */
#include "controls/VListViewUI.h"

#include <algorithm>

#include "controls/VListContainerElementUI.h"
#include "controls/VListDataSource.h"
#include "controls/VListUI.h"
#include "platform/uikit/ScrollBarUI.h"

CVListViewUI::CVListViewUI(CVListUI& owner) : m_owner(owner) {}

std::wstring CVListViewUI::GetClass() const { return L"VListViewUI"; }

void* CVListViewUI::GetInterface(std::wstring_view name) {
    if (name == L"VListView") return this;
    return CContainerUI::GetInterface(name);
}

void CVListViewUI::reloadData() {
    // Sized anew, so that a list emptied keeps no room for the rows it had.
    m_heights = std::vector<int>();
    m_bottoms = std::vector<int>();
    m_totalHeight = 0;
    // No source counts as no items.
    const int count = m_source ? m_source->getCount() : 0;
    // Without a converter the heights stay empty, so visibleRange fails and layoutRows pools every
    // row.
    if (m_converter) {
        m_heights.reserve(static_cast<size_t>(count));
        m_bottoms.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            ui::Size size;
            m_converter->getItemSize(i, size);
            // Negative heights count as 0. Example: heights 20, 30, 25 give bottoms 20, 50, 75 and
            // a total height of 75.
            m_heights.push_back(std::max(size.cy, 0));
            m_totalHeight += m_heights.back();
            m_bottoms.push_back(m_totalHeight);
        }
    }
    // The scroll range must reflect the new total before layoutRows reads the scroll position.
    updateScrollBars();
    layoutRows();
    Invalidate();
}

bool CVListViewUI::visibleRange(Range& range) const {
    // Fails while the source's count differs from the stored heights, i.e. when items were changed
    // and reloadData has not run yet.
    if (!m_source || m_source->getCount() != static_cast<int>(m_heights.size()) || m_heights.empty()) return false;
    const int scroll = GetScrollPos().cy;
    const int height = rowArea().GetHeight();
    // Bottoms only grow, so both ends are found by bisection.
    auto first = std::upper_bound(m_bottoms.begin(), m_bottoms.end(), scroll);
    // A scroll at or past the total height clamps to the last row.
    if (first == m_bottoms.end()) first = m_bottoms.end() - 1;
    auto last = std::lower_bound(first, m_bottoms.end(), scroll + height);
    if (last == m_bottoms.end()) last = m_bottoms.end() - 1;
    range.first = static_cast<int>(first - m_bottoms.begin());
    range.last = static_cast<int>(last - m_bottoms.begin());
    // Example: bottoms 20, 50, 75, scroll 25 and a 40 px area give first 1 and last 2 (the first
    // bottom not below 65). The offset is (50 - 30) - 25 = -5, so row 1 starts 5 px above the
    // area.
    range.topOffset = (*first - m_heights[static_cast<size_t>(range.first)]) - scroll;
    return true;
}

ui::Rect CVListViewUI::rowArea() const { return ContentRect(m_rcItem); }

void CVListViewUI::releaseRow(ui::CControlUI* row) {
    row->SetVisible(false);
    // A pooled row drops its hover state, so it cannot come back looking hot under another index.
    if (auto* element = dynamic_cast<CVListContainerElementUI*>(row)) element->clearHot();
    // The control is only hidden and stays a child of the body.
    m_pool.push_back(row);
}

void CVListViewUI::placeRow(int index, ui::CControlUI* row, int top) {
    const ui::Rect area = rowArea();
    const bool header = m_owner.GetHeader() && m_owner.GetHeader()->IsVisible() && m_hasColumns;
    // With a visible header that has columns, rows start at the first column's left edge and so
    // follow horizontal scrolling of the header.
    const int left = header ? m_columnLeft : area.left;
    void* item = m_source->getItemAt(index);
    // Every placement refills the row from its item, so kept rows also pick up changed data.
    m_converter->fillRow(index, item, row);
    row->SetVisible(true);
    row->SetPos({left, top, area.right, top + m_heights[static_cast<size_t>(index)]}, false);
    if (ui::CListElement* element = ui::AsListElement(row)) element->SetSelectedFlag(m_source->isSelected(index));
}

void CVListViewUI::layoutRows() {
    Range range;
    // No converter or no valid range: every realised row goes back to the pool.
    if (!m_converter || !visibleRange(range)) {
        for (auto& [index, row] : m_rows) releaseRow(row);
        m_rows.clear();
        return;
    }
    const int y0 = rowArea().top + range.topOffset;
    const int firstTop = range.first > 0 ? m_bottoms[static_cast<size_t>(range.first - 1)] : 0;
    // topOf offsets each row from the first visible one. With the earlier example and an area top
    // of 100: y0 = 95, firstTop = 20, and row 2 lands at 95 + 50 - 20 = 125.
    auto topOf = [&](int index) { return y0 + (index > 0 ? m_bottoms[static_cast<size_t>(index - 1)] : 0) - firstTop; };
    // Rows still in range keep their control and are only moved and refilled.
    for (auto it = m_rows.begin(); it != m_rows.end();) {
        if (it->first < range.first || it->first > range.last) {
            releaseRow(it->second);
            it = m_rows.erase(it);
        } else {
            placeRow(it->first, it->second, topOf(it->first));
            ++it;
        }
    }
    for (int index = range.first; index <= range.last; ++index) {
        if (m_rows.count(index)) continue;
        ui::CControlUI* row = nullptr;
        // A pooled control may have shown any index before; placeRow refills it.
        if (!m_pool.empty()) {
            row = m_pool.back();
            m_pool.pop_back();
        } else {
            row = m_converter->createRow(index, m_source->getItemAt(index));
            // An index whose converter returns no control is left empty.
            if (!row) continue;
            // List elements report to the owning list; Add makes the new control a child of the
            // body.
            if (ui::CListElement* element = ui::AsListElement(row)) element->SetOwner(&m_owner);
            Add(row);
        }
        m_rows[index] = row;
        placeRow(index, row, topOf(index));
    }
}

void CVListViewUI::updateScrollBars() {
    m_requiredWidth = 0;
    m_hasColumns = false;
    // Content width is the sum of the header's column widths, or 0 without columns.
    if (ui::CListHeaderUI* header = m_owner.GetHeader(); header && header->GetCount() > 0) {
        m_hasColumns = true;
        m_columnLeft = header->GetItemAt(0)->GetPos().left;
        for (int i = 0; i < header->GetCount(); ++i) m_requiredWidth += header->GetItemAt(i)->GetWidth();
    }
    // Content size is the summed column width by the summed row height.
    ProcessScrollBars(m_rcItem, {m_requiredWidth, m_totalHeight});
}

void CVListViewUI::SetPos(ui::Rect rc, bool needInvalidate) {
    // Calls the control-level SetPos, bypassing the container's override; rows are placed by
    // layoutRows instead.
    CControlUI::SetPos(rc, needInvalidate);
    // Before any row control exists, only the scroll bars are reset, for empty content.
    if (m_items.empty()) {
        ProcessScrollBars(rc, {});
        return;
    }
    updateScrollBars();
    layoutRows();
}

void CVListViewUI::SetScrollPos(ui::Size pos) {
    const ui::Size old = GetScrollPos();
    if (GetHorizontalScrollBar()) GetHorizontalScrollBar()->SetScrollPos(pos.cx);
    if (GetVerticalScrollBar()) GetVerticalScrollBar()->SetScrollPos(pos.cy);
    // Rows are relaid and the owner redrawn only when the resulting position differs from the old
    // one.
    if (GetScrollPos() != old) {
        layoutRows();
        m_owner.Invalidate();
    }
    Invalidate();
}

// Keys, the wheel and focus are handled by the owning list.
void CVListViewUI::DoEvent(ui::TEventUI& event) { m_owner.DoEvent(event); }

int CVListViewUI::indexOfRow(const ui::CControlUI* row) const {
    // Linear in the number of realised rows, which is about one screen.
    for (const auto& [index, realised] : m_rows) {
        if (realised == row) return index;
    }
    return -1;
}

ui::CControlUI* CVListViewUI::rowAt(int index) const {
    auto it = m_rows.find(index);
    return it == m_rows.end() ? nullptr : it->second;
}

void CVListViewUI::refreshSelection() {
    for (const auto& [index, row] : m_rows) {
        if (ui::CListElement* element = ui::AsListElement(row))
            element->SetSelectedFlag(m_source && m_source->isSelected(index));
        row->Invalidate();
    }
}

// A page is the height of the row area.
void CVListViewUI::PageUp() { SetScrollPos({GetScrollPos().cx, GetScrollPos().cy - rowArea().GetHeight()}); }

void CVListViewUI::PageDown() { SetScrollPos({GetScrollPos().cx, GetScrollPos().cy + rowArea().GetHeight()}); }

void CVListViewUI::HomeUp() { SetScrollPos({GetScrollPos().cx, 0}); }

void CVListViewUI::EndDown() { SetScrollPos({GetScrollPos().cx, GetScrollRange().cy}); }

void CVListViewUI::LineLeft() {
    // The step is the horizontal bar's line size; without that bar the step is 0 and nothing
    // moves.
    const int step = GetHorizontalScrollBar() ? GetHorizontalScrollBar()->GetLineSize() : 0;
    SetScrollPos({GetScrollPos().cx - step, GetScrollPos().cy});
}

void CVListViewUI::LineRight() {
    const int step = GetHorizontalScrollBar() ? GetHorizontalScrollBar()->GetLineSize() : 0;
    SetScrollPos({GetScrollPos().cx + step, GetScrollPos().cy});
}

// A horizontal page is the width of the row area.
void CVListViewUI::PageLeft() { SetScrollPos({GetScrollPos().cx - rowArea().GetWidth(), GetScrollPos().cy}); }

void CVListViewUI::PageRight() { SetScrollPos({GetScrollPos().cx + rowArea().GetWidth(), GetScrollPos().cy}); }

void CVListViewUI::HomeLeft() { SetScrollPos({0, GetScrollPos().cy}); }

void CVListViewUI::EndRight() { SetScrollPos({GetScrollRange().cx, GetScrollPos().cy}); }
