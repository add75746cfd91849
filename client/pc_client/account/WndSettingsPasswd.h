// Changes the signed-in user's login password: the old one must be the one
// he signed in with, the new one typed twice. Run modally; 1 after a change,
// 2 when closed.
#pragma once

#include "controls/DialogWnd.h"

class IAccountFrame;

namespace ui {
class CEditUI;
}

class CWndSettingsPasswd : public CDialogWnd {
public:
    // `frame` must outlive the window.
    CWndSettingsPasswd(CAppContext& context, IAccountFrame& frame);

    void InitWindow() override;

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void changePassword();
    void onChanged(int code);

    IAccountFrame& m_frame;
    ui::CEditUI* m_old = nullptr;
    ui::CEditUI* m_new = nullptr;
    ui::CEditUI* m_confirm = nullptr;
};
