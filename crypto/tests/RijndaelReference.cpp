/*
 * Computes one Rijndael block encryption from field arithmetic alone. xtime and gfMultiply work in
 * GF(2^8); sBox derives each substitution on demand from a searched inverse and the affine map.
 * referenceEncryptBlock expands the key into four-byte words and runs the rounds over a 4-by-nb
 * byte state. Nothing is cached, so each sBox call searches up to 255 candidates.
 */
#include "RijndaelReference.h"

#include <algorithm>

namespace crypto_test {
namespace {

// Multiplies by x modulo x^8 + x^4 + x^3 + x + 1. 0x1B is that polynomial without its x^8 term,
// applied when the top bit shifts out; for example, 0x80 gives 0x1B.
unsigned char xtime(unsigned char x) { return static_cast<unsigned char>((x << 1) ^ ((x & 0x80) ? 0x1B : 0)); }

// Shift-and-add: each set bit of b adds a times that power of x, so a * 3 is xtime(a) ^ a.
unsigned char gfMultiply(unsigned char a, unsigned char b) {
    unsigned char product = 0;
    while (b) {
        if (b & 1) product ^= a;
        a = xtime(a);
        b >>= 1;
    }
    return product;
}

unsigned char sBox(unsigned char x) {
    // Multiplicative inverse by search, then the affine map.
    unsigned char inverse = 0;
    // Zero has no inverse. Skipping the search keeps inverse at 0, so sBox(0) is 0x63.
    for (int candidate = 1; x != 0 && candidate < 256; ++candidate) {
        if (gfMultiply(x, static_cast<unsigned char>(candidate)) == 1) {
            inverse = static_cast<unsigned char>(candidate);
            break;
        }
    }
    unsigned char result = 0x63;
    for (int bit = 0; bit < 8; ++bit) {
        // Bit i of the output XORs inverse bits i, i+4, i+5, i+6 and i+7, taken modulo 8, into the
        // matching bit of 0x63 already in result.
        const int value = ((inverse >> bit) ^ (inverse >> ((bit + 4) % 8)) ^ (inverse >> ((bit + 5) % 8)) ^
                           (inverse >> ((bit + 6) % 8)) ^ (inverse >> ((bit + 7) % 8))) &
                          1;
        result ^= static_cast<unsigned char>(value << bit);
    }
    return result;
}

}  // namespace

Bytes referenceEncryptBlock(const Bytes& key, const Bytes& block) {
    const int nk = static_cast<int>(key.size()) / 4;
    const int nb = static_cast<int>(block.size()) / 4;
    // For example, a 16-byte key and block give 4 + 6 = 10 rounds, and a 32-byte key gives 14.
    const int rounds = std::max(nk, nb) + 6;

    // Key expansion into (rounds + 1) * nb four-byte words.
    std::vector<Bytes> words;
    for (int i = 0; i < nk; ++i) words.push_back(Bytes(key.begin() + 4 * i, key.begin() + 4 * i + 4));
    unsigned char rcon = 1;
    for (int i = nk; i < (rounds + 1) * nb; ++i) {
        Bytes temp = words[i - 1];
        // Every nk-th word is rotated, substituted and XORed with the round constant. xtime
        // doubles that constant each time: 1, 2, 4 and so on up to 0x80, then 0x1B.
        if (i % nk == 0) {
            std::rotate(temp.begin(), temp.begin() + 1, temp.end());
            for (auto& b : temp) b = sBox(b);
            temp[0] ^= rcon;
            rcon = xtime(rcon);
        } else if (nk > 6 && i % nk == 4) {
            for (auto& b : temp) b = sBox(b);
        }
        for (int j = 0; j < 4; ++j) temp[j] ^= words[i - nk][j];
        words.push_back(temp);
    }

    // state[row][column]
    std::vector<Bytes> state(4, Bytes(nb));
    // Input byte 4c + r fills row r of column c.
    for (int c = 0; c < nb; ++c)
        for (int r = 0; r < 4; ++r) state[r][c] = block[4 * c + r];
    auto addRoundKey = [&](int round) {
        for (int c = 0; c < nb; ++c)
            for (int r = 0; r < 4; ++r) state[r][c] ^= words[round * nb + c][r];
    };
    // Row shifts are 1, 2 and 3 for 4 or 6 columns, and 1, 3 and 4 for 8.
    const int offsets[4] = {0, 1, nb == 8 ? 3 : 2, nb == 8 ? 4 : 3};

    addRoundKey(0);
    for (int round = 1; round <= rounds; ++round) {
        for (auto& row : state)
            for (auto& b : row) b = sBox(b);
        for (int r = 1; r < 4; ++r) std::rotate(state[r].begin(), state[r].begin() + offsets[r], state[r].end());
        // The last round leaves out MixColumns.
        if (round != rounds) {
            for (int c = 0; c < nb; ++c) {
                const unsigned char a0 = state[0][c], a1 = state[1][c], a2 = state[2][c], a3 = state[3][c];
                state[0][c] = gfMultiply(a0, 2) ^ gfMultiply(a1, 3) ^ a2 ^ a3;
                state[1][c] = a0 ^ gfMultiply(a1, 2) ^ gfMultiply(a2, 3) ^ a3;
                state[2][c] = a0 ^ a1 ^ gfMultiply(a2, 2) ^ gfMultiply(a3, 3);
                state[3][c] = gfMultiply(a0, 3) ^ a1 ^ a2 ^ gfMultiply(a3, 2);
            }
        }
        addRoundKey(round);
    }

    Bytes out(block.size());
    for (int c = 0; c < nb; ++c)
        for (int r = 0; r < 4; ++r) out[4 * c + r] = state[r][c];
    return out;
}

}  // namespace crypto_test
