// The time a line shows for a gift the service reports as sent earlier.
#include "chat/SendTime.h"

#include <gtest/gtest.h>

namespace {

// Time is fixed at 09:00 on 14 December 2026. A send time on that date shows only its time of day.
// Another date, even the same day a year earlier, adds month and day. Each malformed or partial
// text listed here shows nothing.
TEST(SendTime, ShowsTheTimeOfDayAndTheDateOnlyForAnotherDay) {
    std::tm now{};
    now.tm_year = 2026 - 1900;
    // tm_mon counts from 0, so 11 is December, matching the "2026-12-14" cases.
    now.tm_mon = 11;
    now.tm_mday = 14;
    now.tm_hour = 9;
    struct Case {
        const wchar_t* sendtime;
        const wchar_t* shown;
    };
    const Case cases[] = {
        {L"2026-12-14 08:30:15", L"08:30:15"},
        {L"2026-12-13 23:59:59", L"12-13 23:59:59"},
        {L"2025-12-14 08:30:15", L"12-14 08:30:15"},
        {L"08:30:15", L"08:30:15"},
        {L"", L""},
        {L"12:00", L""},
        {L"25:00:00", L""},
        {L"2026-13-01 08:00:00", L""},
        {L"2026-12-14 08:30:15 extra", L""},
        {L"昨天", L""},
    };
    // On a failure the message prints the send time's length, so a case can be told apart even
    // when its text does not print cleanly.
    for (const Case& c : cases) {
        EXPECT_EQ(chattime::sendTimeText(c.sendtime, now), c.shown) << std::wstring(c.sendtime).size();
    }
}

}  // namespace
