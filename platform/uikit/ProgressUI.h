// A bar that fills in proportion to a value between a minimum and a maximum.
#pragma once

#include "platform/uikit/LabelUI.h"

namespace ui {

class CProgressUI : public CLabelUI {
public:
    CProgressUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    bool IsHorizontal() const { return m_horizontal; }
    void SetHorizontal(bool horizontal);
    int GetMinValue() const { return m_min; }
    void SetMinValue(int value);
    int GetMaxValue() const { return m_max; }
    void SetMaxValue(int value);
    int GetValue() const { return m_value; }
    // Clamped to the range.
    virtual void SetValue(int value);

    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void PaintStatusImage(cairo_t* cr) override;

protected:
    // The filled part of the bar.
    Rect FilledRect() const;

    bool m_horizontal = true;
    int m_min = 0;
    int m_max = 100;
    int m_value = 0;
    std::wstring m_foreImage;
    Color m_foreColor = 0;
};

}  // namespace ui
