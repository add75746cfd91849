// The virtual list: behaves as the kit's list (header, item attributes,
// notifications) but its body realises only the rows in view. CVBaseListUI
// adds the data source; the owner adds and removes items and then calls
// reloadData before the list is laid out again.
#pragma once

#include <memory>

#include "controls/VListDataSource.h"
#include "platform/uikit/ListUI.h"

class CVListViewUI;

class CVListUI : public ui::CVerticalLayoutUI, public ui::IListUI {
public:
    CVListUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    void DoEvent(ui::TEventUI& event) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    bool Add(ui::CControlUI* control) override;
    bool AddAt(ui::CControlUI* control, int index) override;

    int GetChildPadding() const;
    void SetChildPadding(int padding);
    ui::Size GetScrollPos() const;
    ui::Size GetScrollRange() const;
    void SetScrollPos(ui::Size pos) override;
    void LineUp();
    void LineDown();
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
    void EnableScrollBar(bool vertical, bool horizontal);
    ui::CScrollBarUI* GetVerticalScrollBar() const;
    ui::CScrollBarUI* GetHorizontalScrollBar() const;

    virtual void reloadData();

    // The list interface.
    ui::TListInfoUI* GetListInfo() override { return &m_info; }
    int GetCurSel() const override { return 0; }
    // Scrolls the row at `index` to the top (rows of the first row's height);
    // the selection stays. False for a negative index, without focus or
    // without a realised row.
    bool SelectItem(int index, bool takeFocus = false, bool triggerEvent = true) override;
    int IndexOfRow(const ui::CControlUI* row) const override;
    ui::Color SelectedBkColor() const override { return m_info.dwSelectedBkColor; }
    ui::Color HotBkColor() const override { return m_info.dwHotBkColor; }
    ui::CListHeaderUI* GetHeader() const override { return m_header; }
    ui::CContainerUI* GetList() const override;
    CVListViewUI* getBody() const { return m_body; }

protected:
    ui::CListHeaderUI* m_header;
    CVListViewUI* m_body;
    ui::TListInfoUI m_info;
};

class CVBaseListUI : public CVListUI {
public:
    CVBaseListUI();
    ~CVBaseListUI() override;

    // None of these redraws: call reloadData afterwards.
    virtual void addItem(void* item);
    // False for a position outside 0..count.
    virtual bool insertItem(void* item, int index);
    virtual bool removeItemAt(int index);
    virtual void removeAllItems();
    virtual int getItemCount() const;
    IVListDataSource& getDataSource() { return *m_source; }

private:
    std::unique_ptr<CVListDataSource> m_source;
};
