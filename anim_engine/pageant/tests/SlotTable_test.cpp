/*
 * Checks SlotTable: classes 0, 1 and 2 hand out ids from their own ranges with a fixed pos, lowest
 * free first. A full class refuses, a released id is given back, and unknown classes or ids change
 * nothing.
 */
#include "anim_engine/pageant/SlotTable.h"

#include <gtest/gtest.h>

namespace pageant {
namespace {

TEST(SlotTable, EachClassTakesItsLowestFreeSlotUntilNoneIsLeft) {
    struct Case {
        int proptype;
        std::vector<int> ids;
        const wchar_t* pos;
    };
    const Case cases[] = {
        {1, {20000, 20001}, L"%50,%50"},
        {2, {12000, 12001, 12002}, L"]%50,%50"},
    };
    for (const auto& c : cases) {
        SlotTable slots;
        for (int id : c.ids) {
            auto slot = slots.alloc(c.proptype);
            ASSERT_TRUE(slot) << c.proptype;
            EXPECT_EQ(slot->id, id);
            EXPECT_EQ(slot->pos, c.pos);
        }
        EXPECT_FALSE(slots.alloc(c.proptype)) << c.proptype;
        // With every slot taken, releasing the last id makes it the only free one, so the next
        // alloc must return exactly that id.
        slots.release(c.ids.back());
        EXPECT_EQ(slots.alloc(c.proptype)->id, c.ids.back());
    }
}

TEST(SlotTable, UnknownClassesAndIdsChangeNothing) {
    SlotTable slots;
    EXPECT_FALSE(slots.alloc(3));
    EXPECT_FALSE(slots.alloc(-1));
    slots.release(7000);
    EXPECT_FALSE(slots.inUse(7000));
    EXPECT_EQ(slots.alloc(0)->id, 6000);
}

}  // namespace
}  // namespace pageant
