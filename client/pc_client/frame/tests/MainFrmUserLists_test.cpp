// Entering a crowded room through the main frame: the user list result fills
// the hall's three lists with the layers' own user lists, end to end.
#include "frame/tests/MainFrmTestHost.h"

#include "channels/ChannelMessages.h"
#include "controls/HtmlContainerUI.h"
#include "controls/UserListItems.h"
#include "controls/VListUI.h"
#include "frame/AppItems.h"
#include "frame/WndHall.h"

namespace mainfrmtest {
namespace {

constexpr int kRoom = 8003;
constexpr int kSelf = 10001;
constexpr int kCrowd = 500;

class MainFrmUserLists : public MainFrmTest {
protected:
    void SetUp() override {
        MainFrmTest::SetUp();
        g_pMainFrm = frame.get();
        frame->createHall();
        ASSERT_NE(frame->getHall(), nullptr);
        ASSERT_NE(context.m_pItems, nullptr);
    }
    void TearDown() override {
        g_pMainFrm = nullptr;
        MainFrmTest::TearDown();
    }

    // The room as the channel leaves it before it posts the user list: the
    // signed-in user, a crowd, two managers and two users in the mic queue.
    void fillRoom() {
        std::vector<int> crowd;
        for (int i = 0; i < kCrowd; ++i) crowd.push_back(300000 + i);
        enterRoom(kRoom, kSelf, crowd);
        const auto room = context.getCurrentRoom();
        room->setOwnerId(10000);
        for (int id : {300001, 300002}) room->findUser(id)->setRoomManager(true);
        int order = 1;
        for (int id : {300010, 300020}) {
            const auto queued = room->findUser(id);
            queued->setMicStatus(4);
            queued->setMicOrders(order++);
            room->addMicQueue(id, queued);
        }
    }

    ui::CControlUI* hallControl(const wchar_t* name) {
        return frame->getHall()->GetPaintManager().FindControl(name);
    }
    CVBaseListUI* view(const wchar_t* name) { return dynamic_cast<CVBaseListUI*>(hallControl(name)); }
    std::vector<int> rows(const wchar_t* name) {
        std::vector<int> ids;
        CVBaseListUI* list = view(name);
        for (int i = 0; list && i < list->getItemCount(); ++i)
            ids.push_back(static_cast<_tagUserListItems*>(list->getDataSource().getItemAt(i))->userId);
        return ids;
    }
};

TEST_F(MainFrmUserLists, TheUserListFillsTheHallsListsAndCaptions) {
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    struct Case {
        const wchar_t* view;
        const wchar_t* caption;
        std::wstring text;
        size_t rows;
    };
    const Case cases[] = {
        {L"room_user_list", L"btn_user_items", L"全部/" + std::to_wstring(kCrowd + 1), kCrowd + 1},
        {L"room_magr_list", L"btn_magr_items", L"管理/2", 2},
        {L"room_mics_list", L"btn_mics_items", L"麦序/2", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(win::WideToUtf8(c.view));
        ASSERT_NE(view(c.view), nullptr);
        EXPECT_EQ(hallControl(c.caption)->GetText(), c.text);
        EXPECT_EQ(rows(c.view).size(), c.rows);
    }
    EXPECT_EQ(rows(L"room_mics_list"), (std::vector<int>{300010, 300020}));
    // The view's rows are the list's own order.
    const std::vector<int> all = rows(L"room_user_list");
    for (int i = 0; i < static_cast<int>(all.size()); i += 97)
        EXPECT_EQ(context.m_pItems->indexOf(all[static_cast<size_t>(i)], CAppItems::kAllUsers), i);
}

TEST_F(MainFrmUserLists, AFailedUserListLeavesTheListsEmpty) {
    fillRoom();
    send(WM_USER_LIST, 0, 3);
    EXPECT_EQ(context.m_pItems->count(CAppItems::kAllUsers), 0);
    EXPECT_TRUE(rows(L"room_user_list").empty());
}

TEST_F(MainFrmUserLists, JoinsExitsAndSearchesFollowTheFilledList) {
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    enterRoom(kRoom, kSelf, {400000});
    send(WM_JOIN_ROOM, 400000, 0);
    EXPECT_EQ(hallControl(L"btn_user_items")->GetText(), L"全部/" + std::to_wstring(kCrowd + 2));
    EXPECT_GE(context.m_pItems->indexOf(400000, CAppItems::kAllUsers), 0);

    context.m_pItems->search(L"3000", CAppItems::kAllUsers);
    // Ids and names 300000-300099 hold "3000"; no other user does.
    EXPECT_EQ(rows(L"room_user_list").size(), 100u);
    EXPECT_EQ(hallControl(L"btn_user_items")->GetText(), L"全部/100");
    context.m_pItems->search(L"", CAppItems::kAllUsers);
    EXPECT_EQ(rows(L"room_user_list").size(), static_cast<size_t>(kCrowd + 2));
}

// Through the hall's own handler of the chat panes' links and the hall's
// list, not a stand-in.
TEST_F(MainFrmUserLists, AChatNameLinkSelectsTheUsersRowAndScrollsToIt) {
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    const std::vector<int> all = rows(L"room_user_list");
    CVBaseListUI* list = view(L"room_user_list");
    auto* pane = static_cast<ui::CHtmlContainerUI*>(hallControl(L"ie_pubChat"));
    ASSERT_NE(pane, nullptr);
    for (int index : {120, 7}) {
        const int user = all[static_cast<size_t>(index)];
        bool cancel = false;
        frame->getHall()->BeforeNavigate2(pane, L"chatid://" + std::to_wstring(user), cancel);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(list->getDataSource().getSelection(), std::vector<int>{index});
        EXPECT_EQ(list->GetScrollPos().cy, index * 40);
    }
}

TEST_F(MainFrmUserLists, ClosingTheUserSearchShowsEveryUserAgain) {
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    ui::CPaintManagerUI& manager = frame->getHall()->GetPaintManager();
    manager.SendNotify(hallControl(L"btn_show_search"), L"click");
    ui::CControlUI* box = hallControl(L"edit_user_search");
    box->SetText(L"3000");
    manager.SendNotify(box, L"textchanged");
    context.m_pItems->search(L"300001", CAppItems::kManagers);
    ASSERT_EQ(rows(L"room_user_list").size(), 100u);
    ASSERT_EQ(rows(L"room_magr_list").size(), 1u);

    manager.SendNotify(hallControl(L"btn_close_search"), L"click");
    EXPECT_FALSE(hallControl(L"label_show_search")->IsVisible());
    EXPECT_EQ(box->GetText(), L"");
    EXPECT_EQ(rows(L"room_user_list").size(), static_cast<size_t>(kCrowd + 1));
    EXPECT_EQ(hallControl(L"btn_user_items")->GetText(), L"全部/" + std::to_wstring(kCrowd + 1));
    EXPECT_EQ(rows(L"room_magr_list").size(), 2u);
}

}  // namespace
}  // namespace mainfrmtest
