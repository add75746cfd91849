// Whether a play request may play: its class and count in range, its texts
// of sane length, a banner's position readable, and its package a file in
// the installation's prop folder.
#pragma once

#include <string>

#include "anim_engine/pageant/PlayPropMsg.h"

namespace pageant {

inline constexpr int kMaxPropNum = 99999;
inline constexpr size_t kMaxPropText = 256;
inline constexpr size_t kMaxPropPath = 1024;

// Empty when the request may play, else why it is refused (no user text).
std::string CheckPlayRequest(const _msg_play_prop& prop, const std::wstring& propFolder);

}  // namespace pageant
