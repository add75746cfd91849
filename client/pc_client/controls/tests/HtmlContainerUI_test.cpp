// The chat pane inside a window: document-ready gating, the block cap,
// auto-scroll, links, keys, the wheel and drawing.
#include "client/pc_client/controls/HtmlContainerUI.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/pc_client/controls/ClientElements.h"
#include "platform/html/tests/GoldenImage.h"
#include "platform/picture/GifWriter.h"
#include "platform/uikit/Clipboard.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

// Page the owner writes once the document is ready; the 4 px body margin puts content just inside
// the pane's top-left corner, and the font, link colour and white background all show in the
// golden images.
constexpr const wchar_t* kSkeleton =
    L"<html><head><style>body{margin:4px;font-family:'WenQuanYi Micro Hei';font-size:14px;background:#ffffff}"
    L"a{color:#1060c0}</style></head><body></body></html>";

// Event handler that records what the pane reports: how often the document became ready, each
// context-menu request and every link target in order.
class Owner : public CWebBrowserEventHandler {
public:
    void documentReady(CHtmlContainerUI* container) override {
        ++ready;
        // Writing the skeleton from inside this callback is what lets later appends succeed;
        // open() checks that appends are refused until it has run.
        container->writeHtml(kSkeleton);
    }
    void BeforeNavigate2(CWebBrowserUI*, const std::wstring& url, bool& cancel) override {
        navigations.push_back(url);
        // Cancelling every navigation keeps the pane's content in place, so the link test still
        // counts three blocks after clicking all three links.
        cancel = true;
    }
    bool ShowContextMenu(CWebBrowserUI*, Point) override {
        ++menus;
        // Returns true and counts each request; the right-click test expects exactly one.
        return true;
    }
    int ready = 0;
    int menus = 0;
    std::vector<std::wstring> navigations;
};

class HtmlContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Offscreen hosting must be chosen before any window is made, since render() and the
        // cursor and pixel helpers cast the window's surface to OffscreenSurface.
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ClientElements::registerAll();
    }
    // A shown window with one pane whose owner wrote the skeleton.
    void open(const std::wstring& paneAttributes = L"vscrollbar=\"true\"") {
        window_ = std::make_unique<uitest::TestWindow>(
            L"<Window size=\"300,200\"><Font id=\"0\" name=\"WenQuanYi Micro Hei\" size=\"12\" default=\"true\"/>"
            L"<VerticalLayout><HTMLContainer name=\"ie_pubChat\" " +
            paneAttributes + L"/></VerticalLayout></Window>");
        ASSERT_TRUE(window_->Create({}, L"chat"));
        pane_ = static_cast<CHtmlContainerUI*>(window_->Find(L"ie_pubChat"));
        pane_->SetWebBrowserEventHandler(&owner_);
        window_->ShowWindow();
        // Before the message pump runs, the document-ready signal has not arrived, so the append
        // is refused and no block is counted.
        EXPECT_FALSE(pane_->appendHtml(L"too early"));
        EXPECT_EQ(pane_->getBlockCount(), 0);
        // Pumping delivers documentReady, the owner writes the skeleton, and only then does the
        // page report ready.
        uitest::Pump();
        ASSERT_TRUE(pane_->isPageReady());
    }
    void appendLines(int count) {
        for (int i = 0; i < count; ++i) {
            // Each call adds one block of text plus a chatid link numbered from 1000, so below the
            // cap the block count equals the number of appends.
            ASSERT_TRUE(pane_->appendHtml(L"<span>line " + std::to_wstring(i) + L"</span> <a href=\"chatid://" +
                                          std::to_wstring(1000 + i) + L"\">user</a>"));
        }
    }
    // Painting one frame also lays out pending blocks and updates the scroll bar, which the burst
    // test depends on.
    cairo_surface_t* render() { return static_cast<OffscreenSurface*>(window_->GetSurface())->Render(); }

    Owner owner_;
    std::unique_ptr<uitest::TestWindow> window_;
    CHtmlContainerUI* pane_ = nullptr;
};

TEST_F(HtmlContainerTest, TheOwnerWritesTheSkeletonWhenTheDocumentIsReady) {
    open();
    EXPECT_EQ(owner_.ready, 1);
    EXPECT_TRUE(pane_->appendHtml(L"hello"));
    EXPECT_EQ(pane_->getText(), L"hello");
}

TEST_F(HtmlContainerTest, BlockCapEmptiesThePaneBeforeTheAppendThatExceedsIt) {
    open();
    pane_->setMaxBlockCount(350);
    // Trace with a cap of 350: 351 appends give 351 blocks, since the pane is emptied only when an
    // append finds more than 350; the next single append empties it and leaves 1; of the following
    // 648, 350 raise the count to 351, one empties and restarts at 1, and the last 297 end at 298.
    const std::pair<int, int> cases[] = {{351, 351}, {1, 1}, {648, 298}};  // appends, blocks after them
    for (const auto& [appends, blocks] : cases) {
        appendLines(appends);
        EXPECT_EQ(pane_->getBlockCount(), blocks);
    }
}

TEST_F(HtmlContainerTest, DefaultCapOf200LeavesOneBlockAfterThe202ndAppend) {
    open();
    // Appends 1 to 201 reach 201 blocks, one over the default cap of 200, so append 202 empties
    // the pane first and leaves 1.
    appendLines(202);
    EXPECT_EQ(pane_->getBlockCount(), 1);
}

TEST_F(HtmlContainerTest, AutoScrollKeepsTheEndInViewAndItsAbsenceTheReadersPlace) {
    open();
    pane_->setAutoScroll(true);
    appendLines(40);
    CScrollBarUI* bar = pane_->GetVerticalScrollBar();
    ASSERT_TRUE(bar && bar->IsVisible());
    EXPECT_GT(bar->GetScrollRange(), 0);
    // With auto-scroll on, the position equals the full scroll range, which is the end of the
    // content.
    EXPECT_EQ(pane_->GetScrollPos().cy, bar->GetScrollRange());
    pane_->setAutoScroll(false);
    pane_->HomeUp();
    appendLines(5);
    // With auto-scroll off, new lines leave the position where HomeUp put it.
    EXPECT_EQ(pane_->GetScrollPos().cy, 0);
    pane_->EndDown();
    EXPECT_EQ(pane_->GetScrollPos().cy, bar->GetScrollRange());
}

TEST_F(HtmlContainerTest, ABurstOfLinesIsLaidOutAndShownByTheNextPaint) {
    open();
    pane_->setAutoScroll(true);
    CScrollBarUI* bar = pane_->GetVerticalScrollBar();
    ASSERT_TRUE(bar && !bar->IsVisible());
    appendLines(40);
    EXPECT_EQ(pane_->getBlockCount(), 40);
    // Appending alone does not lay out: the bar stays hidden until the next paint.
    EXPECT_FALSE(bar->IsVisible());
    cairo_surface_t* frame = render();
    ASSERT_TRUE(bar->IsVisible());
    EXPECT_GT(bar->GetScrollRange(), 0);
    // After that paint, auto-scroll has already moved to the end.
    EXPECT_EQ(bar->GetScrollPos(), bar->GetScrollRange());
    EXPECT_TRUE(matchesGolden(frame, "pane_40_blocks_at_the_end.png"));
}

TEST_F(HtmlContainerTest, LinkClicksReachTheOwnerAsBeforeNavigateWhateverTheScheme) {
    open();
    pane_->appendHtml(L"<a href=\"chatid://1234\">someone</a>");
    pane_->appendHtml(L"<a href=\"thankyouuser://7,8,9/\">thanks</a>");
    pane_->appendHtml(L"<a href=\"http://example.invalid/x\">web</a>");
    window_->Find(L"ie_pubChat");
    Rect rc = pane_->GetPos();
    std::vector<std::wstring> seen;
    // Walks down the pane one pixel row at a time at a fixed x and clicks each link the first time
    // it is found; rows still over the same link are skipped, and the walk stops after three.
    for (int y = rc.top + 2; y < rc.bottom && seen.size() < 3; ++y) {
        std::wstring link = pane_->getLinkAt({rc.left + 12, y});
        if (link.empty() || (!seen.empty() && seen.back() == link)) continue;
        seen.push_back(link);
        LPARAM at = MAKELPARAM(rc.left + 12, y);
        // Each click is a move, a press and a release at the same point.
        window_->SendMessage(WM_MOUSEMOVE, 0, at);
        window_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
        window_->SendMessage(WM_LBUTTONUP, 0, at);
    }
    const std::vector<std::wstring> expected{L"chatid://1234", L"thankyouuser://7,8,9/", L"http://example.invalid/x"};
    EXPECT_EQ(seen, expected);
    // The owner saw every scheme in order, http included, and because it cancelled each one the
    // three blocks remain.
    EXPECT_EQ(owner_.navigations, expected);
    EXPECT_EQ(pane_->getBlockCount(), 3);
}

TEST_F(HtmlContainerTest, F5ClearsOnlyWithTheFocusInThePane) {
    open();
    appendLines(3);
    // 0x74 is the F5 virtual key; while the focus is outside the pane it leaves the blocks alone.
    window_->SendMessage(WM_KEYDOWN, 0x74, 0);
    EXPECT_EQ(pane_->getBlockCount(), 3);
    pane_->SetFocus();
    window_->SendMessage(WM_KEYDOWN, 0x74, 0);
    EXPECT_EQ(pane_->getBlockCount(), 0);
}

TEST_F(HtmlContainerTest, WheelScrollsOneLineOfTheDefaultFontPlusEight) {
    open();
    appendLines(40);
    pane_->HomeUp();
    Rect rc = pane_->GetPos();
    static_cast<OffscreenSurface*>(window_->GetSurface())->SetCursorPos({rc.left + 10, rc.top + 10});
    // The wheel delta travels in the high word of wParam; -120 is one notch toward the end.
    window_->SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(-120)) << 16, 0);
    // One notch moves by the window's default font size of 12 plus 8, so 20 pixels.
    EXPECT_EQ(pane_->GetScrollPos().cy, 12 + 8);
    window_->SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
    // One notch the other way returns to the top.
    EXPECT_EQ(pane_->GetScrollPos().cy, 0);
}

TEST_F(HtmlContainerTest, RightClickAsksTheOwnerForItsMenuAndDragSelectsText) {
    open();
    appendLines(3);
    Rect rc = pane_->GetPos();
    window_->SendMessage(WM_RBUTTONDOWN, 0, MAKELPARAM(rc.left + 5, rc.top + 5));
    EXPECT_EQ(owner_.menus, 1);
    window_->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 1, rc.top + 5));
    window_->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 1, rc.top + 5));
    // Dragging from the left edge of the first line to near the pane's bottom covers all three
    // lines.
    window_->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.left + 150, rc.bottom - 5));
    window_->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 150, rc.bottom - 5));
    // Selected blocks come back joined by newlines, and the clipboard holds the same text
    // afterwards.
    EXPECT_EQ(pane_->copySelection(), L"line 0 user\nline 1 user\nline 2 user");
    EXPECT_EQ(GetClipboardText(), L"line 0 user\nline 1 user\nline 2 user");
    // A drag that crosses links is not a click, so no navigation reaches the owner.
    EXPECT_TRUE(owner_.navigations.empty());
}

TEST_F(HtmlContainerTest, AGifEmoticonChangesFramesOverTimeWhileItIsInView) {
    // An installation of its own, holding a red-then-blue emoticon of 100 ms frames.
    char folder[] = "/tmp/corvina-gif-XXXXXX";
    // mkdtemp fills in the XXXXXX in place and returns null when it cannot create the folder.
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::filesystem::path root = folder;
    std::filesystem::create_directories(root / "face");
    picture::GifWriterFrame red;
    red.width = red.height = 16;
    // Each frame is 256 palette indices: 0 picks the first palette colour, red, and 1 the second,
    // blue.
    red.pixels.assign(256, 0);
    picture::GifWriterFrame blue = red;
    blue.pixels.assign(256, 1);
    std::ofstream(root / "face" / "1.gif", std::ios::binary)
        << picture::GifWriter::write(16, 16, {0xFF0000, 0x0000FF}, {red, blue});
    const std::wstring before = CPaintManagerUI::GetInstancePath();
    // The instance path is moved into the temporary root for this test and put back at the end.
    CPaintManagerUI::SetInstance(win::Utf8ToWide((root / "Bin" / "corvina_client").string()));
    uint64_t now = 0;
    // A controllable clock: frames advance only when the test changes now.
    CPaintManagerUI::SetTickSource([&now] { return now; });
    open();
    const std::wstring face = win::Utf8ToWide((root / "face" / "1.gif").string());
    ASSERT_TRUE(pane_->appendHtml(L"<img src=\"" + face + L"\" width=\"16\" height=\"16\">"));
    const Rect rc = pane_->GetPos();
    // The picture lies in the pane's top-left corner, past the body's 4 px margin.
    auto shown = [&] { return uitest::PixelAt(render(), rc.left + 10, rc.top + 10) & 0xFFFFFF; };
    EXPECT_EQ(shown(), 0xFF0000u);
    EXPECT_TRUE(pane_->isAnimating());
    now = 150;
    // At 150 ms the first 100 ms frame has ended, so the second, blue one is drawn.
    EXPECT_EQ(shown(), 0x0000FFu);
    now = 250;
    // Two frames make a 200 ms loop, so 250 ms is 50 ms into the second loop and shows red again.
    EXPECT_EQ(shown(), 0xFF0000u) << "the frames loop";
    pane_->clearContent();
    render();
    // After clearing and one paint with no moving picture in view, the pane stops animating.
    EXPECT_FALSE(pane_->isAnimating()) << "no moving picture in view, no timer";
    // The window goes first; then the clock and instance path are restored and the folder is
    // removed.
    window_.reset();
    CPaintManagerUI::SetTickSource({});
    // An empty saved path restores an empty instance; otherwise the instance is rebuilt from the
    // saved path.
    CPaintManagerUI::SetInstance(before.empty() ? std::wstring() : before + L"Bin/corvina_client");
    std::filesystem::remove_all(root);
}

TEST_F(HtmlContainerTest, CallsBeforeTheDocumentIsReadyChangeNothing) {
    window_ = std::make_unique<uitest::TestWindow>(
        L"<Window size=\"300,200\"><VerticalLayout><HTMLContainer name=\"pane\"/></VerticalLayout></Window>");
    ASSERT_TRUE(window_->Create({}, L"chat"));
    pane_ = static_cast<CHtmlContainerUI*>(window_->Find(L"pane"));
    // No handler is set and nothing has been pumped, so writing, setting a background and clearing
    // all come before ready and leave nothing behind.
    pane_->writeHtml(kSkeleton);
    pane_->setBodyBackground(L"/nowhere.png", true);
    pane_->clearContent();
    EXPECT_FALSE(pane_->appendHtml(L"line"));
    EXPECT_FALSE(pane_->isPageReady());
    EXPECT_EQ(pane_->getBlockCount(), 0);
    // Pumping makes the page ready even without an owner, and appends then succeed.
    uitest::Pump();
    EXPECT_TRUE(pane_->isPageReady());
    EXPECT_TRUE(pane_->appendHtml(L"line"));
}

TEST_F(HtmlContainerTest, TwentyBlocksAtTheEndLookLikeTheGoldenImage) {
    // The scroll-bar style is escaped XML inside the pane's attribute: a 10 px bar with a coloured
    // thumb, which the golden image captures.
    open(L"vscrollbar=\"true\" vscrollbarstyle=\"width=&quot;10&quot; thumbcolor=&quot;#FF8090A0&quot;\"");
    pane_->setAutoScroll(true);
    appendLines(20);
    EXPECT_TRUE(matchesGolden(render(), "pane_20_blocks.png"));
}

}  // namespace
}  // namespace ui
