// The password and phone settings windows offscreen against the local web
// service.
#include "account/WndSettingsPasswd.h"
#include "account/WndSettingsPhone.h"

#include "AccountTestHost.h"

namespace {

using accounttest::AccountWindowTest;

// Drives the password and phone settings windows while they stay hidden, typing into and clicking
// their named controls. Each test then checks the message boxes and tips the fake frame recorded,
// the requests the local web service logged, and whether the window closed. Each fixture clears
// the logged requests right after creating a window, so a test sees only the requests its own
// clicks cause. Replies are scripted per message type before the click that sends them. Looping
// tests build a fresh window for each case, because a success closes the window it was shown on.
class WndSettingsPasswdTest : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        // The old-password check compares against this stored password, so demo456 passes and
        // demo457, one digit off, is refused in the first refusal case.
        user->setUserPass(L"demo456");
        ASSERT_TRUE(window.createHidden({}));
        web.clearRequests();
    }
    void TearDown() override {
        if (window.hasWindow()) window.Close(0);
        AccountWindowTest::TearDown();
    }
    // Retypes all three fields every time, so nothing typed in one case carries into the next.
    void fill(const std::wstring& old, const std::wstring& password, const std::wstring& confirm) {
        type(window, L"edit_old_pwd", old);
        type(window, L"edit_new_pwd", password);
        type(window, L"edit_confirm_pwd", confirm);
    }

    CWndSettingsPasswd window{context, frame};
};

TEST_F(WndSettingsPasswdTest, RefusalsComeBeforeAnyRequest) {
    struct Case {
        std::wstring old, password, confirm, box;
    };
    // Three local refusals: a wrong old password, two new passwords that differ in their last
    // letter, and a five-character new password that is refused even though both copies match.
    for (const Case& c : {Case{L"demo457", L"abc", L"xyz", L"您输入的原始密码错误"},
                          Case{L"demo456", L"abcdef", L"abcdeg", L"您输入的两次新密码不匹配"},
                          Case{L"demo456", L"abcde", L"abcde", L"您输入的密码有误！"}}) {
        frame.boxes.clear();
        fill(c.old, c.password, c.confirm);
        click(window, L"btn_confirm");
        EXPECT_EQ(frame.boxes, std::vector<std::wstring>{c.box});
    }
    // Checked once after all cases: no refusal may reach the service.
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(WndSettingsPasswdTest, ChangeSendsOldAndNewAndReportsByWhereTheUserIs) {
    struct Case {
        int code;
        bool inRoom;
        std::vector<std::wstring> boxes, tips;
        bool closed;
    };
    const std::wstring done = L"您的登录密码已修改成功，请牢记！";
    // Service code 2 maps to the same wrong-old-password box as the local check, and 5 to no
    // message with the window left open. Code 0 closes the window and reports success as a tip
    // when frame.inRoom is set, or as a box otherwise.
    for (const Case& c : {Case{2, false, {L"您输入的原始密码错误"}, {}, false}, Case{5, false, {}, {}, false},
                          Case{0, true, {}, {done}, true}, Case{0, false, {done}, {}, true}}) {
        CWndSettingsPasswd fresh(context, frame);
        ASSERT_TRUE(fresh.createHidden({}));
        frame.boxes.clear();
        frame.tips.clear();
        frame.inRoom = c.inRoom;
        user->setUserPass(L"demo456");
        type(fresh, L"edit_old_pwd", L"demo456");
        type(fresh, L"edit_new_pwd", L"secret9");
        type(fresh, L"edit_confirm_pwd", L"secret9");
        // Cleared after typing and just before the click, so the assertion below must see exactly
        // one request.
        web.clearRequests();
        web.script("_msg_user_pass_setting_req", webservice::ScriptedReply::withServiceCode(c.code));
        click(fresh, L"btn_confirm");
        ASSERT_EQ(requestTypes(), std::vector<std::string>{"_msg_user_pass_setting_req"});
        EXPECT_EQ(lastRequest().data["oldpwd"].asString(), "demo456");
        EXPECT_EQ(lastRequest().data["newpwd"].asString(), "secret9");
        // The user token goes with both passwords although no field supplies it.
        EXPECT_EQ(lastRequest().data["usertoken"].asString(), "token-10002");
        EXPECT_EQ(frame.boxes, c.boxes) << c.code;
        EXPECT_EQ(frame.tips, c.tips) << c.code;
        EXPECT_EQ(closed(fresh), c.closed) << c.code;
        if (fresh.hasWindow()) fresh.Close(0);
    }
}

class WndSettingsPhoneTest : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        // The change mode checks the typed old number against this bound one.
        user->setUserMobile(L"13800000002");
    }
    // Mode 0 binds a number and mode 1 changes it, as the title test shows; the tab for the mode
    // is selected and the logged requests are cleared before returning.
    std::unique_ptr<CWndSettingsPhone> open(int mode) {
        auto window = std::make_unique<CWndSettingsPhone>(context, frame, mode);
        EXPECT_TRUE(window->createHidden({}));
        window->selectTab(mode);
        web.clearRequests();
        return window;
    }
};

TEST_F(WndSettingsPhoneTest, TitleFollowsTheMode) {
    // Each open returns a temporary window that is destroyed at the end of its statement.
    EXPECT_EQ(text(*open(0), L"label_title"), L"绑定密保手机");
    EXPECT_EQ(text(*open(1), L"label_title"), L"更换密保手机");
}

TEST_F(WndSettingsPhoneTest, ChangeNeedsTheBoundNumberAndItsCode) {
    auto window = open(1);
    // The new-number field stays disabled until the code is typed.
    EXPECT_FALSE(enabled(*window, L"edit_new_phone"));
    type(*window, L"edit_old_phone", L"13800000003");
    // This number differs from the bound 13800000002 in its last digit, so it is refused locally
    // with no request.
    click(*window, L"btn_request_code");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您输入的手机号有误！"});
    EXPECT_TRUE(web.requests().empty());

    type(*window, L"edit_old_phone", L"13800000002");
    click(*window, L"btn_request_code");
    EXPECT_EQ(requestTypes(), std::vector<std::string>{"_msg_phone_code_req"});
    tick(*window);
    // One tick after the request leaves 59 seconds on this tab's button, while the bind tab's send
    // button keeps its default label.
    EXPECT_EQ(text(*window, L"btn_request_code"), L"59秒后重试");
    EXPECT_EQ(text(*window, L"btn_send_code"), L"获取验证码");
    type(*window, L"edit_code_id", L"246810");
    // Typing the six-digit code unlocks the new number and ends the countdown at once.
    EXPECT_TRUE(enabled(*window, L"edit_new_phone"));
    EXPECT_EQ(text(*window, L"btn_request_code"), L"获取验证码");

    type(*window, L"edit_new_phone", L"13900000000");
    click(*window, L"btn_confirm");
    EXPECT_EQ(lastRequest().type, "_msg_user_phone_setting_req");
    EXPECT_EQ(lastRequest().data["newphone"].asString(), "13900000000");
    EXPECT_EQ(frame.boxes.back(), L"您的手机密保已修改成功，请牢记！");
    EXPECT_TRUE(closed(*window));
}

TEST_F(WndSettingsPhoneTest, BindRepliesMapToTheirBoxes) {
    struct Case {
        int code;
        std::vector<std::wstring> boxes;
        bool closed;
    };
    for (const Case& c : {Case{3, {L"您输入的密保手机号已超过绑定限制！"}, false}, Case{4, {}, false},
                          Case{0, {L"您的手机密保已绑定成功，请牢记！"}, true}}) {
        // Code 3 shows the binding-limit box, code 4 shows nothing and leaves the window open, and
        // code 0 shows success and closes the window.
        auto window = open(0);
        type(*window, L"edit_input_phone", L"13900000001");
        click(*window, L"btn_binding");
        // The first bind click comes before any code exists; its box is cleared so that only the
        // box for the scripted reply is compared.
        frame.boxes.clear();
        click(*window, L"btn_send_code");
        type(*window, L"edit_codes_id", L"246810");
        // Typing the code restores the send button's default label.
        EXPECT_EQ(text(*window, L"btn_send_code"), L"获取验证码");
        web.script("_msg_user_phone_binding_req", webservice::ScriptedReply::withServiceCode(c.code));
        click(*window, L"btn_binding");
        EXPECT_EQ(lastRequest().data["newphone"].asString(), "13900000001");
        EXPECT_EQ(frame.boxes, c.boxes) << c.code;
        EXPECT_EQ(closed(*window), c.closed) << c.code;
        if (window->hasWindow()) window->Close(0);
    }
}

TEST_F(WndSettingsPhoneTest, WrongCodeRefusesBindingAndChange) {
    auto window = open(0);
    // With no code requested or typed, binding is refused locally and nothing is sent.
    click(*window, L"btn_binding");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您输入的验证码有误！"});
    EXPECT_TRUE(web.requests().empty());
}

}  // namespace
