// The dates of the personal data page: a stored birthday read field by
// field, the length of a month named by the year and month combos' texts,
// the age in full years on a given day and the zodiac animal of a year.
#pragma once

#include <string>
#include <string_view>

struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

// The birthday a field that cannot be read takes its value from.
inline constexpr CalendarDay kDefaultBirthday{2017, 1, 1};

// The local date of today.
CalendarDay LocalToday();

// "year-month-day" read as three decimal numbers, each optionally signed; a
// field that cannot be read, and every one after it, keeps its default
// (2017, 1, 1). A year outside 1 to 9999 counts as unread.
CalendarDay ReadBirthday(std::wstring_view text);

// Days of the month: 31 or 30, February 28 or 29 by the leap year rules; a
// month text that is not a number gives 30.
int MonthLength(std::wstring_view yearText, std::wstring_view monthText);

// Full years from `birth` to `today` added to `base`; `base` unchanged when
// the birth year is this year or later.
int AgeOn(const CalendarDay& birth, const CalendarDay& today, int base);

// The zodiac animal of a year (1 to 9999); others count as 2017's.
std::wstring ZodiacOf(int year);

// "%d年%d月%d日".
std::wstring BirthdayText(const CalendarDay& birthday);
