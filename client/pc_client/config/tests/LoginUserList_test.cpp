/*
 * Tests CLoginUserList, the list of remembered logins. It checks that the newest sign-in comes
 * first and which user fields an entry copies. It also checks when a password is kept, that only
 * the first entry of an id is replaced, the remove, clear and attribute calls, and that a null
 * user changes nothing.
 */
#include "config/LoginUserList.h"

#include "model/UserObj.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fields are derived from the id so tests can check them: id 5 gives head id 105, with level 3 and
// bits 0x11.
std::shared_ptr<CUserObj> ListedUser(int id, const wchar_t* name = L"用户", const wchar_t* password = L"pw") {
    auto user = std::make_shared<CUserObj>();
    user->setUserId(id);
    user->setUserName(name);
    user->setUserPass(password);
    user->setUserHeadId(id + 100);
    user->setUserLevel(3);
    user->setUserAttr(0x11);
    return user;
}

// Lists user ids in entry order.
std::vector<int> Ids(const CLoginUserList::Entries& entries) {
    std::vector<int> ids;
    for (const _tagLoginUserItems* item : entries) {
        ids.push_back(item->userid);
    }
    return ids;
}

TEST(LoginUserList, NewestSignInComesFirst) {
    CLoginUserList list;
    list.addUser(ListedUser(7), true);
    list.addUser(ListedUser(101), true);
    list.addUser(ListedUser(7), true);
    // Trace: 7 gives [7]; 101 gives [101, 7]; 7 again gives [7, 101]; 101 again gives [101, 7].
    EXPECT_EQ(Ids(list.addUser(ListedUser(101), false)), (std::vector<int>{101, 7}));
}

TEST(LoginUserList, NewEntryCopiesTheUser) {
    CLoginUserList list;
    const CLoginUserList::Entries entries = list.addUser(ListedUser(5, L"小明", L"秘密"), true);
    ASSERT_EQ(entries.size(), 1u);
    const _tagLoginUserItems& item = *entries[0];
    EXPECT_EQ(item.userid, 5);
    EXPECT_EQ(item.headid, 105);
    EXPECT_EQ(item.userlevel, 3);
    EXPECT_EQ(item.userattr, 0x11);
    EXPECT_EQ(item.username, L"小明");
    EXPECT_EQ(item.userpasswd, L"秘密");
    // Passing true stores the password and sets loginmodel to 1.
    EXPECT_EQ(item.loginmodel, 1);
}

TEST(LoginUserList, PasswordIsKeptOnlyWhenTheUserChoseTo) {
    CLoginUserList list;
    const CLoginUserList::Entries entries = list.addUser(ListedUser(5), false);
    EXPECT_EQ(entries[0]->loginmodel, 0);
    EXPECT_EQ(entries[0]->userpasswd, L"");

    auto read = std::make_unique<_tagLoginUserItems>();
    read->userid = 6;
    read->loginmodel = 0;
    read->userpasswd = L"old";
    list.append(std::move(read));
    // A record appended with loginmodel 0 loses its stored password too, just as addUser with
    // false does.
    EXPECT_EQ(list.copyTo()[1]->userpasswd, L"");
}

TEST(LoginUserList, AddingReplacesOnlyTheFirstEntryOfThatUser) {
    CLoginUserList list;
    for (int id : {5, 9, 5}) {
        auto item = std::make_unique<_tagLoginUserItems>();
        item->userid = id;
        list.append(std::move(item));
    }
    // Only the first entry with id 5 is refreshed, in place: it gets head id 105, while the third
    // entry keeps head id 0.
    EXPECT_EQ(Ids(list.addUser(ListedUser(5), true)), (std::vector<int>{5, 9, 5}));
    EXPECT_EQ(list.copyTo()[0]->headid, 105);
    EXPECT_EQ(list.copyTo()[2]->headid, 0);
}

TEST(LoginUserList, RemoveClearAndSetAttr) {
    CLoginUserList list;
    list.addUser(ListedUser(1), true);
    list.addUser(ListedUser(2), true);
    // An unknown id makes both removeUser and setUserAttr report false.
    EXPECT_FALSE(list.removeUser(3));
    EXPECT_FALSE(list.setUserAttr(3, 0x7));
    EXPECT_TRUE(list.setUserAttr(1, 0x7));
    // User 2 was added last and comes first, so index 1 is user 1.
    EXPECT_EQ(list.copyTo()[1]->userattr, 0x7);
    EXPECT_TRUE(list.removeUser(2));
    EXPECT_EQ(Ids(list.copyTo()), (std::vector<int>{1}));
    EXPECT_TRUE(list.clear());
    EXPECT_TRUE(list.copyTo().empty());
    // Clearing an empty list still reports true.
    EXPECT_TRUE(list.clear());
}

TEST(LoginUserList, ClearOfARecordEmptiesItsTexts) {
    _tagLoginUserItems item;
    item.userid = 4;
    item.username = L"名字";
    item.userpasswd = L"pw";
    // The record's clear empties its texts but leaves the id as it was.
    item.clear();
    EXPECT_EQ(item.userid, 4);
    EXPECT_EQ(item.username, L"");
    EXPECT_EQ(item.userpasswd, L"");
}

TEST(LoginUserList, NoUserChangesNothing) {
    CLoginUserList list;
    list.addUser(ListedUser(1), true);
    // A null user is ignored, and the current entries come back unchanged.
    EXPECT_EQ(Ids(list.addUser(nullptr, true)), (std::vector<int>{1}));
}

}  // namespace
