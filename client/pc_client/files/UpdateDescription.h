// The update description (config/lastver.xml) that the client writes for
// the updater: the element that marks the announced version as not
// installed yet. The client writes it; the updater removes it once the new
// files are in place.
#pragma once

inline constexpr const wchar_t* kLastverPending = L"Pending";
