// The page browser against a loopback HTTP server: the page is shown once it
// arrives, the window answering meanwhile; a link click and a meta refresh
// become before-navigate events.
#include "client/pc_client/controls/WebBrowserUI.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/pc_client/controls/ClientElements.h"
#include "platform/html/tests/LoopbackServer.h"
#include "platform/uikit/Clipboard.h"
#include "platform/uikit/KeyState.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

// Records every before-navigate and completion address, and cancels any navigation other than the
// one address the test allows.
class Recorder : public CWebBrowserEventHandler {
public:
    void BeforeNavigate2(CWebBrowserUI*, const std::wstring& url, bool& cancel) override {
        asked.push_back(url);
        // Only the allowed address goes through. A link or refresh target is therefore offered and
        // then refused, which keeps GetUrl on the page.
        cancel = url != allowed;
    }
    void DocumentComplete(CWebBrowserUI*, const std::wstring& url) override { completed.push_back(url); }
    std::wstring allowed;
    std::vector<std::wstring> asked;
    std::vector<std::wstring> completed;
};

class WebBrowserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // An offscreen host lets the window be created and painted without a display.
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ClientElements::registerAll();
        window_ = std::make_unique<uitest::TestWindow>(
            L"<Window size=\"400,300\"><VerticalLayout><WebBrowser name=\"web\"/></VerticalLayout></Window>");
        ASSERT_TRUE(window_->Create({}, L"web"));
        // The cast relies on the layout's element named web being the WebBrowser.
        browser_ = static_cast<CWebBrowserUI*>(window_->Find(L"web"));
        // Installed before any navigation, so even the first navigation's before-navigate event is
        // recorded.
        browser_->SetWebBrowserEventHandler(&recorder_);
        window_->ShowWindow();
    }
    // Runs the loop until `count` pages completed (or a generous number of turns).
    void waitForPages(size_t count) {
        // Stops as soon as enough pages have completed. After 2000 turns it gives up and lets the
        // test's expectations fail.
        for (int turn = 0; turn < 2000 && recorder_.completed.size() < count; ++turn)
            g_main_context_iteration(nullptr, TRUE);
    }
    Recorder recorder_;
    std::unique_ptr<uitest::TestWindow> window_;
    CWebBrowserUI* browser_ = nullptr;
};

TEST_F(WebBrowserTest, ShowsThePageAndOffersALinkClickToTheOwner) {
    LoopbackServer server(
        R"(<html><body style="margin:0"><p><a href="room://42" style="display:block;height:40px">enter</a></p>
                             <p>welcome to the hall</p></body></html>)");
    std::wstring url = win::Utf8ToWide(server.url("/hall"));
    recorder_.allowed = url;
    ASSERT_TRUE(browser_->Navigate(url));
    waitForPages(1);
    EXPECT_EQ(recorder_.completed, std::vector<std::wstring>{url});
    EXPECT_NE(browser_->GetPageText().find(L"welcome to the hall"), std::wstring::npos);
    // Exactly one request reached the server, so the page was fetched once.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /hall HTTP/1.1"});

    Rect rc = browser_->GetPos();
    // The point 10,20 inside the view is meant to fall on the 40-pixel block link at the top of
    // the page.
    LPARAM at = MAKELPARAM(rc.left + 10, rc.top + 20);
    window_->SendMessage(WM_MOUSEMOVE, 0, at);
    window_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    window_->SendMessage(WM_LBUTTONUP, 0, at);
    // The first entry is the page's own navigation; the click adds the link's address.
    EXPECT_EQ(recorder_.asked, (std::vector<std::wstring>{url, L"room://42"}));
    // The click was cancelled, so the browser stays on the page.
    EXPECT_EQ(browser_->GetUrl(), url);
}

TEST_F(WebBrowserTest, MetaRefreshIsOfferedAsANavigation) {
    LoopbackServer server(R"(<html><head><meta http-equiv="refresh" content="0; url=pay://done"></head>
                             <body>paying</body></html>)");
    std::wstring url = win::Utf8ToWide(server.url("/pay"));
    recorder_.allowed = url;
    ASSERT_TRUE(browser_->Navigate(url));
    for (int turn = 0; turn < 1000 && recorder_.asked.size() < 2; ++turn) g_main_context_iteration(nullptr, TRUE);
    EXPECT_EQ(recorder_.asked, (std::vector<std::wstring>{url, L"pay://done"}));
    EXPECT_EQ(browser_->GetUrl(), url);
}

TEST_F(WebBrowserTest, ASlowPageLeavesTheWindowAnsweringAndShowsTheOldPageUntilItComes) {
    LoopbackServer server("<html><body>the new page</body></html>");
    const std::wstring old = L"about:blank";
    // about:blank is allowed first and needs no server, then the allowance switches to the slow
    // page.
    recorder_.allowed = old;
    ASSERT_TRUE(browser_->Navigate(old));
    const std::wstring url = win::Utf8ToWide(server.url("/slow"));
    recorder_.allowed = url;
    // From here the server accepts the request but withholds its answer until release.
    server.hold();
    // Navigate comes back while the server holds its answer, and the window
    // takes keys and paints meanwhile.
    ASSERT_TRUE(browser_->Navigate(url));
    // A key press sent while the answer is withheld must be handled without waiting for the page.
    window_->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    uitest::Pump();
    EXPECT_EQ(browser_->GetUrl(), old);
    // Only the old page has completed; the new one has not arrived yet.
    EXPECT_EQ(recorder_.completed, std::vector<std::wstring>{old});
    server.release();
    // Two completions are expected: about:blank and the new page.
    waitForPages(2);
    EXPECT_EQ(browser_->GetUrl(), url);
    EXPECT_NE(browser_->GetPageText().find(L"the new page"), std::wstring::npos);
}

TEST_F(WebBrowserTest, ADragSelectsTheCharactersUnderItAndCtrlCCopiesThem) {
    LoopbackServer server(R"(<html><body style="margin:0"><p><a href="room://1">first</a> line</p>
                             <p>second line</p></body></html>)");
    const std::wstring url = win::Utf8ToWide(server.url("/text"));
    recorder_.allowed = url;
    ASSERT_TRUE(browser_->Navigate(url));
    waitForPages(1);
    const Rect rc = browser_->GetPos();
    // Presses at one point, moves with the button down and releases at another, then sends C with
    // the control key held for the duration of the scope, and returns what was copied.
    auto drag = [&](Point from, Point to) {
        window_->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + from.x, rc.top + from.y));
        window_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + from.x, rc.top + from.y));
        window_->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.left + to.x, rc.top + to.y));
        window_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.left + to.x, rc.top + to.y));
        const ModifierKeysScope control(UIKEY_CONTROL);
        window_->SendMessage(WM_KEYDOWN, 'C', 0);
        return GetClipboardText();
    };
    // The rows of the two lines, found by selecting across each row.
    SetClipboardText(L"");
    int first = -1;
    int second = -1;
    // Drags across each row from the top. The first row that copies "first line" and the first
    // that copies "second line" are kept, and the scan ends at the second.
    for (int y = 0; y < rc.GetHeight() && second < 0; ++y) {
        const std::wstring copied = drag({1, y}, {rc.GetWidth() - 2, y});
        if (first < 0 && copied == L"first line") first = y;
        if (copied == L"second line") second = y;
    }
    ASSERT_GE(first, 0);
    ASSERT_GT(second, first);
    // One drag from the first row to the second copies both lines, joined by a newline.
    EXPECT_EQ(drag({1, first}, {rc.GetWidth() - 2, second}), L"first line\nsecond line");
    // Each drag starts at x=1, over the link "first", yet pressing and releasing at different
    // points produced no click.
    EXPECT_EQ(recorder_.asked, std::vector<std::wstring>{url}) << "a drag over the link is no click on it";
    EXPECT_EQ(browser_->GetUrl(), url);
}

TEST_F(WebBrowserTest, CancelledNavigationFetchesNothing) {
    LoopbackServer server("<html><body>never</body></html>");
    // Nothing is allowed here, so the recorder cancels the address and Navigate returns false.
    EXPECT_FALSE(browser_->Navigate(win::Utf8ToWide(server.url("/no"))));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(recorder_.completed.empty());
}

}  // namespace
}  // namespace ui

namespace ui {
namespace {

TEST(WebBrowserHomePage, ARelativeHomePageIsAPageOfTheInstallation) {
    // Sets the executable path that relative home pages are resolved against.
    CPaintManagerUI::SetInstance(L"/opt/corvina/Bin/corvina_client");
    CWebBrowserUI browser;
    struct Case {
        std::wstring home;
        std::wstring address;
    };
    // A relative page becomes a file address under the parent of the executable's folder. Absolute
    // paths, http addresses and about:blank come back unchanged.
    const Case cases[] = {
        {L"html/HallHome.html", L"file:///opt/corvina/html/HallHome.html"},
        {L"http://127.0.0.1:8080/hall", L"http://127.0.0.1:8080/hall"},
        {L"/srv/page.html", L"/srv/page.html"},
        {L"about:blank", L"about:blank"},
    };
    for (const Case& c : cases) {
        browser.SetHomePage(c.home);
        // The home value is streamed with a failure so that each case can be told apart.
        EXPECT_EQ(browser.HomePageAddress(), c.address) << win::WideToUtf8(c.home);
    }
}

}  // namespace
}  // namespace ui
