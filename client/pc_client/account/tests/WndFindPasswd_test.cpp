// The password recovery window offscreen against the local web service: its
// pages, the code that opens the new password, and the reset that goes to
// the number the code went to.
#include "account/WndFindPasswd.h"

#include "AccountTestHost.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

using accounttest::AccountWindowTest;

class WndFindPasswdTest : public AccountWindowTest {
protected:
    // The requests left by creating the window are cleared, so later checks see only what the
    // test's clicks send.
    void SetUp() override {
        AccountWindowTest::SetUp();
        ASSERT_TRUE(window.createHidden({}));
        web.clearRequests();
    }
    void TearDown() override {
        if (window.hasWindow()) window.Close(0);
        AccountWindowTest::TearDown();
    }
    // The selected page index of the tab layout named tab_find_page.
    int page() { return dynamic_cast<ui::CTabLayoutUI*>(find(window, L"tab_find_page"))->GetCurSel(); }
    // Account 10002, a code for its number, the code typed: the new password page.
    void reachNewPassword() {
        // The code 246810 passes for 13800000002, while 246811 is refused in another test.
        type(window, L"edit_user_id", L"10002");
        click(window, L"btn_next_step");
        type(window, L"edit_phone_id", L"13800000002");
        click(window, L"btn_send_code");
        type(window, L"edit_code_id", L"246810");
        click(window, L"btn_twos_step");
        ASSERT_EQ(page(), CWndFindPasswd::PageNewPassword);
    }

    CWndFindPasswd window{context, frame};
};

// An empty account stays on page 0 without a box, the find-id button moves to page 2, and the
// appeal button shows only a box.
TEST_F(WndFindPasswdTest, PagesFollowTheButtons) {
    click(window, L"btn_next_step");
    EXPECT_EQ(page(), 0) << "an empty account stays";
    EXPECT_TRUE(frame.boxes.empty());
    click(window, L"btn_find_id");
    EXPECT_EQ(page(), 2);
    click(window, L"btn_appeal_id");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"正在努力开发中..."});
}

// A ten-digit number is refused before any request. The eleven-digit number sends the code
// request, enables the code edit and starts a countdown that reads 59 seconds after one tick. A
// wrong code keeps page 1, and the two refusals appear as boxes in that order.
TEST_F(WndFindPasswdTest, CodeStepRefusesWrongNumbersAndCodes) {
    type(window, L"edit_user_id", L"10002");
    click(window, L"btn_next_step");
    EXPECT_EQ(page(), 1);
    type(window, L"edit_phone_id", L"1380000000");
    click(window, L"btn_send_code");
    EXPECT_TRUE(web.requests().empty());
    type(window, L"edit_phone_id", L"13800000002");
    click(window, L"btn_send_code");
    EXPECT_EQ(requestTypes(), std::vector<std::string>{"_msg_phone_code_req"});
    EXPECT_TRUE(enabled(window, L"edit_code_id"));
    tick(window);
    EXPECT_EQ(text(window, L"btn_send_code"), L"59秒后重试");
    type(window, L"edit_code_id", L"246811");
    click(window, L"btn_twos_step");
    EXPECT_EQ(page(), 1);
    EXPECT_EQ(frame.boxes, (std::vector<std::wstring>{L"对不起，您输入的密保手机号有误", L"您输入的手机验证码有误"}));
}

// A mismatch gets its own box. Equal passwords that are empty or only five characters long get the
// wrong-password box, and nothing is sent in any of these cases.
TEST_F(WndFindPasswdTest, NewPasswordsMustMatchAndBeLongEnough) {
    reachNewPassword();
    web.clearRequests();
    struct Case {
        std::wstring password, confirm, box;
    };
    for (const Case& c : {Case{L"abcdef", L"abcdeg", L"您输入的两次新密码不匹配"},
                          Case{L"", L"", L"您输入的密码有误！"}, Case{L"abcde", L"abcde", L"您输入的密码有误！"}}) {
        frame.boxes.clear();
        type(window, L"edit_new_passwd", c.password);
        type(window, L"edit_confirm_pwd", c.confirm);
        click(window, L"btn_three_step");
        EXPECT_EQ(frame.boxes, std::vector<std::wstring>{c.box});
    }
    EXPECT_TRUE(web.requests().empty());
}

// The reset carries the account, the number the code was sent to and the new password, and the
// window moves on to PageDone.
TEST_F(WndFindPasswdTest, ResetCarriesTheNumberThatGotTheCode) {
    reachNewPassword();
    type(window, L"edit_new_passwd", L"newpass1");
    type(window, L"edit_confirm_pwd", L"newpass1");
    web.clearRequests();
    click(window, L"btn_three_step");
    ASSERT_EQ(requestTypes(), std::vector<std::string>{"_msg_user_passwd_find_req"});
    EXPECT_EQ(lastRequest().data["userid"].asInt(), 10002);
    EXPECT_EQ(lastRequest().data["iphone"].asString(), "13800000002");
    EXPECT_EQ(lastRequest().data["newpwd"].asString(), "newpass1");
    EXPECT_EQ(page(), CWndFindPasswd::PageDone);
}

// Changing the number after the code was accepted makes the reset refuse with the code box and
// send nothing, so a code only serves the number it went to.
TEST_F(WndFindPasswdTest, EditingTheNumberAsksForANewCode) {
    reachNewPassword();
    type(window, L"edit_phone_id", L"13900000009");
    type(window, L"edit_new_passwd", L"newpass1");
    type(window, L"edit_confirm_pwd", L"newpass1");
    web.clearRequests();
    click(window, L"btn_three_step");
    EXPECT_TRUE(web.requests().empty());
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您输入的手机验证码有误"});
}

// Each case builds a fresh window, because a reset that succeeds leaves the window on its last
// page. Reply code 1 stays on page 3 with a box, code 2 stays on page 3 with no box, and code 0
// reaches page 4. Only the reset request is scripted.
TEST_F(WndFindPasswdTest, ResetRepliesMapToTheirBoxes) {
    struct Case {
        int code;
        int page;
        std::vector<std::wstring> boxes;
    };
    for (const Case& c : {Case{1, 3, {L"申述失败，请检查您的密保手机是否正确"}}, Case{2, 3, {}}, Case{0, 4, {}}}) {
        CWndFindPasswd fresh(context, frame);
        ASSERT_TRUE(fresh.createHidden({}));
        type(fresh, L"edit_user_id", L"10002");
        click(fresh, L"btn_next_step");
        type(fresh, L"edit_phone_id", L"13800000002");
        click(fresh, L"btn_send_code");
        type(fresh, L"edit_code_id", L"246810");
        click(fresh, L"btn_twos_step");
        type(fresh, L"edit_new_passwd", L"newpass1");
        type(fresh, L"edit_confirm_pwd", L"newpass1");
        frame.boxes.clear();
        web.script("_msg_user_passwd_find_req", webservice::ScriptedReply::withServiceCode(c.code));
        click(fresh, L"btn_three_step");
        EXPECT_EQ(dynamic_cast<ui::CTabLayoutUI*>(find(fresh, L"tab_find_page"))->GetCurSel(), c.page) << c.code;
        EXPECT_EQ(frame.boxes, c.boxes) << c.code;
        fresh.Close(0);
    }
}

}  // namespace
