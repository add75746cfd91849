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
class CListHeaderUI;

// How a list draws its rows: the row font, text placement and the colours and
// pictures of plain, alternate, selected, hot and disabled rows.
struct TListInfoUI {
    static constexpr int kMaxColumns = 32;
    int nColumns = 0;
    Rect rcColumn[kMaxColumns] = {};
    int nFont = -1;
    unsigned uTextStyle = DT_VCENTER | DT_SINGLELINE;
    Rect rcTextPadding;
    Color dwTextColor = 0xFF000000;
    Color dwBkColor = 0;
    std::wstring sBkImage;
    bool bAlternateBk = false;
    Color dwSelectedTextColor = 0xFF000000;
    Color dwSelectedBkColor = 0xFFC1E3FF;
    std::wstring sSelectedImage;
    Color dwHotTextColor = 0xFF000000;
    Color dwHotBkColor = 0xFFE9F5FF;
    std::wstring sHotImage;
    Color dwDisabledTextColor = 0xFFCCCCCC;
    Color dwDisabledBkColor = 0xFFFFFFFF;
    std::wstring sDisabledImage;
    Color dwLineColor = 0;
    bool bShowHtml = false;
};

// Applies one of the lists' "item..." attributes to `info`; false when the
// name is not one of them.
bool ApplyListItemAttribute(TListInfoUI& info, const std::wstring& name, const std::wstring& value);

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

// A list as its rows and the window see it: the owner interface plus the
// header, the body and the drawing information.
class IListUI : public IListOwnerUI {
public:
    virtual TListInfoUI* GetListInfo() = 0;
    virtual CListHeaderUI* GetHeader() const = 0;
    virtual CContainerUI* GetList() const = 0;
    virtual bool ExpandItem(int index, bool expand = true) {
        (void)index;
        (void)expand;
        return false;
    }
    virtual int GetExpandedItem() const { return -1; }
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

class CListUI : public CVerticalLayoutUI, public IListUI {
public:
    CListUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    CListHeaderUI* GetHeader() const override { return m_header; }
    CVerticalLayoutUI* GetList() const override { return m_body; }
    TListInfoUI* GetListInfo() override { return &m_info; }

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
    Color SelectedBkColor() const override { return m_info.dwSelectedBkColor; }
    Color HotBkColor() const override { return m_info.dwHotBkColor; }

    void SetAttribute(const std::wstring& name, const std::wstring& value) override;

private:
    CListHeaderUI* m_header;
    CVerticalLayoutUI* m_body;
    int m_curSel = -1;
    TListInfoUI m_info;
};

// Finds the row interface of a control, or nullptr.
CListElement* AsListElement(CControlUI* control);

}  // namespace ui
