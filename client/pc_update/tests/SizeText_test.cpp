/*
 * Tests the text helpers of the update window: FormatSize scales bytes to two decimals and a unit,
 * ProgressPercent and ProgressText build the progress value and hint, and SplitHintList and
 * NumberedHints turn a comma-separated hint into numbered lines.
 */
#include "HintList.h"
#include "SizeText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct SizeCase {
    float bytes;
    const wchar_t* text;
};

TEST(FormatSizeTest, ScalesToTheLargestUnitBelow1024) {
    // Each unit step divides by 1024: 1000 bytes is 0.9765KB, shown as "0.98KB"; 1 byte is
    // "0.00KB"; 0 has no unit; and 2^60 stays "1024.00PB" because PB is the largest unit.
    const SizeCase cases[] = {
        {0.0f, L"0.00"},
        {1.0f, L"0.00KB"},
        {1000.0f, L"0.98KB"},
        {1536.0f, L"1.50KB"},
        {1048576.0f, L"1.00MB"},
        {20971520.0f, L"20.00MB"},
        {524288.0f, L"512.00KB"},
        {1073741824.0f, L"1.00GB"},
        {1099511627776.0f, L"1.00TB"},
        {1125899906842624.0f, L"1.00PB"},
        {1152921504606846976.0f, L"1024.00PB"},
        {-2048.0f, L"-2.00KB"},
    };
    for (const SizeCase& c : cases) EXPECT_EQ(FormatSize(c.bytes), c.text) << c.bytes;
    // The float nearest 1.005 lies just below it, so two decimals give "1.00".
    EXPECT_EQ(FormatFloat(1.005f), L"1.00");
}

TEST(ProgressTest, PercentIsClampedAndNeverDividesByZero) {
    struct Case {
        long long bytes, size;
        int percent;
    };
    // 2047 of 2048 is 99.95 and yields 99, so the percent is cut down rather than rounded; a size
    // of zero or less, or negative bytes, give 0, and more bytes than the size give 100.
    const Case cases[] = {{0, 2048, 0},      {1024, 2048, 50}, {2047, 2048, 99}, {2048, 2048, 100},
                          {5000, 2048, 100}, {10, 0, 0},       {10, -1, 0},      {-5, 100, 0}};
    for (const Case& c : cases) EXPECT_EQ(ProgressPercent(c.bytes, c.size), c.percent) << c.bytes << "/" << c.size;
}

TEST(ProgressTest, TextNamesBytesSizeAndRate) {
    EXPECT_EQ(ProgressText(0, 2048, 0), L"正在更新客户端文件:0.00/2.00KB 下载速度:0.00/S");
    EXPECT_EQ(ProgressText(1572864, 20971520, 524288), L"正在更新客户端文件:1.50MB/20.00MB 下载速度:512.00KB/S");
}

TEST(SplitHintListTest, CutsAtEveryComma) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> pieces;
    };
    // A trailing comma adds no piece while a leading one does, so "," gives a single empty piece.
    const Case cases[] = {
        {L"", {}},
        {L"one", {L"one"}},
        {L"one,two", {L"one", L"two"}},
        {L"one,,two", {L"one", L"", L"two"}},
        {L"one,two,", {L"one", L"two"}},
        {L",one", {L"", L"one"}},
        {L",", {L""}},
        {L"新功能,修复", {L"新功能", L"修复"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitHintList(c.text), c.pieces) << testing::PrintToString(std::wstring(c.text));
}

TEST(SplitHintListTest, NumberedLines) {
    EXPECT_EQ(NumberedHints(L"first,second"), L"1：first\n2：second\n");
    EXPECT_EQ(NumberedHints(L"whole text"), L"1：whole text\n");
    EXPECT_EQ(NumberedHints(L""), L"");
    EXPECT_EQ(NumberedHints(L"<b>x</b>"), L"1：<b>x</b>\n");
}

}  // namespace
