/*
 * Declares the MD5 form of CHash; Context is only declared here, so the destructor is defined in
 * MD5.cpp where Context is complete, as unique_ptr needs to delete it.
 */
#pragma once

#include "crypto/Hash.h"

#include <memory>

namespace public_crypt {

// MD5 (RFC 1321); digest words little-endian.
class CMD5 : public CHash {
public:
    static const int MD5_DIGESTSIZE = 16;

    CMD5();
    CMD5(const CMD5& other);
    CMD5& operator=(const CMD5& other);
    ~CMD5() override;

    unsigned char GetDigestLen() override;
    void Init() override;
    void Update(const unsigned char* data, unsigned int length) override;
    void Final(const unsigned char* data, unsigned int length, unsigned char* output) override;
    void Final(unsigned char* output) override;

private:
    struct Context;
    // Never null once constructed: the copy constructor allocates its own Context.
    std::unique_ptr<Context> m_context;
};

}  // namespace public_crypt
