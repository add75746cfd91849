/*
 * Builds the right-click menu of a room user as layout text for the UI kit's menu window. Each
 * predicate reads the signed-in user, the current room and the app config through the host's
 * context, so it answers only for the moment it is called. limitOn asks about the signed-in user's
 * permission over the target, while limit asks about his own permission alone. BuildUserMenuXml
 * calls the predicates once per entry: some entries are always listed and only disabled, others
 * appear only when allowed, and each add/remove pair shows at most one of its two.
 */
#include "frame/UserMenu.h"

#include <vector>

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "xml/XmlEntities.h"
#include "frame/RoomActionHost.h"

namespace {

using Target = std::shared_ptr<CUserObj>;

// The permission ids of the menu's entries.
enum Limit {
    // These values go unchanged to checkUserLimitOn or checkUserLimit; ids 8 and 14 to 16 are not
    // used by this menu.
    kManagers = 1,
    kTempManagers = 2,
    kFreeze = 3,
    kBlacklist = 4,
    kKickOrInvite = 5,
    kBarChat = 6,
    kLiftChatBar = 7,
    kUserCard = 9,
    kPutOnMic = 10,
    kTakeOffPublicMic = 11,
    kInvitePrivateMic = 12,
    kTakeOffPrivateMic = 13,
    kViewPrivateMic = 17,
    kViewOtherPrivateMic = 18,
};

enum MicState { kNoMic = 0, kPublicMic = 1, kPrivateMic = 2, kOtherPrivateMic = 3, kQueued = 4 };

// False when there is no config or no target, so a predicate that calls this first may dereference
// the target after a true result.
bool limitOn(IRoomActionHost& host, int limit, const Target& target) {
    CAppConfig* config = host.context().m_pConfig;
    return config && target && config->checkUserLimitOn(limit, target);
}

// False when nobody is signed in.
bool limit(IRoomActionHost& host, int id) {
    CAppConfig* config = host.context().m_pConfig;
    Target self = host.context().getCurrentUser();
    return config && self && config->checkUserLimit(id, self);
}

bool hasRole(IRoomActionHost& host, int userId, int role) {
    std::shared_ptr<CRoomObj> room = host.context().getCurrentRoom();
    return room && room->isUserRole(userId, role);
}

bool selfIsTempManager(IRoomActionHost& host) {
    Target self = host.context().getCurrentUser();
    return self && hasRole(host, self->getUserId(), 4);
}

std::wstring attr(std::wstring_view text) { return EncodeXmlAttribute(text); }

// Only the text is escaped and the name goes in as it is, so names must be fixed identifiers or
// built from digits, as the queue entries are. Without `enabled` the element gets no enabled
// attribute at all.
void entry(std::wstring& xml, const wchar_t* name, const std::wstring& text, const wchar_t* enabled = nullptr) {
    xml += L"<MenuElement name=\"";
    xml += name;
    xml += L"\" text=\"" + attr(text) + L"\"";
    if (enabled) xml += std::wstring(L" enabled=\"") + enabled + L"\"";
    xml += L"/>";
}

void checkedEntry(std::wstring& xml, const wchar_t* name, const std::wstring& text, bool enabled) {
    entry(xml, name, text, enabled ? L"true" : L"false");
}

void separator(std::wstring& xml) { xml += L"<MenuElement linetype=\"true\"/>"; }

}  // namespace

bool UserMenuCanPutMic(IRoomActionHost& host, const Target& target) {
    return limitOn(host, kPutOnMic, target) && target->getMicStatus() == kNoMic;
}

bool UserMenuCanPubDownMic(IRoomActionHost& host, const Target& target) {
    // Besides the permission and the public mic, the mic window that the host maps to the target's
    // id must show the target himself.
    if (!limitOn(host, kTakeOffPublicMic, target) || target->getMicStatus() != kPublicMic) return false;
    return host.micWindowUserOf(target->getUserId()) == target->getUserId();
}

bool UserMenuCanPriUpperMic(IRoomActionHost& host, const Target& target) {
    return limitOn(host, kInvitePrivateMic, target) && target->getMicStatus() == kNoMic;
}

bool UserMenuCanPriDownMic(IRoomActionHost& host, const Target& target) {
    return limitOn(host, kTakeOffPrivateMic, target) && target->getMicStatus() == kPrivateMic;
}

bool UserMenuCanPickMic(IRoomActionHost& host, const Target& target) {
    if (!limitOn(host, kPutOnMic, target)) return false;
    const int state = target->getMicStatus();
    // A queued user can always be picked; a user off the mic only when the room gives him role 0.
    return state == kQueued || (state == kNoMic && hasRole(host, target->getUserId(), 0));
}

bool UserMenuCanViewPriMic(IRoomActionHost& host, const Target& target) {
    // Nothing is offered when the target is missing or when the host's grid window already shows
    // him.
    if (!target || host.gridWindowShows(target->getUserId())) return false;
    const int state = target->getMicStatus();
    return (state == kPrivateMic && limit(host, kViewPrivateMic)) ||
           (state == kOtherPrivateMic && limit(host, kViewOtherPrivateMic));
}

bool UserMenuCanInvitePriMic(IRoomActionHost& host, const Target& target) {
    Target self = host.context().getCurrentUser();
    // Inviting oneself is refused, and the permission checked is the signed-in user's own
    // kKickOrInvite, not one over the target.
    if (!target || !self || target->getUserId() == self->getUserId() || !limit(host, kKickOrInvite)) return false;
    // A mic order from 0 to 2 maps to mic window order + 3, which must be empty: order 1 checks
    // window 4, and order 3 or -1 gives false.
    auto linkedMicFree = [&host](int micOrder) {
        return micOrder >= 0 && micOrder <= 2 && host.micWindowUser(micOrder + 3) == 0;
    };
    // When self is on the public mic the target must be off it; otherwise self must be off the mic
    // and the target on the public mic. In both cases the linked window of whoever sits on the
    // public mic is checked.
    if (self->getMicStatus() == kPublicMic)
        return linkedMicFree(self->getMicOrders()) && target->getMicStatus() == kNoMic;
    return self->getMicStatus() == kNoMic && target->getMicStatus() == kPublicMic &&
           linkedMicFree(target->getMicOrders());
}

bool UserMenuCanAddSpwak(IRoomActionHost& host, const Target& target) {
    return limitOn(host, kBarChat, target) && !target->isBanChat();
}

bool UserMenuCanDelSpwak(IRoomActionHost& host, const Target& target) {
    return limitOn(host, kLiftChatBar, target) && target->isBanChat();
}

bool UserMenuCanAddRoomMgr(IRoomActionHost& host, const Target& target) {
    return limitOn(host, kManagers, target) && !target->isRoomManager();
}

bool UserMenuCanDelRoomMgr(IRoomActionHost& host, const Target& target) {
    return limitOn(host, kManagers, target) && target->isRoomManager();
}

bool UserMenuCanAddTempMgr(IRoomActionHost& host, const Target& target) {
    // A temporary manager can neither appoint nor remove temporary managers, and a target who is
    // already a room or temporary manager cannot be appointed.
    return limitOn(host, kTempManagers, target) && !selfIsTempManager(host) && !target->isRoomManager() &&
           !target->isTempManager();
}

bool UserMenuCanDelTempMgr(IRoomActionHost& host, const Target& target) {
    return limitOn(host, kTempManagers, target) && !selfIsTempManager(host) && target->isTempManager();
}

std::wstring BuildUserMenuXml(IRoomActionHost& host, const Target& target) {
    // A null target gives an empty string rather than a menu.
    if (!target) return {};
    std::wstring xml =
        L"<?xml version=\"1.0\" encoding=\"utf-8\"?>"
        L"<Window showshadow=\"true\" roundcorner=\"3,3\" shadowsize=\"2\" shadowposition=\"1,1\" "
        L"shadowcolor=\"#333333\" caption=\"0,0,0,0\">"
        L"<Default name=\"Menu\" value=\"inset=&quot;2,2,2,2&quot; itemtextpadding=&quot;30,0,0,0&quot; "
        L"bkimage=&quot;file='menupanel/menu_bk.png' corner='30,8,8,8'&quot; hole=&quot;false&quot; "
        L"itemselectedtextcolor=&quot;#FFFFFFFF&quot; itemselectedimage=&quot;menupanel/menu_selected.png&quot;\"/>"
        L"<Menu>";
    const int id = target->getUserId();
    // The head entry "name(id)" is always listed and is enabled only with the user-card
    // permission.
    checkedEntry(xml, L"_menu_open_user_info", target->getUserName() + L"(" + std::to_wstring(id) + L")",
                 limitOn(host, kUserCard, target));
    separator(xml);
    const bool canPutMic = UserMenuCanPutMic(host, target);
    checkedEntry(xml, L"_menu_put_mic_1", L"递到一麦", canPutMic);
    checkedEntry(xml, L"_menu_put_mic_2", L"递到二麦", canPutMic);
    checkedEntry(xml, L"_menu_put_mic_3", L"递到三麦", canPutMic);
    checkedEntry(xml, L"_menu_pub_down_mic", L"邀请下公麦", UserMenuCanPubDownMic(host, target));
    checkedEntry(xml, L"_menu_pri_upper_mic", L"邀请上私麦", UserMenuCanPriUpperMic(host, target));
    checkedEntry(xml, L"_menu_pri_down_mic", L"邀请下私麦", UserMenuCanPriDownMic(host, target));
    separator(xml);
    // The pick-mic entry is followed by a submenu with one entry per user in the room's mic queue,
    // then a final entry after a separator. An empty queue leaves only the final one.
    if (UserMenuCanPickMic(host, target)) {
        entry(xml, L"_menu_pick_mic", L"准备接麦");
        xml +=
            L"<MenuElement text=\"插麦到哪里？\"><HorizontalLayout><Control/>"
            L"<Label width=\"15\" bkimage=\"file='menupanel/menu_arrow.png' dest='0,7,5,16'\"/></HorizontalLayout>";
        // The queue is copied out of the room before any entry is written; without a room it stays
        // empty.
        std::vector<Target> queue;
        if (std::shared_ptr<CRoomObj> room = host.context().getCurrentRoom())
            room->forEachMicQueue([&queue](Target& user) { queue.push_back(user); });
        for (const Target& user : queue) {
            // Only the user id in the name tells one insert entry from another, and since it is
            // digits the unescaped name stays well-formed.
            const std::wstring name = L"_menu_insert_mic_" + std::to_wstring(user->getUserId());
            entry(xml, name.c_str(), user->getUserName());
        }
        separator(xml);
        entry(xml, L"_menu_final_mic", L"最后");
        xml += L"</MenuElement>";
    }
    if (UserMenuCanViewPriMic(host, target)) entry(xml, L"_menu_view_pri_mic", L"查看私麦");
    if (UserMenuCanInvitePriMic(host, target)) entry(xml, L"_menu_invite_pri_mic", L"邀请连麦");
    separator(xml);
    entry(xml, L"_menu_copy_user_id", L"复制用户号码");
    entry(xml, L"_menu_copy_user_name", L"复制用户昵称");
    separator(xml);
    // At most one of the two appears, because they test opposite isBanChat results; without either
    // permission the line is left out.
    if (UserMenuCanAddSpwak(host, target))
        entry(xml, L"_menu_add_spwak", L"添加禁言");
    else if (UserMenuCanDelSpwak(host, target))
        entry(xml, L"_menu_del_spwak", L"取消禁言");
    checkedEntry(xml, L"_menu_kicked_room", L"踢出房间", limitOn(host, kKickOrInvite, target));
    checkedEntry(xml, L"_menu_freeze_user", L"冻结用户", limitOn(host, kFreeze, target));
    checkedEntry(xml, L"_menu_add_blacklist", L"加入黑名单", limitOn(host, kBlacklist, target));
    separator(xml);
    if (UserMenuCanAddRoomMgr(host, target))
        entry(xml, L"_menu_add_room_mgr", L"任命管理员");
    else if (UserMenuCanDelRoomMgr(host, target))
        entry(xml, L"_menu_del_room_mgr", L"取消管理员");
    if (UserMenuCanAddTempMgr(host, target))
        entry(xml, L"_menu_add_room_temp_mgr", L"任命临时管理员");
    else if (UserMenuCanDelTempMgr(host, target))
        entry(xml, L"_menu_del_room_temp_mgr", L"取消临时管理员");
    xml += L"</Menu></Window>";
    return xml;
}
