// Lists: a header of column captions over a scrolling body of rows. Rows are
// CListLabelElementUI (a line of text) or CListContainerElementUI (a row
// holding any controls). A press selects a row ("itemselect", wParam the new
// index, lParam the old one), a release over it sends "itemclick", a double
// click "itemactivate", and a right click on a row whose context menu is on
// "menu". The combo box owns rows the same way.
#pragma once

#include "platform/uikit/HorizontalLayoutUI.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/VerticalLayoutUI.h"

namespace ui {

class CListElement;

// What a row needs of the list or combo that holds it.
class IListOwnerUI {
public:
    virtual ~IListOwnerUI() = default;
    virtual int GetCurSel() const = 0;
    // Selects the row (-1: none); with `triggerEvent`, sends "itemselect".
    virtual bool SelectItem(int index, bool takeFocus = false, bool triggerEvent = true) = 0;
    virtual int IndexOfRow(const CControlUI* row) const = 0;
    virtual Color SelectedBkColor() const = 0;
    virtual Color HotBkColor() const = 0;
};

// The selection and input handling shared by every kind of row.
class CListElement {
public:
    virtual ~CListElement() = default;
    IListOwnerUI* GetOwner() const { return m_owner; }
    void SetOwner(IListOwnerUI* owner) { m_owner = owner; }
    bool IsSelected() const { return m_selected; }
    // Sets the flag only; the owner does the rest.
    void SetSelectedFlag(bool selected) { m_selected = selected; }

protected:
    // True when the row used the event.
    bool HandleRowEvent(CControlUI& row, TEventUI& event);
    void PaintRowState(CControlUI& row, cairo_t* cr);

    IListOwnerUI* m_owner = nullptr;
    bool m_selected = false;
    bool m_hot = false;
};

class CListLabelElementUI : public CLabelUI, public CListElement {
public:
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    Size EstimateSize(Size available) override;
    void DoEvent(TEventUI& event) override;
    void PaintBkColor(cairo_t* cr) override;
};

class CListContainerElementUI : public CHorizontalLayoutUI, public CListElement {
public:
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
    // Presses on children that take no input of their own reach the row.
    CControlUI* FindControl(const FindControlProc& proc, unsigned flags) override;
    void DoEvent(TEventUI& event) override;
    void PaintBkColor(cairo_t* cr) override;
};

class CListHeaderItemUI : public CLabelUI {
public:
    CListHeaderItemUI();
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};

class CListHeaderUI : public CHorizontalLayoutUI {
public:
    CListHeaderUI();
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
public:
    CListUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    CListHeaderUI* GetHeader() const { return m_header; }
    CVerticalLayoutUI* GetList() const { return m_body; }

    // Rows (the header is not counted).
    CControlUI* GetItemAt(int index) const;
    int GetItemIndex(CControlUI* control) const;
    int GetCount() const;
    // A header or header item goes to the header; anything else is a row.
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;
    void EnsureVisible(int index);

    int GetCurSel() const override { return m_curSel; }
    bool SelectItem(int index, bool takeFocus = false, bool triggerEvent = true) override;
    int IndexOfRow(const CControlUI* row) const override;
    Color SelectedBkColor() const override { return m_selectedBkColor; }
    Color HotBkColor() const override { return m_hotBkColor; }

    void SetAttribute(const std::wstring& name, const std::wstring& value) override;

private:
    CListHeaderUI* m_header;
    CVerticalLayoutUI* m_body;
    int m_curSel = -1;
    Color m_selectedBkColor = 0xFFC1E3FF;
    Color m_hotBkColor = 0xFFE9F5FF;
};

// Finds the row interface of a control, or nullptr.
CListElement* AsListElement(CControlUI* control);

}  // namespace ui
