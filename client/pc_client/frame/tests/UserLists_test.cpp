// The room's user lists: order, captions, conditions, moves, the search and
// its filtered view, and the rows the lists' views realise.
#include <gtest/gtest.h>
#include <malloc.h>

#include <string>
#include <vector>

#include "controls/UserListItems.h"
#include "controls/VListViewUI.h"
#include "controls/VirtualItemsUI.h"
#include "frame/AppItems.h"
#include "frame/UserSearch.h"
#include "frame/tests/RoomTestWorld.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

using roomtest::NewUser;

// Builds a window whose root holds three caption buttons and three virtual lists under the names
// CAppItems looks up through the finder it is given. The tests then drive CAppItems and read back
// what each list's data source holds.
class UserLists : public roomtest::RoomWorld {
protected:
    void SetUp() override {
        RoomWorld::SetUp();
        ASSERT_TRUE(window.Create({}, L"lists", ui::WS_VISIBLE, 0));
        window.ShowWindow(true);
        auto* root = static_cast<ui::CContainerUI*>(window.Find(L"root")->GetInterface(L"Container"));
        for (const wchar_t* name : {L"btn_user_items", L"btn_magr_items", L"btn_mics_items"}) {
            auto* caption = new ui::CButtonUI;
            caption->SetName(name);
            // Each list is 200 pixels high; the tests' scroll positions assume rows 40 pixels
            // high, such as 10 * 40 for the row at index 10.
            caption->SetFixedHeight(20);
            root->Add(caption);
        }
        for (const wchar_t* name : {L"room_user_list", L"room_magr_list", L"room_mics_list"}) {
            auto* list = new CVirtualItemsUI(context);
            list->SetName(name);
            list->SetFixedHeight(200);
            list->SetAttribute(L"vscrollbar", L"true");
            root->Add(list);
        }
        // The lists are laid out before CAppItems is created, so their sizes are known.
        window.GetPaintManager().UpdateLayout();
        items = std::make_unique<CAppItems>(context, [this](const std::wstring& name) { return window.Find(name); });
    }
    // CAppItems is released before the window and the context members it uses.
    void TearDown() override { items.reset(); }

    CVirtualItemsUI* view(const wchar_t* name) { return static_cast<CVirtualItemsUI*>(window.Find(name)); }
    std::vector<int> shown(const wchar_t* name) {
        std::vector<int> ids;
        IVListDataSource& source = view(name)->getDataSource();
        for (int i = 0; i < source.getCount(); ++i)
            ids.push_back(static_cast<_tagUserListItems*>(source.getItemAt(i))->userId);
        return ids;
    }
    std::wstring caption(const wchar_t* name) { return window.Find(name)->GetText(); }
    void addAll(const std::vector<NewUser>& newcomers) {
        // Each user joins the room and the lists, and the views are refreshed once at the end.
        for (const NewUser& plan : newcomers) items->addUser(addUser(plan));
        items->refreshViews(true);
    }

    uitest::TestWindow window{L"<Window size=\"300,700\"><VerticalLayout name=\"root\"/></Window>", L"skin/"};
    std::unique_ptr<CAppItems> items;
};

// Matching is on the id as a substring, on the nickname, or on the initials in order and in either
// case. Text such as ".*" is matched literally, not as a pattern. Full-width letters match only
// full-width text, and text longer than the initials fails.
TEST(UserSearchText, MatchesIdsNicknamesAndInitials) {
    struct Case {
        const wchar_t* nickname;
        int id;
        const wchar_t* text;
        bool match;
    };
    const Case cases[] = {
        {L"张三", 20001, L"zs", true},
        {L"张三", 20001, L"ZS", true},
        {L"张三", 20001, L"sz", false},
        {L"某人", 31245, L"12", true},
        {L"某人", 31245, L"", true},
        {L"alice", 20002, L"alice", true},
        {L"alice", 20002, L"lic", true},
        {L"张丌三", 20003, L"zs", false},
        {L"缩学", 20004, L"sx", true},
        {L"  王 五  ", 20005, L"ww", true},
        {L"a.b*c", 20006, L".*", false},
        {L"a.b*c", 20006, L"abc", true},
        {L"ＡＢ", 20007, L"ab", false},
        {L"ＡＢ", 20007, L"ＡＢ", true},
        {L"😀张", 20008, L"z", true},
        {L"😀张", 20008, L"20008", true},
        {L"", 20009, L"2000", true},
        {L"<b>&amp;</b>\x01", 20010, L"BAMPB", true},
        {L"张三", 20001, L"zszszszszszszszszszs", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(matchUserSearch(c.nickname, PinyinInitials(c.nickname), c.id, c.text), c.match)
            << win::WideToUtf8(c.nickname) << " / " << win::WideToUtf8(c.text);
    }
    // A GBK code gives an upper-case initial, or L'\0' for a code it has no initial for.
    EXPECT_EQ(GbkPinyinInitial(0xCBF5), L'S');
    EXPECT_EQ(GbkPinyinInitial(0xD1A7), L'X');
    EXPECT_EQ(GbkPinyinInitial(0xD7FA), L'\0');
    EXPECT_EQ(GbkPinyinInitial(0xB0A0), L'\0');
    // A character without an initial keeps a '\0' place, so the initials have one entry per
    // character; the two-argument constructor keeps that embedded '\0'.
    EXPECT_EQ(PinyinInitials(L"😀张"), std::wstring(L"\0Z", 2));
}

// Order: site male, site female, owner, then level descending, then id ascending; 20002 at level 5
// comes before 20001 and 20003.
TEST_F(UserLists, AllUsersAreOrderedByRoleLevelAndId) {
    room->setSiteMaleId(20004);
    room->setSiteFemaleId(20005);
    addAll({{20003, L"丙"}, {20001, L"甲"}, {20002, L"乙", 5}, {20004, L"城主"}, {20005, L"夫人"}, {10000, L"室主"}});
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20004, 20005, 10000, 20002, 20001, 20003}));
    EXPECT_EQ(caption(L"btn_user_items"), L"全部/6");
    EXPECT_EQ(items->count(CAppItems::kAllUsers), 6);
    // The index is the place in the named list, or -1 when the user is not in it.
    EXPECT_EQ(items->indexOf(20001, CAppItems::kAllUsers), 4);
    EXPECT_EQ(items->indexOf(20001, CAppItems::kManagers), -1);
    EXPECT_EQ(items->indexOf(20001, CAppItems::kMicQueue), -1);
}

// Bytes the heap has handed out and not had back.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    // glibc's count: bytes in use in the arenas plus bytes in separately mapped blocks.
    return info.uordblks + info.hblkhd;
}

// Leaving a crowded room empties its lists: what they held for its users
// goes back to the heap, not only the entries.
TEST_F(UserLists, EmptyingTheListsOfACrowdedRoomGivesTheirMemoryBack) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's heap keeps no such count";
#endif
    std::vector<std::shared_ptr<CUserObj>> crowd;
    // The crowd vector keeps every user alive, so the heap measure changes only with what the
    // lists hold.
    for (int id = 20001; id <= 30000; ++id) crowd.push_back(addUser({id, L"游客" + std::to_wstring(id)}));
    // Each fill adds the users, realises the views and then empties the lists.
    const auto fill = [&](size_t count) {
        for (size_t i = 0; i < count; ++i) items->addUser(crowd[i]);
        items->refreshViews(true);
        items->clear();
    };
    // A few users first, so that the rows the views make for themselves are
    // already there.
    fill(10);
    const size_t before = HeapInUse();
    fill(crowd.size());
    // After the warm-up fill, filling with all 10000 users and clearing may leave at most 16 KiB
    // more in use.
    EXPECT_LT(HeapInUse(), before + 16 * 1024) << "from " << before;
}

TEST_F(UserLists, ListsKeepTheirConditions) {
    auto manager = addUser({20001, L"管理"});
    manager->setRoomManager(true);
    auto hidden = addUser({20002, L"隐身"});
    hidden->setOnlineStatus(true);
    auto plain = addUser({20003, L"普通"});
    // The manager is added twice yet listed once; the hidden user, with online status set, is in
    // no list.
    for (auto& user : {manager, hidden, plain, manager}) items->addUser(user);
    items->addToMicQueue(plain);
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20001, 20003}));
    EXPECT_EQ(shown(L"room_magr_list"), (std::vector<int>{20001}));
    EXPECT_EQ(caption(L"btn_magr_items"), L"管理/1");
    EXPECT_TRUE(shown(L"room_mics_list").empty()) << "only queued users join the mic queue";
    // Removing an id that is not listed leaves the count at 2.
    items->removeUser(29999);
    EXPECT_EQ(caption(L"btn_user_items"), L"全部/2");
}

TEST_F(UserLists, OddUsersAreListedOnceAndFoundById) {
    auto zero = addUser({0, L"零"});
    auto hostile = addUser({20001, L"<b>x</b>\x01"});
    auto empty = addUser({20002, L""});
    // Duplicate adds are listed once, including id 0 and a nickname made of markup and a control
    // character.
    for (auto& user : {zero, hostile, empty, hostile, zero}) items->addUser(user);
    items->refreshViews(true);
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{0, 20001, 20002}));
    items->search(L"20002", CAppItems::kAllUsers);
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20002}));
    items->search(L"(", CAppItems::kAllUsers);
    EXPECT_TRUE(shown(L"room_user_list").empty());
    // The caption counts only the rows the current filter shows.
    EXPECT_EQ(caption(L"btn_user_items"), L"全部/0");

    // A queued user who is no longer among the room's users keeps his place.
    addUser({20003, L"排麦", 1, 0, 0, 4, 0});
    room->removeUser(20003);
    // The rebuild reads the room's mic queue, so 20003 stays queued after leaving the room's
    // users.
    items->rebuildMicQueue();
    EXPECT_EQ(shown(L"room_mics_list"), (std::vector<int>{20003}));
}

TEST_F(UserLists, UpdateUserMovesAndAppoints) {
    addAll({{20001, L"甲"}, {20002, L"乙"}, {20003, L"丙"}});
    auto user = room->findUser(20003);
    user->setUserLevel(5);
    user->setRoomManager(true);
    items->updateUser(user);
    // At level 5, 20003 moves to the front; as a manager he also joins the managers' list.
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20003, 20001, 20002}));
    EXPECT_EQ(shown(L"room_magr_list"), (std::vector<int>{20003}));
    items->removeUser(20001);
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20003, 20002}));
    EXPECT_EQ(caption(L"btn_user_items"), L"全部/2");
}

TEST_F(UserLists, TheMicQueueFollowsTheRoomsQueueOrder) {
    addUser({20001, L"甲", 1, 0, 0, 4, 2});
    addUser({20002, L"乙", 1, 0, 0, 4, 0});
    addUser({20003, L"丙", 1, 0, 0, 4, 1});
    items->rebuildMicQueue();
    // Queue order follows the mic order: 20002 (0), 20003 (1), 20001 (2).
    EXPECT_EQ(shown(L"room_mics_list"), (std::vector<int>{20002, 20003, 20001}));
    EXPECT_EQ(caption(L"btn_mics_items"), L"麦序/3");
    items->removeFromMicQueue(20003);
    EXPECT_EQ(shown(L"room_mics_list"), (std::vector<int>{20002, 20001}));
    EXPECT_EQ(items->indexOf(20001, CAppItems::kMicQueue), 1);

    // Rebuilt from an emptied queue, the caption counts nobody.
    room->clearMicQueue();
    items->rebuildMicQueue();
    EXPECT_TRUE(shown(L"room_mics_list").empty());
    EXPECT_EQ(caption(L"btn_mics_items"), L"麦序/0");
}

TEST_F(UserLists, SearchFiltersTheViewAndKeepsItFilteredThroughChanges) {
    addAll({{20001, L"张三"}, {20012, L"李四"}, {20003, L"赵四"}, {20004, L"alice"}, {20005, L"张森", 5}});
    items->search(L"zs", CAppItems::kAllUsers);
    // 张森, 张三 and 赵四 all have initials ZS; 张森 comes first at level 5.
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20005, 20001, 20003}));
    EXPECT_EQ(caption(L"btn_user_items"), L"全部/3");

    items->addUser(addUser({20002, L"周颂"}));
    items->addUser(addUser({20006, L"王五"}));
    items->refreshViews(true);
    // 周颂 (ZS) joins the filtered view as soon as he is added; 王五 does not.
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20005, 20001, 20002, 20003}));
    EXPECT_EQ(caption(L"btn_user_items"), L"全部/4");
    items->removeUser(20001);
    items->removeUser(20012);
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20005, 20002, 20003}));

    // A search in the mic queue leaves the all-users filter as it was.
    items->search(L"12", CAppItems::kMicQueue);
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20005, 20002, 20003})) << "the mic queue is not searched";
    items->search(L"", CAppItems::kAllUsers);
    EXPECT_EQ(shown(L"room_user_list"), (std::vector<int>{20005, 20002, 20003, 20004, 20006}));
    EXPECT_EQ(caption(L"btn_user_items"), L"全部/5");
}

TEST_F(UserLists, ClearingEmptiesTheViewsBeforeTheEntriesGo) {
    addAll({{20001, L"甲"}, {20002, L"乙", 1, 0, 0, 4, 0}});
    items->rebuildMicQueue();
    items->search(L"j", CAppItems::kAllUsers);
    items->clear();
    // Clearing also drops the search text.
    EXPECT_EQ(items->searchText(CAppItems::kAllUsers), L"");
    for (const wchar_t* name : {L"room_user_list", L"room_magr_list", L"room_mics_list"}) {
        EXPECT_TRUE(shown(name).empty());
        // No row controls stay realised for the emptied views.
        EXPECT_EQ(view(name)->getBody()->realisedCount(), 0);
    }
    items->updateTabTitles();
    EXPECT_EQ(caption(L"btn_user_items"), L"全部/0");
    EXPECT_EQ(items->indexOf(20001, CAppItems::kAllUsers), -1);
}

TEST_F(UserLists, SelectUserScrollsHisRowToTheTop) {
    std::vector<NewUser> newcomers;
    for (int i = 0; i < 50; ++i) newcomers.push_back({20000 + i, L"用户" + std::to_wstring(i)});
    addAll(newcomers);
    items->selectUser(20010, CAppItems::kAllUsers);
    // The row at index 10 scrolls to 10 * 40 = 400.
    EXPECT_EQ(view(L"room_user_list")->GetScrollPos().cy, 10 * 40);
    items->selectUser(29999, CAppItems::kAllUsers);
    // An id that is not listed puts the view at the end of its scroll range.
    EXPECT_EQ(view(L"room_user_list")->GetScrollPos().cy, view(L"room_user_list")->GetScrollRange().cy);
}

TEST_F(UserLists, SelectUserRowScrollsToHisRowAndMakesItTheOnlySelectedOne) {
    std::vector<NewUser> newcomers;
    for (int i = 0; i < 50; ++i) newcomers.push_back({20000 + i, L"用户" + std::to_wstring(i)});
    addAll(newcomers);
    CVirtualItemsUI* list = view(L"room_user_list");
    for (int index : {10, 30}) {
        items->selectUserRow(20000 + index, CAppItems::kAllUsers);
        EXPECT_EQ(list->GetScrollPos().cy, index * 40);
        // The chosen row becomes the only selection and the anchor, and its row control shows as
        // selected.
        EXPECT_EQ(list->getDataSource().getSelection(), std::vector<int>{index});
        EXPECT_EQ(list->getBody()->getAnchor(), index);
        EXPECT_TRUE(ui::AsListElement(list->getBody()->rowAt(index))->IsSelected());
    }
    // In a filtered view: his place among the rows shown; someone the view
    // does not show changes nothing.
    items->search(L"用户1", CAppItems::kAllUsers);
    items->selectUserRow(20010, CAppItems::kAllUsers);
    items->selectUserRow(20030, CAppItems::kAllUsers);
    items->selectUserRow(29999, CAppItems::kAllUsers);
    EXPECT_EQ(list->getDataSource().getSelection(), std::vector<int>{1});
}

// The rows of a new filter are other rows: the view starts at its top with
// nothing selected.
TEST_F(UserLists, AChangedFilterShowsItsFirstRowsWithNothingSelected) {
    std::vector<NewUser> newcomers;
    for (int i = 0; i < 50; ++i) newcomers.push_back({20000 + i, L"用户" + std::to_wstring(i)});
    addAll(newcomers);
    CVirtualItemsUI* list = view(L"room_user_list");
    // The loop includes the empty text and "200", which every id matches, so even an unchanged set
    // of rows starts again at the top.
    for (const wchar_t* text : {L"2", L"", L"200"}) {
        items->selectUserRow(20024, CAppItems::kAllUsers);
        ASSERT_GT(list->GetScrollPos().cy, 0);
        items->search(text, CAppItems::kAllUsers);
        EXPECT_EQ(list->GetScrollPos().cy, 0) << win::WideToUtf8(text);
        EXPECT_TRUE(list->getDataSource().getSelection().empty()) << win::WideToUtf8(text);
    }
}

TEST_F(UserLists, TenThousandUsersNeedOnlyAScreenOfRowControls) {
    std::vector<NewUser> newcomers;
    for (int i = 0; i < 10000; ++i) newcomers.push_back({100000 + i, L"用户" + std::to_wstring(i), 1 + i % 30});
    addAll(newcomers);
    CVirtualItemsUI* list = view(L"room_user_list");
    EXPECT_EQ(caption(L"btn_user_items"), L"全部/10000");
    // A screen is the rows that fit the body at 40 pixels each, plus two.
    const int screen = list->getBody()->GetPos().GetHeight() / 40 + 2;
    for (int step = 0; step < 400; ++step) list->PageDown();
    list->EndDown();
    EXPECT_EQ(list->getBody()->rowAt(9999)->IsVisible(), true);
    // After paging to the end, realised and pooled row controls together stay within one screen,
    // not one per user.
    EXPECT_LE(list->getBody()->realisedCount() + list->getBody()->pooledCount(), screen);
}

}  // namespace
