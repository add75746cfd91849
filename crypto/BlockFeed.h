#pragma once

#include <cstring>

namespace public_crypt {
namespace {

// Feeds bytes to a digest's 64-byte block function, keeping the partial block
// between calls. `used` is how many bytes of `buffer` already hold input; the
// result is how many hold input afterwards. Internal to the digests: the
// unnamed namespace keeps it out of the library's exports.
template <typename Compress>
unsigned int FeedBlocks(unsigned char (&buffer)[64], unsigned int used, const unsigned char* data, unsigned int length,
                        Compress compress) {
    unsigned int offset = 0;
    if (used != 0) {
        const unsigned int take = length < 64 - used ? length : 64 - used;
        std::memcpy(buffer + used, data, take);
        offset = take;
        used += take;
        if (used < 64) return used;
        compress(buffer);
    }
    for (; length - offset >= 64; offset += 64) compress(data + offset);
    std::memcpy(buffer, data + offset, length - offset);
    return length - offset;
}

}  // namespace
}  // namespace public_crypt
