// Entering a crowded room through the main frame: the user list result fills
// the hall's three lists with the layers' own user lists, end to end.
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/MainFrmTestHost.h"

#include <glib.h>
#include <json/writer.h>

#include <algorithm>
#include <fstream>

#include "channels/ChannelMessages.h"
#include "channels/RoomSocket.h"
#include "controls/HtmlContainerUI.h"
#include "controls/UserListItems.h"
#include "controls/VListUI.h"
#include "platform/uikit/TabLayoutUI.h"
#include "frame/AppItems.h"
#include "frame/ContextHost.h"
#include "frame/WndHall.h"

namespace mainfrmtest {
namespace {

constexpr int kCrowd = 500;

class MainFrmUserLists : public MainFrmTest {
protected:
    void SetUp() override {
        MainFrmTest::SetUp();
        // Set so code that reaches the frame through the global finds this test's frame; TearDown
        // clears it before the frame is destroyed.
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
        // The ids run from 300000 to 300499, so the ids containing "3000" are 300000 to 300099.
        for (int i = 0; i < kCrowd; ++i) crowd.push_back(300000 + i);
        enterRoom(kCrowdedRoom, kSelf, crowd);
        const auto room = context.getCurrentRoom();
        // Owner 10000 is not one of the room's users.
        room->setOwnerId(10000);
        // Two managers, which gives the caption "管理/2".
        for (int id : {300001, 300002}) room->findUser(id)->setRoomManager(true);
        int order = 1;
        // Two users join the queue with orders 1 and 2 and mic status 4.
        for (int id : {300010, 300020}) {
            const auto queued = room->findUser(id);
            queued->setMicStatus(4);
            queued->setMicOrders(order++);
            room->addMicQueue(id, queued);
        }
    }

    ui::CControlUI* hallControl(const wchar_t* name) { return frame->getHall()->GetPaintManager().FindControl(name); }
    CVBaseListUI* view(const wchar_t* name) { return dynamic_cast<CVBaseListUI*>(hallControl(name)); }
    // The public chat pane once its page is written, which the loop finishes.
    ui::CHtmlContainerUI* readyPublicPane() {
        auto* pane = dynamic_cast<ui::CHtmlContainerUI*>(hallControl(L"ie_pubChat"));
        // The pane is polled for at most 1000 passes; a pane that is still not ready yields null,
        // which fails the test's check.
        for (int turn = 0; pane && turn < 1000 && !pane->isPageReady(); ++turn)
            g_main_context_iteration(nullptr, FALSE);
        return pane && pane->isPageReady() ? pane : nullptr;
    }
    std::vector<int> rows(const wchar_t* name) {
        std::vector<int> ids;
        CVBaseListUI* list = view(name);
        for (int i = 0; list && i < list->getItemCount(); ++i)
            ids.push_back(static_cast<_tagUserListItems*>(list->getDataSource().getItemAt(i))->userId);
        return ids;
    }
};

TEST_F(MainFrmUserLists, PaymentResultReachesTheRechargeWindowOnlyFromTheRoomPage) {
    auto* pages = static_cast<ui::CTabLayoutUI*>(hallControl(L"btn_tab_pages"));
    ASSERT_NE(pages, nullptr);
    // The payment result sent while page 0 is selected must not reach the popup; only the later
    // one, sent with page 1 selected, is expected in the journal.
    pages->SelectItem(0);
    send(WM_UPDATE_USER_MONEY, 6, 60000);
    pages->SelectItem(1);
    // Credits beyond 32 bits arrive whole.
    send(WM_UPDATE_USER_MONEY, 30, 5'000'000'000);
    EXPECT_EQ(roomtest::Only(layers->journal, {"popup.showUserPay"}),
              roomtest::Journal{"popup.showUserPay:none:30:5000000000"});
}

TEST_F(MainFrmUserLists, TheUserListFillsTheHallsListsAndCaptions) {
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    struct Case {
        const wchar_t* view;
        const wchar_t* caption;
        std::wstring text;
        size_t rows;
    };
    // The +1 counts the signed-in user alongside the crowd of 500.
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
    // The mic list follows queue order: 300010 has order 1 and 300020 has order 2.
    EXPECT_EQ(rows(L"room_mics_list"), (std::vector<int>{300010, 300020}));
    // The view's rows are the list's own order.
    const std::vector<int> all = rows(L"room_user_list");
    // Samples rows 0, 97, … 485 of the 501 and checks each row's index in the all-users list.
    for (int i = 0; i < static_cast<int>(all.size()); i += 97)
        EXPECT_EQ(context.m_pItems->indexOf(all[static_cast<size_t>(i)], CAppItems::kAllUsers), i);
}

// A crowd of drivers: each listed user has his line in the public pane,
// which keeps 350 blocks and empties itself when an append would exceed them.
TEST_F(MainFrmUserLists, TheCrowdsNoticesLeaveThePublicPaneAsEveryLineWould) {
    // This chat template makes each driver's line read "in <id>".
    std::ofstream(installRoot / "config" / "Chat.xml")
        << "[CONFIG]\nUSER_JION_ROOM_CAR_TIP=<p>in <{MSG_FROM_USER_ID}></p>\n";
    constexpr int kDrivers = 1000;
    std::vector<int> crowd;
    for (int i = 0; i < kDrivers; ++i) crowd.push_back(300000 + i);
    enterRoom(kCrowdedRoom, kSelf, crowd);
    // Every user's car is set as started, so each one listed gets a line in the public pane.
    for (int id : crowd) context.getCurrentRoom()->findUser(id)->setCarStart(true);
    ui::CHtmlContainerUI* pane = readyPublicPane();
    ASSERT_NE(pane, nullptr);
    // Twenty lines are added before the list, so emptying starts from a pane that already holds
    // lines.
    for (int i = 0; i < 20; ++i) pane->appendHtml(L"<p>earlier</p>");

    send(WM_USER_LIST, 0, 0);

    // 20 + 1000 lines: the pane was emptied at the 352nd and 703rd line.
    constexpr int kKept = 20 + kDrivers - 2 * 351;
    ASSERT_EQ(pane->getBlockCount(), kKept);
    std::wstring expected;
    for (int i = kDrivers - kKept; i < kDrivers; ++i) expected += L"in " + std::to_wstring(300000 + i) + L"\n";
    // getText ends without a final newline, so one is appended to compare with the expected text.
    EXPECT_EQ(pane->getText() + L"\n", expected);
}

// A room service's list far beyond any real room, through the room
// channel's receive path: every user is listed, and of the drivers' lines
// the public pane holds what it would after appending them all.
TEST_F(MainFrmUserLists, AHugeListThroughTheRoomChannelIsListedWhole) {
    std::ofstream(installRoot / "config" / "Chat.xml")
        << "[CONFIG]\nUSER_JION_ROOM_CAR_TIP=<p>in <{MSG_FROM_USER_ID}></p>\n";
    // Only the signed-in user is in the room before the list arrives.
    enterRoom(kCrowdedRoom, kSelf, {});
    constexpr int kHuge = 50000;
    Json::Value envelope;
    envelope["type"] = "_msg_user_list_resp";
    Json::Value& data = envelope["data"];
    data["serviceCode"] = 0;
    data["roomid"] = kCrowdedRoom;
    // The users get ids from 1000000 to 1049999, and every one of them has a started car, so each
    // one adds a line to the pane.
    for (int i = 0; i < kHuge; ++i) {
        Json::Value user;
        user["userid"] = 1000000 + i;
        user["username"] = "听众" + std::to_string(i);
        user["userlevel"] = 1 + i % 30;
        user["carstart"] = true;
        user["carname"] = "小跑车";
        user["signature"] = "今天也要开心";
        data["useritems"].append(std::move(user));
    }
    ui::CHtmlContainerUI* pane = readyPublicPane();
    ASSERT_NE(pane, nullptr);
    CContextHost host(context);
    // A real room channel on a context host, sending to the frame's window, so the list takes the
    // channel's own parsing path.
    libRoomSocket channel(host);
    ASSERT_TRUE(channel.setWindow(frame->GetHWND()));
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    // The channel posts the result rather than sending it, so the loop is iterated until the frame
    // has handled WM_USER_LIST.
    channel.onMessage(Json::writeString(compact, envelope));
    auto listHandled = [this] {
        return std::count(frame->handled_messages.begin(), frame->handled_messages.end(), WM_USER_LIST) > 0;
    };
    for (int turn = 0; turn < 1000 && !listHandled(); ++turn) g_main_context_iteration(nullptr, FALSE);
    ASSERT_TRUE(listHandled());

    // The +1 is the signed-in user, who was already in the room.
    EXPECT_EQ(context.m_pItems->count(CAppItems::kAllUsers), kHuge + 1);
    EXPECT_EQ(hallControl(L"btn_user_items")->GetText(), L"全部/" + std::to_wstring(kHuge + 1));
    // 50000 = 142 × 351 + 158, so 158 lines remain after the last emptying, and the last of them
    // belongs to user 1049999.
    EXPECT_EQ(pane->getBlockCount(), kHuge % 351);
    const std::wstring text = pane->getText();
    EXPECT_EQ(text.substr(text.rfind(L'\n') + 1), L"in " + std::to_wstring(1000000 + kHuge - 1));
}

TEST_F(MainFrmUserLists, AFailedUserListLeavesTheListsEmpty) {
    fillRoom();
    // Result code 3 marks the list as failed, so nothing is listed even though the room model is
    // full.
    send(WM_USER_LIST, 0, 3);
    EXPECT_EQ(context.m_pItems->count(CAppItems::kAllUsers), 0);
    EXPECT_TRUE(rows(L"room_user_list").empty());
}

TEST_F(MainFrmUserLists, JoinsExitsAndSearchesFollowTheFilledList) {
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    // enterRoom adds user 400000 to the model, and the join result with wParam 400000 lists him,
    // which makes 502 users.
    enterRoom(kCrowdedRoom, kSelf, {400000});
    send(WM_JOIN_ROOM, 400000, 0);
    EXPECT_EQ(hallControl(L"btn_user_items")->GetText(), L"全部/" + std::to_wstring(kCrowd + 2));
    EXPECT_GE(context.m_pItems->indexOf(400000, CAppItems::kAllUsers), 0);

    context.m_pItems->search(L"3000", CAppItems::kAllUsers);
    // Ids and names 300000-300099 hold "3000"; no other user does.
    EXPECT_EQ(rows(L"room_user_list").size(), 100u);
    EXPECT_EQ(hallControl(L"btn_user_items")->GetText(), L"全部/100");
    // An empty search brings back all 502 users.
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
    // Two rows are tried, a far one and then a near one, so the scroll moves in both directions.
    // The scroll offset is the index × 40, so row 120 gives 4800.
    for (int index : {120, 7}) {
        const int user = all[static_cast<size_t>(index)];
        bool cancel = false;
        // The link is cancelled rather than followed, and its user becomes the chat target.
        frame->getHall()->BeforeNavigate2(pane, L"chatid://" + std::to_wstring(user), cancel);
        EXPECT_TRUE(cancel);
        EXPECT_EQ(list->getDataSource().getSelection(), std::vector<int>{index});
        EXPECT_EQ(list->GetScrollPos().cy, index * 40);
        EXPECT_EQ(frame->getHall()->chatTargetUserId(), user);
    }
}

TEST_F(MainFrmUserLists, ClosingTheUserSearchShowsEveryUserAgain) {
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    ui::CPaintManagerUI& manager = frame->getHall()->GetPaintManager();
    // The click opens the search box, and textchanged filters the all-users list to 100 rows; the
    // manager list is filtered to one row by a search of its own.
    manager.SendNotify(hallControl(L"btn_show_search"), L"click");
    ui::CControlUI* box = hallControl(L"edit_user_search");
    box->SetText(L"3000");
    manager.SendNotify(box, L"textchanged");
    context.m_pItems->search(L"300001", CAppItems::kManagers);
    ASSERT_EQ(rows(L"room_user_list").size(), 100u);
    ASSERT_EQ(rows(L"room_magr_list").size(), 1u);

    // Closing the search empties the box and clears both filters, so the all-users caption shows
    // 501 again.
    manager.SendNotify(hallControl(L"btn_close_search"), L"click");
    EXPECT_FALSE(hallControl(L"label_show_search")->IsVisible());
    EXPECT_EQ(box->GetText(), L"");
    EXPECT_EQ(rows(L"room_user_list").size(), static_cast<size_t>(kCrowd + 1));
    EXPECT_EQ(hallControl(L"btn_user_items")->GetText(), L"全部/" + std::to_wstring(kCrowd + 1));
    EXPECT_EQ(rows(L"room_magr_list").size(), 2u);
}

// The tabs are buttons: the hall marks the one whose list shows. The next
// room opens on all its users, with no row chosen in the room before.
TEST_F(MainFrmUserLists, TheShownListsTabIsMarkedAndTheNextRoomStartsAfresh) {
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    CWndHall& hall = *frame->getHall();
    ui::CPaintManagerUI& manager = hall.GetPaintManager();
    // The pages of the three lists sit in the tab layout named btn_user_list; the three tabs are
    // buttons that select those pages.
    auto* pages = static_cast<ui::CTabLayoutUI*>(hallControl(L"btn_user_list"));
    const wchar_t* tabs[] = {L"btn_user_items", L"btn_magr_items", L"btn_mics_items"};
    auto marked = [&] {
        std::vector<int> active;
        for (int i = 0; i < 3; ++i) {
            auto* tab = static_cast<ui::CLabelUI*>(hallControl(tabs[i]));
            // A tab counts as marked only when both its text colour and its font match, so exactly
            // one index should come back.
            if (tab->GetTextColor() == 0xFF2B6CD5u && tab->GetFont() == 1) active.push_back(i);
        }
        return active;
    };
    EXPECT_EQ(marked(), std::vector<int>{0});
    // The order goes back to earlier pages, which checks that the previous tab's mark is cleared.
    for (int page : {1, 2, 0, 1}) {
        manager.SendNotify(hallControl(tabs[page]), L"click");
        EXPECT_EQ(pages->GetCurSel(), page);
        EXPECT_EQ(marked(), std::vector<int>{page});
    }
    CVBaseListUI* list = view(L"room_user_list");
    // Row 3 is selected so that the next room can be checked for a selection carried over.
    list->getDataSource().setSelection({3});

    // Leaving the room brings the pages back to the all-users page and marks its tab.
    hall.leaveRoom();
    EXPECT_EQ(pages->GetCurSel(), 0);
    EXPECT_EQ(marked(), std::vector<int>{0});
    fillRoom();
    send(WM_USER_LIST, 0, 0);
    EXPECT_TRUE(list->getDataSource().getSelection().empty());
}

}  // namespace
}  // namespace mainfrmtest
