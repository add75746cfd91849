#include "platform/win/Memory.h"

#include <malloc.h>

namespace win {

namespace {
// Blocks from this size up get a mapping of their own.
constexpr int kOwnMappingBytes = 256 * 1024;
// Free space at a heap's end beyond this goes back to the system.
constexpr int kTrimBytes = 1024 * 1024;
}  // namespace

void KeepLargeBlocksApart() {
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kTrimBytes);
}

void ReleaseFreeMemory() { malloc_trim(0); }

}  // namespace win
