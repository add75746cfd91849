/*
 * Date helpers for the personal page: they parse a stored birthday, give month lengths for the day
 * combo, compute the age in full years and the zodiac animal, and format a birthday for display.
 */
#include "account/PersonalDates.h"

#include "controls/ControlNumbers.h"

#include <array>
#include <climits>
#include <ctime>
#include <cwctype>

namespace {

constexpr int kFirstYear = 1;
constexpr int kLastYear = 9999;

bool ValidYear(int year) { return year >= kFirstYear && year <= kLastYear; }

// One "%d" at `at`: leading spaces, a sign, digits. False when there are no
// digits or the number leaves the int range.
bool ReadNumber(std::wstring_view text, size_t& at, int& value) {
    while (at < text.size() && std::iswspace(text[at])) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == L'-' || text[at] == L'+')) negative = text[at++] == L'-';
    long long number = 0;
    size_t digits = 0;
    while (at < text.size() && text[at] >= L'0' && text[at] <= L'9') {
        number = number * 10 + (text[at++] - L'0');
        // Stops once the magnitude passes INT_MAX + 1, which keeps the long long from overflowing
        // while still allowing INT_MIN, as in "-2147483648".
        if (number > static_cast<long long>(INT_MAX) + 1) return false;
        ++digits;
    }
    if (digits == 0) return false;
    number = negative ? -number : number;
    if (number > INT_MAX || number < INT_MIN) return false;
    value = static_cast<int>(number);
    return true;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

CalendarDay LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

CalendarDay ReadBirthday(std::wstring_view text) {
    CalendarDay birthday = kDefaultBirthday;
    int* const fields[] = {&birthday.year, &birthday.month, &birthday.day};
    size_t at = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            // A missing '-' ends the reading: "2001-5" gives year 2001, month 5 and the default
            // day 1.
            if (at >= text.size() || text[at] != L'-') break;
            ++at;
        }
        int value = 0;
        if (!ReadNumber(text, at, value)) break;
        *fields[i] = value;
    }
    // Only the year is range-checked; month and day keep whatever number was read.
    if (!ValidYear(birthday.year)) birthday.year = kDefaultBirthday.year;
    return birthday;
}

int MonthLength(std::wstring_view yearText, std::wstring_view monthText) {
    // An unreadable year reads as 0, which the leap rules count as leap, so February then has 29
    // days.
    const int year = controlnumbers::numberOr(yearText, 0);
    switch (controlnumbers::numberOr(monthText, 0)) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            return 31;
        case 2:
            return IsLeapYear(year) ? 29 : 28;
        default:
            return 30;
    }
}

int AgeOn(const CalendarDay& birth, const CalendarDay& today, int base) {
    if (birth.year >= today.year) return base;
    int age = base + (today.year - birth.year);
    // Birthday not yet reached this year: born 2000-06-15, on 2024-06-10 this gives base + 24 - 1.
    if (birth.month > today.month || (birth.month == today.month && today.day < birth.day)) --age;
    return age;
}

std::wstring ZodiacOf(int year) {
    static const std::array<const wchar_t*, 12> kAnimals = {L"猴", L"鸡", L"狗", L"猪", L"鼠", L"牛",
                                                            L"虎", L"兔", L"龙", L"蛇", L"马", L"羊"};
    if (!ValidYear(year)) year = kDefaultBirthday.year;
    // 2016 % 12 is 0, the first entry; the years left after the check above are positive, so the
    // index stays within 0 to 11.
    return kAnimals[static_cast<size_t>(year % 12)];
}

std::wstring BirthdayText(const CalendarDay& birthday) {
    return std::to_wstring(birthday.year) + L"年" + std::to_wstring(birthday.month) + L"月" +
           std::to_wstring(birthday.day) + L"日";
}
