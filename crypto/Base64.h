#pragma once

#include "crypto/BaseN.h"

namespace public_crypt {

// Base64 with the standard alphabet and "=" padding, written without line breaks.
class CBase64 : public CBaseN {
public:
    CBase64();
    CBase64(const CBase64& other);
    CBase64& operator=(const CBase64& other);
    ~CBase64() override;

    // Encoding counts the terminating zero byte that Encode writes.
    unsigned int GetNeedLen(unsigned int length, unsigned char encode) override;
    int Encode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
               unsigned int* outputLength) override;
    // Skips bytes outside the alphabet (blanks, line breaks); writes no zero byte.
    int Decode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
               unsigned int* outputLength) override;
};

}  // namespace public_crypt
