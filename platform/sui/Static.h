// A text label ("text"): its text in one colour and pixel size, aligned left,
// centred or right, vertically centred.
#pragma once

#include "platform/sui/Window.h"

namespace sui {

class SStatic : public SWindow {
public:
    const wchar_t* GetObjectClass() const override { return L"text"; }
    HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, AttrMode mode) override;
    CSize GetDesiredSize() override;

protected:
    void OnPaint(cairo_t* cr) override;

private:
    std::uint32_t m_colorText = 0xFF000000;
    int m_fontSize = 12;
    bool m_bold = false;
    int m_align = 0;  // 0 left, 1 centre, 2 right
};

// A button ("button"): a label that raises the command event when clicked.
class SButton : public SStatic {
public:
    const wchar_t* GetObjectClass() const override { return L"button"; }
    void Click();
};

}  // namespace sui
