/*
 * Turns a service "sendtime" text into the time a chat line shows. It tries the dated form first
 * and then the bare time, and it accepts either form only when the pattern consumes the whole
 * text.
 */
#include "chat/SendTime.h"

#include <cwchar>

namespace chattime {

namespace {

bool IsTimeOfDay(int hour, int minute, int second) {
    // Hours 0..23 and minutes 0..59 are allowed, and seconds run 0..60, so a second of 60 passes.
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 61;
}

}  // namespace

std::wstring sendTimeText(const std::wstring& sendtime, const std::tm& now) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, used = 0;
    bool dated = false;
    const wchar_t* text = sendtime.c_str();
    // %n stores how many characters were read, and comparing that count with the size rejects
    // trailing text. "12:00:00 x" also fails the second scan, so it gives an empty result.
    if (std::swscanf(text, L"%4d-%2d-%2d %2d:%2d:%2d%n", &year, &month, &day, &hour, &minute, &second, &used) == 6 &&
        used == static_cast<int>(sendtime.size())) {
        if (month < 1 || month > 12 || day < 1 || day > 31) return {};
        dated = true;
    } else if (std::swscanf(text, L"%2d:%2d:%2d%n", &hour, &minute, &second, &used) != 3 ||
               used != static_cast<int>(sendtime.size())) {
        return {};
    }
    if (!IsTimeOfDay(hour, minute, second)) return {};
    wchar_t shown[32];
    // tm_year counts from 1900 and tm_mon from 0. A text dated year Y, month 3 matches only when
    // tm_year is Y-1900 and tm_mon is 2.
    const bool today = !dated || (year == now.tm_year + 1900 && month == now.tm_mon + 1 && day == now.tm_mday);
    if (today)
        std::swprintf(shown, 32, L"%02d:%02d:%02d", hour, minute, second);
    else
        std::swprintf(shown, 32, L"%02d-%02d %02d:%02d:%02d", month, day, hour, minute, second);
    return shown;
}

}  // namespace chattime
