// A button with a selected state. Options of one group within a window are
// exclusive: selecting one unselects the others.
#pragma once

#include "platform/uikit/ButtonUI.h"

namespace ui {

class COptionUI : public CButtonUI {
public:
    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    const std::wstring& GetGroup() const { return m_group; }
    void SetGroup(const std::wstring& group) { m_group = group; }
    bool IsSelected() const { return m_selected; }
    // Sends "selectchanged" when the state changes (unless `triggerEvent` is
    // false).
    virtual void Selected(bool selected, bool triggerEvent = true);

    // Sends "click", then selects (a grouped option) or toggles.
    bool Activate() override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void PaintBkColor(cairo_t* cr) override;
    void PaintStatusImage(cairo_t* cr) override;

protected:
    Color CurrentTextColor() const override;

private:
    bool m_selected = false;
    std::wstring m_group;
    std::wstring m_selectedImage;
    std::wstring m_selectedHotImage;
    Color m_selectedTextColor = 0;
    Color m_selectedBkColor = 0;
};

}  // namespace ui
