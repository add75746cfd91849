// The room games the web service answers from the world beside these
// services: the turntable's prizes and draws, the rucksack they fill, and the
// records of turntable and lucky-gift wins.
#include "DemoWorld.h"
#include "PropCatalogue.h"
#include "WorldGames.h"

#include <gtest/gtest.h>

namespace services {
namespace {

// Tests the games functions against a DemoWorld loaded from the demo file, with the prop catalogue
// added and a token issued for Ming. A fixed-seed mt19937 and a fixed time string make every draw
// repeat across runs. Tests check the replies and the world state they change: the chances in
// boxznumber, the rucksack counts, rotaryWins and luckyWins.
constexpr int kXiaoMing = 10001;
constexpr int kRoom = 8001;

class WorldGames : public ::testing::Test {
protected:
    void SetUp() override {
        world = DemoWorld::load(DEMO_WORLD_FILE, "");
        world.props = readPropCatalogue(CORVINA_PROP_CATALOGUE);
        token = world.issueToken(kXiaoMing);
    }
    games::Draw draw(int number, int userid = kXiaoMing) {
        return games::drawTurntable(world, userid, token, number, random, "2026-12-14 08:00:00");
    }
    int rucksackCount() const {
        int count = 0;
        // Sums held counts over all props; at throws if Ming's account is missing.
        for (const auto& [propid, held] : world.accounts.at(kXiaoMing).rucksack) count += held;
        return count;
    }

    DemoWorld world;
    std::string token;
    std::mt19937 random{7};
};

TEST_F(WorldGames, TheBoardHasTwelvePrizesOfTheWorldsGifts) {
    const Json::Value items = games::turntableItems(world)["items"];
    ASSERT_EQ(items.size(), 12u);
    for (Json::ArrayIndex i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(world.findProp(items[i]["propid"].asInt())) << i;
        // Slots are numbered 1 to 12 in board order.
        EXPECT_EQ(items[i]["propsort"].asInt(), static_cast<int>(i) + 1);
        EXPECT_EQ(items[i]["propname"].asString(), world.findProp(items[i]["propid"].asInt())->propname);
    }
}

TEST_F(WorldGames, ADrawSpendsChancesFillsTheRucksackAndIsRecorded) {
    world.findAccount(kXiaoMing)->boxznumber = 12;
    const int before = rucksackCount();
    const games::Draw ten = draw(10);
    ASSERT_EQ(ten.reply["serviceCode"].asInt(), 0);
    // Twelve chances minus ten drawn leaves two, both in the reply and in the account.
    EXPECT_EQ(ten.reply["number"].asInt(), 2);
    EXPECT_EQ(world.findAccount(kXiaoMing)->boxznumber, 2);
    int won = 0;
    for (const Json::Value& item : ten.reply["items"]) won += item["number"].asInt();
    EXPECT_EQ(won, 10);
    EXPECT_EQ(rucksackCount(), before + 10);
    // The wheel stops on a prize of the board, and the room hears of it.
    EXPECT_TRUE(world.findProp(ten.reply["propid"].asInt()));
    // Ming is not present in any room, so no room is told.
    EXPECT_EQ(ten.roomid, 0) << "not in a room yet";
    EXPECT_EQ(ten.result["items"], ten.reply["items"]);
    EXPECT_EQ(ten.result["number"].asInt(), 2);

    const Json::Value mine = games::rotaryLog(world, kXiaoMing)["items"];
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0]["username"].asString(), world.findAccount(kXiaoMing)->username);
    EXPECT_FALSE(mine[0]["lotterydata"].asString().empty());
    EXPECT_TRUE(games::rotaryLog(world, 10002)["items"].empty());
    // User id 0 lists every user's records, here only Ming's single draw.
    EXPECT_EQ(games::rotaryLog(world, 0)["items"].size(), 1u);

    const Json::Value backpack = games::rucksack(world, kXiaoMing)["items"];
    int listed = 0;
    for (const Json::Value& item : backpack) listed += item["number"].asInt();
    // The rucksack reply lists every held prop, so its counts add up to the account's.
    EXPECT_EQ(listed, rucksackCount());
}

TEST_F(WorldGames, ADrawItCannotPayOrMayNotAskIsRefusedAndChangesNothing) {
    world.findAccount(kXiaoMing)->boxznumber = 3;
    const int before = rucksackCount();
    const struct {
        int number;
        int userid;
        int code;
    } cases[] = {{10, kXiaoMing, 2}, {0, kXiaoMing, 1}, {51, kXiaoMing, 1}, {1, 10002, 1}, {1, 99999, 1}};
    for (const auto& c : cases) {
        const games::Draw refused = draw(c.number, c.userid);
        EXPECT_EQ(refused.reply["serviceCode"].asInt(), c.code) << c.number << " " << c.userid;
        EXPECT_EQ(refused.roomid, 0);
    }
    EXPECT_EQ(world.findAccount(kXiaoMing)->boxznumber, 3);
    EXPECT_EQ(rucksackCount(), before);
    // No refused draw leaves a record.
    EXPECT_TRUE(world.rotaryWins.empty());
}

TEST_F(WorldGames, ADrawInARoomIsToldToThatRoom) {
    world.findAccount(kXiaoMing)->boxznumber = 1;
    // Marking Ming present in the hall is enough for the draw to name that room.
    world.findRoom(kRoom)->present[kXiaoMing] = Presence{};
    EXPECT_EQ(draw(1).roomid, kRoom);
}

TEST_F(WorldGames, LuckyRecordsSumARoomsWinsPerGiftAndListTheServicesBigOnes) {
    // Each row gives room, prop, user, rate, count and price: prop 5 in the hall won rate 10 three
    // times for 300 and rate 500 once for 5000.
    world.luckyWins = {
        {kRoom, 5, 20001, 10, 3, 300, "甲", "t1"},   {kRoom, 5, 20002, 500, 1, 5000, "乙", "t2"},
        {8003, 5, 20003, 50, 2, 1000, "丙", "t3"},   {kRoom, 1, 20001, 50, 1, 500, "甲", "t4"},
        {8004, 1, 20004, 500, 2, 10000, "丁", "t5"},
    };
    const Json::Value room = games::roomLottery(world, kRoom);
    EXPECT_EQ(room["roomid"].asInt(), kRoom);
    ASSERT_EQ(room["items"].size(), 2u);
    // Items come in prop order; prop 1 has one rate-50 win worth 500.
    EXPECT_EQ(room["items"][0]["propid"].asInt(), 1);
    EXPECT_EQ(room["items"][0]["proprate50"].asInt(), 1);
    EXPECT_EQ(room["items"][0]["propprice"].asInt64(), 500);
    EXPECT_EQ(room["items"][1]["propid"].asInt(), 5);
    EXPECT_EQ(room["items"][1]["proprate10"].asInt(), 3);
    EXPECT_EQ(room["items"][1]["proprate500"].asInt(), 1);
    // Prop 5's price is summed over its rows: 300 + 5000 = 5300.
    EXPECT_EQ(room["items"][1]["propprice"].asInt64(), 5300);
    // A room with no wins gives an empty list.
    EXPECT_TRUE(games::roomLottery(world, 8005)["items"].empty());

    const Json::Value big = games::roomRate(world, kRoom);
    EXPECT_EQ(big["roomid"].asInt(), kRoom) << "the client keeps only a reply for its room";
    // The two rows at rate 500 are returned, one of them from room 8004, so the list is not
    // limited to the asked room; the one with count 2 comes first.
    ASSERT_EQ(big["items"].size(), 2u);
    EXPECT_EQ(big["items"][0]["username"].asString(), "丁");
    EXPECT_EQ(big["items"][0]["proprate"].asInt(), 2);
    EXPECT_EQ(big["items"][1]["username"].asString(), "乙");
}

}  // namespace
}  // namespace services
