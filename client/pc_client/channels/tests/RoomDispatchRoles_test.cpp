/*
 * Checks how replies that add or remove a manager change the signed-in user's flags and the room's
 * role sets. The admin flag stays set while any manager, temp, vice-owner or owner role remains.
 * It also checks that libRoomSocket's receive path runs these handlers and posts their results to
 * a window.
 */
#include "RoomDispatchWorld.h"
#include "RoomResultText.h"
#include "channels/ChannelMessages.h"
#include "channels/RoomSocket.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <ostream>

namespace {

void PutSelfInRoom(RoomDispatchWorld& w) {
    auto inRoom = std::make_shared<CUserObj>();
    inRoom->setUserId(RoomDispatchWorld::kSelfId);
    w.room->addUser(RoomDispatchWorld::kSelfId, inRoom);
}

// A push from user 2002 about toid in room 888. As the cases below use it, manage 0 is the manager
// role, 1 the temp role, and 2 matches neither.
std::string ManagerPush(int toid, int manage) {
    return R"({"roomid":888,"userid":2002,"toid":)" + std::to_string(toid) + R"(,"manage":)" + std::to_string(manage) +
           "}";
}

// No room user has the id, so the manager set stays empty, yet the signed-in user's own flags are
// set and one result is posted.
TEST(RoomDispatchRoles, AddingAManagerWhoIsNotInTheRoomStillFlagsTheSignedInUser) {
    RoomDispatchWorld w;
    ASSERT_TRUE(w.feed("_msg_add_room_manager_resp", ManagerPush(RoomDispatchWorld::kSelfId, 0)));
    EXPECT_TRUE(w.room->getManagerList().empty());
    EXPECT_TRUE(w.self->isRoomManager());
    EXPECT_TRUE(w.self->isRoomAdmin());
    ASSERT_EQ(w.posted.size(), 1u);
    EXPECT_EQ(w.posted[0].message, WM_ADD_ROOM_MANAGER);
}

// Taking one role away leaves the any-role flag to the roles that remain.
struct RoleCase {
    const char* name;
    bool manager, temp, vice;
    bool owner;
    int manageRemoved;
    bool anyRoleAfter;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const RoleCase& c, std::ostream* os) { *os << c.name; }

class RoomDispatchRoleRemoval : public testing::TestWithParam<RoleCase> {};

// Only the named role is removed; isRoomAdmin must then follow whether any role is left.
TEST_P(RoomDispatchRoleRemoval, KeepsTheAnyRoleFlagWhileARoleRemains) {
    const RoleCase& c = GetParam();
    RoomDispatchWorld w;
    PutSelfInRoom(w);
    w.self->setRoomAdmin(true);
    w.self->setRoomManager(c.manager);
    w.self->setTempManager(c.temp);
    // Vice-owner and owner are kept on the room, not in the user's flags.
    if (c.vice) w.room->addVice(RoomDispatchWorld::kSelfId);
    if (c.owner) w.room->setOwnerId(RoomDispatchWorld::kSelfId);
    ASSERT_TRUE(w.feed("_msg_del_room_manager_resp", ManagerPush(RoomDispatchWorld::kSelfId, c.manageRemoved)));
    EXPECT_EQ(w.self->isRoomAdmin(), c.anyRoleAfter);
}

// For example, TempRemovedFromAManager removes role 1 and keeps the flag, because the manager role
// remains.
const RoleCase kRoleCases[] = {
    {"LastManagerRole", true, false, false, false, 0, false},
    {"LastTempRole", false, true, false, false, 1, false},
    {"TempRemovedFromAManager", true, true, false, false, 1, true},
    {"ManagerRemovedFromATemp", true, true, false, false, 0, true},
    {"ManagerRemovedFromAViceOwner", true, false, true, false, 0, true},
    {"ManagerRemovedFromTheOwner", true, false, false, true, 0, true},
    {"UnknownRoleChangesNothing", true, false, false, false, 2, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, RoomDispatchRoleRemoval, testing::ValuesIn(kRoleCases),
                         [](const testing::TestParamInfo<RoleCase>& info) { return std::string(info.param.name); });

// The removal must reach both the room user and the mic-queue entry for 2002, as well as the
// room's temp set.
TEST(RoomDispatchRoles, RemovingATempManagerTakesHimOutOfTheRoomAndTheQueue) {
    RoomDispatchWorld w;
    auto bob = std::make_shared<CUserObj>();
    bob->setUserId(2002);
    bob->setTempManager(true);
    w.room->addUser(2002, bob);
    auto queued = std::make_shared<CUserObj>();
    queued->setUserId(2002);
    queued->setTempManager(true);
    w.room->addMicQueue(2002, queued);
    w.room->addTempManager(2002);
    ASSERT_TRUE(w.feed("_msg_del_room_manager_resp", ManagerPush(2002, 1)));
    EXPECT_FALSE(bob->isTempManager());
    EXPECT_FALSE(queued->isTempManager());
    EXPECT_FALSE(w.room->isTempManager(2002));
    EXPECT_FALSE(bob->isRoomAdmin());
}

// The room channel itself: its receive path reaches these handlers and the
// results arrive at its window.
TEST(RoomSocketReceive, ResultsReachTheWindow) {
    RoomDispatchWorld w;
    std::vector<std::string> arrived;
    constexpr win::UINT kDone = win::WM_APP + 1;
    const win::HWND window = win::CreateWindow([&arrived](win::Message& m) -> win::LRESULT {
        if (m.message == kDone)
            win::PostQuitMessage(0);
        else if (m.message >= kFirstChannelMessage && m.message <= kLastChannelMessage)
            arrived.push_back(RoomResultText::of({m.message, m.wParam, m.lParam, std::move(m.payload)}));
        return 0;
    });
    {
        // The socket is destroyed at the end of this block, before the loop runs; results it
        // already posted still arrive.
        libRoomSocket socket(w);
        socket.setWindow(window);
        socket.onMessage(R"({"type":"_msg_room_heart_beat_resp"})");
        socket.onMessage("{\"type\":\"_msg_room_broadcast_resp\",\"data\":{\"content\":\"caf\xc3\xa9\"}}");
        socket.onMessage(R"({"type":"_msg_join_room_resp","data":{"userinfo":{"userid":3003}}})");
        // A non-zero serviceCode drops this chat reply, so three results are expected.
        socket.onMessage(R"({"type":"_msg_chat_msg_resp","data":{"serviceCode":1}})");
    }
    // kDone is queued behind every result, so the loop ends only once all of them were handled.
    win::PostMessage(window, kDone);
    EXPECT_EQ(win::RunMessageLoop(), 0);
    win::DestroyWindow(window);
    EXPECT_EQ(arrived,
              (std::vector<std::string>{"12131 w=0 l=0", "12171 w=0 l=0 {text=\"caf\xc3\xa9\"}", "12132 w=3003 l=0"}));
    EXPECT_NE(w.room->findUser(3003), nullptr);
}

}  // namespace
