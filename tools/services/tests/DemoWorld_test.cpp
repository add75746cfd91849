#include "DemoWorld.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(ServicesDemoWorld, LoadsTheShippedWorldAndFillsTheWebAddress)
{
    DemoWorld world = DemoWorld::load(DEMO_WORLD_FILE, "http://127.0.0.1:9000");
    EXPECT_EQ(world.greeting["appUrl"].asString(), "http://127.0.0.1:9000/api");
    EXPECT_EQ(world.greeting["propVersion"].asString(), "1");
    ASSERT_TRUE(world.findAccount(10001));
    EXPECT_EQ(world.findAccount(10001)->password, "demo123");
    ASSERT_TRUE(world.findRoom(8001));
    EXPECT_EQ(world.findRoom(8001)->present.size(), 4u);
    EXPECT_EQ(world.findRoom(8001)->seats[0], 20001);
    EXPECT_EQ(world.findRoom(8001)->present[20001].micstatus, 1);
    EXPECT_TRUE(world.findAccount(10003)->frozenUntil.has_value());
}

TEST(ServicesDemoWorld, RefusesMalformedWorlds)
{
    const char* const greeting = R"("greeting":{})";
    const std::vector<std::string> bad = {
        "not json",
        "[]",
        R"({"accounts":[],"props":[],"rooms":[]})",
        std::string("{") + greeting + R"(,"accounts":{},"props":[],"rooms":[]})",
        std::string("{") + greeting + R"(,"accounts":[{"userid":1},{"userid":1}],"props":[],"rooms":[]})",
        std::string("{") + greeting + R"(,"accounts":[{"username":"x"}],"props":[],"rooms":[]})",
        std::string("{") + greeting + R"(,"accounts":[],"props":[],"rooms":[{"roomid":5,"residents":[9]}]})",
        std::string("{") + greeting + R"(,"accounts":[{"userid":9}],"props":[],"rooms":[{"roomid":5,"seats":[9]}]})",
    };
    for (const auto& text : bad)
        EXPECT_THROW(DemoWorld::parse(text, ""), std::runtime_error) << text;
}

TEST(ServicesDemoWorld, SeatedAndLinkedResidentsStartOnTheirMicsWithMicrophoneAndCameraOpen)
{
    DemoWorld world = DemoWorld::parse(
        R"({"greeting":{},"accounts":[{"userid":7},{"userid":8},{"userid":9},{"userid":10}],"props":[],
            "rooms":[{"roomid":5,"residents":[7,8,9,10],"seats":[7,8],"linked":[9]}]})",
        "");
    const Room& room = world.rooms.at(5);
    const struct {
        int userid, micstatus, micorders;
        bool closed;
    } cases[] = {{7, 1, 0, false}, {8, 1, 1, false}, {9, 7, 3, false}, {10, 0, 0, true}};
    for (const auto& c : cases) {
        const Presence& presence = room.present.at(c.userid);
        EXPECT_EQ(presence.micstatus, c.micstatus) << c.userid;
        EXPECT_EQ(presence.micorders, c.micorders) << c.userid;
        EXPECT_EQ(presence.openaudio, c.closed) << c.userid;
        EXPECT_EQ(presence.openvideo, c.closed) << c.userid;
    }
    EXPECT_THROW(DemoWorld::parse(
                     R"({"greeting":{},"accounts":[{"userid":9}],"props":[],"rooms":[{"roomid":5,"linked":[9]}]})", ""),
                 std::runtime_error)
        << "a linked mic for who is no resident";
}

TEST(ServicesDemoWorld, TokensNameTheirUserAndANewSignInRetiresTheOld)
{
    DemoWorld world = DemoWorld::parse(R"({"greeting":{},"accounts":[],"props":[],"rooms":[]})", "");
    const std::string first = world.issueToken(5);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(world.userOfToken(first), 5);
    const std::string second = world.issueToken(5);
    EXPECT_EQ(world.userOfToken(second), 5);
    EXPECT_EQ(world.userOfToken(first), 0);
    EXPECT_EQ(world.userOfToken(""), 0);
}

}  // namespace
}  // namespace services
