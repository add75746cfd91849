// The rolling gift display: steps by the room's display bits, gifts taking
// turns, the pane, and the pool of records.
#include "GiftTestContext.h"

#include "channels/ChannelRecords.h"

#include <gmock/gmock.h>

#include <climits>
#include <set>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The expected look of one rolling line: how many gift pictures it holds and the running total in
// its sum field.
struct Step {
    int pictures;
    int64_t total;
};

// units is the gift count given; roomAttr holds the room's display bits.
struct RollCase {
    const char* name;
    int units;
    int roomAttr;
    std::vector<Step> steps;  // one line per step; the next step pools it
};

// Nine steps as the room rolls, then one line with every unit left.
std::vector<Step> RollsUpToTheTotal(int perStep, int pictures, int units) {
    // Totals start at 1000, give's default oldsnum. Nine steps add perStep each, and the tenth
    // jumps to 1000 plus every unit. With perStep 1 and 10 units the totals are 1001 to 1009, then
    // 1010.
    std::vector<Step> steps;
    // int64_t{perStep} widens before the multiply.
    for (int i = 1; i < 10; ++i) steps.push_back({pictures, 1000 + int64_t{perStep} * i});
    // Widening matters here: with INT_MAX units, 1000 plus the count would overflow an int.
    steps.push_back({pictures, 1000 + int64_t{units}});
    return steps;
}

// Bit 16 rolls one unit a step and wins over 64. Bit 32 rolls up to ten, bit 64 up to fifty, and
// with none of them (8) all units show at once. For 25 units at ten a step: 10, 10 and 5 pictures,
// with totals 1010, 1020 and 1025. Large counts stop rolling on their tenth line.
const RollCase kRollCases[] = {
    {"up to ten a step", 25, 32, {{10, 1010}, {10, 1020}, {5, 1025}}},
    {"up to fifty a step", 120, 64, {{50, 1050}, {50, 1100}, {20, 1120}}},
    {"one a step wins over fifty", 3, 16 | 64, {{1, 1001}, {1, 1002}, {1, 1003}}},
    {"all at once without a bit", 3, 8, {{1, 1003}}},
    {"ten units at one a step roll as given", 10, 16, RollsUpToTheTotal(1, 1, 10)},
    {"the largest gift at one a step ends on its tenth line", INT_MAX, 16, RollsUpToTheTotal(1, 1, INT_MAX)},
    {"fifty a step ends on its tenth line", 100000, 64, RollsUpToTheTotal(50, 50, 100000)},
};

class GiftShowTest : public GiftRendererTest {
protected:
    // Queues one rose record; oldsnum is the running total before this gift.
    void give(int from, int to, int units, int64_t oldsnum = 1000) {
        _tagSendPropResp record;
        record.roomid = kRoom;
        record.fromid = from;
        record.toid = to;
        record.propid = kRose;
        record.propnum = units;
        record.oldsnum = oldsnum;
        record.propunit = L"枝";
        record.propname = L"玫瑰";
        record.propicon = L"rose.png";
        m_chat.showGift(record);
    }
    // Pictures and running total of each line.
    std::vector<std::pair<int, int64_t>> rolled() const {
        std::vector<std::pair<int, int64_t>> out;
        for (const RecordedLine& line : m_sink.lines) {
            const std::wstring& html = line.html;
            int pictures = 0;
            // Pictures are the count of rose.png in the line.
            for (size_t at = html.find(L"rose.png"); at != std::wstring::npos; at = html.find(L"rose.png", at + 1))
                ++pictures;
            // The total is the number between '|sum=' and the next '|'.
            const size_t sum = html.find(L"|sum=") + 5;
            out.emplace_back(pictures, std::stoll(html.substr(sum, html.find(L'|', sum) - sum)));
        }
        return out;
    }
};

TEST_F(GiftShowTest, StepsByTheRoomsDisplayBits) {
    for (const RollCase& c : kRollCases) {
        SCOPED_TRACE(c.name);
        m_sink.lines.clear();
        m_context.m_spRoom->setRoomAttr(c.roomAttr);
        give(kAnn, kBob, c.units);
        std::vector<std::pair<int, int64_t>> expected;
        for (const Step& step : c.steps) {
            m_chat.showNextGift();
            expected.emplace_back(step.pictures, step.total);
            // The record stays queued through its last line.
            EXPECT_EQ(m_chat.giftQueueCount(), 1u);
        }
        EXPECT_EQ(rolled(), expected);
        // One more tick after the last line shows nothing and gives the record back. The queue
        // empties and the pool holds its full block of 30.
        m_chat.showNextGift();
        EXPECT_EQ(m_sink.lines.size(), c.steps.size());
        EXPECT_EQ(m_chat.giftQueueCount(), 0u);
        EXPECT_EQ(m_chat.giftPoolCount(), 30u);
    }
}

TEST_F(GiftShowTest, LineNamesBothSidesWithTheirLevels) {
    // Bit 16, so the line shows one unit. The level icons come last: sender level 2, then receiver
    // level 3.
    m_context.m_spRoom->setRoomAttr(16);
    give(kAnn, kBob, 2);
    m_chat.showNextGift();
    EXPECT_THAT(heads(), ElementsAre(L"ie_pubChat|GIFT_SHOW_FEONT|from=200:Ann&lt;b&gt;|tip=送给|to=300:Bob|g=2:枝:玫瑰"
                                     L"|sum=1001|t=09:05:07|img=" +
                                     picture(L"rose.png")));
    EXPECT_THAT(lines()[0], ::testing::EndsWith(L"|fi=" + level(2) + L"|ti=" + level(3)));
}

// Two queued gifts take turns: kAnn's first unit (10 to 11), kBob's only unit (20 to 21), then
// kAnn's second (12). Five ticks give three lines and leave the queue empty and the pool full.
TEST_F(GiftShowTest, QueuedGiftsTakeTurns) {
    m_context.m_spRoom->setRoomAttr(16);
    give(kAnn, kBob, 2, 10);
    give(kBob, kAnn, 1, 20);
    for (int tick = 0; tick < 5; ++tick) m_chat.showNextGift();
    std::vector<std::wstring> order;
    for (const std::wstring& head : heads())
        order.push_back(head.substr(head.find(L"from="), 8) + head.substr(head.find(L"|sum=")));
    EXPECT_THAT(order, ElementsAre(L"from=200|sum=11|t=09:05:07|img=" + picture(L"rose.png"),
                                   L"from=300|sum=21|t=09:05:07|img=" + picture(L"rose.png"),
                                   L"from=200|sum=12|t=09:05:07|img=" + picture(L"rose.png")));
    EXPECT_EQ(m_chat.giftQueueCount(), 0u);
    EXPECT_EQ(m_chat.giftPoolCount(), 30u);
}

// The pane follows the giftPane flag at the moment each line is shown.
TEST_F(GiftShowTest, GiftPaneWhileItIsShown) {
    m_views.giftPane = true;
    give(kAnn, kBob, 1);
    m_chat.showNextGift();
    m_views.giftPane = false;
    give(kAnn, kBob, 1);
    m_chat.showNextGift();
    m_chat.showNextGift();
    ASSERT_EQ(m_sink.lines.size(), 2u);
    EXPECT_EQ(m_sink.lines[0].pane, L"ie_propChat");
    EXPECT_EQ(m_sink.lines[1].pane, L"ie_pubChat");
}

TEST_F(GiftShowTest, RunningTotalHoldsAtTheTopOfTheRange) {
    // A total near LLONG_MAX stops at LLONG_MAX instead of wrapping to a negative number.
    give(kAnn, kBob, 3, LLONG_MAX - 1);
    m_chat.showNextGift();
    EXPECT_EQ(rolled(), (std::vector<std::pair<int, int64_t>>{{1, LLONG_MAX}}));
}

TEST_F(GiftShowTest, HiddenAndSecretSendersRollAsTheMysteryPerson) {
    // kGhost rolls with id 0 and the mystery-person name.
    give(kGhost, kBob, 1);
    m_chat.showNextGift();
    EXPECT_THAT(heads().at(0), ::testing::StartsWith(L"ie_pubChat|GIFT_SHOW_FEONT|from=0:神秘人|tip=送给|"));
}

// The pool starts empty; the first take adds 30 and hands out one. Releasing the same record
// twice, releasing null and pushing null change nothing. Taking 31 empties the block and adds
// another 30; releasing all 31 gives 60.
TEST_F(GiftShowTest, PoolGrowsByThirtyAndPoolsARecordOnce) {
    EXPECT_EQ(m_chat.giftPoolCount(), 0u);
    _tagGiftShowItems* first = m_chat.takeGiftShow();
    EXPECT_EQ(m_chat.giftPoolCount(), 29u);
    m_chat.releaseGiftShow(first);
    m_chat.releaseGiftShow(first);
    m_chat.releaseGiftShow(nullptr);
    m_chat.pushGiftShow(nullptr);
    EXPECT_EQ(m_chat.giftPoolCount(), 30u);
    EXPECT_EQ(m_chat.giftQueueCount(), 0u);

    std::set<_tagGiftShowItems*> taken;
    for (int i = 0; i < 31; ++i) taken.insert(m_chat.takeGiftShow());
    EXPECT_EQ(taken.size(), 31u);
    EXPECT_EQ(m_chat.giftPoolCount(), 29u);
    for (_tagGiftShowItems* item : taken) m_chat.releaseGiftShow(item);
    EXPECT_EQ(m_chat.giftPoolCount(), 60u);
}

// releaseAll drops both queued records and the pool. The next gift starts a fresh block of 30.
TEST_F(GiftShowTest, ReleaseAllEmptiesQueueAndPool) {
    give(kAnn, kBob, 5);
    give(kBob, kAnn, 5);
    m_chat.releaseAll();
    EXPECT_EQ(m_chat.giftQueueCount(), 0u);
    EXPECT_EQ(m_chat.giftPoolCount(), 0u);
    m_chat.showNextGift();
    EXPECT_THAT(m_sink.lines, IsEmpty());
    give(kAnn, kBob, 1);
    EXPECT_EQ(m_chat.giftPoolCount(), 29u);
}

}  // namespace
