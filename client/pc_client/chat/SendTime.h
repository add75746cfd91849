// The time a line shows for something the service reports as sent earlier.
#pragma once

#include <ctime>
#include <string>

namespace chattime {

// The time of day of a "sendtime" text ("YYYY-MM-DD HH:MM:SS" or
// "HH:MM:SS") as "HH:MM:SS", with "MM-DD " before it when it lies on
// another day than `now`; empty for a text of neither form.
std::wstring sendTimeText(const std::wstring& sendtime, const std::tm& now);

}  // namespace chattime
