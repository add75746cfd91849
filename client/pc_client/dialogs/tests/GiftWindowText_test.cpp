#include "dialogs/GiftWindowText.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using gifttext::Box;

TEST(GiftWindowText, CountPresetsLoseTheirWords) {
    const struct {
        const wchar_t* preset;
        const wchar_t* count;
    } cases[] = {{L"1314(一生一世)", L"1314"}, {L"9999(天长地久)", L"9999"}, {L"66(六六大顺)", L"66"},
                 {L"1(一生)", L"1"},           {L"520(我爱你)", L"520"},     {L"10", L"10"},
                 {L"(爱你)7(很溜)", L"7"},     {L"3(别的)", L"3(别的)"},     {L"", L""}};
    for (const auto& c : cases) EXPECT_EQ(c.count, gifttext::countFromPreset(c.preset)) << c.preset;
}

TEST(GiftWindowText, ControlNamesCarryWholeDecimalNumbersOnly) {
    const struct {
        const wchar_t* name;
        std::optional<int> number;
    } cases[] = {{L"btn_seal_class_2", 2},
                 {L"btn_seal_class_0", 0},
                 {L"btn_seal_class_", std::nullopt},
                 {L"btn_seal_class_2x", std::nullopt},
                 {L"btn_seal_class_-1", std::nullopt},
                 {L"btn_seal_class_ 2", std::nullopt},
                 {L"btn_seal_class_99999999999", std::nullopt},
                 {L"x_btn_seal_class_2", std::nullopt},
                 {L"btn_seal_class_2147483647", INT_MAX}};
    for (const auto& c : cases) EXPECT_EQ(c.number, gifttext::numberAfter(c.name, L"btn_seal_class_")) << c.name;
}

TEST(GiftWindowText, CountsAreWholeNumbersElseZero) {
    const struct {
        const wchar_t* text;
        int count;
    } cases[] = {{L"10", 10}, {L"0", 0}, {L"", 0}, {L"abc", 0}, {L"1e3", 0}, {L"-5", -5}, {L"99999999999", 0}};
    for (const auto& c : cases) EXPECT_EQ(c.count, gifttext::countOf(c.text)) << c.text;
}

TEST(GiftWindowText, MoneyTotalsNeverWrap) {
    EXPECT_EQ(3000, gifttext::moneyProduct({3, 10, 100}));
    // 9999 x 2,000,000,000 x 3 wraps in 32 bits; here it is whole.
    EXPECT_EQ(int64_t{59994000000000}, gifttext::moneyProduct({9999, 2000000000, 3}));
    EXPECT_EQ(INT64_MAX, gifttext::moneyProduct({INT_MAX, INT_MAX, INT_MAX, 5}));
    EXPECT_EQ(0, gifttext::moneyProduct({INT_MAX, INT_MAX, INT_MAX, 0}));
    EXPECT_EQ(0, gifttext::moneyProduct({3, -10, 100}));
}

TEST(GiftWindowText, PicturesFitTheirBox) {
    const struct {
        int width, height, side;
        std::optional<Box> box;
    } cases[] = {{40, 40, 68, Box{68, 68}},  {40, 40, 58, Box{58, 58}},  {68, 68, 68, Box{68, 68}},
                 {34, 136, 68, Box{17, 68}}, {136, 34, 68, Box{68, 17}}, {100, 50, 58, Box{58, 29}},
                 {0, 40, 68, std::nullopt},  {40, 0, 68, std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(c.box, gifttext::fitPicture(c.width, c.height, c.side)) << c.width << "x" << c.height;
}

}  // namespace
