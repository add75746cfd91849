/*
 * Keeps the saved-login records, each owned by a unique_ptr in m_items, and wipes a password's
 * memory whenever a record is destroyed, cleared or appended without a kept password. addUser
 * drops the user's first matching record and inserts a fresh one at the front, so the newest
 * sign-in always leads. copyTo hands out raw pointers into the owned records, which stay valid
 * only until that record is erased or the list is cleared.
 */
#include "config/LoginUserList.h"

#include "model/UserObj.h"

#include <algorithm>
#include <cstring>

namespace {

// Zeroes the characters before clear(), because clear() alone leaves the old bytes in the buffer;
// explicit_bzero is used because, unlike a plain memset, it is not removed as a dead store.
void WipeText(std::wstring& text) {
    if (!text.empty()) {
        ::explicit_bzero(text.data(), text.size() * sizeof(wchar_t));
    }
    text.clear();
}

}  // namespace

_tagLoginUserItems::~_tagLoginUserItems() { WipeText(userpasswd); }

void _tagLoginUserItems::clear() {
    WipeText(userpasswd);
    username.clear();
}

bool CLoginUserList::clear() {
    m_items.clear();
    return true;
}

bool CLoginUserList::removeUser(int userid) {
    const auto found =
        std::find_if(m_items.begin(), m_items.end(), [userid](const auto& item) { return item->userid == userid; });
    if (found == m_items.end()) {
        return false;
    }
    m_items.erase(found);
    return true;
}

bool CLoginUserList::setUserAttr(int userid, int userattr) {
    for (const auto& item : m_items) {
        if (item->userid == userid) {
            item->userattr = userattr;
            return true;
        }
    }
    return false;
}

CLoginUserList::Entries CLoginUserList::addUser(const std::shared_ptr<CUserObj>& user, bool keepPassword) {
    if (!user) {
        return copyTo();
    }
    // Only the first entry with this id goes; a second entry of the same id, as a loaded file may
    // hold, stays where it is.
    removeUser(user->getUserId());
    auto item = std::make_unique<_tagLoginUserItems>();
    item->userid = user->getUserId();
    item->headid = user->getUserHeadId();
    item->userlevel = user->getUserLevel();
    item->userattr = user->getUserAttr();
    item->username = user->getUserName();
    item->loginmodel = keepPassword ? 1 : 0;
    if (keepPassword) {
        item->userpasswd = user->getUserPass();
    }
    // Inserting at the front keeps the list newest-first, which is the order the file is written
    // in.
    m_items.insert(m_items.begin(), std::move(item));
    return copyTo();
}

void CLoginUserList::append(std::unique_ptr<_tagLoginUserItems> item) {
    if (!item) {
        return;
    }
    // Only loginmodel 1 keeps a password, so for any other value whatever password text the file
    // held is wiped.
    if (item->loginmodel != 1) {
        WipeText(item->userpasswd);
    }
    m_items.push_back(std::move(item));
}

CLoginUserList::Entries CLoginUserList::copyTo() const {
    Entries entries;
    entries.reserve(m_items.size());
    for (const auto& item : m_items) {
        entries.push_back(item.get());
    }
    return entries;
}
