// A plain modal message box: caption, text and an OK button, for failures
// that happen before any skin can be loaded (its layout is built in).
#pragma once

#include <string>

#include "platform/uikit/WindowImplBase.h"

namespace ui {

class CMessageBoxWnd : public WindowImplBase {
public:
    CMessageBoxWnd(std::wstring caption, std::wstring text);

    // Shows the box over `owner` (may be empty) and returns when it is
    // closed: IDOK for the button, 0 otherwise.
    static UINT Show(HWND owner, const std::wstring& text, const std::wstring& caption);

    std::wstring GetWindowClassName() const override { return L"_KitMessageBox"; }
    std::wstring GetSkinFolder() override { return L""; }
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(TNotifyUI& msg) override;

private:
    std::wstring m_caption;
    std::wstring m_text;
};

}  // namespace ui
