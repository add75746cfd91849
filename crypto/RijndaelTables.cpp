// Constant tables of CRijndael, computed at compile time from GF(2^8)
// arithmetic so that no hand-typed table can hide a wrong entry.
#include "crypto/Rijndael.h"

namespace public_crypt {
namespace {

using ByteTable = std::array<std::uint8_t, 256>;
using WordTable = std::array<std::uint32_t, 256>;

constexpr int kReductionPolynomial = 0x11B;

struct GaloisTables {
    std::array<int, 256> alog{};
    std::array<int, 256> log{};
};

constexpr GaloisTables makeGaloisTables() {
    GaloisTables tables;
    tables.alog[0] = 1;
    for (int i = 1; i < 256; ++i) {
        int next = (tables.alog[i - 1] << 1) ^ tables.alog[i - 1];
        if (next & 0x100) next ^= kReductionPolynomial;
        tables.alog[i] = next;
    }
    for (int i = 1; i < 255; ++i) tables.log[tables.alog[i]] = i;
    return tables;
}

constexpr GaloisTables kGalois = makeGaloisTables();

constexpr std::uint8_t multiply(int a, int b) {
    if (a == 0 || b == 0) return 0;
    return static_cast<std::uint8_t>(kGalois.alog[(kGalois.log[a] + kGalois.log[b]) % 255]);
}

constexpr std::uint8_t rotateByteLeft(std::uint8_t value, int bits) {
    return static_cast<std::uint8_t>((value << bits) | (value >> (8 - bits)));
}

constexpr ByteTable makeSBox() {
    ByteTable box{};
    for (int x = 0; x < 256; ++x) {
        const std::uint8_t inverse = x == 0 ? 0 : static_cast<std::uint8_t>(kGalois.alog[255 - kGalois.log[x]]);
        box[x] = static_cast<std::uint8_t>(inverse ^ rotateByteLeft(inverse, 1) ^ rotateByteLeft(inverse, 2) ^
                                           rotateByteLeft(inverse, 3) ^ rotateByteLeft(inverse, 4) ^ 0x63);
    }
    return box;
}

constexpr ByteTable kSBox = makeSBox();

constexpr ByteTable makeInverseSBox() {
    ByteTable box{};
    for (int x = 0; x < 256; ++x) box[kSBox[x]] = static_cast<std::uint8_t>(x);
    return box;
}

constexpr ByteTable kInverseSBox = makeInverseSBox();

constexpr std::uint32_t column(int b0, int b1, int b2, int b3) {
    return (static_cast<std::uint32_t>(b0) << 24) | (static_cast<std::uint32_t>(b1) << 16) |
           (static_cast<std::uint32_t>(b2) << 8) | static_cast<std::uint32_t>(b3);
}

constexpr std::uint32_t rotateRight(std::uint32_t word, int bits) {
    return bits == 0 ? word : (word >> bits) | (word << (32 - bits));
}

// Column (2s, s, s, 3s) of the forward round, s = S[x].
constexpr WordTable makeEncipherTable(int rotation) {
    WordTable table{};
    for (int x = 0; x < 256; ++x) {
        const int s = kSBox[x];
        table[x] = rotateRight(column(multiply(2, s), s, s, multiply(3, s)), rotation);
    }
    return table;
}

// Column (0e·v, 09·v, 0d·v, 0b·v) of InvMixColumns, v = Si[x] or x itself.
constexpr WordTable makeInverseMixTable(int rotation, bool throughInverseSBox) {
    WordTable table{};
    for (int x = 0; x < 256; ++x) {
        const int v = throughInverseSBox ? kInverseSBox[x] : x;
        table[x] =
            rotateRight(column(multiply(0x0e, v), multiply(0x09, v), multiply(0x0d, v), multiply(0x0b, v)), rotation);
    }
    return table;
}

}  // namespace

const std::array<std::uint8_t, 256> CRijndael::sm_S = kSBox;
const std::array<std::uint8_t, 256> CRijndael::sm_Si = kInverseSBox;
const std::array<std::uint32_t, 256> CRijndael::sm_T1 = makeEncipherTable(0);
const std::array<std::uint32_t, 256> CRijndael::sm_T2 = makeEncipherTable(8);
const std::array<std::uint32_t, 256> CRijndael::sm_T3 = makeEncipherTable(16);
const std::array<std::uint32_t, 256> CRijndael::sm_T4 = makeEncipherTable(24);
const std::array<std::uint32_t, 256> CRijndael::sm_T5 = makeInverseMixTable(0, true);
const std::array<std::uint32_t, 256> CRijndael::sm_T6 = makeInverseMixTable(8, true);
const std::array<std::uint32_t, 256> CRijndael::sm_T7 = makeInverseMixTable(16, true);
const std::array<std::uint32_t, 256> CRijndael::sm_T8 = makeInverseMixTable(24, true);
const std::array<std::uint32_t, 256> CRijndael::sm_U1 = makeInverseMixTable(0, false);
const std::array<std::uint32_t, 256> CRijndael::sm_U2 = makeInverseMixTable(8, false);
const std::array<std::uint32_t, 256> CRijndael::sm_U3 = makeInverseMixTable(16, false);
const std::array<std::uint32_t, 256> CRijndael::sm_U4 = makeInverseMixTable(24, false);
const std::array<int, 256> CRijndael::sm_alog = kGalois.alog;
const std::array<int, 256> CRijndael::sm_log = kGalois.log;

const std::uint8_t CRijndael::sm_rcon[30] = {
    0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80, 0x1b, 0x36, 0x6c, 0xd8, 0xab, 0x4d, 0x9a,
    0x2f, 0x5e, 0xbc, 0x63, 0xc6, 0x97, 0x35, 0x6a, 0xd4, 0xb3, 0x7d, 0xfa, 0xef, 0xc5, 0x91,
};

// [block size 16, 24, 32][row][encipher, decipher]
const int CRijndael::sm_shifts[3][4][2] = {
    {{0, 0}, {1, 3}, {2, 2}, {3, 1}},
    {{0, 0}, {1, 5}, {2, 4}, {3, 3}},
    {{0, 0}, {1, 7}, {3, 5}, {4, 4}},
};

namespace {
const unsigned char kZeroChain[32] = {};
}  // namespace

const unsigned char* const CRijndael::sm_chain0 = kZeroChain;
const char* const CRijndael::sm_szErrorMsg1 = "Object not Initialized";
const char* const CRijndael::sm_szErrorMsg2 = "Data not multiple of Block Size";

}  // namespace public_crypt
