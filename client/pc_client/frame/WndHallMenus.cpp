// The hall window's menus: the user, function and display-option menus it
// opens, the one table of every menu command, and the copies.
#include "frame/WndHall.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "channels/RoomRequests.h"
#include "config/AppConfig.h"
#include "controls/ChatInputMenu.h"
#include "controls/HtmlContainerUI.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/HallActionHost.h"
#include "frame/HallNames.h"
#include "frame/RoomActions.h"
#include "frame/UserMenu.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/Clipboard.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/UIlib.h"

namespace {

// Display-option menu items and the option numbers they switch (bit + 1).
constexpr std::pair<const wchar_t*, int> kDisplayOptions[] = {
    {L"_menu_pub_scrol", 1},          {L"_menu_pri_scrol", 2},       {L"_menu_room_image", 4},
    {L"_menu_pub_shield", 5},         {L"_menu_pri_shield", 6},      {L"_menu_cheer_shield", 7},
    {L"_menu_gift_shield", 8},        {L"_menu_gift_flash", 9},      {L"_menu_horn_shield", 10},
    {L"_menu_userimport_shield", 11}, {L"_menu_prigift_shield", 12},
};

constexpr const wchar_t* kRefused = L"对不起，您的权限不够！";
constexpr const wchar_t* kInsertMic = L"_menu_insert_mic_";
// Ban length sent with every add-ban request: 900 seconds, that is 15 minutes.
constexpr int kBanChatSeconds = 900;
// User id that the mic-catcher command selects in the user list.
constexpr int kMicCatcherUserId = 8001;
constexpr int kRoomOwnerRole = 3;
// Permissions 4 and 9 are checked against the target user through checkUserLimitOn; 8 and 16 are
// checked for the current user through hasPermission.
constexpr int kPermissionBlacklist = 4;
constexpr int kPermissionRoomAdmin = 8;
constexpr int kPermissionUserCard = 9;
constexpr int kPermissionRoomBroad = 16;
// Where the two option buttons open their menus, from the button's corner.
constexpr int kUserAttrMenuRaise = 358;
// The function menu opens 105 to the left of and 25 below the button's top-left corner.
constexpr int kFunctionMenuLeft = 105;
constexpr int kFunctionMenuDrop = 25;

}  // namespace

// Dispatches one clicked menu item. Display options are matched first, then the command table, and
// only the first matching row runs. An empty or unknown item does nothing.
void CWndHall::onMenuClick(ui::TNotifyUI&) {
    const std::wstring item = ClickedMenuItem(*this);
    if (item.empty()) return;
    using Target = std::shared_ptr<CUserObj>;
    using Action = void (*)(CWndHall&, const std::wstring& item);
    // Commands on a user act on the chat target, only while he is in the room.
    using TargetAction = void (*)(CWndHall&, const Target& target, const std::wstring& item);
    // A row may carry an action that always runs, a target action that runs only when menuTarget
    // finds a user, or both. When both are present they run in that order.
    struct Row {
        const wchar_t* item;
        bool part;  // the clicked item contains `item`
        Action action;
        TargetAction onTarget;
    };
    // Static, so the table is built once. Its lambdas capture nothing, which lets them convert to
    // Row's plain function pointers.
    static const Row kCommands[] = {
        {L"MenuAllClear", false, [](CWndHall& h, const std::wstring&) {
             if (h.m_pubChat) h.m_pubChat->clearContent();
             if (h.m_priChat) h.m_priChat->clearContent();
         }, nullptr},
        {L"MenuPubCopy", false, [](CWndHall& h, const std::wstring&) { if (h.m_pubChat) h.m_pubChat->copySelection(); }, nullptr},
        {L"MenuPubClear", false, [](CWndHall& h, const std::wstring&) { if (h.m_pubChat) h.m_pubChat->clearContent(); }, nullptr},
        {L"MenuPriCopy", false, [](CWndHall& h, const std::wstring&) { if (h.m_priChat) h.m_priChat->copySelection(); }, nullptr},
        {L"MenuPriClear", false, [](CWndHall& h, const std::wstring&) { if (h.m_priChat) h.m_priChat->clearContent(); }, nullptr},
        {L"_menu_chat_cut", false, [](CWndHall& h, const std::wstring& i) { RunChatInputCommand(h.m_richSend, i); }, nullptr},
        {L"_menu_chat_copy", false, [](CWndHall& h, const std::wstring& i) { RunChatInputCommand(h.m_richSend, i); }, nullptr},
        {L"_menu_chat_paste", false, [](CWndHall& h, const std::wstring& i) { RunChatInputCommand(h.m_richSend, i); }, nullptr},
        {L"_menu_chat_selall", false, [](CWndHall& h, const std::wstring& i) { RunChatInputCommand(h.m_richSend, i); }, nullptr},
        {L"MenuHronClear", false, [](CWndHall& h, const std::wstring&) { if (h.m_hornChat) h.m_hornChat->clearContent(); }, nullptr},
        {L"MenuHronCopy", false, [](CWndHall& h, const std::wstring&) { if (h.m_hornChat) h.m_hornChat->copySelection(); }, nullptr},
        {L"_menu_gitfs_normal", false, [](CWndHall& h, const std::wstring& i) { h.runGiftMenuCommand(i); }, nullptr},
        {L"_menu_gitfs_secret", false, [](CWndHall& h, const std::wstring& i) { h.runGiftMenuCommand(i); }, nullptr},
        {L"menu_show_win", false, [](CWndHall& h, const std::wstring&) { h.ShowWindow(true); }, nullptr},
        {L"menu_hidden_win", false, [](CWndHall& h, const std::wstring&) { h.ShowWindow(false, false); }, nullptr},
        {L"menu_user_exte", false, [](CWndHall& h, const std::wstring&) {
             // Leaving runs in a fixed order: exit the room, leave it, then close the hall.
             h.exitRoom();
             h.leaveRoom();
             h.closeHall();
         }, nullptr},
        {L"menu_about_we", false, [](CWndHall&, const std::wstring&) {}, nullptr},
        {L"_menu_personal_set", false, [](CWndHall& h, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showPersonal(h.m_hWnd, 0);
         }, nullptr},
        {L"menu_user_setting", false, [](CWndHall& h, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showPersonal(h.m_hWnd, 0);
         }, nullptr},
        {L"_menu_auto_reply", false, [](CWndHall& h, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showAutoReply(h.m_hWnd);
         }, nullptr},
        {L"_menu_copy_user_id", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.copyUserInfo(true, t); }},
        {L"_menu_copy_user_name", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.copyUserInfo(false, t); }},
        {L"_menu_add_room_mgr", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.setRoomManager(0, true, t->getUserId()); }},
        {L"_menu_del_room_mgr", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.setRoomManager(0, false, t->getUserId()); }},
        {L"_menu_add_room_temp_mgr", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.setRoomManager(1, true, t->getUserId()); }},
        {L"_menu_del_room_temp_mgr", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.setRoomManager(1, false, t->getUserId()); }},
        {L"_menu_location_user", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.selectUserInList(t->getUserId(), h.userListPage()); }},
        {L"_menu_add_user_seal", false, [](CWndHall& h, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showAddSeal(h.m_hWnd);
         }, nullptr},
        {L"_menu_kicked_room", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showKickedUser(h.m_hWnd, t->getUserId());
         }},
        {L"_menu_add_spwak", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.sendBanChat(true, t->getUserId()); }},
        {L"_menu_del_spwak", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.sendBanChat(false, t->getUserId()); }},
        {L"_menu_freeze_user", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showForzenUser(h.m_hWnd, t->getUserId());
         }},
        {L"_menu_room_wages", false, [](CWndHall& h, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showRoomWages(h.m_hWnd);
         }, nullptr},
        {L"_menu_room_reward", false, [](CWndHall& h, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showRoomReward(h.m_hWnd);
         }, nullptr},
        {L"_menu_room_consumptions", false, [](CWndHall& h, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showRoomConsume(h.m_hWnd);
         }, nullptr},
        {L"_menu_wheat_catcher", false, [](CWndHall& h, const std::wstring&) { h.selectUserInList(kMicCatcherUserId, h.userListPage()); }, nullptr},
        {L"_menu_lower_tube", false, [](CWndHall& h, const std::wstring&) {
             std::shared_ptr<CUserObj> self = h.m_context.getCurrentUser();
             // The local room-admin flag is cleared only if it is currently set.
             if (self && self->isRoomAdmin()) self->setRoomAdmin(false);
         }, nullptr},
        {L"_menu_put_mic_1", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.forceMicUp(1, t->getUserId(), 0); }},
        {L"_menu_put_mic_2", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.forceMicUp(1, t->getUserId(), 1); }},
        {L"_menu_put_mic_3", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.forceMicUp(1, t->getUserId(), 2); }},
        {L"_menu_pri_upper_mic", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.forceMicUp(2, t->getUserId(), 0); }},
        {L"_menu_pub_down_mic", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) {
             // Mic status 1 gives forceMicUpQueued(1, 1, id), and status 6 or 7 gives (6, 1, id).
             // Any other status does nothing.
             const int status = t->getMicStatus();
             if (status == 1) h.forceMicUpQueued(1, 1, t->getUserId());
             else if (status == 6 || status == 7) h.forceMicUpQueued(6, 1, t->getUserId());
         }},
        {L"_menu_pri_down_mic", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.forceMicUpQueued(2, 1, t->getUserId()); }},
        {kInsertMic, true, [](CWndHall& h, const std::wstring& i) { h.insertIntoMicQueue(i); }, nullptr},
        {L"_menu_pick_mic", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.forceMicUp(4, t->getUserId(), 0); }},
        {L"_menu_final_mic", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) {
             std::shared_ptr<CRoomObj> room = h.m_context.getCurrentRoom();
             // Passing the queue count as the position places the target after everyone queued;
             // for example, 3 queued users gives position 3. With no room nothing is sent.
             if (room) h.forceMicUp(4, t->getUserId(), room->getMicQueueCount());
         }},
        {L"_menu_room_online_hide", false, [](CWndHall& h, const std::wstring&) { h.sendOnlineState(true); }, nullptr},
        {L"_menu_room_online_show", false, [](CWndHall& h, const std::wstring&) { h.sendOnlineState(false); }, nullptr},
        {L"MenuCollect", false, [](CWndHall& h, const std::wstring&) { h.collectRoom(h.m_roomMenuTarget.roomId); }, nullptr},
        {L"MenuJionRoom", false, [](CWndHall& h, const std::wstring&) {
             // Only a positive stored room id is entered. Collect and delete pass the stored id
             // and category without this check.
             if (h.m_roomMenuTarget.roomId > 0) h.enterRoom(h.m_roomMenuTarget.roomId, false);
         }, nullptr},
        {L"MenuDeletRoom", false, [](CWndHall& h, const std::wstring&) {
             h.deleteLogRoom(h.m_roomMenuTarget.roomId, h.m_roomMenuTarget.category);
         }, nullptr},
        {L"_menu_upper_pub_mic", false, [](CWndHall& h, const std::wstring&) { h.applyMicQueue(4, false, 0); }, nullptr},
        {L"_menu_upper_pri_mic", false, [](CWndHall& h, const std::wstring&) { h.applyMicQueue(2, false, 0); }, nullptr},
        {L"_menu_upper_mis_mic", false, [](CWndHall& h, const std::wstring&) { h.applyMicQueue(3, false, 0); }, nullptr},
        {L"_menu_invite_pri_mic", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.applyMicQueue(6, false, t->getUserId()); }},
        {L"_menu_view_pri_mic", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) { h.connectPrivateMic(t->getUserId()); }},
        {L"_menu_room_broad", false, [](CWndHall& h, const std::wstring&) {
             // The broadcast popup opens only with permission 16; otherwise the click does
             // nothing.
             if (h.hasPermission(kPermissionRoomBroad) && h.m_context.m_pPopupMgr)
                 h.m_context.m_pPopupMgr->showRoomBroad(h.m_hWnd, L"");
         }, nullptr},
        {L"_menu_room_setting", false, [](CWndHall& h, const std::wstring&) {
             std::shared_ptr<CRoomObj> room = h.m_context.getCurrentRoom();
             std::shared_ptr<CUserObj> self = h.m_context.getCurrentUser();
             // Only a user holding role 3 in the current room may open the settings. A missing
             // room or user also gets the refusal message.
             if (!room || !self || !room->isUserRole(self->getUserId(), kRoomOwnerRole)) return h.showMessage(kRefused);
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showSettingsRoom(h.m_hWnd);
         }, nullptr},
        {L"_menu_upper_tube", false, [](CWndHall& h, const std::wstring&) {
             std::shared_ptr<CRoomObj> room = h.m_context.getCurrentRoom();
             std::shared_ptr<CUserObj> self = h.m_context.getCurrentUser();
             if (!self) return;
             const bool owner = room && room->isUserRole(self->getUserId(), kRoomOwnerRole);
             // Role 3 or permission 8 sets the admin flag; without either the click does nothing.
             if (owner || h.hasPermission(kPermissionRoomAdmin)) self->setRoomAdmin(true);
         }, nullptr},
        {L"_menu_add_blacklist", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) {
             // A missing config counts as a refusal, just like a failed check of permission 4
             // against the target.
             if (!h.m_context.m_pConfig || !h.m_context.m_pConfig->checkUserLimitOn(kPermissionBlacklist, t))
                 return h.showMessage(kRefused);
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showBlacklist(h.m_hWnd, t->getUserId());
         }},
        {L"_menu_open_user_info", false, nullptr, [](CWndHall& h, const Target& t, const std::wstring&) {
             // The user card follows the same rule with permission 9: a missing config or a failed
             // check shows the refusal.
             if (!h.m_context.m_pConfig || !h.m_context.m_pConfig->checkUserLimitOn(kPermissionUserCard, t))
                 return h.showMessage(kRefused);
             h.showUserInfo(h.m_hWnd, t->getUserId());
         }},
    };
    // The display options sit between the exit and the personal settings;
    // no other item shares their names.
    for (const auto& [name, option] : kDisplayOptions) {
        // Display-option items match by whole name and toggle their option number in the config.
        // They then end the dispatch, so the command table is not searched.
        if (item != name) continue;
        if (m_context.m_pConfig) m_context.m_pConfig->toggleUserOption(option);
        return;
    }
    for (const Row& row : kCommands) {
        // Rows with part set match any item containing their text, so "_menu_insert_mic_42"
        // reaches the kInsertMic row; all other rows need the exact name.
        if (row.part ? item.find(row.item) == std::wstring::npos : item != row.item) continue;
        if (row.action) row.action(*this, item);
        if (row.onTarget) {
            // Target rows do nothing when the chat target is 0, no room is current, or the user is
            // no longer in the room.
            if (const Target target = menuTarget()) row.onTarget(*this, target, item);
        }
        return;
    }
}

// The chat target id is resolved against the current room on every call, so a user who has left
// yields null.
std::shared_ptr<CUserObj> CWndHall::menuTarget() const {
    const int userId = chatTargetUserId();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    return userId != 0 && room ? room->findUser(userId) : nullptr;
}

// The submenu names a queued user; the target takes that user's place in
// the queue, which moves him and everyone after him back by one.
void CWndHall::insertIntoMicQueue(const std::wstring& item) {
    // The queued user's id follows the kInsertMic prefix. An id of 0, an unparsable suffix, or a
    // missing target or room ends here.
    const std::optional<int> queued = hallnames::numberAfter(item, kInsertMic);
    const std::shared_ptr<CUserObj> target = menuTarget();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!queued || *queued == 0 || !target || !room) return;
    int position = 0;
    std::optional<int> found;
    // Position counts every queue entry, empty ones included, and only the first entry with the id
    // is kept. For example, a queue of ids 5, 42, 7 with item "_menu_insert_mic_42" gives position
    // 1 and forceMicUp(4, target, 1).
    room->forEachMicQueue([&](std::shared_ptr<CUserObj>& user) {
        if (!found && user && user->getUserId() == *queued) found = position;
        ++position;
    });
    // If the named user is no longer queued, nothing is sent.
    if (found) forceMicUp(4, target->getUserId(), *found);
}

void CWndHall::showUserMenu(int userId) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> user = room ? room->findUser(userId) : nullptr;
    if (!user) return;
    CHallActionHost host(this, m_context);
    // BuildUserMenuXml decides the items; an empty result opens no menu.
    const std::wstring xml = BuildUserMenuXml(host, user);
    if (xml.empty()) return;
    // The menu opens at the cursor's position in the hall, aligned right and top.
    ui::CMenuWnd::CreateMenu(xml, ClientToScreen(host.cursorInHall()), &m_PaintManager,
                             ui::eMenuAlignment_Right | ui::eMenuAlignment_Top);
}

void CWndHall::showUserAttrMenu(ui::CControlUI* button) {
    if (!button) return;
    // The menu opens 358 above the button's top-left corner.
    const ui::Point at = ClientToScreen({button->GetPos().left, button->GetPos().top - kUserAttrMenuRaise});
    ui::CMenuWnd* menu = ui::CMenuWnd::CreateMenu(L"MenuUserAttr.xml", at, &m_PaintManager,
                                                  ui::eMenuAlignment_Left | ui::eMenuAlignment_Top);
    std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // Without a current user the menu still opens, but no items are checked.
    if (!menu || !self) return;
    const int options = self->getUserAttr();
    for (const auto& [name, option] : kDisplayOptions) {
        // Option n is attribute bit n - 1; for example, option 9 tests 1 << 8 = 256, the bit
        // playGift reads to suppress gift effects. Unset bits leave the item as the menu file has
        // it.
        if (options & (1 << (option - 1))) menu->SetItemChecked(name, true);
    }
}

void CWndHall::showFunctionMenu(ui::CControlUI* button) {
    if (!button) return;
    const ui::Rect pos = button->GetPos();
    const ui::Point at = ClientToScreen({pos.left - kFunctionMenuLeft, pos.top + kFunctionMenuDrop});
    const ui::Point topLeft = ClientToScreen({pos.left, pos.top});
    // The button's rectangle, converted to screen coordinates, is passed alongside the opening
    // point.
    const ui::Point bottomRight = ClientToScreen({pos.right, pos.bottom});
    // Near the screen's foot the menu opens above its button, not over it.
    ui::CMenuWnd::CreateMenu(L"MenuFunction.xml", at, &m_PaintManager, ui::eMenuAlignment_Left | ui::eMenuAlignment_Top,
                             ui::Rect{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y});
}

void CWndHall::copyRoomInfo() {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!room) return;
    // Copies text of the form name(id); for example, a room "Hall" with id 100 gives "Hall(100)".
    // The success message appears only when the clipboard write returns true.
    if (putClipboardText(room->getRoomName() + L"(" + std::to_wstring(room->getRoomId()) + L")"))
        showMessage(L"房间信息复制成功...");
}

void CWndHall::copyUserInfo(bool asId, std::shared_ptr<CUserObj> user) {
    // Copies the decimal id or the name. A null user copies nothing, and no message is shown in
    // either case.
    if (user) putClipboardText(asId ? std::to_wstring(user->getUserId()) : user->getUserName());
}

bool CWndHall::putClipboardText(const std::wstring& text) { return ui::SetClipboardText(text); }

// Type 0 is used by the manager commands and 1 by the temporary-manager commands. The target must
// still be in the current room.
void CWndHall::setRoomManager(int type, bool add, int userId) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> target = room ? room->findUser(userId) : nullptr;
    if (!target) return;
    CHallActionHost host(this, m_context);
    RoomSetManager(host, type, add, target);
}

void CWndHall::sendBanChat(bool add, int userId) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // Both requests need a room, a current user, the send service and a non-zero target id, and
    // each carries the sender's token.
    if (!room || !self || !m_context.m_pSendMsg || userId == 0) return;
    if (add) {
        _msg_add_ban_chat_req request;
        request.roomid = room->getRoomId();
        request.fromid = self->getUserId();
        request.usertoken = self->getUserToken();
        request.toid = userId;
        // Adding always bans for kBanChatSeconds; the removal request carries no time.
        request.bantime = kBanChatSeconds;
        m_context.m_pSendMsg->sendAddBanChat(request);
    } else {
        _msg_del_ban_chat_req request;
        request.roomid = room->getRoomId();
        request.fromid = self->getUserId();
        request.usertoken = self->getUserToken();
        request.toid = userId;
        m_context.m_pSendMsg->sendDelBanChat(request);
    }
}

void CWndHall::sendOnlineState(bool hidden) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!room || !self || !m_context.m_pSendMsg) return;
    _msg_update_online_req request;
    request.roomid = room->getRoomId();
    request.userid = self->getUserId();
    request.usertoken = self->getUserToken();
    // online carries the hidden flag as given: the hide item passes true and the show item false.
    request.online = hidden;
    m_context.m_pSendMsg->sendUpdateOnline(request);
}
