// The main frame's join, presence and mic results driving the room's user
// lists, video panes, chat and popups, as recorded calls.
#include "frame/tests/MainFrmRecordedRoom.h"

#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "frame/WndHall.h"

namespace mainfrmtest {
namespace {

using roomtest::Journal;
using roomtest::Only;

// Runs with the plain recording chat renderer. In addition, it keeps the popup manager to steer
// password prompts.
class MainFrmRoomEntry : public MainFrmRecordedRoom<roomtest::RecordingChat> {
protected:
    void SetUp() override {
        MainFrmRecordedRoom::SetUp();
        // The cast relies on the test host having installed a recording popup manager in the
        // context.
        popups = static_cast<roomtest::RecordingPopupMgr*>(context.m_pPopupMgr);
    }

    // Unlike the notice tests, this filter leaves the journal as it is, so tests that check twice
    // clear it themselves.
    Journal calls() { return Only(journal(), {"items.", "video.", "chat.", "pane.", "popup.", "av."}); }
    // The room emptied first, so that every user starts anew.
    void enterFresh(int roomid, int signedInId, const std::vector<int>& others) {
        // The room is emptied and the signed-in user's mic status zeroed, so that statuses, orders
        // and the queue from a previous table row do not carry over.
        context.getCurrentRoom()->reset();
        context.getCurrentUser()->setMicStatus(0);
        enterRoom(roomid, signedInId, others);
    }
    std::shared_ptr<CUserObj> user(int id) { return context.getCurrentRoom()->findUser(id); }

    // Builds a room mic record for room 7. The queue ids become its queued users with orders 1, 2
    // and so on in list order; for example, {3, 2} gives 3 order 1 and 2 order 2.
    void sendMic(ui::UINT message, int action, int micstatus, int fromid, int toid, int micorders,
                 std::vector<int> queue = {}) {
        auto mic = std::make_unique<_tagRoomMicResp>();
        mic->roomid = 7;
        mic->action = action;
        mic->micstatus = micstatus;
        mic->fromid = fromid;
        mic->toid = toid;
        mic->micorders = micorders;
        for (int id : queue) {
            auto queued = std::make_shared<CUserObj>();
            queued->setUserId(id);
            queued->setMicOrders(static_cast<int>(mic->micsitems.size()) + 1);
            mic->micsitems.push_back(queued);
        }
        send(message, 0, 0, win::Payload(std::move(mic)));
    }

    roomtest::RecordingPopupMgr* popups = nullptr;
};

TEST_F(MainFrmRoomEntry, TheOwnJoinClosesTheHintStartsTheBeatAndAsksTheList) {
    enterRoom(7, 1, {2});
    // A join with wParam 1, the signed-in user, closes the room hint, starts the room heartbeat
    // timer at 10000 ms and asks for the user list once.
    send(WM_JOIN_ROOM, 1, 0);
    EXPECT_EQ(calls(), (Journal{"popup.closeRoomHint"}));
    EXPECT_EQ(frame->timers[TIMER_ROOM_HEART_BEAT], 10000u);
    EXPECT_EQ(sendMsg->userLists, 1);
}

TEST_F(MainFrmRoomEntry, AnotherUsersJoinListsAndGreetsHimOnlyWhenHeIsInTheRoom) {
    enterRoom(7, 1, {2});
    send(WM_JOIN_ROOM, 2, 0);
    // Only user 2 is in the room, so the join for user 99 lists and greets nobody.
    send(WM_JOIN_ROOM, 99, 0);
    EXPECT_EQ(calls(), (Journal{"items.addUser 2", "items.refreshViews 1", "chat.showUserEnter 2 0"}));
}

TEST_F(MainFrmRoomEntry, APasswordPromptSendsTheTypedPasswordOrEndsTheJoinWhenClosed) {
    struct Case {
        int result;
        const wchar_t* typed;
        int logout;
        size_t joins;
        int roomAfter;
    };
    const Case cases[] = {
        {1, L"demo-room", 0, 1, 7}, {1, L"", 0, 1, 7}, {1, L"房间密码", 0, 1, 7}, {2, L"", 0, 0, 0}, {2, L"", 4, 0, 0},
    };
    for (const Case& c : cases) {
        enterFresh(7, 1, {});
        sendMsg->joins.clear();
        popups->passwordResult = c.result;
        popups->typedPassword = c.typed;
        send(WM_JOIN_ROOM, 1, 2);
        // The answer is given only when a prompt is actually pending. The closed-prompt rows use
        // it to pass their logout value.
        if (av().hasPending()) av().answer(c.logout);
        ASSERT_EQ(sendMsg->joins.size(), c.joins);
        if (c.joins) {
            EXPECT_EQ(sendMsg->joins[0].roompass, c.typed);
        }
        EXPECT_EQ(context.getCurrentRoom()->getRoomId(), c.roomAfter);
        // No message box may be shown in any row.
        EXPECT_TRUE(frame->boxes.empty());
    }
}

TEST_F(MainFrmRoomEntry, AnotherUsersExitClosesHisPanesAndTakesHimOffEveryList) {
    enterRoom(7, 1, {2});
    context.getCurrentRoom()->addMicQueue(2, user(2));
    auto exit = std::make_unique<_tagExitRoomResp>();
    exit->roomid = 7;
    exit->userid = 2;
    send(WM_EXIT_ROOM, 0, 0, win::Payload(std::move(exit)));
    // Panes are closed first, then the queue entry is removed, then the leave notice comes, and
    // only then is the user taken off the list. The queue ends up empty.
    EXPECT_EQ(calls(), (Journal{"video.closeMic 2", "video.closeGrid 2", "items.removeFromMicQueue 2",
                                "chat.showUserLeave 2", "items.removeUser 2"}));
    EXPECT_EQ(context.getCurrentRoom()->getMicQueueCount(), 0);
    auto stranger = std::make_unique<_tagExitRoomResp>();
    // The stranger's exit carries no room id and names user 99, who is not in the room, so nothing
    // may be recorded.
    stranger->userid = 99;
    journal().clear();
    send(WM_EXIT_ROOM, 0, 0, win::Payload(std::move(stranger)));
    EXPECT_TRUE(calls().empty());
}

TEST_F(MainFrmRoomEntry, TheUserListFillsListsPanesAndQueueAndQueuesTheSignedInUser) {
    enterRoom(7, 1, {2});
    user(2)->setMicStatus(1);
    context.getCurrentRoom()->addMicQueue(1, user(1));
    user(1)->setMicOrders(3);
    // A user list with lParam 5 is ignored. Only lParam 0 fills the lists.
    send(WM_USER_LIST, 0, 5);
    EXPECT_TRUE(calls().empty());
    send(WM_USER_LIST, 0, 0);
    const Journal got = Only(calls(), {"items.", "video.", "chat."});
    // Only user 2's entries are picked out, so the check does not depend on where other users'
    // entries fall. His notice carries his mic status 1.
    const Journal ofUser2 = Only(got, {"items.addUser 2", "chat.showMicQueueTip 2", "chat.showUserEnter 2",
                                       "video.openMic 2", "video.audioState 2", "video.videoState 2"});
    EXPECT_EQ(ofUser2, (Journal{"items.addUser 2", "chat.showMicQueueTip 2", "chat.showUserEnter 2 1",
                                "video.openMic 2", "video.audioState 2", "video.videoState 2"}));
    // The last four entries queue the signed-in user, refresh both views and greet him with status
    // 0.
    const Journal tail(got.end() - 4, got.end());
    EXPECT_EQ(tail, (Journal{"items.addToMicQueue 1", "items.refreshViews 1", "items.refreshViews 0",
                             "chat.showUserEnter 1 0"}));
    // The signed-in user, queued earlier with order 3, ends on status 4 with that order kept. The
    // track and siege lists are each asked for once.
    EXPECT_EQ(context.getCurrentUser()->getMicStatus(), 4);
    EXPECT_EQ(context.getCurrentUser()->getMicOrders(), 3);
    EXPECT_EQ(sendMsg->trackLists, 1);
    EXPECT_EQ(sendMsg->siegeLists, 1);
}

TEST_F(MainFrmRoomEntry, AProfileChangeRedrawsOnlyAPaneThatShowsTheUser) {
    struct Case {
        int status;
        int shownId;
        bool redrawn;
    };
    // A pane is redrawn only for mic status 1 or 2 when it shows user 2. Status 7 or 0, or a pane
    // showing another id, gives no redraw. The row is updated in every case.
    const Case cases[] = {{1, 2, true}, {1, 5, false}, {7, 2, false}, {2, 2, true}, {3, 9, false}, {0, 2, false}};
    for (const Case& c : cases) {
        enterFresh(7, 1, {2});
        user(2)->setMicStatus(c.status);
        video->placeMicPane(2, c.shownId);
        video->placeGridPane(2, c.shownId);
        journal().clear();
        send(WM_USER_INFO_SETTING, 0, 2);
        EXPECT_EQ(Only(calls(), {"pane.setUser"}).size(), c.redrawn ? 1u : 0u) << c.status << " " << c.shownId;
        EXPECT_EQ(Only(calls(), {"items.updateUser 2"}).size(), 1u);
    }
}

TEST_F(MainFrmRoomEntry, RoomMicChangesFollowTheirTable) {
    struct Case {
        const char* what;
        int action, micstatus, fromid, toid, orders;
        Journal expected;
        int status2;
    };
    // Before each row, user 2 is on status 5 and user 3 on status 1. Actions 0 and 2 first put 2
    // on status 1 or 2, and action 7 on 0, so that there is something to turn off or on. For
    // example, action 0 with micstatus 1 aimed at toid 2 closes his mic and leaves him at 0.
    const Case cases[] = {
        {"public off by toid", 0, 1, 3, 2, 0, {"chat.showRoomMic", "video.closeMic 2", "items.updateUser 2"}, 0},
        {"public on", 1, 0, 2, 0, 1, {"chat.showRoomMic", "items.updateUser 2", "video.openMic 2"}, 1},
        {"private on, another user", 2, 0, 2, 0, 1, {"chat.showRoomMic", "items.updateUser 2"}, 2},
        {"private off", 2, 1, 2, 0, 0, {"chat.showRoomMic", "items.updateUser 2", "video.closeGrid 2"}, 0},
        {"open private with a toid", 3, 0, 2, 3, 0, {"chat.showRoomMic"}, 5},
        {"linked, toid busy", 7, 0, 2, 3, 4, {"chat.showRoomMic", "items.updateUser 2", "video.openMic 2"}, 7},
        {"unknown action", 9, 0, 2, 0, 0, {"chat.showRoomMic"}, 5},
        {"unknown user", 1, 0, 42, 0, 1, {"chat.showRoomMic"}, 5},
    };
    for (const Case& c : cases) {
        enterFresh(7, 1, {2, 3});
        user(2)->setMicStatus(5);
        user(3)->setMicStatus(1);
        if (c.action == 0 || c.action == 2) user(2)->setMicStatus(c.action == 0 ? 1 : 2);
        if (c.action == 7) user(2)->setMicStatus(0);
        journal().clear();
        sendMic(WM_ROOM_MIC, c.action, c.micstatus, c.fromid, c.toid, c.orders);
        EXPECT_EQ(calls(), c.expected) << c.what;
        EXPECT_EQ(user(2)->getMicStatus(), c.status2) << c.what;
    }
}

TEST_F(MainFrmRoomEntry, TheSignedInUserOnAPrivateMicGetsHisGridPane) {
    enterRoom(7, 1, {2});
    sendMic(WM_ROOM_MIC, 2, 0, 1, 0, 0);
    // A private mic for the signed-in user opens his own grid pane, and his current-user copy is
    // set to status 2 as well.
    EXPECT_EQ(calls(), (Journal{"chat.showRoomMic", "items.updateUser 1", "video.openGrid 1"}));
    EXPECT_EQ(context.getCurrentUser()->getMicStatus(), 2);
}

TEST_F(MainFrmRoomEntry, AForcedMoveOntoAnOccupiedSeatTakesTheOccupantOffAndRebuildsTheQueue) {
    for (bool occupied : {true, false}) {
        enterFresh(7, 1, {2, 3});
        user(3)->setMicStatus(1);
        video->placeSeat(0, occupied ? 3 : 0);
        journal().clear();
        // Manager 9 forces user 2 onto a seat, with the queue {4}. If seat 0 holds user 3, then 3
        // is closed and set to 0 and the queue is rebuilt to one entry. If not, the queue stays
        // empty and 3 keeps status 1.
        sendMic(WM_FORCE_MIC_UP, 1, 0, 9, 2, 0, {4});
        const Journal expected =
            occupied
                ? Journal{"chat.showMicUpDown", "items.removeFromMicQueue 2", "video.closeMic 3",
                          "items.updateUser 3", "items.rebuildMicQueue",      "video.openMic 2",
                          "items.updateUser 2"}
                : Journal{"chat.showMicUpDown", "items.removeFromMicQueue 2", "video.openMic 2", "items.updateUser 2"};
        EXPECT_EQ(calls(), expected) << occupied;
        EXPECT_EQ(user(2)->getMicStatus(), 1);
        EXPECT_EQ(user(3)->getMicStatus(), occupied ? 0 : 1);
        EXPECT_EQ(context.getCurrentRoom()->getMicQueueCount(), occupied ? 1 : 0);
    }
}

TEST_F(MainFrmRoomEntry, MicSwitchesAndInvitationsTouchOnlyTheCurrentRoom) {
    enterRoom(7, 1, {2});
    // wParam is the room and lParam the user. The audio switch for room 8 and the invitation
    // answer must record nothing.
    send(WM_IS_OPEN_AUDIO_MIC, 7, 2);
    send(WM_IS_OPEN_VIDEO_MIC, 7, 1);
    send(WM_IS_OPEN_AUDIO_MIC, 8, 2);
    send(WM_RESPONSE_INVITE, 0, 0);
    EXPECT_EQ(calls(), (Journal{"video.audioState 2", "video.videoState 1"}));
}

// Actions 4 (the queue), 5 (a queued user moves onto a seat) and 8 (a
// private mic to watch) of a room mic change, each by its row.
TEST_F(MainFrmRoomEntry, QueueSeatAndWatchActionsOfARoomMicChange) {
    struct Case {
        const char* what;
        int action, micstatus, fromid, toid, orders;
        std::vector<int> queue;
        Journal expected;
        int status2, orders2, status3, queued;
    };
    // Before each row, user 2 is queued with status 4 and order 6, and user 3 is on status 1. For
    // action 4, 2's order comes from the record's micorders (3), while the queue count comes from
    // the list. A stranger leaves 2 unchanged and the queue unbuilt. Action 5 with micstatus 1
    // hands 3's seat to 2, who gets status 1 and order 1.
    const Case cases[] = {
        {"4 on: queued at his place",
         4,
         0,
         2,
         0,
         3,
         {3, 2},
         {"chat.showRoomMic", "items.rebuildMicQueue", "items.updateUser 2"},
         4,
         3,
         1,
         2},
        {"4 off: out of the queue",
         4,
         1,
         2,
         0,
         3,
         {3},
         {"chat.showRoomMic", "items.removeFromMicQueue 2", "items.rebuildMicQueue", "items.updateUser 2"},
         0,
         0,
         1,
         1},
        {"4 for a stranger", 4, 0, 42, 0, 3, {3}, {"chat.showRoomMic"}, 4, 6, 1, 0},
        {"5 off: toid leaves his seat to fromid",
         5,
         1,
         2,
         3,
         1,
         {},
         {"chat.showRoomMic", "video.closeMic 3", "items.updateUser 3", "items.removeFromMicQueue 2", "video.openMic 2",
          "items.updateUser 2"},
         1,
         1,
         0,
         0},
        {"5 on: only fromid's place and state", 5, 0, 2, 3, 1, {}, {"chat.showRoomMic"}, 1, 1, 1, 0},
        {"8 for another user: nothing to watch", 8, 0, 2, 3, 0, {}, {"chat.showRoomMic"}, 4, 6, 1, 0},
    };
    for (const Case& c : cases) {
        enterFresh(7, 1, {2, 3});
        user(2)->setMicStatus(4);
        user(2)->setMicOrders(6);
        user(3)->setMicStatus(1);
        journal().clear();
        sendMic(WM_ROOM_MIC, c.action, c.micstatus, c.fromid, c.toid, c.orders, c.queue);
        EXPECT_EQ(calls(), c.expected) << c.what;
        EXPECT_EQ(user(2)->getMicStatus(), c.status2) << c.what;
        EXPECT_EQ(user(2)->getMicOrders(), c.orders2) << c.what;
        EXPECT_EQ(user(3)->getMicStatus(), c.status3) << c.what;
        EXPECT_EQ(context.getCurrentRoom()->getMicQueueCount(), c.queued) << c.what;
    }
}

TEST_F(MainFrmRoomEntry, TheSignedInUsersOwnCopyFollowsTheQueueAndHeWatchesHisPrivateMic) {
    enterRoom(7, 1, {2});
    // The signed-in user queued by action 4 gets status 4 and order 2 on his current-user copy.
    // The off record then sets it back to 0.
    sendMic(WM_ROOM_MIC, 4, 0, 1, 0, 2, {1});
    EXPECT_EQ(context.getCurrentUser()->getMicStatus(), 4);
    EXPECT_EQ(context.getCurrentUser()->getMicOrders(), 2);
    sendMic(WM_ROOM_MIC, 4, 1, 1, 0, 2, {});
    EXPECT_EQ(context.getCurrentUser()->getMicStatus(), 0);
    journal().clear();
    // Action 8 aimed at the signed-in user opens the grid of fromid 2. A fromid not in the room
    // gives only the notice.
    sendMic(WM_ROOM_MIC, 8, 0, 2, 1, 0);
    EXPECT_EQ(calls(), (Journal{"chat.showRoomMic", "video.openGrid 2"}));
    journal().clear();
    sendMic(WM_ROOM_MIC, 8, 0, 42, 1, 0);
    EXPECT_EQ(calls(), (Journal{"chat.showRoomMic"}));
}

// A manager puts toid on a private mic (action 2) or into the queue
// (action 4).
TEST_F(MainFrmRoomEntry, AManagerPutsAUserOnAPrivateMicOrIntoTheQueue) {
    struct Case {
        const char* what;
        int action, micstatus, toid, orders;
        std::vector<int> queue;
        Journal expected;
        int status, orders2, queued;
    };
    // Before each row, users 1 and 2 are on status 5 with order 6. For action 4, the place comes
    // from the queue list rather than the record: 2 is second in {3, 2}, so he gets order 2
    // despite orders 9. A queue-off record, or one for a stranger, changes no status and leaves
    // the queue at 0.
    const Case cases[] = {
        {"2 on, another user",
         2,
         0,
         2,
         1,
         {3},
         {"chat.showMicUpDown", "items.removeFromMicQueue 2", "items.rebuildMicQueue", "items.updateUser 2"},
         2,
         1,
         1},
        {"2 on, the signed-in user",
         2,
         0,
         1,
         1,
         {3},
         {"chat.showMicUpDown", "items.removeFromMicQueue 1", "items.rebuildMicQueue", "items.updateUser 1",
          "video.openGrid 1"},
         2,
         1,
         1},
        {"2 off", 2, 1, 2, 1, {}, {"chat.showMicUpDown", "items.updateUser 2", "video.closeGrid 2"}, 0, 0, 0},
        {"4 on: his place comes from the queue",
         4,
         0,
         2,
         9,
         {3, 2},
         {"chat.showMicUpDown", "items.rebuildMicQueue"},
         4,
         2,
         2},
        {"4 off", 4, 1, 2, 9, {3}, {"chat.showMicUpDown"}, 5, 6, 0},
        {"4 for a stranger", 4, 0, 42, 9, {3}, {"chat.showMicUpDown"}, 5, 6, 0},
    };
    for (const Case& c : cases) {
        enterFresh(7, 1, {2, 3});
        for (int id : {1, 2}) {
            user(id)->setMicStatus(5);
            user(id)->setMicOrders(6);
        }
        journal().clear();
        sendMic(WM_FORCE_MIC_UP, c.action, c.micstatus, 9, c.toid, c.orders, c.queue);
        EXPECT_EQ(calls(), c.expected) << c.what;
        // In the stranger row, user 2 is checked to stay on status 5 and order 6.
        const int moved = c.toid == 1 ? 1 : 2;
        EXPECT_EQ(user(moved)->getMicStatus(), c.status) << c.what;
        EXPECT_EQ(user(moved)->getMicOrders(), c.orders2) << c.what;
        EXPECT_EQ(context.getCurrentRoom()->getMicQueueCount(), c.queued) << c.what;
        // The signed-in user's separate current-user copy must follow the same change.
        if (c.toid == 1) {
            EXPECT_EQ(context.getCurrentUser()->getMicStatus(), c.status) << c.what;
        }
    }
}

// A user taking his seat back (12159) and seizing one (12160).
TEST_F(MainFrmRoomEntry, TakingASeatBackAndSeizingOneRebuildTheQueue) {
    struct Case {
        const char* what;
        ui::UINT message;
        int action, fromid, roomid;
        Journal expected;
        int status2, queued;
    };
    // Only a repair with action 1 by a listed user in room 7 removes 2 from the queue, rebuilds it
    // from {3, 4}, sets him to status 1 and opens his mic. A seize rebuilds the queue but keeps
    // his status 4. Every other row leaves the queue at its one entry.
    const Case cases[] = {
        {"repair",
         WM_USER_REPAIR_MICROP,
         1,
         2,
         7,
         {"items.removeFromMicQueue 2", "items.rebuildMicQueue", "items.updateUser 2", "video.openMic 2"},
         1,
         2},
        {"repair, another action", WM_USER_REPAIR_MICROP, 2, 2, 7, {}, 4, 1},
        {"repair, a stranger", WM_USER_REPAIR_MICROP, 1, 42, 7, {}, 4, 1},
        {"repair, another room", WM_USER_REPAIR_MICROP, 1, 2, 8, {}, 4, 1},
        {"seize", WM_USER_SEIZE_MICROP, 0, 2, 7, {"items.rebuildMicQueue"}, 4, 2},
        {"seize, a stranger", WM_USER_SEIZE_MICROP, 0, 42, 7, {}, 4, 1},
        {"seize, another room", WM_USER_SEIZE_MICROP, 0, 2, 8, {}, 4, 1},
    };
    for (const Case& c : cases) {
        enterFresh(7, 1, {2, 3, 4});
        user(2)->setMicStatus(4);
        context.getCurrentRoom()->addMicQueue(2, user(2));
        journal().clear();
        auto mic = std::make_unique<_tagRoomMicResp>();
        mic->roomid = c.roomid;
        mic->action = c.action;
        mic->fromid = c.fromid;
        for (int id : {3, 4}) {
            auto queued = std::make_shared<CUserObj>();
            queued->setUserId(id);
            mic->micsitems.push_back(queued);
        }
        send(c.message, 0, 0, win::Payload(std::move(mic)));
        EXPECT_EQ(calls(), c.expected) << c.what;
        EXPECT_EQ(user(2)->getMicStatus(), c.status2) << c.what;
        EXPECT_EQ(context.getCurrentRoom()->getMicQueueCount(), c.queued) << c.what;
    }
}

// The end of a private mic between two users (12166).
TEST_F(MainFrmRoomEntry, TheEndOfAPrivateMicClearsBothUsers) {
    struct Case {
        const char* what;
        int micstatus, toid, fromid;
        int status1, status2, own;
    };
    // All three mic statuses start at 3. Only micstatus 0 with a known toid clears anything. In
    // that case an unknown fromid still lets toid 2 drop to 0, while user 1 and the current user
    // stay at 3.
    const Case cases[] = {
        {"ended", 0, 2, 1, 0, 0, 0},
        {"a non-zero status", 1, 2, 1, 3, 3, 3},
        {"toid unknown", 0, 42, 1, 3, 3, 3},
        {"fromid unknown", 0, 2, 42, 3, 0, 3},
    };
    for (const Case& c : cases) {
        enterFresh(7, 1, {2});
        for (int id : {1, 2}) user(id)->setMicStatus(3);
        context.getCurrentUser()->setMicStatus(3);
        auto chat = std::make_unique<_tagExitUserChatResp>();
        chat->roomid = 7;
        chat->micstatus = c.micstatus;
        chat->toid = c.toid;
        chat->fromid = c.fromid;
        send(WM_EXIT_USER_CHAT, 0, 0, win::Payload(std::move(chat)));
        EXPECT_EQ(user(1)->getMicStatus(), c.status1) << c.what;
        EXPECT_EQ(user(2)->getMicStatus(), c.status2) << c.what;
        EXPECT_EQ(context.getCurrentUser()->getMicStatus(), c.own) << c.what;
    }
}

// Signed in elsewhere: the room is left and the user told; any other exit
// of his own only closes the room channel.
TEST_F(MainFrmRoomEntry, AnOwnExitOfTypeTwoLeavesTheRoomAndTellsTheUser) {
    frame->createHall();
    ASSERT_NE(frame->getHall(), nullptr);
    // Both exit types close the room channel once. Only type 2 raises a prompt; after the answer,
    // the room id becomes 0 and exactly one message box is shown.
    for (int exittype : {0, 2}) {
        enterFresh(7, 1, {2});
        frame->boxes.clear();
        const int closes = sendMsg->roomCloses;
        auto exit = std::make_unique<_tagExitRoomResp>();
        exit->exittype = exittype;
        exit->roomid = 7;
        exit->userid = 1;
        send(WM_EXIT_ROOM, 0, 0, win::Payload(std::move(exit)));
        EXPECT_EQ(sendMsg->roomCloses, closes + 1) << exittype;
        if (exittype == 2) {
            EXPECT_TRUE(av().hasPending());
            av().answer(0);
            EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 0);
            EXPECT_EQ(frame->boxes, std::vector<std::wstring>{L"危险，您的账号在别处登陆！"});
        } else {
            EXPECT_FALSE(av().hasPending());
            EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 7);
            EXPECT_TRUE(frame->boxes.empty());
        }
    }
}

// A rejoin whose join is never answered keeps the beat running: its ticks
// count as missed beats, and the fourth one connects the room anew.
TEST_F(MainFrmRoomEntry, AnUnansweredRejoinCountsAsMissedBeatsSoTheReconnectGoesOn) {
    enterFresh(7, 1, {});
    _msg_room_service_resp reply;
    reply.roomid = 7;
    reply.roomport = 9601;
    reply.roomhost = L"127.0.0.1";
    sendMsg->roomReply = reply;
    frame->createHall();
    CWndHall* hall = frame->getHall();
    ASSERT_NE(hall, nullptr);
    // The two answers get past the reconnect prompts, and the hall must then be rejoining. The
    // connect message passes the count of connections made so far.
    hall->reconnectRoom(7, false);
    av().answer(0);
    av().answer(0);
    ASSERT_TRUE(hall->isRejoining());
    send(WM_CONNECT_ROOM_SERVICE, sendMsg->roomConnects);
    EXPECT_EQ(frame->timers.count(TIMER_ROOM_HEART_BEAT), 1u);
    // Each tick is followed by a heartbeat reply, yet all three still count as misses because the
    // rejoin was never answered. The fourth tick is the one that raises the reconnect prompt.
    for (int tick = 0; tick < 3; ++tick) {
        send(ui::WM_TIMER, TIMER_ROOM_HEART_BEAT);
        send(WM_ROOM_HEART_BEAT);
    }
    EXPECT_EQ(frame->getRoomBeatMisses(), 3);
    EXPECT_FALSE(av().hasPending());
    send(ui::WM_TIMER, TIMER_ROOM_HEART_BEAT);
    EXPECT_TRUE(av().hasPending());
}

}  // namespace
}  // namespace mainfrmtest
