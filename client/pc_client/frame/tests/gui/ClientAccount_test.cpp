// A new user under a display: "注册账号" in the login window, the number, the
// demo's SMS code, the password twice; the new account lands in the login
// form and signs in. A forgotten password comes back through "找回密码".
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"

#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WindowImplBase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace clienttest;

const wchar_t* const kRegisterClass = L"_UserRegisterWnd";

// The first code the demo's web service sends in a run: its generator
// starts from a fixed seed.
std::wstring FirstDemoCode() {
    std::minstd_rand random{20240601};
    wchar_t code[8];
    std::swprintf(code, 8, L"%06u", static_cast<unsigned>(random() % 1000000));
    return code;
}

const wchar_t* const kFindPasswdClass = L"_FindPasswdWnd";

// Types into a control of an account window as the user would: the text,
// then the change notification; waits while the control is disabled.
Step TypeIn(const wchar_t* className, std::wstring name, std::wstring text) {
    return [className, name, text] {
        ui::WindowImplBase* window = FindVisibleWindow(className);
        if (!window) return false;
        ui::CControlUI* control = window->GetPaintManager().FindControl(name);
        if (!control || !control->IsEnabled()) return false;
        control->SetText(text);
        window->GetPaintManager().SendNotify(control, L"textchanged");
        return true;
    };
}

Step TypeInRegister(std::wstring name, std::wstring text) {
    return TypeIn(kRegisterClass, std::move(name), std::move(text));
}

Step ClickInRegister(std::wstring name) { return ClickIn(kRegisterClass, std::move(name)); }

// Reports the account the login form holds once the registration is gone.
Step ReportLoginAccount() {
    return [] {
        if (FindVisibleWindow(kRegisterClass) || FindVisibleWindow(kToolTipClass)) return false;
        ui::WindowImplBase* login = LoginWindow();
        ui::CControlUI* account = login ? login->GetPaintManager().FindControl(L"btn_edit_account") : nullptr;
        if (!account) return false;
        Report("account " + Utf8(account->GetText()));
        return true;
    };
}

class ClientAccount : public ClientWindowTest {};

TEST_F(ClientAccount, RegisteredAccountSignsIn) {
    std::vector<Step> steps = {WaitForLoginForm(),
                               ClickInLogin(L"btn_register"),
                               TypeInRegister(L"edit_input_phone", L"13700000001"),
                               ClickInRegister(L"btn_send_code"),
                               TypeInRegister(L"edit_input_code", FirstDemoCode()),
                               TypeInRegister(L"edit_input_passwd", L"fresh-pass"),
                               TypeInRegister(L"edit_confirm_passwd", L"fresh-pass"),
                               ClickInRegister(L"btn_user_register"),
                               AnswerToolTip(),
                               ReportLoginAccount(),
                               ClickInLogin(L"btn_user_login"),
                               WaitForLoginClosed(),
                               WaitForHall(),
                               SystemCloseOf(kHallClass)};
    const ChildResult result = run(std::move(steps));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_TRUE(result.saw("tip 您的新号码已注册成功,请牢记！")) << Shown(result);
    EXPECT_TRUE(result.saw("account 10005")) << Shown(result);
    EXPECT_TRUE(result.saw("hall shown")) << Shown(result);
}

TEST_F(ClientAccount, RecoveredPasswordSignsIn) {
    std::vector<Step> steps = {WaitForLoginForm(),
                               ClickInLogin(L"btn_recover_passwd"),
                               TypeIn(kFindPasswdClass, L"edit_user_id", L"10002"),
                               ClickIn(kFindPasswdClass, L"btn_next_step"),
                               TypeIn(kFindPasswdClass, L"edit_phone_id", L"13800000002"),
                               ClickIn(kFindPasswdClass, L"btn_send_code"),
                               TypeIn(kFindPasswdClass, L"edit_code_id", FirstDemoCode()),
                               ClickIn(kFindPasswdClass, L"btn_twos_step"),
                               TypeIn(kFindPasswdClass, L"edit_new_passwd", L"found-pass"),
                               TypeIn(kFindPasswdClass, L"edit_confirm_pwd", L"found-pass"),
                               ClickIn(kFindPasswdClass, L"btn_three_step"),
                               ClickIn(kFindPasswdClass, L"btn_confirm"),
                               TypeInto(L"btn_edit_account", L"10002"),
                               TypeInto(L"btn_edit_passwd", L"found-pass"),
                               ClickInLogin(L"btn_user_login"),
                               WaitForLoginClosed(),
                               WaitForHall(),
                               SystemCloseOf(kHallClass)};
    const ChildResult result = run(std::move(steps));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_TRUE(result.saw("hall shown")) << Shown(result);
}

}  // namespace
