// A label that can be clicked: pictures and colours for its normal, hot,
// pushed, focused and disabled states; "click" when released over itself.
#pragma once

#include "platform/uikit/LabelUI.h"

namespace ui {

class CButtonUI : public CLabelUI {
public:
    CButtonUI();

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    bool IsHot() const { return m_hot; }
    bool IsPushed() const { return m_pushed; }
    const std::wstring& GetNormalImage() const { return m_normalImage; }
    void SetNormalImage(const std::wstring& image);
    void SetHotImage(const std::wstring& image);
    void SetPushedImage(const std::wstring& image);
    void SetDisabledImage(const std::wstring& image);

    // Sends "click"; false when the button is hidden or disabled.
    bool Activate() override;
    void SetEnabled(bool enabled = true) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoEvent(TEventUI& event) override;
    void PaintBkColor(cairo_t* cr) override;
    void PaintStatusImage(cairo_t* cr) override;

protected:
    Color CurrentTextColor() const override;

    bool m_hot = false;
    bool m_pushed = false;
    std::wstring m_normalImage;
    std::wstring m_hotImage;
    std::wstring m_pushedImage;
    std::wstring m_focusedImage;
    std::wstring m_disabledImage;
    std::wstring m_foreImage;
    std::wstring m_hotForeImage;
    Color m_hotTextColor = 0;
    Color m_pushedTextColor = 0;
    Color m_hotBkColor = 0;
    Color m_pushedBkColor = 0;
};

}  // namespace ui
