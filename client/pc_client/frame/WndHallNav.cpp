// The hall page's navigation: the category tree, the start page with its
// banners and rooms, the room cards of a category, the room search, the
// favourites, and the list events of the hall's views.
#include "frame/WndHall.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "controls/ViewRoomChildUI.h"
#include "controls/ViewTreeUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/HallActionHost.h"
#include "frame/HallNames.h"
#include "frame/RoomActions.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/UIlib.h"

namespace {

// Returns null both for a null control and for one that does not answer to the "ViewRoomChild"
// interface, so callers need to test only the result.
CViewRoomChildUI* RoomCards(ui::CControlUI* control) {
    return control ? static_cast<CViewRoomChildUI*>(control->GetInterface(L"ViewRoomChild")) : nullptr;
}

// Same pattern for the category tree: null in, or a control without the "ViewTree" interface,
// gives null.
CViewTreeUI* Tree(ui::CControlUI* control) {
    return control ? static_cast<CViewTreeUI*>(control->GetInterface(L"ViewTree")) : nullptr;
}

// Tests for a substring anywhere in the name, not for a prefix.
bool Contains(const std::wstring& text, const wchar_t* part) { return text.find(part) != std::wstring::npos; }

// The user list and the mic list share row handling; rows of any other list fall through in the
// handlers below.
bool IsUserRow(ui::CControlUI* control) {
    return control && (control->GetName() == L"view_user_list" || control->GetName() == L"view_mics_list");
}

}  // namespace

// The requests answer before they return; one that did not (no reply, a
// refusal, a time-out) leaves the user a word where the count would show.
void CWndHall::showHallHome() {
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (!sendMsg) return;
    // The flags record which of the two replies came. They are locals captured by reference, which
    // relies on both callbacks having run before the request calls return.
    bool navigation = false;
    bool rooms = false;
    sendMsg->requestHallNav([this, &navigation](_msg_hall_nav_resp*& reply) {
        navigation = true;
        // std::exchange leaves the caller's reply slot null, so onHallNav alone holds the reply
        // from here on.
        onHallNav(std::exchange(reply, nullptr));
    });
    // Type 0 routes this reply to the start-page branch of onParentNavItems, not to the child card
    // view.
    sendMsg->requestParentNavItems(0, 0, 2, [this, &rooms](_msg_parent_nav_items_resp*& reply) {
        rooms = true;
        onParentNavItems(std::exchange(reply, nullptr), 0);
    });
    // If either reply is missing, the people label shows kHallNotLoaded. If both came, onHallNav
    // has already written the count.
    if ((!navigation || !rooms) && m_hallPeople) {
        m_hallPeople->SetText(kHallNotLoaded);
        m_hallPeople->Invalidate();
    }
}

void CWndHall::onHallNav(_msg_hall_nav_resp* reply) {
    // A shared_ptr, not a unique_ptr, because the tree callback below captures it and so keeps the
    // reply alive until the tree is done with it.
    std::shared_ptr<_msg_hall_nav_resp> owned(reply);
    if (m_hallPeople) {
        // Label markup: the count in red between the surrounding text.
        m_hallPeople->SetText(L"{b}{c #00000000}现有 {/c}{c #00FF0000}" + std::to_wstring(owned->people) +
                              L"{/c}{c #00000000} 人在线{/c}{/b}");
        m_hallPeople->Invalidate();
    }
    if (CViewTreeUI* tree = Tree(m_viewTree)) tree->showNavigation(owned.get(), [owned](bool) {});
}

void CWndHall::navigate(ui::CControlUI* entry) {
    const std::wstring& name = entry->GetName();
    // The entry's user data must parse as a whole number, the navigation type, or the click does
    // nothing. For example, "nav_parent_5" with user data "1" requests the parent items of id 5
    // with kind 1, and the reply then shows as cards in the child view.
    const std::optional<int> type = hallnames::wholeNumber(entry->GetUserData());
    if (!type || !m_context.m_pSendMsg) return;
    if (std::optional<int> id = hallnames::numberAfter(name, L"nav_parent_")) {
        const int kind = *type;
        // kind is captured so onParentNavItems can route the reply: 1 goes to the child card view,
        // any other value to the start page.
        m_context.m_pSendMsg->requestParentNavItems(0, kind, *id, [this, kind](_msg_parent_nav_items_resp*& reply) {
            onParentNavItems(std::exchange(reply, nullptr), kind);
        });
    } else if (std::optional<int> child = hallnames::numberAfter(name, L"nav_child_")) {
        showChildNav(*child, *type);
    }
}

void CWndHall::showChildNav(int id, int type) {
    if (!m_context.m_pSendMsg) return;
    // The id goes with the reply because onChildNavItems picks both the card menu and the
    // empty-list hint from it.
    m_context.m_pSendMsg->requestChildNavItems(0, type, id, [this, id](_msg_child_nav_items_resp*& reply) {
        onChildNavItems(std::exchange(reply, nullptr), id);
    });
}

// Each start page shows its own banners: the earlier ones are taken away
// before the new ones are added.
void CWndHall::onParentNavItems(_msg_parent_nav_items_resp* reply, int type) {
    std::unique_ptr<_msg_parent_nav_items_resp> owned(reply);
    // Type 1 shows the parent's rooms as plain cards without menus and switches to tab 1.
    if (type == 1) {
        CViewRoomChildUI* cards = RoomCards(m_viewChild);
        if (!cards) return;
        showRoomsHint(owned->items, kNoRoomsHint);
        cards->showRooms(owned->items, false, 0, [this](bool) {
            if (m_tabChild) m_tabChild->SelectItem(1);
        });
        return;
    }
    CViewRoomChildUI* start = RoomCards(m_viewParent);
    if (!start) return;
    auto* swiper = m_hallSwiper ? static_cast<ui::CContainerUI*>(m_hallSwiper->GetInterface(L"IContainer")) : nullptr;
    if (swiper) swiper->RemoveAll();
    // A copy of the rooms, so they can be moved into showRooms once the banners are set.
    std::vector<_tagRoomItems> rooms = owned->items;
    start->setBanner(owned->swiper, swiper, [this, start, &rooms](bool) {
        start->showRooms(std::move(rooms), false, 0, [this](bool) {
            if (m_tabChild) m_tabChild->SelectItem(0);
        });
    });
}

void CWndHall::onChildNavItems(_msg_child_nav_items_resp* reply, int id) {
    // For example, id 1 gives menus and the favourites hint, id 2 menus and the visits hint, and
    // id 5 no menus and the no-rooms hint. The id also becomes the cards' user data, which
    // showRoomMenu reads back as the category.
    showRoomCards(reply, id < 3, id, id == 1 ? kNoFavouritesHint : id == 2 ? kNoVisitsHint : kNoRoomsHint);
}

// Shared tail for category lists and search results. The hint or the card list is chosen before
// the cards are drawn, and tab 1 is selected once they show.
void CWndHall::showRoomCards(_msg_child_nav_items_resp* reply, bool menu, int userData, const wchar_t* emptyHint) {
    std::unique_ptr<_msg_child_nav_items_resp> owned(reply);
    CViewRoomChildUI* cards = RoomCards(m_viewChild);
    if (!cards) return;
    showRoomsHint(owned->items, emptyHint);
    cards->showRooms(owned->items, menu, userData, [this](bool) {
        if (m_tabChild) m_tabChild->SelectItem(1);
    });
}

void CWndHall::searchRooms(ui::CEditUI* edit) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!edit || !user || !m_context.m_pSendMsg) return;
    const std::wstring text = edit->GetText();
    // Empty text, or text of only spaces and tabs, sends no search. For example, "  " returns
    // here.
    if (text.find_first_not_of(L" \t") == std::wstring::npos) return;
    m_context.m_pSendMsg->requestSearchRoom(user->getUserId(), user->getUserToken(), text,
                                            [this](_msg_child_nav_items_resp*& reply) {
                                                // Search result cards never get the room menu, and
                                                // an empty result shows kNoMatchHint.
                                                showRoomCards(std::exchange(reply, nullptr), false, 0, kNoMatchHint);
                                            });
}

// Only rooms with a number make cards.
void CWndHall::showRoomsHint(const std::vector<_tagRoomItems>& rooms, const wchar_t* hint) {
    // An empty list, or one whose rooms all have ids of 0 or less, counts as none: the hint shows
    // and the card list hides. A single room with a positive id flips both.
    const bool none =
        std::none_of(rooms.begin(), rooms.end(), [](const _tagRoomItems& room) { return room.roomid > 0; });
    // The hint text is set only when the hint will be shown.
    if (none)
        if (ui::CControlUI* label = m_PaintManager.FindControl(L"label_rooms_hint")) label->SetText(hint);
    showControl(L"show_rooms_hint", none);
    showControl(L"view_items_child", !none);
}

void CWndHall::collectRoom(int roomId) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (roomId <= 0 || !user || !m_context.m_pSendMsg) return;
    // Any non-zero code is reported as the room already being collected.
    m_context.m_pSendMsg->requestCollectRoom(user->getUserId(), user->getUserToken(), roomId, [this, roomId](int code) {
        showMessage(code == 0 ? L"(" + std::to_wstring(roomId) + L")房间收藏成功" : L"对不起,您已经收藏过该房间了");
    });
}

void CWndHall::deleteLogRoom(int roomId, int kind) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (roomId <= 0 || !user || !m_context.m_pSendMsg) return;
    // kind == 1 goes as a flag. Whatever the reply, the list is reloaded with showChildNav(kind,
    // kind), so kind also serves as the category id: 1 reloads the list that carries the
    // favourites hint.
    m_context.m_pSendMsg->requestDeleteLogRoom(user->getUserId(), user->getUserToken(), roomId, kind == 1,
                                               [this, kind](int) { showChildNav(kind, kind); });
}

void CWndHall::refreshWealth() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!user || !m_context.m_pSendMsg) return;
    m_context.m_pSendMsg->requestUserWealth(
        room ? room->getRoomId() : 0, user->getUserId(), user->getUserToken(), [this](_msg_user_wealth_resp*& reply) {
            // The reply is taken over here and freed once onUserWealth has used it.
            std::unique_ptr<_msg_user_wealth_resp> owned(std::exchange(reply, nullptr));
            onUserWealth(*owned);
        });
}

// A balance the reply does not carry keeps the user's value; the labels show
// the balances as every other update of them does.
void CWndHall::onUserWealth(const _msg_user_wealth_resp& reply) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user) return;
    if (reply.usermoney) user->setUserMoney(*reply.usermoney);
    if (reply.propmoney) user->setUserMinute(*reply.propmoney);
    if (reply.valuemoney) user->setUserValue(*reply.valuemoney);
    // The labels are filled through the shared ShowUserWealth, which gets the window and context
    // through the host wrapper.
    CHallActionHost host(this, m_context);
    ShowUserWealth(host, m_minuteMoney, m_userMoney, m_propMoney);
    // All three labels are repainted after the shared update, and a missing one is skipped.
    for (ui::CControlUI* label : {m_minuteMoney, m_userMoney, m_propMoney}) {
        if (label) label->Invalidate();
    }
}

void CWndHall::openUserPage() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user || !m_context.m_pConfig) return;
    const std::wstring password = user->md5Hex(user->getUserPass(), user->getLoginType());
    openAddress(m_context.m_pConfig->getAppHallUrl() + L"?uid=" + std::to_wstring(user->getUserId()) + L"&pwd=" +
                hallnames::queryValue(password));
}

void CWndHall::onItemClick(ui::TNotifyUI& msg) {
    ui::CControlUI* sender = msg.pSender;
    if (!sender) return;
    const std::wstring& name = sender->GetName();
    const std::wstring kind = sender->GetClass();
    // Only tree nodes whose names carry nav_parent_ or nav_child_ navigate. Room cards enter
    // rooms, and user rows pick targets.
    if (kind == L"TreeNodeUI" && (Contains(name, L"nav_parent_") || Contains(name, L"nav_child_"))) {
        navigate(sender);
    } else if (kind == L"ListContainerElementUI" && name == L"view_items_room") {
        // The room id comes from the card's user data. A missing, non-numeric, zero or negative id
        // is ignored, and the room is entered visible (hidden = false).
        if (std::optional<int> roomId = hallnames::wholeNumber(sender->GetUserData()); roomId && *roomId > 0)
            enterRoom(*roomId, false);
    } else if (IsUserRow(sender)) {
        // userOfRow returning 0 means no user. Otherwise the user becomes both the chat target and
        // the gift target.
        if (const int userId = userOfRow(sender)) {
            addChatTarget(userId);
            addGiftTarget(userId);
        }
    }
}

void CWndHall::onItemActivate(ui::TNotifyUI& msg) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    // Activating a row opens the personal page only when the row is the current user's own.
    if (!IsUserRow(msg.pSender) || !user) return;
    const int userId = userOfRow(msg.pSender);
    if (userId == 0 || userId != user->getUserId()) return;
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->showPersonal(m_hWnd, 0);
}

// Text changes come from every edit; only the user search box filters, and it uses the currently
// selected list tab as the page.
void CWndHall::onSearchText(ui::TNotifyUI& msg) {
    if (!msg.pSender || msg.pSender->GetName() != L"edit_user_search") return;
    searchUserList(msg.pSender->GetText(), userListPage());
}

void CWndHall::onListItemMenu(ui::TNotifyUI& msg) {
    ui::CControlUI* sender = msg.pSender;
    if (!sender) return;
    const std::wstring& name = sender->GetName();
    // Tested in this order: gift buttons first, then room buttons, then user rows.
    if (Contains(name, L"btn_send_prop_")) {
        showGiftStateMenu(msg);
    } else if (Contains(name, L"btn_join_room_")) {
        showRoomMenu(msg);
    } else if (IsUserRow(sender)) {
        if (const int userId = userOfRow(sender)) showUserMenu(userId);
    }
}

// The menu's commands act on this card, whatever lies under the pointer when
// an item is clicked.
void CWndHall::showRoomMenu(ui::TNotifyUI& msg) {
    // The room id is the button name's suffix: "btn_join_room_42" gives 42. A missing or
    // non-positive id opens no menu.
    const std::optional<int> roomId = hallnames::numberAfter(msg.pSender->GetName(), L"btn_join_room_");
    if (!roomId || *roomId <= 0) return;
    msg.pSender->SetTag(static_cast<uintptr_t>(*roomId));
    // Category 0 is used when the user data is not a number. Category 1 disables MenuCollect and
    // keeps delete, and any other category disables MenuDeletRoom.
    const int category = hallnames::wholeNumber(msg.pSender->GetUserData()).value_or(0);
    m_roomMenuTarget = {*roomId, category};
    ui::CMenuWnd* menu = ui::CMenuWnd::CreateMenu(L"MenuRoomDel.xml", ClientToScreen(msg.ptMouse), &m_PaintManager,
                                                  ui::eMenuAlignment_Left | ui::eMenuAlignment_Top);
    if (!menu) return;
    menu->SetItemEnabled(category == 1 ? L"MenuCollect" : L"MenuDeletRoom", false);
    // Emptying the room is disabled in every category.
    menu->SetItemEnabled(L"MenuEmptyRoom", false);
}

void CWndHall::onReturn(ui::TNotifyUI& msg) {
    // Enter in the chat box sends, Enter in the room search box searches, and Enter in other edits
    // does nothing. The member checks keep a null sender from matching a null member.
    if (msg.pSender == m_richSend && m_richSend)
        sendChat();
    else if (msg.pSender == m_editRoom && m_editRoom)
        searchRooms(m_editRoom);
}

// Without the tab control the page is 0.
int CWndHall::userListPage() const { return m_userListTabs ? m_userListTabs->GetCurSel() : 0; }
