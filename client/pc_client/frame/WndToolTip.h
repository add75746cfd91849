// The client's modal message box: one text, a confirm and a close button.
// Windows reach it through ShowToolTip (AppPopupMgr.h).
#pragma once

#include <string>

#include "platform/uikit/WindowImplBase.h"

class CAppConfig;

namespace ui {
class CControlUI;
}

class CWndToolTip : public ui::WindowImplBase {
public:
    // Modal results.
    enum Result { Dismissed = 0, Confirmed = 1, Closed = 2 };

    // `config`, when given, supplies the skin background.
    explicit CWndToolTip(CAppConfig* config = nullptr);

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;

    // Creates the box over `owner`, centred, holding `text`; ShowModal then
    // runs it. False when the box could not be made.
    bool open(win::HWND owner, const std::wstring& text);

    // The text shown, empty when the layout has no "text_title".
    std::wstring getText() const;

private:
    CAppConfig* m_config;
    ui::CControlUI* m_textTitle = nullptr;
};
