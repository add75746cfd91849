// Plays one gift package in a PlayHost the way the engine's host does:
// the package on top of the resource lookup, its "LAYOUT:AnimCfg" windows
// made in the scene with the slot id, "pos" and texts, started, and the
// package withdrawn again.
#pragma once

#include <cstdint>
#include <string>

#include "anim_engine/player/PlayHost.h"
#include "platform/sui/Clock.h"

namespace pageant {

struct PlayRequest {
    int propnum = 1;
    int proptype = 0;
    std::wstring fromname, toname, content, propunit, propname;
};

// Windows made from the package's layout; -1 when the package cannot be
// opened or has no layout.
int PlayPackage(PlayHost& host, const std::wstring& path, const std::wstring& password, const PlayRequest& request,
                int slotId, const std::wstring& pos);

// Advances the clock by `stepMs` and ticks the host until every animation
// window is gone or `limitMs` have passed; the time it took, or -1 when the
// limit was reached.
std::int64_t RunUntilDone(PlayHost& host, sui::ManualClock& clock, std::int64_t limitMs, int stepMs = 20);

}  // namespace pageant
