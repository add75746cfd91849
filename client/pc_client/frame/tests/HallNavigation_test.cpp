// The hall's navigation and buttons against the local web service: the
// start page, categories, search, favourites, the room menu, the wealth
// labels, the web pages, and the whole click table walked with a hall and a
// popup manager that record what they are asked to do.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "WebService.h"
#include "controls/ClientKit.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "frame/tests/InstallRoot.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/ContextHost.h"
#include "frame/HallActionHost.h"
#include "frame/HallNames.h"
#include "frame/RoomActions.h"
#include "frame/WndHall.h"
#include "frame/WndRoomList.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

using webservice::ScriptedReply;
using webservice::WebReplies;

using Calls = std::vector<std::wstring>;

// Records each popup the hall asks for, with its arguments where it has any. The methods that
// return a value report 0, so no real dialog opens during the click table.
class NavigationRecordingPopups : public CAppPopupMgr {
public:
    explicit NavigationRecordingPopups(Calls& calls) : m_calls(calls) {}
    void showExitApp(win::HWND) override { m_calls.push_back(L"showExitApp"); }
    int showRoomList(win::HWND) override {
        m_calls.push_back(L"showRoomList");
        return 0;
    }
    void openWebPage() override { m_calls.push_back(L"openWebPage"); }
    void showSkinManager(win::HWND) override { m_calls.push_back(L"showSkinManager"); }
    void showCarMall(win::HWND) override { m_calls.push_back(L"showCarMall"); }
    void showUserAccount(win::HWND) override { m_calls.push_back(L"showUserAccount"); }
    void showPersonal(win::HWND, int page) override { m_calls.push_back(L"showPersonal:" + std::to_wstring(page)); }
    void showPrivateMics(win::HWND) override { m_calls.push_back(L"showPrivateMics"); }
    void showGameRotary() override { m_calls.push_back(L"showGameRotary"); }
    void showUserPay(win::HWND, int a, std::int64_t b) override {
        m_calls.push_back(L"showUserPay:" + std::to_wstring(a) + L":" + std::to_wstring(b));
    }
    void chooseColor(win::HWND, const ui::Rect&) override { m_calls.push_back(L"chooseColor"); }
    void showEmotion(win::HWND, const ui::Rect&) override { m_calls.push_back(L"showEmotion"); }
    void showShortcut(win::HWND, const ui::Rect&) override { m_calls.push_back(L"showShortcut"); }
    void showSendHorn(win::HWND) override { m_calls.push_back(L"showSendHorn"); }
    void showMass(win::HWND) override { m_calls.push_back(L"showMass"); }
    void showRecord(win::HWND) override { m_calls.push_back(L"showRecord"); }
    void showDetail(win::HWND) override { m_calls.push_back(L"showDetail"); }
    void showMoreProp(win::HWND, int userId, bool show) override {
        m_calls.push_back(L"showMoreProp:" + std::to_wstring(userId) + L":" + std::to_wstring(show));
    }
    void showAutoProp(win::HWND) override { m_calls.push_back(L"showAutoProp"); }
    void showRedPager(win::HWND, int page, int id) override {
        m_calls.push_back(L"showRedPager:" + std::to_wstring(page) + L":" + std::to_wstring(id));
    }
    void showSettingsAudio(win::HWND) override { m_calls.push_back(L"showSettingsAudio"); }
    void showExchange(win::HWND) override { m_calls.push_back(L"showExchange"); }
    void showRoomBroad(win::HWND, const std::wstring& text) override { m_calls.push_back(L"showRoomBroad:" + text); }
    void showSettingsRoom(win::HWND) override { m_calls.push_back(L"showSettingsRoom"); }

private:
    Calls& m_calls;
};

// A real hall whose room entry, system commands, chat, gift, mic and list actions only record
// their arguments. Its chat target is fixed at 20002, and the id of a list row is read from the
// row's tag.
class NavigationRecordingHall : public CWndHall {
public:
    NavigationRecordingHall(CAppContext& context, Calls& calls) : CWndHall(context), m_calls(calls) {}
    void enterRoom(int roomId, bool hidden) override {
        m_calls.push_back(L"enterRoom:" + std::to_wstring(roomId) + L":" + std::to_wstring(hidden));
    }
    // Records the system command number the button sends and marks it handled, so the test window
    // is never actually maximised, restored or minimised.
    ui::LRESULT OnSysCommand(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override {
        m_calls.push_back(L"syscommand:" + std::to_wstring(wParam));
        bHandled = true;
        (void)uMsg, (void)lParam;
        return 0;
    }

protected:
    void changeFontEffect(const std::wstring& button) override { m_calls.push_back(L"changeFontEffect:" + button); }
    void showFunctionMenu(ui::CControlUI*) override { m_calls.push_back(L"showFunctionMenu"); }
    void copyRoomInfo() override { m_calls.push_back(L"copyRoomInfo"); }
    void showUserAttrMenu(ui::CControlUI*) override { m_calls.push_back(L"showUserAttrMenu"); }
    void sendChat() override { m_calls.push_back(L"sendChat"); }
    void sendDice() override { m_calls.push_back(L"sendDice"); }
    void sendFlower() override { m_calls.push_back(L"sendFlower"); }
    void sendGiftChecked(int id, bool rucksack, bool secret) override {
        m_calls.push_back(L"sendGiftChecked:" + std::to_wstring(id) + L":" + std::to_wstring(rucksack) + L":" +
                          std::to_wstring(secret));
    }
    void showGiftStateMenu(ui::TNotifyUI&) override { m_calls.push_back(L"showGiftStateMenu"); }
    void showUserMenu(int id) override { m_calls.push_back(L"showUserMenu:" + std::to_wstring(id)); }
    void addChatTarget(int id) override { m_calls.push_back(L"addChatTarget:" + std::to_wstring(id)); }
    void addGiftTarget(int id) override { m_calls.push_back(L"addGiftTarget:" + std::to_wstring(id)); }
    // A fixed chat target, which shows up in the more-props row as showMoreProp:20002:1.
    int chatTargetUserId() const override { return 20002; }
    void applyMicQueue(int type, bool action, int target) override {
        m_calls.push_back(L"applyMicQueue:" + std::to_wstring(type) + L":" + std::to_wstring(action) + L":" +
                          std::to_wstring(target));
    }
    void selectUserInList(int id, int page) override {
        m_calls.push_back(L"selectUserInList:" + std::to_wstring(id) + L":" + std::to_wstring(page));
    }
    void searchUserList(const std::wstring& text, int page) override {
        m_calls.push_back(L"searchUserList:" + text + L":" + std::to_wstring(page));
    }
    // List rows in these tests carry their user id in the tag, so a row built with SetTag(10001)
    // stands for user 10001.
    int userOfRow(ui::CControlUI* row) const override { return static_cast<int>(row->GetTag()); }
    void showMessage(const std::wstring& text) override { m_calls.push_back(L"message:" + text); }
    // Records the address it is given rather than passing it on, so the tests can compare the
    // encoded query text.
    void openAddress(const std::wstring& url) override { m_calls.push_back(L"open:" + url); }

private:
    Calls& m_calls;
};

class HallNavigation : public ::testing::Test {
protected:
    // Gives the suite its own XDG_DATA_HOME under the test temp dir and selects offscreen windows
    // before the client kit starts.
    static void SetUpTestSuite() {
        ::setenv("XDG_DATA_HOME", (std::string(::testing::TempDir()) + "hall-nav-data").c_str(), 1);
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        ui::ClientKit::setUp(Wide(InstallRoot()) + L"Bin/corvina_client");
    }

    // The web service starts before the configuration takes its URL. The password "a&b c" checks
    // query encoding, and the top and hall addresses are fixed so the expected links can be
    // written out in full. calls and the web requests are cleared after the hall is created, so
    // only what a test itself does is counted.
    void SetUp() override {
        ASSERT_FALSE(InstallRoot().empty()) << "CORVINA_ROOT names the built installation";
        web.start();
        context.init(Wide(InstallRoot()));
        context.m_pConfig->loadLimitsXml();
        context.m_pConfig->setAppUrl(Wide(web.url()));
        context.m_pConfig->setAppDown(L"");
        context.m_pConfig->setAppTopUrl(L"http://127.0.0.1/top");
        context.m_pConfig->setAppHallUrl(L"http://127.0.0.1/hall");
        user = context.getCurrentUser();
        user->setUserId(10001);
        user->setUserLevel(5);
        user->setUserToken(L"demo-token");
        user->setUserPass(L"a&b c");
        user->setLoginType(0);
        context.m_pSendMsg = &sendMsg;
        context.m_pPopupMgr = &popups;
        ASSERT_TRUE(hall.Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0));
        hall.ShowWindow(true);
        uitest::Pump();
        calls.clear();
        web.clearRequests();
    }

    // Closes menus and clears the recorder pointers before stopping the web service.
    void TearDown() override {
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
        context.m_pSendMsg = nullptr;
        context.m_pPopupMgr = nullptr;
        web.stop();
    }

    // Looks a control up by name on the hall, and findIn looks by name inside the named view only.
    ui::CControlUI* find(const wchar_t* name) { return hall.GetPaintManager().FindControl(name); }
    ui::CControlUI* findIn(const wchar_t* view, const std::wstring& name) {
        return hall.GetPaintManager().FindSubControlByName(find(view), name);
    }
    // The page of the child tab layout: 0 is the start page and 1 is the cards page, as the tests
    // below expect.
    int childPage() { return static_cast<ui::CTabLayoutUI*>(find(L"btn_tab_child"))->GetCurSel(); }
    std::vector<std::string> requestTypes() {
        std::vector<std::string> types;
        for (const webservice::WebRequest& request : web.requests()) types.push_back(request.type);
        return types;
    }
    // Hands a made-up notification straight to the hall's Notify. The sender therefore need not be
    // on the window, and no click has to be delivered.
    void notify(ui::CControlUI* sender, const wchar_t* type) {
        ui::TNotifyUI msg;
        msg.sType = type;
        msg.pSender = sender;
        hall.Notify(msg);
    }
    // Makes the web service answer the given request type with the parsed demo JSON as its data,
    // until the scripts are cleared.
    void script(const std::string& type, const std::string& json) {
        web.script(type, ScriptedReply::withData(WebReplies::parseDemo(json)));
    }

    webservice::WebService web{webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0}};
    CAppContext context;
    CContextHost host{context};
    CAppSendMsg sendMsg{host, host};
    Calls calls;
    NavigationRecordingPopups popups{calls};
    NavigationRecordingHall hall{context, calls};
    std::shared_ptr<CUserObj> user;
};

// Two rooms, the second one without a picture.
const char* kRooms = R"({"serviceCode": 0, "items": [
    {"roomid": 8001, "usernumber": 29, "roomname": "欢乐大厅", "roomimage": "room_8001.png"},
    {"roomid": 8002, "usernumber": 30, "roomname": "私密包厢", "roomimage": ""}]})";

// The start page sends exactly two requests in this order. The online count of 128 and the single
// banner come from the demo replies, and showing the page again replaces the banners rather than
// adding to them.
TEST_F(HallNavigation, TheStartPageShowsTreeBannerAndRoomsAndTheCountOnline) {
    hall.showHallHome();
    EXPECT_EQ(requestTypes(), (std::vector<std::string>{"_msg_hall_nav_req", "_msg_parent_nav_items_req"}));
    EXPECT_NE(find(L"label_hall_people")->GetText().find(L"128"), std::wstring::npos);
    EXPECT_NE(findIn(L"view_items_tree", L"nav_parent_1"), nullptr);
    EXPECT_NE(findIn(L"view_items_parent", L"btn_join_room_10001"), nullptr);
    auto* swiper = static_cast<ui::CContainerUI*>(find(L"hallSwiper")->GetInterface(L"IContainer"));
    EXPECT_EQ(swiper->GetCount(), 1);
    EXPECT_EQ(childPage(), 0);
    hall.showHallHome();
    EXPECT_EQ(swiper->GetCount(), 1) << "banners of the earlier start page are replaced";
}

// A click on tree entry 11 sends one request with id 11 and type 2, then switches to the cards
// page.
TEST_F(HallNavigation, EntriesOfTheTreeShowTheirRoomsAsCards) {
    hall.showHallHome();
    script("_msg_child_nav_items_req", kRooms);
    web.clearRequests();
    ui::CControlUI* child = findIn(L"view_items_tree", L"nav_child_11");
    ASSERT_NE(child, nullptr);
    notify(child, L"click");
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests()[0].data["id"].asInt(), 11);
    EXPECT_EQ(web.requests()[0].data["type"].asInt(), 2);
    EXPECT_EQ(childPage(), 1);
    ui::CControlUI* card = findIn(L"view_items_child", L"btn_join_room_8001");
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->IsContextMenuUsed()) << "category 11 keeps neither favourites nor visits";

    // The cards remember the category in their user data. Category 2 gives them a context menu and
    // category 3 does not, and nor does 11 above.
    hall.showChildNav(2, 2);
    EXPECT_TRUE(findIn(L"view_items_child", L"btn_join_room_8001")->IsContextMenuUsed());
    EXPECT_EQ(findIn(L"view_items_child", L"btn_join_room_8001")->GetUserData(), L"2");
    hall.showChildNav(3, 2);
    EXPECT_FALSE(findIn(L"view_items_child", L"btn_join_room_8001")->IsContextMenuUsed());
    EXPECT_EQ(findIn(L"view_items_child", L"btn_join_room_8001")->GetUserData(), L"3");

    // The parent entry asks with type 1, and even an empty reply switches to the cards page.
    script("_msg_parent_nav_items_req", R"({"serviceCode": 0, "swiper": [], "items": []})");
    ui::CControlUI* parent = findIn(L"view_items_tree", L"nav_parent_1");
    static_cast<ui::CTabLayoutUI*>(find(L"btn_tab_child"))->SelectItem(0);
    notify(parent, L"click");
    EXPECT_EQ(web.requests().back().type, "_msg_parent_nav_items_req");
    EXPECT_EQ(web.requests().back().data["type"].asInt(), 1);
    EXPECT_EQ(childPage(), 1) << "type 1 shows the cards page";
}

// A list without rooms says why in place of an empty page; a list with
// rooms shows its cards again.
TEST_F(HallNavigation, AListWithoutRoomsSaysSoInPlaceOfTheCards) {
    // A single item with room id 0 counts as no rooms at all.
    const char* kNone = R"({"serviceCode": 0, "items": [{"roomid": 0, "roomname": "x"}]})";
    struct Case {
        std::function<void()> show;
        const wchar_t* hint;
    };
    auto* edit = static_cast<ui::CEditUI*>(find(L"btn_edit_room"));
    // Each source of cards has its own hint: favourites (1), visits (2), another category (11),
    // and a search that found nothing.
    const Case cases[] = {
        {[&] { hall.showChildNav(1, 2); }, CWndHall::kNoFavouritesHint},
        {[&] { hall.showChildNav(2, 2); }, CWndHall::kNoVisitsHint},
        {[&] { hall.showChildNav(11, 2); }, CWndHall::kNoRoomsHint},
        {[&] {
             edit->SetText(L"没有这个房间");
             notify(find(L"btn_search"), L"click");
         },
         CWndHall::kNoMatchHint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(win::WideToUtf8(c.hint));
        // Both replies are scripted before each case because the search case asks a different
        // request type. Showing kRooms for 11 afterwards must bring the cards back and hide the
        // hint.
        script("_msg_child_nav_items_req", kNone);
        script("_msg_search_room_req", kNone);
        c.show();
        EXPECT_EQ(childPage(), 1);
        EXPECT_TRUE(find(L"show_rooms_hint")->IsVisible());
        EXPECT_FALSE(find(L"view_items_child")->IsVisible());
        EXPECT_EQ(find(L"label_rooms_hint")->GetText(), c.hint);
        script("_msg_child_nav_items_req", kRooms);
        hall.showChildNav(11, 2);
        EXPECT_FALSE(find(L"show_rooms_hint")->IsVisible());
        EXPECT_TRUE(find(L"view_items_child")->IsVisible());
    }
}

// A nonzero service code and a body that is not JSON both leave the start page showing.
TEST_F(HallNavigation, NoReplyLeavesThePageAsItWas) {
    hall.showHallHome();
    web.script("_msg_child_nav_items_req", ScriptedReply::withServiceCode(1));
    hall.showChildNav(11, 2);
    EXPECT_EQ(childPage(), 0);
    web.script("_msg_child_nav_items_req", ScriptedReply::withBody("not json"));
    hall.showChildNav(11, 2);
    EXPECT_EQ(childPage(), 0);
}

// A start page the web service does not give leaves a word where the count
// of users online would stand, not a count of 0; the next good start page
// replaces it.
TEST_F(HallNavigation, AStartPageThatDoesNotComeSaysSo) {
    // Each of the two start-page requests is made to fail twice, once by a bad body and once by a
    // nonzero code. After clearScripts the demo replies return, and the count of 128 comes back.
    for (const char* failing : {"_msg_hall_nav_req", "_msg_parent_nav_items_req"}) {
        web.script(failing, ScriptedReply::withBody("not json"));
        hall.showHallHome();
        EXPECT_EQ(find(L"label_hall_people")->GetText(), CWndHall::kHallNotLoaded) << failing;
        web.script(failing, ScriptedReply::withServiceCode(1));
        hall.showHallHome();
        EXPECT_EQ(find(L"label_hall_people")->GetText(), CWndHall::kHallNotLoaded) << failing;
        web.clearScripts();
        hall.showHallHome();
        EXPECT_NE(find(L"label_hall_people")->GetText().find(L"128"), std::wstring::npos) << failing;
    }
}

// An empty search sends nothing. Return in the edit box sends the same search as the button, and
// the left search box sends one of its own, giving three requests in all.
TEST_F(HallNavigation, SearchesSendTheTextAndReturnSearchesToo) {
    auto* edit = static_cast<ui::CEditUI*>(find(L"btn_edit_room"));
    edit->SetText(L"");
    notify(find(L"btn_search"), L"click");
    EXPECT_TRUE(web.requests().empty()) << "an empty search sends nothing";
    edit->SetText(L"欢乐");
    notify(find(L"btn_search"), L"click");
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests()[0].type, "_msg_search_room_req");
    EXPECT_EQ(childPage(), 1);
    notify(edit, L"return");
    EXPECT_EQ(web.requests().size(), 2u);
    static_cast<ui::CEditUI*>(find(L"btn_edit_room_left"))->SetText(L"8001");
    notify(find(L"btn_search_left"), L"click");
    EXPECT_EQ(web.requests().size(), 3u);
}

// The demo reply accepts the first collection and the scripted code 1 refuses the second. Room 0
// records no message, so exactly two messages are expected.
TEST_F(HallNavigation, CollectingTwiceTellsBothOutcomes) {
    hall.collectRoom(8001);
    web.script("_msg_collect_room_req", ScriptedReply::withServiceCode(1));
    hall.collectRoom(8001);
    hall.collectRoom(0);
    EXPECT_EQ(calls, (Calls{L"message:(8001)房间收藏成功", L"message:对不起,您已经收藏过该房间了"}));
}

// Favourites are category 1, so the 8002 card's menu allows deleting but not collecting, and the
// card's tag holds its room id.
TEST_F(HallNavigation, TheRoomMenuActsOnItsCardAndDeletingAFavouriteReloadsThem) {
    script("_msg_child_nav_items_req", kRooms);
    hall.showChildNav(1, 1);
    ui::CControlUI* card = findIn(L"view_items_child", L"btn_join_room_8002");
    ASSERT_NE(card, nullptr);
    notify(card, L"menu");
    ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    auto enabled = [&](const wchar_t* item) { return menu->GetPaintManager().FindControl(item)->IsEnabled(); };
    EXPECT_TRUE(enabled(L"MenuJionRoom"));
    EXPECT_FALSE(enabled(L"MenuCollect")) << "a favourite is not collected again";
    EXPECT_TRUE(enabled(L"MenuDeletRoom"));
    EXPECT_FALSE(enabled(L"MenuEmptyRoom"));
    EXPECT_EQ(card->GetTag(), 8002u);

    web.clearRequests();
    // The pointer lies over another control when the item is clicked.
    const ui::Rect home = find(L"btn_hall_home")->GetPos();
    hall.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM((home.left + home.right) / 2, (home.top + home.bottom) / 2));
    ASSERT_TRUE(uitest::Click(*menu, L"MenuDeletRoom"));
    uitest::Pump();
    std::vector<webservice::WebRequest> sent = web.requests();
    // Deleting sends the delete request with status true and then reloads category 1 with type 1,
    // in that order.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, "_msg_delete_log_room_req");
    EXPECT_EQ(sent[0].data["roomid"].asInt(), 8002);
    EXPECT_TRUE(sent[0].data["status"].asBool());
    EXPECT_EQ(sent[1].type, "_msg_child_nav_items_req");
    EXPECT_EQ(sent[1].data["id"].asInt(), 1);
    EXPECT_EQ(sent[1].data["type"].asInt(), 1);

    // Visits are category 2, where the same menu allows collecting and not deleting, and its join
    // item enters 8001 in the open.
    hall.showChildNav(2, 2);
    notify(findIn(L"view_items_child", L"btn_join_room_8001"), L"menu");
    menu = ui::CMenuWnd::GetActiveMenu();
    EXPECT_TRUE(enabled(L"MenuCollect"));
    EXPECT_FALSE(enabled(L"MenuDeletRoom"));
    ASSERT_TRUE(uitest::Click(*menu, L"MenuJionRoom"));
    uitest::Pump();
    EXPECT_EQ(calls.back(), L"enterRoom:8001:0");
}

// The labels put the configured names in front of the balances and group thousands with commas:
// 100000 shows as "100,000", 3200 as "3,200", and 880 stays "880". The same values are written to
// the current user.
TEST_F(HallNavigation, TheWealthRefreshFillsTheLabelsAndTheUserAsEveryUpdateDoes) {
    context.m_pConfig->setAppMoney(L"金币");
    context.m_pConfig->setAppMinute(L"积分");
    context.m_pConfig->setAppValue(L"魅力值");
    context.getCurrentRoom()->setRoomId(8001);
    notify(find(L"btn_user_money"), L"click");
    EXPECT_EQ(web.requests().back().data["roomid"].asInt(), 8001);
    EXPECT_EQ(find(L"label_min_user_money")->GetText(), L"金币100,000");
    EXPECT_EQ(find(L"label_min_sfot_money")->GetText(), L"积分3,200");
    EXPECT_EQ(find(L"label_min_prop_money")->GetText(), L"魅力值880");
    EXPECT_EQ(user->getUserMoney(), 100000);
    EXPECT_EQ(user->getUserMinute(), 3200);
    EXPECT_EQ(user->getUserValue(), 880);

    // A reply that carries only usermoney changes only that label. The points label keeps "3,200".
    script("_msg_user_wealth_req", R"({"serviceCode": 0, "usermoney": 5})");
    hall.refreshWealth();
    EXPECT_EQ(find(L"label_min_user_money")->GetText(), L"金币5");
    EXPECT_EQ(find(L"label_min_sfot_money")->GetText(), L"积分3,200") << "a balance not sent is kept";

    // The room's periodic refresh writes the same text.
    user->setUserMinute(1770);
    CHallActionHost host(&hall, context);
    RefreshSelfWealth(host, find(L"label_min_sfot_money"), find(L"label_min_user_money"),
                      find(L"label_min_prop_money"));
    EXPECT_EQ(find(L"label_min_sfot_money")->GetText(), L"积分1,770");
}

// A room item with user data "0" enters nothing. A click on the user's own row (10001) adds him as
// both chat and gift target, and activating it opens his personal page. Activating row 20002
// records nothing, so exactly six calls are expected.
TEST_F(HallNavigation, ListEventsGoToTheirActions) {
    ui::CListContainerElementUI room;
    room.SetName(L"view_items_room");
    room.SetUserData(L"8003");
    notify(&room, L"itemclick");
    room.SetUserData(L"0");
    notify(&room, L"itemclick");
    ui::CListContainerElementUI row;
    row.SetName(L"view_user_list");
    row.SetTag(10001);
    notify(&row, L"itemclick");
    notify(&row, L"itemactivate");
    notify(&row, L"menu");
    row.SetTag(20002);
    notify(&row, L"itemactivate");
    ui::CEditUI search;
    search.SetName(L"edit_user_search");
    search.SetText(L"xm");
    notify(&search, L"textchanged");
    EXPECT_EQ(calls, (Calls{L"enterRoom:8003:0", L"addChatTarget:10001", L"addGiftTarget:10001", L"showPersonal:0",
                            L"showUserMenu:10001", L"searchUserList:xm:0"}));
}

TEST_F(HallNavigation, TheClickTableWalkedRowByRow) {
    context.getCurrentRoom()->setRoomId(8001);
    // A host group that the permission table does not know makes the three managed buttons show
    // the refusal.
    user->setUserHost(9999);  // a group the permission table does not know
    // tag and userData are copied onto a fresh button for each row. The join and hide buttons read
    // the room from the tag, and the prop buttons read a flag from the user data.
    struct Row {
        const wchar_t* name;
        Calls expected;
        uintptr_t tag = 0;
        const wchar_t* userData = L"";
    };
    const std::wstring noPermission = L"message:对不起，您的权限不够！";
    // The plain join buttons with tag 0 do nothing. A room number in the name works only when it
    // is a positive number that fits: 0, "12x" and 99999999999 record nothing. Prop ids -4 and -5
    // open the red packet and mass windows. Any other prop id is sent as a gift, and user data "1"
    // sets its second flag. The user link carries the password encoded as a%26b%20c.
    const std::vector<Row> rows = {
        {L"btn_hall_close", {L"showExitApp"}},
        {L"btn_room_close", {L"showExitApp"}},
        {L"btn_hall_maximize", {L"syscommand:61488"}},
        {L"btn_room_restore", {L"syscommand:61728"}},
        {L"btn_hall_minimize", {L"syscommand:61472"}},
        {L"btn_font_bold", {L"changeFontEffect:btn_font_bold"}},
        {L"btn_font_underLine", {L"changeFontEffect:btn_font_underLine"}},
        {L"btn_show_menu", {L"showFunctionMenu"}},
        {L"btn_copy_room", {L"copyRoomInfo"}},
        {L"btn_user_attr", {L"showUserAttrMenu"}},
        {L"btn_send_msg", {L"sendChat"}},
        {L"btn_room_dice", {L"sendDice"}},
        {L"btn_send_flower", {L"sendFlower"}},
        {L"btn_show_skin", {L"showSkinManager"}},
        {L"btn_car_mall", {L"showCarMall"}},
        {L"btn_show_account", {L"showUserAccount"}},
        {L"btn_hall_head", {L"showPersonal:0"}},
        {L"btn_show_setting", {L"showPersonal:0"}},
        {L"btn_room_top", {L"showRoomList"}},
        {L"btn_pri_list", {L"showPrivateMics"}},
        {L"btn_room_geme", {L"showGameRotary"}},
        {L"btn_user_pay", {L"showUserPay:0:0"}},
        {L"btn_live_chat", {L"openWebPage"}},
        {L"btn_font_color", {L"chooseColor"}},
        {L"btn_show_emotion", {L"showEmotion"}},
        {L"btn_send_shortcut", {L"showShortcut"}},
        {L"btn_send_horn", {L"showSendHorn"}},
        {L"btn_mass_prop", {L"showMass"}},
        {L"btn_record_prop", {L"showRecord"}},
        {L"btn_show_detail", {L"showDetail"}},
        {L"btn_more_prop", {L"showMoreProp:20002:1"}},
        {L"btn_auto_prop", {L"showAutoProp"}},
        {L"btn_send_red", {L"showRedPager:0:0"}},
        {L"btn_audio_setting", {L"showSettingsAudio"}},
        {L"btn_exchange", {noPermission}},
        {L"btn_room_broad", {noPermission}},
        {L"btn_show_manage", {noPermission}},
        {L"btn_top_url", {L"open:http://127.0.0.1/top"}},
        {L"btn_user_url", {L"open:http://127.0.0.1/hall?uid=10001&pwd=a%26b%20c"}},
        {L"btn_show_location", {L"selectUserInList:10001:0"}},
        {L"btn_join_room", {L"enterRoom:8004:0"}, 8004},
        {L"btn_hide_room", {L"enterRoom:8004:1"}, 8004},
        {L"btn_join_room", {}, 0},
        {L"btn_join_room_8005", {L"enterRoom:8005:0"}},
        {L"btn_hide_room_8006", {L"enterRoom:8006:1"}},
        {L"btn_join_room_0", {}},
        {L"btn_join_room_12x", {}},
        {L"btn_hide_room_99999999999", {}},
        {L"btn_send_prop_-4", {L"showRedPager:0:0"}},
        {L"btn_send_prop_-5", {L"showMass"}},
        {L"btn_send_prop_7", {L"sendGiftChecked:7:1:0"}, 0, L"1"},
        {L"btn_send_prop_8", {L"sendGiftChecked:8:0:0"}, 0, L"0"},
        {L"btn_lower_mic", {}},
        {L"btn_leave_mic", {L"applyMicQueue:4:1:0"}},
        {L"no_such_button", {}},
    };
    // Every row gets a new button that is not on the window, so only its name, tag and user data
    // decide the action.
    for (const Row& row : rows) {
        SCOPED_TRACE(win::WideToUtf8(row.name));
        ui::CButtonUI button;
        button.SetName(row.name);
        button.SetTag(row.tag);
        button.SetUserData(row.userData);
        calls.clear();
        notify(&button, L"click");
        EXPECT_EQ(calls, row.expected);
    }

    // Host group 201 lets the three managed buttons open their windows. The room broadcast opens
    // with empty text.
    user->setUserHost(201);
    for (const auto& [name, expected] :
         {std::pair{L"btn_exchange", L"showExchange"}, std::pair{L"btn_room_broad", L"showRoomBroad:"},
          std::pair{L"btn_show_manage", L"showSettingsRoom"}}) {
        ui::CButtonUI button;
        button.SetName(name);
        calls.clear();
        notify(&button, L"click");
        EXPECT_EQ(calls, Calls{expected}) << win::WideToUtf8(name);
    }

    // With mic state 2, lowering the mic asks for queue type 2 with action 1. In the table above,
    // the default state recorded nothing for the same button.
    user->setMicStatus(2);
    calls.clear();
    notify(find(L"btn_lower_mic"), L"click");
    EXPECT_EQ(calls, Calls{L"applyMicQueue:2:1:0"});

    // These three buttons reach the web service. The home button sends the two start-page
    // requests, so four requests come in this order.
    web.clearRequests();
    for (const wchar_t* name : {L"btn_hall_home", L"btn_room_collect", L"btn_user_money"}) {
        ui::CButtonUI button;
        button.SetName(name);
        notify(&button, L"click");
    }
    EXPECT_EQ(requestTypes(), (std::vector<std::string>{"_msg_hall_nav_req", "_msg_parent_nav_items_req",
                                                        "_msg_collect_room_req", "_msg_user_wealth_req"}));

    // Selects page 1 of the page tabs before using the search, list and return buttons below.
    static_cast<ui::CTabLayoutUI*>(find(L"btn_tab_pages"))->SelectItem(1);
    notify(find(L"btn_show_search"), L"click");
    EXPECT_TRUE(find(L"label_show_search")->IsVisible());
    notify(find(L"btn_close_search"), L"click");
    EXPECT_FALSE(find(L"label_show_search")->IsVisible());
    notify(find(L"btn_mics_items"), L"click");
    EXPECT_EQ(static_cast<ui::CTabLayoutUI*>(find(L"btn_user_list"))->GetCurSel(), 2);
    notify(find(L"btn_hall_return"), L"click");
    EXPECT_TRUE(find(L"btn_room_return")->IsVisible());
    notify(find(L"btn_room_return"), L"click");
    EXPECT_FALSE(find(L"btn_room_return")->IsVisible());
    notify(find(L"btn_menu_upper"), L"click");
    EXPECT_NE(ui::CMenuWnd::GetActiveMenu(), nullptr);
}

TEST(LiveChatPage, TakesOutTheHallPathOnce) {
    EXPECT_EQ(CAppPopupMgr::liveChatUrl(L"http://h/user/index/hall", 8001),
              L"http://h/user/index/index/live_chat?id=8001");
    EXPECT_EQ(CAppPopupMgr::liveChatUrl(L"http://h/user", 7), L"http://h/user/index/index/live_chat?id=7");
}

// The clock is injected, so the address carries a known rand value. pageUrl keeps only the low 32
// bits of the time: (1 << 32) | 5 gives rand=5.
TEST_F(HallNavigation, TheRoomListAsksForTheRankingOfTheRoomAtItsTime) {
    context.getCurrentRoom()->setRoomId(8001);
    context.m_pConfig->setAppUserUrl(L"http://127.0.0.1/user");
    CWndRoomList list(context, [] { return int64_t{1765600000}; });
    ASSERT_TRUE(list.Create(hall.GetHWND(), L"", ui::WS_POPUPWINDOW | ui::WS_VISIBLE, 0));
    EXPECT_EQ(list.address(), L"http://127.0.0.1/user/roomlist?t=0&r=8001&uid=10001&rand=1765600000");
    EXPECT_EQ(CWndRoomList::pageUrl(L"u", 1, 2, int64_t{1} << 32 | 5), L"u/roomlist?t=0&r=1&uid=2&rand=5");
    list.ShowWindow(true);
    uitest::Pump();
    ui::CControlUI* close = list.GetPaintManager().FindControl(L"btn_close");
    ASSERT_NE(close, nullptr);
    ui::TNotifyUI msg;
    msg.sType = L"click";
    msg.pSender = close;
    // The pair lives on the stack for as long as ShowModal runs. The idle callback delivers the
    // close click once the modal loop is running and removes itself after one call. The close
    // button ends the dialog with 2.
    std::pair<CWndRoomList*, ui::TNotifyUI*> closing{&list, &msg};
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* at = static_cast<std::pair<CWndRoomList*, ui::TNotifyUI*>*>(data);
            at->first->Notify(*at->second);
            return G_SOURCE_REMOVE;
        },
        &closing);
    EXPECT_EQ(list.ShowModal(), 2);
}

}  // namespace

namespace {

// The text is encoded as UTF-8 and every byte outside letters and digits becomes %XX in capitals:
// "&" gives %26, a space %20, "=" %3D, and the one Chinese character three bytes. A string of only
// letters and digits comes back unchanged.
TEST(HallNames, QueryValuesAreEncodedByteByByte) {
    EXPECT_EQ(hallnames::queryValue(L"a&b c=密"), L"a%26b%20c%3D%E5%AF%86");
    EXPECT_EQ(hallnames::queryValue(L"0cc175b9c0f1b6a831c399e269772661"), L"0cc175b9c0f1b6a831c399e269772661");
}

}  // namespace
