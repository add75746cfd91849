// The birthday the service stores ("year-month-day") as the account windows
// read it: the age on a given day and the zodiac animal of the birth year.
#pragma once

#include <string>

namespace birthdate {

struct BirthDate {
    // What a field that cannot be read counts as.
    static constexpr int kDefaultYear = 2017;
    int year = kDefaultYear;
    int month = 1;
    int day = 1;
};

struct CalendarDay {
    int year = 0;
    int month = 0;
    int day = 0;
};

// Reads "%d-%d-%d": the fields up to the first that cannot be read (or that
// does not fit an int) are taken, the rest keep their defaults.
BirthDate ReadBirthday(const std::wstring& text);
// Today in the local time zone.
CalendarDay LocalToday();
// Full years from `birth` to `today` added to `base`; `base` when the birth
// year is not before today's.
int AgeOn(const BirthDate& birth, const CalendarDay& today, int base);
// The animal of the year (year modulo 12, 0 the monkey); a negative year
// counts as the default year.
std::wstring ZodiacOf(int year);
// "%d年%d月%d日".
std::wstring BirthdayText(const BirthDate& birth);

}  // namespace birthdate
