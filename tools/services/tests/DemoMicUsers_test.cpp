#include "DemoMicUsers.h"
#include "ServicesFixture.h"

namespace services::testing {
namespace {

using DemoStreams = ServicesFixture;

TEST_F(DemoStreams, OnlyTheDemoUsersOnTheMicsOfAVisitedRoomPublish) {
    EXPECT_TRUE(DemoMicUsers(services->snapshot()).empty()) << "nobody watches yet";
    auto visitor = enterRoom(kXiaoMing);
    ASSERT_TRUE(visitor);
    const std::map<int, std::string> publishing = DemoMicUsers(services->snapshot());
    // 20001 and 20002 on the public mics, 20003 on a linked one, 20004 on a private one.
    ASSERT_EQ(4u, publishing.size());
    for (int userid : {20001, 20002, 20003, 20004}) {
        EXPECT_EQ(1u, publishing.count(userid)) << userid;
        EXPECT_FALSE(publishing.at(userid).empty()) << userid;
    }
    EXPECT_EQ(0u, publishing.count(kXiaoMing)) << "a client publishes his own";
}

TEST(DemoMicUsersOf, QueuedAndOffMicUsersDoNotPublish) {
    Json::Value snapshot;
    snapshot["accounts"]["20001"]["username"] = "甲";
    snapshot["accounts"]["20002"]["username"] = "乙";
    Json::Value& mics = snapshot["rooms"]["8001"]["mics"];
    const struct {
        const char* userid;
        int micstatus;
        bool demo;
    } present[] = {{"20001", 4, true}, {"20002", 0, true}, {"10001", 1, false}};
    for (const auto& user : present) {
        mics[user.userid]["micstatus"] = user.micstatus;
        mics[user.userid]["demo"] = user.demo;
    }
    EXPECT_TRUE(DemoMicUsers(snapshot).empty());
    mics["20001"]["micstatus"] = 7;
    EXPECT_EQ((std::map<int, std::string>{{20001, "甲"}}), DemoMicUsers(snapshot));
}

}  // namespace
}  // namespace services::testing
