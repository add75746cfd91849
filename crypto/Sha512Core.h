#pragma once

// The 64-bit SHA-2 engine behind CSHA384 and CSHA512. Internal to the
// library: hidden, so the library's exports stay its classes alone.

#include <cstdint>

namespace public_crypt::detail {

struct __attribute__((visibility("hidden"))) Sha512Core {
    std::uint64_t bitCount[2];  // 128-bit message length, high word first
    std::uint64_t state[8];
    unsigned int used;
    unsigned char buffer[128];

    void init(const std::uint64_t initial[8]);
    void update(const unsigned char* data, unsigned int length);
    // Pads, processes the last blocks and writes the first `words` state words big-endian.
    void finish(unsigned char* output, int words);
};

}  // namespace public_crypt::detail
