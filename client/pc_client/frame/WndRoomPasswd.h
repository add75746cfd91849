// Asks for the password of a room that has one, modally. Confirming (the
// button or Return in the password) writes the typed text into the caller's
// password and ends with 1; the close button ends with 2 and leaves the
// caller's text as it was.
#pragma once

#include <string>

#include "platform/uikit/WindowImplBase.h"

namespace ui {
class CEditUI;
}

class CAppConfig;

class CWndRoomPasswd : public ui::WindowImplBase {
public:
    static constexpr ui::UINT kConfirmed = 1;
    static constexpr ui::UINT kClosed = 2;

    // `password` must outlive the window; `config` (may be null) gives the skin.
    CWndRoomPasswd(std::wstring& password, CAppConfig* config);

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;

private:
    void wipeEdit();

    std::wstring& m_password;
    CAppConfig* m_config;
    ui::CEditUI* m_edit = nullptr;
};
