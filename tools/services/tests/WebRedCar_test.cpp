// The car shop, garage and red envelope logs of the web service as the demo
// world answers them: money and cars follow the account, envelopes the room
// service keeps, and what the account cannot do is refused.
#include "WebRedCar.h"

#include <gtest/gtest.h>

namespace services {
namespace {

// Tests answerRedCar directly on a DemoWorld loaded from the demo file, with no sockets. Each test
// gets a fresh world and a token issued for Ming. ask fills in Ming's userid and that token unless
// the test sets its own, and expects answerRedCar to claim the type. Tests set up money, fuel and
// envelopes by changing the world's accounts and rooms directly, then check both the replies and
// the world state.
constexpr int kMing = 10001;
constexpr int kHong = 10002;

class WebRedCar : public ::testing::Test {
protected:
    void SetUp() override { token = world.issueToken(kMing); }

    // A type answerRedCar does not answer fails the test and yields a null value, so the checks
    // that follow still run.
    Json::Value ask(const std::string& type, Json::Value data = Json::Value(Json::objectValue)) {
        if (!data.isMember("userid")) data["userid"] = kMing;
        if (!data.isMember("usertoken")) data["usertoken"] = token;
        const std::optional<Json::Value> reply = answerRedCar(world, type, data);
        EXPECT_TRUE(reply) << type;
        return reply.value_or(Json::Value());
    }
    Json::Value car(const std::string& type, int carid, Json::Value data = Json::Value(Json::objectValue)) {
        data["carid"] = carid;
        return ask(type, data);
    }
    RedEnvelope& envelope(int respid, int fromid, int number) {
        // Creates or overwrites the envelope in the hall's map under this respid.
        RedEnvelope& made = world.rooms[8001].envelopes[respid];
        made.respid = respid;
        made.fromid = fromid;
        made.number = number;
        // Price is 10000 per count: number 9 gives 90000, the price checked for the latest sent
        // envelope.
        made.price = 10000L * number;
        made.createtime = "2026-12-14 06:00:00";
        // Returned by reference so a test can add grabs or change the type.
        return made;
    }
    std::int64_t money() { return world.findAccount(kMing)->usermoney; }

    DemoWorld world = DemoWorld::load(DEMO_WORLD_FILE, "");
    std::string token;
};

TEST_F(WebRedCar, OnlyTheTokensOwnUserIsAnsweredAndOtherTypesAreLeftToTheDemo) {
    Json::Value data;
    data["userid"] = kHong;
    data["usertoken"] = token;
    // Hong's id with Ming's token is refused for every request type in redCarRequestTypes.
    for (const std::string& type : redCarRequestTypes()) EXPECT_EQ(1, ask(type, data)["serviceCode"].asInt()) << type;
    data["userid"] = 99999;
    EXPECT_EQ(1, ask("_msg_car_mall_info_req", data)["serviceCode"].asInt());
    // A type outside the car and envelope set gets no reply at all, leaving it to the other
    // handlers.
    EXPECT_FALSE(answerRedCar(world, "_msg_user_wealth_req", data));
}

TEST_F(WebRedCar, ACarCostsTheAccountsMoneyOnceAndThenShowsAsOwned) {
    world.findAccount(kMing)->usermoney = 200000;
    const struct {
        int carid;
        int serviceCode;
        std::int64_t moneyAfter;
    } purchases[] = {{1, 0, 150000}, {1, 1, 150000}, {2, 1, 150000}, {9, 1, 150000}};
    for (const auto& p : purchases) {
        const Json::Value reply = car("_msg_car_purchase_req", p.carid);
        EXPECT_EQ(p.serviceCode, reply["serviceCode"].asInt()) << p.carid;
        EXPECT_EQ(p.moneyAfter, money()) << p.carid;
        if (p.serviceCode == 0) {
            EXPECT_EQ(p.moneyAfter, reply["usermoney"].asInt64());
        }
    }
    const Json::Value mall = ask("_msg_car_mall_info_req");
    // The mall lists three cars, the owned car 1 first with status 1.
    ASSERT_EQ(3u, mall["items"].size());
    EXPECT_EQ(1, mall["items"][0]["status"].asInt());
    EXPECT_EQ(0, mall["items"][1]["status"].asInt());
    EXPECT_EQ(50000, mall["items"][0]["carprice"].asInt64());

    const Json::Value garage = ask("_msg_car_mine_req");
    ASSERT_EQ(1u, garage["items"].size());
    EXPECT_EQ("小跑车", garage["items"][0]["carname"].asString());
    // A new car comes with 20 litres and needs 10 to start.
    EXPECT_EQ(20, garage["items"][0]["caroil"].asInt());
    EXPECT_EQ(10, garage["items"][0]["startoil"].asInt());
    EXPECT_EQ(1, garage["items"][0]["status"].asInt());
}

TEST_F(WebRedCar, RefuellingCostsLitresTimesThePriceAndStartingNeedsTheFuel) {
    car("_msg_car_purchase_req", 1);
    const Json::Value price = ask("_msg_car_price_oil_req");
    EXPECT_EQ(1, price["caroil"].asInt());
    // The price is 10 per litre.
    EXPECT_EQ(10, price["priceoil"].asInt());
    const std::int64_t before = money();
    const struct {
        int carid, litres, serviceCode, oilAfter;
    } refuels[] = {{1, 5, 0, 25}, {1, 0, 1, 25}, {1, -4, 1, 25}, {2, 5, 1, 25}, {1, 100000000, 1, 25}};
    for (const auto& r : refuels) {
        Json::Value data;
        data["oilsize"] = r.litres;
        const Json::Value reply = car("_msg_car_refuel_req", r.carid, data);
        EXPECT_EQ(r.serviceCode, reply["serviceCode"].asInt()) << r.litres;
        EXPECT_EQ(r.oilAfter, world.findAccount(kMing)->garage[0].oil) << r.litres;
    }
    // Only the one accepted refuel was paid for.
    EXPECT_EQ(before - 50, money());

    EXPECT_EQ(0, car("_msg_car_start_req", 1)["serviceCode"].asInt());
    EXPECT_TRUE(world.findAccount(kMing)->carstart);
    EXPECT_EQ("小跑车", world.findAccount(kMing)->carname);
    // The started car shows status 0 in the garage.
    EXPECT_EQ(0, ask("_msg_car_mine_req")["items"][0]["status"].asInt());
    world.findAccount(kMing)->garage[0].oil = 9;
    // With 9 litres, below the 10 needed, the start is refused.
    EXPECT_EQ(1, car("_msg_car_start_req", 1)["serviceCode"].asInt());
    // Car 2 is not owned, so it cannot be started.
    EXPECT_EQ(1, car("_msg_car_start_req", 2)["serviceCode"].asInt());
}

TEST_F(WebRedCar, TheLogsPageTheKeptEnvelopesLatestFirstAndDetailsListTheGrabs) {
    // Eight envelopes sent by Ming, with counts 2 to 9.
    for (int respid = 1; respid <= 8; ++respid) envelope(respid, kMing, respid + 1);
    RedEnvelope& fromHong = envelope(9, kHong, 5);
    fromHong.types = 1;
    // Hong's envelope has two grabs, one of 300 by Ming.
    fromHong.grabs = {{20001, 700, "t1"}, {kMing, 300, "t2"}};

    Json::Value first;
    first["pages"] = 0;
    const Json::Value sent = ask("_msg_red_sendout_log_req", first);
    // The first page holds six of Ming's eight envelopes, and haspage says more follow.
    ASSERT_EQ(6u, sent["items"].size());
    EXPECT_EQ(1, sent["haspage"].asInt());
    // Latest first: respid 8, with count 9, is at the top.
    EXPECT_EQ(8, sent["items"][0]["respid"].asInt());
    EXPECT_EQ(90000, sent["items"][0]["price"].asInt64());
    Json::Value second;
    second["pages"] = 1;
    const Json::Value rest = ask("_msg_red_sendout_log_req", second);
    ASSERT_EQ(2u, rest["items"].size());
    // The second page holds the last two and no more follow; Hong's envelope appears in neither
    // page.
    EXPECT_EQ(0, rest["haspage"].asInt());

    const Json::Value received = ask("_msg_red_receive_log_req", first);
    ASSERT_EQ(1u, received["items"].size());
    EXPECT_EQ(9, received["items"][0]["respid"].asInt());
    EXPECT_EQ(kHong, received["items"][0]["userid"].asInt());
    // Ming's received log has only the 300 taken from Hong's envelope.
    EXPECT_EQ(300, received["items"][0]["robprice"].asInt64());
    EXPECT_EQ(1, received["items"][0]["robtype"].asInt());

    Json::Value which;
    which["respid"] = 9;
    const Json::Value details = ask("_msg_red_details_req", which);
    EXPECT_EQ(5, details["number"].asInt());
    // robnum counts the two grabs out of five.
    EXPECT_EQ(2, details["robnum"].asInt());
    EXPECT_EQ("小红", details["username"].asString());
    ASSERT_EQ(2u, details["items"].size());
    // Grab names are the grabbers' account names, here for user 20001.
    EXPECT_EQ("夜莺", details["items"][0]["username"].asString());
    which["respid"] = 99;
    // An unknown respid is refused.
    EXPECT_EQ(1, ask("_msg_red_details_req", which)["serviceCode"].asInt());
}

}  // namespace
}  // namespace services
