/*
 * Changes the login password in three checks: the typed old password must equal the stored one,
 * the new one must be typed the same twice, and it must reach the minimum length. Only then is a
 * request sent, and its reply code picks the tip shown. Each local copy of a password is wiped on
 * every path as soon as it is no longer needed.
 */
#include "account/WndSettingsPasswd.h"

#include "account/AccountFrame.h"
#include "account/AccountText.h"
#include "account/CodeCountdown.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "model/UserObj.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/PaintManagerUI.h"

namespace {

// The reply code that gets the same wrong-old-password tip as the local check.
constexpr int kWrongOldPassword = 2;

std::wstring TextOf(ui::CControlUI* control) { return control ? control->GetText() : std::wstring(); }

}  // namespace

CWndSettingsPasswd::CWndSettingsPasswd(CAppContext& context, IAccountFrame& frame)
    : CDialogWnd(context, {L"_SettingsPasswdWnd", L"WndSettingsPasswd.xml"}), m_frame(frame) {}

void CWndSettingsPasswd::InitWindow() {
    m_old = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"edit_old_pwd"));
    m_new = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"edit_new_pwd"));
    m_confirm = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"edit_confirm_pwd"));
}

void CWndSettingsPasswd::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_confirm")
        changePassword();
    else if (name == L"btn_close")
        Close(kClosed);
}

void CWndSettingsPasswd::changePassword() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    std::wstring old = TextOf(m_old);
    std::wstring stored = user ? user->getUserPass() : std::wstring();
    // Without a user the stored text is empty, so only an empty entry matches; the request is then
    // still refused further down because there is no user.
    const bool oldMatches = old == stored;
    WipeText(stored);
    if (!oldMatches) {
        WipeText(old);
        m_frame.showToolTip(GetHWND(), L"您输入的原始密码错误");
        return;
    }
    std::wstring password = TextOf(m_new);
    std::wstring confirm = TextOf(m_confirm);
    const bool same = password == confirm;
    WipeText(confirm);
    // The mismatch check comes before the length check, so two different entries always get the
    // mismatch tip, whatever their length.
    const wchar_t* refusal = !same                                  ? L"您输入的两次新密码不匹配"
                             : password.size() < kMinPasswordLength ? L"您输入的密码有误！"
                                                                    : nullptr;
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (refusal || !sendMsg || !user) {
        WipeText(old);
        WipeText(password);
        if (refusal) m_frame.showToolTip(GetHWND(), refusal);
        return;
    }
    const win::HWND self = GetHWND();
    // The code stays -1 if the callback does not run during the call, and onChanged ignores -1 and
    // every code other than 0 and 2, leaving the window open. The handle check keeps members from
    // being used if the window was destroyed during the request.
    int replyCode = -1;
    sendMsg->requestUserPassSetting(user->getUserId(), user->getUserToken(), old, password,
                                    [&](int& serviceCode) { replyCode = serviceCode; });
    WipeText(old);
    WipeText(password);
    if (ui::CWindowWnd::FromHandle(self) == this) onChanged(replyCode);
}

void CWndSettingsPasswd::onChanged(int code) {
    if (code == kWrongOldPassword) {
        m_frame.showToolTip(GetHWND(), L"您输入的原始密码错误");
    } else if (code == 0) {
        static const wchar_t* kChangedText = L"您的登录密码已修改成功，请牢记！";
        // The success text goes to the room's limits tip when the room page is shown, otherwise to
        // a tooltip over the hall window.
        if (m_frame.isRoomPageShown())
            m_frame.showLimitsTip(kChangedText);
        else
            m_frame.showToolTip(m_frame.hallWindow(), kChangedText);
        Close(kChanged);
    }
}
