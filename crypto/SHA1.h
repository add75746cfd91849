/*
 * Declares the SHA-1 hasher on the CHash interface; its Context is defined only in the source
 * file, so the header needs no algorithm details.
 */
#pragma once

#include "crypto/Hash.h"

#include <memory>

namespace public_crypt {

// SHA-1 (FIPS 180-4).
class CSHA1 : public CHash {
public:
    static const int SHA1_DIGESTSIZE = 20;
    static const int SHA1_DATASIZE = 64;

    CSHA1();
    CSHA1(const CSHA1& other);
    CSHA1& operator=(const CSHA1& other);
    ~CSHA1() override;

    unsigned char GetDigestLen() override;
    void Init() override;
    void Update(const unsigned char* data, unsigned int length) override;
    void Final(const unsigned char* data, unsigned int length, unsigned char* output) override;
    void Final(unsigned char* output) override;

private:
    struct Context;
    // Set by every constructor and never null afterwards.
    std::unique_ptr<Context> m_context;
};

}  // namespace public_crypt
