#pragma once

namespace public_crypt {

// Message digest: Init, any number of Update calls, then Final.
// After Final the object needs Init before it digests a new message.
class CHash {
public:
    CHash();
    CHash(const CHash& other);
    CHash& operator=(const CHash& other);
    virtual ~CHash();

    virtual unsigned char GetDigestLen() = 0;
    virtual void Init() = 0;
    virtual void Update(const unsigned char* data, unsigned int length) = 0;
    // Update with the data, then Final with the output (no Init first).
    virtual void Final(const unsigned char* data, unsigned int length, unsigned char* output) = 0;
    // Writes GetDigestLen() bytes; a null output writes nothing but still finishes the message.
    virtual void Final(unsigned char* output) = 0;
};

}  // namespace public_crypt
