/*
 * Declares the SHA-256 digest on the CHash interface; its working state lives in a Context that is
 * defined only in the implementation and owned through m_context.
 */
#pragma once

#include "crypto/Hash.h"

#include <memory>

namespace public_crypt {

// SHA-256 (FIPS 180-4).
class CSHA256 : public CHash {
public:
    static const int HASH_DIGEST_LEN = 32;
    static const int SHA256_HASH_WORDS = 8;

    CSHA256();
    CSHA256(const CSHA256& other);
    CSHA256& operator=(const CSHA256& other);
    ~CSHA256() override;

    unsigned char GetDigestLen() override;
    void Init() override;
    void Update(const unsigned char* data, unsigned int length) override;
    void Final(const unsigned char* data, unsigned int length, unsigned char* output) override;
    void Final(unsigned char* output) override;

private:
    struct Context;
    // A unique_ptr makes the implicit copy deleted, so copying depends on the hand-declared copy
    // operations above.
    std::unique_ptr<Context> m_context;
};

}  // namespace public_crypt
