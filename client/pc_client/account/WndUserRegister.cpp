/*
 * Drives the registration dialog. btn_send_code hands the typed number to the CCodeCountdown,
 * which asks for the SMS code, and each TIMER_CODE_COUNTDOWN tick advances the countdown on the
 * send button. Every change to the code box is compared with the countdown, and a match enables
 * the two password boxes and stops the countdown. btn_user_register checks the password,
 * confirmation and number, then sends the request with the countdown's code token. On success it
 * passes the new id and password to the owner and closes with kChanged. Password and code copies
 * are wiped as soon as each is no longer needed.
 */
#include "account/WndUserRegister.h"

#include "account/AccountFrame.h"
#include "account/AccountText.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/PaintManagerUI.h"

namespace {

constexpr ui::Color kOpenBoxColor = 0xFFFFFFFF;
// The service code for a number that is already taken; any other failing code is reported as an
// expired code.
constexpr int kAlreadyRegistered = 3;

std::wstring TextOf(ui::CControlUI* control) { return control ? control->GetText() : std::wstring(); }

}  // namespace

CWndUserRegister::CWndUserRegister(CAppContext& context, IAccountFrame& frame, ILoginAccount* owner)
    : CDialogWnd(context, {L"_UserRegisterWnd", L"WndUserRegister.xml"}), m_frame(frame), m_owner(owner) {}

void CWndUserRegister::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_male = dynamic_cast<ui::COptionUI*>(pm.FindControl(L"btn_user_male"));
    m_girl = dynamic_cast<ui::COptionUI*>(pm.FindControl(L"btn_user_girl"));
    m_phone = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_input_phone"));
    m_sendCode = pm.FindControl(L"btn_send_code");
    m_code = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_input_code"));
    m_passwd = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_input_passwd"));
    m_confirm = dynamic_cast<ui::CEditUI*>(pm.FindControl(L"edit_confirm_passwd"));
}

void CWndUserRegister::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"textchanged" && name == L"edit_input_code") {
        onCodeTyped();
    } else if (msg.sType == L"click") {
        if (name == L"btn_close") {
            Close(kClosed);
        } else if (name == L"btn_send_code") {
            const std::wstring number = TextOf(m_phone);
            m_countdown.ask(m_frame, m_context.m_pSendMsg, number, IsMobileNumberLength(number),
                            L"您输入的手机号有误！", m_code);
        } else if (name == L"btn_user_register") {
            registerAccount();
        }
    }
}

void CWndUserRegister::onTimer(ui::WPARAM timerId, ui::LPARAM, bool& handled) {
    handled = false;
    if (timerId == TIMER_CODE_COUNTDOWN) m_countdown.tick(m_sendCode);
}

void CWndUserRegister::onCodeTyped() {
    std::wstring typed = TextOf(m_code);
    // The typed copy is wiped right after the comparison, whether or not it matched.
    const bool matches = m_countdown.matches(typed);
    WipeText(typed);
    if (!matches) return;
    // Missing boxes are skipped; each box present becomes editable and gets the open colour.
    for (ui::CEditUI* box : {m_passwd, m_confirm}) {
        if (!box) continue;
        box->SetEnabled(true);
        box->SetBkColor(kOpenBoxColor);
    }
    m_countdown.stop(m_sendCode);
}

void CWndUserRegister::registerAccount() {
    std::wstring password = TextOf(m_passwd);
    std::wstring confirm = TextOf(m_confirm);
    // Equal text is not enough: the typed password must also reach kMinPasswordLength. The
    // confirmation copy is wiped on both paths.
    const bool passwordOk = password == confirm && password.size() >= kMinPasswordLength;
    WipeText(confirm);
    if (!passwordOk) {
        WipeText(password);
        m_frame.showToolTip(GetHWND(), L"您输入的密码有误！");
        return;
    }
    std::wstring codeText = TextOf(m_code);
    const std::wstring number = TextOf(m_phone);
    // Only the number's length is checked here; the code is sent as typed and judged by the
    // service.
    if (!IsMobileNumberLength(number)) {
        WipeText(password);
        WipeText(codeText);
        m_frame.showToolTip(GetHWND(), L"您输入的验证码或手机号有误！");
        return;
    }
    // Sex is 1 for the male option, 2 for the girl option and 0 when neither is selected; male
    // wins if both report selected.
    const int sex = m_male && m_male->IsSelected() ? 1 : m_girl && m_girl->IsSelected() ? 2 : 0;
    // The code is parsed from its leading digits before its text is wiped.
    const int code = LeadingNumber(codeText);
    WipeText(codeText);
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!sendMsg) {
        WipeText(password);
        return;
    }
    const win::HWND self = GetHWND();
    bool answered = false;
    std::wstring sentPassword;
    int replyUser = 0;
    int replyCode = 0;
    // The callback only copies the reply into locals and wipes the facade's password buffer;
    // nothing touches the window inside it.
    sendMsg->requestUserRegister(sex, code, number, password, m_countdown.codeToken(),
                                 [&](std::wstring& passwd, int& userid, int& serviceCode) {
                                     answered = true;
                                     sentPassword = passwd;
                                     WipeText(passwd);
                                     replyUser = userid;
                                     replyCode = serviceCode;
                                 });
    WipeText(password);
    // The reply is handled once the request has let go of its copies, and
    // only while the window still stands.
    if (answered && ui::CWindowWnd::FromHandle(self) == this) onRegistered(sentPassword, replyUser, replyCode);
    WipeText(sentPassword);
}

void CWndUserRegister::onRegistered(std::wstring& password, int userid, int code) {
    // Success needs both code 0 and a positive id; code 0 with id 0 falls through to the
    // expired-code box.
    if (code == 0 && userid > 0) {
        m_frame.showToolTip(GetHWND(), L"您的新号码已注册成功,请牢记！");
        // The owner gets the plain password to fill the login form; with no owner the window still
        // closes after a registration.
        if (m_owner) m_owner->fillAccount(userid, password);
        Close(kChanged);
    } else if (code == kAlreadyRegistered) {
        m_frame.showToolTip(GetHWND(), L"您输入的手机号已被注册！");
    } else {
        m_frame.showToolTip(GetHWND(), L"您输入验证码已过期！");
    }
}
