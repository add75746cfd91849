// The personal page's dates: stored birthdays read field by field, month
// lengths from the combos' texts, ages on a given day and zodiac animals.
#include "account/PersonalDates.h"

#include <gtest/gtest.h>

namespace {

// MonthLength takes the year and month as the combos' texts. February follows the Gregorian rules:
// 2000 divides by 400 and gives 29, 1900 divides by 100 only and gives 28, and 2024 divides by 4
// and gives 29. A month text that is empty, not a number or outside 1..12 gives 30.
TEST(PersonalDates, MonthLengthsFollowTheLeapYearRules) {
    struct Case {
        const wchar_t* year;
        const wchar_t* month;
        int days;
    };
    for (const Case& c :
         {Case{L"2000", L"2", 29}, Case{L"1900", L"2", 28}, Case{L"2024", L"2", 29}, Case{L"2023", L"2", 28},
          Case{L"2024", L"1", 31}, Case{L"2024", L"12", 31}, Case{L"2024", L"4", 30}, Case{L"2024", L"abc", 30},
          Case{L"2024", L"", 30}, Case{L"2024", L"13", 30}}) {
        EXPECT_EQ(MonthLength(c.year, c.month), c.days) << c.year << "-" << c.month;
    }
}

// Days before the birth year, or in the birth year before the birthday, give 0 rather than a
// negative age; 1980-1-1 against a 1990 birth gives 0.
TEST(PersonalDates, AgeCountsFullYearsOnTheGivenDay) {
    const CalendarDay birth = ReadBirthday(L"1990-06-15");
    struct Case {
        CalendarDay today;
        int age;
    };
    for (const Case& c : {Case{{2024, 6, 14}, 33}, Case{{2024, 6, 15}, 34}, Case{{2024, 7, 1}, 34},
                          Case{{2024, 5, 30}, 33}, Case{{1990, 12, 31}, 0}, Case{{1980, 1, 1}, 0}}) {
        EXPECT_EQ(AgeOn(birth, c.today, 0), c.age) << c.today.year << "-" << c.today.month << "-" << c.today.day;
    }
    // With 5 as the last argument, the same day gives 39, which is five more than the 34 it gives
    // with 0.
    EXPECT_EQ(AgeOn(birth, {2024, 6, 15}, 5), 39);
}

// A field that fails keeps the default from that field on. A year not above zero becomes 2017
// while the later fields are still read, so "0-2-3" gives 2017-2-3. An out-of-int year stops the
// reading at once, so the month and day stay 1. "1995-7" reads two fields and the day defaults to
// 1.
TEST(PersonalDates, BirthdaysReadFieldByFieldWithTheDefaultsForTheRest) {
    struct Case {
        const wchar_t* text;
        CalendarDay read;
    };
    for (const Case& c :
         {Case{L"1990-06-15", {1990, 6, 15}}, Case{L"", {2017, 1, 1}}, Case{L"abc", {2017, 1, 1}},
          Case{L"1995", {1995, 1, 1}}, Case{L"1995-7", {1995, 7, 1}}, Case{L"1995-x-3", {1995, 1, 1}},
          Case{L"2024-13-40", {2024, 13, 40}}, Case{L"-5-1-1", {2017, 1, 1}}, Case{L"99999999999-2-3", {2017, 1, 1}},
          Case{L"0-2-3", {2017, 2, 3}}, Case{L" 2001- 2-3", {2001, 2, 3}}}) {
        const CalendarDay read = ReadBirthday(c.text);
        EXPECT_EQ(read.year, c.read.year) << c.text;
        EXPECT_EQ(read.month, c.read.month) << c.text;
        EXPECT_EQ(read.day, c.read.day) << c.text;
    }
}

// The empty birthday reads as 2017-1-1, so every day of 2024 gives age 7, and its year maps to the
// rooster.
TEST(PersonalDates, EmptyBirthdayIsSevenIn2024AndARooster) {
    const CalendarDay birth = ReadBirthday(L"");
    for (const CalendarDay today : {CalendarDay{2024, 1, 1}, CalendarDay{2024, 12, 31}})
        EXPECT_EQ(AgeOn(birth, today, 0), 7);
    EXPECT_EQ(ZodiacOf(birth.year), L"鸡");
}

// Here year 0 and both int extremes fall to the animal of 2017, while in-range years such as 2016,
// 2020, 1990 and 2024 map to their own animals.
TEST(PersonalDates, ZodiacOfYearsInRangeElseThatOf2017) {
    struct Case {
        int year;
        const wchar_t* animal;
    };
    for (const Case& c : {Case{2016, L"猴"}, Case{2020, L"鼠"}, Case{1990, L"马"}, Case{2024, L"龙"}, Case{-5, L"鸡"},
                          Case{0, L"鸡"}, Case{2147483647, L"鸡"}, Case{-2147483647 - 1, L"鸡"}}) {
        EXPECT_EQ(ZodiacOf(c.year), c.animal) << c.year;
    }
}

TEST(PersonalDates, BirthdayTextShowsTheFieldsAsRead) {
    // Month 13 and day 40 pass through unchanged, and the empty birthday shows its default date.
    EXPECT_EQ(BirthdayText(ReadBirthday(L"2024-13-40")), L"2024年13月40日");
    EXPECT_EQ(BirthdayText(ReadBirthday(L"")), L"2017年1月1日");
}

}  // namespace
