/*
 * Implements the 64-bit SHA-2 engine. update gathers input into 128-byte blocks and compresses
 * each full one. compress loads the block as sixteen big-endian words, runs 80 unrolled rounds
 * over a rolling 16-word schedule, and adds the result into state. finish feeds the padding and
 * the 128-bit bit count back through update, then writes the state words big-endian. init must run
 * before the first update.
 */
#include "crypto/Sha512Core.h"

#include <cstring>
#include <utility>

namespace public_crypt::detail {
namespace {

// One constant per round: kRoundConstants[i] is used in round i.
constexpr std::uint64_t kRoundConstants[80] = {
    0x428a2f98d728ae22, 0x7137449123ef65cd, 0xb5c0fbcfec4d3b2f, 0xe9b5dba58189dbbc, 0x3956c25bf348b538,
    0x59f111f1b605d019, 0x923f82a4af194f9b, 0xab1c5ed5da6d8118, 0xd807aa98a3030242, 0x12835b0145706fbe,
    0x243185be4ee4b28c, 0x550c7dc3d5ffb4e2, 0x72be5d74f27b896f, 0x80deb1fe3b1696b1, 0x9bdc06a725c71235,
    0xc19bf174cf692694, 0xe49b69c19ef14ad2, 0xefbe4786384f25e3, 0x0fc19dc68b8cd5b5, 0x240ca1cc77ac9c65,
    0x2de92c6f592b0275, 0x4a7484aa6ea6e483, 0x5cb0a9dcbd41fbd4, 0x76f988da831153b5, 0x983e5152ee66dfab,
    0xa831c66d2db43210, 0xb00327c898fb213f, 0xbf597fc7beef0ee4, 0xc6e00bf33da88fc2, 0xd5a79147930aa725,
    0x06ca6351e003826f, 0x142929670a0e6e70, 0x27b70a8546d22ffc, 0x2e1b21385c26c926, 0x4d2c6dfc5ac42aed,
    0x53380d139d95b3df, 0x650a73548baf63de, 0x766a0abb3c77b2a8, 0x81c2c92e47edaee6, 0x92722c851482353b,
    0xa2bfe8a14cf10364, 0xa81a664bbc423001, 0xc24b8b70d0f89791, 0xc76c51a30654be30, 0xd192e819d6ef5218,
    0xd69906245565a910, 0xf40e35855771202a, 0x106aa07032bbd1b8, 0x19a4c116b8d2d0c8, 0x1e376c085141ab53,
    0x2748774cdf8eeb99, 0x34b0bcb5e19b48a8, 0x391c0cb3c5c95a63, 0x4ed8aa4ae3418acb, 0x5b9cca4f7763e373,
    0x682e6ff3d6b2b8a3, 0x748f82ee5defb2fc, 0x78a5636f43172f60, 0x84c87814a1f0ab72, 0x8cc702081a6439ec,
    0x90befffa23631e28, 0xa4506cebde82bde9, 0xbef9a3f7b2c67915, 0xc67178f2e372532b, 0xca273eceea26619c,
    0xd186b8c721c0c207, 0xeada7dd6cde0eb1e, 0xf57d4f7fee6ed178, 0x06f067aa72176fba, 0x0a637dc5a2c898a6,
    0x113f9804bef90dae, 0x1b710b35131c471b, 0x28db77f523047d84, 0x32caab7b40c72493, 0x3c9ebe0a15c9bebc,
    0x431d67c49c100d4c, 0x4cc5d4becb3e42b6, 0x597f299cfc657e2a, 0x5fcb6fab3ad6faec, 0x6c44198c4a475817,
};

// n must lie in 1..63, because n of 0 would shift left by 64, which is undefined. Every call
// passes a constant in that range.
inline std::uint64_t rotateRight(std::uint64_t x, int n) { return (x >> n) | (x << (64 - n)); }

// Round i with the working variables in v[8]: a is v[-i mod 8], b the next,
// and so on, so the rotation of the eight variables costs no moves once the
// rounds are unrolled. The message schedule runs in a 16-word window.
template <int i>
inline void round(std::uint64_t (&v)[8], std::uint64_t (&w)[16]) {
    // For i = 0, a..h are v[0]..v[7]; for i = 1, a is v[7]. So round 0's h becomes round 1's a,
    // and round 0's d (v[3]) becomes round 1's e.
    std::uint64_t& a = v[(8 - i % 8) % 8];
    std::uint64_t& b = v[(9 - i % 8) % 8];
    std::uint64_t& c = v[(10 - i % 8) % 8];
    std::uint64_t& d = v[(11 - i % 8) % 8];
    std::uint64_t& e = v[(12 - i % 8) % 8];
    std::uint64_t& f = v[(13 - i % 8) % 8];
    std::uint64_t& g = v[(14 - i % 8) % 8];
    std::uint64_t& h = v[(15 - i % 8) % 8];
    // w[i % 16] still holds word i-16, and slots (i+1), (i+14) and (i+9) mod 16 hold words i-15,
    // i-2 and i-7, so the new word replaces the oldest one. For i = 16: w[0] += sigma1(w[14]) +
    // w[9] + sigma0(w[1]).
    if constexpr (i >= 16) {
        const std::uint64_t w15 = w[(i + 1) % 16];
        const std::uint64_t w2 = w[(i + 14) % 16];
        w[i % 16] += (rotateRight(w2, 19) ^ rotateRight(w2, 61) ^ (w2 >> 6)) + w[(i + 9) % 16] +
                     (rotateRight(w15, 1) ^ rotateRight(w15, 8) ^ (w15 >> 7));
    }
    // Choice is written g ^ (e & (f ^ g)) and majority (a & b) | (c & (a | b)); these equal the
    // usual forms.
    const std::uint64_t t1 = h + (rotateRight(e, 14) ^ rotateRight(e, 18) ^ rotateRight(e, 41)) + (g ^ (e & (f ^ g))) +
                             kRoundConstants[i] + w[i % 16];
    const std::uint64_t t2 = (rotateRight(a, 28) ^ rotateRight(a, 34) ^ rotateRight(a, 39)) + ((a & b) | (c & (a | b)));
    d += t1;
    h = t1 + t2;
}

template <int... i>
inline void allRounds(std::uint64_t (&v)[8], std::uint64_t (&w)[16], std::integer_sequence<int, i...>) {
    (round<i>(v, w), ...);
}

void compress(std::uint64_t state[8], const unsigned char* block) {
    std::uint64_t w[16];
    for (int i = 0; i < 16; ++i) {
        std::uint64_t word = 0;
        // Big-endian: block byte 8i is the top byte of word i, and block must hold 128 bytes.
        for (int j = 0; j < 8; ++j) word = (word << 8) | block[8 * i + j];
        w[i] = word;
    }
    std::uint64_t v[8];
    for (int i = 0; i < 8; ++i) v[i] = state[i];
    allRounds(v, w, std::make_integer_sequence<int, 80>());
    for (int i = 0; i < 8; ++i) state[i] += v[i];
}

}  // namespace

void Sha512Core::init(const std::uint64_t initial[8]) {
    bitCount[0] = 0;
    bitCount[1] = 0;
    std::memcpy(state, initial, sizeof(state));
    used = 0;
    std::memset(buffer, 0, sizeof(buffer));
}

void Sha512Core::update(const unsigned char* data, unsigned int length) {
    // Null or empty input returns before the bit count changes.
    if (data == nullptr || length == 0) return;
    const std::uint64_t addedBits = static_cast<std::uint64_t>(length) << 3;
    bitCount[1] += addedBits;
    // Carries into the high word when the low word wraps.
    if (bitCount[1] < addedBits) ++bitCount[0];

    unsigned int offset = 0;
    // Fills a partial buffer first. Example: used 100 and length 200 take 28 bytes and compress
    // the buffer, then one block is compressed straight from data + 28, leaving 44 bytes buffered.
    if (used != 0) {
        const unsigned int take = length < 128 - used ? length : 128 - used;
        std::memcpy(buffer + used, data, take);
        offset = take;
        used += take;
        if (used < 128) return;
        compress(state, buffer);
        used = 0;
    }
    for (; length - offset >= 128; offset += 128) compress(state, data + offset);
    used = length - offset;
    std::memcpy(buffer, data + offset, used);
}

void Sha512Core::finish(unsigned char* output, int words) {
    unsigned char lengthBytes[16];
    // Captured before padding, because the padding's update calls add to bitCount.
    for (int i = 0; i < 8; ++i) {
        lengthBytes[i] = static_cast<unsigned char>(bitCount[0] >> (56 - 8 * i));
        lengthBytes[8 + i] = static_cast<unsigned char>(bitCount[1] >> (56 - 8 * i));
    }
    static const unsigned char padding[128] = {0x80};
    // Pads to used 112 so that the 16 length bytes close a block: used 3 pads 109, and used 120
    // pads 120. The largest pad, 128 at used 112, fits the table.
    update(padding, used < 112 ? 112 - used : 240 - used);
    update(lengthBytes, 16);
    // A null output still finishes the message and changes the state.
    if (output == nullptr) return;
    // Byte i comes from word i/8, big-endian: six words give 48 bytes and eight give 64.
    for (int i = 0; i < words * 8; ++i) output[i] = static_cast<unsigned char>(state[i / 8] >> (56 - 8 * (i % 8)));
}

}  // namespace public_crypt::detail
