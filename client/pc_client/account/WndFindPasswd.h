// Resets a forgotten login password over the pages of a tab layout: the
// account id, the security number with an SMS code, the new password twice,
// done. Run modally over the login window; 1 from the last page, 2 when
// closed.
#pragma once

#include "account/CodeCountdown.h"
#include "controls/DialogWnd.h"

class IAccountFrame;

namespace ui {
class CControlUI;
class CEditUI;
class CTabLayoutUI;
}  // namespace ui

class CWndFindPasswd : public CDialogWnd {
public:
    // The pages of "tab_find_page".
    enum Page { PageAccount = 0, PagePhone = 1, PageFindId = 2, PageNewPassword = 3, PageDone = 4 };

    // `frame` must outlive the window.
    CWndFindPasswd(CAppContext& context, IAccountFrame& frame);

    void InitWindow() override;

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onTimer(ui::WPARAM timerId, ui::LPARAM lParam, bool& handled) override;

private:
    void selectPage(Page page);
    void checkCode();
    void resetPassword();

    IAccountFrame& m_frame;
    CCodeCountdown m_countdown{*this};
    ui::CTabLayoutUI* m_pages = nullptr;
    ui::CEditUI* m_userId = nullptr;
    ui::CEditUI* m_phone = nullptr;
    ui::CControlUI* m_sendCode = nullptr;
    ui::CEditUI* m_code = nullptr;
    ui::CEditUI* m_newPasswd = nullptr;
    ui::CEditUI* m_confirm = nullptr;
};
