/*
 * Tests CCipherBuffer's growth and length rules on their own.
 */
#include "files/CipherBuffer.h"

#include <gtest/gtest.h>

namespace {

TEST(CipherBuffer, StartsEmpty) {
    CCipherBuffer buffer;
    EXPECT_EQ(buffer.capacity(), 0u);
    EXPECT_EQ(buffer.length(), 0u);
    EXPECT_EQ(buffer.storage(), nullptr);
}

TEST(CipherBuffer, ReserveGrowsToExactSizeAndEmptiesTheBuffer) {
    CCipherBuffer buffer;
    ASSERT_TRUE(buffer.reserve(10));
    EXPECT_EQ(buffer.capacity(), 10u);
    EXPECT_EQ(buffer.setLength(6), 6u);
    // A byte written before growing shows that the contents survive the realloc while the length
    // drops to 0.
    buffer.storage()[0] = 'k';
    ASSERT_TRUE(buffer.reserve(40));
    EXPECT_EQ(buffer.capacity(), 40u);
    EXPECT_EQ(buffer.length(), 0u);
    EXPECT_EQ(buffer.storage()[0], 'k');
}

TEST(CipherBuffer, ReserveWithEnoughCapacityKeepsEverything) {
    CCipherBuffer buffer;
    ASSERT_TRUE(buffer.reserve(16));
    buffer.setLength(9);
    unsigned char* storage = buffer.storage();
    // A smaller reserve keeps the storage, the capacity and the length unchanged.
    ASSERT_TRUE(buffer.reserve(12));
    EXPECT_EQ(buffer.storage(), storage);
    EXPECT_EQ(buffer.capacity(), 16u);
    EXPECT_EQ(buffer.length(), 9u);
}

TEST(CipherBuffer, SetLengthIsLimitedByCapacity) {
    CCipherBuffer buffer;
    ASSERT_TRUE(buffer.reserve(4));
    EXPECT_EQ(buffer.setLength(100), 4u);
    EXPECT_EQ(buffer.length(), 4u);
    EXPECT_EQ(buffer.setLength(0), 0u);
    // setLength(0) leaves begin at 0, so data() still equals storage().
    EXPECT_EQ(buffer.data(), buffer.storage());
}

}  // namespace
