// The room results the main frame keeps the model right for until the room's
// windows exist: refused joins, exits, managers putting users out, room
// settings and the mic queue.
#include "frame/tests/MainFrmTestHost.h"

#include "channels/ChannelRecords.h"

namespace mainfrmtest {
namespace {

// Each refusal code is run as its own join: the room keeps id 7 after the result and is reset to 0
// only once the audio/video model answers. The box then carries that code's text. Code 5 is
// answered with 0 and the others with 1, and both lead to the same reset.
TEST_F(MainFrmTest, RefusedJoinResetsTheRoomAndTellsWhy) {
    const struct {
        int code;
        const wchar_t* text;
    } cases[] = {
        {3, L"对不起，该房间还未开启服务器..."},       {5, L"对不起，您已被管理员请出了该房间"},
        {6, L"对不起，您已被管理员加入了房间黑名单"},  {7, L"对不起，您的账号已被管理员冻结"},
        {10, L"对不起，您登录的账号数量超过最大限制"},
    };
    for (const auto& c : cases) {
        // Re-entering room 7 each turn is needed because the previous case left the room id at 0.
        enterRoom(7, 1, {2});
        // Cleared so each case's box check sees only that code's text, not the texts of earlier
        // turns.
        frame->boxes.clear();
        send(WM_JOIN_ROOM, 0, c.code);
        // Checked before the answer: the refusal alone does not reset the room, so the reset
        // depends on the audio/video model's answer.
        EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 7) << c.code;
        av().answer(c.code == 5 ? 0 : 1);
        EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 0) << c.code;
        EXPECT_EQ(frame->boxes, std::vector<std::wstring>{c.text});
    }
    // One room close per refused join, five cases in all.
    EXPECT_EQ(sendMsg->roomCloses, 5);
}

// Codes outside the refusal table would leave the hint cycling for ever:
// they end the join as a refusal does, silently.
TEST_F(MainFrmTest, JoinResultsWithoutATextEndTheJoinSilently) {
    // Five codes that have no refusal text. Each one runs a full join, so each one adds one room
    // close, which gives the 5 checked after the loop.
    for (int code : {1, 4, 8, 9, 11}) {
        enterRoom(7, 1, {});
        send(WM_JOIN_ROOM, 0, code);
        // The answer value differs from those used for refusals, and the room still ends at 0.
        av().answer(3);
        EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 0) << code;
    }
    // Checked once after all five codes, so none of them raised a box.
    EXPECT_TRUE(frame->boxes.empty());
    EXPECT_EQ(sendMsg->roomCloses, 5);
}

// The exit names user 2, not the signed-in user 1: the model drops him and his temporary manager
// mark, and the room channel stays open.
TEST_F(MainFrmTest, AnotherUsersExitTakesHimOutOfTheRoom) {
    enterRoom(7, 1, {2});
    // Made a temporary manager first, so the test shows that an exit also clears that mark.
    context.getCurrentRoom()->addTempManager(2);
    auto exit = std::make_unique<_tagExitRoomResp>();
    exit->roomid = 7;
    exit->userid = 2;
    send(WM_EXIT_ROOM, 0, 0, win::Payload(std::move(exit)));
    EXPECT_EQ(context.getCurrentRoom()->findUser(2), nullptr);
    EXPECT_FALSE(context.getCurrentRoom()->isTempManager(2));
    EXPECT_EQ(sendMsg->roomCloses, 0);
}

// The exit names user 1, who is the signed-in user, so the room channel is closed once.
TEST_F(MainFrmTest, OwnExitClosesTheRoomChannel) {
    enterRoom(7, 1, {});
    auto exit = std::make_unique<_tagExitRoomResp>();
    exit->roomid = 7;
    exit->userid = 1;
    send(WM_EXIT_ROOM, 0, 0, win::Payload(std::move(exit)));
    EXPECT_EQ(sendMsg->roomCloses, 1);
}

// The three ways a manager puts a user out share one procedure.
TEST_F(MainFrmTest, ManagersPuttingTheSignedInUserOutEndHisStay) {
    const struct {
        ui::UINT message;
        const wchar_t* text;
    } cases[] = {
        {WM_KICK_OUT_ROOM, L"您已被管理员user2(2)请出了房间"},
        {WM_BLACK_LIST, L"您的账号已被user2(2)加入房间黑名单"},
        {WM_FORBID_USER, L"您的账号已被user2(2)冻结"},
    };
    // The records are filled in the order room 7, acting manager 2, user put out 1. The box shows
    // the manager as his name and id, "user2(2)", which enterRoom gave him.
    for (const auto& c : cases) {
        enterRoom(7, 1, {2});
        frame->boxes.clear();
        win::Payload record;
        if (c.message == WM_KICK_OUT_ROOM) {
            record = win::Payload(std::make_unique<_tagKickOutRoomResp>(_tagKickOutRoomResp{7, 2, 1, 0, L""}));
        } else if (c.message == WM_BLACK_LIST) {
            record = win::Payload(std::make_unique<_tagBlackListResp>(_tagBlackListResp{7, 2, 1}));
        } else {
            record = win::Payload(std::make_unique<_tagForbidUserResp>(_tagForbidUserResp{7, 2, 1, 0, L""}));
        }
        send(c.message, 0, 0, std::move(record));
        EXPECT_EQ(frame->boxes, std::vector<std::wstring>{c.text});
        EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 0);
    }
    // Three messages put the signed-in user out, and each closes the room channel once.
    EXPECT_EQ(sendMsg->roomCloses, 3);
}

// The service has put him out, so he leaves even when the manager is gone;
// the box names the manager by his id then.
TEST_F(MainFrmTest, AManagerNoLongerInTheRoomStillPutsTheUserOut) {
    enterRoom(7, 1, {2});
    // Manager 9 was never added to the room, so no name can be found for him and his id 9 fills
    // both places in the box.
    send(WM_BLACK_LIST, 0, 0, win::Payload(std::make_unique<_tagBlackListResp>(_tagBlackListResp{7, 9, 1})));
    EXPECT_EQ(frame->boxes, std::vector<std::wstring>{L"您的账号已被9(9)加入房间黑名单"});
    EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 0);
    EXPECT_EQ(sendMsg->roomCloses, 1);
}

// Manager 2 puts user 3 out: only user 3 leaves the model. A second record for room 8 names user 2
// and changes nothing, and no box appears because the signed-in user was not the target.
TEST_F(MainFrmTest, AnotherUserPutOutLeavesTheRoomModel) {
    enterRoom(7, 1, {2, 3});
    send(WM_KICK_OUT_ROOM, 0, 0,
         win::Payload(std::make_unique<_tagKickOutRoomResp>(_tagKickOutRoomResp{7, 2, 3, 0, L""})));
    EXPECT_EQ(context.getCurrentRoom()->findUser(3), nullptr);
    EXPECT_NE(context.getCurrentRoom()->findUser(2), nullptr);
    // Another room's result changes nothing.
    send(WM_KICK_OUT_ROOM, 0, 0,
         win::Payload(std::make_unique<_tagKickOutRoomResp>(_tagKickOutRoomResp{8, 1, 2, 0, L""})));
    EXPECT_NE(context.getCurrentRoom()->findUser(2), nullptr);
    EXPECT_TRUE(frame->boxes.empty());
}

// The record for room 7 names owner 3 and the vice list {1}. The list replaces the old set {2}
// rather than adding to it, and each user's vice flag follows the new list.
TEST_F(MainFrmTest, RoomSettingsSetOwnerAndViceOwners) {
    enterRoom(7, 1, {2, 3});
    const auto room = context.getCurrentRoom();
    room->addVice(2);
    room->findUser(2)->setRoomVice(true);
    send(WM_ROOM_PROPERTY_SET, 0, 0,
         win::Payload(std::make_unique<_tagRoomPropertySetResp>(_tagRoomPropertySetResp{7, 1, 3, {1}})));
    EXPECT_EQ(room->getOwnerId(), 3);
    EXPECT_EQ(room->getViceList(), std::set<int>{1});
    EXPECT_FALSE(room->findUser(2)->isRoomVice());
    EXPECT_TRUE(room->findUser(1)->isRoomVice());
}

// The signed-in user's copy follows his room entry.
TEST_F(MainFrmTest, QueuingForAMicRebuildsTheQueueAndKeepsBothCopiesInStep) {
    // User 1 queues with action 4 and orders 2, and the queue is rebuilt from the two items 2 and
    // 1. Both the room's entry for user 1 and the context's current user end with status 4 and
    // orders 2.
    enterRoom(7, 1, {2});
    auto mic = std::make_unique<_tagRoomMicResp>();
    mic->roomid = 7;
    mic->fromid = 1;
    mic->action = 4;
    mic->micstatus = 0;
    mic->micorders = 2;
    for (int id : {2, 1}) {
        auto queued = std::make_shared<CUserObj>();
        queued->setUserId(id);
        mic->micsitems.push_back(queued);
    }
    send(WM_ROOM_MIC, 0, 0, win::Payload(std::move(mic)));
    const auto room = context.getCurrentRoom();
    EXPECT_EQ(room->getMicQueueCount(), 2);
    EXPECT_EQ(room->findUser(1)->getMicStatus(), 4);
    EXPECT_EQ(context.getCurrentUser()->getMicStatus(), 4);
    EXPECT_EQ(context.getCurrentUser()->getMicOrders(), 2);
}

// Action 0 on user 2, who held status 1 and orders 1, clears both values to 0.
TEST_F(MainFrmTest, LeavingAPublicMicClearsTheMicState) {
    enterRoom(7, 1, {2});
    const auto room = context.getCurrentRoom();
    room->findUser(2)->setMicStatus(1);
    room->findUser(2)->setMicOrders(1);
    auto mic = std::make_unique<_tagRoomMicResp>();
    mic->roomid = 7;
    mic->toid = 2;
    mic->action = 0;
    mic->micstatus = 1;
    send(WM_ROOM_MIC, 0, 0, win::Payload(std::move(mic)));
    EXPECT_EQ(room->findUser(2)->getMicStatus(), 0);
    EXPECT_EQ(room->findUser(2)->getMicOrders(), 0);
}

}  // namespace
}  // namespace mainfrmtest
