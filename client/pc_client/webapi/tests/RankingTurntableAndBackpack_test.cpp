// The room's manager list and gift ranking, the turntable game and the gift
// backpack.
#include "WebsFixture.h"

namespace {

class RankingTurntableAndBackpack : public WebsTest {
protected:
    template <class Record, class Request>
    std::unique_ptr<Record> fetch(Request request) {
        std::unique_ptr<Record> seen;
        request([&](Record*& record) { seen = libWebsSockt::adopt(record); });
        return seen;
    }

    // Holds both arguments of the manager-list callback, so that one optional can report whether
    // the callback ran.
    struct ManagerPage {
        std::vector<_tagRoomManageItems> items;
        int pagesize = -1;
    };
    // Asks for the manager list of room 10001. It returns an empty optional when the callback is
    // not called, for example when the reply is refused.
    std::optional<ManagerPage> managers() {
        std::optional<ManagerPage> seen;
        client.requestRoomManageList(7, L"tok", 10001, 0, [&](std::vector<_tagRoomManageItems> items, int pagesize) {
            seen = ManagerPage{std::move(items), pagesize};
        });
        return seen;
    }

    std::optional<std::vector<_tagRoomUserTopItems>> ranking() {
        std::optional<std::vector<_tagRoomUserTopItems>> seen;
        client.requestRoomUserTop(7, L"tok", 10001, 0,
                                  [&](std::vector<_tagRoomUserTopItems> items) { seen = std::move(items); });
        return seen;
    }

    std::unique_ptr<_msg_turntable_luck_resp> draw(int number) {
        return fetch<_msg_turntable_luck_resp>([&](auto cb) { client.requestStartRotary(7, L"tok", number, cb); });
    }

    std::unique_ptr<_msg_user_rucksack_resp> backpack() {
        return fetch<_msg_user_rucksack_resp>([&](auto cb) { client.requestUserRucksack(7, L"tok", cb); });
    }
};

}  // namespace

// No reply is set for this type, so the request gets the test service's default answer. pagesize
// is passed on beside the items and is not derived from their count: here it is 1 for 2 items.
TEST_F(RankingTurntableAndBackpack, ManagerPageComesWithItsPageSize) {
    const auto demo = managers();
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->pagesize, 1);
    ASSERT_EQ(demo->items.size(), 2u);
    EXPECT_EQ(demo->items[0].userid, 20006);
    EXPECT_EQ(demo->items[0].userlevel, 11);
    EXPECT_EQ(demo->items[0].username, L"晚风");
    EXPECT_EQ(demo->items[1].username, L"星星");
}

TEST_F(RankingTurntableAndBackpack, ManagerPageWithoutPageSizeOrWithoutAList) {
    // A missing pagesize is read as 0, and the callback still runs.
    reply("_msg_room_manage_list_req", JsonFromText(R"({"items": [{"userid": 3}]})"));
    const auto noSize = managers();
    ASSERT_TRUE(noSize);
    EXPECT_EQ(noSize->pagesize, 0);
    ASSERT_EQ(noSize->items.size(), 1u);
    EXPECT_EQ(noSize->items[0].userid, 3);

    // An items object instead of an array gives an empty list, but the page and its size are still
    // delivered.
    reply("_msg_room_manage_list_req", JsonFromText(R"({"pagesize": 4, "items": {"userid": 3}})"));
    const auto objectList = managers();
    ASSERT_TRUE(objectList);
    EXPECT_EQ(objectList->pagesize, 4);
    EXPECT_TRUE(objectList->items.empty());
}

TEST_F(RankingTurntableAndBackpack, RankingKeepsGiftValuesAbove32Bits) {
    const auto demo = ranking();
    ASSERT_TRUE(demo);
    ASSERT_EQ(demo->size(), 2u);
    EXPECT_EQ((*demo)[0].userid, 10003);
    EXPECT_EQ((*demo)[0].userheadid, 2);
    // 5000000000 is past the 32-bit range, so propprice is read at 64 bits.
    EXPECT_EQ((*demo)[0].propprice, 5000000000LL);
    EXPECT_EQ((*demo)[1].propprice, 52000);

    // userheadid is read as a 32-bit int, so a value beyond that range fails the whole reply and
    // no callback runs.
    reply("_msg_room_user_top_req", JsonFromText(R"({"items": [{"userheadid": 5000000000}]})"));
    EXPECT_FALSE(ranking());
}

TEST_F(RankingTurntableAndBackpack, RefusedListsGiveNoCallback) {
    // A nonzero serviceCode drops each reply even though its pagesize and items are well formed.
    reply("_msg_room_manage_list_req", JsonFromText(R"({"serviceCode": 9, "pagesize": 1, "items": []})"));
    reply("_msg_room_user_top_req", JsonFromText(R"({"serviceCode": 9, "items": []})"));
    EXPECT_FALSE(managers());
    EXPECT_FALSE(ranking());
}

TEST_F(RankingTurntableAndBackpack, TurntablePrizesReadTheirRatesAsText) {
    // proprate is read as text, so the number 5 arrives as L"5" and a missing one as an empty
    // string.
    reply("_msg_turntable_items_req",
          JsonFromText(R"({"price": 100, "items": [{"propid": 101, "propsort": 3, "proprate": 5, "propname": "玫瑰"},
                                                   {"propid": 201}]})"));
    const auto prizes = fetch<_msg_turntable_items_resp>([&](auto cb) { client.requestTurntableItems(7, L"tok", cb); });
    ASSERT_TRUE(prizes);
    EXPECT_EQ(prizes->price, 100);
    ASSERT_EQ(prizes->items.size(), 2u);
    EXPECT_EQ(prizes->items[0].propsort, 3);
    EXPECT_EQ(prizes->items[0].proprate, L"5");
    EXPECT_EQ(prizes->items[0].propname, L"玫瑰");
    EXPECT_EQ(prizes->items[1].proprate, L"");
}

TEST_F(RankingTurntableAndBackpack, TurntablePriceIsReadAtFullWidth) {
    struct Case {
        const char* data;
        std::optional<int64_t> price;
    };
    // Each case pairs a reply with the expected price, or with nullopt where the callback must not
    // run. A float far beyond 64 bits and a quoted number both fail, and a missing price reads as
    // 0. No case carries entries, so every delivered list is empty.
    const Case cases[] = {
        {R"({"price": -5})", -5},
        {R"({"price": 5000000000})", 5000000000LL},
        {R"({"items": null})", 0},
        {R"({"price": 1e300})", std::nullopt},
        {R"({"price": "100"})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        reply("_msg_turntable_items_req", JsonFromText(c.data));
        const auto prizes =
            fetch<_msg_turntable_items_resp>([&](auto cb) { client.requestTurntableItems(7, L"tok", cb); });
        // Delivery is checked first, so *c.price is only read when a price is expected.
        ASSERT_EQ(prizes != nullptr, c.price.has_value());
        if (prizes) {
            EXPECT_EQ(prizes->price, *c.price);
            EXPECT_TRUE(prizes->items.empty());
        }
    }
}

TEST_F(RankingTurntableAndBackpack, DrawHandsOverTheGiftsWon) {
    const auto demo = draw(10);
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->userid, 7);
    EXPECT_EQ(demo->number, 5);
    EXPECT_EQ(demo->propid, 101);
    EXPECT_EQ(demo->userlevel, 2);
    EXPECT_EQ(demo->usermoney, 99900);
    EXPECT_EQ(demo->username, L"演示用户");
    ASSERT_EQ(demo->items.size(), 1u);
    EXPECT_EQ(demo->items[0].number, 10);
    EXPECT_EQ(demo->items[0].propname, L"玫瑰");

    // A draw with number 0 and an empty items array is still delivered, and usermoney keeps its
    // 64-bit width.
    reply("_msg_start_rotary_req", JsonFromText(R"({"number": 0, "items": [], "usermoney": 6000000000})"));
    const auto lastDraw = draw(1);
    ASSERT_TRUE(lastDraw);
    EXPECT_EQ(lastDraw->number, 0);
    EXPECT_EQ(lastDraw->usermoney, 6000000000LL);
    EXPECT_TRUE(lastDraw->items.empty());
}

TEST_F(RankingTurntableAndBackpack, RefusedDrawLeavesTheUserAlone) {
    // Sets a known count, so the check can show that the refused draw left getBoxzNumber
    // untouched.
    context.user->setBoxzNumber(3);
    reply("_msg_start_rotary_req", JsonFromText(R"({"serviceCode": 2, "number": 0})"));
    EXPECT_FALSE(draw(1));
    EXPECT_EQ(context.user->getBoxzNumber(), 3);
}

TEST_F(RankingTurntableAndBackpack, BothWinRecordsFillTheSameRecord) {
    // lotterydata is a number here but is read as text, giving L"12".
    const std::string data =
        R"({"userid": 7, "items": [{"userid": 9, "headid": 4, "username": "u", "createtime": "t", "lotterydata": 12}]})";
    // Both request types fill the same record type from the same data. The last request sent
    // confirms that each method used its own type.
    for (const char* type : {"_msg_rotary_log_all_req", "_msg_rotary_log_mys_req"}) {
        SCOPED_TRACE(type);
        reply(type, JsonFromText(data));
        const bool all = std::string(type) == "_msg_rotary_log_all_req";
        const auto log = fetch<_msg_turntable_lottery_log_resp>([&](auto cb) {
            if (all)
                client.requestRotaryLogAll(7, L"tok", cb);
            else
                client.requestRotaryLogMys(7, L"tok", cb);
        });
        ASSERT_TRUE(log);
        EXPECT_EQ(log->userid, 7);
        ASSERT_EQ(log->items.size(), 1u);
        EXPECT_EQ(log->items[0].userid, 9);
        EXPECT_EQ(log->items[0].headid, 4);
        EXPECT_EQ(log->items[0].username, L"u");
        EXPECT_EQ(log->items[0].createtime, L"t");
        EXPECT_EQ(log->items[0].lotterydata, L"12");
        EXPECT_EQ(service.requests().back().type, type);
    }
}

TEST_F(RankingTurntableAndBackpack, BackpackEntriesStayAsTheReplyListsThem) {
    const auto demo = backpack();
    ASSERT_TRUE(demo);
    ASSERT_EQ(demo->items.size(), 2u);
    EXPECT_EQ(demo->items[0].propid, 101);
    EXPECT_EQ(demo->items[0].number, 10);

    // Two entries with the same propid stay two entries instead of being merged, and the one
    // without number reads 0.
    reply("_msg_user_rucksack_req", JsonFromText(R"({"items": [{"propid": 101, "number": 2}, {"propid": 101}]})"));
    const auto twice = backpack();
    ASSERT_TRUE(twice);
    ASSERT_EQ(twice->items.size(), 2u);
    EXPECT_EQ(twice->items[0].number, 2);
    EXPECT_EQ(twice->items[1].propid, 101);
    EXPECT_EQ(twice->items[1].number, 0);
}

TEST_F(RankingTurntableAndBackpack, BackpackWithoutEntriesIsEmpty) {
    // An empty array, a missing member and a string all give an empty backpack, yet the callback
    // still runs.
    for (const char* data : {R"({"items": []})", "{}", R"({"items": "none"})"}) {
        SCOPED_TRACE(data);
        reply("_msg_user_rucksack_req", JsonFromText(data));
        const auto empty = backpack();
        ASSERT_TRUE(empty);
        EXPECT_TRUE(empty->items.empty());
    }
}
