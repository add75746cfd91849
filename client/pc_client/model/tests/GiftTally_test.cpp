/*
 * Checks CGiftTally, which turns gift records (prop id, count, price, receiver, sender, send type)
 * into per-peer, per-prop lines of gifts sent and received by the signed-in user, plus a 64-bit
 * total for each side. The fake host gives the tally three things: the signed-in id, catalogue
 * prices, and the users in the room. A gift is dropped when its prop is not in the catalogue, when
 * its peer is not in the room, or when the signed-in user is on neither side. A table of cases
 * covers merging, order and 32-bit overflow. Two further tests cover sums that stop at the int64_t
 * maximum, and the record overload with clear.
 */
#include "model/GiftTally.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <map>
#include <memory>

#include "model/UserObj.h"

namespace {

// The signed-in id: a gift from it counts as sent, and a gift to it counts as received.
constexpr int kSelf = 1;
constexpr int kRose = 100;    // price 10, income 4
constexpr int kCastle = 200;  // price and income INT_MAX

class FakeGiftTallyHost : public IGiftTallyHost {
public:
    FakeGiftTallyHost() {
        for (auto [id, name] : {std::pair{7, L"seven"}, std::pair{9, L"nine"}}) {
            auto user = std::make_shared<CUserObj>();
            user->setUserId(id);
            user->setUserName(name);
            users[id] = user;
        }
    }
    int getSignedInUserId() const override { return kSelf; }
    // Prices are (price, income). Sending is valued at the first and receiving at the second, so 3
    // roses sent are worth 30 and 3 roses received are worth 3 × 4 = 12.
    std::optional<GiftPrices> findGiftPrices(int propId) const override {
        if (propId == kRose) return GiftPrices{10, 4};
        if (propId == kCastle) return GiftPrices{INT_MAX, INT_MAX};
        return std::nullopt;
    }
    // Only ids 7 and 9 are in the room; id 8 is absent, so gifts to or from it leave no line.
    std::shared_ptr<CUserObj> findRoomUser(int userId) const override {
        auto found = users.find(userId);
        return found == users.end() ? nullptr : found->second;
    }
    std::map<int, std::shared_ptr<CUserObj>> users;
};

struct Gift {
    int propid, propnum, propprice, toid, fromid, sendtype;
};

struct Line {
    int peerId, propId, sendType;
    int64_t count, value;
    std::wstring peerName;
};

// ASSERT_EQ returns from this helper on a size mismatch, so the loop never indexes past either
// list.
void ExpectLines(const CGiftTally::Lines& actual, const std::vector<Line>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i]->peerId, expected[i].peerId);
        EXPECT_EQ(actual[i]->propId, expected[i].propId);
        EXPECT_EQ(actual[i]->sendType, expected[i].sendType);
        EXPECT_EQ(actual[i]->count, expected[i].count);
        EXPECT_EQ(actual[i]->value, expected[i].value);
        EXPECT_EQ(actual[i]->peerName, expected[i].peerName);
    }
}

struct TallyCase {
    const char* name;
    std::vector<Gift> gifts;
    int64_t sentTotal;
    int64_t receivedTotal;
    std::vector<Line> sent;
    std::vector<Line> received;
};

TEST(GiftTally, Cases) {
    // Held as int64_t so that kMax * kMax is worked out in 64 bits; a product of two ints would
    // overflow int.
    const int64_t kMax = INT_MAX;
    // Gifts to all managers (to id 0, send type 4) go on a sent line for peer 0 under the
    // all-managers name. When received, such a gift is valued at the record's own price once per
    // record: two records of 5 at price 50 give count 10 and value 2 × 50 = 100.
    const TallyCase cases[] = {
        {"sent twice to one user: one line",
         {{kRose, 3, 0, 7, kSelf, 0}, {kRose, 3, 0, 7, kSelf, 0}},
         60,
         0,
         {{7, kRose, 0, 6, 60, L"seven"}},
         {}},
        {"sent to all managers", {{kRose, 2, 0, 0, kSelf, 4}}, 20, 0, {{0, kRose, 4, 2, 20, L"所有管理员"}}, {}},
        {"received from a gift to all managers uses the record's price",
         {{kRose, 5, 50, 0, 9, 4}, {kRose, 5, 50, 0, 9, 4}},
         0,
         100,
         {},
         {{9, kRose, 0, 10, 100, L"nine"}}},
        {"gift to all managers between others", {{kRose, 5, 50, 7, 9, 4}}, 0, 0, {}, {}},
        {"received at the income price", {{kRose, 3, 0, kSelf, 7, 0}}, 0, 12, {}, {{7, kRose, 0, 3, 12, L"seven"}}},
        {"lines in order of first appearance",
         {{kRose, 1, 0, 9, kSelf, 0}, {kRose, 1, 0, 7, kSelf, 0}, {kRose, 1, 0, 9, kSelf, 0}},
         30,
         0,
         {{9, kRose, 0, 2, 20, L"nine"}, {7, kRose, 0, 1, 10, L"seven"}},
         {}},
        {"gift missing from the catalogue", {{555, 3, 0, 7, kSelf, 0}}, 0, 0, {}, {}},
        {"receiver not in the room", {{kRose, 3, 0, 8, kSelf, 0}}, 0, 0, {}, {}},
        {"sender not in the room", {{kRose, 3, 0, kSelf, 8, 0}}, 0, 0, {}, {}},
        {"sender of a gift to all managers not in the room", {{kRose, 3, 50, 0, 8, 4}}, 0, 0, {}, {}},
        {"gift between two other users", {{kRose, 3, 0, 9, 7, 0}}, 0, 0, {}, {}},
        {"a product beyond 32 bits does not wrap",
         {{kCastle, INT_MAX, 0, 7, kSelf, 0}},
         kMax * kMax,
         0,
         {{7, kCastle, 0, kMax, kMax * kMax, L"seven"}},
         {}},
        {"received products beyond 32 bits add up",
         {{kCastle, INT_MAX, 0, kSelf, 9, 0}, {kCastle, 2, 0, kSelf, 9, 0}},
         0,
         kMax * kMax + 2 * kMax,
         {},
         {{9, kCastle, 0, kMax + 2, kMax * kMax + 2 * kMax, L"nine"}}},
        {"sent to all managers beyond 32 bits",
         {{kCastle, 100000, 0, 0, kSelf, 4}},
         kMax * 100000,
         0,
         {{0, kCastle, 4, 100000, kMax * 100000, L"所有管理员"}},
         {}},
    };
    FakeGiftTallyHost host;
    for (const TallyCase& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh tally for each case so sums do not carry over; the host is only read, so one is
        // shared.
        CGiftTally tally(host);
        for (const Gift& gift : test.gifts)
            tally.addProp(gift.propid, gift.propnum, gift.propprice, gift.toid, gift.fromid, gift.sendtype);
        EXPECT_EQ(tally.getSentTotal(), test.sentTotal);
        EXPECT_EQ(tally.getReceivedTotal(), test.receivedTotal);
        ExpectLines(tally.getSentList(), test.sent);
        ExpectLines(tally.getReceivedList(), test.received);
    }
}

// Field names match the arguments of the six-argument addProp; roomid stays 0 and no check below
// depends on it.
struct SendPropRecord {
    int roomid = 0, propid = 0, propnum = 0, propprice = 0, toid = 0, fromid = 0, sendtype = 0;
};

// Castles at the largest count add up to the largest 64-bit figure and stay
// there, on every line and total.
TEST(GiftTally, SumsStopAtTheLargestFigure) {
    FakeGiftTallyHost host;
    CGiftTally tally(host);
    // (2^31 − 1)^2 is 2^62 − 2^32 + 1, so two castles still fit in int64_t (2^63 − 2^33 + 2). The
    // third add on each side is the first to stop at the maximum, while the count, 4 × INT_MAX,
    // stays far below it.
    for (int i = 0; i < 4; ++i) {
        tally.addProp(kCastle, INT_MAX, 0, 7, kSelf, 0);
        tally.addProp(kCastle, INT_MAX, 0, kSelf, 9, 0);
    }
    constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
    EXPECT_EQ(tally.getSentTotal(), kMost);
    EXPECT_EQ(tally.getReceivedTotal(), kMost);
    ASSERT_EQ(tally.getSentList().size(), 1u);
    EXPECT_EQ(tally.getSentList()[0]->value, kMost);
    EXPECT_EQ(tally.getSentList()[0]->count, int64_t{INT_MAX} * 4);
    EXPECT_EQ(tally.getReceivedList()[0]->value, kMost);
}

TEST(GiftTally, TakesASendPropRecordAndClears) {
    FakeGiftTallyHost host;
    CGiftTally tally(host);
    SendPropRecord record;
    record.propid = kRose;
    record.propnum = 2;
    record.toid = 7;
    record.fromid = kSelf;
    // propprice is 0, so the catalogue price sets the value: 2 × 10 = 20.
    tally.addProp(record);
    CGiftTally::Lines copy = tally.getSentList();
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(tally.getSentTotal(), 20);

    // clear empties the tally's own lines and totals, but not the Lines copied out before it.
    tally.clear();
    EXPECT_TRUE(tally.getSentList().empty());
    EXPECT_EQ(tally.getSentTotal(), 0);
    EXPECT_EQ(copy[0]->value, 20) << "a copy keeps its lines after the tally is cleared";
    copy[0]->clear();
    EXPECT_TRUE(copy[0]->peerName.empty());
}

}  // namespace
