#pragma once

#include "crypto/BaseN.h"

namespace public_crypt {

// Two hexadecimal digits per byte, high half first; upper case until told otherwise.
class CHex : public CBaseN {
public:
    CHex();
    CHex(const CHex& other);
    CHex& operator=(const CHex& other);
    ~CHex() override;

    unsigned int GetNeedLen(unsigned int length, unsigned char encode) override;
    int Encode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
               unsigned int* outputLength) override;
    int Decode(const unsigned char* input, unsigned int inputLength, unsigned char* output,
               unsigned int* outputLength) override;

    // Non-zero selects "0123456789ABCDEF", zero "0123456789abcdef" for later encodes.
    void SetUpperCase(unsigned char upperCase);

private:
    const char* m_digits;
};

}  // namespace public_crypt
