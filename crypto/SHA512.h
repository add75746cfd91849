/*
 * Declares the SHA-512 digest on the CHash interface, with 64 bytes of output from eight 64-bit
 * state words; its engine state sits in a Context defined only in the implementation.
 */
#pragma once

#include "crypto/Hash.h"

#include <memory>

namespace public_crypt {

// SHA-512 (FIPS 180-4).
class CSHA512 : public CHash {
public:
    static const int HASH_DIGEST_LEN = 64;
    static const int SHA512_HASH_WORDS = 8;

    CSHA512();
    CSHA512(const CSHA512& other);
    CSHA512& operator=(const CSHA512& other);
    ~CSHA512() override;

    unsigned char GetDigestLen() override;
    void Init() override;
    void Update(const unsigned char* data, unsigned int length) override;
    void Final(const unsigned char* data, unsigned int length, unsigned char* output) override;
    void Final(unsigned char* output) override;

private:
    struct Context;
    // A unique_ptr makes the implicit copy deleted, so copies go through the hand-declared
    // operations.
    std::unique_ptr<Context> m_context;
};

}  // namespace public_crypt
