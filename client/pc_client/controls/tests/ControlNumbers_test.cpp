// The one reading of decimal numbers: typed fields, user data, the numbers
// behind a control name's prefix, and count presets without their words.
#include "controls/ControlNumbers.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/win/TextCodec.h"

namespace {

// Each case goes through both readers, so numberOr must fall back to -99 in exactly the cases
// where wholeNumber gives nothing. Accepted: surrounding spaces, one sign, leading zeros and the
// full int range. Rejected: empty or blank text, a bare or doubled sign, trailing or inner
// characters, exponents, hex, and anything one past INT_MAX or INT_MIN.
TEST(ControlNumbers, AWholeDecimalIntOrNothing) {
    const struct {
        const wchar_t* text;
        std::optional<int> number;
    } cases[] = {
        {L"10001", 10001},
        {L" 42 ", 42},
        {L"+7", 7},
        {L"-7", -7},
        {L"0", 0},
        {L"007", 7},
        {L"2147483647", INT_MAX},
        {L"-2147483648", INT_MIN},
        {L"", std::nullopt},
        {L"  ", std::nullopt},
        {L"-", std::nullopt},
        {L"+-1", std::nullopt},
        {L"12abc", std::nullopt},
        {L"1 2", std::nullopt},
        {L"1e3", std::nullopt},
        {L"0x10", std::nullopt},
        {L"2147483648", std::nullopt},
        {L"-2147483649", std::nullopt},
        {L"99999999999999999999999", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(controlnumbers::wholeNumber(c.text), c.number) << win::WideToUtf8(c.text);
        EXPECT_EQ(controlnumbers::numberOr(c.text, -99), c.number.value_or(-99)) << win::WideToUtf8(c.text);
    }
}

// The prefix need not open the name, since "xbtn_join_room_3" gives 3. The rest must be a whole
// number, so an empty tail or a "12x" tail gives nothing, and so does a name without the prefix.
TEST(ControlNumbers, NumbersFollowTheirPrefix) {
    const struct {
        const wchar_t* name;
        std::optional<int> number;
    } cases[] = {
        {L"btn_join_room_8001", 8001},
        {L"btn_join_room_-5", -5},
        {L"xbtn_join_room_3", 3},
        {L"btn_join_room_", std::nullopt},
        {L"btn_join_room_12x", std::nullopt},
        {L"other_7", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(controlnumbers::numberAfter(c.name, L"btn_join_room_"), c.number) << win::WideToUtf8(c.name);
}

// Bracketed words are dropped whether they come before or after the count, as "(爱你)7(很溜)" gives
// "7". Yet "3(别的)" comes back whole, so not every bracketed word is removed. Plain and empty
// presets pass through unchanged.
TEST(ControlNumbers, CountPresetsLoseTheirWords) {
    const struct {
        const wchar_t* preset;
        const wchar_t* count;
    } cases[] = {{L"1314(一生一世)", L"1314"}, {L"9999(天长地久)", L"9999"}, {L"66(六六大顺)", L"66"},
                 {L"1(一生)", L"1"},           {L"520(我爱你)", L"520"},     {L"10", L"10"},
                 {L"(爱你)7(很溜)", L"7"},     {L"3(别的)", L"3(别的)"},     {L"", L""}};
    for (const auto& c : cases)
        EXPECT_EQ(controlnumbers::countFromPreset(c.preset), c.count) << win::WideToUtf8(c.preset);
}

}  // namespace
