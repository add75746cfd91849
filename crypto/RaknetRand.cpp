/*
 * Implements CRaknetRand's Mersenne twister. Seeding fills the 624-word state by repeated
 * multiplication; randomMT hands out tempered words one by one and calls reloadMT to regenerate
 * the whole state once m_left drops below zero. Each Random method draws through randomMT and
 * scales its 32-bit output to a range, a float, raw bytes or characters, with fillBufferMT
 * settling the byte mode before filling.
 */
#include "crypto/RaknetRand.h"

#include "crypto/CRTRand.h"

#include <cstring>
#include <ctime>

namespace public_crypt {
namespace {

constexpr int kShiftDistance = 397;
constexpr std::uint32_t kTwistMatrix = 0x9908B0DFu;

inline std::uint32_t mixBits(std::uint32_t upper, std::uint32_t lower) {
    return (upper & 0x80000000u) | (lower & 0x7FFFFFFFu);
}

inline std::uint32_t twist(std::uint32_t upper, std::uint32_t lower, std::uint32_t shifted) {
    const std::uint32_t y = mixBits(upper, lower);
    // The xor with kTwistMatrix depends only on the low bit of the successor word, the bit that y
    // >> 1 drops.
    return shifted ^ (y >> 1) ^ ((lower & 1u) ? kTwistMatrix : 0u);
}

inline std::uint32_t temper(std::uint32_t y) {
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    return y ^ (y >> 18);
}

// The C runtime's srand/rand pair, drawn once to seed from the clock.
int clockSeedValue() {
    // At time 0 the state becomes 2531011, and bits 16 to 30 of that give 38.
    std::uint32_t state = static_cast<std::uint32_t>(std::time(nullptr));
    state = state * 214013u + 2531011u;
    return static_cast<int>((state >> 16) & 0x7FFF);
}

}  // namespace

// The qualified Seed call binds to this class's Seed without virtual dispatch and replaces the
// placeholder m_left of -1 with 0.
CRaknetRand::CRaknetRand() : m_state{}, m_next(0), m_left(-1) { CRaknetRand::Seed(); }

CRaknetRand::CRaknetRand(const CRaknetRand& other) = default;
CRaknetRand& CRaknetRand::operator=(const CRaknetRand& other) = default;
CRaknetRand::~CRaknetRand() = default;

int CRaknetRand::Seed() { return Seed(clockSeedValue()); }

int CRaknetRand::Seed(int seed) {
    seedMT(static_cast<std::uint32_t>(seed));
    return 1;
}

void CRaknetRand::seedMT(std::uint32_t seed) {
    // Forcing the seed odd keeps every product with 69069 odd, so no state word is zero; seeds 4
    // and 5 give the same sequence.
    std::uint32_t x = seed | 1u;
    m_state[0] = x;
    for (int i = 1; i < STATE_WORDS; ++i) {
        x *= 69069u;
        m_state[i] = x;
    }
    m_next = 0;
    // With m_left at 0, the first randomMT call reloads the state before any word is returned.
    m_left = 0;
}

std::uint32_t CRaknetRand::reloadMT() {
    std::uint32_t* s = m_state;
    int i = 0;
    // Three passes avoid a modulo: the first takes the third word from further ahead, the second
    // wraps back to words already rewritten in this pass, and the last word pairs with s[0].
    for (; i < STATE_WORDS - kShiftDistance; ++i) s[i] = twist(s[i], s[i + 1], s[i + kShiftDistance]);
    for (; i < STATE_WORDS - 1; ++i) s[i] = twist(s[i], s[i + 1], s[i + kShiftDistance - STATE_WORDS]);
    s[STATE_WORDS - 1] = twist(s[STATE_WORDS - 1], s[0], s[kShiftDistance - 1]);

    m_left = STATE_WORDS - 1;
    m_next = 1;
    return temper(s[0]);
}

std::uint32_t CRaknetRand::randomMT() {
    if (--m_left < 0) return reloadMT();
    return temper(m_state[m_next++]);
}

int CRaknetRand::randomMT(int low, int high) {
    if (low == high) return low;
    const int lower = low < high ? low : high;
    const int upper = low < high ? high : low;
    // Subtracting as unsigned keeps the span right even when upper - lower would overflow int, for
    // example -2000000000 to 2000000000.
    const std::uint32_t span = static_cast<std::uint32_t>(upper) - static_cast<std::uint32_t>(lower);
    return static_cast<int>(static_cast<std::uint32_t>(lower) + randomMT() % span);
}

float CRaknetRand::frandomMT() { return static_cast<float>(randomMT() * (1.0 / 4294967296.0)); }

char CRaknetRand::randomMTChar(const char* charset) {
    const int charsetLength = charset != nullptr ? static_cast<int>(std::strlen(charset)) : 0;
    auto fromSet = [&] { return charset[charsetLength == 1 ? 0 : randomMT(0, charsetLength - 1)]; };
    int c = randomMT(48, 122);
    // Codes 58 to 64 and 91 to 96 fall between digits, capitals and lower case; they become set
    // characters when a set is given, otherwise a digit or a lower-case letter.
    if (c >= 58 && c <= 64) c = charsetLength != 0 ? fromSet() : randomMT(48, 57);
    if (c >= 91 && c <= 96) c = charsetLength != 0 ? fromSet() : randomMT(97, 122);
    return static_cast<char>(c);
}

void CRaknetRand::fillBufferMT(char* buffer, int length, int mode, const char* charset) {
    if (buffer == nullptr || length <= 0) return;
    // Out-of-range modes are remapped here, so only modes 0 to 3 reach the switch.
    if (mode < RAW || mode > CHARSET) mode = charset != nullptr ? CHARSET : ALNUM;
    if (mode == CHARSET && (charset == nullptr || charset[0] == '\0')) mode = ALNUM;

    switch (mode) {
        case RAW: {
            int i = 0;
            // Each 32-bit draw gives four bytes, lowest first; for length 6 the first draw fills
            // bytes 0 to 3 and a second draw gives its two low bytes to bytes 4 and 5.
            for (; length - i >= 4; i += 4) {
                const std::uint32_t y = randomMT();
                for (int b = 0; b < 4; ++b) buffer[i + b] = static_cast<char>(y >> (8 * b));
            }
            if (i < length) {
                const std::uint32_t y = randomMT();
                for (int b = 0; i < length; ++i, ++b) buffer[i] = static_cast<char>(y >> (8 * b));
            }
            break;
        }
        case PRINTABLE:
            for (int i = 0; i < length; ++i) buffer[i] = static_cast<char>(randomMT(32, 126));
            break;
        case ALNUM:
            for (int i = 0; i < length; ++i) buffer[i] = randomMTChar(nullptr);
            break;
        default:
            for (int i = 0; i < length; ++i) buffer[i] = randomMTChar(charset);
            break;
    }
}

int CRaknetRand::RandomByte(char* buffer, int length, int mode, const char* charset) {
    if (buffer == nullptr || length <= 0) return 0;
    fillBufferMT(buffer, length, mode, charset);
    return length;
}

int CRaknetRand::RandomInt() {
    const std::int32_t y = static_cast<std::int32_t>(randomMT());
    return y < 0 && y != INT32_MIN ? -y : y;
}

int CRaknetRand::RandomInt(int low, int high) { return randomMT(low, high); }

double CRaknetRand::RandomDouble() { return frandomMT(); }

double CRaknetRand::RandomDouble(double low, double high) {
    const double lower = low < high ? low : high;
    const double upper = low < high ? high : low;
    return frandomMT() * (upper - lower) + lower;
}

}  // namespace public_crypt
