/*
 * Checks which demo users should publish streams. The result maps each such user id to a non-empty
 * name, and it is empty while no client is in a room. The fixture test goes through the running
 * services; the second test feeds DemoMicUsers a hand-built DemoWorld.
 */
#include "DemoMicUsers.h"
#include "ServicesFixture.h"

namespace services::testing {
namespace {

using DemoStreams = ServicesFixture;

TEST_F(DemoStreams, OnlyTheDemoUsersOnTheMicsOfAVisitedRoomPublish) {
    EXPECT_TRUE(services->demoMicUsers().empty()) << "nobody watches yet";
    auto visitor = enterRoom(kXiaoMing);
    ASSERT_TRUE(visitor);
    const std::map<int, std::string> publishing = services->demoMicUsers();
    // 20001 and 20002 on the public mics, 20003 on a linked one, 20004 on a private one.
    ASSERT_EQ(4u, publishing.size());
    for (int userid : {20001, 20002, 20003, 20004}) {
        EXPECT_EQ(1u, publishing.count(userid)) << userid;
        EXPECT_FALSE(publishing.at(userid).empty()) << userid;
    }
    EXPECT_EQ(0u, publishing.count(kXiaoMing)) << "a client publishes his own";
}

// A room counts only once a present user has a nonzero connection. Even then, micstatus 4 and 0 do
// not publish, and neither does the connected client himself; micstatus 7 does. The name comes
// from the account's username.
TEST(DemoMicUsersOf, QueuedAndOffMicUsersDoNotPublish) {
    DemoWorld world;
    world.accounts[20001].username = "甲";
    world.accounts[20002].username = "乙";
    Room& room = world.rooms[8001];
    room.present[20001].micstatus = 4;
    room.present[20002].micstatus = 0;
    room.present[10001].micstatus = 1;
    EXPECT_TRUE(DemoMicUsers(world).empty()) << "no client in the room";
    room.present[10001].connection = 5;
    EXPECT_TRUE(DemoMicUsers(world).empty()) << "queued, off, and the client's own";
    room.present[20001].micstatus = 7;
    EXPECT_EQ((std::map<int, std::string>{{20001, "甲"}}), DemoMicUsers(world));
}

}  // namespace
}  // namespace services::testing
