/*
 * Drives html::WebPage against a temporary folder of pages and a LoopbackServer, recording every
 * url passed to onBeforeNavigate, onDocumentComplete and onNavigateError. The synchronous tests
 * check that a navigation is offered first and can be cancelled, that clicks resolve links and
 * hand other schemes back as errors, and that files outside the root are refused. They also check
 * that meta refresh is parsed and followed. BackgroundPageTest turns on fetchInBackground and
 * pumps the GLib main loop, checking that the old page stays until the new one arrives, that a
 * newer navigation drops an older one, and that a destroyed page gets no callbacks.
 */
#include "platform/html/WebPage.h"

#include "LoopbackServer.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

using html::WebPage;
namespace fs = std::filesystem;

class WebPageTest : public ::testing::Test {
protected:
    // The page is built after the files are written, with root as allowedRoot, so home.html and
    // next.html are the files it can read.
    void SetUp() override {
        root = fs::temp_directory_path() / ("html_page_" + std::to_string(::getpid()));
        fs::create_directories(root);
        write("home.html",
              "<html><head><title>Home</title></head><body style=\"margin:0\">"
              "<a href=\"next.html\">next page</a><br>"
              "<a href=\"chatid://42\">custom</a><br>"
              "<a href=\"javascript:alert(1)\">script</a></body></html>");
        write("next.html", "<html><body>the next page</body></html>");
        WebPage::Options options;
        options.allowedRoot = root;
        page = std::make_unique<WebPage>(options);
        // Returns cancelAll, so a test that sets it to true makes every later navigation be
        // refused, as CancelledNavigationKeepsThePage shows.
        page->onBeforeNavigate = [this](const std::string& url) {
            offered.push_back(url);
            return cancelAll;
        };
        page->onDocumentComplete = [this](const std::string& url) { completed.push_back(url); };
        page->onNavigateError = [this](const std::string& url, const std::string&) { failed.push_back(url); };
    }
    void TearDown() override { fs::remove_all(root); }

    void write(const std::string& name, const std::string& text) { std::ofstream(root / name) << text; }
    std::string url(const std::string& name) const { return html::ResourcePolicy::fileUrl(root / name); }
    // Walks down column x = 5 one pixel row at a time and returns the first row whose link is
    // href, or -1. home.html's margin:0 puts its links at the left edge, where that column crosses
    // them.
    int rowOf(const std::string& href) {
        for (int y = 0; y < page->contentHeight(); ++y)
            if (page->linkAt(5, y) == href) return y;
        return -1;
    }

    fs::path root;
    std::unique_ptr<WebPage> page;
    std::vector<std::string> offered, completed, failed;
    bool cancelAll = false;
};

TEST_F(WebPageTest, NavigationIsOfferedFirstAndCompletesWithTheDocument) {
    ASSERT_TRUE(page->navigate(url("home.html")));
    EXPECT_EQ(offered, std::vector<std::string>{url("home.html")});
    EXPECT_EQ(completed, std::vector<std::string>{url("home.html")});
    EXPECT_EQ(page->title(), "Home");
    EXPECT_NE(page->text().find("next page"), std::string::npos);
}

TEST_F(WebPageTest, CancelledNavigationKeepsThePage) {
    ASSERT_TRUE(page->navigate(url("home.html")));
    cancelAll = true;
    // A cancelled navigation makes navigate return false and leaves both url() and the completed
    // list unchanged.
    EXPECT_FALSE(page->navigate(url("next.html")));
    EXPECT_EQ(page->url(), url("home.html"));
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(WebPageTest, LinkClicksRaiseBeforeNavigateWithTheResolvedAddress) {
    ASSERT_TRUE(page->navigate(url("home.html")));
    int custom = rowOf("chatid://42");
    ASSERT_GE(custom, 0);
    EXPECT_TRUE(page->click(5, custom));
    EXPECT_EQ(offered.back(), "chatid://42");
    // A chatid link is offered first, then reported through onNavigateError, and the page stays
    // where it was.
    EXPECT_EQ(failed.back(), "chatid://42") << "other schemes go no further than the owner";

    int script = rowOf("javascript:alert(1)");
    ASSERT_GE(script, 0);
    EXPECT_TRUE(page->click(5, script));
    // A javascript: link still counts as a click, but the page does not move.
    EXPECT_EQ(page->url(), url("home.html"));

    int next = rowOf(url("next.html"));
    ASSERT_GE(next, 0);
    EXPECT_TRUE(page->click(5, next));
    EXPECT_EQ(page->url(), url("next.html"));
    // Row 500 lies below home.html's few lines, so there is no link to click.
    EXPECT_FALSE(page->click(5, 500)) << "no link there";
}

TEST_F(WebPageTest, LocalPagesOutsideTheRootAreRefused) {
    // /etc lies outside the root; the refusal goes through onNavigateError and no document
    // completes.
    EXPECT_FALSE(page->navigate("file:///etc/hostname"));
    EXPECT_EQ(failed, std::vector<std::string>{"file:///etc/hostname"});
    EXPECT_TRUE(completed.empty());
}

TEST_F(WebPageTest, MetaRefreshIsFoundAndFollowedThroughBeforeNavigate) {
    struct Case {
        const char* content;
        int delay;
        std::string target;
    };
    // A bare number refreshes the same page after that delay. The url may be quoted, written in
    // either case and surrounded by spaces at the comma and the equals sign, and it resolves
    // against the page's own address.
    const Case cases[] = {
        {"5; url=next.html", 5, url("next.html")},
        {"0;URL='next.html'", 0, url("next.html")},
        {"3", 3, url("refresh.html")},
        {" 2 , url = 'next.html'", 2, url("next.html")},
    };
    for (const auto& c : cases) {
        write("refresh.html", std::string("<html><head><meta http-equiv=\"Refresh\" content=\"") + c.content +
                                  "\"></head><body>wait</body></html>");
        ASSERT_TRUE(page->navigate(url("refresh.html")));
        auto refresh = page->refresh();
        ASSERT_TRUE(refresh) << c.content;
        EXPECT_EQ(refresh->delaySeconds, c.delay) << c.content;
        EXPECT_EQ(refresh->url, c.target) << c.content;
    }
    // refresh.html now holds the last case's content, so following it goes through
    // onBeforeNavigate to next.html, which has no refresh of its own.
    ASSERT_TRUE(page->followRefresh());
    EXPECT_EQ(offered.back(), url("next.html"));
    EXPECT_EQ(page->url(), url("next.html"));
    EXPECT_FALSE(page->refresh());
}

TEST_F(WebPageTest, FetchesPagesOverHttp) {
    LoopbackServer server("<html><body><p>served over loopback</p></body></html>");
    ASSERT_TRUE(page->navigate(server.url("/index.html")));
    EXPECT_NE(page->text().find("served over loopback"), std::string::npos);
    // The server saw exactly one request line, so one navigation made exactly one fetch.
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /index.html HTTP/1.1"});
}

TEST_F(WebPageTest, AboutBlankShowsAnEmptyPage) {
    ASSERT_TRUE(page->navigate("about:blank"));
    EXPECT_EQ(page->text(), "");
    EXPECT_EQ(completed, std::vector<std::string>{"about:blank"});
}

class BackgroundPageTest : public WebPageTest {
protected:
    // The base SetUp's page is replaced by one with fetchInBackground. onBeforeNavigate is not set
    // on the new page, so nothing is offered or cancelled in these tests.
    void SetUp() override {
        WebPageTest::SetUp();
        WebPage::Options options;
        options.allowedRoot = root;
        options.fetchInBackground = true;
        page = std::make_unique<WebPage>(options);
        page->onDocumentComplete = [this](const std::string& url) { completed.push_back(url); };
        page->onNavigateError = [this](const std::string& url, const std::string&) { failed.push_back(url); };
    }
    // Runs the loop until the page has nothing under way (or a generous number of turns).
    void settle() {
        // Each turn blocks until some source is ready; the cap of 2000 turns stops a stuck load
        // from hanging the test.
        for (int turn = 0; turn < 2000 && page->loading(); ++turn) g_main_context_iteration(nullptr, TRUE);
    }
};

TEST_F(BackgroundPageTest, TheOldPageStaysShownUntilTheSlowOneArrives) {
    LoopbackServer server("<html><body>the slow page</body></html>");
    ASSERT_TRUE(page->navigate(url("home.html")));
    // A file page completes during navigate itself, even with background fetching on.
    ASSERT_EQ(completed.size(), 1u) << "a local page shows at once";
    server.hold();
    // Returns while the server still holds its answer back.
    ASSERT_TRUE(page->navigate(server.url("/slow")));
    EXPECT_TRUE(page->loading());
    EXPECT_EQ(page->url(), url("home.html"));
    EXPECT_NE(page->text().find("next page"), std::string::npos);
    // The answer only comes after release; settle then runs the loop until the fetch ends and the
    // page switches over.
    server.release();
    settle();
    EXPECT_FALSE(page->loading());
    EXPECT_EQ(page->url(), server.url("/slow"));
    EXPECT_NE(page->text().find("the slow page"), std::string::npos);
    EXPECT_EQ(completed.size(), 2u);
}

TEST_F(BackgroundPageTest, ANewerNavigationDropsTheOneUnderWayAndTheLimitsStay) {
    // A 9 MiB body, since 9 << 20 is 9 × 1048576 bytes, which is larger than the 8 MiB cap.
    LoopbackServer server(std::string(9u << 20, 'x'));
    server.hold();
    ASSERT_TRUE(page->navigate(server.url("/first")));
    // The local navigation replaces the held one, so loading() is already false while the server
    // is still holding /first.
    ASSERT_TRUE(page->navigate(url("next.html")));
    EXPECT_FALSE(page->loading());
    server.release();
    EXPECT_EQ(page->url(), url("next.html"));
    // Larger than the 8 MiB cap: an error, and the page stays; the dropped fetch, which
    // the server answered first, reports nothing.
    ASSERT_TRUE(page->navigate(server.url("/huge")));
    settle();
    EXPECT_EQ(failed, std::vector<std::string>{server.url("/huge")});
    EXPECT_EQ(page->url(), url("next.html"));
    EXPECT_FALSE(page->navigate("ftp://127.0.0.1/page")) << "other schemes are refused, as ever";
}

TEST_F(BackgroundPageTest, APageThatGoesWhileItsFetchIsUnderWayHearsNothingMore) {
    LoopbackServer server("<html><body>late</body></html>");
    server.hold();
    ASSERT_TRUE(page->navigate(server.url("/late")));
    // Destroys the page while its fetch is held. The non-blocking loop turns that follow give a
    // late answer every chance to reach a callback, and none may.
    page.reset();
    server.release();
    for (int turn = 0; turn < 50; ++turn) g_main_context_iteration(nullptr, FALSE);
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(failed.empty());
}

}  // namespace
