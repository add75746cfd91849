// The chat panes' toolbars over the hall window, offscreen, with the pointer
// put where each case wants it: following the pointer on their timer, only
// on the room page, their clear and lock buttons, the pane switches and the
// saved lucky-gift pane.
#include "frame/WndLockScreen.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "WebService.h"
#include "controls/ClientKit.h"
#include "controls/HtmlContainerUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "frame/tests/InstallRoot.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/ContextHost.h"
#include "frame/WndHall.h"
#include "frame/WndLockScreenHorn.h"
#include "frame/WndLockScreenPri.h"
#include "frame/WndLockScreenPub.h"
#include "frame/tests/ClosedHall.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/CursorPos.h"
#include "platform/win/TextCodec.h"

namespace {

// Keeps the "showvte" setting in memory: the installation's file is shared.
class SettingsConfig : public CAppConfig {
public:
    using CAppConfig::CAppConfig;
    // Answers from the in-memory field instead of the installation's shared settings file, so a
    // test can set the lucky-gift setting without touching that file.
    int getShowVte() override { return showVte; }
    void setShowVte(int value) override { showVte = value; }
    // Records the value at each save, so a test can check how many saves happened and in what
    // order, for example {1, 0} after two clicks on the lucky-gift switch.
    void saveUserConf() override { saved.push_back(showVte); }
    int showVte = 0;
    std::vector<int> saved;
};

// Builds the in-memory settings in place of the usual ones and keeps a typed pointer to them, so
// tests reach showVte and saved without casting.
class SettingsContext : public CAppContext {
public:
    SettingsConfig* config = nullptr;

protected:
    CAppConfig* createConfig() override { return config = new SettingsConfig(*this); }
};

// One row per toolbar kind, so the looped tests run the same checks over every toolbar.
struct Toolbar {
    const char* name;
    // Looks up the toolbar window that the popup manager keeps.
    std::function<CWndLockScreen*(CAppPopupMgr&)> find;
    // Name of the hall's chat pane that the toolbar sits over.
    const wchar_t* pane;
    // The panel the toolbar needs shown, or nullptr.
    const wchar_t* shownWhile;
    // Button names inside the toolbar; the Vte, Horn and Prop rows share the same two names.
    const wchar_t* clear;
    const wchar_t* lock;
    // Toolbar width in pixels, from which the expected window rectangle is worked out.
    int width;
};

// Built once on first call as a function-local static, so every test walks the same rows in the
// same order.
const std::vector<Toolbar>& Toolbars() {
    static const std::vector<Toolbar> toolbars = {
        {"Pub", [](CAppPopupMgr& m) { return m.findKept<CWndLockScreenPub>(); }, L"ie_pubChat", nullptr,
         L"btn_clear_pub", L"btn_lock_pub", 150},
        {"Pri", [](CAppPopupMgr& m) { return m.findKept<CWndLockScreenPri>(); }, L"ie_priChat", nullptr,
         L"btn_clear_pri", L"btn_lock_pri", 200},
        {"Vte", [](CAppPopupMgr& m) { return m.findKept<CWndLockScreenVte>(); }, L"ie_vteChat", L"label_show_vte",
         L"btn_clear_horn", L"btn_lock_horn", 105},
        {"Horn", [](CAppPopupMgr& m) { return m.findKept<CWndLockScreenHorn>(); }, L"ie_min_horn_chat", nullptr,
         L"btn_clear_horn", L"btn_lock_horn", 105},
        {"Prop", [](CAppPopupMgr& m) { return m.findKept<CWndLockScreenProp>(); }, L"ie_propChat", L"label_show_prop",
         L"btn_clear_horn", L"btn_lock_horn", 105},
    };
    return toolbars;
}

class LockScreens : public ::testing::Test {
protected:
    // Runs once before any test: user data goes to a scratch folder, windows are hosted offscreen,
    // and the kit is pointed at the installation's program, all before the first window is made.
    static void SetUpTestSuite() {
        ::setenv("XDG_DATA_HOME", (std::string(::testing::TempDir()) + "lock-screen-data").c_str(), 1);
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        ui::ClientKit::setUp(win::Utf8ToWide(InstallRoot()) + L"Bin/corvina_client");
    }

    void SetUp() override {
        // A failed assertion here stops SetUp, and the test body is then skipped.
        ASSERT_FALSE(InstallRoot().empty()) << "CORVINA_ROOT names the built installation";
        // Started before the context reads its configuration, so its address can be given as the
        // application URL.
        web.start();
        context.init(win::Utf8ToWide(InstallRoot()));
        context.m_pConfig->setAppUrl(win::Utf8ToWide(web.url()));
        context.getCurrentUser()->setUserId(10001);
        // The installation's own setting shows the lucky-gift pane.
        context.config->showVte = 0;
        // The context points at objects the fixture owns; TearDown clears both pointers before
        // those objects are destroyed.
        context.m_pSendMsg = &sendMsg;
        context.m_pPopupMgr = &popups;
        // Pointer lookups now return the fixture's cursor field, and the previous source is kept
        // so TearDown can put it back.
        savedCursor = win::SetCursorSource([this] { return cursor; });
        ASSERT_TRUE(hall.Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0));
        hall.MoveWindow({100, 50, 1380, 850});
        hall.ShowWindow(true);
        // Processes pending window messages so the layout is done before any test reads control
        // positions.
        uitest::Pump();
    }

    // Closes the hall while the fake cursor and the popup manager are still attached, then undoes
    // SetUp in reverse order.
    void TearDown() override {
        frametest::CloseHallAndTakeItsQuit(hall);
        win::SetCursorSource(savedCursor);
        context.m_pPopupMgr = nullptr;
        context.m_pSendMsg = nullptr;
        web.stop();
    }

    ui::CControlUI* find(const wchar_t* name) { return hall.GetPaintManager().FindControl(name); }
    // Unchecked cast: callers must name an HTML container control.
    ui::CHtmlContainerUI* pane(const wchar_t* name) { return static_cast<ui::CHtmlContainerUI*>(find(name)); }

    // Page 1 is the room page and page 0 the hall page; updating the layout keeps later GetPos
    // calls current.
    void showPage(int page) {
        static_cast<ui::CTabLayoutUI*>(find(L"btn_tab_pages"))->SelectItem(page);
        hall.GetPaintManager().UpdateLayout();
    }
    void showPanel(const wchar_t* name, bool show) {
        find(name)->SetVisible(show);
        hall.GetPaintManager().UpdateLayout();
    }
    // The pane's rectangle on the screen.
    ui::Rect onScreen(const wchar_t* name) {
        // GetPos is in client coordinates; only the top-left corner is converted, and the size is
        // kept. With the client origin at screen (100,50), a pane at {10,20,160,120} becomes
        // {110,70,260,170}.
        const ui::Rect at = find(name)->GetPos();
        const ui::Point topLeft = hall.ClientToScreen({at.left, at.top});
        return {topLeft.x, topLeft.y, topLeft.x + at.GetWidth(), topLeft.y + at.GetHeight()};
    }
    // Only changes what the next pointer lookup returns; no mouse message is sent.
    void pointAt(int x, int y) { cursor = win::POINT{x, y}; }
    // Delivers the tracking timer's message at once, so tests need not wait for the real timer.
    static void tick(CWndLockScreen& toolbar) { toolbar.SendMessage(ui::WM_TIMER, CWndLockScreen::TIMER_LOCK_SCREEN); }

    webservice::WebService web{webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0}};
    // Members are built in declaration order, so the context exists before the host, facade, popup
    // manager and hall that take it, and it is destroyed after them.
    SettingsContext context;
    CContextHost host{context};
    CAppSendMsg sendMsg{host, host};
    CAppPopupMgr popups{nullptr, &context};
    CWndHall hall{context};
    // Empty means the pointer position is unknown; it starts empty.
    std::optional<win::POINT> cursor;
    win::CursorSource savedCursor;
};

TEST_F(LockScreens, TheTrackingRunsFromAPointerMoveInTheHallUntilTheToolbarHides) {
    CWndLockScreen* toolbar = Toolbars().front().find(popups);
    ASSERT_NE(toolbar, nullptr);
    EXPECT_FALSE(toolbar->isTracking()) << "an idle hall starts no timer";
    showPage(1);
    const ui::Rect paneRect = onScreen(Toolbars().front().pane);
    pointAt(paneRect.left + 5, paneRect.top + 5);
    // The hall gets a mouse move at the same point the cursor source reports, which is what starts
    // tracking.
    hall.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(paneRect.left + 5, paneRect.top + 5));
    EXPECT_TRUE(toolbar->IsWindowVisible());
    EXPECT_TRUE(toolbar->isTracking());
    // Moving the pointer away and ticking once hides the toolbar and stops its timer.
    pointAt(0, 0);
    tick(*toolbar);
    EXPECT_FALSE(toolbar->IsWindowVisible());
    EXPECT_FALSE(toolbar->isTracking()) << "a hidden toolbar stops its timer";
}

TEST_F(LockScreens, EachFollowsThePointerOverItsPaneOnTheRoomPageOnly) {
    for (const Toolbar& t : Toolbars()) {
        SCOPED_TRACE(t.name);
        CWndLockScreen* toolbar = t.find(popups);
        ASSERT_NE(toolbar, nullptr);
        EXPECT_FALSE(toolbar->IsWindowVisible()) << "made hidden";
        EXPECT_TRUE(toolbar->IsLayered());
        if (t.shownWhile) showPanel(t.shownWhile, true);
        showPage(1);
        const ui::Rect paneRect = onScreen(t.pane);
        ASSERT_FALSE(paneRect.IsEmpty());
        // The toolbar sits 10 px inside the pane's right edge, 2 px below its top, and is 26 px
        // tall. For a pane with right 900 and top 300 and a width of 150, that is
        // {740,302,890,328}.
        const ui::Rect expected{paneRect.right - 10 - t.width, paneRect.top + 2, paneRect.right - 10,
                                paneRect.top + 28};

        // The rectangle was taken while the room page was shown; on the hall page the same point
        // must not show the toolbar.
        showPage(0);
        pointAt(paneRect.left + 5, paneRect.top + 5);
        tick(*toolbar);
        EXPECT_FALSE(toolbar->IsWindowVisible()) << "the hall page shows no toolbar where the pane would be";

        showPage(1);
        tick(*toolbar);
        EXPECT_TRUE(toolbar->IsWindowVisible());
        EXPECT_EQ(toolbar->GetWindowRect(), expected);

        // Right and bottom are exclusive: right-1 is still inside and right is outside.
        pointAt(paneRect.right - 1, paneRect.bottom - 1);
        tick(*toolbar);
        EXPECT_TRUE(toolbar->IsWindowVisible()) << "the pane's last pixel";
        pointAt(paneRect.right, paneRect.bottom - 1);
        tick(*toolbar);
        EXPECT_FALSE(toolbar->IsWindowVisible()) << "just right of the pane";

        pointAt(paneRect.left, paneRect.top);
        tick(*toolbar);
        ASSERT_TRUE(toolbar->IsWindowVisible());
        // An empty cursor counts as outside the pane.
        cursor.reset();
        tick(*toolbar);
        EXPECT_FALSE(toolbar->IsWindowVisible()) << "nobody knows where the pointer is";

        if (t.shownWhile) {
            // Without its panel the tracking leaves the toolbar as it is.
            pointAt(paneRect.left, paneRect.top);
            tick(*toolbar);
            ASSERT_TRUE(toolbar->IsWindowVisible());
            showPanel(t.shownWhile, false);
            pointAt(0, 0);
            tick(*toolbar);
            EXPECT_TRUE(toolbar->IsWindowVisible()) << "not hidden";
            // Hidden directly, without the tracking, to check that tracking also does not show it.
            toolbar->ShowWindow(false, false);
            pointAt(paneRect.left, paneRect.top);
            tick(*toolbar);
            EXPECT_FALSE(toolbar->IsWindowVisible()) << "not shown";
        }
        // Resets the toolbar for the next row: it is hidden and the hall page is shown.
        toolbar->ShowWindow(false, false);
        showPage(0);
    }
}

TEST_F(LockScreens, TheirTimerHidesThemOnceThePointerLeavesThePane) {
    CWndLockScreen* toolbar = popups.findKept<CWndLockScreenHorn>();
    ASSERT_NE(toolbar, nullptr);
    showPage(1);
    const ui::Rect paneRect = onScreen(L"ie_min_horn_chat");
    // Turns the glib loop without blocking and sleeps 1 ms when nothing was dispatched, for up to
    // 5 seconds. It returns whether the visibility was reached, so the real timer does the hiding.
    const auto waitFor = [&](bool visible) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (toolbar->IsWindowVisible() != visible && std::chrono::steady_clock::now() < until) {
            if (!g_main_context_iteration(nullptr, FALSE)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return toolbar->IsWindowVisible() == visible;
    };
    pointAt(paneRect.left + 1, paneRect.top + 1);
    hall.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(paneRect.left + 1, paneRect.top + 1));
    EXPECT_TRUE(waitFor(true));
    // One pixel left of the pane, which is outside it.
    pointAt(paneRect.left - 1, paneRect.top + 1);
    EXPECT_TRUE(waitFor(false));
}

TEST_F(LockScreens, ButtonsClearAndLockTheirPanes) {
    for (const Toolbar& t : Toolbars()) {
        SCOPED_TRACE(t.name);
        CWndLockScreen* toolbar = t.find(popups);
        ASSERT_NE(toolbar, nullptr);
        ui::CHtmlContainerUI* chat = pane(t.pane);
        ASSERT_TRUE(chat->appendHtml(L"<p>one</p>"));
        ASSERT_TRUE(chat->appendHtml(L"<p>two</p>"));
        ASSERT_EQ(chat->getBlockCount(), 2);
        // Clearing removes every block in the pane.
        ASSERT_TRUE(uitest::Click(*toolbar, t.clear));
        EXPECT_EQ(chat->getBlockCount(), 0);

        // Panes scroll by themselves until they are locked.
        ASSERT_TRUE(chat->isAutoScroll());
        // The lock button toggles: the first click selects it and stops auto-scroll, the second
        // click turns auto-scroll back on.
        ASSERT_TRUE(uitest::Click(*toolbar, t.lock));
        EXPECT_TRUE(toolbar->option(t.lock)->IsSelected());
        EXPECT_FALSE(chat->isAutoScroll()) << "locked";
        ASSERT_TRUE(uitest::Click(*toolbar, t.lock));
        EXPECT_TRUE(chat->isAutoScroll()) << "unlocked";
    }
}

TEST_F(LockScreens, PaneSwitchesShowTheirPanesAndTheLuckyGiftPaneIsRemembered) {
    CWndLockScreen* pub = popups.findKept<CWndLockScreenPub>();
    CWndLockScreen* pri = popups.findKept<CWndLockScreenPri>();
    ASSERT_TRUE(pub && pri);
    showPage(1);
    // SetUp set the saved value to 0.
    EXPECT_FALSE(pri->option(L"btn_show_vte")->IsSelected()) << "saved as 0";
    EXPECT_FALSE(find(L"label_show_vte")->IsVisible());

    // Names the controls that appear while the option is selected and the ones that disappear.
    struct Switch {
        CWndLockScreen* toolbar;
        const wchar_t* option;
        std::vector<const wchar_t*> shown;
        std::vector<const wchar_t*> hidden;
    };
    const Switch switches[] = {
        {pub, L"btn_show_prop", {L"label_show_prop"}, {}},
        {pri, L"btn_show_vte", {L"label_show_vte"}, {}},
        {pri, L"btn_show_pri", {L"ie_myiChat"}, {L"ie_priChat"}},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(win::WideToUtf8(s.option));
        // Each option is clicked twice, so it ends as it began.
        for (bool selected : {true, false}) {
            ASSERT_TRUE(uitest::Click(*s.toolbar, s.option));
            EXPECT_EQ(s.toolbar->option(s.option)->IsSelected(), selected);
            for (const wchar_t* name : s.shown) EXPECT_EQ(find(name)->IsVisible(), selected) << win::WideToUtf8(name);
            for (const wchar_t* name : s.hidden) EXPECT_EQ(find(name)->IsVisible(), !selected) << win::WideToUtf8(name);
        }
    }
    // Only the lucky-gift switch saves: its two clicks store 1 and then 0.
    EXPECT_EQ(context.config->saved, (std::vector<int>{1, 0})) << "each change of the lucky-gift switch is saved";

    // The next start, with the setting saved as 1.
    ASSERT_TRUE(uitest::Click(*pri, L"btn_show_vte"));
    ASSERT_EQ(context.config->showVte, 1);
    // Hidden first, so that only the restoring code can show it again.
    find(L"label_show_vte")->SetVisible(false);
    // A second popup manager over the same context makes a fresh toolbar, which reads the saved
    // value 1.
    CAppPopupMgr next{nullptr, &context};
    next.createLockScreenPri(hall);
    CWndLockScreenPri* restored = next.findKept<CWndLockScreenPri>();
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->option(L"btn_show_vte")->IsSelected());
    EXPECT_TRUE(find(L"label_show_vte")->IsVisible());
    // The restored toolbar still starts hidden.
    EXPECT_FALSE(restored->IsWindowVisible());
}

TEST_F(LockScreens, TheirPixelsKeepTheSkinsTransparency) {
    CWndLockScreen* toolbar = popups.findKept<CWndLockScreenPub>();
    ASSERT_NE(toolbar, nullptr);
    cairo_surface_t* image = toolbar->GetLayeredImage();
    ASSERT_NE(image, nullptr) << "painted when made";
    // 150 by 26 matches the Pub row's width and the toolbar's height.
    ASSERT_EQ(cairo_image_surface_get_width(image), 150);
    ASSERT_EQ(cairo_image_surface_get_height(image), 26);
    // Pending drawing is flushed before the raw bytes are read.
    cairo_surface_flush(image);
    // Reads one 32-bit ARGB word through the row stride; its top byte is alpha.
    const auto pixel = [image](int x, int y) {
        auto* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
        return reinterpret_cast<const uint32_t*>(row)[x];
    };
    // Samples the middle of the band, one row down.
    const uint32_t alpha = pixel(75, 1) >> 24;
    EXPECT_GT(alpha, 0u);
    EXPECT_LT(alpha, 255u) << "the band is translucent";
    EXPECT_LT(pixel(0, 0) >> 24, alpha) << "the rounded corner lets more of the pane through";
}

}  // namespace
