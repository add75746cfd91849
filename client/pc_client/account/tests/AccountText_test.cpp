// Amounts typed into the account windows.
#include "account/AccountText.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

// Leading spaces and a sign are accepted, and digits before trailing junk are kept. Empty text, a
// lone sign or no digits give nullopt, as does anything past the 64-bit range; both limits
// themselves fit.
TEST(AccountText, AmountsAreDecimalAndFit64Bits) {
    struct Case {
        const wchar_t* text;
        std::optional<std::int64_t> amount;
    };
    for (const Case& c : {Case{L"12345", 12345}, Case{L" 7", 7}, Case{L"-5", -5}, Case{L"+3", 3}, Case{L"12abc", 12},
                          Case{L"", std::nullopt}, Case{L"abc", std::nullopt}, Case{L"-", std::nullopt},
                          Case{L"9223372036854775807", INT64_MAX}, Case{L"9223372036854775808", std::nullopt},
                          Case{L"-9223372036854775808", INT64_MIN}, Case{L"99999999999999999999", std::nullopt}}) {
        EXPECT_EQ(ReadAmount(c.text), c.amount) << std::wstring(c.text);
    }
}

}  // namespace
