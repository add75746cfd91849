// The login window over the built skin, offscreen, driven by control name:
// typed and saved sign-in, the copy limit, the QR redirect, and deleting
// saved logins.
#include "frame/WndLogin.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "controls/WebBrowserUI.h"
#include "config/AppConfig.h"
#include "core/MachineId.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndToolTip.h"
#include "frame/tests/WndLoginTestHost.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ComboWnd.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/LabelUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/uikit/tests/GoldenImage.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

using uitest::Click;
using uitest::Pump;

// The exact tooltip text expected each time a sign-in is refused for too many running copies. It
// is compared verbatim with what the hook captures.
constexpr const wchar_t* kCopyLimitText = L"对不起，您登录的账号数量超过最大限制";

// Login window with two process-level hooks replaced. The copy count comes from a field the test
// sets, and ending the program is only counted, so the close paths can be checked while the window
// stays alive.
class TestLogin : public CWndLogin {
public:
    using CWndLogin::CWndLogin;

    // Reported as the number of running client copies. It starts at 1, so sign-in is allowed until
    // a test raises it.
    std::size_t copies = 1;
    // How many times the window asked to end the program.
    int programCloses = 0;

protected:
    std::size_t countClientCopies() const override { return copies; }
    // Counts instead of ending the program, so the window and the test process survive the close
    // paths.
    void closeProgram() override { ++programCloses; }
};

// Notes which account windows the login window asks for.
class RecordingAccountPopups : public CAppPopupMgr {
public:
    // Records the request with the owner handle it was given instead of opening a window. The test
    // compares each owner with the login window's handle.
    void showUserRegister(win::HWND owner) override { opened.emplace_back(L"register", owner); }
    void showFindPasswd(win::HWND owner) override { opened.emplace_back(L"recover", owner); }

    // Requests in call order, each a fixed label paired with the owner handle passed.
    std::vector<std::pair<std::wstring, win::HWND>> opened;
};

// Builds one TestLogin per test over the shared login host, captures every tooltip's text, and
// offers lookups of the window's controls by skin name.
class WndLoginTest : public LoginWindowTest {
protected:
    void SetUp() override {
        LoginWindowTest::SetUp();
        // A fatal failure in the host's setup leaves nothing to build on, so the window is not
        // created.
        if (HasFatalFailure()) return;
        // Each tooltip's text is kept and the box is closed at once, so tests can compare the
        // collected texts and no box stays open.
        SetToolTipHook([this](CWndToolTip& box) {
            tips.push_back(box.getText());
            box.Close(CWndToolTip::Closed);
        });
        // Created after the hook is installed, so tooltips shown while the window starts are
        // caught too.
        login = std::make_unique<TestLogin>(*m_context);
        ASSERT_TRUE(login->Create({}, L"用户登录")) << login->GetSkinError();
        login->ShowWindow();
    }

    void TearDown() override {
        // Order matters: the window goes first, then the hook that captures this fixture, then the
        // host that owns the context the window was built on.
        login.reset();
        SetToolTipHook({});
        LoginWindowTest::TearDown();
    }

    // Returns null for an unknown name. The helpers below dereference or cast the result
    // unchecked, so they rely on the skin having that control.
    ui::CControlUI* find(const std::wstring& name) { return login->GetPaintManager().FindControl(name); }
    std::wstring text(const std::wstring& name) { return find(name)->GetText(); }
    ui::CComboUI* combo() { return static_cast<ui::CComboUI*>(find(L"btn_combox_account")); }
    bool keepsPassword() { return static_cast<ui::COptionUI*>(find(L"btn_save_passwd"))->IsSelected(); }
    int page() { return static_cast<ui::CTabLayoutUI*>(find(L"tab_login_page"))->GetCurSel(); }
    // Reads a named control inside one combo row. For example, rowText(0, L"lab_user_id") gives
    // the first saved login's id text.
    std::wstring rowText(int row, const std::wstring& name) {
        return login->GetPaintManager().FindSubControlByName(combo()->GetItemAt(row), name)->GetText();
    }

    // Clicks the control to focus it, then sends one WM_CHAR per character to the window. The text
    // therefore passes through the window's own key handling, which reacts after each character.
    void type(const std::wstring& name, const std::wstring& typed) {
        ASSERT_TRUE(Click(*login, name));
        for (wchar_t ch : typed) login->SendMessage(ui::WM_CHAR, ch, 0);
    }

    // The form page, as after the login service's greeting.
    void greet() {
        // Jumps straight to the form page without any service greeting. Saved accounts are then
        // loaded by hand, and layout is updated so that Click finds current positions.
        static_cast<ui::CTabLayoutUI*>(find(L"tab_login_page"))->SelectItem(CWndLogin::PageLogin);
        login->loadSavedAccounts();
        login->GetPaintManager().UpdateLayout();
    }

    // Recorder of what the window sent to the login service: connection count, login requests and
    // QR code requests.
    LoginRecordingSendMsg& sent() { return *m_layers.sendMsg; }

    std::unique_ptr<TestLogin> login;
    // Texts of the tooltips shown, in order.
    std::vector<std::wstring> tips;
};

// Creation alone leaves the window on the connecting page with exactly one connect. Every control
// the other tests find by name must exist in the skin.
TEST_F(WndLoginTest, OpensOnTheConnectingPageAndConnectsTheLoginChannel) {
    EXPECT_EQ(page(), CWndLogin::PageConnecting);
    EXPECT_EQ(sent().connects, 1);
    for (const wchar_t* name :
         {L"btn_edit_passwd", L"btn_edit_account", L"btn_combox_account", L"btn_del_id", L"btn_del_all",
          L"btn_save_passwd", L"tab_login_page", L"wechat_login", L"btn_close", L"btn_minimize", L"btn_user_login",
          L"btn_register", L"btn_recover_passwd", L"btn_cancel", L"btn_confirm", L"btn_wechat_login"})
        EXPECT_NE(find(name), nullptr) << name;
}

TEST_F(WndLoginTest, RegisterAndRecoverOpenTheirWindowsOverTheLogin) {
    RecordingAccountPopups popups;
    // The popup manager is replaced by a local recorder for this test only.
    m_context->m_pPopupMgr = &popups;
    greet();
    ASSERT_TRUE(Click(*login, L"btn_register"));
    ASSERT_TRUE(Click(*login, L"btn_recover_passwd"));
    // Reset before popups goes out of scope, so the context keeps no pointer to it.
    m_context->m_pPopupMgr = nullptr;
    const std::vector<std::pair<std::wstring, win::HWND>> expected = {{L"register", login->GetHWND()},
                                                                      {L"recover", login->GetHWND()}};
    EXPECT_EQ(popups.opened, expected);
}

TEST_F(WndLoginTest, RegisteredAccountFillsTheSignInBoxes) {
    greet();
    // fillAccount is reached through the ILoginAccount interface rather than through the window
    // class.
    ILoginAccount& account = *login;
    account.fillAccount(10005, L"fresh1");
    EXPECT_EQ(text(L"btn_edit_account"), L"10005");
    EXPECT_EQ(static_cast<ui::CEditUI*>(find(L"btn_edit_passwd"))->GetText(), L"fresh1");
}

// A typed sign-in sends the account as a number, the password as typed, and the machine
// identifier.
TEST_F(WndLoginTest, TypedAccountSignsInWithTheMachineIdentifier) {
    greet();
    type(L"btn_edit_account", L"10001");
    type(L"btn_edit_passwd", L"secret");
    ASSERT_TRUE(Click(*login, L"btn_user_login"));
    ASSERT_EQ(sent().logins.size(), 1u);
    const SentLogin& request = sent().logins[0];
    EXPECT_EQ(request.userid, 10001);
    EXPECT_EQ(request.password, L"secret");
    EXPECT_EQ(request.useruuid, GetMachineId());
    // The machine identifier must also be exactly 32 characters.
    EXPECT_EQ(request.useruuid.size(), 32u);
    // A typed sign-in sends loginstatus 1 and logintype 4. The QR path further down sends
    // logintype 0.
    EXPECT_EQ(request.loginstatus, 1);
    EXPECT_EQ(request.logintype, 4);
}

TEST_F(WndLoginTest, ReturnInThePasswordSignsIn) {
    greet();
    login->fillAccount(20002, L"pw");
    // Return is sent while the password edit has focus, and it sends the same request as the
    // button.
    ASSERT_TRUE(Click(*login, L"btn_edit_passwd"));
    login->SendMessage(ui::WM_KEYDOWN, ui::VK_RETURN, 0);
    ASSERT_EQ(sent().logins.size(), 1u);
    EXPECT_EQ(sent().logins[0].userid, 20002);
    EXPECT_EQ(sent().logins[0].password, L"pw");
}

// The account is read as a leading decimal number. "42abc" gives 42, text without leading digits
// or empty text gives 0, and "99999999999" is clamped to 2147483647.
TEST_F(WndLoginTest, AccountTextIsReadAsALeadingNumber) {
    struct Case {
        const wchar_t* account;
        int userid;
    } cases[] = {{L"abc", 0}, {L"", 0}, {L"42abc", 42}, {L"99999999999", 2147483647}};
    greet();
    for (const Case& c : cases) {
        // Refills the password each round, so only the account text differs between requests.
        login->fillAccount(0, L"pw");
        static_cast<ui::CEditUI*>(find(L"btn_edit_account"))->SetText(c.account);
        login->loginTyped();
        // back() is this round's request, since the list is never cleared between rounds.
        ASSERT_FALSE(sent().logins.empty());
        EXPECT_EQ(sent().logins.back().userid, c.userid) << c.account;
    }
}

// With 1 or 2 copies both the typed and the QR-code sign-in send, giving 2 requests. With 3 or
// more neither sends, and each shows the copy-limit tooltip, giving two tips per round.
TEST_F(WndLoginTest, CopyLimitRefusesBothSignInPathsAboveTwoCopies) {
    greet();
    login->fillAccount(10001, L"pw");
    struct Case {
        std::size_t copies;
        bool sends;
    } cases[] = {{1, true}, {2, true}, {3, false}, {5, false}};
    for (const Case& c : cases) {
        login->copies = c.copies;
        // Both logs are cleared per round, so the counts refer to this round only.
        tips.clear();
        sent().logins.clear();
        login->loginTyped();
        login->loginWithWechatCode("abc");
        EXPECT_EQ(sent().logins.size(), c.sends ? 2u : 0u) << c.copies;
        std::vector<std::wstring> expected;
        if (!c.sends) expected.assign(2, kCopyLimitText);
        EXPECT_EQ(tips, expected) << c.copies;
    }
    // Refused attempts do not leave the window disabled.
    EXPECT_TRUE(login->IsWindowEnabled());
}

// A navigation in the QR browser to a URL carrying code= is cancelled and becomes a sign-in with
// userid 0, the code as password, and logintype 0.
TEST_F(WndLoginTest, QrRedirectWithACodeSignsInInsteadOfNavigating) {
    auto* browser = static_cast<ui::CWebBrowserUI*>(find(L"wechat_login"));
    bool cancel = false;
    login->BeforeNavigate2(browser, L"http://127.0.0.1:9/wechat/callback?code=abc&state=7", cancel);
    EXPECT_TRUE(cancel);
    ASSERT_EQ(sent().logins.size(), 1u);
    EXPECT_EQ(sent().logins[0].userid, 0);
    EXPECT_EQ(sent().logins[0].password, L"abc");
    EXPECT_EQ(sent().logins[0].loginstatus, 1);
    EXPECT_EQ(sent().logins[0].logintype, 0);

    cancel = false;
    // Without a code, the navigation goes ahead and nothing is sent.
    login->BeforeNavigate2(browser, L"http://127.0.0.1:9/wechat/qr?state=7", cancel);
    EXPECT_FALSE(cancel);
    cancel = false;
    // With a null browser, a URL with a code is not intercepted either.
    login->BeforeNavigate2(nullptr, L"http://127.0.0.1:9/cb?code=zzz", cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(sent().logins.size(), 1u);
}

// The code is the text after the first code= up to the next & or the end. A missing or empty code
// gives an empty string, and multibyte text passes through unchanged.
TEST_F(WndLoginTest, WechatCodeIsTheTextAfterCodeUpToTheNextParameter) {
    struct Case {
        const char* url;
        const char* code;
    } cases[] = {
        {"http://h/cb?code=abc&state=1", "abc"},
        {"http://h/cb?state=1&code=xyz", "xyz"},
        {"http://h/cb?code=", ""},
        {"http://h/cb?state=1", ""},
        {"http://h/cb?code=a&code=b", "a"},
        {"http://h/cb?code=码", "码"},
    };
    for (const Case& c : cases) EXPECT_EQ(CWndLogin::ParseWechatCode(c.url), c.code) << c.url;
}

// The WeChat button shows the QR page and asks the service for exactly one code.
TEST_F(WndLoginTest, WechatButtonShowsTheQrPageAndAsksForIt) {
    greet();
    ASSERT_TRUE(Click(*login, L"btn_wechat_login"));
    EXPECT_EQ(page(), CWndLogin::PageWechat);
    EXPECT_EQ(sent().wechatCodes, 1);
}

TEST_F(WndLoginTest, SavedLoginsFillTheComboAndTheFirstIsChosen) {
    // Two saved logins; the second keeps no password.
    addSavedLogin(10001, L"小明", L"kept");
    addSavedLogin(10002, L"小红", L"");
    greet();
    ASSERT_EQ(combo()->GetCount(), 2);
    EXPECT_EQ(rowText(0, L"lab_user_id"), L"10001");
    EXPECT_EQ(rowText(1, L"lab_user_name"), L"小红");
    auto* del = login->GetPaintManager().FindSubControlByName(combo()->GetItemAt(1), L"btn_del_info");
    // Each row's delete button carries that row's account id as its user data.
    EXPECT_EQ(del->GetUserData(), L"10002");
    auto* head = login->GetPaintManager().FindSubControlByName(combo()->GetItemAt(0), L"lab_user_head");
    // The head image resolves under the install root's photo folder.
    EXPECT_EQ(head->GetBkImage(), m_install.wstring() + L"/photo/3_3.png");
    // Each row is 44 pixels high.
    EXPECT_EQ(combo()->GetItemAt(0)->GetFixedHeight(), 44);
    // The first saved login is chosen on load and fills both edits. Since it has a kept password,
    // the save-password option is on.
    EXPECT_EQ(combo()->GetCurSel(), 0);
    EXPECT_EQ(text(L"btn_edit_account"), L"10001");
    EXPECT_EQ(text(L"btn_edit_passwd"), L"kept");
    EXPECT_TRUE(keepsPassword());
}

TEST_F(WndLoginTest, PickingASavedLoginWithoutPasswordEmptiesThePassword) {
    addSavedLogin(10001, L"小明", L"kept");
    addSavedLogin(10002, L"小红", L"");
    greet();
    ASSERT_TRUE(Click(*login, L"btn_combox_account"));
    ui::CComboWnd* drop = combo()->GetDropWindow();
    ASSERT_NE(drop, nullptr);
    // The row is drawn in the combo's drop window, so its position is looked up through that
    // window's paint manager.
    ui::CControlUI* name = drop->GetPaintManager().FindSubControlByName(combo()->GetItemAt(1), L"lab_user_name");
    ui::Rect rc = name->GetPos();
    // Aims 2 pixels inside the name label's left edge at mid height, so the click lands on the
    // row's name.
    ui::LPARAM at = ui::MAKELPARAM(rc.left + 2, (rc.top + rc.bottom) / 2);
    // A hover followed by a full press and release is sent to the drop window.
    drop->SendMessage(ui::WM_MOUSEMOVE, 0, at);
    drop->SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
    drop->SendMessage(ui::WM_LBUTTONUP, 0, at);
    // Pumping lets the drop window finish closing after the pick.
    Pump();
    EXPECT_EQ(combo()->GetDropWindow(), nullptr);
    EXPECT_EQ(combo()->GetCurSel(), 1);
    EXPECT_EQ(text(L"btn_edit_account"), L"10002");
    EXPECT_EQ(text(L"btn_edit_passwd"), L"");
    EXPECT_FALSE(keepsPassword());
    // Selecting the first row by code brings its kept password back, so the fill follows the
    // selection however it changes.
    combo()->SelectItem(0);
    EXPECT_EQ(text(L"btn_edit_passwd"), L"kept");
    EXPECT_TRUE(keepsPassword());
}

// The password follows the account edit on each typed character. An exact saved id with a kept
// password fills that password and checks the option; any other text empties the password and
// clears the option.
TEST_F(WndLoginTest, TypingASavedIdFillsItsKeptPassword) {
    addSavedLogin(10001, L"小明", L"kept");
    addSavedLogin(10002, L"小红", L"");
    greet();
    // Cleared first, because greet already filled the first saved id.
    static_cast<ui::CEditUI*>(find(L"btn_edit_account"))->SetText(L"");
    type(L"btn_edit_account", L"10001");
    EXPECT_EQ(text(L"btn_edit_passwd"), L"kept");
    EXPECT_TRUE(keepsPassword());
    // The text becomes "100015", which matches no saved id.
    type(L"btn_edit_account", L"5");
    EXPECT_EQ(text(L"btn_edit_passwd"), L"");
    EXPECT_FALSE(keepsPassword());
    // Backspace brings the text back to "10001", a match again.
    login->SendMessage(ui::WM_KEYDOWN, ui::VK_BACK, 0);
    EXPECT_EQ(text(L"btn_edit_passwd"), L"kept");
    // "10002" is saved but keeps no password, so it behaves like no match: empty password and the
    // option off.
    static_cast<ui::CEditUI*>(find(L"btn_edit_account"))->SetText(L"1000");
    type(L"btn_edit_account", L"2");
    EXPECT_EQ(text(L"btn_edit_passwd"), L"");
    EXPECT_FALSE(keepsPassword());
}

// Clicking a row's delete button in the dropped list closes the list and shows the confirm page.
// Confirming removes only that login from the combo and from the stored list.
TEST_F(WndLoginTest, DeleteButtonInTheDroppedListDeletesThatLogin) {
    addSavedLogin(10001, L"小明", L"kept");
    addSavedLogin(10002, L"小红", L"");
    greet();
    ASSERT_TRUE(Click(*login, L"btn_combox_account"));
    ui::CComboWnd* drop = combo()->GetDropWindow();
    ASSERT_NE(drop, nullptr);
    ui::CControlUI* del = drop->GetPaintManager().FindSubControlByName(combo()->GetItemAt(1), L"btn_del_info");
    ASSERT_NE(del, nullptr);
    ui::Rect rc = del->GetPos();
    // Aims at the centre of the delete button.
    ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    drop->SendMessage(ui::WM_MOUSEMOVE, 0, at);
    drop->SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
    drop->SendMessage(ui::WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(combo()->GetDropWindow(), nullptr);
    EXPECT_EQ(page(), CWndLogin::PageDeleteConfirm);
    // Layout is refreshed so the confirm page's buttons have positions for Click.
    login->GetPaintManager().UpdateLayout();

    ASSERT_TRUE(Click(*login, L"btn_confirm"));
    EXPECT_EQ(page(), CWndLogin::PageLogin);
    ASSERT_EQ(combo()->GetCount(), 1);
    EXPECT_EQ(rowText(0, L"lab_user_id"), L"10001");
    ASSERT_EQ(m_context->getLoginUsers().copyTo().size(), 1u);
    // A confirmed deletion writes User.xml under the install's config folder; the cancel test
    // checks that the file never appears.
    EXPECT_TRUE(std::filesystem::exists(m_install / "config" / "User.xml"));
}

TEST_F(WndLoginTest, DeletingAllSavedLoginsEmptiesTheForm) {
    addSavedLogin(10001, L"小明", L"kept");
    addSavedLogin(10002, L"小红", L"");
    greet();
    // The first row's delete button is notified directly, without opening the list.
    login->GetPaintManager().SendNotify(
        login->GetPaintManager().FindSubControlByName(combo()->GetItemAt(0), L"btn_del_info"), L"click");
    EXPECT_EQ(page(), CWndLogin::PageDeleteConfirm);
    login->GetPaintManager().UpdateLayout();
    // Clicking btn_del_all before confirming extends the deletion to every saved login.
    ASSERT_TRUE(Click(*login, L"btn_del_all"));
    ASSERT_TRUE(Click(*login, L"btn_confirm"));
    EXPECT_EQ(page(), CWndLogin::PageLogin);
    EXPECT_EQ(combo()->GetCount(), 0);
    EXPECT_TRUE(m_context->getLoginUsers().copyTo().empty());
    // With no saved login left, both edits are emptied and the option is cleared.
    EXPECT_EQ(text(L"btn_edit_account"), L"");
    EXPECT_EQ(text(L"btn_edit_passwd"), L"");
    EXPECT_FALSE(keepsPassword());
}

TEST_F(WndLoginTest, DeletingTheOnlySavedLoginLeavesTheComboEmpty) {
    addSavedLogin(10001, L"小明", L"kept");
    greet();
    login->GetPaintManager().SendNotify(
        login->GetPaintManager().FindSubControlByName(combo()->GetItemAt(0), L"btn_del_info"), L"click");
    // deleteSavedAccount is called directly instead of through the confirm button. Once the only
    // row is gone, the edits empty rather than taking another row.
    login->deleteSavedAccount(false);
    EXPECT_EQ(combo()->GetCount(), 0);
    EXPECT_EQ(text(L"btn_edit_account"), L"");
    EXPECT_EQ(text(L"btn_edit_passwd"), L"");
    EXPECT_FALSE(keepsPassword());
}

TEST_F(WndLoginTest, CancelReturnsToTheFormAndKeepsTheSavedLogins) {
    addSavedLogin(10001, L"小明", L"kept");
    greet();
    login->GetPaintManager().SendNotify(
        login->GetPaintManager().FindSubControlByName(combo()->GetItemAt(0), L"btn_del_info"), L"click");
    login->GetPaintManager().UpdateLayout();
    ASSERT_TRUE(Click(*login, L"btn_cancel"));
    EXPECT_EQ(page(), CWndLogin::PageLogin);
    EXPECT_EQ(combo()->GetCount(), 1);
    // Cancelling writes nothing, so no User.xml exists.
    EXPECT_FALSE(std::filesystem::exists(m_install / "config" / "User.xml"));
}

// The close button and the system close command each end the program once. The window itself
// remains because the override only counts.
TEST_F(WndLoginTest, CloseButtonAndSystemCloseEndTheProgram) {
    greet();
    ASSERT_TRUE(Click(*login, L"btn_close"));
    EXPECT_EQ(login->programCloses, 1);
    login->SendMessage(ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
    EXPECT_EQ(login->programCloses, 2);
    EXPECT_TRUE(login->GetHWND());
    ASSERT_TRUE(Click(*login, L"btn_minimize"));
    // Minimize leaves the window iconic.
    EXPECT_TRUE(login->IsIconic());
}

}  // namespace

namespace {

using ChangeSkinTest = LoginWindowTest;

// ApplyChangeSkin gives the control named changeskin the configured skin's frame as its
// background. The path lies under /skin/backpanel/pf, and a window without such a control is left
// unchanged.
TEST_F(ChangeSkinTest, ChangeskinControlTakesTheChosenSkinsFrame) {
    CAppConfig& config = *m_context->m_pConfig;
    uitest::TestWindow skinned(L"<Window size='200,100'><VerticalLayout name='changeskin'/></Window>");
    ASSERT_TRUE(skinned.Create({}, L""));
    ApplyChangeSkin(skinned.GetPaintManager(), config);
    EXPECT_EQ(skinned.Find(L"changeskin")->GetBkImage(), config.getSkinFrameAttr(config.loadSkin()));
    EXPECT_NE(skinned.Find(L"changeskin")->GetBkImage().find(L"/skin/backpanel/pf"), std::wstring::npos);

    uitest::TestWindow plain(L"<Window size='200,100'><VerticalLayout name='root'/></Window>");
    ASSERT_TRUE(plain.Create({}, L""));
    ApplyChangeSkin(plain.GetPaintManager(), config);
    EXPECT_EQ(plain.Find(L"root")->GetBkImage(), L"");
}

}  // namespace

namespace {

// The QR page has its own btn_cancel, separate from the confirm page's. It is found inside that
// page and notified, and it returns to the form.
TEST_F(WndLoginTest, QrPageLeadsBackToTheForm) {
    greet();
    ASSERT_TRUE(Click(*login, L"btn_wechat_login"));
    ASSERT_EQ(page(), CWndLogin::PageWechat);
    auto* pages = static_cast<ui::CContainerUI*>(login->GetPaintManager().FindControl(L"tab_login_page"));
    ui::CControlUI* back =
        login->GetPaintManager().FindSubControlByName(pages->GetItemAt(CWndLogin::PageWechat), L"btn_cancel");
    ASSERT_NE(back, nullptr);
    login->GetPaintManager().SendNotify(back, L"click");
    EXPECT_EQ(page(), CWndLogin::PageLogin);
}

// The account combo sits at the form's right edge; its list is wider.
TEST_F(WndLoginTest, SavedLoginListOpensUnderTheAccountRowInsideTheWindow) {
    addSavedLogin(10001, L"小明", L"kept");
    addSavedLogin(10002, L"小红", L"");
    greet();
    ui::CComboUI* accounts = combo();
    // Opens the list directly; the drop window must exist.
    ASSERT_NE(accounts->DropDown(), nullptr);
    const ui::Rect drop = accounts->GetDropWindow()->GetWindowRect();
    const ui::Rect window = login->GetWindowRect();
    // The combo's bottom-right corner in screen coordinates. The list's top-right must sit exactly
    // there, so a list wider than the combo extends leftwards, and it must still fit within the
    // window's left and right edges.
    const ui::Point comboRight = login->ClientToScreen({accounts->GetPos().right, accounts->GetPos().bottom});
    EXPECT_EQ(drop.right, comboRight.x);
    EXPECT_EQ(drop.top, comboRight.y);
    EXPECT_GE(drop.left, window.left);
    EXPECT_LE(drop.right, window.right);
    // Closed here so no drop window outlives the test.
    accounts->GetDropWindow()->Close(ui::IDCANCEL);
}

}  // namespace

namespace {

// Under a skin other than the default the title bar and the brand show the
// skin's band and its light body, nothing of the default blue, and the
// texts there read against them.
TEST_F(ChangeSkinTest, TheLoginWindowFollowsTheChosenSkin) {
    // Skin index 2, whose band image is pf2.png under skin/backpanel.
    constexpr int kGreenSkin = 2;
    // Saved before the window is built, so the window starts with this skin.
    m_context->m_pConfig->saveSkin(kGreenSkin);
    TestLogin login(*m_context);
    ASSERT_TRUE(login.Create({}, L"用户登录")) << login.GetSkinError();
    login.GetPaintManager().UpdateLayout();
    Pump();
    // Only an offscreen surface can be rendered to an image here.
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(login.GetSurface());
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* image = surface->Render();
    cairo_surface_t* band = cairo_image_surface_create_from_png(
        (InstalledRoot() / "skin" / "backpanel" / ("pf" + std::to_string(kGreenSkin) + ".png")).c_str());
    ASSERT_EQ(cairo_surface_status(band), CAIRO_STATUS_SUCCESS);
    const int width = cairo_image_surface_get_width(image);
    // One pixel in the middle column, row 3, is compared between the rendered window and the
    // skin's own band image. Masking with 0xFFFFFF drops the alpha byte.
    const uint32_t shown = uitest::PixelAt(image, width / 2, 3) & 0xFFFFFF;
    const uint32_t skin = uitest::PixelAt(band, width / 2, 3) & 0xFFFFFF;
    cairo_surface_destroy(band);
    // Each of the three colour channels may differ by at most 8.
    for (int shift : {0, 8, 16}) EXPECT_NEAR(shown >> shift & 0xFF, skin >> shift & 0xFF, 8) << std::hex << shown;

    constexpr uint32_t kDefaultBlue = 0x2B6CD5;
    ui::CControlUI* brand = login.GetPaintManager().FindControl(L"lab_brand");
    ASSERT_NE(brand, nullptr);
    int blue = 0;
    // Counts exact default-blue pixels from row 1 down to the brand label's bottom, leaving one
    // pixel at each side. None are allowed.
    for (int y = 1; y < brand->GetPos().bottom; ++y)
        for (int x = 1; x < width - 1; ++x) blue += (uitest::PixelAt(image, x, y) & 0xFFFFFF) == kDefaultBlue;
    EXPECT_EQ(blue, 0);

    for (const wchar_t* name : {L"lab_title", L"lab_brand"}) {
        auto* label = static_cast<ui::CLabelUI*>(login.GetPaintManager().FindControl(name));
        ASSERT_NE(label, nullptr);
        const ui::Rect pos = label->GetPos();
        // The ground is sampled one pixel in from the label's left edge at mid height.
        const uint32_t ground = uitest::PixelAt(image, pos.left + 1, (pos.top + pos.bottom) / 2) & 0xFFFFFF;
        // The label's text colour must reach a contrast of at least 3 against that ground.
        EXPECT_GE(uitest::Contrast(label->GetTextColor() & 0xFFFFFF, ground), 3.0) << win::WideToUtf8(name);
    }
    // This window is local, so it is closed and pumped before the fixture tears down.
    login.Close(0);
    Pump();
}

TEST_F(WndLoginTest, TheSignInFormLooksAsDrawn) {
    greet();
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(login->GetSurface());
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* image = surface->Render();
    ASSERT_NE(image, nullptr);
    // Compared pixel by pixel with the stored golden image. On failure, the message gives the
    // worst difference and the path of the rendered image.
    uitest::GoldenResult result = uitest::CompareWithGolden(image, "login_form");
    EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << ", see " << result.actualPath;
}

}  // namespace
