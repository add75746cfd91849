/*
 * Keeps each of the three user lists as an order-statistics tree of (order key, user id) pairs and
 * a map from user id to the owned row entry. While a search is active, a second tree holds the
 * keys that match. Row positions come from order_of_key on the tree the view shows, so adding or
 * removing a user inserts or removes one view row rather than rebuilding. Views and caption
 * controls are found by name through the ViewFinder on each call, and UI steps are skipped when
 * they are missing. addUsers defers view work and rebuilds the views once through showEntries.
 */
#include "frame/AppItems.h"

#include "controls/VListUI.h"
#include "controls/VListViewUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "frame/MainFrm.h"
#include "frame/UserSearch.h"
#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"

namespace {

// The mic status a user must have to join the mic queue; it is also stored as that entry's kind.
constexpr int kQueuedMicState = 4;

struct ListNames {
    const wchar_t* view;
    const wchar_t* caption;
    const wchar_t* format;
};

// Indexed by List: list view name, caption control name, and the caption prefix that setCaption
// follows with a count.
constexpr ListNames kNames[] = {
    {L"room_user_list", L"btn_user_items", L"全部/"},
    {L"room_magr_list", L"btn_magr_items", L"管理/"},
    {L"room_mics_list", L"btn_mics_items", L"麦序/"},
};

// Default ViewFinder: null while there is no main frame or hall.
ui::CControlUI* HallControl(const std::wstring& name) {
    CWndHall* hall = g_pMainFrm ? g_pMainFrm->getHall() : nullptr;
    return hall ? hall->GetPaintManager().FindControl(name) : nullptr;
}

}  // namespace

CAppItems::CAppItems(CAppContext& context) : CAppItems(context, HallControl) {}

CAppItems::CAppItems(CAppContext& context, ViewFinder views) : m_context(context), m_views(std::move(views)) {}

CAppItems::~CAppItems() { clear(); }

CVBaseListUI* CAppItems::view(int list) const {
    ui::CControlUI* control = m_views ? m_views(kNames[list].view) : nullptr;
    // A control of that name that is not a CVBaseListUI gives null.
    return control ? dynamic_cast<CVBaseListUI*>(control) : nullptr;
}

void CAppItems::setCaption(int list, int value) const {
    ui::CControlUI* caption = m_views ? m_views(kNames[list].caption) : nullptr;
    if (!caption) return;
    // A count of 3 for the managers list writes its prefix followed by "3".
    caption->SetText(kNames[list].format + std::to_wstring(value));
    caption->Invalidate();
}

int CAppItems::count(int list) const { return static_cast<int>(m_lists[static_cast<size_t>(list)].order.size()); }

const std::wstring& CAppItems::searchText(int tab) const { return m_lists[static_cast<size_t>(tab)].filter; }

int CAppItems::shownCount(int list) const {
    const UserList& l = m_lists[static_cast<size_t>(list)];
    // shown is filled only while filtering, so an empty filter counts the whole order.
    return static_cast<int>(l.filter.empty() ? l.order.size() : l.shown.size());
}

// An emptied list keeps no selected row for the rows that come next.
void CAppItems::emptyView(int list) const {
    if (CVBaseListUI* v = view(list)) {
        v->removeAllItems();
        v->getDataSource().clearSelection();
        v->reloadData();
    }
}

void CAppItems::clear() {
    // The views point at the entries: empty them before the entries go.
    for (int list = 0; list < 3; ++list) {
        emptyView(list);
        UserList& l = m_lists[static_cast<size_t>(list)];
        l.order.clear();
        l.shown.clear();
        // Assigned anew: clear() would keep a crowded room's table.
        l.index = decltype(l.index)();
        // A new room starts unfiltered, whatever the search box held.
        l.filter.clear();
    }
    // The Pinyin initials cache goes too.
    m_initials.clear();
}

void CAppItems::updateTabTitles() {
    for (int list = 0; list < 3; ++list) {
        // Lists without a view keep their caption untouched.
        if (!view(list)) continue;
        emptyView(list);
        setCaption(list, 0);
    }
}

void CAppItems::refreshViews(bool userTabs) {
    for (int list = 0; list < 3; ++list) {
        // With userTabs true the mic queue is skipped; with false the two user lists are.
        if ((list == kMicQueue) == userTabs) continue;
        if (CVBaseListUI* v = view(list)) v->reloadData();
    }
}

bool CAppItems::add(int list, const std::shared_ptr<CUserObj>& user, int kind, int orderKey) {
    UserList& l = m_lists[static_cast<size_t>(list)];
    const int userId = user->getUserId();
    // A user already in the list is refused and the list stays unchanged.
    if (l.index.count(userId)) return false;
    // The entry keeps the order key so remove can rebuild the Key from the user id alone.
    auto entry = std::make_unique<_tagUserListItems>(_tagUserListItems{userId, kind, orderKey});
    _tagUserListItems* item = entry.get();
    const Key key{orderKey, userId};
    l.order.insert(key);
    l.index.emplace(userId, std::move(entry));
    const bool shown = l.filter.empty() || matches(user, l.filter);
    if (shown && !l.filter.empty()) l.shown.insert(key);
    // With views deferred only the data changes; addUsers shows everything afterwards.
    if (m_viewsDeferred) return true;
    if (!shown) {
        setCaption(list, shownCount(list));
        return true;
    }
    // Counts the keys below the new one: with (1,5) and (2,7) present, inserting (1,9) gives row
    // 1.
    const int position = static_cast<int>(l.filter.empty() ? l.order.order_of_key(key) : l.shown.order_of_key(key));
    setCaption(list, shownCount(list));
    if (CVBaseListUI* v = view(list)) v->insertItem(item, position);
    return true;
}

void CAppItems::remove(int list, int userId) {
    UserList& l = m_lists[static_cast<size_t>(list)];
    auto found = l.index.find(userId);
    if (found == l.index.end()) return;
    const Key key{found->second->orderKey, userId};
    int position = -1;
    // position is taken before the erase; while filtering it becomes the place among the shown
    // rows, or -1 when the user was filtered out and has no row.
    if (l.order.find(key) != l.order.end()) {
        position = static_cast<int>(l.order.order_of_key(key));
        l.order.erase(key);
        if (!l.filter.empty()) {
            position = l.shown.find(key) != l.shown.end() ? static_cast<int>(l.shown.order_of_key(key)) : -1;
            l.shown.erase(key);
        }
        setCaption(list, shownCount(list));
        if (CVBaseListUI* v = view(list); v && position >= 0) {
            v->removeItemAt(position);
            v->reloadData();
        }
    }
    // The entry is freed last, after the view has dropped its row, because the view points at it.
    l.index.erase(found);
}

void CAppItems::addUser(std::shared_ptr<CUserObj> user) {
    addToAll(user);
    addToManagers(user);
}

void CAppItems::addUsers(const std::vector<std::shared_ptr<CUserObj>>& users) {
    m_viewsDeferred = true;
    for (const std::shared_ptr<CUserObj>& user : users) addUser(user);
    m_viewsDeferred = false;
    // Only the all-users and managers views are rebuilt; the mic queue is left as it was.
    showEntries(kAllUsers);
    showEntries(kManagers);
}

void CAppItems::showEntries(int list) {
    const UserList& l = m_lists[static_cast<size_t>(list)];
    setCaption(list, shownCount(list));
    CVBaseListUI* v = view(list);
    if (!v) return;
    v->removeAllItems();
    // Every key in order has an entry in index, so at() finds it.
    for (const Key& key : l.filter.empty() ? l.order : l.shown) v->addItem(l.index.at(key.second).get());
    v->reloadData();
}

void CAppItems::addToAll(std::shared_ptr<CUserObj> user) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    if (!user || !room || !m_context.m_pConfig || !room->isUserVisible(user)) return;
    // The order key is the config's sort rank for the user; the kind is 0.
    add(kAllUsers, user, 0, m_context.m_pConfig->getUserSortRank(user));
}

void CAppItems::addToManagers(std::shared_ptr<CUserObj> user) {
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    // The same checks as addToAll, plus room-manager status.
    if (!user || !room || !m_context.m_pConfig || !room->isUserVisible(user) || !user->isRoomManager()) return;
    add(kManagers, user, 0, m_context.m_pConfig->getUserSortRank(user));
}

void CAppItems::updateUser(std::shared_ptr<CUserObj> user) {
    if (!user) return;
    // Removing and adding again moves the row when the sort rank changed, and leaves it out when
    // the user is no longer visible or no longer a manager.
    removeFromAll(user->getUserId());
    addToAll(user);
    removeFromManagers(user->getUserId());
    addToManagers(user);
    refreshViews(true);
}

void CAppItems::removeUser(int userId) {
    removeFromAll(userId);
    removeFromManagers(userId);
}

void CAppItems::removeFromAll(int userId) { remove(kAllUsers, userId); }

void CAppItems::removeFromManagers(int userId) { remove(kManagers, userId); }

void CAppItems::addToMicQueue(std::shared_ptr<CUserObj> user) {
    if (!user || user->getMicStatus() != kQueuedMicState) return;
    // getMicOrders is the order key, so the view follows the room's queue order.
    add(kMicQueue, user, kQueuedMicState, user->getMicOrders());
}

void CAppItems::removeFromMicQueue(int userId) { remove(kMicQueue, userId); }

void CAppItems::rebuildMicQueue() {
    CVBaseListUI* v = view(kMicQueue);
    // Without a mic-queue view the list's data is left as it was.
    if (!v) return;
    emptyView(kMicQueue);
    UserList& l = m_lists[kMicQueue];
    l.order.clear();
    l.index.clear();
    if (std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom()) {
        std::vector<std::shared_ptr<CUserObj>> queue;
        // The queue is copied first, so rows are added only after the room's iteration has
        // returned.
        room->forEachMicQueue([&queue](std::shared_ptr<CUserObj>& user) { queue.push_back(user); });
        for (const std::shared_ptr<CUserObj>& user : queue) addToMicQueue(user);
    }
    // An empty queue adds nobody, who would have set the caption.
    setCaption(kMicQueue, shownCount(kMicQueue));
    v->reloadData();
}

int CAppItems::indexOf(int userId, int list) const {
    if (list < 0 || list > 2) return -1;
    const UserList& l = m_lists[static_cast<size_t>(list)];
    auto found = l.index.find(userId);
    if (found == l.index.end()) return -1;
    const Key key{found->second->orderKey, userId};
    // A position in the full order whatever search is active; shownPosition counts only shown
    // rows.
    return l.order.find(key) == l.order.end() ? -1 : static_cast<int>(l.order.order_of_key(key));
}

int CAppItems::shownPosition(int userId, int tab) const {
    const UserList& l = m_lists[static_cast<size_t>(tab)];
    const auto found = l.index.find(userId);
    if (found == l.index.end()) return -1;
    const Key key{found->second->orderKey, userId};
    const OrderedKeys& keys = l.filter.empty() ? l.order : l.shown;
    return keys.find(key) == keys.end() ? -1 : static_cast<int>(keys.order_of_key(key));
}

void CAppItems::selectUser(int userId, int tab) {
    if (tab != kAllUsers && tab != kManagers) return;
    const int position = shownPosition(userId, tab);
    // A user who is not shown falls back to shownCount, one past the last shown row.
    selectRow(tab, position < 0 ? shownCount(tab) : position);
}

void CAppItems::selectUserRow(int userId, int tab) {
    if (tab != kAllUsers && tab != kManagers) return;
    const int position = shownPosition(userId, tab);
    CVBaseListUI* v = view(tab);
    if (position < 0 || !v) return;
    selectRow(tab, position);
    // Selection, anchor and refresh together make this the view's one selected and current row.
    v->getDataSource().setSelection({position});
    v->getBody()->setAnchor(position);
    v->getBody()->refreshSelection();
}

void CAppItems::selectRow(int tab, int index) {
    if (tab != kAllUsers && tab != kManagers) return;
    if (CVBaseListUI* v = view(tab)) v->SelectItem(index, true);
}

bool CAppItems::matches(const std::shared_ptr<CUserObj>& user, const std::wstring& text) {
    const std::wstring nickname = user->getUserName();
    auto cached = m_initials.find(nickname);
    // Each nickname's initials are computed once, until clear() empties the cache.
    if (cached == m_initials.end()) cached = m_initials.emplace(nickname, PinyinInitials(nickname)).first;
    // matchUserSearch gets the nickname, its initials and the user id along with the text.
    return matchUserSearch(nickname, cached->second, user->getUserId(), text);
}

void CAppItems::search(const std::wstring& text, int tab) {
    if (tab != kAllUsers && tab != kManagers) return;
    UserList& l = m_lists[static_cast<size_t>(tab)];
    CVBaseListUI* v = view(tab);
    if (v) v->removeAllItems();
    setCaption(tab, 0);
    // An empty text leaves shown empty, so later adds and removes go by the whole order.
    l.filter = text;
    l.shown.clear();
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    int found = 0;
    for (const Key& key : l.order) {
        // Users the current room no longer finds get no row and are not counted.
        std::shared_ptr<CUserObj> user = room ? room->findUser(key.second) : nullptr;
        if (!user || !matches(user, text)) continue;
        ++found;
        if (!text.empty()) l.shown.insert(key);
        // Entries come in order, so each match goes to the end of the view.
        if (v) v->addItem(l.index.at(key.second).get());
    }
    setCaption(tab, found);
    if (!v) return;
    // Other rows now stand at the old places: the view starts again at its
    // top, with nothing selected.
    v->getDataSource().clearSelection();
    v->reloadData();
    // The horizontal scroll position is kept.
    v->SetScrollPos({v->GetScrollPos().cx, 0});
}
