/*
 * Generates random numbers with a linear congruential generator that uses the C runtime's
 * constants. The state is kept per thread in sm_state, so every CCRTRand on one thread shares and
 * advances one sequence. Each draw yields 15 bits (0..32767), which the integer, real, chance and
 * character helpers then scale. Constructing an object reseeds that state from the clock, so
 * objects made in the same second on one thread restart the same sequence.
 */
#include "crypto/CRTRand.h"

#include <cstring>
#include <ctime>

namespace public_crypt {

// The C runtime starts every thread's generator at 1.
thread_local std::uint32_t CCRTRand::sm_state = 1;

void CCRTRand::seedRuntime(unsigned int seed) { sm_state = seed; }

int CCRTRand::nextRuntimeValue() {
    // The state wraps modulo 2^32, and bits 16..30 are returned. Starting from state 1, the new
    // state is 2745024, giving 41.
    sm_state = sm_state * 214013u + 2531011u;
    return static_cast<int>((sm_state >> 16) & 0x7FFF);
}

CCRTRand::CCRTRand() { CCRTRand::Seed(); }

CCRTRand::CCRTRand(const CCRTRand& other) = default;
CCRTRand& CCRTRand::operator=(const CCRTRand& other) = default;
CCRTRand::~CCRTRand() = default;

int CCRTRand::Seed() {
    seedRuntime(static_cast<unsigned int>(std::time(nullptr)));
    // Draws one value from the clock-seeded state and reseeds with it. A drawn 0 sends randomize
    // back to the clock.
    return Seed(nextRuntimeValue());
}

int CCRTRand::Seed(int seed) {
    randomize(seed);
    // Always reports success.
    return 1;
}

void CCRTRand::randomize(int seed) {
    seedRuntime(seed == 0 ? static_cast<unsigned int>(std::time(nullptr)) : static_cast<unsigned int>(seed));
}

int CCRTRand::randomInteger() { return nextRuntimeValue(); }

int CCRTRand::randomInteger(int low, int high) {
    const double low64 = low < high ? low : high;
    const double high64 = low < high ? high : low;
    const double fraction = nextRuntimeValue() / 32768.0;
    // The fraction lies in [0,1), so the result covers [low, high] inclusive, with the bounds
    // swapped if reversed. For 32 and 126 the scaled part runs 0..94, giving 32..126.
    return static_cast<int>(low64 + static_cast<long long>(fraction * (high64 - low64 + 1)));
}

double CCRTRand::randomReal() { return nextRuntimeValue() / 32768.0; }

double CCRTRand::randomReal(double low, double high) {
    const double lower = low < high ? low : high;
    const double upper = low < high ? high : low;
    // The result lies in [lower, upper); the upper bound itself is never reached.
    return lower + nextRuntimeValue() / 32768.0 * (upper - lower);
}

// A probability of 1 or more is always true; 0 or less is never true.
bool CCRTRand::randomChance(double probability) { return probability > nextRuntimeValue() / 32768.0; }

int CCRTRand::RandomInt() {
    const int r = nextRuntimeValue();
    // Draws up to 0x3FFF come back unchanged; larger draws have their bits repeated in the upper
    // half, so 0x4000 gives 0x40004000.
    return r <= 0x3FFF ? r : r | (r << 16);
}

int CCRTRand::RandomInt(int low, int high) {
    // Returns before the modulo below, which would otherwise divide by zero.
    if (low == high) return low;
    // In 64 bits: the span of two ints does not fit in one. The remainder takes
    // the sign of the (non-negative) dividend.
    const long long span = static_cast<long long>(high) - low;
    const long long value = low + RandomInt() % span;
    return static_cast<int>(static_cast<std::uint32_t>(value));
}

double CCRTRand::RandomDouble() { return randomReal(); }

double CCRTRand::RandomDouble(double low, double high) { return randomReal(low, high); }

char CCRTRand::randomChar(int mode, const char* charset, int charsetLength) {
    switch (mode) {
        case RAW:
            return static_cast<char>(nextRuntimeValue() & 0xFF);
        case PRINTABLE:
            return static_cast<char>(randomInteger(32, 126));
        default:
            break;
    }
    // Draws in '0'..'z' and remaps the two punctuation ranges to a digit or a lowercase letter. In
    // CHARSET mode they are remapped to a charset character instead.
    int c = randomInteger(48, 122);
    if (c >= 58 && c <= 64) c = mode == CHARSET ? charset[randomInteger(0, charsetLength - 1)] : randomInteger(48, 57);
    if (c >= 91 && c <= 96) c = mode == CHARSET ? charset[randomInteger(0, charsetLength - 1)] : randomInteger(97, 122);
    return static_cast<char>(c);
}

int CCRTRand::RandomByte(char* buffer, int length, int mode, const char* charset) {
    // Returns 0 for a null buffer or a non-positive length, and otherwise returns length.
    if (buffer == nullptr || length <= 0) return 0;
    const int charsetLength = charset != nullptr ? static_cast<int>(std::strlen(charset)) : 0;
    // An out-of-range mode becomes CHARSET. An empty or null charset then falls back to ALNUM, so
    // the charset is never indexed with length 0.
    if (mode < RAW || mode > CHARSET) mode = CHARSET;
    if (mode == CHARSET && charsetLength == 0) mode = ALNUM;
    for (int i = 0; i < length; ++i) buffer[i] = randomChar(mode, charset, charsetLength);
    return length;
}

}  // namespace public_crypt
