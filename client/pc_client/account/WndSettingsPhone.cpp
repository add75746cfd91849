/*
 * Binds or changes the security mobile number, each guarded by an SMS code run through the shared
 * countdown. askCode checks the number for the shown page and asks the countdown to send a code;
 * timer ticks drive the countdown text on that page's code button. As the code is typed, a match
 * stops the countdown, and on the change page it also opens the new number box. Confirm or bind
 * re-checks the code, sends the request and closes on a zero reply code.
 */
#include "account/WndSettingsPhone.h"

#include "account/AccountFrame.h"
#include "account/AccountText.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "model/UserObj.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// Background given to the new number box once it is opened.
constexpr ui::Color kOpenBoxColor = 0xFFFFFFFF;
// The binding reply code that gets the over-the-limit tip; every other nonzero code is silent.
constexpr int kBindingLimit = 3;

std::wstring TextOf(ui::CControlUI* control) { return control ? control->GetText() : std::wstring(); }

}  // namespace

CWndSettingsPhone::CWndSettingsPhone(CAppContext& context, IAccountFrame& frame, int mode)
    : CDialogWnd(context, {L"_SettingsPhoneWnd", L"WndSettingsPhone.xml"}), m_frame(frame), m_mode(mode) {}

void CWndSettingsPhone::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_pages = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"tab_setting_page"));
    m_inputPhone = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_input_phone"));
    m_sendCode = pm.FindControl(L"btn_send_code");
    m_codesId = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_codes_id"));
    m_oldPhone = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_old_phone"));
    m_requestCode = pm.FindControl(L"btn_request_code");
    m_codeId = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_code_id"));
    m_newPhone = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_new_phone"));
    if (ui::CControlUI* title = pm.FindControl(L"label_title"))
        title->SetText(m_mode != 0 ? L"更换密保手机" : L"绑定密保手机");
}

void CWndSettingsPhone::selectTab(int index) {
    if (m_pages) m_pages->SelectItem(index);
}

// Without a tab layout the window behaves as though the bind page is shown.
bool CWndSettingsPhone::bindPageShown() const { return !m_pages || m_pages->GetCurSel() == 0; }

// Countdown ticks and stops go to the button of whichever page is shown.
ui::CControlUI* CWndSettingsPhone::codeButton() const { return bindPageShown() ? m_sendCode : m_requestCode; }

void CWndSettingsPhone::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"textchanged") {
        if (name == L"edit_code_id")
            onCodeTyped(m_codeId, true);
        else if (name == L"edit_codes_id")
            onCodeTyped(m_codesId, false);
        return;
    }
    if (msg.sType != L"click") return;
    if (name == L"btn_send_code" || name == L"btn_request_code")
        askCode();
    else if (name == L"btn_confirm")
        changePhone();
    else if (name == L"btn_binding")
        bindPhone();
    else if (name == L"btn_close")
        Close(kClosed);
}

void CWndSettingsPhone::onTimer(ui::WPARAM timerId, ui::LPARAM, bool& handled) {
    // Left unhandled so that other handlers still see the timer.
    handled = false;
    if (timerId == TIMER_CODE_COUNTDOWN) m_countdown.tick(codeButton());
}

void CWndSettingsPhone::askCode() {
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (bindPageShown()) {
        const std::wstring number = TextOf(m_inputPhone);
        // On the bind page the typed number only needs a mobile number's length to be accepted.
        m_countdown.ask(m_frame, sendMsg, number, IsMobileNumberLength(number), L"您输入的手机号有误！", m_codesId);
        return;
    }
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const std::wstring number = TextOf(m_oldPhone);
    // On the change page the typed old number must equal the user's stored mobile; without a user
    // the number is refused.
    const bool bound = user && number == user->getUserMobile();
    m_countdown.ask(m_frame, sendMsg, number, bound, L"您输入的手机号有误！", m_codeId);
}

// The typed code is compared and its copy wiped at once.
bool CWndSettingsPhone::typedCodeMatches(ui::CEditUI* box) {
    std::wstring typed = TextOf(box);
    const bool matches = m_countdown.matches(typed);
    WipeText(typed);
    return matches;
}

bool CWndSettingsPhone::codeAccepted(ui::CEditUI* box) {
    if (typedCodeMatches(box)) return true;
    m_frame.showToolTip(GetHWND(), L"您输入的验证码有误！");
    return false;
}

// A match also stops the countdown on that page's button, so no new code is asked for. Only the
// change page's code box opens the new number box.
void CWndSettingsPhone::onCodeTyped(ui::CEditUI* box, bool openNewPhone) {
    if (!typedCodeMatches(box)) return;
    if (openNewPhone && m_newPhone) {
        m_newPhone->SetEnabled(true);
        m_newPhone->SetBkColor(kOpenBoxColor);
    }
    m_countdown.stop(openNewPhone ? m_requestCode : m_sendCode);
}

void CWndSettingsPhone::changePhone() {
    if (!codeAccepted(m_codeId)) return;
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const win::HWND self = GetHWND();
    int replyCode = -1;
    sendMsg->requestUserPhoneSetting(user->getUserId(), user->getUserToken(), TextOf(m_newPhone),
                                     [&](int& serviceCode) { replyCode = serviceCode; });
    // A nonzero reply, or -1 when no reply came, leaves the window open with no tip.
    if (ui::CWindowWnd::FromHandle(self) != this || replyCode != 0) return;
    m_frame.showToolTip(m_frame.hallWindow(), L"您的手机密保已修改成功，请牢记！");
    Close(kChanged);
}

void CWndSettingsPhone::bindPhone() {
    if (!codeAccepted(m_codesId)) return;
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!user || !sendMsg) return;
    const win::HWND self = GetHWND();
    int replyCode = -1;
    sendMsg->requestUserPhoneBinding(user->getUserId(), user->getUserToken(), TextOf(m_inputPhone),
                                     [&](int& serviceCode) { replyCode = serviceCode; });
    // The handle check keeps members from being used when the window was destroyed during the
    // request.
    if (ui::CWindowWnd::FromHandle(self) != this) return;
    if (replyCode == 0) {
        m_frame.showToolTip(m_frame.hallWindow(), L"您的手机密保已绑定成功，请牢记！");
        Close(kChanged);
    } else if (replyCode == kBindingLimit) {
        m_frame.showToolTip(GetHWND(), L"您输入的密保手机号已超过绑定限制！");
    }
}
