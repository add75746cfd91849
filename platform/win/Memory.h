// The process's heap.
#pragma once

namespace win {

// Fixes the heap's thresholds for the whole run. By default every large
// block freed (a room's user list, a multi-megabyte message) raises them, so
// that later large blocks come from the heap instead of their own mapping
// and the heap keeps them, scattered among small blocks, after they are
// freed. Fixed, such blocks go back to the system as soon as they are freed.
void KeepLargeBlocksApart();

// Gives the heap's free pages back to the system. Memory freed in bulk (a
// room of thousands of users left) otherwise stays with the process.
void ReleaseFreeMemory();

}  // namespace win
