// The hall window drawn offscreen from the installed skins, against the local
// web service with the demo data: its controls by name, its look for the
// demo user, the resize rule, the toasts, the tray menu and closing.
#include "frame/WndHall.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "WebService.h"
#include "controls/ClientKit.h"
#include "controls/HtmlContainerUI.h"
#include "controls/SkinAccent.h"
#include "controls/ViewTrackUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "files/AppRoute.h"
#include "frame/tests/InstallRoot.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/ContextHost.h"
#include "dialogs/WndShowMinute.h"
#include "dialogs/WndShowMoeny.h"
#include "dialogs/WndShowValue.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/GoldenImage.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/TextCodec.h"

namespace {

// Copies each char into one wchar_t of the same value, so the install root and the local service's
// address it is given come through unchanged only while they are plain ASCII. A multibyte UTF-8
// character would come out as several wide units.
std::wstring Widened(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// A hall that also records the notifications it is sent.
class PaneRecordingHall : public CWndHall {
public:
    using CWndHall::CWndHall;
    // Records the notification before handing it to the hall's own handler, so the entry is
    // already in seen while the hall reacts to it. A notification with no sender is recorded with
    // an empty sender name.
    void Notify(ui::TNotifyUI& msg) override {
        seen.push_back({msg.sType, msg.pSender ? msg.pSender->GetName() : L""});
        CWndHall::Notify(msg);
    }
    // One recorded notification: its type and its sender's control name, which is empty when the
    // notification carried no sender.
    struct Seen {
        std::wstring type;
        std::wstring sender;
    };
    // Kept in arrival order and never trimmed by the hall. A test clears it before the message it
    // cares about and then reads only the last entry.
    std::vector<Seen> seen;
};

// Each test gets a fresh web service, context, host, sender and hall. SetUp connects them in
// order, and TearDown undoes the parts that point outside the fixture before the members
// themselves are destroyed.
class HallWindow : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The data folder is named after the process id, so
    // separate runs at the same time each get their own folder and pictures.
    static void SetUpTestSuite() {
        // A data folder of the test's own, holding the room pictures as if
        // downloaded before: pictures arrive in the background, so without
        // them a drawing would show the default picture or the downloaded
        // one by timing, and a folder shared with other runs would show
        // whatever pictures they left.
        DataHome() = std::filesystem::path(::testing::TempDir()) / ("hall-data-" + std::to_string(::getpid()));
        // The pictures are placed under dorvan1 in the test's data home, the folder the comment
        // above describes as holding them as if already downloaded.
        const std::filesystem::path pictures = DataHome() / "dorvan1";
        // create_directories also creates the parent folders and succeeds when the folder already
        // exists.
        std::filesystem::create_directories(pictures);
        // Takes the pictures from the pictures folder next to the demo data file, so the copies
        // match what the local service serves.
        const std::filesystem::path served = std::filesystem::path(CORVINA_WEB_DEMO_FILE).parent_path() / "pictures";
        for (const auto& entry : std::filesystem::directory_iterator(served)) {
            // Only .png files are copied. With overwrite_existing, a folder left by an earlier run
            // under the same process id does not make copy_file throw.
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), pictures / entry.path().filename(),
                                           std::filesystem::copy_options::overwrite_existing);
        }
        ::setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
        // Set before any window is created, so every window in the suite, the hall included, draws
        // into an offscreen surface that render() can read.
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        // The root string is joined straight onto Bin/corvina_client with no separator added, so
        // the root is expected to end in one.
        ui::ClientKit::setUp(Widened(InstallRoot()) + L"Bin/corvina_client");
    }

    // Uses the error_code overload of remove_all, which does not throw. A folder that cannot be
    // removed stays behind without failing the suite.
    static void TearDownTestSuite() {
        std::error_code error;
        std::filesystem::remove_all(DataHome(), error);
    }

    // A function-local static shares one path between the static setup and teardown without
    // needing a static data member defined outside the class.
    static std::filesystem::path& DataHome() {
        static std::filesystem::path folder;
        return folder;
    }

    // The service is started before its URL is read. The user's id, name and token are set before
    // the hall is created, so the hall is first built for the demo user.
    void SetUp() override {
        ASSERT_FALSE(InstallRoot().empty()) << "CORVINA_ROOT names the built installation";
        web.start();
        context.init(Widened(InstallRoot()));
        context.m_pConfig->setAppUrl(Widened(web.url()));
        context.m_pConfig->setAppDown(Widened(web.url()) + L"down");
        std::shared_ptr<CUserObj> user = context.getCurrentUser();
        // The id 10001 and the name 小明 are the values TheTrayTipNamesTheAccountAndTheNickName
        // expects in the tray tip.
        user->setUserId(10001);
        user->setUserName(L"小明");
        user->setUserToken(L"demo-token");
        // The context keeps a plain pointer to the fixture's sender. TearDown sets it back to null
        // before the sender is destroyed.
        context.m_pSendMsg = &sendMsg;
        // Created with a null parent handle. If the skin fails to load, the hall's skin error is
        // shown in the failure message, converted to UTF-8.
        ASSERT_TRUE(hall.Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0))
            << win::WideToUtf8(hall.GetSkinError());
        hall.ShowWindow(true);
        // Showing the window and pumping lets the first layout and paint finish before the test
        // body reads positions or pixels.
        uitest::Pump();
    }

    // Menus opened by a test are closed and pumped away first, while the hall is still alive. The
    // hall itself is destroyed later, when the fixture's members go.
    void TearDown() override {
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
        context.m_pSendMsg = nullptr;
        web.stop();
    }

    // Returns null when the hall's surface is not offscreen, because the dynamic_cast fails.
    // Drawing tests assert on this before reading any pixels. The returned image is never
    // destroyed by the tests.
    cairo_surface_t* render() {
        auto* surface = dynamic_cast<ui::OffscreenSurface*>(hall.GetSurface());
        return surface ? surface->Render() : nullptr;
    }

    // Looks the name up in the hall's paint manager and returns null if it is absent. Most tests
    // dereference the result directly; the first test checks that these names exist in the
    // installed layouts.
    ui::CControlUI* find(const wchar_t* name) { return hall.GetPaintManager().FindControl(name); }

    // Page 1 of btn_tab_pages is the room page and page 0 is the hall page. The layout is updated
    // so that positions read next are current. An ASSERT failure here returns only from this
    // helper, and the calling test goes on.
    void showRoomPage() {
        auto* pages = static_cast<ui::CTabLayoutUI*>(find(L"btn_tab_pages"));
        ASSERT_NE(pages, nullptr);
        pages->SelectItem(1);
        hall.GetPaintManager().UpdateLayout();
    }

    // Places the hall's pointer at a client point, as a mouse move would.
    void pointAt(ui::Point pt) { hall.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(pt.x, pt.y)); }

    // Members are built in declaration order, so the context exists before the host, the sender
    // and the hall that take it. They are destroyed in reverse, so the hall goes first and the web
    // service goes last.
    webservice::WebService web{webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0, true}};
    CAppContext context;
    CContextHost host{context};
    CAppSendMsg sendMsg{host, host};
    // A recording hall, so tests can inspect the notifications the hall was sent.
    PaneRecordingHall hall{context};
};

// Every control the hall and room window reaches by name, by the layout that
// holds it. Names that the item views make at run time (room cards, gift
// buttons, navigation entries, user rows) are not in the layouts.
struct NamedIn {
    // A layout file name, looked up under the installed skin folder or, for WndHall.xml, read from
    // the live hall.
    const wchar_t* layout;
    std::vector<const wchar_t*> names;
};

// The table is built on the first call and kept for the rest of the run. The initialisation of a
// function-local static happens only once, even across threads.
const std::vector<NamedIn>& SkinNames() {
    static const std::vector<NamedIn> names = {
        {L"WndHall.xml",
         {L"windwsName",
          L"label_room_id",
          L"label_room_name",
          L"label_room_head",
          L"label_hall_people",
          L"label_min_user_money",
          L"label_min_prop_money",
          L"label_min_sfot_money",
          L"btn_edit_room",
          L"btn_edit_room_left",
          L"btn_tab_pages",
          L"btn_tab_child",
          L"btn_rich_send",
          L"btn_combo_chat_user",
          L"room_combo_chat_font",
          L"room_combo_size_font",
          L"btn_show_font_control",
          L"btn_font_bold",
          L"btn_font_italic",
          L"btn_font_underLine",
          L"btn_show_room_font",
          L"btn_send_dense",
          L"room_combox_min_prop_hint",
          L"btn_user_items",
          L"btn_magr_items",
          L"btn_mics_items",
          L"btn_user_list",
          L"room_user_list",
          L"room_magr_list",
          L"room_mics_list",
          L"btn_min_close_input",
          L"btn_min_close_output",
          L"btn_min_slider_input",
          L"btn_min_slider_output",
          L"view_items_tree",
          L"view_items_child",
          L"view_items_parent",
          L"hallSwiper",
          L"view_items_track",
          L"view_items_siege",
          L"view_min_items_prop",
          L"ie_HallHome",
          L"ie_pubChat",
          L"ie_priChat",
          L"ie_vteChat",
          L"ie_myiChat",
          L"ie_min_horn_chat",
          L"ie_propChat",
          L"btn_menu_upper",
          L"btn_lower_mic",
          L"btn_leave_mic",
          L"label_show_vte",
          L"label_show_search",
          L"label_show_prop",
          L"video_pub1",
          L"video_pub2",
          L"video_pub3",
          L"room_video_width",
          L"room_tools_width",
          L"changeskin",
          L"btn_hall_close",
          L"btn_room_close",
          L"btn_hall_maximize",
          L"btn_room_maximize",
          L"btn_hall_restore",
          L"btn_room_restore",
          L"btn_hall_minimize",
          L"btn_room_minimize",
          L"btn_room_return",
          L"btn_hall_return",
          L"btn_hall_home",
          L"btn_search",
          L"btn_show_menu",
          L"btn_copy_room",
          L"btn_user_attr",
          L"btn_send_msg",
          L"btn_room_dice",
          L"btn_send_flower",
          L"btn_search_left",
          L"btn_close_search",
          L"btn_show_search",
          L"btn_show_skin",
          L"btn_car_mall",
          L"btn_show_account",
          L"btn_hall_head",
          L"btn_show_setting",
          L"btn_room_top",
          L"btn_pri_list",
          L"btn_room_geme",
          L"btn_user_pay",
          L"btn_live_chat",
          L"btn_font_color",
          L"btn_show_emotion",
          L"btn_send_shortcut",
          L"btn_send_horn",
          L"btn_mass_prop",
          L"btn_record_prop",
          L"btn_show_detail",
          L"btn_more_prop",
          L"btn_auto_prop",
          L"btn_send_red",
          L"btn_audio_setting",
          L"btn_user_money",
          L"btn_exchange",
          L"btn_room_broad",
          L"btn_show_manage",
          L"btn_top_url",
          L"btn_user_url",
          L"btn_show_location",
          L"btn_room_collect",
          L"show_min_horn_chat",
          L"room_lock_prop",
          L"edit_user_search",
          L"room_combo_min_prop_user",
          L"room_combo_min_prop_size",
          L"room_edit_min_prop_size"}},
        {L"WndLockScreenPub.xml", {L"btn_clear_pub", L"btn_lock_pub", L"btn_show_prop"}},
        {L"WndLockScreenPri.xml", {L"btn_clear_pri", L"btn_lock_pri", L"btn_show_vte", L"btn_show_pri"}},
        {L"WndLockScreenHorn.xml", {L"btn_clear_horn", L"btn_lock_horn"}},
        {L"MenuShowTray.xml",
         {L"menu_show_win", L"menu_hidden_win", L"menu_user_exte", L"menu_about_we", L"menu_user_setting"}},
        {L"MenuClearScreenPub.xml", {L"MenuPubCut", L"MenuPubCopy", L"MenuPubPaste", L"MenuPubClear", L"MenuAllClear"}},
        {L"MenuClearScreenPri.xml", {L"MenuPriCut", L"MenuPriCopy", L"MenuPriPaste", L"MenuPriClear", L"MenuAllClear"}},
        {L"MenuClearScreenHorn.xml", {L"MenuHronCut", L"MenuHronCopy", L"MenuHronPaste", L"MenuHronClear"}},
        {L"MenuChatInput.xml", {L"_menu_chat_cut", L"_menu_chat_copy", L"_menu_chat_paste", L"_menu_chat_selall"}},
        {L"MenuUpperMic.xml", {L"_menu_upper_pub_mic", L"_menu_upper_pri_mic", L"_menu_upper_mis_mic"}},
        {L"MenuRoomDel.xml", {L"MenuJionRoom", L"MenuCollect", L"MenuDeletRoom", L"MenuEmptyRoom"}},
        {L"MenuGiftsState.xml", {L"_menu_gitfs_normal", L"_menu_gitfs_secret"}},
        {L"MenuUserAttr.xml",
         {L"_menu_pub_scrol", L"_menu_pri_scrol", L"_menu_room_image", L"_menu_pub_shield", L"_menu_pri_shield",
          L"_menu_cheer_shield", L"_menu_gift_shield", L"_menu_gift_flash", L"_menu_horn_shield",
          L"_menu_userimport_shield", L"_menu_prigift_shield"}},
        {L"MenuFunction.xml",
         {L"_menu_personal_set", L"_menu_auto_reply", L"_menu_add_user_seal", L"_menu_room_online_show",
          L"_menu_room_online_hide", L"_menu_upper_tube", L"_menu_lower_tube", L"_menu_location_user",
          L"_menu_wheat_catcher", L"_menu_room_broad", L"_menu_room_setting", L"_menu_room_wages", L"_menu_room_reward",
          L"_menu_room_consumptions"}},
    };
    return names;
}

// WndHall.xml is checked against the hall's live control tree. Every other layout is built fresh
// from the installed skin folder, using a paint manager of this iteration's own.
TEST_F(HallWindow, EveryControlNameOfTheHallIsInItsInstalledLayouts) {
    for (const NamedIn& layout : SkinNames()) {
        std::unique_ptr<ui::CControlUI> built;
        ui::CPaintManagerUI manager;
        ui::CControlUI* root = nullptr;
        if (std::wstring(layout.layout) == L"WndHall.xml") {
            root = hall.GetPaintManager().GetRoot();
        } else {
            // The resource path is process-wide state. It points the builder at the installed skin
            // folder for each layout it creates.
            ui::CPaintManagerUI::SetResourcePath(Widened(InstallRoot()) + L"skin/");
            ui::CDialogBuilder builder;
            built.reset(builder.Create(layout.layout, nullptr, &manager));
            root = built.get();
        }
        // An ASSERT, so a layout that fails to build stops the test there, before its names are
        // searched.
        ASSERT_NE(root, nullptr) << win::WideToUtf8(layout.layout);
        for (const wchar_t* name : layout.names) {
            // Searches below the given root only. The iteration's local manager is used for the
            // hall's tree as well.
            EXPECT_NE(manager.FindSubControlByName(root, name), nullptr)
                << win::WideToUtf8(layout.layout) << " lacks " << win::WideToUtf8(name);
        }
    }
}

TEST_F(HallWindow, OpensOnTheHallPageWithTheRoomControlsOfAnEmptyRoomHidden) {
    EXPECT_EQ(hall.GetWindowClassName(), L"_HallWnd");
    EXPECT_FALSE(hall.isRoomPageShown());
    // With no room entered, the mic, vote, search and prop labels, the personal chat and the room
    // return button are all hidden by the hall's own setup.
    for (const wchar_t* hidden : {L"btn_lower_mic", L"btn_leave_mic", L"label_show_vte", L"label_show_search",
                                  L"label_show_prop", L"ie_myiChat", L"btn_room_return"})
        EXPECT_FALSE(find(hidden)->IsOwnVisible()) << win::WideToUtf8(hidden);
    EXPECT_TRUE(find(L"label_min_prop_money")->IsOwnVisible());
    auto* pub = static_cast<ui::CHtmlContainerUI*>(find(L"ie_pubChat"));
    // The public chat pane caps its blocks at the hall's constant, scrolls by itself, and sends
    // its browser events to the hall.
    EXPECT_EQ(pub->getMaxBlockCount(), CWndHall::kChatPaneBlockLimit);
    EXPECT_TRUE(pub->isAutoScroll());
    EXPECT_EQ(pub->GetWebBrowserEventHandler(), &hall);
    // The skin's frame follows the saved skin number.
    EXPECT_NE(find(L"changeskin")->GetBkImage().find(L"backpanel/pf1.png"), std::wstring::npos);
    EXPECT_NE(hall.getVideoPane(0)->GetBkImage().find(L"backpanel/1v.png"), std::wstring::npos);
}

// The accents of the hall and room pages (the search and send buttons, the
// user list tab shown, the volume bars' picture) are
// drawn in the default skin's blue; under another skin they take that
// skin's colour and none of the blue stays, and back on the default skin
// they are as drawn.
TEST_F(HallWindow, TheAccentsFollowTheChosenSkin) {
    constexpr ui::Color kDefaultBlue = 0x2B6CD5;
    constexpr int kGreenSkin = 2;
    // The substitute colour for the default blue under skin 2. If the blue has no substitute, .at
    // throws, and the exception fails the test.
    const ui::Color green = SkinAccentSubstitutes(*context.m_pConfig, kGreenSkin).at(kDefaultBlue);
    // Counts the pixels in a half-open rectangle whose colour, with its alpha byte masked off by
    // 0xFFFFFF, equals the given colour exactly. For example, a 10 by 4 rectangle checks 40
    // pixels.
    auto count = [&](cairo_surface_t* image, const ui::Rect& rc, ui::Color colour) {
        int found = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) found += (uitest::PixelAt(image, x, y) & 0xFFFFFF) == colour;
        return found;
    };
    struct Page {
        int index;
        std::vector<const wchar_t*> accents;
    };
    // Page 0, the hall page, carries the search button. Page 1, the room page, carries the send
    // button, the user list tab and the input volume bar.
    for (const Page& page :
         {Page{0, {L"btn_search"}}, Page{1, {L"btn_send_msg", L"btn_user_items", L"btn_min_slider_input"}}}) {
        static_cast<ui::CTabLayoutUI*>(find(L"btn_tab_pages"))->SelectItem(page.index);
        hall.GetPaintManager().UpdateLayout();
        // The places are taken before the skin changes, so every later count looks at the same
        // rectangles.
        std::vector<ui::Rect> places;
        std::vector<int> blue;
        cairo_surface_t* image = render();
        ASSERT_NE(image, nullptr);
        for (const wchar_t* name : page.accents) {
            places.push_back(find(name)->GetPos());
            blue.push_back(count(image, places.back(), kDefaultBlue));
            EXPECT_GT(blue.back(), 0) << win::WideToUtf8(name) << " is drawn in the default blue";
        }
        // After the change to skin 2, none of the default blue may remain in any accent, and some
        // of the green must appear.
        hall.receive(SkinChangedParam{kGreenSkin});
        image = render();
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(count(image, places[i], kDefaultBlue), 0) << win::WideToUtf8(page.accents[i]);
            EXPECT_GT(count(image, places[i], green), 0) << win::WideToUtf8(page.accents[i]);
        }
        // Going back to the layout skin must bring back exactly as many blue pixels as the first
        // drawing had, not just some of them.
        hall.receive(SkinChangedParam{kLayoutSkin});
        image = render();
        for (size_t i = 0; i < places.size(); ++i)
            EXPECT_EQ(count(image, places[i], kDefaultBlue), blue[i]) << win::WideToUtf8(page.accents[i]);
    }
}

// Indexes 0, 1 and 2 map to the three panes in order. Any other index, above 2 or negative as in 5
// and -1, gives the third pane.
TEST_F(HallWindow, MicIndexesBeyondTheSecondShowInTheThirdPane) {
    struct Case {
        int index;
        const wchar_t* pane;
    };
    for (const Case& c : {Case{0, L"video_pub1"}, Case{1, L"video_pub2"}, Case{2, L"video_pub3"},
                          Case{5, L"video_pub3"}, Case{-1, L"video_pub3"}}) {
        ASSERT_NE(hall.getVideoPane(c.index), nullptr);
        EXPECT_EQ(hall.getVideoPane(c.index)->GetName(), c.pane) << "index " << c.index;
    }
}

// Compared against the stored golden image. Any differing pixel fails the test, and the message
// names the largest difference and the path of the saved actual image.
TEST_F(HallWindow, LooksAsDrawnForTheDemoUserAt1280By800) {
    hall.showHallHome();
    cairo_surface_t* image = render();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(cairo_image_surface_get_width(image), 1280);
    EXPECT_EQ(cairo_image_surface_get_height(image), 800);
    // The hall's people count comes from the demo data and must show 120.
    EXPECT_NE(find(L"label_hall_people")->GetText().find(L"120"), std::wstring::npos);
    uitest::GoldenResult result = uitest::CompareWithGolden(image, "hall_1280x800");
    EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << ", see " << result.actualPath;
}

TEST_F(HallWindow, TheRoomPageLooksAsDrawnAt1280By800) {
    ui::Rect at = hall.GetWindowRect();
    // The size is set explicitly rather than taken from the window's default size.
    hall.MoveWindow({at.left, at.top, at.left + 1280, at.top + 800});
    showRoomPage();
    cairo_surface_t* image = render();
    ASSERT_NE(image, nullptr);
    // A width of 274 is what roomColumnWidth gives for a height of 800.
    EXPECT_EQ(find(L"video_pub1")->GetWidth(), 274);
    uitest::GoldenResult result = uitest::CompareWithGolden(image, "hall_room_1280x800");
    EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << ", see " << result.actualPath;
}

// A track's text is drawn 4 pixels under the track's top: its largest
// pieces and their shadows end above the band's foot.
TEST_F(HallWindow, TheGiftTracksTextEndsAboveTheBandsFoot) {
    showRoomPage();
    hall.GetPaintManager().UpdateLayout();
    // Read after the layout update, so the track's height is the one the room page actually lays
    // out.
    const ui::Rect track = find(L"view_items_track")->GetPos();
    int offset = 0;
    cairo_surface_t* text =
        CViewTrackUI::renderText({L"小明", L"送给", L"小红", L"跑车", L"10", L"辆，豪气冲天！"}, 20, offset);
    ASSERT_NE(text, nullptr);
    int lowest = -1;
    for (int y = 0; y < cairo_image_surface_get_height(text); ++y) {
        for (int x = 0; x < cairo_image_surface_get_width(text); ++x) {
            // The top byte of the pixel is its alpha. lowest ends as the last row where any pixel
            // is not fully transparent, shadows included.
            if (uitest::PixelAt(text, x, y) >> 24) lowest = y;
        }
    }
    // The test releases the text surface itself once it has been scanned.
    cairo_surface_destroy(text);
    // Requiring lowest above 0 fails an empty or one-row drawing instead of letting it pass the
    // height check.
    ASSERT_GT(lowest, 0);
    // With the 4-pixel drop, text whose lowest row is 25 fits a 30-pixel track, because 29 is less
    // than 30. A lowest row of 26 would not fit.
    EXPECT_LT(4 + lowest, track.GetHeight()) << "the track is " << track.GetHeight() << " pixels high";
}

TEST_F(HallWindow, RoomColumnsTakeTheWidthOfAFourToThreeMicPane) {
    struct Case {
        int height;
        int width;
    };
    // The width is zero at a height of 182 and negative below it. For example, 181 gives -1 and
    // 100 gives -36. The function does not clamp its result; the resize handling decides what to
    // do with such widths.
    for (const Case& c :
         {Case{800, 274}, Case{640, 202}, Case{182, 0}, Case{181, -1}, Case{116, -29}, Case{100, -36}}) {
        EXPECT_EQ(CWndHall::roomColumnWidth(c.height), c.width) << "height " << c.height;
    }
}

TEST_F(HallWindow, ResizingSetsBothRoomColumnsAndTooSmallAHeightKeepsThem) {
    ui::Rect at = hall.GetWindowRect();
    // A height of 640 gives 202, and both columns take it.
    hall.MoveWindow({at.left, at.top, at.left + 1280, at.top + 640});
    EXPECT_EQ(find(L"room_video_width")->GetFixedWidth(), 202);
    EXPECT_EQ(find(L"room_tools_width")->GetFixedWidth(), 202);
    // At 150, below 182, the width would be negative, so both columns keep the 202 they had.
    hall.MoveWindow({at.left, at.top, at.left + 1280, at.top + 150});
    EXPECT_EQ(find(L"room_video_width")->GetFixedWidth(), 202);
    EXPECT_EQ(find(L"room_tools_width")->GetFixedWidth(), 202);
}

TEST_F(HallWindow, ToastsFloatOverTheirLabelsOnlyWhileTheRoomPageShows) {
    ASSERT_NE(hall.moneyToast(), nullptr);
    ASSERT_NE(hall.valueToast(), nullptr);
    ASSERT_NE(hall.minuteToast(), nullptr);
    // On the hall page a move leaves the toasts where they were.
    const ui::Rect before = hall.moneyToast()->GetWindowRect();
    hall.SendMessage(ui::WM_MOVE);
    EXPECT_EQ(hall.moneyToast()->GetWindowRect(), before);

    showRoomPage();
    hall.SendMessage(ui::WM_MOVE);
    struct Pair {
        CWndShowAmount* toast;
        const wchar_t* label;
    };
    for (const Pair& p :
         {Pair{hall.moneyToast(), L"label_min_user_money"}, Pair{hall.valueToast(), L"label_min_prop_money"},
          Pair{hall.minuteToast(), L"label_min_sfot_money"}}) {
        const ui::Rect label = find(p.label)->GetPos();
        // Each toast's top-left corner is 20 pixels above its label's top-left corner, in screen
        // coordinates. Its width is the label's width and its height is kToastHeight.
        const ui::Point corner = hall.ClientToScreen({label.left, label.top - 20});
        EXPECT_EQ(p.toast->GetWindowRect(),
                  (ui::Rect{corner.x, corner.y, corner.x + label.GetWidth(), corner.y + CWndHall::kToastHeight}))
            << win::WideToUtf8(p.label);
        // Placing the toasts does not show them.
        EXPECT_FALSE(p.toast->IsWindowVisible());
    }
}

// The room bar's balances at their largest: whole, with their separators,
// drawn smaller than the bar's other texts rather than cut.
TEST_F(HallWindow, TheRoomBarShowsTheLargestBalancesWhole) {
    showRoomPage();
    Json::Value reply;
    reply["serviceCode"] = 0;
    // Sets the three balances to the largest signed 64-bit value.
    for (const char* member : {"usermoney", "propmoney", "valuemoney"})
        reply[member] = Json::Int64{9223372036854775807};
    // The reply is captured by value, so the handler keeps its own copy after this scope ends. It
    // answers every wealth request for the rest of the test.
    web.setHandler("_msg_user_wealth_req", [reply](const Json::Value&) -> std::optional<Json::Value> { return reply; });
    // Asks the service for the balances, which the handler above now answers.
    hall.refreshWealth();
    hall.GetPaintManager().UpdateLayout();
    for (const wchar_t* name : {L"label_min_user_money", L"label_min_prop_money", L"label_min_sfot_money"}) {
        const std::wstring shown = find(name)->GetText();
        EXPECT_NE(shown.find(L"9,223,372,036,854,775,807"), std::wstring::npos) << win::WideToUtf8(shown);
    }
    // rfind with a start of 0 tests for the prefix. No control whose name starts with label_min_
    // may be among the cut ones.
    for (const std::string& cut : uitest::Cuts(hall)) EXPECT_EQ(cut.rfind("label_min_", 0), std::string::npos) << cut;
}

TEST_F(HallWindow, TheTrayTipNamesTheAccountAndTheNickName) {
    // The tip has three CRLF-separated lines, with a full-width space between the account and the
    // nickname.
    EXPECT_EQ(CWndHall::trayTipFor(10001, L"小明"),
              L"Corvina-直播系统\r\n帐号:10001　昵称:小明\r\n会话消息:任务栏闪动");
    // The icon set up on the live hall carries the same tip, built from the demo user's id and
    // name.
    hall.setupTrayIcon();
    EXPECT_EQ(hall.trayTip(), CWndHall::trayTipFor(10001, L"小明"));
}

TEST_F(HallWindow, ARightClickOnTheTrayIconOpensItsMenuAboveThePointer) {
    pointAt({400, 300});
    // A left button up opens no menu.
    hall.SendMessage(WM_TRAY_NOTIFY, _tagTrayIcon::kIconId, _tagTrayIcon::kLeftButtonUp);
    EXPECT_EQ(ui::CMenuWnd::GetActiveMenu(), nullptr);
    hall.SendMessage(WM_TRAY_NOTIFY, _tagTrayIcon::kIconId, _tagTrayIcon::kRightButtonUp);
    ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    for (const wchar_t* item :
         {L"menu_show_win", L"menu_hidden_win", L"menu_user_setting", L"menu_about_we", L"menu_user_exte"})
        EXPECT_NE(menu->FindMenuItem(item), nullptr) << win::WideToUtf8(item);
    const ui::Point pointer = hall.ClientToScreen({400, 300});
    EXPECT_EQ(menu->GetWindowRect().left, pointer.x);
    // The menu's left edge is at the pointer's x, and its top is 150 pixels above the pointer's y.
    EXPECT_EQ(menu->GetWindowRect().top, pointer.y - 150);
}

TEST_F(HallWindow, TrayMenuCommandsRunWithThePointerAwayFromTheWindow) {
    // The pointer is placed outside the client area, so the menu commands must not depend on where
    // the pointer is.
    pointAt({-40, -40});
    hall.showTrayMenu();
    // Click returns false when the item cannot be clicked, and the ASSERT then ends the test.
    ASSERT_TRUE(uitest::Click(*ui::CMenuWnd::GetActiveMenu(), L"menu_hidden_win"));
    uitest::Pump();
    EXPECT_FALSE(hall.IsWindowVisible());
    hall.showTrayMenu();
    ASSERT_TRUE(uitest::Click(*ui::CMenuWnd::GetActiveMenu(), L"menu_show_win"));
    uitest::Pump();
    EXPECT_TRUE(hall.IsWindowVisible());
}

TEST_F(HallWindow, AMenuClickGoesToTheControlUnderThePointer) {
    const ui::Rect home = find(L"btn_hall_home")->GetPos();
    // The centre of the home button's rectangle. For example, a button from 10 to 30 gives 20.
    pointAt({(home.left + home.right) / 2, (home.top + home.bottom) / 2});
    hall.seen.clear();
    // The message carries no position, so the hall must use the last pointer position set by
    // pointAt.
    hall.SendMessage(ui::WM_MENUCLICK);
    ASSERT_FALSE(hall.seen.empty());
    EXPECT_EQ(hall.seen.back().type, L"menuclick");
    EXPECT_EQ(hall.seen.back().sender, L"btn_hall_home");
}

TEST_F(HallWindow, TheSystemCloseLeavesTheRoomAndEndsTheProgramWithCodeZero) {
    // A room id is set so the close has a room to leave.
    context.getCurrentRoom()->setRoomId(555);
    showRoomPage();
    hall.SendMessage(ui::WM_SYSCOMMAND, ui::SC_CLOSE);
    // The close resets the room id to 0 and leaves the room page.
    EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 0);
    EXPECT_FALSE(hall.isRoomPageShown());
    uitest::Pump();
    // After pumping, the window has no handle left.
    EXPECT_FALSE(hall.GetHWND());
    // The message loop returns the code the close ended the program with, which must be 0.
    EXPECT_EQ(win::RunMessageLoop(), 0);
}

TEST_F(HallWindow, VolumesUpToTwoCountAsSilenceAndAreSaved) {
    CAppConfig& config = *context.m_pConfig;
    // The config saves volumes, so the values found at the start are written back at the end. Only
    // EXPECTs come before that, so the restore always runs.
    const int savedInput = config.loadInputVolume();
    const int savedOutput = config.loadOutputVolume();
    struct Case {
        int slider;
        int saved;
    };
    for (const wchar_t* slider : {L"btn_min_slider_input", L"btn_min_slider_output"}) {
        const bool input = std::wstring(slider) == L"btn_min_slider_input";
        auto* mute = static_cast<ui::COptionUI*>(find(input ? L"btn_min_close_input" : L"btn_min_close_output"));
        // Values 0, 1 and 2 are saved as 0, and 3 and 80 are saved as they are.
        for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 3}, Case{80, 80}}) {
            auto* control = static_cast<ui::CSliderUI*>(find(slider));
            control->SetValue(c.slider);
            // Sent by hand, as when the user moves the slider, because setting the value alone
            // sends no notification.
            hall.GetPaintManager().SendNotify(control, L"valuechanged");
            EXPECT_EQ(input ? config.loadInputVolume() : config.loadOutputVolume(), c.saved)
                << win::WideToUtf8(slider) << " at " << c.slider;
            // The matching mute option is selected exactly when the saved volume is 0.
            EXPECT_EQ(mute->IsSelected(), c.saved == 0) << win::WideToUtf8(slider) << " at " << c.slider;
        }
    }
    config.saveInputVolume(savedInput);
    config.saveOutputVolume(savedOutput);
}

TEST_F(HallWindow, ACountPresetGivesItsNumberUnlessTheCountIsLocked) {
    showRoomPage();
    auto* presets = static_cast<ui::CComboUI*>(find(L"room_combo_min_prop_size"));
    ui::CControlUI* count = find(L"room_edit_min_prop_size");
    struct Case {
        int preset;
        const wchar_t* count;
    };
    // The presets are selected out of order, so each check shows that the selection replaced the
    // count rather than added to it. Index 3 gives 66, 7 gives 1314, 1 gives 10 and 8 gives 9999.
    for (const Case& c : {Case{3, L"66"}, Case{7, L"1314"}, Case{1, L"10"}, Case{8, L"9999"}}) {
        presets->SelectItem(c.preset);
        EXPECT_EQ(count->GetText(), c.count) << "preset " << c.preset;
    }
    auto* lock = static_cast<ui::COptionUI*>(find(L"room_lock_prop"));
    // Locking the count disables the preset list, and unlocking it enables the list again.
    lock->Selected(true);
    EXPECT_FALSE(presets->IsEnabled());
    lock->Selected(false);
    EXPECT_TRUE(presets->IsEnabled());
}

TEST_F(HallWindow, PanelButtonsSwitchTheUserListsAndFoldTheHornPane) {
    showRoomPage();
    auto* lists = static_cast<ui::CTabLayoutUI*>(find(L"btn_user_list"));
    struct Case {
        const wchar_t* button;
        int page;
    };
    // The buttons select pages 1, 2 and 0 of the user lists, in that order.
    for (const Case& c : {Case{L"btn_magr_items", 1}, Case{L"btn_mics_items", 2}, Case{L"btn_user_items", 0}}) {
        hall.GetPaintManager().SendNotify(find(c.button), L"click");
        EXPECT_EQ(lists->GetCurSel(), c.page) << win::WideToUtf8(c.button);
    }
    ui::CControlUI* hornBox = find(L"ie_min_horn_chat")->GetParent();
    // Each click toggles the horn pane's box, first folding it to 1 pixel and then restoring it to
    // 160.
    for (int height : {1, 160}) {
        hall.GetPaintManager().SendNotify(find(L"show_min_horn_chat"), L"click");
        hall.GetPaintManager().UpdateLayout();
        EXPECT_EQ(hornBox->GetHeight(), height);
    }
    // The search label is shown by one button and hidden by another.
    hall.GetPaintManager().SendNotify(find(L"btn_show_search"), L"click");
    EXPECT_TRUE(find(L"label_show_search")->IsOwnVisible());
    hall.GetPaintManager().SendNotify(find(L"btn_close_search"), L"click");
    EXPECT_FALSE(find(L"label_show_search")->IsOwnVisible());
}

// The installation's emoticon 1 is the picture that goes in.
TEST_F(HallWindow, APickedEmoticonGoesIntoTheChatInput) {
    ASSERT_TRUE(std::filesystem::exists(win::WideToUtf8(context.m_pRoute->getEmotionPath() + L"1.gif")));
    // The encoder finds emoticons in the catalogue of the configuration it is given.
    context.m_pEncode->setConfig(context.m_pConfig);
    auto* input = static_cast<ui::CRichEditUI*>(find(L"btn_rich_send"));
    // A number with no emoticon behind it inserts nothing, and the input stays empty.
    hall.SendMessage(CWndHall::WM_EMOTION_SELECTED, 999999);
    EXPECT_EQ(input->GetTextLength(), 0);
    // Emoticon 1 inserts exactly one character, which holds the picture.
    hall.SendMessage(CWndHall::WM_EMOTION_SELECTED, 1);
    ASSERT_EQ(input->GetTextLength(), 1);
    ASSERT_NE(input->GetPictureAt(0), nullptr);
}

// What the user sees: the maximise and restore buttons, and a double click
// on the caption band, go through the window's system commands.
TEST_F(HallWindow, TheButtonsAndADoubleClickOnTheCaptionMaximiseAndRestore) {
    // True when, on both pages, each maximise button is visible exactly when the window is not
    // maximised and each restore button exactly when it is.
    auto shows = [this](bool maximized) {
        return find(L"btn_hall_maximize")->IsOwnVisible() == !maximized &&
               find(L"btn_hall_restore")->IsOwnVisible() == maximized &&
               find(L"btn_room_maximize")->IsOwnVisible() == !maximized &&
               find(L"btn_room_restore")->IsOwnVisible() == maximized;
    };
    // Sends at the control's centre the down, up, double-click and up messages that a real double
    // click produces.
    auto doubleClick = [this](const wchar_t* name) {
        const ui::Rect rc = find(name)->GetPos();
        const ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        hall.SendMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
        hall.SendMessage(ui::WM_LBUTTONUP, 0, at);
        hall.SendMessage(ui::WM_LBUTTONDBLCLK, ui::MK_LBUTTON, at);
        hall.SendMessage(ui::WM_LBUTTONUP, 0, at);
    };
    ASSERT_TRUE(uitest::Click(hall, L"btn_hall_maximize"));
    EXPECT_TRUE(hall.IsZoomed());
    EXPECT_TRUE(shows(true));
    // The layout is updated after every change, so the caption's position is current before the
    // next click reads it.
    hall.GetPaintManager().UpdateLayout();
    ASSERT_TRUE(uitest::Click(hall, L"btn_hall_restore"));
    EXPECT_FALSE(hall.IsZoomed());
    EXPECT_TRUE(shows(false));
    hall.GetPaintManager().UpdateLayout();
    doubleClick(L"windwsName");
    EXPECT_TRUE(hall.IsZoomed());
    EXPECT_TRUE(shows(true));
    hall.GetPaintManager().UpdateLayout();
    doubleClick(L"windwsName");
    EXPECT_FALSE(hall.IsZoomed());
    EXPECT_TRUE(shows(false));
}

TEST_F(HallWindow, TheButtonsFollowAMaximisedStateTheWindowManagerChanged) {
    const ui::Rect rc = hall.GetClientRect();
    // The maximised state arrives as a plain WM_SIZE, as when the window manager changes it, with
    // no system command from the hall.
    hall.SendMessage(ui::WM_SIZE, ui::SIZE_MAXIMIZED, ui::MAKELPARAM(rc.GetWidth(), rc.GetHeight()));
    EXPECT_FALSE(find(L"btn_hall_maximize")->IsOwnVisible());
    EXPECT_TRUE(find(L"btn_room_restore")->IsOwnVisible());
    hall.SendMessage(ui::WM_SIZE, ui::SIZE_RESTORED, ui::MAKELPARAM(rc.GetWidth(), rc.GetHeight()));
    EXPECT_TRUE(find(L"btn_room_maximize")->IsOwnVisible());
    EXPECT_FALSE(find(L"btn_hall_restore")->IsOwnVisible());
}

TEST_F(HallWindow, OnlyARightButtonUpOnItsTrayIconOpensTheTrayMenu) {
    struct Case {
        ui::WPARAM icon;
        ui::LPARAM mouse;
        bool menu;
    };
    // Only a right button up on icon kIconId opens the menu. A left up, a double click, a right
    // down, and a right up on another icon id do not.
    const Case cases[] = {
        {_tagTrayIcon::kIconId, _tagTrayIcon::kRightButtonUp, true},
        {_tagTrayIcon::kIconId, _tagTrayIcon::kLeftButtonUp, false},
        {_tagTrayIcon::kIconId, _tagTrayIcon::kLeftButtonDoubleClick, false},
        {_tagTrayIcon::kIconId, ui::WM_RBUTTONDOWN, false},
        {2, _tagTrayIcon::kRightButtonUp, false},
    };
    pointAt({400, 300});
    for (const Case& c : cases) {
        // Menus are closed and pumped away before each case, so a menu from the previous case
        // cannot count.
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
        hall.SendMessage(WM_TRAY_NOTIFY, c.icon, c.mouse);
        EXPECT_EQ(ui::CMenuWnd::GetActiveMenu() != nullptr, c.menu) << "icon " << c.icon << " mouse " << c.mouse;
    }
}

// A hidden hall comes back through the tray icon's menu.
TEST_F(HallWindow, TheTrayMenuBringsBackAHiddenHall) {
    // Hides the hall without going through the tray menu.
    hall.ShowWindow(false, false);
    hall.SendMessage(WM_TRAY_NOTIFY, _tagTrayIcon::kIconId, _tagTrayIcon::kLeftButtonUp);
    EXPECT_FALSE(hall.IsWindowVisible()) << "a left click does nothing";
    // Posted, unlike the other tray messages, so it goes through the queue, and the pump delivers
    // it.
    hall.PostMessage(WM_TRAY_NOTIFY, _tagTrayIcon::kIconId, _tagTrayIcon::kRightButtonUp);
    uitest::Pump();
    ASSERT_NE(ui::CMenuWnd::GetActiveMenu(), nullptr);
    ASSERT_TRUE(uitest::Click(*ui::CMenuWnd::GetActiveMenu(), L"menu_show_win"));
    uitest::Pump();
    EXPECT_TRUE(hall.IsWindowVisible());
}

TEST_F(HallWindow, MaximizingSwapsTheMaximizeAndRestoreButtons) {
    // The maximise comes through the system command, and the restore buttons take the maximise
    // buttons' place.
    hall.SendMessage(ui::WM_SYSCOMMAND, ui::SC_MAXIMIZE);
    EXPECT_FALSE(find(L"btn_hall_maximize")->IsOwnVisible());
    EXPECT_TRUE(find(L"btn_room_restore")->IsOwnVisible());
    hall.SendMessage(ui::WM_SYSCOMMAND, ui::SC_RESTORE);
    EXPECT_TRUE(find(L"btn_room_maximize")->IsOwnVisible());
    EXPECT_FALSE(find(L"btn_hall_restore")->IsOwnVisible());
}

}  // namespace
