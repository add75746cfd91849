// Shows one child at a time, the selected page.
#pragma once

#include "platform/uikit/ContainerUI.h"

namespace ui {

class CTabLayoutUI : public CContainerUI {
public:
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    int GetCurSel() const { return m_curSel; }
    // Shows page `index` and hides the others; sends "tabselect" with the new
    // and the old index. False for an index out of range.
    virtual bool SelectItem(int index);
    bool SelectItem(CControlUI* control);

    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;
    void SetPos(Rect rc, bool needInvalidate = true) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;

private:
    int m_curSel = -1;
};

}  // namespace ui
