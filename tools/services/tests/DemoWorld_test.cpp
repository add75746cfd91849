/*
 * Tests DemoWorld loading and parsing: the shipped world's greeting, accounts and rooms, the
 * seeded crowd room, refusal of malformed documents, the mic state residents start with, and the
 * user tokens the world issues and retires.
 */
#include "DemoWorld.h"

#include <gtest/gtest.h>

namespace services {
namespace {

TEST(ServicesDemoWorld, LoadsTheShippedWorldAndFillsTheWebAddress) {
    DemoWorld world = DemoWorld::load(DEMO_WORLD_FILE, "http://127.0.0.1:9000");
    // The web address passed to load is joined with "/api" to fill the greeting's appUrl.
    EXPECT_EQ(world.greeting["appUrl"].asString(), "http://127.0.0.1:9000/api");
    EXPECT_EQ(world.greeting["propVersion"].asString(), "1");
    ASSERT_TRUE(world.findAccount(10001));
    EXPECT_EQ(world.findAccount(10001)->password, "demo123");
    ASSERT_TRUE(world.findRoom(8001));
    EXPECT_EQ(world.findRoom(8001)->present.size(), 8u);
    EXPECT_EQ(world.findRoom(8001)->seats[0], 20001);
    EXPECT_EQ(world.findRoom(8001)->present[20001].micstatus, 1);
    EXPECT_EQ(world.findRoom(8001)->present[20003].micstatus, 7);
    EXPECT_EQ(world.findRoom(8001)->present[20004].micstatus, 2);
    EXPECT_EQ(world.findRoom(8001)->queue, (std::vector<int>{20014, 20015}));
    EXPECT_EQ(world.findRoom(8001)->present[20015].micstatus, 4);
    EXPECT_EQ(world.findRoom(8001)->present[20015].micorders, 1);
    EXPECT_TRUE(world.findAccount(10003)->frozenUntil.has_value());
}

// The crowd room is generated from a seed. Loading twice gives the same usernames for sampled
// crowd ids, and every crowd account is a robot.
TEST(ServicesDemoWorld, TheBigRoomIsACrowdMadeFromItsSeed) {
    DemoWorld world = DemoWorld::load(DEMO_WORLD_FILE, "");
    const Room* room = world.findRoom(8003);
    ASSERT_TRUE(room);
    // Ten thousand with its two residents.
    EXPECT_EQ(room->present.size(), 10000u);
    EXPECT_TRUE(room->isVice(10001));
    for (int seat : room->seats) EXPECT_NE(seat, 0);
    EXPECT_EQ(room->queue.size(), 15u);
    EXPECT_GE(room->managers.size(), 20u);
    EXPECT_EQ(room->tempManagers.size(), 10u);
    EXPECT_EQ(room->banChat.size(), 50u);
    int invisible = 0, privateMics = 0;
    for (const auto& [id, presence] : room->present) {
        invisible += presence.invisible;
        privateMics += presence.micstatus == 2 || presence.micstatus == 3;
    }
    EXPECT_GT(invisible, 0);
    EXPECT_EQ(privateMics, 8);
    const DemoWorld again = DemoWorld::load(DEMO_WORLD_FILE, "");
    for (int id : {300000, 304567, 309997}) {
        ASSERT_TRUE(again.accounts.count(id));
        EXPECT_EQ(again.accounts.at(id).username, world.findAccount(id)->username);
        EXPECT_TRUE(world.findAccount(id)->robot);
    }
}

// Every case must throw std::runtime_error. They are: not JSON, an array root, a missing greeting,
// accounts given as an object, a duplicate userid, an account without a userid, and a resident
// with no account. The rest are seats, a crowd or private mics that clash with the single account
// 9. The crowd case asks for two ids starting at 8, next to the existing account 9.
TEST(ServicesDemoWorld, RefusesMalformedWorlds) {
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
        std::string("{") + greeting +
            R"(,"accounts":[{"userid":9}],"props":[],"rooms":[{"roomid":5,"crowd":{"count":2,"firstid":8}}]})",
        std::string("{") + greeting +
            R"(,"accounts":[{"userid":9}],"props":[],"rooms":[{"roomid":5,"privatemics":[9]}]})",
    };
    for (const auto& text : bad) EXPECT_THROW(DemoWorld::parse(text, ""), std::runtime_error) << text;
}

TEST(ServicesDemoWorld, SeatedAndLinkedResidentsStartOnTheirMicsWithMicrophoneAndCameraOpen) {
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
    // Listing a user as linked without making him a resident is refused.
    EXPECT_THROW(DemoWorld::parse(
                     R"({"greeting":{},"accounts":[{"userid":9}],"props":[],"rooms":[{"roomid":5,"linked":[9]}]})", ""),
                 std::runtime_error)
        << "a linked mic for who is no resident";
}

// Tokens are 32 characters. Issuing a new token for the same user makes the old one map to 0, and
// 0 is also the answer for an empty token.
TEST(ServicesDemoWorld, TokensNameTheirUserAndANewSignInRetiresTheOld) {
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
