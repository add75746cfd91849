// The play request the client hands to the engine, and the messages the
// engine's exported members post to its host. Shared by the client and the
// engine: the record crosses the library boundary by pointer.
#pragma once

#include <cstdint>
#include <string>

struct _msg_play_prop {
    std::int32_t propnum = 0;   // number of gifts
    std::int32_t proptype = 0;  // 0 small gift, 1 big gift, 2 top banner
    std::wstring fromname;
    std::wstring toname;
    std::wstring content;
    std::wstring propunit;
    std::wstring propname;  // a top banner's position text
    std::wstring respath;   // the gift's package
};

namespace pageant {

inline constexpr unsigned WM_ANIM_SETPOS = 0x0400 + 100;
inline constexpr unsigned WM_ANIM_PLAYPROP = 0x0400 + 101;
inline constexpr unsigned WM_SYSCOMMAND = 0x0112;

}  // namespace pageant
