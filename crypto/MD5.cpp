/*
 * Computes MD5 digests incrementally. Update adds the new bits to the 64-bit count in the Context
 * and passes the bytes to FeedBlocks with the number already buffered and compress as the block
 * callback. Final feeds the 0x80 padding and the saved bit count through Update, reads the digest
 * out of the four state words and wipes the Context. Each CMD5 owns its Context through a
 * unique_ptr, which copying duplicates rather than shares.
 */
#include "crypto/MD5.h"

#include "crypto/BlockFeed.h"

#include <cstdint>
#include <cstring>

namespace public_crypt {

// Running state for one message: four chaining words, the length in bits split over two 32-bit
// words, and a 64-byte block buffer whose fill level is the byte count modulo 64.
struct CMD5::Context {
    std::uint32_t state[4];
    std::uint32_t bitCount[2];  // low word first
    unsigned char buffer[64];
};

// Definition for the in-class constant, needed if it is ever bound to a reference or has its
// address taken.
const int CMD5::MD5_DIGESTSIZE;

namespace {

// One additive constant per step: kSines[i] is used by step i of the 64 in compress.
constexpr std::uint32_t kSines[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// n must be 1 to 31; compress only passes 4 to 23, so the right shift never reaches 32.
inline std::uint32_t rotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// F takes c's bit where b has a 1 and d's where it has a 0; G makes the same choice between b and
// c keyed by d; H is parity.
inline std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return d ^ (b & (c ^ d)); }
inline std::uint32_t G(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (d & (b ^ c)); }
inline std::uint32_t H(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; }
inline std::uint32_t I(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (b | ~d); }

template <std::uint32_t (*Round)(std::uint32_t, std::uint32_t, std::uint32_t)>
inline void step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t input, int shift) {
    // The caller's input already includes the step constant; the sum is rotated, then b is added.
    a = b + rotateLeft(a + Round(b, c, d) + input, shift);
}

void compress(std::uint32_t state[4], const unsigned char block[64]) {
    std::uint32_t x[16];
    // Message words are read little-endian, so bytes 01 02 03 04 become 0x04030201.
    for (int i = 0; i < 16; ++i) {
        x[i] = static_cast<std::uint32_t>(block[4 * i]) | (static_cast<std::uint32_t>(block[4 * i + 1]) << 8) |
               (static_cast<std::uint32_t>(block[4 * i + 2]) << 16) |
               (static_cast<std::uint32_t>(block[4 * i + 3]) << 24);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    // The working words are passed in rotating order (a,b,c,d then d,a,b,c then c,d,a,b then
    // b,c,d,a), so nothing is moved between steps; message words are visited as i, then (1 + 5i)
    // mod 16, then (5 + 3i) mod 16, then 7i mod 16 across the four rounds.
    step<F>(a, b, c, d, x[0] + kSines[0], 7);
    step<F>(d, a, b, c, x[1] + kSines[1], 12);
    step<F>(c, d, a, b, x[2] + kSines[2], 17);
    step<F>(b, c, d, a, x[3] + kSines[3], 22);
    step<F>(a, b, c, d, x[4] + kSines[4], 7);
    step<F>(d, a, b, c, x[5] + kSines[5], 12);
    step<F>(c, d, a, b, x[6] + kSines[6], 17);
    step<F>(b, c, d, a, x[7] + kSines[7], 22);
    step<F>(a, b, c, d, x[8] + kSines[8], 7);
    step<F>(d, a, b, c, x[9] + kSines[9], 12);
    step<F>(c, d, a, b, x[10] + kSines[10], 17);
    step<F>(b, c, d, a, x[11] + kSines[11], 22);
    step<F>(a, b, c, d, x[12] + kSines[12], 7);
    step<F>(d, a, b, c, x[13] + kSines[13], 12);
    step<F>(c, d, a, b, x[14] + kSines[14], 17);
    step<F>(b, c, d, a, x[15] + kSines[15], 22);
    step<G>(a, b, c, d, x[1] + kSines[16], 5);
    step<G>(d, a, b, c, x[6] + kSines[17], 9);
    step<G>(c, d, a, b, x[11] + kSines[18], 14);
    step<G>(b, c, d, a, x[0] + kSines[19], 20);
    step<G>(a, b, c, d, x[5] + kSines[20], 5);
    step<G>(d, a, b, c, x[10] + kSines[21], 9);
    step<G>(c, d, a, b, x[15] + kSines[22], 14);
    step<G>(b, c, d, a, x[4] + kSines[23], 20);
    step<G>(a, b, c, d, x[9] + kSines[24], 5);
    step<G>(d, a, b, c, x[14] + kSines[25], 9);
    step<G>(c, d, a, b, x[3] + kSines[26], 14);
    step<G>(b, c, d, a, x[8] + kSines[27], 20);
    step<G>(a, b, c, d, x[13] + kSines[28], 5);
    step<G>(d, a, b, c, x[2] + kSines[29], 9);
    step<G>(c, d, a, b, x[7] + kSines[30], 14);
    step<G>(b, c, d, a, x[12] + kSines[31], 20);
    step<H>(a, b, c, d, x[5] + kSines[32], 4);
    step<H>(d, a, b, c, x[8] + kSines[33], 11);
    step<H>(c, d, a, b, x[11] + kSines[34], 16);
    step<H>(b, c, d, a, x[14] + kSines[35], 23);
    step<H>(a, b, c, d, x[1] + kSines[36], 4);
    step<H>(d, a, b, c, x[4] + kSines[37], 11);
    step<H>(c, d, a, b, x[7] + kSines[38], 16);
    step<H>(b, c, d, a, x[10] + kSines[39], 23);
    step<H>(a, b, c, d, x[13] + kSines[40], 4);
    step<H>(d, a, b, c, x[0] + kSines[41], 11);
    step<H>(c, d, a, b, x[3] + kSines[42], 16);
    step<H>(b, c, d, a, x[6] + kSines[43], 23);
    step<H>(a, b, c, d, x[9] + kSines[44], 4);
    step<H>(d, a, b, c, x[12] + kSines[45], 11);
    step<H>(c, d, a, b, x[15] + kSines[46], 16);
    step<H>(b, c, d, a, x[2] + kSines[47], 23);
    step<I>(a, b, c, d, x[0] + kSines[48], 6);
    step<I>(d, a, b, c, x[7] + kSines[49], 10);
    step<I>(c, d, a, b, x[14] + kSines[50], 15);
    step<I>(b, c, d, a, x[5] + kSines[51], 21);
    step<I>(a, b, c, d, x[12] + kSines[52], 6);
    step<I>(d, a, b, c, x[3] + kSines[53], 10);
    step<I>(c, d, a, b, x[10] + kSines[54], 15);
    step<I>(b, c, d, a, x[1] + kSines[55], 21);
    step<I>(a, b, c, d, x[8] + kSines[56], 6);
    step<I>(d, a, b, c, x[15] + kSines[57], 10);
    step<I>(c, d, a, b, x[6] + kSines[58], 15);
    step<I>(b, c, d, a, x[13] + kSines[59], 21);
    step<I>(a, b, c, d, x[4] + kSines[60], 6);
    step<I>(d, a, b, c, x[11] + kSines[61], 10);
    step<I>(c, d, a, b, x[2] + kSines[62], 15);
    step<I>(b, c, d, a, x[9] + kSines[63], 21);
    // Adding the working words back into the incoming state ties each block's result to all
    // earlier blocks.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

CMD5::CMD5() : m_context(new Context) { Init(); }

// Allocates a separate Context holding a copy of the other's, so the two objects then digest
// independently.
CMD5::CMD5(const CMD5& other) : CHash(other), m_context(new Context(*other.m_context)) {}

CMD5& CMD5::operator=(const CMD5& other) {
    *m_context = *other.m_context;
    return *this;
}

CMD5::~CMD5() = default;

unsigned char CMD5::GetDigestLen() { return MD5_DIGESTSIZE; }

void CMD5::Init() {
    // Zeroes the bit count and buffer too, so Update treats the next byte as the start of a fresh
    // message.
    std::memset(m_context.get(), 0, sizeof(Context));
    m_context->state[0] = 0x67452301;
    m_context->state[1] = 0xefcdab89;
    m_context->state[2] = 0x98badcfe;
    m_context->state[3] = 0x10325476;
}

void CMD5::Update(const unsigned char* data, unsigned int length) {
    if (data == nullptr || length == 0) return;
    Context& ctx = *m_context;
    // Bytes already buffered, read before the count is raised: after 70 bytes the count is 560
    // bits, 560 >> 3 = 70, and 70 & 63 = 6.
    const unsigned int used = (ctx.bitCount[0] >> 3) & 0x3F;
    // Joining the two count words into one 64-bit value keeps the carry out of the low word; the
    // total wraps modulo 2^64 bits.
    const std::uint64_t bits = ((static_cast<std::uint64_t>(ctx.bitCount[1]) << 32) | ctx.bitCount[0]) +
                               (static_cast<std::uint64_t>(length) << 3);
    ctx.bitCount[0] = static_cast<std::uint32_t>(bits);
    ctx.bitCount[1] = static_cast<std::uint32_t>(bits >> 32);

    FeedBlocks(ctx.buffer, used, data, length, [&ctx](const unsigned char* block) { compress(ctx.state, block); });
}

void CMD5::Final(const unsigned char* data, unsigned int length, unsigned char* output) {
    Update(data, length);
    Final(output);
}

void CMD5::Final(unsigned char* output) {
    Context& ctx = *m_context;
    // The length is captured before padding because the padding Update below also raises the
    // count.
    unsigned char lengthBytes[8];
    for (int i = 0; i < 4; ++i) {
        lengthBytes[i] = static_cast<unsigned char>(ctx.bitCount[0] >> (8 * i));
        lengthBytes[4 + i] = static_cast<unsigned char>(ctx.bitCount[1] >> (8 * i));
    }
    static const unsigned char padding[64] = {0x80};
    const unsigned int used = (ctx.bitCount[0] >> 3) & 0x3F;
    // Pads to 56 bytes past a block boundary so the 8 length bytes close a block: with 10 bytes
    // buffered, 46 padding bytes make 56; with 60 buffered, 60 make 120, and the length ends a
    // second block.
    Update(padding, used < 56 ? 56 - used : 120 - used);
    Update(lengthBytes, 8);
    if (output != nullptr) {
        // Byte i is byte i % 4 of state word i / 4, little-endian within each word.
        for (int i = 0; i < 16; ++i) output[i] = static_cast<unsigned char>(ctx.state[i / 4] >> (8 * (i % 4)));
    }
    // Wiping clears the chaining words and any buffered message bytes from the Context.
    std::memset(m_context.get(), 0, sizeof(Context));
}

}  // namespace public_crypt
