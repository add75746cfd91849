// Where gifts play: the fixed slots of the host's scenes, each with the
// position text its animation window gets, and the host's place over the
// window it follows.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/win/ScreenRect.h"

namespace pageant {

class SlotTable {
public:
    struct Slot {
        int id = 0;
        std::wstring pos;
    };

    // Every slot free.
    SlotTable();

    // Takes the lowest free slot of the request's class: 0 small (ids below
    // 12000), 1 big (20000 and up), 2 top banner (12000-14999). None for
    // another class or when all of its slots are taken.
    std::optional<Slot> alloc(int proptype);
    // An id that is not in the table changes nothing.
    void release(int id);
    bool inUse(int id) const;
    static std::wstring posText(int id);

private:
    std::map<int, bool> m_inUse;
};

// The host's top-left corner over a followed window at `rc`. The height term
// keeps 786: the worked placements the engine was tuned against use it.
std::pair<int, int> HostPositionOver(const win::RECT& rc);

}  // namespace pageant
