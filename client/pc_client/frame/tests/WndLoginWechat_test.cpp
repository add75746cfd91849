// The QR page of the login window through the browser control: the page the
// login service names is shown, and following its redirect with a code
// signs in with that code instead of leaving the page.
#include <glib.h>
#include <gtest/gtest.h>

#include "controls/WebBrowserUI.h"
#include "frame/WndLogin.h"
#include "frame/tests/WndLoginTestHost.h"
#include "platform/html/tests/LoopbackServer.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

class QrLogin : public CWndLogin {
public:
    using CWndLogin::CWndLogin;

protected:
    std::size_t countClientCopies() const override { return 1; }
    void closeProgram() override {}
};

using WndLoginWechatTest = LoginWindowTest;

TEST_F(WndLoginWechatTest, ClickingTheScannedRedirectSignsInWithItsCode) {
    LoopbackServer server(R"(<html><body style="margin:0">
        <a href="/wechat/callback?code=demo-wechat-code&amp;state=7" style="display:block;height:60px">扫码完成</a>
        <p>请用微信扫描二维码</p></body></html>)");
    QrLogin login(*m_context);
    ASSERT_TRUE(login.Create({}, L"用户登录")) << login.GetSkinError();
    login.ShowWindow();
    ui::CPaintManagerUI& paint = login.GetPaintManager();
    auto* pages = static_cast<ui::CTabLayoutUI*>(paint.FindControl(L"tab_login_page"));
    pages->SelectItem(CWndLogin::PageLogin);
    paint.UpdateLayout();
    ASSERT_TRUE(uitest::Click(login, L"btn_wechat_login"));
    EXPECT_EQ(m_layers.sendMsg->wechatCodes, 1);
    EXPECT_EQ(pages->GetCurSel(), CWndLogin::PageWechat);

    // What the main frame does with the login service's reply.
    auto* browser = static_cast<ui::CWebBrowserUI*>(paint.FindControl(L"wechat_login"));
    std::wstring page = win::Utf8ToWide(server.url("/wechat/qrconnect"));
    ASSERT_TRUE(browser->Navigate(page));
    // The page arrives through the loop.
    for (int turn = 0; turn < 2000 && browser->GetUrl() != page; ++turn) g_main_context_iteration(nullptr, TRUE);
    paint.UpdateLayout();
    EXPECT_NE(browser->GetPageText().find(L"请用微信扫描二维码"), std::wstring::npos);
    EXPECT_TRUE(m_layers.sendMsg->logins.empty());

    ui::Rect rc = browser->GetPos();
    ui::LPARAM at = ui::MAKELPARAM(rc.left + 10, rc.top + 20);
    login.SendMessage(ui::WM_MOUSEMOVE, 0, at);
    login.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
    login.SendMessage(ui::WM_LBUTTONUP, 0, at);

    ASSERT_EQ(m_layers.sendMsg->logins.size(), 1u);
    EXPECT_EQ(m_layers.sendMsg->logins[0].userid, 0);
    EXPECT_EQ(m_layers.sendMsg->logins[0].password, L"demo-wechat-code");
    EXPECT_EQ(m_layers.sendMsg->logins[0].logintype, 0);
    EXPECT_EQ(browser->GetUrl(), page);
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /wechat/qrconnect HTTP/1.1"});
}

}  // namespace
