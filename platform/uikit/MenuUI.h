// The controls of a popup menu: `Menu` is the column of items, `MenuElement`
// one item (text, "enabled", "checked", "line" or "linetype" for a separator). Items
// inside an item form its submenu, which opens when the pointer rests on it.
#pragma once

#include "platform/uikit/ContainerUI.h"
#include "platform/uikit/TextLayout.h"
#include "platform/uikit/VerticalLayoutUI.h"

namespace ui {

class CMenuUI : public CVerticalLayoutUI {
public:
    CMenuUI();
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;
};

class CMenuElementUI : public CContainerUI {
public:
    CMenuElementUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    bool IsChecked() const { return m_checked; }
    void SetChecked(bool checked);
    bool IsLine() const { return m_line; }
    bool HasSubMenu() const;
    bool IsHot() const { return m_hot; }
    // The width the item's text needs.
    int MeasureWidth();

    Size EstimateSize(Size available) override;
    // Submenu items are not laid out nor hit inside the item.
    void SetPos(Rect rc, bool needInvalidate = true) override;
    CControlUI* FindControl(const FindControlProc& proc, unsigned flags) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(cairo_t* cr, const Rect& paint) override;

private:
    bool m_checked = false;
    bool m_line = false;
    bool m_hot = false;
    Color m_textColor = 0;
    Color m_hotBkColor = 0xFFD8E8F8;
    TextLayout m_layout;
};

}  // namespace ui
