// Birthdays as the account windows read them, and typed amounts.
#include "account/AccountText.h"
#include "account/BirthDate.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using namespace birthdate;

// Each text goes through ReadBirthday. The first field that fails to read stops the reading, so it
// and every later field keep the default 2017-1-1, while fields read before it stay. For example,
// "1999-x-3" keeps 1999, but the month and day fall back to 1 even though a 3 follows. A year too
// large for an int, such as 99999999999, fails at the first field, so all three fields are
// defaults.
TEST(BirthDate, FieldsAreReadUpToTheFirstThatFails) {
    struct Case {
        const wchar_t* text;
        int year, month, day;
    };
    // Out-of-range fields such as month 13 and day 40 are kept as read, and spaces before a number
    // are skipped.
    for (const Case& c : {Case{L"", 2017, 1, 1}, Case{L"abc", 2017, 1, 1}, Case{L"1990-06-15", 1990, 6, 15},
                          Case{L"-5-1-1", -5, 1, 1}, Case{L"2024-13-40", 2024, 13, 40}, Case{L"1999", 1999, 1, 1},
                          Case{L"1999-x-3", 1999, 1, 1}, Case{L"99999999999-2-2", 2017, 1, 1},
                          Case{L" 2001- 2-3", 2001, 2, 3}}) {
        const BirthDate birth = ReadBirthday(c.text);
        EXPECT_EQ(birth.year, c.year) << std::wstring(c.text);
        EXPECT_EQ(birth.month, c.month) << std::wstring(c.text);
        EXPECT_EQ(birth.day, c.day) << std::wstring(c.text);
    }
}

TEST(BirthDate, AgeCountsWholeYearsOnTheGivenDay) {
    const BirthDate birth = ReadBirthday(L"1990-06-15");
    // One day before the birthday the year is not yet full, so 2024-6-14 gives 33; on the birthday
    // itself the age becomes 34.
    EXPECT_EQ(AgeOn(birth, {2024, 6, 14}, 0), 33);
    EXPECT_EQ(AgeOn(birth, {2024, 6, 15}, 0), 34);
    EXPECT_EQ(AgeOn(birth, {2024, 7, 1}, 0), 34);
    // An empty text reads as 2017-1-1, so the first and the last day of 2024 both give 7.
    EXPECT_EQ(AgeOn(ReadBirthday(L""), {2024, 1, 1}, 0), 7);
    EXPECT_EQ(AgeOn(ReadBirthday(L""), {2024, 12, 31}, 0), 7);
    // When the birth year is not before today's year, AgeOn returns its last argument unchanged.
    EXPECT_EQ(AgeOn(ReadBirthday(L"2030-1-1"), {2024, 1, 1}, 5), 5) << "a birth year not before today's";
}

// Year 0 has its own entry and negative years fall to the default. INT_MAX matches INT_MAX % 12,
// so large years wrap by twelve.
TEST(BirthDate, ZodiacOfAnyYearIsInTheTable) {
    EXPECT_EQ(ZodiacOf(2017), L"鸡");
    EXPECT_EQ(ZodiacOf(1990), L"马");
    EXPECT_EQ(ZodiacOf(0), L"猴");
    EXPECT_EQ(ZodiacOf(-5), L"鸡") << "a negative year counts as the default";
    EXPECT_EQ(ZodiacOf(INT_MIN), L"鸡");
    EXPECT_EQ(ZodiacOf(INT_MAX), ZodiacOf(INT_MAX % 12));
    // BirthdayText prints the fields exactly as read, even an impossible month 13 and day 40.
    EXPECT_EQ(BirthdayText(ReadBirthday(L"2024-13-40")), L"2024年13月40日");
}

// ReadAmount skips leading spaces, takes one optional sign and reads decimal digits up to the
// first non-digit, so "12abc" gives 12. It returns nullopt when no digit is read or when the value
// leaves the int64 range. INT64_MAX and INT64_MIN are accepted exactly, and one past INT64_MAX
// fails.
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
