// The strong box page of the account window offscreen against the local web
// service: which page shows, quick amounts, deposits and withdrawals with
// their bounds, the box password with its SMS code, the box log.
#include "account/WndUseraAcount.h"

#include "AccountTestHost.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

using accounttest::AccountWindowTest;

// Starts each test on the strong box page of a user who has a bound mobile, a box password, 150000
// money with 3200 minutes in the wallet and 10000 with 7 in the box.
class StrongBoxTest : public AccountWindowTest {
protected:
    // The user's values are set before the window is created and its box page chosen, so that page
    // starts from them.
    void SetUp() override {
        AccountWindowTest::SetUp();
        user->setUserMobile(L"13800000002");
        user->setUserBoxPass(L"set");
        user->setUserMoney(150000);
        user->setUserMinute(3200);
        user->setBoxsMoney(10000);
        user->setBoxsMinute(7);
        // A fatal failure here ends SetUp, and gtest then skips the test body.
        ASSERT_TRUE(window.createHidden({}));
        window.selectPage(CWndUseraAcount::PageBox);
        // Shown as the page's option shows it.
        dynamic_cast<ui::CTabLayoutUI*>(find(window, L"btn_tab_pages"))->SelectItem(CWndUseraAcount::PageBox);
        // Requests sent while building and selecting the page are dropped, so requestsOf and
        // lastRequest in a test see only what that test triggers.
        web.clearRequests();
    }
    // Close is called only while the native window exists, which covers a window that was never
    // created.
    void TearDown() override {
        if (window.hasWindow()) window.Close(0);
        AccountWindowTest::TearDown();
    }
    // Static and taking the window as an argument, so it also reads the tab layouts of the extra
    // windows some tests build.
    static int page(ui::WindowImplBase& window, const wchar_t* tabs) {
        return dynamic_cast<ui::CTabLayoutUI*>(find(window, tabs))->GetCurSel();
    }
    // Puts the value straight into the named control, as a user would leave it before pressing a
    // confirm button.
    void setText(const wchar_t* name, const std::wstring& value) { find(window, name)->SetText(value); }
    // The order is box money, box minutes, wallet money, wallet minutes; for the fixture's user
    // that is {10000, 7, 150000, 3200}.
    std::vector<std::wstring> balances() {
        return {text(window, L"label_boxs_user_money"), text(window, L"label_boxs_prop_money"),
                text(window, L"label_user_user_money"), text(window, L"label_user_prop_money")};
    }

    // Built on the fixture's context and frame; the frame records the message boxes, opened
    // windows and floated gains the tests compare.
    CWndUseraAcount window{context, frame};
};

// An empty mobile gives box subpage 0, a mobile without a box password gives 1, and both together
// give 2.
TEST_F(StrongBoxTest, PageFollowsThePhoneAndThePassword) {
    struct Case {
        const wchar_t* mobile;
        const wchar_t* password;
        int page;
    };
    // Each case builds a new window, because the subpage is chosen from the user's values when
    // that window selects its box page.
    for (const Case& c : {Case{L"", L"set", 0}, Case{L"13800000002", L"", 1}, Case{L"13800000002", L"set", 2}}) {
        user->setUserMobile(c.mobile);
        user->setUserBoxPass(c.password);
        CWndUseraAcount fresh(context, frame);
        ASSERT_TRUE(fresh.createHidden({}));
        fresh.selectPage(CWndUseraAcount::PageBox);
        EXPECT_EQ(page(fresh, L"tab_box_pages"), c.page) << c.page;
        // Only the password-setting subpage is checked for the bound number.
        if (c.page == 1) {
            EXPECT_EQ(text(fresh, L"label_binding_iphone"), L"13800000002");
        }
        fresh.Close(0);
    }
    // The fixture window's labels still show the fixture balances after the fresh windows have
    // come and gone.
    EXPECT_EQ(balances(), (std::vector<std::wstring>{L"10000", L"7", L"150000", L"3200"}));
}

// With no mobile the box page opens on subpage 0, the binding prompt.
TEST_F(StrongBoxTest, BindingOpensThePersonalDataThenChoosesAgain) {
    user->setUserMobile(L"");
    window.selectPage(CWndUseraAcount::PageBox);
    ASSERT_EQ(page(window, L"tab_box_pages"), 0);
    // The hook stands in for the personal data window binding a number while it is open.
    frame.onPersonal = [&] { user->setUserMobile(L"13800000002"); };
    click(window, L"btn_binding");
    EXPECT_EQ(frame.opened, std::vector<std::wstring>{L"personal 5"});
    // After the binding the box page picks its subpage again; the password is still set, so it
    // lands on 2.
    EXPECT_EQ(page(window, L"tab_box_pages"), 2);
    EXPECT_EQ(page(window, L"btn_tab_pages"), 1);
}

// Deposit buttons take their share of the wallet, takeout buttons their share of the box.
TEST_F(StrongBoxTest, QuickAmountsTakeTheirShareOfTheSource) {
    struct Case {
        const wchar_t* button;
        const wchar_t* edit;
        const wchar_t* filled;
    };
    // With 150000 in the wallet, button 2 gives half (75000) and button 3 all of it. With 7 box
    // minutes, button 2 gives 3, half rounded down, and button 3 gives 7.
    for (const Case& c :
         {Case{L"btn_join_moeny_1", L"edit_join_moeny", L"100000"},
          Case{L"btn_join_moeny_2", L"edit_join_moeny", L"75000"},
          Case{L"btn_join_moeny_3", L"edit_join_moeny", L"150000"},
          Case{L"btn_join_minute_1", L"edit_join_minute", L"0"}, Case{L"btn_take_moeny_2", L"edit_take_moeny", L"5000"},
          Case{L"btn_take_minute_2", L"edit_take_minute", L"3"},
          Case{L"btn_take_minute_3", L"edit_take_minute", L"7"}}) {
        click(window, c.button);
        EXPECT_EQ(text(window, c.edit), c.filled) << std::wstring(c.button);
    }
    // A wallet of 99999 makes button 1 give 0, where 150000 gave 100000.
    user->setUserMoney(99999);
    click(window, L"btn_join_moeny_1");
    EXPECT_EQ(text(window, L"edit_join_moeny"), L"0");
}

// Every refused entry shows the wrong-amount message and sends nothing; each accepted one sends
// one deposit request and shows the credited message.
TEST_F(StrongBoxTest, DepositBoundsRefuseBeforeSending) {
    struct Case {
        const wchar_t* money;
        const wchar_t* minutes;
        bool sent;
    };
    // Refused are empty or zero amounts, more than the wallet holds (150001), a negative amount in
    // either field, text, and a number too long to read. Accepted are exactly the whole wallet, or
    // only minutes up to the wallet's 3200.
    for (const Case& c :
         {Case{L"", L"", false}, Case{L"0", L"0", false}, Case{L"150001", L"", false}, Case{L"-5", L"10", false},
          Case{L"10", L"-1", false}, Case{L"abc", L"", false}, Case{L"99999999999999999999", L"", false},
          Case{L"150000", L"", true}, Case{L"", L"3200", true}}) {
        // Messages, requests and wallet balances are reset each round, because an accepted case
        // changes the wallet.
        frame.boxes.clear();
        web.clearRequests();
        user->setUserMoney(150000);
        user->setUserMinute(3200);
        setText(L"edit_join_moeny", c.money);
        setText(L"edit_join_minute", c.minutes);
        click(window, L"btn_join_confirm");
        const std::wstring trace = std::wstring(c.money) + L"/" + c.minutes;
        EXPECT_EQ(requestsOf("_msg_user_deposit_req"), c.sent ? 1 : 0) << trace;
        EXPECT_EQ(frame.boxes,
                  std::vector<std::wstring>{c.sent ? L"您存入保险箱的金额已入账" : L"您输入的存款金额有误"})
            << trace;
    }
}

// The balances come from the reply, not from local arithmetic: the box held 10000 and took in
// 10000, yet it shows the reply's 10000.
TEST_F(StrongBoxTest, DepositStoresTheBalancesTheReplyCarries) {
    setText(L"edit_join_moeny", L"10000");
    click(window, L"btn_join_confirm");
    EXPECT_EQ(lastRequest().data["usermoney"].asInt64(), 10000);
    EXPECT_EQ(user->getUserMoney(), 90000);
    EXPECT_EQ(user->getBoxsMoney(), 10000);
    EXPECT_EQ(balances(), (std::vector<std::wstring>{L"10000", L"200", L"90000", L"3000"}));

    // This reply carries only "money" and "boxsmoney", so just the box money changes.
    script("_msg_user_deposit_req", R"({"serviceCode": 0, "money": 5, "boxsmoney": 10005})");
    setText(L"edit_join_moeny", L"5");
    click(window, L"btn_join_confirm");
    EXPECT_EQ(user->getBoxsMoney(), 10005);
    EXPECT_EQ(user->getUserMoney(), 90000) << "a balance the reply lacks stays";
    EXPECT_EQ(user->getUserMinute(), 3000);
}

// On success the gains float as the reply gives them: minutes float as 200 although 7 were asked
// for.
TEST_F(StrongBoxTest, TakeoutFloatsTheGainsOrSaysThePasswordIsWrong) {
    setText(L"edit_take_moeny", L"10000");
    setText(L"edit_take_minute", L"7");
    setText(L"edit_boxs_passwd", L"box123");
    click(window, L"btn_take_confirm");
    EXPECT_EQ(lastRequest().data["boxpasswd"].asString(), "box123");
    EXPECT_EQ(frame.floated, (std::vector<std::wstring>{L"money 10000", L"minute 200"}));
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您在保险箱取款的金额已入账"});
    EXPECT_EQ(user->getBoxsMoney(), 0);
    EXPECT_EQ(user->getUserMoney(), 100000);

    // Box money is set to 500 so that the 500 asked for passes the bounds and the refusal comes
    // from the reply's service code.
    user->setBoxsMoney(500);
    frame.boxes.clear();
    frame.floated.clear();
    script("_msg_user_takeout_req", R"({"serviceCode": 2})");
    setText(L"edit_take_moeny", L"500");
    setText(L"edit_take_minute", L"");
    click(window, L"btn_take_confirm");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您输入保险箱取款密码错误"});
    EXPECT_TRUE(frame.floated.empty());
    EXPECT_EQ(user->getBoxsMoney(), 500);
    EXPECT_EQ(user->getUserMoney(), 100000);
}

// The box holds 10000, so 10001 is over the limit, and zero or negative amounts are refused as
// well, all before any request is sent.
TEST_F(StrongBoxTest, TakeoutBoundsAreTheBoxs) {
    for (const wchar_t* money : {L"10001", L"-1", L"0"}) {
        frame.boxes.clear();
        web.clearRequests();
        setText(L"edit_take_moeny", money);
        setText(L"edit_take_minute", L"");
        click(window, L"btn_take_confirm");
        EXPECT_EQ(requestsOf("_msg_user_takeout_req"), 0) << money;
        EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您输入的取款金额有误"}) << money;
    }
}

// One countdown on the window governs sending the code: 60 seconds after a send, 12 left after 48
// ticks.
TEST_F(StrongBoxTest, CodeCountdownIsTheSharedOne) {
    click(window, L"btn_send_code");
    EXPECT_EQ(lastRequest().data["phoneid"].asString(), "13800000002");
    EXPECT_EQ(window.countdown().seconds(), 60);
    tick(window, 48);
    EXPECT_EQ(window.countdown().seconds(), 12);
    // A press during the countdown names the seconds left and sends no second request.
    click(window, L"btn_send_code");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"请12秒后重试"});
    EXPECT_EQ(requestsOf("_msg_phone_code_req"), 1);
    // Twelve ticks and one more leave the countdown at 0.
    tick(window, 12);
    tick(window);
    EXPECT_EQ(window.countdown().seconds(), 0);
}

// An empty box password opens the password-setting subpage.
TEST_F(StrongBoxTest, FirstBoxPasswordWantsTheCodeAndTwoEqualEntries) {
    user->setUserBoxPass(L"");
    window.selectPage(CWndUseraAcount::PageBox);
    ASSERT_EQ(page(window, L"tab_box_pages"), 1);
    // Before any code has been asked for, the code check fails whatever was typed.
    setText(L"edit_send_code", L"");
    setText(L"edit_new_passwd", L"pw1");
    setText(L"edit_confirm_pwd", L"pw1");
    click(window, L"btn_confirm_pwd");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您输入的手机验证码有误"}) << "no code asked for yet";

    click(window, L"btn_send_code");
    frame.boxes.clear();
    setText(L"edit_send_code", L"246810");
    setText(L"edit_confirm_pwd", L"pw2");
    // Entries that differ are refused before any setting request goes out.
    click(window, L"btn_confirm_pwd");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您输入的两次保险箱不匹配"});
    EXPECT_EQ(requestsOf("_msg_box_pass_setting_req"), 0);

    setText(L"edit_confirm_pwd", L"pw1");
    click(window, L"btn_confirm_pwd");
    // Matching entries send the new password, store it on the user, and move the box page to
    // subpage 2.
    EXPECT_EQ(lastRequest().data["newpwd"].asString(), "pw1");
    EXPECT_EQ(user->getUserBoxPass(), L"pw1");
    EXPECT_EQ(page(window, L"tab_box_pages"), 2);
}

// Changing an existing box password uses its own set of edits, which are separate from those for
// the first password.
TEST_F(StrongBoxTest, ChangedBoxPasswordEmptiesTheEdits) {
    click(window, L"btn_send_code");
    setText(L"edit_boxs_code", L"246810");
    setText(L"boxs_new_passwd", L"new-pw");
    setText(L"boxs_confirm_pwd", L"new-pw");
    click(window, L"btn_confirm_box_pwd");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"您的宝箱密码已修改成功，请牢记！"});
    for (const wchar_t* edit : {L"edit_boxs_code", L"boxs_new_passwd", L"boxs_confirm_pwd"})
        EXPECT_EQ(text(window, edit), L"");

    frame.boxes.clear();
    // A refused change shows no message and leaves what was typed in the edits.
    web.script("_msg_box_pass_setting_req", webservice::ScriptedReply::withServiceCode(1));
    setText(L"edit_boxs_code", L"246810");
    setText(L"boxs_new_passwd", L"other");
    setText(L"boxs_confirm_pwd", L"other");
    click(window, L"btn_confirm_box_pwd");
    EXPECT_TRUE(frame.boxes.empty());
    EXPECT_EQ(text(window, L"boxs_new_passwd"), L"other");
}

// The log is requested only the first time its subpage is chosen in this window.
TEST_F(StrongBoxTest, BoxLogIsAskedOncePerWindow) {
    window.selectBoxPage(CWndUseraAcount::BoxLog);
    window.selectBoxPage(CWndUseraAcount::BoxLog);
    EXPECT_EQ(requestsOf("_msg_user_box_log_req"), 1);
    ui::CControlUI* view = find(window, L"view_items_box_log");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->GetClass(), L"ViewBoxLogUI");
    // The password subpage shows the user's bound mobile.
    window.selectBoxPage(CWndUseraAcount::BoxPassword);
    EXPECT_EQ(text(window, L"label_boxs_iphone"), L"13800000002");
}

// The deposit panel starts hidden. Pressing the takeout button hides it while showing the takeout
// panel, and cancel hides that one.
TEST_F(StrongBoxTest, PanelsShowOneAtATime) {
    EXPECT_FALSE(find(window, L"label_show_qu_moeny")->IsVisible());
    click(window, L"btn_jion_moeny");
    EXPECT_TRUE(find(window, L"label_show_qu_moeny")->IsVisible());
    click(window, L"btn_exit_moeny");
    EXPECT_FALSE(find(window, L"label_show_qu_moeny")->IsVisible());
    EXPECT_TRUE(find(window, L"label_show_chu_moeny")->IsVisible());
    click(window, L"btn_cancel");
    EXPECT_FALSE(find(window, L"label_show_chu_moeny")->IsVisible());
}

}  // namespace
