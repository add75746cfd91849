// Ids typed into a form: a whole decimal int, anything else 0, never
// wrapped into range.
#include "dialogs/DecimalText.h"

#include <gtest/gtest.h>

namespace {

TEST(DecimalText, AWholeDecimalIntOrZero) {
    const struct {
        const wchar_t* text;
        int value;
    } cases[] = {
        {L"10001", 10001},
        {L" 42 ", 42},
        {L"+7", 7},
        {L"-7", -7},
        {L"0", 0},
        {L"", 0},
        {L"  ", 0},
        {L"-", 0},
        {L"12abc", 0},
        {L"abc", 0},
        {L"1 2", 0},
        {L"0x10", 0},
        {L"2147483647", 2147483647},
        {L"-2147483648", -2147483647 - 1},
        {L"2147483648", 0},
        {L"4294967297", 0},
        {L"-2147483649", 0},
        {L"99999999999999999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, DecimalOrZero(c.text)) << c.text;
}

}  // namespace
