// The hall's menu commands walked as one table: each item picked in a real
// menu reaches the operation it names on a hall, popup manager and facade
// that record what they are asked, with the target present or gone and the
// rights given or refused; then the menus' placement, ticks and copies.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "controls/ClientKit.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/ContextHost.h"
#include "frame/WndHall.h"
#include "frame/tests/InstallRoot.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/MenuUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

// Keeps the many recorded call strings short; every number is written in plain decimal.
std::wstring N(int value) { return std::to_wstring(value); }

using Calls = std::vector<std::wstring>;

// Records each popup the hall asks for as "name" or "name:argument" in the shared list and opens
// no window. showAutoReply reports 0.
class MenuRecordingPopups : public CAppPopupMgr {
public:
    explicit MenuRecordingPopups(Calls& calls) : m_calls(calls) {}
    void showPersonal(win::HWND, int page) override { m_calls.push_back(L"showPersonal:" + N(page)); }
    int showAutoReply(win::HWND) override {
        m_calls.push_back(L"showAutoReply");
        return 0;
    }
    void showAddSeal(win::HWND) override { m_calls.push_back(L"showAddSeal"); }
    void showKickedUser(win::HWND, int id) override { m_calls.push_back(L"showKickedUser:" + N(id)); }
    void showForzenUser(win::HWND, int id) override { m_calls.push_back(L"showForzenUser:" + N(id)); }
    void showBlacklist(win::HWND, int id) override { m_calls.push_back(L"showBlacklist:" + N(id)); }
    void showRoomWages(win::HWND) override { m_calls.push_back(L"showRoomWages"); }
    void showRoomReward(win::HWND) override { m_calls.push_back(L"showRoomReward"); }
    void showRoomConsume(win::HWND) override { m_calls.push_back(L"showRoomConsume"); }
    void showRoomBroad(win::HWND, const std::wstring& text) override { m_calls.push_back(L"showRoomBroad:" + text); }
    void showSettingsRoom(win::HWND) override { m_calls.push_back(L"showSettingsRoom"); }

private:
    Calls& m_calls;
};

class MenuRecordingSendMsg : public CAppSendMsg {
public:
    // Passes the same context host as both constructor arguments of the facade. The three ban and
    // online requests are recorded as colon-joined fields and report success without sending
    // anything.
    MenuRecordingSendMsg(CContextHost& host, Calls& calls) : CAppSendMsg(host, host), m_calls(calls) {}
    bool sendAddBanChat(_msg_add_ban_chat_req r) override {
        m_calls.push_back(L"sendAddBanChat:" + N(r.roomid) + L":" + N(r.fromid) + L":" + r.usertoken + L":" +
                          N(r.toid) + L":" + N(r.bantime));
        return true;
    }
    bool sendDelBanChat(_msg_del_ban_chat_req r) override {
        m_calls.push_back(L"sendDelBanChat:" + N(r.roomid) + L":" + N(r.fromid) + L":" + r.usertoken + L":" +
                          N(r.toid));
        return true;
    }
    bool sendUpdateOnline(_msg_update_online_req r) override {
        m_calls.push_back(L"sendUpdateOnline:" + N(r.roomid) + L":" + N(r.userid) + L":" + r.usertoken + L":" +
                          N(r.online));
        return true;
    }

private:
    Calls& m_calls;
};

// A real hall whose chat target is set by the test and whose mic, user-list, manager, message and
// clipboard operations only record their arguments. Menu commands therefore run through the hall's
// own dispatch, and only the final operation is replaced by a recording.
class MenuRecordingHall : public CWndHall {
public:
    MenuRecordingHall(CAppContext& context, Calls& calls) : CWndHall(context), m_calls(calls) {}
    int chatTargetUserId() const override { return target; }
    void forceMicUp(int type, int userId, int position) override {
        m_calls.push_back(L"forceMicUp:" + N(type) + L":" + N(userId) + L":" + N(position));
    }
    void forceMicUpQueued(int type, int action, int userId) override {
        m_calls.push_back(L"forceMicUpQueued:" + N(type) + L":" + N(action) + L":" + N(userId));
    }
    void showUserInfo(win::HWND, int userId) override { m_calls.push_back(L"showUserInfo:" + N(userId)); }
    void enterRoom(int roomId, bool hidden) override {
        m_calls.push_back(L"enterRoom:" + N(roomId) + L":" + N(hidden));
    }
    // Records the request and then lets the base hall open the real menu, so the menu placement
    // tests still get a window.
    void showUserMenu(int userId) override {
        m_calls.push_back(L"showUserMenu:" + N(userId));
        CWndHall::showUserMenu(userId);
    }
    // These three are declared public here so the tests can call them directly. Each one only
    // forwards to the base hall.
    void copyRoomInfo() override { CWndHall::copyRoomInfo(); }
    void showFunctionMenu(ui::CControlUI* button) override { CWndHall::showFunctionMenu(button); }
    void showUserAttrMenu(ui::CControlUI* button) override { CWndHall::showUserAttrMenu(button); }

    // The value chatTargetUserId reports. The tests use 20005 for a user in the room, 20099 for
    // one who is not, and 0 for no target.
    int target = 0;
    // When false, putClipboardText records nothing and reports failure, which lets a test check
    // what copyRoomInfo does when the clipboard refuses.
    bool clipboard = true;

protected:
    void applyMicQueue(int type, bool action, int userId) override {
        m_calls.push_back(L"applyMicQueue:" + N(type) + L":" + N(action) + L":" + N(userId));
    }
    void connectPrivateMic(int userId) override { m_calls.push_back(L"connectPrivateMic:" + N(userId)); }
    void selectUserInList(int userId, int page) override {
        m_calls.push_back(L"selectUserInList:" + N(userId) + L":" + N(page));
    }
    void setRoomManager(int type, bool add, int userId) override {
        m_calls.push_back(L"setRoomManager:" + N(type) + L":" + N(add) + L":" + N(userId));
    }
    void showMessage(const std::wstring& text) override { m_calls.push_back(L"message:" + text); }
    bool putClipboardText(const std::wstring& text) override {
        if (clipboard) m_calls.push_back(L"clipboard:" + text);
        return clipboard;
    }

private:
    Calls& m_calls;
};

// The exact text a refused right must show, matched as the one and only recorded call.
constexpr const wchar_t* kRefused = L"message:对不起，您的权限不够！";

class HallMenus : public ::testing::Test {
protected:
    // Points XDG_DATA_HOME at a directory of its own under the test temp dir. It also selects
    // offscreen windows before the client kit is set up, so no window in the suite needs a
    // display.
    static void SetUpTestSuite() {
        ::setenv("XDG_DATA_HOME", (std::string(::testing::TempDir()) + "hall-menus-data").c_str(), 1);
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        ui::ClientKit::setUp(Wide(InstallRoot()) + L"Bin/corvina_client");
    }

    // Self is 10001 with level 5 and token "tok" in room 8002. The other user, 20005, has markup
    // characters in his name so a copy can be checked as raw text. The recorders are installed
    // before the hall is created, and calls is cleared afterwards so that creating the window
    // counts for nothing.
    void SetUp() override {
        ASSERT_FALSE(InstallRoot().empty()) << "CORVINA_ROOT names the built installation";
        context.init(Wide(InstallRoot()));
        context.m_pConfig->loadLimitsXml();
        self = context.getCurrentUser();
        self->setUserId(10001);
        self->setUserLevel(5);
        self->setUserToken(L"tok");
        room = context.getCurrentRoom();
        room->setRoomId(8002);
        room->setRoomName(L"私密<包厢>");
        room->addUser(10001, self);
        other = std::make_shared<CUserObj>();
        other->setUserId(20005);
        other->setUserName(L"<b>小&五</b>");
        other->setUserLevel(1);
        room->addUser(20005, other);
        context.m_pSendMsg = &sendMsg;
        context.m_pPopupMgr = &popups;
        ASSERT_TRUE(hall.Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0));
        hall.ShowWindow(true);
        uitest::Pump();
        calls.clear();
    }

    // Closes any menu that is still open before pumping. It then clears the context's pointers to
    // the recorders, because those members are destroyed before the context (members die in
    // reverse order of declaration).
    void TearDown() override {
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
        context.m_pSendMsg = nullptr;
        context.m_pPopupMgr = nullptr;
    }

    // Opens a menu holding the item over the hall and clicks the item.
    Calls pick(const std::wstring& item) {
        calls.clear();
        const std::wstring xml = L"<Window><Menu><MenuElement name=\"" + item + L"\" text=\"x\"/></Menu></Window>";
        ui::CMenuWnd* menu = ui::CMenuWnd::CreateMenu(xml, {10, 10}, &hall.GetPaintManager());
        EXPECT_NE(menu, nullptr);
        if (!menu) return {};
        EXPECT_TRUE(uitest::Click(*menu, item));
        uitest::Pump();
        return calls;
    }

    // Declaration order matters: host is built from context, sendMsg from host, and all three
    // recorders share calls.
    CAppContext context;
    CContextHost host{context};
    Calls calls;
    MenuRecordingSendMsg sendMsg{host, calls};
    MenuRecordingPopups popups{calls};
    MenuRecordingHall hall{context, calls};
    std::shared_ptr<CUserObj> self;
    std::shared_ptr<CUserObj> other;
    std::shared_ptr<CRoomObj> room;
};

// withTarget is the recording when the chat target is 20005. withoutTarget is the recording both
// when the target left and when there is no target at all.
struct MenuCase {
    const wchar_t* item;
    Calls withTarget;     // the chat target 20005 is in the room
    Calls withoutTarget;  // the chat target left the room
};

// Self is made a room manager so that the room settings open. 30002 is queued before 30001, which
// fixes where the insert, pick and final items put the target.
TEST_F(HallMenus, EveryCommandReachesItsOperationAndTheTargetsOnlyWhileHeIsThere) {
    self->setRoomManager(true);  // may open the room settings
    auto queued = std::make_shared<CUserObj>();
    queued->setUserId(30001);
    room->addUser(30001, queued);
    auto first = std::make_shared<CUserObj>();
    first->setUserId(30002);
    room->addUser(30002, first);
    room->addMicQueue(30002, first);
    room->addMicQueue(30001, queued);
    const Calls none;
    // Items that need the target record nothing without one. The wheat catcher always selects
    // 8001, and _menu_final_mic puts the target at position 2, after the two queued users. Ids of
    // 40000 and "x" are not in the queue, so those items do nothing.
    const std::vector<MenuCase> cases = {
        {L"menu_about_we", none, none},
        {L"_menu_personal_set", {L"showPersonal:0"}, {L"showPersonal:0"}},
        {L"menu_user_setting", {L"showPersonal:0"}, {L"showPersonal:0"}},
        {L"_menu_auto_reply", {L"showAutoReply"}, {L"showAutoReply"}},
        {L"_menu_copy_user_id", {L"clipboard:20005"}, none},
        {L"_menu_copy_user_name", {L"clipboard:<b>小&五</b>"}, none},
        {L"_menu_add_room_mgr", {L"setRoomManager:0:1:20005"}, none},
        {L"_menu_del_room_mgr", {L"setRoomManager:0:0:20005"}, none},
        {L"_menu_add_room_temp_mgr", {L"setRoomManager:1:1:20005"}, none},
        {L"_menu_del_room_temp_mgr", {L"setRoomManager:1:0:20005"}, none},
        {L"_menu_location_user", {L"selectUserInList:20005:0"}, none},
        {L"_menu_add_user_seal", {L"showAddSeal"}, {L"showAddSeal"}},
        {L"_menu_kicked_room", {L"showKickedUser:20005"}, none},
        {L"_menu_add_spwak", {L"sendAddBanChat:8002:10001:tok:20005:900"}, none},
        {L"_menu_del_spwak", {L"sendDelBanChat:8002:10001:tok:20005"}, none},
        {L"_menu_freeze_user", {L"showForzenUser:20005"}, none},
        {L"_menu_room_wages", {L"showRoomWages"}, {L"showRoomWages"}},
        {L"_menu_room_reward", {L"showRoomReward"}, {L"showRoomReward"}},
        {L"_menu_room_consumptions", {L"showRoomConsume"}, {L"showRoomConsume"}},
        {L"_menu_wheat_catcher", {L"selectUserInList:8001:0"}, {L"selectUserInList:8001:0"}},
        {L"_menu_put_mic_1", {L"forceMicUp:1:20005:0"}, none},
        {L"_menu_put_mic_2", {L"forceMicUp:1:20005:1"}, none},
        {L"_menu_put_mic_3", {L"forceMicUp:1:20005:2"}, none},
        {L"_menu_pri_upper_mic", {L"forceMicUp:2:20005:0"}, none},
        {L"_menu_pri_down_mic", {L"forceMicUpQueued:2:1:20005"}, none},
        // The target goes before the queued user, at his place in the queue
        // (queued at the same time, in id order).
        {L"_menu_insert_mic_30001", {L"forceMicUp:4:20005:0"}, none},
        {L"_menu_insert_mic_30002", {L"forceMicUp:4:20005:1"}, none},
        {L"_menu_insert_mic_40000", none, none},
        {L"_menu_insert_mic_x", none, none},
        {L"_menu_pick_mic", {L"forceMicUp:4:20005:0"}, none},
        {L"_menu_final_mic", {L"forceMicUp:4:20005:2"}, none},
        {L"_menu_room_online_hide", {L"sendUpdateOnline:8002:10001:tok:1"}, {L"sendUpdateOnline:8002:10001:tok:1"}},
        {L"_menu_room_online_show", {L"sendUpdateOnline:8002:10001:tok:0"}, {L"sendUpdateOnline:8002:10001:tok:0"}},
        {L"_menu_upper_pub_mic", {L"applyMicQueue:4:0:0"}, {L"applyMicQueue:4:0:0"}},
        {L"_menu_upper_pri_mic", {L"applyMicQueue:2:0:0"}, {L"applyMicQueue:2:0:0"}},
        {L"_menu_upper_mis_mic", {L"applyMicQueue:3:0:0"}, {L"applyMicQueue:3:0:0"}},
        {L"_menu_invite_pri_mic", {L"applyMicQueue:6:0:20005"}, none},
        {L"_menu_view_pri_mic", {L"connectPrivateMic:20005"}, none},
        {L"_menu_room_setting", {L"showSettingsRoom"}, {L"showSettingsRoom"}},
        {L"_menu_open_user_info", {L"showUserInfo:20005"}, none},
        {L"no_such_item", none, none},
    };
    // Each item is picked three times: with the target present, with a target id that is not in
    // the room, and with no target. The last two must give the same recording.
    for (const MenuCase& c : cases) {
        hall.target = 20005;
        EXPECT_EQ(pick(c.item), c.withTarget) << win::WideToUtf8(c.item);
        hall.target = 20099;
        EXPECT_EQ(pick(c.item), c.withoutTarget) << win::WideToUtf8(c.item) << " without target";
        hall.target = 0;
        EXPECT_EQ(pick(c.item), c.withoutTarget) << win::WideToUtf8(c.item) << " without any chat target";
    }
}

// Only mic states 1, 6 and 7 can be pushed down, and 7 is reported as type 6. States 3 and 0
// record nothing.
TEST_F(HallMenus, TheDownMicFollowsTheTargetsMicState) {
    hall.target = 20005;
    const std::vector<std::pair<int, Calls>> cases = {
        {1, {L"forceMicUpQueued:1:1:20005"}},
        {6, {L"forceMicUpQueued:6:1:20005"}},
        {7, {L"forceMicUpQueued:6:1:20005"}},
        {3, {}},
        {0, {}},
    };
    for (const auto& [status, expected] : cases) {
        other->setMicStatus(status);
        EXPECT_EQ(pick(L"_menu_pub_down_mic"), expected) << "status " << status;
    }
}

// With a level-1 self and a target in depot 201, each of the five items records the refusal and
// nothing else.
TEST_F(HallMenus, RefusedRightsShowTheMessageAndOpenNothing) {
    hall.target = 20005;
    self->setUserLevel(1);
    other->setUserDepot(201);  // a site manager: an ordinary user may not touch him
    for (const wchar_t* item : {L"_menu_room_setting", L"_menu_room_broad", L"_menu_add_blacklist",
                                L"_menu_open_user_info", L"_menu_upper_tube"}) {
        EXPECT_EQ(pick(item), Calls{kRefused}) << win::WideToUtf8(item);
    }
    // The refused _menu_upper_tube must not have set the admin flag on the way.
    EXPECT_FALSE(self->isRoomAdmin());

    // Swapping the depots shows that the refusal came from the rights: a self in depot 201 reaches
    // the blacklist window for the same target.
    other->setUserDepot(0);
    self->setUserDepot(201);
    EXPECT_EQ(pick(L"_menu_add_blacklist"), Calls{L"showBlacklist:20005"}) << "a site manager may";
}

// Both items change only the local flag and record no call, so nothing is sent to a service.
TEST_F(HallMenus, TheRoomAdminFlagIsSetByTheOwnerAndClearedWithoutAnythingSent) {
    self->setRoomManager(true);
    EXPECT_EQ(pick(L"_menu_upper_tube"), Calls{});
    EXPECT_TRUE(self->isRoomAdmin());
    EXPECT_EQ(pick(L"_menu_lower_tube"), Calls{});
    EXPECT_FALSE(self->isRoomAdmin());
}

// Each pick flips bit 8 of the user's attributes and leaves the other bits as they were, so two
// picks restore the starting value.
TEST_F(HallMenus, GiftEffectsToggledTwiceAreBackOn) {
    const int before = self->getUserAttr();
    pick(L"_menu_gift_flash");
    EXPECT_EQ(self->getUserAttr(), before ^ (1 << 8));
    pick(L"_menu_gift_flash");
    EXPECT_EQ(self->getUserAttr(), before);
}

// The copied text is "name(id)" with the room name's markup kept as it is, and the success message
// follows only when the clipboard accepts it. When it refuses, neither line is recorded.
TEST_F(HallMenus, TheRoomCopyTellsOnlyWhenTheClipboardTookIt) {
    hall.copyRoomInfo();
    EXPECT_EQ(calls, (Calls{L"clipboard:私密<包厢>(8002)", L"message:房间信息复制成功..."}));
    calls.clear();
    hall.clipboard = false;
    hall.copyRoomInfo();
    EXPECT_EQ(calls, Calls{});
}

// With bits 0, 3 and 8 set, the public scroll, room image and gift flash items are ticked, and the
// other two are not.
TEST_F(HallMenus, TheOptionMenuTicksTheSetBitsAndOpensAboveItsButton) {
    self->setUserAttr((1 << 0) | (1 << 3) | (1 << 8));
    ui::CControlUI* button = hall.GetPaintManager().FindControl(L"btn_user_attr");
    ASSERT_NE(button, nullptr);
    hall.showUserAttrMenu(button);
    ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    for (const auto& [item, ticked] : std::vector<std::pair<const wchar_t*, bool>>{{L"_menu_pub_scrol", true},
                                                                                   {L"_menu_pri_scrol", false},
                                                                                   {L"_menu_room_image", true},
                                                                                   {L"_menu_gift_flash", true},
                                                                                   {L"_menu_prigift_shield", false}}) {
        ui::CMenuElementUI* entry = menu->FindMenuItem(item);
        ASSERT_NE(entry, nullptr) << win::WideToUtf8(item);
        EXPECT_EQ(entry->IsChecked(), ticked) << win::WideToUtf8(item);
    }
}

// The mouse move gives the hall its cursor position. A user who is not in the room (20099) gets no
// menu. For 20005, the menu's top-right corner sits at the cursor, turned into screen coordinates.
TEST_F(HallMenus, TheUserMenuOpensLeftOfTheCursorForAUserInTheRoomOnly) {
    hall.MoveWindow({0, 0, 1200, 900});
    hall.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(700, 300));
    hall.showUserMenu(20099);
    EXPECT_EQ(ui::CMenuWnd::GetActiveMenu(), nullptr);
    hall.showUserMenu(20005);
    ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(menu->FindMenuItem(L"_menu_copy_user_id"), nullptr);
    const ui::Point cursor = hall.ClientToScreen({700, 300});
    EXPECT_EQ(menu->GetWindowRect().right, cursor.x);
    EXPECT_EQ(menu->GetWindowRect().top, cursor.y);
}

// The option button at (600, 700) puts the menu's left edge at 600 and its top at 700 - 358 = 342.
// The function button at (800, 100) puts the menu at (800 - 105, 100 + 25) = (695, 125).
TEST_F(HallMenus, TheOptionAndFunctionMenusOpenWhereTheirButtonsSay) {
    hall.MoveWindow({0, 0, 1200, 900});
    ui::CControlUI* attr = hall.GetPaintManager().FindControl(L"btn_user_attr");
    ui::CControlUI* function = hall.GetPaintManager().FindControl(L"btn_show_menu");
    ASSERT_NE(attr, nullptr);
    ASSERT_NE(function, nullptr);
    attr->SetPos({600, 700, 630, 720});
    function->SetPos({800, 100, 830, 120});
    hall.showUserAttrMenu(attr);
    ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    ui::Point at = hall.ClientToScreen({attr->GetPos().left, attr->GetPos().top - 358});
    EXPECT_EQ(menu->GetWindowRect().left, at.x);
    EXPECT_EQ(menu->GetWindowRect().top, at.y);
    ui::CMenuWnd::CloseAll();
    uitest::Pump();
    hall.showFunctionMenu(function);
    menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    at = hall.ClientToScreen({function->GetPos().left - 105, function->GetPos().top + 25});
    EXPECT_EQ(menu->GetWindowRect().left, at.x);
    EXPECT_EQ(menu->GetWindowRect().top, at.y);
    EXPECT_NE(menu->FindMenuItem(L"_menu_room_setting"), nullptr);
    ui::CMenuWnd::CloseAll();
    uitest::Pump();

    // Near the screen's foot it opens above its button instead of over it.
    function->SetPos({800, 860, 830, 880});
    hall.showFunctionMenu(function);
    menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetWindowRect().bottom, hall.ClientToScreen({800, 860}).y);
    EXPECT_EQ(menu->GetWindowRect().left, hall.ClientToScreen({800 - 105, 860}).x);
}

}  // namespace
