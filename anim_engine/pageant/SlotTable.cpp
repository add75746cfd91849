/*
 * Holds the fixed slot table and a used flag per id. alloc walks the ordered map, so the lowest
 * free id of a class is taken first, and release clears the flag.
 */
#include "anim_engine/pageant/SlotTable.h"

#include <array>

namespace pageant {

namespace {

struct SlotDef {
    int id;
    const wchar_t* pos;
};

// Ten small slots (6000-6009), three banner slots that share one position text, and two big slots.
constexpr std::array<SlotDef, 15> kSlots{{
    {6000, L"%15,%50"},
    {6001, L"%15,%1"},
    {6002, L"%8,%24"},
    {6003, L"%30,%20"},
    {6004, L"%70,%50"},
    {6005, L"%60,%1"},
    {6006, L"%50,%50"},
    {6007, L"%80,%25"},
    {6008, L"%50,%20"},
    {6009, L"%32,%50"},
    {12000, L"]%50,%50"},
    {12001, L"]%50,%50"},
    {12002, L"]%50,%50"},
    {20000, L"%50,%50"},
    {20001, L"%50,%50"},
}};

bool InClass(int id, int proptype) {
    switch (proptype) {
        case 0:
            return id < 12000;
        case 1:
            return id >= 20000;
        case 2:
            return id >= 12000 && id < 15000;
        default:
            return false;
    }
}

}  // namespace

SlotTable::SlotTable() {
    for (const auto& slot : kSlots) m_inUse[slot.id] = false;
}

std::optional<SlotTable::Slot> SlotTable::alloc(int proptype) {
    for (auto& [id, used] : m_inUse) {
        if (used || !InClass(id, proptype)) continue;
        used = true;
        return Slot{id, posText(id)};
    }
    return std::nullopt;
}

void SlotTable::release(int id) {
    auto it = m_inUse.find(id);
    if (it != m_inUse.end()) it->second = false;
}

bool SlotTable::inUse(int id) const {
    auto it = m_inUse.find(id);
    return it != m_inUse.end() && it->second;
}

std::wstring SlotTable::posText(int id) {
    for (const auto& slot : kSlots)
        if (slot.id == id) return slot.pos;
    return {};
}

std::pair<int, int> HostPositionOver(const win::RECT& rc) {
    int w = rc.width(), h = rc.height();
    // Example: rc {100,80,1124,848} is 1024x768 and gives x 190 and y 130. At 0,0, 1920x1040 gives
    // x 90+448=538 and y 50+(1040-786)/2=177.
    int x = rc.left + 90 + (w > 1024 ? (w - 1024) / 2 : 0);
    // Heights from 769 to 785 make the term negative: 780 gives (780-786)/2 = -3, so y is 47.
    int y = rc.top + 50 + (h > 768 ? (h - 786) / 2 : 0);
    return {x, y};
}

}  // namespace pageant
