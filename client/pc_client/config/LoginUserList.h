// The saved logins of this installation, newest sign-in first: what the login
// window needs to offer an account again.
#pragma once

#include <memory>
#include <string>
#include <vector>

class CUserObj;

struct _tagLoginUserItems {
    int userid = 0;
    int headid = 0;
    int userattr = 0;  // the user's display option bits
    int userlevel = 0;
    int loginmodel = 0;       // 1 when the login window fills in the saved password
    std::wstring userpasswd;  // kept only while loginmodel is 1
    std::wstring username;

    _tagLoginUserItems() = default;
    ~_tagLoginUserItems();
    _tagLoginUserItems(const _tagLoginUserItems&) = delete;
    _tagLoginUserItems& operator=(const _tagLoginUserItems&) = delete;

    // Empties both texts, wiping the password from memory.
    void clear();
};

class CLoginUserList {
public:
    // Pointers to the list's own records, valid until the record is removed.
    using Entries = std::vector<const _tagLoginUserItems*>;

    CLoginUserList() = default;
    CLoginUserList(const CLoginUserList&) = delete;
    CLoginUserList& operator=(const CLoginUserList&) = delete;

    // Deletes every entry; true.
    bool clear();
    // Deletes the first entry of that user; false when there is none.
    bool removeUser(int userid);
    // Copies the display option bits into the first entry of that user; false
    // when there is none.
    bool setUserAttr(int userid, int userattr);
    // Puts the user at the front, replacing the first entry of the same id.
    // The password is kept only when the user chose to keep it.
    Entries addUser(const std::shared_ptr<CUserObj>& user, bool keepPassword);
    // Appends a record read from the saved file; a record without a kept
    // password loses its password text.
    void append(std::unique_ptr<_tagLoginUserItems> item);
    Entries copyTo() const;

private:
    std::vector<std::unique_ptr<_tagLoginUserItems>> m_items;
};
