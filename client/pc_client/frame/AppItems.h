// The room's three user lists (all visible users, managers, mic queue), kept
// in display order and mirrored into the hall window's list views with their
// tab captions. Reached through the application context; UI thread only.
#pragma once

#include <memory>
#include <string>

class CAppContext;
class CUserObj;

class CAppItems {
public:
    explicit CAppItems(CAppContext& context);
    virtual ~CAppItems();
    CAppItems(const CAppItems&) = delete;
    CAppItems& operator=(const CAppItems&) = delete;

    // Frees every entry; the views are emptied by `updateTabTitles`.
    virtual void clear();
    // Empties the three views and sets their captions to a count of 0.
    virtual void updateTabTitles();
    // Reloads the all-users and managers views (true) or the mic-queue view.
    virtual void refreshViews(bool userTabs);
    virtual void addUser(std::shared_ptr<CUserObj> user);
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
    virtual void selectUser(int userId, int tab);
    virtual void selectRow(int tab, int index);
    virtual void search(const std::wstring& text, int tab);

protected:
    CAppContext& m_context;
};
