// A drop-down choice: the rows it holds (usually CListLabelElementUI with a
// tag) are not laid out inside it; it shows the chosen row's text, and a
// click drops the rows down in a popup window where a click chooses one.
#pragma once

#include <memory>

#include "platform/uikit/ContainerUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/TextLayout.h"

namespace ui {

class CComboWnd;

class CComboUI : public CContainerUI, public IListOwnerUI {
public:
    CComboUI();
    ~CComboUI() override;

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

    int GetCurSel() const override { return m_curSel; }
    bool SelectItem(int index, bool takeFocus = false, bool triggerEvent = true) override;
    int IndexOfRow(const CControlUI* row) const override;
    Color SelectedBkColor() const override { return m_selectedBkColor; }
    Color HotBkColor() const override { return m_hotBkColor; }
    // The chosen row's text (empty with none).
    std::wstring GetText() const override;

    // Opens the rows in a popup below the combo; nullptr without a window.
    CComboWnd* DropDown();
    CComboWnd* GetDropWindow() const { return m_drop; }
    // Called by the popup as it goes.
    void DropClosed();
    Size GetDropBoxSize() const { return m_dropBoxSize; }

    void SetPos(Rect rc, bool needInvalidate = true) override;
    CControlUI* FindControl(const FindControlProc& proc, unsigned flags) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(cairo_t* cr, const Rect& paint) override;

private:
    int m_curSel = -1;
    Size m_dropBoxSize{0, 150};
    // The width at the right edge that the drop arrow takes.
    static constexpr int kArrowWidth = 18;
    Rect m_textPadding{4, 0, 4, 0};
    Color m_textColor = 0;
    Color m_selectedBkColor = 0xFFC1E3FF;
    Color m_hotBkColor = 0xFFE9F5FF;
    std::wstring m_normalImage;
    TextLayout m_layout;
    CComboWnd* m_drop = nullptr;
};

}  // namespace ui
