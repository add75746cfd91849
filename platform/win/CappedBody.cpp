/*
 * Appends each arriving chunk to a capped string, refusing the chunk once the limit would be
 * passed.
 */
#include "platform/win/CappedBody.h"

#include <new>

namespace win {

size_t AppendCappedBody(char* bytes, size_t size, size_t count, void* cappedBody) {
    auto* sink = static_cast<CappedBody*>(cappedBody);
    const size_t n = size * count;
    // The size is checked first so that the subtraction cannot wrap around.
    if (sink->body->size() > sink->limit || n > sink->limit - sink->body->size()) {
        sink->overflow = true;
        return 0;
    }
    try {
        sink->body->append(bytes, n);
    } catch (const std::bad_alloc&) {
        return 0;
    }
    return n;
}

}  // namespace win
