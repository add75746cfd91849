// The call log of the stand-in: one line per call or event, "name(args)",
// kept only while a test enables it.
#pragma once

#include "platform/rtc/ZegoTypes.h"

#include <string>
#include <type_traits>

namespace rtc {

bool CallLogEnabled();
void AddToCallLog(std::string line);

std::string LogArg(const std::string& text);
std::string LogArg(bool value);
std::string LogArg(const zego_engine_config& config);
std::string LogArg(const zego_engine_profile& profile);
std::string LogArg(const zego_custom_video_render_config* config);
std::string LogArg(const zego_video_config& config);
std::string LogArg(const zego_audio_config& config);
std::string LogArg(const zego_cdn_config* config);
std::string LogArg(const zego_player_config& config);
std::string LogArg(const zego_user& user);
std::string LogArg(const zego_room_config* config);
std::string LogArg(const zego_canvas* canvas);

template <typename T>
requires(std::is_arithmetic_v<T> || std::is_enum_v<T>) std::string LogArg(T value) {
    if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else {
        return std::to_string(value);
    }
}

// Records `name(arg, arg, ...)` when the log is enabled.
template <typename... Args>
void LogCall(const char* name, const Args&... args) {
    if (!CallLogEnabled()) {
        return;
    }
    std::string line = name;
    line += '(';
    bool first = true;
    ((line += (first ? "" : ", ") + LogArg(args), first = false), ...);
    line += ')';
    AddToCallLog(std::move(line));
}

}  // namespace rtc
