/*
 * Computes SHA-1 digests through the CHash interface, keeping all running state in a Context that
 * the object owns. Update adds the input's bit count to a 64-bit counter and passes the bytes to
 * FeedBlocks, with a callback that runs compress on each full 64-byte block. The count of bytes
 * buffered in the current block is not stored but is derived from the bit count. Final pads
 * through Update, writes the 20-byte big-endian digest, then wipes the context and marks it
 * finished, so Update ignores data until Init runs again.
 */
#include "crypto/SHA1.h"

#include "crypto/BlockFeed.h"

#include <cstdint>
#include <cstring>

namespace public_crypt {

struct CSHA1::Context {
    std::uint32_t state[5];
    std::uint32_t bitCount[2];  // high word first
    std::uint32_t work[16];
    unsigned char buffer[SHA1_DATASIZE];
    unsigned char finished;  // set by Final; Update ignores data until Init
};

// Out-of-class definitions of the in-class constants, needed wherever they are odr-used, such as
// when bound to a reference.
const int CSHA1::SHA1_DIGESTSIZE;
const int CSHA1::SHA1_DATASIZE;

namespace {

// n must be 1 to 31; 0 or 32 would shift a 32-bit word by 32.
inline std::uint32_t rotateLeft(std::uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void compress(std::uint32_t state[5], std::uint32_t w[16], const unsigned char* block) {
    for (int i = 0; i < 16; ++i) {
        w[i] = (static_cast<std::uint32_t>(block[4 * i]) << 24) | (static_cast<std::uint32_t>(block[4 * i + 1]) << 16) |
               (static_cast<std::uint32_t>(block[4 * i + 2]) << 8) | static_cast<std::uint32_t>(block[4 * i + 3]);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    // The lambda captures a to e by reference, so each call moves the working variables on; f is
    // computed from the old b, c, d before the body changes them.
    auto round = [&](int i, std::uint32_t f, std::uint32_t k) {
        if (i >= 16) {
            // The new word overwrites word i-16 in the 16-word ring; the other indices are words
            // i-3, i-8 and i-14, so round 16 reads w[13], w[8], w[2] and w[0].
            w[i & 15] = rotateLeft(w[(i + 13) & 15] ^ w[(i + 8) & 15] ^ w[(i + 2) & 15] ^ w[i & 15], 1);
        }
        const std::uint32_t t = rotateLeft(a, 5) + f + e + k + w[i & 15];
        e = d;
        d = c;
        c = rotateLeft(b, 30);
        b = a;
        a = t;
    };
    // d ^ (b & (c ^ d)) takes each bit from c where b is 1 and from d where it is 0.
    for (int i = 0; i < 20; ++i) round(i, d ^ (b & (c ^ d)), 0x5a827999);
    for (int i = 20; i < 40; ++i) round(i, b ^ c ^ d, 0x6ed9eba1);
    for (int i = 40; i < 60; ++i) round(i, (b & c) | (d & (b | c)), 0x8f1bbcdc);
    for (int i = 60; i < 80; ++i) round(i, b ^ c ^ d, 0xca62c1d6);
    // Adding the round result to the input state keeps the compression from being invertible.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

}  // namespace

CSHA1::CSHA1() : m_context(new Context) { Init(); }

// Deep-copies the Context, so the copy and the original then hash independently.
CSHA1::CSHA1(const CSHA1& other) : CHash(other), m_context(new Context(*other.m_context)) {}

CSHA1& CSHA1::operator=(const CSHA1& other) {
    *m_context = *other.m_context;
    return *this;
}

// Defined here because unique_ptr needs the complete Context type to delete it.
CSHA1::~CSHA1() = default;

unsigned char CSHA1::GetDigestLen() { return SHA1_DIGESTSIZE; }

void CSHA1::Init() {
    std::memset(m_context.get(), 0, sizeof(Context));
    m_context->state[0] = 0x67452301;
    m_context->state[1] = 0xefcdab89;
    m_context->state[2] = 0x98badcfe;
    m_context->state[3] = 0x10325476;
    m_context->state[4] = 0xc3d2e1f0;
}

void CSHA1::Update(const unsigned char* data, unsigned int length) {
    Context& ctx = *m_context;
    if (data == nullptr || length == 0 || ctx.finished) return;
    // Bytes already in the buffer, taken before this length is added: after 70 bytes the count is
    // 560 bits, and (560 >> 3) & 0x3F is 6.
    const unsigned int used = (ctx.bitCount[1] >> 3) & 0x3F;
    // The 64-bit sum carries into the high word, which a 32-bit add would drop.
    const std::uint64_t bits = ((static_cast<std::uint64_t>(ctx.bitCount[0]) << 32) | ctx.bitCount[1]) +
                               (static_cast<std::uint64_t>(length) << 3);
    ctx.bitCount[0] = static_cast<std::uint32_t>(bits >> 32);
    ctx.bitCount[1] = static_cast<std::uint32_t>(bits);

    FeedBlocks(ctx.buffer, used, data, length,
               [&ctx](const unsigned char* block) { compress(ctx.state, ctx.work, block); });
}

void CSHA1::Final(const unsigned char* data, unsigned int length, unsigned char* output) {
    Update(data, length);
    Final(output);
}

void CSHA1::Final(unsigned char* output) {
    Context& ctx = *m_context;
    // The length is captured before padding, because the Update calls below also raise the bit
    // count.
    unsigned char lengthBytes[8];
    for (int i = 0; i < 4; ++i) {
        lengthBytes[i] = static_cast<unsigned char>(ctx.bitCount[0] >> (24 - 8 * i));
        lengthBytes[4 + i] = static_cast<unsigned char>(ctx.bitCount[1] >> (24 - 8 * i));
    }
    static const unsigned char padding[64] = {0x80};
    const unsigned int used = (ctx.bitCount[1] >> 3) & 0x3F;
    // Pads so that the buffer reaches 56 bytes mod 64, leaving room for the 8 length bytes: 60
    // used gives 60 pad bytes, 56 used gives 64, and 0 used gives 56.
    Update(padding, used < 56 ? 56 - used : 120 - used);
    Update(lengthBytes, 8);
    if (output != nullptr) {
        for (int i = 0; i < SHA1_DIGESTSIZE; ++i)
            output[i] = static_cast<unsigned char>(ctx.state[i / 4] >> (24 - 8 * (i % 4)));
    }
    std::memset(m_context.get(), 0, sizeof(Context));
    // Set after the memset, which would otherwise clear it.
    ctx.finished = 1;
}

}  // namespace public_crypt
