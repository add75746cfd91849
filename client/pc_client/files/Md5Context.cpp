/*
 * Computes MD5 incrementally. update counts the bits in a 64-bit pair, keeps a partial block in
 * m_buffer and passes each full 64-byte block to transform, which mixes it into the four chaining
 * words. finalize appends the padding and the bit count through update, writes the digest, then
 * restores the state, count and buffer so absorbing can go on. hexDigest runs finalize only when
 * update has run since the last digest, and formats the 16 bytes as hex.
 */
#include "files/Md5Context.h"

#include <cstring>

namespace {

constexpr uint32_t kInitialState[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

// Per-step constants: floor(abs(sin(i + 1)) * 2^32).
constexpr uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

constexpr unsigned kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// bits is always a kShift value between 4 and 23, so neither shift reaches 32.
uint32_t RotateLeft(uint32_t value, unsigned bits) { return (value << bits) | (value >> (32 - bits)); }

uint32_t ReadLittleEndian(const uint8_t* bytes) {
    return uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
}

void WriteLittleEndian(uint32_t value, uint8_t* bytes) {
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

CMd5Context::CMd5Context() : m_bitCount{0, 0}, m_buffer{}, m_digest{}, m_finished(false) {
    std::memcpy(m_state, kInitialState, sizeof m_state);
}

void CMd5Context::update(const void* data, unsigned length) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    m_finished = false;
    // The bytes already waiting in the buffer are the byte count mod 64; after 70 bytes (560
    // bits), waiting is 6.
    unsigned waiting = (m_bitCount[0] >> 3) & 0x3f;
    uint32_t addedBits = static_cast<uint32_t>(length) << 3;
    m_bitCount[0] += addedBits;
    // A carry goes into the high word when the low word wrapped; the high word also takes the top
    // three bits of length that the shift by 3 dropped.
    if (m_bitCount[0] < addedBits) ++m_bitCount[1];
    m_bitCount[1] += static_cast<uint32_t>(length) >> 29;

    unsigned room = 64 - waiting;
    if (length < room) {
        if (length) std::memcpy(m_buffer + waiting, bytes, length);
        return;
    }
    std::memcpy(m_buffer + waiting, bytes, room);
    transform(m_buffer);
    unsigned offset = room;
    // The remaining whole blocks are compressed straight from the caller's bytes and the tail,
    // under 64 bytes, waits in the buffer. Example: waiting 6 and length 200: 58 bytes fill the
    // buffer, two blocks follow from offset 58, and 14 bytes stay.
    for (; offset + 64 <= length; offset += 64) transform(bytes + offset);
    if (offset < length) std::memcpy(m_buffer, bytes + offset, length - offset);
}

void CMd5Context::finalize() {
    uint32_t savedState[4];
    uint32_t savedCount[2];
    uint8_t savedBuffer[64];
    std::memcpy(savedState, m_state, sizeof m_state);
    std::memcpy(savedCount, m_bitCount, sizeof m_bitCount);
    std::memcpy(savedBuffer, m_buffer, sizeof m_buffer);

    uint8_t countBytes[8];
    // The count is captured before padding, because the padding's own update calls advance it.
    WriteLittleEndian(m_bitCount[0], countBytes);
    WriteLittleEndian(m_bitCount[1], countBytes + 4);
    static const uint8_t kPadding[64] = {0x80};
    unsigned waiting = (m_bitCount[0] >> 3) & 0x3f;
    // Pads until 56 bytes wait, so the 8 count bytes complete a block; with waiting 60, 60 padding
    // bytes reach 120, that is 64 + 56.
    update(kPadding, waiting < 56 ? 56 - waiting : 120 - waiting);
    update(countBytes, sizeof countBytes);
    for (int i = 0; i < 4; ++i) WriteLittleEndian(m_state[i], m_digest + 4 * i);

    // The restore makes finalize repeatable and lets update continue as if no padding had been
    // added.
    std::memcpy(m_state, savedState, sizeof m_state);
    std::memcpy(m_bitCount, savedCount, sizeof m_bitCount);
    std::memcpy(m_buffer, savedBuffer, sizeof m_buffer);
}

void CMd5Context::transform(const uint8_t* block) {
    uint32_t words[16];
    for (int i = 0; i < 16; ++i) words[i] = ReadLittleEndian(block + 4 * i);

    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (unsigned step = 0; step < 64; ++step) {
        // Each of the four rounds runs 16 steps with its own mixing function and word order.
        unsigned round = step / 16;
        uint32_t mixed;
        unsigned wordIndex;
        switch (round) {
            case 0:
                mixed = (b & c) | (~b & d);
                wordIndex = step;
                break;
            case 1:
                mixed = (b & d) | (c & ~d);
                wordIndex = (5 * step + 1) % 16;
                break;
            case 2:
                mixed = b ^ c ^ d;
                wordIndex = (3 * step + 5) % 16;
                break;
            default:
                mixed = c ^ (b | ~d);
                wordIndex = (7 * step) % 16;
                break;
        }
        // After each step the four words shift one place, and the new value enters as b.
        uint32_t next = b + RotateLeft(a + mixed + kSine[step] + words[wordIndex], kShift[round][step % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

std::string CMd5Context::hexDigest() {
    // update clears m_finished, so repeated calls without new data return the stored digest.
    if (!m_finished) {
        finalize();
        m_finished = true;
    }
    return toHex(m_digest);
}

std::string CMd5Context::toHex(const uint8_t* digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text(32, '0');
    for (int i = 0; i < 16; ++i) {
        // High nibble first: the byte 0x3c becomes "3c".
        text[2 * i] = kDigits[digest[i] >> 4];
        text[2 * i + 1] = kDigits[digest[i] & 0x0f];
    }
    return text;
}
