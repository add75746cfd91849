// Message and event numbers of the engine.
#pragma once

namespace pageant {

inline constexpr int EVT_ANI_START = 22100;
inline constexpr int EVT_ANI_STOP = 22101;
// Sent to an animation widget to start its animator set.
inline constexpr unsigned WM_ANIM_START = 22101;
// Posted to the host: run a task (the message's payload) on its thread.
inline constexpr unsigned WM_HOST_TASK = 51025;

}  // namespace pageant
