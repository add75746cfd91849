#pragma once

#include "crypto/Hash.h"

#include <memory>

namespace public_crypt {

// SHA-384 (FIPS 180-4): the SHA-512 compression with its own initial value, six output words.
class CSHA384 : public CHash {
public:
    static const int HASH_DIGEST_LEN = 48;
    static const int SHA384_HASH_WORDS = 6;

    CSHA384();
    CSHA384(const CSHA384& other);
    CSHA384& operator=(const CSHA384& other);
    ~CSHA384() override;

    unsigned char GetDigestLen() override;
    void Init() override;
    void Update(const unsigned char* data, unsigned int length) override;
    void Final(const unsigned char* data, unsigned int length, unsigned char* output) override;
    void Final(unsigned char* output) override;

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

}  // namespace public_crypt
