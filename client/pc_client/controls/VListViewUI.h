// The scrolling body of the virtual list: row controls exist only for the
// rows in view. Rows that scroll out are hidden and pooled, and rows that
// scroll in take a pooled control (or a new one from the converter) and are
// filled afresh, so a list of any length holds about one screen of controls.
#pragma once

#include <map>
#include <vector>

#include "platform/uikit/ContainerUI.h"

class CVListUI;
class IVListDataConverter;
class IVListDataSource;

class CVListViewUI : public ui::CContainerUI {
public:
    explicit CVListViewUI(CVListUI& owner);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    void setDataSource(IVListDataSource* source) { m_source = source; }
    IVListDataSource* getDataSource() const { return m_source; }
    void setDataConverter(IVListDataConverter* converter) { m_converter = converter; }
    IVListDataConverter* getDataConverter() const { return m_converter; }

    // Reads every row's height again and lays the rows out.
    void reloadData();
    // The realised row's index, -1 for any other control.
    int indexOfRow(const ui::CControlUI* row) const;
    // The realised row at that index, or null.
    ui::CControlUI* rowAt(int index) const;
    // The realised row of the smallest index, or null.
    ui::CControlUI* firstRow() const { return m_rows.empty() ? nullptr : m_rows.begin()->second; }
    int realisedCount() const { return static_cast<int>(m_rows.size()); }
    int pooledCount() const { return static_cast<int>(m_pool.size()); }
    int totalHeight() const { return m_totalHeight; }
    int getAnchor() const { return m_anchor; }
    void setAnchor(int index) { m_anchor = index; }
    // Gives every realised row the selected state of its index and redraws it.
    void refreshSelection();

    void SetPos(ui::Rect rc, bool needInvalidate = true) override;
    void SetScrollPos(ui::Size pos) override;
    void DoEvent(ui::TEventUI& event) override;
    void PageUp();
    void PageDown();
    void HomeUp();
    void EndDown();
    void LineLeft();
    void LineRight();
    void PageLeft();
    void PageRight();
    void HomeLeft();
    void EndRight();

private:
    struct Range {
        int first = 0;
        int last = 0;
        int topOffset = 0;
    };
    bool visibleRange(Range& range) const;
    void layoutRows();
    void releaseRow(ui::CControlUI* row);
    void placeRow(int index, ui::CControlUI* row, int top);
    ui::Rect rowArea() const;
    void updateScrollBars();

    CVListUI& m_owner;
    IVListDataSource* m_source = nullptr;
    IVListDataConverter* m_converter = nullptr;
    std::map<int, ui::CControlUI*> m_rows;
    std::vector<int> m_heights;
    // Bottom of each row from the top of the first.
    std::vector<int> m_bottoms;
    std::vector<ui::CControlUI*> m_pool;
    int m_totalHeight = 0;
    int m_anchor = -1;
    int m_requiredWidth = 0;
    int m_columnLeft = 0;
    bool m_hasColumns = false;
};
