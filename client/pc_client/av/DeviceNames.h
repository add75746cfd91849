// Device names and IDs of the engine (UTF-8) as the settings windows show
// and keep them.
#pragma once

#include <optional>
#include <string>

// The display text of a device name: through the ANSI code page to wide
// text; nothing when the name does not convert.
std::optional<std::wstring> DeviceDisplayName(const std::string& utf8Name);
// A device ID widened from the ANSI code page unchanged.
std::wstring DeviceWideId(const std::string& id);
