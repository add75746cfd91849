// MD5 (RFC 1321) of short texts, shown as 32 lowercase hexadecimal digits.
//
// Lives on its caller's stack and never allocates: whole 64-byte blocks are
// compressed straight from the caller's bytes.
#pragma once

#include <cstdint>
#include <string>

class CMd5Context {
public:
    CMd5Context();

    // Absorbs `length` bytes.
    void update(const void* data, unsigned length);
    // Computes the digest of everything absorbed so far; the context can go on
    // absorbing afterwards, and a later digest covers all of it.
    void finalize();
    // Compresses one 64-byte block into the chaining values.
    void transform(const uint8_t* block);
    // The digest as 32 lowercase hex digits; computed only when data came in
    // since the last digest.
    std::string hexDigest();

    static std::string toHex(const uint8_t* digest);

private:
    uint32_t m_state[4];
    uint32_t m_bitCount[2];
    uint8_t m_buffer[64];
    uint8_t m_digest[16];
    bool m_finished;
};
