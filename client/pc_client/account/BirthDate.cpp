/*
 * Parses the stored "year-month-day" birthday field by field, the way "%d-%d-%d" is scanned. It
 * stops at the first field that is missing, malformed or too large for an int, and the remaining
 * fields keep their defaults. From the date it computes the age on a given day, the zodiac animal
 * of the year and the display text.
 */
#include "account/BirthDate.h"

#include <climits>
#include <ctime>
#include <cwctype>
#include <optional>

namespace {

// One "%d" at `at`: blanks, a sign, digits; moves `at` past it.
std::optional<int> ReadField(const std::wstring& text, size_t& at) {
    size_t pos = at;
    while (pos < text.size() && std::iswspace(text[pos])) ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == L'-' || text[pos] == L'+')) negative = text[pos++] == L'-';
    const size_t digits = pos;
    long long value = 0;
    while (pos < text.size() && text[pos] >= L'0' && text[pos] <= L'9') {
        value = value * 10 + (text[pos++] - L'0');
        // Stops before the long long can grow further. INT_MAX + 1 itself is allowed, because with
        // a minus sign it is INT_MIN.
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (pos == digits) return std::nullopt;
    if (negative) value = -value;
    if (value > INT_MAX || value < INT_MIN) return std::nullopt;
    // at moves only when a field is read, so a failed field leaves the position unchanged.
    at = pos;
    return static_cast<int>(value);
}

}  // namespace

namespace birthdate {

BirthDate ReadBirthday(const std::wstring& text) {
    BirthDate birth;
    int* const fields[] = {&birth.year, &birth.month, &birth.day};
    size_t at = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (i > 0) {
            // Any separator other than '-' ends the reading. "1990/5/6" gives year 1990, and the
            // month and day stay at 1.
            if (at >= text.size() || text[at] != L'-') break;
            ++at;
        }
        const std::optional<int> value = ReadField(text, at);
        if (!value) break;
        *fields[i] = *value;
    }
    return birth;
}

CalendarDay LocalToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

int AgeOn(const BirthDate& birth, const CalendarDay& today, int base) {
    if (birth.year >= today.year) return base;
    int age = base + (today.year - birth.year);
    // Before this year's birthday, one year is taken off. Born 2000-06-15, on 2024-06-14 the age
    // is base + 24 - 1.
    if (birth.month > today.month || (birth.month == today.month && today.day < birth.day)) --age;
    return age;
}

std::wstring ZodiacOf(int year) {
    static const wchar_t* const kAnimals[] = {L"猴", L"鸡", L"狗", L"猪", L"鼠", L"牛",
                                              L"虎", L"兔", L"龙", L"蛇", L"马", L"羊"};
    if (year < 0) year = BirthDate::kDefaultYear;
    // The year is not negative here, so the index lies in 0..11; for example, 2016 % 12 = 0 picks
    // the first entry.
    return kAnimals[year % 12];
}

std::wstring BirthdayText(const BirthDate& birth) {
    return std::to_wstring(birth.year) + L"年" + std::to_wstring(birth.month) + L"月" + std::to_wstring(birth.day) +
           L"日";
}

}  // namespace birthdate
