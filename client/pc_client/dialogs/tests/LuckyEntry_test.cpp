// The lucky-gift strip's entries and rows.
#include "dialogs/LuckyEntry.h"

#include <gtest/gtest.h>

#include <regex>

#include "channels/ChannelRecords.h"

namespace {

// Builds a lucky-prop record for room 8001 from sender 20001 with prop 5 and fixed names. Only the
// items vary, so each case's expectations follow from its items alone.
_tagLuckyPropResp Record(std::vector<_tagLuckyPropItems> items) {
    _tagLuckyPropResp record;
    record.roomid = 8001;
    record.fromid = 20001;
    record.propid = 5;
    record.fromname = L"小明";
    record.propname = L"幸运星";
    record.items = std::move(items);
    return record;
}

// In each item the second value gives the number of rows and the third the money they share, e.g.
// {10, 5, 500} yields 5 rows of 100. A count of 0 or below gives no rows. The capped case still
// divides by the full count, so 2000000000 / 2000000000 = 1.
TEST(LuckyEntry, EveryWonUnitIsAnEntryWithItsShareOfTheMoney) {
    const struct {
        std::vector<_tagLuckyPropItems> items;
        std::size_t entries;
        std::int64_t share;
    } cases[] = {
        {{{10, 5, 500}}, 5, 100},
        {{{500, 1, 5000}}, 1, 5000},
        {{{10, 0, 100}, {50, -2, 100}}, 0, 0},
        // Past 32 bits: the share stays whole.
        {{{500, 2, 20000000000LL}}, 2, 10000000000LL},
        // A count no sending can reach makes no more rows than one sending's limit.
        {{{10, 2000000000, 2000000000LL}}, lucky::kMaxUnitsPerItem, 1},
    };
    for (const auto& c : cases) {
        // The counter is passed by reference. Rows take 8, 9, ... and it ends at 7 plus the row
        // count, so a following record continues the numbering.
        int sequence = 7;
        const std::vector<lucky::Entry> entries = lucky::MakeEntries(Record(c.items), sequence);
        ASSERT_EQ(c.entries, entries.size());
        for (std::size_t i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(8 + static_cast<int>(i), entries[i].sequence);
            EXPECT_EQ(c.share, entries[i].amount);
            EXPECT_EQ(5, entries[i].propid);
            EXPECT_EQ(L"小明", entries[i].text);
        }
        EXPECT_EQ(7 + static_cast<int>(c.entries), sequence);
    }
}

TEST(LuckyEntry, OnlyTwoHundredFiftyAndFiveHundredShake) {
    for (int multiple : {10, 50, 100, 0}) EXPECT_FALSE(lucky::ShakesTheStrip(multiple));
    for (int multiple : {250, 500}) EXPECT_TRUE(lucky::ShakesTheStrip(multiple));
}

// The expected widths come to 7 per byte for cells with font="1" and 6 for the rest: "03." is 3
// bytes → 21, "小明" 4 → 24, "幸运星" 6 → 36, "500倍奖金" 9 → 63. The sequence 3 appears padded to two
// digits.
TEST(LuckyEntry, TheRowsColumnsAreSizedByTheirBytesInTheChineseCodePage) {
    _tagPropItems gift;
    gift.nGiftId = 5;
    gift.nGiftName = L"幸运星";
    gift.nGiftIcon = L"star.png";
    const std::wstring row = lucky::RowText({3, 500, 1234, 5, L"小明"}, gift, L"/prop/", L"金币");
    EXPECT_NE(std::wstring::npos, row.find(L"width=\"21\" textcolor=\"#FF654A07\" text=\"03.\" font=\"1\""));
    EXPECT_NE(std::wstring::npos, row.find(L"width=\"24\" textcolor=\"#FF654A07\" text=\"小明\""));
    EXPECT_NE(std::wstring::npos, row.find(L"width=\"36\" textcolor=\"#FF654A07\" text=\"幸运星\""));
    EXPECT_NE(std::wstring::npos, row.find(L"width=\"63\" font=\"1\" textcolor=\"#FFFF0000\" text=\"500倍奖金\""));
    EXPECT_NE(std::wstring::npos, row.find(L"bkimage=\"/prop/star.png\""));
    // One cell per digit: the first, the middles, the last.
    const std::wregex cell(L"width=\"(\\d+)\" font=\"1\" align=\"center\"[^>]*text=\"(\\d)\"[^>]*source='([0-9,]+)'");
    // Amount 1234 gives four digit cells, each recorded as width:digit:source. Each source spans
    // exactly its cell's width: 170-155 = 15, 184-170 = 14, 200-184 = 16.
    std::vector<std::wstring> cells;
    for (auto it = std::wsregex_iterator(row.begin(), row.end(), cell); it != std::wsregex_iterator(); ++it)
        cells.push_back((*it)[1].str() + L":" + (*it)[2].str() + L":" + (*it)[3].str());
    EXPECT_EQ((std::vector<std::wstring>{L"15:1:155,117,170,141", L"14:2:170,117,184,141", L"14:3:170,117,184,141",
                                         L"16:4:184,117,200,141"}),
              cells);
}

// Amount 7 has a single digit, so only the first digit's source appears and the last digit's is
// absent. Multiple 10 keeps the ordinary text colour instead of the red one that 500 gets.
TEST(LuckyEntry, AOneDigitAmountUsesTheFirstDigitsPictureAlone) {
    _tagPropItems gift;
    gift.nGiftId = 5;
    const std::wstring row = lucky::RowText({1, 10, 7, 5, L"a"}, gift, L"", L"");
    EXPECT_NE(std::wstring::npos, row.find(L"source='155,117,170,141'"));
    EXPECT_EQ(std::wstring::npos, row.find(L"source='184,117,200,141'"));
    EXPECT_NE(std::wstring::npos, row.find(L"textcolor=\"#FF654A07\" text=\"10倍奖金\""));
}

// Markup in both the gift name and the sender's text must not surface as a new control in the row.
TEST(LuckyEntry, NamesFromTheServiceCannotAddControls) {
    _tagPropItems gift;
    gift.nGiftId = 5;
    gift.nGiftName = L"<Button name=\"x\"/>";
    const std::wstring row = lucky::RowText({1, 10, 7, 5, L"\"/><Button/>"}, gift, L"", L"");
    EXPECT_EQ(std::wstring::npos, row.find(L"<Button"));
}

}  // namespace
