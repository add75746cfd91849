// A progress bar with a thumb the user drags; "valuechanged" when the user
// lets go of it or turns the wheel over it.
#pragma once

#include "platform/uikit/ProgressUI.h"

namespace ui {

class CSliderUI : public CProgressUI {
public:
    CSliderUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    int GetChangeStep() const { return m_step; }
    void SetChangeStep(int step);
    Size GetThumbSize() const { return m_thumbSize; }
    void SetThumbSize(Size size);
    Rect GetThumbRect() const;

    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoEvent(TEventUI& event) override;
    void PaintStatusImage(cairo_t* cr) override;

private:
    int ValueAt(Point pt) const;

    int m_step = 1;
    Size m_thumbSize{10, 10};
    bool m_dragging = false;
    bool m_thumbHot = false;
    std::wstring m_thumbImage;
    std::wstring m_thumbHotImage;
    std::wstring m_thumbPushedImage;
    Color m_thumbColor = 0xFF808080;
};

}  // namespace ui
