// Binds a first security mobile number (page 0), or changes the bound one
// (page 1), each with an SMS code. Run modally; 1 after a change, 2 when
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

class CWndSettingsPhone : public CDialogWnd {
public:
    // `mode` 0 binds, any other value changes; `frame` must outlive the
    // window.
    CWndSettingsPhone(CAppContext& context, IAccountFrame& frame, int mode);

    void InitWindow() override;
    // Shows that page of "tab_setting_page".
    virtual void selectTab(int index);

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onTimer(ui::WPARAM timerId, ui::LPARAM lParam, bool& handled) override;

private:
    bool bindPageShown() const;
    ui::CControlUI* codeButton() const;
    void askCode();
    void onCodeTyped(ui::CEditUI* box, bool openNewPhone);
    bool typedCodeMatches(ui::CEditUI* box);
    // Says so when the code does not match.
    bool codeAccepted(ui::CEditUI* box);
    void changePhone();
    void bindPhone();

    IAccountFrame& m_frame;
    int m_mode;
    CCodeCountdown m_countdown{*this};
    ui::CTabLayoutUI* m_pages = nullptr;
    ui::CEditUI* m_inputPhone = nullptr;
    ui::CControlUI* m_sendCode = nullptr;
    ui::CEditUI* m_codesId = nullptr;
    ui::CEditUI* m_oldPhone = nullptr;
    ui::CControlUI* m_requestCode = nullptr;
    ui::CEditUI* m_codeId = nullptr;
    ui::CEditUI* m_newPhone = nullptr;
};
