// The process's heap.
#pragma once

namespace win {

// Gives the heap's free pages back to the system. Memory freed in bulk (a
// room of thousands of users left) otherwise stays with the process.
void ReleaseFreeMemory();

}  // namespace win
