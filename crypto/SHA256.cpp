/*
 * Computes SHA-256 digests on the CHash interface with the same Context, FeedBlocks and padding
 * scheme as SHA-1. Here the buffer fill is stored in ctx.used, which is updated from FeedBlocks'
 * return value. The 64 rounds are unrolled at compile time through an integer_sequence, and each
 * round reaches the eight working variables by rotating indices instead of moving values. Final
 * neither wipes nor locks the context, so Init must run before the object hashes new data.
 */
#include "crypto/SHA256.h"

#include "crypto/BlockFeed.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace public_crypt {

struct CSHA256::Context {
    std::uint32_t bitCount[2];  // high word first
    std::uint32_t state[8];
    unsigned int used;
    unsigned char buffer[64];
};

const int CSHA256::HASH_DIGEST_LEN;
const int CSHA256::SHA256_HASH_WORDS;

namespace {

constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// n is 1 to 31 at every call; 0 would shift by 32.
inline std::uint32_t rotateRight(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

inline std::uint32_t loadBigEndian(const unsigned char* bytes) {
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

// Round i with the working variables in v[8]: a is v[-i mod 8], b the next,
// and so on, so the rotation of the eight variables costs no moves once the
// rounds are unrolled. The message schedule runs in a 16-word window.
template <int i>
inline void round(std::uint32_t (&v)[8], std::uint32_t (&w)[16]) {
    // Round 0 has a = v[0] and h = v[7]; it writes the new a into v[7], and round 1 reads a from
    // v[(8-1)%8] = v[7]. In the same way, round 0 writes the new e into v[3], which round 1 reads
    // as e.
    std::uint32_t& a = v[(8 - i % 8) % 8];
    std::uint32_t& b = v[(9 - i % 8) % 8];
    std::uint32_t& c = v[(10 - i % 8) % 8];
    std::uint32_t& d = v[(11 - i % 8) % 8];
    std::uint32_t& e = v[(12 - i % 8) % 8];
    std::uint32_t& f = v[(13 - i % 8) % 8];
    std::uint32_t& g = v[(14 - i % 8) % 8];
    std::uint32_t& h = v[(15 - i % 8) % 8];
    // if constexpr leaves the schedule code out of the first 16 rounds entirely.
    if constexpr (i >= 16) {
        // (i+1)%16 holds word i-15, (i+14)%16 word i-2 and (i+9)%16 word i-7; w[i%16] still holds
        // word i-16. Round 16 thus computes w[0] += σ1(w[14]) + w[9] + σ0(w[1]).
        const std::uint32_t w15 = w[(i + 1) % 16];
        const std::uint32_t w2 = w[(i + 14) % 16];
        w[i % 16] += (rotateRight(w2, 17) ^ rotateRight(w2, 19) ^ (w2 >> 10)) + w[(i + 9) % 16] +
                     (rotateRight(w15, 7) ^ rotateRight(w15, 18) ^ (w15 >> 3));
    }
    // g ^ (e & (f ^ g)) takes f where e has a 1 bit and g elsewhere.
    const std::uint32_t t1 = h + (rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25)) + (g ^ (e & (f ^ g))) +
                             kRoundConstants[i] + w[i % 16];
    const std::uint32_t t2 = (rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22)) + ((a & b) | (c & (a | b)));
    d += t1;
    h = t1 + t2;
}

// The comma fold runs round<0> to round<63> strictly left to right, which the shared v and w
// require.
template <int... i>
inline void allRounds(std::uint32_t (&v)[8], std::uint32_t (&w)[16], std::integer_sequence<int, i...>) {
    (round<i>(v, w), ...);
}

void compress(std::uint32_t state[8], const unsigned char* block) {
    std::uint32_t w[16];
    for (int i = 0; i < 16; ++i) w[i] = loadBigEndian(block + 4 * i);
    std::uint32_t v[8];
    for (int i = 0; i < 8; ++i) v[i] = state[i];
    allRounds(v, w, std::make_integer_sequence<int, 64>());
    // Adds the rounds' result to the input state, as the algorithm requires.
    for (int i = 0; i < 8; ++i) state[i] += v[i];
}

}  // namespace

CSHA256::CSHA256() : m_context(new Context) { Init(); }

// Deep-copies the Context, including the partial block and the bit count.
CSHA256::CSHA256(const CSHA256& other) : CHash(other), m_context(new Context(*other.m_context)) {}

CSHA256& CSHA256::operator=(const CSHA256& other) {
    *m_context = *other.m_context;
    return *this;
}

// Out of line so that Context is complete where unique_ptr deletes it.
CSHA256::~CSHA256() = default;

unsigned char CSHA256::GetDigestLen() { return HASH_DIGEST_LEN; }

void CSHA256::Init() {
    static const std::uint32_t initial[8] = {
        0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19,
    };
    // Zeroes the bit count, the buffer fill and the buffer before the initial state is copied in.
    std::memset(m_context.get(), 0, sizeof(Context));
    std::memcpy(m_context->state, initial, sizeof(initial));
}

void CSHA256::Update(const unsigned char* data, unsigned int length) {
    // Null or empty input returns before the count changes.
    if (data == nullptr || length == 0) return;
    Context& ctx = *m_context;
    const std::uint64_t bits = ((static_cast<std::uint64_t>(ctx.bitCount[0]) << 32) | ctx.bitCount[1]) +
                               (static_cast<std::uint64_t>(length) << 3);
    ctx.bitCount[0] = static_cast<std::uint32_t>(bits >> 32);
    ctx.bitCount[1] = static_cast<std::uint32_t>(bits);

    // FeedBlocks returns the new fill, which the next Update and Final rely on.
    ctx.used = FeedBlocks(ctx.buffer, ctx.used, data, length,
                          [&ctx](const unsigned char* block) { compress(ctx.state, block); });
}

void CSHA256::Final(const unsigned char* data, unsigned int length, unsigned char* output) {
    Update(data, length);
    Final(output);
}

void CSHA256::Final(unsigned char* output) {
    Context& ctx = *m_context;
    unsigned char lengthBytes[8];
    for (int i = 0; i < 4; ++i) {
        lengthBytes[i] = static_cast<unsigned char>(ctx.bitCount[0] >> (24 - 8 * i));
        lengthBytes[4 + i] = static_cast<unsigned char>(ctx.bitCount[1] >> (24 - 8 * i));
    }
    static const unsigned char padding[64] = {0x80};
    // Pad length as in SHA-1: with used at 60, 60 pad bytes take the fill to 56 mod 64, and the 8
    // length bytes then end exactly on a block.
    Update(padding, ctx.used < 56 ? 56 - ctx.used : 120 - ctx.used);
    Update(lengthBytes, 8);
    // The state is final even when output is null, so the digest cannot be read later.
    if (output != nullptr) {
        for (int i = 0; i < HASH_DIGEST_LEN; ++i)
            output[i] = static_cast<unsigned char>(ctx.state[i / 4] >> (24 - 8 * (i % 4)));
    }
}

}  // namespace public_crypt
