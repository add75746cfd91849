// Lucky-gift lists, exchange, room income, cars, wealth and gift logs: the
// replies that touch the user's balances and the configuration's car lists.
#include "WebsFixture.h"

namespace {

// Fixture helpers that turn callback-style requests into return values, so a callback that never
// runs shows up as an empty result.
class MoneyAndCars : public WebsTest {
protected:
    // Runs request with a callback that adopts the handed record. It returns null when the
    // callback did not run before request returned, which is how the tests spot a refused reply.
    template <class Record, class Request>
    std::unique_ptr<Record> fetch(Request request) {
        std::unique_ptr<Record> seen;
        request([&](Record*& record) { seen = libWebsSockt::adopt(record); });
        return seen;
    }

    // Issues one of three collect requests and returns the code passed to the callback, or nullopt
    // when no callback ran. Any name other than wages or reward means consume.
    std::optional<int> collect(const char* which) {
        std::optional<int> handed;
        auto callback = [&](int& code) { handed = code; };
        const std::string kind = which;
        if (kind == "wages")
            client.requestReceiveWages(10001, 7, 300, 5, L"tok", callback);
        else if (kind == "reward")
            client.requestReceiveReward(10001, 7, 200, 3, L"tok", callback);
        else
            client.requestReceiveConsume(10001, 7, 520, 52000, L"tok", callback);
        return handed;
    }

    // True only when the car list callback ran and reported success.
    bool carList(bool mall) {
        bool called = false;
        auto callback = [&](bool ok) { called = ok; };
        if (mall)
            client.requestCarMallInfo(7, L"tok", callback);
        else
            client.requestCarMine(7, L"tok", callback);
        return called;
    }
};

const char* const kCollects[] = {"wages", "reward", "consume"};
// Maps a collect name to the request type whose reply is replaced; as in collect, every other name
// falls through to consume.
const char* collectType(const std::string& which) {
    return which == "wages"    ? "_msg_receive_wages_req"
           : which == "reward" ? "_msg_receive_reward_req"
                               : "_msg_receive_consume_req";
}

}  // namespace

TEST_F(MoneyAndCars, LotteryFiguresOfTheCurrentRoomAreHandedOver) {
    const auto record =
        fetch<_msg_room_lottery_resp>([&](auto cb) { client.requestRoomLottery(10001, 7, L"tok", cb); });
    ASSERT_TRUE(record);
    EXPECT_EQ(record->roomid, 10001);
    ASSERT_EQ(record->items.size(), 1u);
    EXPECT_EQ(record->items[0].propid, 101);
    EXPECT_EQ(record->items[0].propprice, 10);
    EXPECT_EQ(record->items[0].proprate10, 30);
    EXPECT_EQ(record->items[0].proprate50, 5);
    EXPECT_EQ(record->items[0].proprate500, 1);
}

// With context.roomId at 20002, both room lists are dropped even though the request and the reply
// name room 10001; with roomId at 0, the rates reply is accepted.
TEST_F(MoneyAndCars, RoomListsCheckTheRoomCurrentWhenTheReplyArrives) {
    // The request names room 10001 and so does the reply, but the user is now elsewhere.
    context.roomId = 20002;
    EXPECT_FALSE(fetch<_msg_room_lottery_resp>([&](auto cb) { client.requestRoomLottery(10001, 7, L"tok", cb); }));
    EXPECT_FALSE(fetch<_msg_room_rate_resp>([&](auto cb) { client.requestRoomRate(10001, 7, L"tok", cb); }));

    reply("_msg_room_rate_req", JsonFromText(R"({"items": []})"));
    context.roomId = 0;
    const auto rates = fetch<_msg_room_rate_resp>([&](auto cb) { client.requestRoomRate(10001, 7, L"tok", cb); });
    ASSERT_TRUE(rates);
    EXPECT_TRUE(rates->items.empty());
}

TEST_F(MoneyAndCars, TodaysWinsCarryTheWinnersNames) {
    const auto record = fetch<_msg_room_rate_resp>([&](auto cb) { client.requestRoomRate(10001, 7, L"tok", cb); });
    ASSERT_TRUE(record);
    ASSERT_EQ(record->items.size(), 1u);
    EXPECT_EQ(record->items[0].userid, 10002);
    EXPECT_EQ(record->items[0].proprate, 1);
    EXPECT_EQ(record->items[0].username, L"小明");
    EXPECT_EQ(record->items[0].proptime, L"2026-12-13 08:00:00");
}

TEST_F(MoneyAndCars, ExchangeBalancesAreEmptyWhenTheReplyLeavesThemOut) {
    auto exchange = [&] {
        return fetch<_msg_money_exchange_resp>(
            [&](auto cb) { client.requestMoneyExchange(10001, 7, L"tok", 5000000000LL, cb); });
    };
    // The amount 5000000000 exceeds a 32-bit int, so this checks that the value is kept as 64 bits
    // on the way out and back.
    auto full = exchange();
    ASSERT_TRUE(full);
    EXPECT_EQ(full->amount, 5000000000LL);
    EXPECT_EQ(full->usermoney, 100000);
    EXPECT_EQ(full->propmoney, 0);

    // Without usermoney, the optional stays empty and the stored balance stays at the fixture's
    // 1000. amount reads 0 because this reply leaves it out.
    reply("_msg_money_exchange_req", JsonFromText(R"({"roomid": 10001, "userid": 7, "propmoney": 12})"));
    auto partial = exchange();
    ASSERT_TRUE(partial);
    EXPECT_EQ(partial->amount, 0);
    EXPECT_FALSE(partial->usermoney.has_value());
    EXPECT_EQ(partial->propmoney, 12);
    EXPECT_EQ(context.user->getUserMoney(), 1000);
}

TEST_F(MoneyAndCars, IncomeFiguresFillTheirRecords) {
    const auto wages = fetch<_msg_wages_info_resp>([&](auto cb) { client.requestUserWages(10001, 7, L"tok", cb); });
    ASSERT_TRUE(wages);
    EXPECT_EQ(wages->pastwages, 1200);
    EXPECT_EQ(wages->canswages, 300);
    EXPECT_EQ(wages->todaywages, 50);
    EXPECT_EQ(wages->todaystime, 2);
    EXPECT_EQ(wages->onlinetime, 5);
    EXPECT_EQ(wages->moneywages, 300);
    EXPECT_EQ(wages->onlinedate, L"2026-12-12");

    const auto consume =
        fetch<_msg_room_consume_resp>([&](auto cb) { client.requestRoomConsume(10001, 7, L"tok", cb); });
    ASSERT_TRUE(consume);
    EXPECT_EQ(consume->pastsnumber, 52000);
    EXPECT_EQ(consume->monthnumber, 88000);
    EXPECT_EQ(consume->rewardmoney, 520);

    // An empty data object is still a valid reply, and every figure in it comes back 0.
    reply("_msg_room_reward_req", JsonFromText("{}"));
    const auto reward = fetch<_msg_room_reward_resp>([&](auto cb) { client.requestRoomReward(10001, 7, L"tok", cb); });
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->goodnumber, 0);
    EXPECT_EQ(reward->rewardmoney, 0);
}

// Each demo reply carries a new usermoney, and the test reads the context right after collect
// returns, so the balance must already be stored by then.
TEST_F(MoneyAndCars, CollectingStoresTheNewBalanceBeforeCallingBack) {
    const std::pair<const char*, int64_t> cases[] = {{"wages", 100300}, {"reward", 100500}, {"consume", 101020}};
    for (const auto& [which, money] : cases) {
        SCOPED_TRACE(which);
        // Comparing the optional with 0 passes only when the callback ran and received code 0.
        EXPECT_EQ(collect(which), 0);
        EXPECT_EQ(context.user->getUserMoney(), money);
    }
}

TEST_F(MoneyAndCars, CollectingWithoutBalanceKeepsTheBalance) {
    for (const char* which : kCollects) {
        SCOPED_TRACE(which);
        reply(collectType(which), JsonFromText(R"({"serviceCode": 0})"));
        EXPECT_EQ(collect(which), 0);
        EXPECT_EQ(context.user->getUserMoney(), 1000);
    }
}

TEST_F(MoneyAndCars, RefusedCollectionNeitherCallsBackNorTouchesTheBalance) {
    for (const char* which : kCollects) {
        SCOPED_TRACE(which);
        reply(collectType(which), JsonFromText(R"({"serviceCode": 2, "usermoney": 0})"));
        // EXPECT_FALSE on the optional checks that no callback ran at all, not that the code was
        // 0.
        EXPECT_FALSE(collect(which));
        EXPECT_EQ(context.user->getUserMoney(), 1000);
    }
}

TEST_F(MoneyAndCars, CarListsReplaceTheConfigurationsLists) {
    EXPECT_TRUE(carList(true));
    ASSERT_TRUE(context.carMall);
    ASSERT_EQ(context.carMall->size(), 2u);
    EXPECT_EQ((*context.carMall)[1].carid, 2);
    EXPECT_EQ((*context.carMall)[1].caroil, 12);
    EXPECT_EQ((*context.carMall)[1].carprice, 200000);
    EXPECT_EQ((*context.carMall)[1].carname, L"越野车");

    EXPECT_TRUE(carList(false));
    ASSERT_TRUE(context.myCars);
    ASSERT_EQ(context.myCars->size(), 1u);
    EXPECT_EQ((*context.myCars)[0].carprice, 10);  // the garage's "startoil"
    EXPECT_EQ((*context.myCars)[0].caroil, 20);

    // An entry without price members leaves carprice at 0, and the new single-entry list replaces
    // the old one rather than merging with it.
    reply("_msg_car_mine_req", JsonFromText(R"({"items": [{"carid": 5, "carname": "x"}]})"));
    EXPECT_TRUE(carList(false));
    ASSERT_EQ(context.myCars->size(), 1u);
    EXPECT_EQ((*context.myCars)[0].carid, 5);
    EXPECT_EQ((*context.myCars)[0].carprice, 0);

    // An empty array empties the stored list but keeps the optional set.
    reply("_msg_car_mine_req", JsonFromText(R"({"items": []})"));
    EXPECT_TRUE(carList(false));
    EXPECT_TRUE(context.myCars->empty());
}

TEST_F(MoneyAndCars, CarListReplyWithoutListEmptiesTheList) {
    // Three seeded entries show that a reply without items clears the list to empty rather than
    // leaving it as it was or resetting the optional.
    context.carMall = std::vector<_tagCarItems>(3);
    reply("_msg_car_mall_info_req", JsonFromText(R"({"serviceCode": 0})"));
    EXPECT_TRUE(carList(true));
    ASSERT_TRUE(context.carMall.has_value());
    EXPECT_TRUE(context.carMall->empty());
}

TEST_F(MoneyAndCars, PurchaseHandsOverTheNewBalanceOrTheOneTheUserHas) {
    int64_t handed = -1;
    client.requestCarPurchase(7, L"tok", 2, [&](int64_t& money) { handed = money; });
    EXPECT_EQ(handed, 50000);

    // Without usermoney, the purchase hands over the balance the user already has, 1000.
    reply("_msg_car_purchase_req", JsonFromText(R"({"userid": 7})"));
    client.requestCarPurchase(7, L"tok", 2, [&](int64_t& money) { handed = money; });
    EXPECT_EQ(handed, 1000);
}

TEST_F(MoneyAndCars, StartAndOilPriceHandOverTheirValues) {
    int started = 0;
    client.requestCarStart(7, L"tok", 3, [&](int& carid) { started = carid; });
    EXPECT_EQ(started, 3);
    int oil = 0, price = 0;
    client.requestCarPriceOil(7, L"tok", [&](int& caroil, int& priceoil) {
        oil = caroil;
        price = priceoil;
    });
    EXPECT_EQ(oil, 1);
    EXPECT_EQ(price, 8);
}

TEST_F(MoneyAndCars, RefuellingStoresTheBalanceWhenTheReplyCarriesOne) {
    int car = 0, oil = 0;
    auto refuel = [&] {
        client.requestCarRefuel(7, L"tok", 4, 20, [&](int& carid, int& caroil) {
            car = carid;
            oil = caroil;
        });
    };
    refuel();
    EXPECT_EQ(car, 4);
    EXPECT_EQ(oil, 30);
    EXPECT_EQ(context.user->getUserMoney(), 99920);

    // A refuel reply without usermoney leaves the balance at 99920 from the previous refuel, while
    // caroil still updates to 31.
    reply("_msg_car_refuel_req", JsonFromText(R"({"carid": 4, "caroil": 31})"));
    refuel();
    EXPECT_EQ(oil, 31);
    EXPECT_EQ(context.user->getUserMoney(), 99920);
}

TEST_F(MoneyAndCars, WealthBalancesAreEmptyWhenLeftOut) {
    auto wealth = [&] {
        return fetch<_msg_user_wealth_resp>([&](auto cb) { client.requestUserWealth(10001, 7, L"tok", cb); });
    };
    const auto full = wealth();
    ASSERT_TRUE(full);
    EXPECT_EQ(full->usermoney, 100000);
    EXPECT_EQ(full->propmoney, 3200);
    EXPECT_EQ(full->valuemoney, 880);
    EXPECT_EQ(full->onlinetime, L"12小时");
    EXPECT_EQ(full->managestime, L"0小时");

    // 9000000000 needs 64 bits. The balances left out stay empty, and the missing onlinetime text
    // reads as empty.
    reply("_msg_user_wealth_req", JsonFromText(R"({"roomid": 10001, "userid": 7, "valuemoney": 9000000000})"));
    const auto partial = wealth();
    ASSERT_TRUE(partial);
    EXPECT_FALSE(partial->usermoney.has_value());
    EXPECT_FALSE(partial->propmoney.has_value());
    EXPECT_EQ(partial->valuemoney, 9000000000LL);
    EXPECT_EQ(partial->onlinetime, L"");
}

TEST_F(MoneyAndCars, GiftLogsHandOverThePageAndThePageCount) {
    std::vector<_tagPropLogItems> entries;
    int pages = -1;
    auto log = [&](std::vector<_tagPropLogItems> page, int count) {
        entries = std::move(page);
        pages = count;
    };
    client.requestSendoutProp(7, L"tok", 0, log);
    EXPECT_EQ(pages, 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].userid, 10003);
    EXPECT_EQ(entries[0].propnum, 1);
    EXPECT_EQ(entries[0].propprice, 5000);
    EXPECT_EQ(entries[0].propname, L"跑车");
    EXPECT_EQ(entries[0].propunit, L"辆");
    EXPECT_EQ(entries[0].createtime, L"2026-12-12 22:00:00");

    // An empty items list hands over no entries and a page count of 0.
    reply("_msg_receive_prop_req", JsonFromText(R"({"items": []})"));
    client.requestReceiveProp(7, L"tok", 4, log);
    EXPECT_EQ(pages, 0);
    EXPECT_TRUE(entries.empty());
}
