// The room's three user lists (all visible users, managers, mic queue), kept
// in display order and mirrored into the hall window's list views with their
// tab captions. Reached through the application context; UI thread only.
//
// A search filters the view of the all-users or managers list; while it is
// active, later insertions and removals keep that view filtered.
#pragma once

#include <ext/pb_ds/assoc_container.hpp>
#include <ext/pb_ds/tree_policy.hpp>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "controls/UserListItems.h"

namespace ui {
class CControlUI;
}

class CAppContext;
class CUserObj;
class CVBaseListUI;

class CAppItems {
public:
    enum List { kAllUsers = 0, kManagers = 1, kMicQueue = 2 };
    // Finds a control of the hall window by name, or null.
    using ViewFinder = std::function<ui::CControlUI*(const std::wstring& name)>;

    // The views are those of the main frame's hall window.
    explicit CAppItems(CAppContext& context);
    CAppItems(CAppContext& context, ViewFinder views);
    virtual ~CAppItems();
    CAppItems(const CAppItems&) = delete;
    CAppItems& operator=(const CAppItems&) = delete;

    // Empties the views, then frees every entry and ends any search.
    virtual void clear();
    // Empties the three views and sets their captions to a count of 0.
    virtual void updateTabTitles();
    // Reloads the all-users and managers views (true) or the mic-queue view.
    virtual void refreshViews(bool userTabs);
    virtual void addUser(std::shared_ptr<CUserObj> user);
    // Many users at once, as a room's user list brings them: the views and
    // captions are brought up to date once, after the last.
    virtual void addUsers(const std::vector<std::shared_ptr<CUserObj>>& users);
    virtual void addToAll(std::shared_ptr<CUserObj> user);
    virtual void addToManagers(std::shared_ptr<CUserObj> user);
    // Re-sorts the user's rows (or drops them when he can no longer be seen).
    virtual void updateUser(std::shared_ptr<CUserObj> user);
    virtual void removeUser(int userId);
    virtual void removeFromAll(int userId);
    virtual void removeFromManagers(int userId);
    virtual void addToMicQueue(std::shared_ptr<CUserObj> user);
    virtual void removeFromMicQueue(int userId);
    // The mic-queue list anew from the room's queue.
    virtual void rebuildMicQueue();
    // The position of the user's entry in list 0, 1 or 2; -1 when absent.
    virtual int indexOf(int userId, int list) const;
    // Scrolls the user's row of tab 0 or 1 to the top of its view.
    virtual void selectUser(int userId, int tab);
    // As selectUser, and makes the row the view's only selected and current
    // row; nothing when the view does not show the user.
    virtual void selectUserRow(int userId, int tab);
    virtual void selectRow(int tab, int index);
    // Shows the entries of tab 0 or 1 whose user matches the text.
    virtual void search(const std::wstring& text, int tab);

    int count(int list) const;
    // The search text of a tab's view; empty when the view is not filtered.
    const std::wstring& searchText(int tab) const;

protected:
    CAppContext& m_context;

private:
    // Order key, then user id.
    using Key = std::pair<int, int>;
    using OrderedKeys = __gnu_pbds::tree<Key, __gnu_pbds::null_type, std::less<Key>, __gnu_pbds::rb_tree_tag,
                                         __gnu_pbds::tree_order_statistics_node_update>;
    struct UserList {
        OrderedKeys order;
        std::unordered_map<int, std::unique_ptr<_tagUserListItems>> index;
        // The entries the view shows while a search is active.
        OrderedKeys shown;
        std::wstring filter;
    };

    CVBaseListUI* view(int list) const;
    void setCaption(int list, int value) const;
    int shownCount(int list) const;
    // The user's position among the rows the tab's view shows; -1 when it
    // does not show him.
    int shownPosition(int userId, int tab) const;
    bool add(int list, const std::shared_ptr<CUserObj>& user, int kind, int orderKey);
    void remove(int list, int userId);
    bool matches(const std::shared_ptr<CUserObj>& user, const std::wstring& text);
    void emptyView(int list) const;
    // The view anew from the list's entries (those that match while a search
    // is active), and its caption.
    void showEntries(int list);

    ViewFinder m_views;
    // While set, additions leave the views and captions to the caller.
    bool m_viewsDeferred = false;
    std::array<UserList, 3> m_lists;
    // Pinyin initials by nickname, so that a search keystroke converts no
    // nickname twice.
    std::unordered_map<std::wstring, std::wstring> m_initials;
};
