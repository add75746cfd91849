// Registers a new account by mobile number: a code is asked for by SMS, the
// typed code opens the password boxes, and the registration hands the new
// account to the login window. Run modally over the login window; 1 after a
// registration, 2 when closed.
#pragma once

#include "account/CodeCountdown.h"
#include "controls/DialogWnd.h"

class IAccountFrame;
class ILoginAccount;

namespace ui {
class CControlUI;
class CEditUI;
class COptionUI;
}  // namespace ui

class CWndUserRegister : public CDialogWnd {
public:
    // `frame` and `owner` must outlive the window; `owner` may be null.
    CWndUserRegister(CAppContext& context, IAccountFrame& frame, ILoginAccount* owner);

    void InitWindow() override;

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onTimer(ui::WPARAM timerId, ui::LPARAM lParam, bool& handled) override;

private:
    void onCodeTyped();
    void registerAccount();
    void onRegistered(std::wstring& password, int userid, int code);

    IAccountFrame& m_frame;
    ILoginAccount* m_owner;
    CCodeCountdown m_countdown{*this};
    ui::COptionUI* m_male = nullptr;
    ui::COptionUI* m_girl = nullptr;
    ui::CEditUI* m_phone = nullptr;
    ui::CControlUI* m_sendCode = nullptr;
    ui::CEditUI* m_code = nullptr;
    ui::CEditUI* m_passwd = nullptr;
    ui::CEditUI* m_confirm = nullptr;
};
