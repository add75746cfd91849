// The room heart beat on the frame's timer seam: the first three unanswered
// beats only count, every later tick reconnects and shows the notice, and
// one reply or a new room connection starts the count again.
#include "frame/tests/MainFrmTestHost.h"

namespace mainfrmtest {
namespace {

class MainFrmHeartBeatTest : public MainFrmTest {
protected:
    void tick() { send(ui::WM_TIMER, TIMER_ROOM_HEART_BEAT); }
};

TEST_F(MainFrmHeartBeatTest, OwnJoinStartsTheRoomBeatAndAsksForTheUserList) {
    enterRoom(7, 1, {});
    send(WM_JOIN_ROOM, 1, 0);
    EXPECT_EQ(frame->timers.at(TIMER_ROOM_HEART_BEAT), 10000u);
    EXPECT_EQ(sendMsg->userLists, 1);
}

TEST_F(MainFrmHeartBeatTest, ThreeMissesCountThenEveryTickReconnects) {
    enterRoom(7, 1, {});
    const struct {
        int misses;
        std::size_t tips;
    } expected[] = {{1, 0}, {2, 0}, {3, 0}, {3, 1}, {3, 2}, {3, 3}};
    int beats = 0;
    for (const auto& after : expected) {
        tick();
        EXPECT_EQ(sendMsg->roomBeats, ++beats);
        EXPECT_EQ(frame->getRoomBeatMisses(), after.misses);
        EXPECT_EQ(frame->chatTips.size(), after.tips);
    }
    EXPECT_EQ(frame->chatTips.back(), CWndMainFrm::kReconnectTip);
}

// A room connection the service ended is not waited for over four beats:
// the user is told at once, the room is connected anew, and every later
// tick tries again. Outside a room a close means nothing.
TEST_F(MainFrmHeartBeatTest, ADroppedRoomConnectionIsRestoredAtOnceWithAWord) {
    send(WM_ROOM_SERVICE_DROPPED);
    EXPECT_TRUE(frame->chatTips.empty());
    enterRoom(7, 1, {});
    send(WM_ROOM_SERVICE_DROPPED);
    ASSERT_EQ(frame->chatTips.size(), 1u);
    EXPECT_EQ(frame->chatTips.back(), CWndMainFrm::kReconnectTip);
    tick();
    EXPECT_EQ(frame->chatTips.size(), 2u);
}

TEST_F(MainFrmHeartBeatTest, OneReplyStartsTheCountAgain) {
    enterRoom(7, 1, {});
    for (int i = 0; i < 5; ++i) tick();
    send(WM_ROOM_HEART_BEAT);
    EXPECT_EQ(frame->getRoomBeatMisses(), 0);
    const std::size_t tips = frame->chatTips.size();
    for (int i = 0; i < 3; ++i) tick();
    EXPECT_EQ(frame->chatTips.size(), tips);
    tick();
    EXPECT_EQ(frame->chatTips.size(), tips + 1);
}

TEST_F(MainFrmHeartBeatTest, NewRoomConnectionStopsTheBeatAndJoins) {
    enterRoom(7, 1, {});
    context.getCurrentRoom()->setBarsId(3);
    context.getCurrentRoom()->setNavsId(4);
    context.getCurrentUser()->setUserToken(L"token");
    context.getCurrentUser()->setOnlineStatus(true);
    send(WM_JOIN_ROOM, 1, 0);
    for (int i = 0; i < 4; ++i) tick();
    send(WM_CONNECT_ROOM_SERVICE, sendMsg->roomConnects);
    EXPECT_EQ(frame->getRoomBeatMisses(), 0);
    EXPECT_EQ(frame->timers.count(TIMER_ROOM_HEART_BEAT), 0u);
    ASSERT_EQ(sendMsg->joins.size(), 1u);
    const _msg_join_room_req& join = sendMsg->joins[0];
    EXPECT_EQ(join.barsid, 3);
    EXPECT_EQ(join.navsid, 4);
    EXPECT_EQ(join.roomid, 7);
    EXPECT_TRUE(join.online);
    EXPECT_EQ(join.roompass, L"");
    EXPECT_EQ(join.userid, 1);
    EXPECT_EQ(join.usertoken, L"token");
}

// One join per connection: a repeated greeting and a greeting of a
// connection since replaced send none; the next connection's greeting joins.
TEST_F(MainFrmHeartBeatTest, OnlyTheFirstGreetingOfTheCurrentConnectionJoins) {
    enterRoom(7, 1, {});
    const struct {
        bool reconnect;
        int greetingOf;  // connections back from the current one
        std::size_t joins;
    } steps[] = {{true, 0, 1}, {false, 0, 1}, {false, 0, 1}, {true, 1, 1}, {false, 0, 2}, {false, 1, 2}};
    for (const auto& step : steps) {
        if (step.reconnect) sendMsg->connectRoom("127.0.0.1", 9601);
        send(WM_CONNECT_ROOM_SERVICE, sendMsg->roomConnects - step.greetingOf);
        EXPECT_EQ(sendMsg->joins.size(), step.joins);
    }
}

TEST_F(MainFrmHeartBeatTest, ReturningToTheHallStopsTheRoomBeat) {
    enterRoom(7, 1, {});
    send(WM_JOIN_ROOM, 1, 0);
    frame->stopRoomHeartBeat();
    EXPECT_EQ(frame->timers.count(TIMER_ROOM_HEART_BEAT), 0u);
}

}  // namespace
}  // namespace mainfrmtest
