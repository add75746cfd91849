// A control that owns child controls; children are placed in its rectangle
// less its inset. Vertical and horizontal layouts stack them; a container
// with scroll bars scrolls children that do not fit.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/uikit/ControlUI.h"

namespace ui {

class CScrollBarUI;

class CContainerUI : public CControlUI {
public:
    CContainerUI();
    ~CContainerUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    CControlUI* GetItemAt(int index) const;
    int GetItemIndex(CControlUI* control) const;
    bool SetItemIndex(CControlUI* control, int index);
    int GetCount() const { return static_cast<int>(m_items.size()); }
    // The first control named `name` below this one.
    CControlUI* FindSubControl(const std::wstring& name);
    // Takes ownership; false for a null control.
    virtual bool Add(CControlUI* control);
    virtual bool AddAt(CControlUI* control, int index);
    // Deletes the child unless `doNotDestroy`.
    virtual bool Remove(CControlUI* control, bool doNotDestroy = false);
    virtual bool RemoveAt(int index, bool doNotDestroy = false);
    virtual void RemoveAll();

    Rect GetInset() const { return m_inset; }
    void SetInset(Rect inset);
    int GetChildPadding() const { return m_childPadding; }
    void SetChildPadding(int padding);
    bool IsMouseChildEnabled() const { return m_mouseChild; }
    void SetMouseChildEnabled(bool enabled) { m_mouseChild = enabled; }

    void EnableScrollBar(bool vertical, bool horizontal);
    CScrollBarUI* GetVerticalScrollBar() const { return m_vScroll.get(); }
    CScrollBarUI* GetHorizontalScrollBar() const { return m_hScroll.get(); }
    Size GetScrollPos() const;
    Size GetScrollRange() const;
    virtual void SetScrollPos(Size pos);
    void LineUp();
    void LineDown();
    // Scrolls by a wheel event's delta (120ths of a notch, up positive).
    void WheelScroll(std::intptr_t delta);
    void ScrollToBottom();

    void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void SetPos(Rect rc, bool needInvalidate = true) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    CControlUI* FindControl(const FindControlProc& proc, unsigned flags) override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(cairo_t* cr, const Rect& paint) override;

protected:
    // The rectangle children are placed in: the item less the inset and the
    // visible scroll bars.
    Rect ContentRect(Rect rc) const;
    // Places a floating child at its offset from this control's corner.
    void SetFloatPos(CControlUI* child);
    // Stacks the non-floating children along one axis; children without a
    // fixed size share what is left. Returns the size they need.
    Size LayoutLinear(Rect rc, bool vertical);
    // Shows or hides the scroll bars for content of `required` size and
    // places them.
    void ProcessScrollBars(const Rect& rc, Size required);
    // The window's "VScrollBar" / "HScrollBar" default attributes, once.
    void ApplyScrollBarDefaults(CScrollBarUI* bar);

    std::vector<CControlUI*> m_items;
    Rect m_inset;
    int m_childPadding = 0;
    bool m_mouseChild = true;
    std::unique_ptr<CScrollBarUI> m_vScroll;
    std::unique_ptr<CScrollBarUI> m_hScroll;
};

}  // namespace ui
