// The hall window's buttons: one table from control name to action, tested
// in order, then the navigation entries of the category tree. Actions of
// features that join the window later are its own virtual operations, which
// do nothing until then.
#include "frame/WndHall.h"

#include <memory>
#include <vector>

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "frame/AppPopupMgr.h"
#include "frame/HallNames.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/UIlib.h"

namespace {

// Permission numbers passed to the configuration's checkUserLimit.
constexpr int kPermissionExchange = 11;
constexpr int kPermissionRoomBroad = 16;
constexpr int kPermissionRoomSettings = 8;
// Gift ids of the panel's two window buttons.
constexpr int kRedEnvelopeGift = -4;
constexpr int kMassGift = -5;
// Pixels the upper-mic menu is raised above its button's top edge.
constexpr int kUpperMicMenuRaise = 85;

}  // namespace

// Rows are tested in table order, and the first match runs alone. Navigation entries are tested
// afterwards, whether or not a row matched.
void CWndHall::onClick(ui::TNotifyUI& msg) {
    ui::CControlUI* sender = msg.pSender;
    if (!sender) return;
    const std::wstring& name = sender->GetName();
    using Action = void (*)(CWndHall&, ui::CControlUI&, const std::wstring&);
    struct Row {
        std::vector<const wchar_t*> names;  // one of them, or with `part` a part of the name
        bool part;
        Action action;
    };
    // Built once, on the first click. Exact rows come before the part rows, so "btn_join_room"
    // runs its own row, while "btn_join_room_12" reaches the part row.
    static const std::vector<Row> kClicks = {
        {{L"btn_hall_close", L"btn_room_close"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showExitApp(h.m_hWnd);
         }},
        {{L"btn_hall_maximize", L"btn_room_maximize"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.SendMessage(ui::WM_SYSCOMMAND, ui::SC_MAXIMIZE); }},
        {{L"btn_hall_restore", L"btn_room_restore"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.SendMessage(ui::WM_SYSCOMMAND, ui::SC_RESTORE); }},
        {{L"btn_hall_minimize", L"btn_room_minimize"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.SendMessage(ui::WM_SYSCOMMAND, ui::SC_MINIMIZE); }},
        {{L"btn_room_return"}, false, [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.switchView(true); }},
        {{L"btn_hall_return"}, false, [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.switchView(false); }},
        {{L"btn_hall_home"}, false, [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.showHallHome(); }},
        {{L"btn_search"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.searchRooms(h.m_editRoom); }},
        {{L"btn_user_items", L"btn_magr_items", L"btn_mics_items"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring& n) {
             // Maps the three buttons to pages 0, 1 and 2.
             h.showUserListPage(n == L"btn_user_items" ? 0 : n == L"btn_magr_items" ? 1 : 2);
         }},
        {{L"btn_font_bold", L"btn_font_italic", L"btn_font_underLine"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring& n) { h.changeFontEffect(n); }},
        {{L"btn_show_menu"}, false, [](CWndHall& h, ui::CControlUI& c, const std::wstring&) { h.showFunctionMenu(&c); }},
        {{L"btn_copy_room"}, false, [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.copyRoomInfo(); }},
        {{L"btn_user_attr"}, false, [](CWndHall& h, ui::CControlUI& c, const std::wstring&) { h.showUserAttrMenu(&c); }},
        {{L"btn_send_msg"}, false, [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.sendChat(); }},
        {{L"btn_room_dice"}, false, [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.sendDice(); }},
        {{L"btn_send_flower"}, false, [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.sendFlower(); }},
        {{L"btn_search_left"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.searchRooms(h.m_editRoomLeft); }},
        {{L"btn_close_search"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.closeUserSearch(); }},
        {{L"btn_show_search"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.showControl(L"label_show_search", true); }},
        {{L"btn_show_skin"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showSkinManager(h.m_hWnd);
         }},
        {{L"btn_car_mall"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showCarMall(h.m_hWnd);
         }},
        {{L"btn_show_account"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showUserAccount(h.m_hWnd);
         }},
        {{L"btn_hall_head", L"btn_show_setting"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showPersonal(h.m_hWnd, 0);
         }},
        {{L"btn_room_top"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showRoomList(h.m_hWnd);
         }},
        {{L"btn_pri_list"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showPrivateMics(h.m_hWnd);
         }},
        {{L"btn_room_geme"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showGameRotary();
         }},
        {{L"btn_user_pay"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showUserPay(h.m_hWnd, 0, 0);
         }},
        {{L"btn_live_chat"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->openWebPage();
         }},
        {{L"btn_font_color"}, false,
         [](CWndHall& h, ui::CControlUI& c, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->chooseColor(h.m_hWnd, c.GetPos());
         }},
        {{L"btn_show_emotion"}, false,
         [](CWndHall& h, ui::CControlUI& c, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showEmotion(h.m_hWnd, c.GetPos());
         }},
        {{L"btn_send_shortcut"}, false,
         [](CWndHall& h, ui::CControlUI& c, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showShortcut(h.m_hWnd, c.GetPos());
         }},
        {{L"btn_send_horn"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showSendHorn(h.m_hWnd);
         }},
        {{L"btn_mass_prop"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showMass(h.m_hWnd);
         }},
        {{L"btn_record_prop"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showRecord(h.m_hWnd);
         }},
        {{L"btn_show_detail"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showDetail(h.m_hWnd);
         }},
        {{L"btn_more_prop"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showMoreProp(h.m_hWnd, h.chatTargetUserId(), true);
         }},
        {{L"btn_auto_prop"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showAutoProp(h.m_hWnd);
         }},
        {{L"btn_send_red"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showRedPager(h.m_hWnd, 0, 0);
         }},
        {{L"btn_audio_setting"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showSettingsAudio(h.m_hWnd);
         }},
        {{L"btn_user_money"}, false, [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.refreshWealth(); }},
        {{L"btn_exchange"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             // When the permission is missing, hasPermission has already shown the message, and no
             // window opens.
             if (h.hasPermission(kPermissionExchange) && h.m_context.m_pPopupMgr)
                 h.m_context.m_pPopupMgr->showExchange(h.m_hWnd);
         }},
        {{L"btn_room_broad"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.hasPermission(kPermissionRoomBroad) && h.m_context.m_pPopupMgr)
                 h.m_context.m_pPopupMgr->showRoomBroad(h.m_hWnd, L"");
         }},
        {{L"btn_show_manage"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.hasPermission(kPermissionRoomSettings) && h.m_context.m_pPopupMgr)
                 h.m_context.m_pPopupMgr->showSettingsRoom(h.m_hWnd);
         }},
        {{L"btn_top_url"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (h.m_context.m_pConfig) h.openAddress(h.m_context.m_pConfig->getAppTopUrl());
         }},
        {{L"btn_user_url"}, false, [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.openUserPage(); }},
        {{L"btn_show_location"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (std::shared_ptr<CUserObj> user = h.m_context.getCurrentUser())
                 h.selectUserInList(user->getUserId(), h.userListPage());
         }},
        {{L"btn_room_collect"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             if (std::shared_ptr<CRoomObj> room = h.m_context.getCurrentRoom()) h.collectRoom(room->getRoomId());
         }},
        {{L"btn_join_room"}, false,
         [](CWndHall& h, ui::CControlUI& c, const std::wstring&) {
             // The tag must be a positive value that fits in an int. For example, a tag of 0
             // enters nothing.
             if (c.GetTag() > 0 && c.GetTag() <= INT32_MAX) h.enterRoom(static_cast<int>(c.GetTag()), false);
         }},
        {{L"btn_hide_room"}, false,
         [](CWndHall& h, ui::CControlUI& c, const std::wstring&) {
             if (c.GetTag() > 0 && c.GetTag() <= INT32_MAX) h.enterRoom(static_cast<int>(c.GetTag()), true);
         }},
        {{L"btn_join_room_"}, true,
         [](CWndHall& h, ui::CControlUI&, const std::wstring& n) {
             // For example, "btn_join_room_1024" enters room 1024. A missing or non-positive
             // number is ignored.
             const std::optional<int> room = hallnames::numberAfter(n, L"btn_join_room_");
             if (room && *room > 0) h.enterRoom(*room, false);
         }},
        {{L"btn_hide_room_"}, true,
         [](CWndHall& h, ui::CControlUI&, const std::wstring& n) {
             const std::optional<int> room = hallnames::numberAfter(n, L"btn_hide_room_");
             if (room && *room > 0) h.enterRoom(*room, true);
         }},
        {{L"btn_min_prop_class_"}, true,
         [](CWndHall& h, ui::CControlUI&, const std::wstring& n) {
             const std::optional<int> page = hallnames::numberAfter(n, L"btn_min_prop_class_");
             // Looks the control up twice and uses its tab interface. Without the control, no page
             // changes.
             auto* pages = static_cast<ui::CTabLayoutUI*>(
                 h.m_PaintManager.FindControl(L"btn_min_gift_list")
                     ? h.m_PaintManager.FindControl(L"btn_min_gift_list")->GetInterface(L"TabLayout")
                     : nullptr);
             // A missing or negative page number is ignored.
             if (page && *page >= 0 && pages) pages->SelectItem(*page);
         }},
        {{L"btn_send_prop_"}, true,
         [](CWndHall& h, ui::CControlUI& c, const std::wstring& n) {
             // Set on every click of a gift button, before the gift id is checked.
             c.SetAttribute(L"keyboard", L"false");
             const std::optional<int> gift = hallnames::numberAfter(n, L"btn_send_prop_");
             if (!gift) return;
             if (*gift == kRedEnvelopeGift) {
                 if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showRedPager(h.m_hWnd, 0, 0);
             } else if (*gift == kMassGift) {
                 if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showMass(h.m_hWnd);
             } else {
                 // The flag is true only when the button's user data reads as a nonzero whole
                 // number. Unreadable data counts as 0.
                 h.sendGiftChecked(*gift, hallnames::wholeNumber(c.GetUserData()).value_or(0) != 0, false);
             }
         }},
        {{L"btn_menu_upper"}, false,
         [](CWndHall& h, ui::CControlUI& c, const std::wstring&) {
             // The point is taken in client coordinates, raised by kUpperMicMenuRaise, then
             // converted to screen coordinates for the menu.
             const ui::Point at = h.ClientToScreen({c.GetPos().left, c.GetPos().top - kUpperMicMenuRaise});
             ui::CMenuWnd::CreateMenu(L"MenuUpperMic.xml", at, &h.m_PaintManager,
                                      ui::eMenuAlignment_Left | ui::eMenuAlignment_Top);
         }},
        {{L"btn_lower_mic"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) {
             std::shared_ptr<CUserObj> user = h.m_context.getCurrentUser();
             const int status = user ? user->getMicStatus() : 0;
             // Only statuses 1, 2, 3 and 7 are sent, and the current status itself is the request
             // type. Any other status, or no current user, sends nothing.
             if (status == 1 || status == 2 || status == 3 || status == 7) h.applyMicQueue(status, true, 0);
         }},
        {{L"btn_leave_mic"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.applyMicQueue(4, true, 0); }},
        {{L"btn_show_prop_items"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.toggleParentHeight(L"view_min_items_prop", 220, 25); }},
        {{L"show_min_horn_chat"}, false,
         [](CWndHall& h, ui::CControlUI&, const std::wstring&) { h.toggleParentHeight(L"ie_min_horn_chat", 160, 1); }},
    };
    for (const Row& row : kClicks) {
        bool matched = false;
        for (const wchar_t* wanted : row.names)
            matched = matched || (row.part ? name.find(wanted) != std::wstring::npos : name == wanted);
        if (!matched) continue;
        row.action(*this, *sender, name);
        break;
    }
    // Navigation entries are matched by a part of their name, so numbered entries need no rows of
    // their own.
    if (name.find(L"nav_parent_") != std::wstring::npos || name.find(L"nav_child_") != std::wstring::npos)
        navigate(sender);
}

bool CWndHall::hasPermission(int permission) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    // Granted only when the configuration and the current user both exist and checkUserLimit
    // agrees.
    if (m_context.m_pConfig && user && m_context.m_pConfig->checkUserLimit(permission, user)) return true;
    // A missing configuration or user also shows the refusal message ("sorry, your permission is
    // not enough").
    showMessage(L"对不起，您的权限不够！");
    return false;
}

void CWndHall::showMessage(const std::wstring& text) { ShowToolTip(m_hWnd, text); }

void CWndHall::openAddress(const std::wstring& url) {
    // Without a configuration, the address is not opened.
    if (m_context.m_pConfig) m_context.m_pConfig->openUrl(url);
}
