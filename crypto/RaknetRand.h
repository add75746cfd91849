#pragma once

#include "crypto/Rand.h"

#include <cstdint>

namespace public_crypt {

// Mersenne twister MT19937, seeded with an odd value (x | 1) through the
// 69069 multiplier. The constructor seeds it from the clock, so only 32768
// starting points exist.
class CRaknetRand : public CRand {
public:
    CRaknetRand();
    CRaknetRand(const CRaknetRand& other);
    CRaknetRand& operator=(const CRaknetRand& other);
    ~CRaknetRand() override;

    int Seed() override;
    int Seed(int seed) override;
    int RandomByte(char* buffer, int length, int mode, const char* charset) override;
    // Values from min(low, high) to max(low, high) - 1; equal bounds give low.
    int RandomInt(int low, int high) override;
    // The next output made non-negative.
    int RandomInt() override;
    double RandomDouble(double low, double high) override;
    // Next output times 2^-32 in single precision, so 1.0 can come out.
    double RandomDouble() override;

protected:
    void seedMT(std::uint32_t seed);
    std::uint32_t reloadMT();
    std::uint32_t randomMT();
    int randomMT(int low, int high);
    float frandomMT();
    void fillBufferMT(char* buffer, int length, int mode, const char* charset);
    char randomMTChar(const char* charset);

private:
    static const int STATE_WORDS = 624;

    std::uint32_t m_state[STATE_WORDS + 1];
    int m_next;
    std::int32_t m_left;
};

}  // namespace public_crypt
