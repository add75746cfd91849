// The registration window offscreen against the local web service: the code
// countdown on its button, the code that opens the password boxes, the
// registration's refusals and replies.
#include "account/WndUserRegister.h"

#include "AccountTestHost.h"
#include "platform/uikit/OptionUI.h"

namespace {

using accounttest::AccountWindowTest;

// Drives the registration window while it stays hidden against the local web service. The fake
// frame records message boxes and, passed again as the login window, receives the new account's id
// and password. A code request for a valid number enables the code box and starts a countdown on
// the send button, which tick advances. Typing the whole code unlocks both password boxes and ends
// the countdown, and registration then sends every field and hands the account on. The tests also
// check the refusals made before any request, the replies scripted per message type, and that no
// password or code reaches stdout or stderr.
class WndUserRegisterTest : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        ASSERT_TRUE(window.createHidden({}));
        web.clearRequests();
    }
    void TearDown() override {
        if (window.hasWindow()) window.Close(0);
        AccountWindowTest::TearDown();
    }
    // Asks for a code for a good number and types the demo's code.
    void unlock() {
        type(window, L"edit_input_phone", L"13800000001");
        click(window, L"btn_send_code");
        // The whole code enables both password boxes, which every registration test needs.
        type(window, L"edit_input_code", L"246810");
    }

    // The frame is passed twice: once to show boxes and once as the login window that receives the
    // new account.
    CWndUserRegister window{context, frame, &frame};
};

TEST_F(WndUserRegisterTest, BoxesStartClosed) {
    EXPECT_FALSE(enabled(window, L"edit_input_code"));
    EXPECT_FALSE(enabled(window, L"edit_input_passwd"));
    EXPECT_FALSE(enabled(window, L"edit_confirm_passwd"));
    // The password box masks its input from the start.
    EXPECT_TRUE(dynamic_cast<ui::CEditUI*>(find(window, L"edit_input_passwd"))->IsPasswordMode());
}

TEST_F(WndUserRegisterTest, CodeRequestCountsDownOnTheButton) {
    type(window, L"edit_input_phone", L"13800000001");
    click(window, L"btn_send_code");
    ASSERT_EQ(requestTypes(), std::vector<std::string>{"_msg_phone_code_req"});
    EXPECT_EQ(lastRequest().data["phoneid"].asString(), "13800000001");
    EXPECT_TRUE(enabled(window, L"edit_input_code"));
    // Opening the code box also sets its background to opaque white.
    EXPECT_EQ(find(window, L"edit_input_code")->GetBkColor(), 0xFFFFFFFFu);

    tick(window);
    // The countdown starts at 60 seconds, so one tick shows 59.
    EXPECT_EQ(text(window, L"btn_send_code"), L"59秒后重试");
    click(window, L"btn_send_code");
    // A click during the countdown shows the remaining seconds in a box and sends nothing.
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"请59秒后重试"});
    EXPECT_EQ(web.requests().size(), 1u) << "a second code waits for the countdown";

    // One tick plus 59 more reach 0, which still shows a countdown label; the next tick restores
    // the default label and allows a new request.
    tick(window, 59);
    EXPECT_EQ(text(window, L"btn_send_code"), L"0秒后重试");
    tick(window);
    EXPECT_EQ(text(window, L"btn_send_code"), L"获取验证码");
    click(window, L"btn_send_code");
    EXPECT_EQ(web.requests().size(), 2u);
}

TEST_F(WndUserRegisterTest, CodeRepliesOfOddSecondsNeverOverflow) {
    struct Case {
        const char* seconds;
        std::wstring afterTick;
    };
    // A reply of 0 or -5 seconds ends the countdown on the first tick, and the largest int counts
    // down by one without overflowing.
    for (const Case& c :
         {Case{"0", L"获取验证码"}, Case{"-5", L"获取验证码"}, Case{"2147483647", L"2147483646秒后重试"}}) {
        CWndUserRegister fresh(context, frame, &frame);
        ASSERT_TRUE(fresh.createHidden({}));
        script("_msg_phone_code_req",
               std::string(R"({"serviceCode": 0, "smscode": "1111", "codetoken": "t", "seconds": )") + c.seconds + "}");
        type(fresh, L"edit_input_phone", L"13800000001");
        click(fresh, L"btn_send_code");
        tick(fresh);
        EXPECT_EQ(text(fresh, L"btn_send_code"), c.afterTick) << c.seconds;
        fresh.Close(0);
    }
}

TEST_F(WndUserRegisterTest, WrongNumbersAndRefusedCodesSendOrChangeNothing) {
    // Ten digits are refused locally, before any request.
    type(window, L"edit_input_phone", L"1380000000");
    click(window, L"btn_send_code");
    EXPECT_TRUE(web.requests().empty());
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您输入的手机号有误！"});

    web.script("_msg_phone_code_req", webservice::ScriptedReply::withServiceCode(1));
    // Eleven characters pass the local check even with letters and control characters in them, and
    // they are sent exactly as typed.
    type(window, L"edit_input_phone", L"138abc\x01\x7f%&+");
    click(window, L"btn_send_code");
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(lastRequest().data["phoneid"].asString(), "138abc\x01\x7f%&+") << "sent as typed";
    // Service code 1 refuses the code, so the code box stays closed and exactly one box is shown.
    EXPECT_FALSE(enabled(window, L"edit_input_code"));
    EXPECT_EQ(frame.boxes.size(), 1u);
}

TEST_F(WndUserRegisterTest, TheWholeCodeTypedOpensThePasswordsAndEndsTheCountdown) {
    type(window, L"edit_input_phone", L"13800000001");
    click(window, L"btn_send_code");
    tick(window);
    // Five of the six digits neither unlock the passwords nor stop the countdown.
    type(window, L"edit_input_code", L"24681");
    EXPECT_FALSE(enabled(window, L"edit_input_passwd"));
    EXPECT_EQ(text(window, L"btn_send_code"), L"59秒后重试");
    type(window, L"edit_input_code", L"246810");
    EXPECT_TRUE(enabled(window, L"edit_input_passwd"));
    EXPECT_TRUE(enabled(window, L"edit_confirm_passwd"));
    EXPECT_EQ(text(window, L"btn_send_code"), L"获取验证码");
    click(window, L"btn_send_code");
    EXPECT_EQ(web.requests().size(), 2u) << "a new code may be asked for at once";
}

TEST_F(WndUserRegisterTest, EmptyCodeUnlocksNothing) {
    // The scripted reply carries no smscode, so an empty entry must not count as the whole code.
    script("_msg_phone_code_req", R"({"serviceCode": 0, "seconds": 60})");
    type(window, L"edit_input_phone", L"13800000001");
    click(window, L"btn_send_code");
    auto* code = dynamic_cast<ui::CEditUI*>(find(window, L"edit_input_code"));
    code->SetText(L"");
    // The empty text is set directly, and its textchanged notification is sent by hand.
    window.GetPaintManager().SendNotify(code, L"textchanged");
    EXPECT_FALSE(enabled(window, L"edit_input_passwd"));
}

TEST_F(WndUserRegisterTest, RegistrationRefusesBadInputBeforeSending) {
    struct Case {
        std::wstring password, confirm, number, box;
    };
    // A five-character password and a mismatched confirmation share one box, while a ten-digit
    // number gets the code-or-number box.
    const std::vector<Case> cases = {
        {L"abcde", L"abcde", L"13800000001", L"您输入的密码有误！"},
        {L"abcdef", L"abcdeg", L"13800000001", L"您输入的密码有误！"},
        {L"abcdef", L"abcdef", L"1380000000", L"您输入的验证码或手机号有误！"},
    };
    // Unlocked only once; each case retypes the number and both passwords.
    unlock();
    web.clearRequests();
    for (const Case& c : cases) {
        frame.boxes.clear();
        type(window, L"edit_input_phone", c.number);
        type(window, L"edit_input_passwd", c.password);
        type(window, L"edit_confirm_passwd", c.confirm);
        click(window, L"btn_user_register");
        EXPECT_EQ(frame.boxes, std::vector<std::wstring>{c.box});
    }
    EXPECT_TRUE(web.requests().empty());
}

TEST_F(WndUserRegisterTest, RegistrationCarriesEveryFieldAndHandsTheAccountToTheLogin) {
    unlock();
    // Choosing the girl option sends seks 2, and choosing nothing sends 0.
    dynamic_cast<ui::COptionUI*>(find(window, L"btn_user_girl"))->Selected(true);
    type(window, L"edit_input_passwd", L"secret1");
    type(window, L"edit_confirm_passwd", L"secret1");
    web.clearRequests();
    click(window, L"btn_user_register");
    ASSERT_EQ(requestTypes(), std::vector<std::string>{"_msg_user_register_req"});
    const Json::Value data = lastRequest().data;
    EXPECT_EQ(data["seks"].asInt(), 2);
    // The code is sent as a number, while the phone and password are sent as strings.
    EXPECT_EQ(data["code"].asInt(), 246810);
    EXPECT_EQ(data["phoneid"].asString(), "13800000001");
    EXPECT_EQ(data["passwd"].asString(), "secret1");
    // The codetoken is never typed; it comes from the code reply for this number.
    EXPECT_EQ(data["codetoken"].asString(), "code-13800000001");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您的新号码已注册成功,请牢记！"});
    // Success hands id 10086 and the typed password to the login window.
    EXPECT_EQ(frame.filledId, 10086);
    EXPECT_EQ(frame.filledPassword, L"secret1");
}

TEST_F(WndUserRegisterTest, RegistrationRepliesMapToTheirBoxes) {
    struct Case {
        const char* reply;
        std::wstring box;
        bool filled;
    };
    // Codes 3 and 7 map to their own boxes. Code 0 without a userid gets the same box as an
    // expired code, and only a reply carrying a userid succeeds and fills the login.
    const std::vector<Case> cases = {
        {R"({"serviceCode": 3})", L"您输入的手机号已被注册！", false},
        {R"({"serviceCode": 7})", L"您输入验证码已过期！", false},
        {R"({"serviceCode": 0})", L"您输入验证码已过期！", false},
        {R"({"serviceCode": 0, "userid": 10087})", L"您的新号码已注册成功,请牢记！", true},
    };
    for (const Case& c : cases) {
        CWndUserRegister fresh(context, frame, &frame);
        ASSERT_TRUE(fresh.createHidden({}));
        frame.boxes.clear();
        // Reset so that filledId != 0 shows whether this case filled the login.
        frame.filledId = 0;
        type(fresh, L"edit_input_phone", L"13800000001");
        click(fresh, L"btn_send_code");
        type(fresh, L"edit_input_code", L"246810");
        type(fresh, L"edit_input_passwd", L"secret1");
        type(fresh, L"edit_confirm_passwd", L"secret1");
        script("_msg_user_register_req", c.reply);
        click(fresh, L"btn_user_register");
        EXPECT_EQ(frame.boxes, std::vector<std::wstring>{c.box}) << c.reply;
        EXPECT_EQ(frame.filledId != 0, c.filled) << c.reply;
        if (fresh.hasWindow()) fresh.Close(0);
        // Drops the scripted reply so that later cases fall back to the service's default.
        web.clearScripts();
    }
}

// Captures both streams across a full registration, then searches them for the typed password and
// the code.
TEST_F(WndUserRegisterTest, OutputHoldsNoPasswordOrCode) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    unlock();
    type(window, L"edit_input_passwd", L"Pw0rd-x1");
    type(window, L"edit_confirm_passwd", L"Pw0rd-x1");
    click(window, L"btn_user_register");
    const std::string output = ::testing::internal::GetCapturedStdout() + ::testing::internal::GetCapturedStderr();
    // Confirms that the registration really ran, so an empty search result means something.
    EXPECT_EQ(frame.filledId, 10086);
    EXPECT_EQ(output.find("Pw0rd-x1"), std::string::npos) << output;
    EXPECT_EQ(output.find("246810"), std::string::npos) << output;
}

TEST_F(WndUserRegisterTest, NoSexChosenSendsZero) {
    unlock();
    type(window, L"edit_input_passwd", L"secret1");
    type(window, L"edit_confirm_passwd", L"secret1");
    click(window, L"btn_user_register");
    EXPECT_EQ(lastRequest().data["seks"].asInt(), 0);
}

}  // namespace
