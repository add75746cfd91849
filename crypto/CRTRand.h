#pragma once

#include "crypto/Rand.h"

#include <cstdint>

namespace public_crypt {

// The C runtime's 15-bit linear congruential generator (x = 214013 x + 2531011,
// bits 16 to 30), reproduced here so the sequence is the same on every platform.
// Like the C runtime's, its state belongs to the calling thread.
class CCRTRand : public CRand {
public:
    CCRTRand();
    CCRTRand(const CCRTRand& other);
    CCRTRand& operator=(const CCRTRand& other);
    ~CCRTRand() override;

    int Seed() override;
    // 0 seeds with the current time.
    int Seed(int seed) override;
    int RandomByte(char* buffer, int length, int mode, const char* charset) override;
    int RandomInt(int low, int high) override;
    int RandomInt() override;
    double RandomDouble(double low, double high) override;
    double RandomDouble() override;

protected:
    void randomize(int seed);
    int randomInteger();
    // low + integer part of (r / 32768 * (high - low + 1)), bounds in either order.
    int randomInteger(int low, int high);
    double randomReal();
    double randomReal(double low, double high);
    bool randomChance(double probability);

private:
    static thread_local std::uint32_t sm_state;

    // The C runtime pair srand and rand (0 to 32767), for the calling thread.
    static void seedRuntime(unsigned int seed);
    static int nextRuntimeValue();

    char randomChar(int mode, const char* charset, int charsetLength);
};

}  // namespace public_crypt
