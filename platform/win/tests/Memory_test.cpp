#include "platform/win/Memory.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace {

// GCC names the sanitizers with macros; clang only answers __has_feature.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitizerHeap = true;
#elif defined(__has_feature)
constexpr bool kSanitizerHeap = __has_feature(address_sanitizer) || __has_feature(thread_sanitizer);
#else
constexpr bool kSanitizerHeap = false;
#endif

// Where each block is kept while it is measured, so that the compiler
// cannot leave the allocation out.
char* volatile g_block = nullptr;

// Allocates and touches `bytes`; true when the block got a mapping of its own.
bool TakesOwnMapping(std::size_t bytes) {
    const std::size_t mappedBefore = mallinfo2().hblkhd;
    g_block = static_cast<char*>(std::malloc(bytes));
    std::memset(g_block, 1, bytes);
    const bool own = mallinfo2().hblkhd >= mappedBefore + bytes;
    std::free(g_block);
    g_block = nullptr;
    return own;
}

// A large block freed must not turn later large blocks into heap blocks the
// heap keeps after they are freed.
TEST(Memory, LargeBlocksKeepTheirOwnMappingAfterABiggerOneIsFreed) {
    if (kSanitizerHeap) GTEST_SKIP() << "the sanitizer's heap has no thresholds";
    win::KeepLargeBlocksApart();
    for (const std::size_t bigger : {std::size_t{4} << 20, std::size_t{16} << 20}) {
        ASSERT_TRUE(TakesOwnMapping(bigger));
        EXPECT_TRUE(TakesOwnMapping(std::size_t{1} << 20)) << "after freeing " << bigger;
        EXPECT_TRUE(TakesOwnMapping(std::size_t{512} << 10)) << "after freeing " << bigger;
    }
}

}  // namespace
