#include "platform/win/Memory.h"

#include <malloc.h>

namespace win {

void ReleaseFreeMemory() { malloc_trim(0); }

}  // namespace win
