/*
 * Dialog that walks a forgotten-password reset across tab pages and uses a CCodeCountdown for the
 * SMS code. The typed code is checked locally against the one the service returned, and the reset
 * request goes to the number that code was sent to. The window's timer drives the send button's
 * countdown, and typed secrets are zero-filled once they have been compared or sent.
 */
#include "account/WndFindPasswd.h"

#include "account/AccountFrame.h"
#include "account/AccountText.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// The service's reply code for a number that does not match the account; 0 means success, and any
// other code shows nothing.
constexpr int kPhoneMismatch = 1;

std::wstring TextOf(ui::CControlUI* control) { return control ? control->GetText() : std::wstring(); }

}  // namespace

CWndFindPasswd::CWndFindPasswd(CAppContext& context, IAccountFrame& frame)
    : CDialogWnd(context, {L"_FindPasswdWnd", L"WndFindPasswd.xml"}), m_frame(frame) {}

void CWndFindPasswd::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_pages = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"tab_find_page"));
    m_userId = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_user_id"));
    m_phone = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_phone_id"));
    m_sendCode = pm.FindControl(L"btn_send_code");
    m_code = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_code_id"));
    m_newPasswd = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_new_passwd"));
    m_confirm = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_confirm_pwd"));
}

void CWndFindPasswd::selectPage(Page page) {
    if (m_pages) m_pages->SelectItem(page);
}

void CWndFindPasswd::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    // The reset goes to the number that received the code: a number edited
    // afterwards needs a code of its own.
    if (msg.sType == L"textchanged" && name == L"edit_phone_id") {
        // forgetCode also clears sentTo, so every later edit compares against an empty number.
        if (TextOf(m_phone) != m_countdown.sentTo()) m_countdown.forgetCode();
        return;
    }
    if (msg.sType != L"click") return;
    if (name == L"btn_next_step") {
        // Moves on only when an account id was typed; the service is not asked anything yet.
        if (!TextOf(m_userId).empty()) selectPage(PagePhone);
    } else if (name == L"btn_send_code") {
        const std::wstring number = TextOf(m_phone);
        m_countdown.ask(m_frame, m_context.m_pSendMsg, number, IsMobileNumberLength(number),
                        L"对不起，您输入的密保手机号有误", m_code);
    } else if (name == L"btn_twos_step") {
        checkCode();
    } else if (name == L"btn_three_step") {
        resetPassword();
    } else if (name == L"btn_find_id") {
        selectPage(PageFindId);
    } else if (name == L"btn_appeal_id") {
        m_frame.showToolTip(GetHWND(), L"正在努力开发中...");
    } else if (name == L"btn_confirm") {
        Close(kChanged);
    } else if (name == L"btn_close") {
        Close(kClosed);
    }
}

void CWndFindPasswd::onTimer(ui::WPARAM timerId, ui::LPARAM, bool& handled) {
    handled = false;
    if (timerId == TIMER_CODE_COUNTDOWN) m_countdown.tick(m_sendCode);
}

void CWndFindPasswd::checkCode() {
    std::wstring typed = TextOf(m_code);
    // A code sent to another number fails even when typed right, because the phone edit must still
    // equal sentTo.
    const bool matches = m_countdown.matches(typed) && TextOf(m_phone) == m_countdown.sentTo();
    WipeText(typed);
    if (matches)
        selectPage(PageNewPassword);
    else
        m_frame.showToolTip(GetHWND(), L"您输入的手机验证码有误");
}

void CWndFindPasswd::resetPassword() {
    std::wstring password = TextOf(m_newPasswd);
    std::wstring confirm = TextOf(m_confirm);
    const bool same = password == confirm;
    // confirm is wiped at once; password is wiped on every path below, including after the
    // request.
    WipeText(confirm);
    if (!same) {
        WipeText(password);
        m_frame.showToolTip(GetHWND(), L"您输入的两次新密码不匹配");
        return;
    }
    if (password.size() < kMinPasswordLength) {
        WipeText(password);
        m_frame.showToolTip(GetHWND(), L"您输入的密码有误！");
        return;
    }
    // Only a number that received a code, and whose code was typed, is sent.
    const std::wstring number = m_countdown.sentTo();
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (number.empty() || !sendMsg) {
        WipeText(password);
        m_frame.showToolTip(GetHWND(), L"您输入的手机验证码有误");
        return;
    }
    const win::HWND self = GetHWND();
    int replyCode = -1;
    // replyCode is read right after the call, so it stays -1 when no reply came during it, and
    // such a reset changes no page and shows no tip.
    sendMsg->requestUserPasswdFind(LeadingNumber(TextOf(m_userId)), number, password,
                                   [&](int& serviceCode) { replyCode = serviceCode; });
    WipeText(password);
    // Stops when the window was destroyed while the request ran.
    if (ui::CWindowWnd::FromHandle(self) != this) return;
    if (replyCode == 0) {
        // The used code and its number are wiped, so a second reset is refused until a new code
        // arrives.
        m_countdown.forgetCode();
        selectPage(PageDone);
    } else if (replyCode == kPhoneMismatch) {
        m_frame.showToolTip(GetHWND(), L"申述失败，请检查您的密保手机是否正确");
    }
}
