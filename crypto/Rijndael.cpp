/*
 * Implements Rijndael with 16-, 24- or 32-byte keys and blocks. Init checks the sizes, expands the
 * key into encryption round keys m_Ke and decryption round keys m_Kd, stores the starting chain
 * value and binds m_encipher and m_decipher to one mode pair. Calls that need a key return -1
 * until an Init succeeds. EncryptBlockN and DecryptBlockN dispatch through those pointers to the
 * mode routines, which walk whole blocks through EncryptBlock or DecryptBlock, either the unrolled
 * 16-byte path or a general path driven by sm_shifts. m_chain carries chaining across calls until
 * ResetChain restores the Init value.
 */
#include "crypto/Rijndael.h"

#include <algorithm>
#include <cstring>

namespace public_crypt {
namespace {

// Largest block size, so the local buffers in the CBC and CFB routines fit any block.
constexpr int kMaxBlockSize = 32;

// Words are big-endian: bytes 01 02 03 04 load as 0x01020304.
inline std::uint32_t loadWord(const unsigned char* bytes) {
    return (static_cast<std::uint32_t>(bytes[0]) << 24) | (static_cast<std::uint32_t>(bytes[1]) << 16) |
           (static_cast<std::uint32_t>(bytes[2]) << 8) | static_cast<std::uint32_t>(bytes[3]);
}

inline void storeWord(std::uint32_t word, unsigned char* bytes) {
    bytes[0] = static_cast<unsigned char>(word >> 24);
    bytes[1] = static_cast<unsigned char>(word >> 16);
    bytes[2] = static_cast<unsigned char>(word >> 8);
    bytes[3] = static_cast<unsigned char>(word);
}

inline unsigned byte3(std::uint32_t w) { return w >> 24; }
inline unsigned byte2(std::uint32_t w) { return (w >> 16) & 0xFF; }
inline unsigned byte1(std::uint32_t w) { return (w >> 8) & 0xFF; }
inline unsigned byte0(std::uint32_t w) { return w & 0xFF; }

bool isValidSize(int size) { return size == 16 || size == 24 || size == 32; }

int shiftRow(int blockSize) { return blockSize == 16 ? 0 : blockSize == 24 ? 1 : 2; }

}  // namespace

CRijndael::CRijndael(const unsigned char* key, const unsigned char* chain, int mode, int keyLength, int blockSize)
    : m_encipher(nullptr),
      m_decipher(nullptr),
      m_keyed(false),
      m_Ke{},
      m_Kd{},
      m_keyLength(0),
      m_blockSize(0),
      m_rounds(0),
      m_chain0{},
      m_chain{},
      m_tk{},
      m_a{},
      m_t{} {
    Init(key, chain, mode, keyLength, blockSize);
}

CRijndael::CRijndael(const CRijndael& other) = default;
CRijndael& CRijndael::operator=(const CRijndael& other) = default;
CRijndael::~CRijndael() = default;

int CRijndael::Init(const unsigned char* key, const unsigned char* chain, int mode, int keyLength, int blockSize) {
    // A null key or rejected size returns -1 before any member changes, so an already keyed object
    // keeps its old key and chain.
    if (key == nullptr || !isValidSize(keyLength) || !isValidSize(blockSize)) return -1;
    // A null chain means the class's default starting value sm_chain0.
    if (chain == nullptr) chain = sm_chain0;

    m_keyLength = keyLength;
    m_blockSize = blockSize;
    std::memcpy(m_chain0, chain, blockSize);
    std::memcpy(m_chain, chain, blockSize);
    // The round count follows the larger size: 16 gives 10, 24 gives 12, 32 gives 14.
    m_rounds = std::max(keyLength, blockSize) / 4 + 6;

    for (int r = 0; r <= m_rounds; ++r) {
        std::fill(std::begin(m_Ke[r]), std::end(m_Ke[r]), 0u);
        std::fill(std::begin(m_Kd[r]), std::end(m_Kd[r]), 0u);
    }

    const int keyWords = keyLength / 4;
    const int blockWords = blockSize / 4;
    // For a 16-byte key and block: 4 key words, 4 words per round key and 11 round keys, so 44
    // words are generated.
    const int roundKeyWords = (m_rounds + 1) * blockWords;
    for (int i = 0; i < keyWords; ++i) m_tk[i] = loadWord(key + 4 * i);

    int t = 0;
    // Writes the current key words in order, word t going to row t / blockWords of m_Ke and to the
    // mirrored row m_rounds - t / blockWords of m_Kd, so m_Kd[0] equals the last encryption round
    // key; it stops once every round key is full, which can cut the last group short.
    auto storeGroup = [&] {
        for (int j = 0; j < keyWords && t < roundKeyWords; ++j, ++t) {
            m_Ke[t / blockWords][t % blockWords] = m_tk[j];
            m_Kd[m_rounds - t / blockWords][t % blockWords] = m_tk[j];
        }
    };
    storeGroup();
    int rconIndex = 0;
    while (t < roundKeyWords) {
        std::uint32_t last = m_tk[keyWords - 1];
        // The last word is rotated left by one byte (byte 2 moves to the top), passed through sm_S
        // and mixed with the next round constant.
        m_tk[0] ^= (static_cast<std::uint32_t>(sm_S[byte2(last)]) << 24) ^
                   (static_cast<std::uint32_t>(sm_S[byte1(last)]) << 16) ^
                   (static_cast<std::uint32_t>(sm_S[byte0(last)]) << 8) ^
                   static_cast<std::uint32_t>(sm_S[byte3(last)]) ^
                   (static_cast<std::uint32_t>(sm_rcon[rconIndex++]) << 24);
        // Keys shorter than 8 words chain every word from its predecessor.
        if (keyWords != 8) {
            for (int i = 1; i < keyWords; ++i) m_tk[i] ^= m_tk[i - 1];
        } else {
            // With 8-word keys the middle word also passes through sm_S, without rotation, before
            // the second half is chained.
            for (int i = 1; i < keyWords / 2; ++i) m_tk[i] ^= m_tk[i - 1];
            last = m_tk[keyWords / 2 - 1];
            m_tk[keyWords / 2] ^= static_cast<std::uint32_t>(sm_S[byte0(last)]) ^
                                  (static_cast<std::uint32_t>(sm_S[byte1(last)]) << 8) ^
                                  (static_cast<std::uint32_t>(sm_S[byte2(last)]) << 16) ^
                                  (static_cast<std::uint32_t>(sm_S[byte3(last)]) << 24);
            for (int i = keyWords / 2 + 1; i < keyWords; ++i) m_tk[i] ^= m_tk[i - 1];
        }
        storeGroup();
    }

    // The inner decryption round keys go through InvMixColumns so that the
    // inverse rounds have the same table-driven shape as the forward ones.
    for (int r = 1; r < m_rounds; ++r) {
        for (int j = 0; j < blockWords; ++j) {
            const std::uint32_t w = m_Kd[r][j];
            m_Kd[r][j] = sm_U1[byte3(w)] ^ sm_U2[byte2(w)] ^ sm_U3[byte1(w)] ^ sm_U4[byte0(w)];
        }
    }

    m_keyed = true;
    // Any mode other than CBC and CFB selects the _OTHER pair, which enciphers each block on its
    // own.
    switch (mode) {
        case CBC:
            m_encipher = &CRijndael::Encrypt_CBC;
            m_decipher = &CRijndael::Decrypt_CBC;
            break;
        case CFB:
            m_encipher = &CRijndael::Encrypt_CFB;
            m_decipher = &CRijndael::Decrypt_CFB;
            break;
        default:
            m_encipher = &CRijndael::Encrypt_OTHER;
            m_decipher = &CRijndael::Decrypt_OTHER;
            break;
    }
    return 0;
}

// Forwards to the mode routine chosen by Init; that routine returns -1 unless the length is a
// non-zero multiple of the block size.
int CRijndael::EncryptBlockN(const unsigned char* input, unsigned char* output, unsigned int length) {
    if (!m_keyed || input == nullptr || output == nullptr) return -1;
    return (this->*m_encipher)(input, output, length);
}

int CRijndael::DecryptBlockN(const unsigned char* input, unsigned char* output, unsigned int length) {
    if (!m_keyed || input == nullptr || output == nullptr) return -1;
    return (this->*m_decipher)(input, output, length);
}

void CRijndael::ResetChain() {
    // Restores m_chain to the value Init copied, so the next call starts a new chain; does nothing
    // before a successful Init.
    if (m_keyed) std::memcpy(m_chain, m_chain0, m_blockSize);
}

int CRijndael::GetKeyLength() { return m_keyed ? m_keyLength : -1; }

int CRijndael::GetBlockSize() { return m_keyed ? m_blockSize : -1; }

int CRijndael::GetRounds() { return m_keyed ? m_rounds : -1; }

// 16-byte blocks only: each new column takes byte 3 of its own column, byte 2 of the next, byte 1
// of the one after and byte 0 of the one before, looked up in sm_T1 to sm_T4 and xored with the
// round key.
int CRijndael::DefEncryptBlock(const unsigned char* input, unsigned char* output) {
    if (!m_keyed) return -1;
    const std::uint32_t* key = m_Ke[0];
    std::uint32_t s0 = loadWord(input) ^ key[0];
    std::uint32_t s1 = loadWord(input + 4) ^ key[1];
    std::uint32_t s2 = loadWord(input + 8) ^ key[2];
    std::uint32_t s3 = loadWord(input + 12) ^ key[3];
    const auto& T1 = sm_T1;
    const auto& T2 = sm_T2;
    const auto& T3 = sm_T3;
    const auto& T4 = sm_T4;
    for (int r = 1; r < m_rounds; ++r) {
        key = m_Ke[r];
        const std::uint32_t t0 = T1[byte3(s0)] ^ T2[byte2(s1)] ^ T3[byte1(s2)] ^ T4[byte0(s3)] ^ key[0];
        const std::uint32_t t1 = T1[byte3(s1)] ^ T2[byte2(s2)] ^ T3[byte1(s3)] ^ T4[byte0(s0)] ^ key[1];
        const std::uint32_t t2 = T1[byte3(s2)] ^ T2[byte2(s3)] ^ T3[byte1(s0)] ^ T4[byte0(s1)] ^ key[2];
        const std::uint32_t t3 = T1[byte3(s3)] ^ T2[byte2(s0)] ^ T3[byte1(s1)] ^ T4[byte0(s2)] ^ key[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    // The last round uses sm_S alone with the same column pattern, so it skips the table mixing.
    key = m_Ke[m_rounds];
    auto lastColumn = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t k) {
        return ((static_cast<std::uint32_t>(sm_S[byte3(a)]) << 24) |
                (static_cast<std::uint32_t>(sm_S[byte2(b)]) << 16) | (static_cast<std::uint32_t>(sm_S[byte1(c)]) << 8) |
                static_cast<std::uint32_t>(sm_S[byte0(d)])) ^
               k;
    };
    storeWord(lastColumn(s0, s1, s2, s3, key[0]), output);
    storeWord(lastColumn(s1, s2, s3, s0, key[1]), output + 4);
    storeWord(lastColumn(s2, s3, s0, s1, key[2]), output + 8);
    storeWord(lastColumn(s3, s0, s1, s2, key[3]), output + 12);
    return 0;
}

int CRijndael::DefDecryptBlock(const unsigned char* input, unsigned char* output) {
    if (!m_keyed) return -1;
    const std::uint32_t* key = m_Kd[0];
    std::uint32_t s0 = loadWord(input) ^ key[0];
    std::uint32_t s1 = loadWord(input + 4) ^ key[1];
    std::uint32_t s2 = loadWord(input + 8) ^ key[2];
    std::uint32_t s3 = loadWord(input + 12) ^ key[3];
    const auto& T5 = sm_T5;
    const auto& T6 = sm_T6;
    const auto& T7 = sm_T7;
    const auto& T8 = sm_T8;
    // Decryption mirrors the pattern: byte 2 comes from the previous column and byte 0 from the
    // next, through sm_T5 to sm_T8 and m_Kd.
    for (int r = 1; r < m_rounds; ++r) {
        key = m_Kd[r];
        const std::uint32_t t0 = T5[byte3(s0)] ^ T6[byte2(s3)] ^ T7[byte1(s2)] ^ T8[byte0(s1)] ^ key[0];
        const std::uint32_t t1 = T5[byte3(s1)] ^ T6[byte2(s0)] ^ T7[byte1(s3)] ^ T8[byte0(s2)] ^ key[1];
        const std::uint32_t t2 = T5[byte3(s2)] ^ T6[byte2(s1)] ^ T7[byte1(s0)] ^ T8[byte0(s3)] ^ key[2];
        const std::uint32_t t3 = T5[byte3(s3)] ^ T6[byte2(s2)] ^ T7[byte1(s1)] ^ T8[byte0(s0)] ^ key[3];
        s0 = t0;
        s1 = t1;
        s2 = t2;
        s3 = t3;
    }
    key = m_Kd[m_rounds];
    auto lastColumn = [](std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t k) {
        return ((static_cast<std::uint32_t>(sm_Si[byte3(a)]) << 24) |
                (static_cast<std::uint32_t>(sm_Si[byte2(b)]) << 16) |
                (static_cast<std::uint32_t>(sm_Si[byte1(c)]) << 8) | static_cast<std::uint32_t>(sm_Si[byte0(d)])) ^
               k;
    };
    // The final inverse round uses sm_Si in the same mirrored column order.
    storeWord(lastColumn(s0, s3, s2, s1, key[0]), output);
    storeWord(lastColumn(s1, s0, s3, s2, key[1]), output + 4);
    storeWord(lastColumn(s2, s1, s0, s3, key[2]), output + 8);
    storeWord(lastColumn(s3, s2, s1, s0, key[3]), output + 12);
    return 0;
}

int CRijndael::EncryptBlock(const unsigned char* input, unsigned char* output) {
    if (!m_keyed) return -1;
    if (m_blockSize == 16) return DefEncryptBlock(input, output);

    const int words = m_blockSize / 4;
    // Per-row column offsets for this block size: column i draws from columns i, i + s1, i + s2
    // and i + s3 modulo the word count; entry [0] serves encryption and [1] decryption.
    const int row = shiftRow(m_blockSize);
    const int s1 = sm_shifts[row][1][0];
    const int s2 = sm_shifts[row][2][0];
    const int s3 = sm_shifts[row][3][0];
    // The state lives in the member buffers m_t and m_a, so two calls on one object must not run
    // at the same time.
    for (int i = 0; i < words; ++i) m_t[i] = loadWord(input + 4 * i) ^ m_Ke[0][i];
    for (int r = 1; r < m_rounds; ++r) {
        for (int i = 0; i < words; ++i) {
            m_a[i] = sm_T1[byte3(m_t[i])] ^ sm_T2[byte2(m_t[(i + s1) % words])] ^ sm_T3[byte1(m_t[(i + s2) % words])] ^
                     sm_T4[byte0(m_t[(i + s3) % words])] ^ m_Ke[r][i];
        }
        // m_a collects the whole new state before it replaces m_t, because every new column reads
        // several old ones.
        std::copy(m_a, m_a + words, m_t);
    }
    for (int i = 0; i < words; ++i) {
        const std::uint32_t k = m_Ke[m_rounds][i];
        output[4 * i] = static_cast<unsigned char>(sm_S[byte3(m_t[i])] ^ (k >> 24));
        output[4 * i + 1] = static_cast<unsigned char>(sm_S[byte2(m_t[(i + s1) % words])] ^ (k >> 16));
        output[4 * i + 2] = static_cast<unsigned char>(sm_S[byte1(m_t[(i + s2) % words])] ^ (k >> 8));
        output[4 * i + 3] = static_cast<unsigned char>(sm_S[byte0(m_t[(i + s3) % words])] ^ k);
    }
    return 0;
}

int CRijndael::DecryptBlock(const unsigned char* input, unsigned char* output) {
    if (!m_keyed) return -1;
    if (m_blockSize == 16) return DefDecryptBlock(input, output);

    const int words = m_blockSize / 4;
    const int row = shiftRow(m_blockSize);
    const int s1 = sm_shifts[row][1][1];
    const int s2 = sm_shifts[row][2][1];
    const int s3 = sm_shifts[row][3][1];
    for (int i = 0; i < words; ++i) m_t[i] = loadWord(input + 4 * i) ^ m_Kd[0][i];
    for (int r = 1; r < m_rounds; ++r) {
        for (int i = 0; i < words; ++i) {
            m_a[i] = sm_T5[byte3(m_t[i])] ^ sm_T6[byte2(m_t[(i + s1) % words])] ^ sm_T7[byte1(m_t[(i + s2) % words])] ^
                     sm_T8[byte0(m_t[(i + s3) % words])] ^ m_Kd[r][i];
        }
        std::copy(m_a, m_a + words, m_t);
    }
    for (int i = 0; i < words; ++i) {
        const std::uint32_t k = m_Kd[m_rounds][i];
        output[4 * i] = static_cast<unsigned char>(sm_Si[byte3(m_t[i])] ^ (k >> 24));
        output[4 * i + 1] = static_cast<unsigned char>(sm_Si[byte2(m_t[(i + s1) % words])] ^ (k >> 16));
        output[4 * i + 2] = static_cast<unsigned char>(sm_Si[byte1(m_t[(i + s2) % words])] ^ (k >> 8));
        output[4 * i + 3] = static_cast<unsigned char>(sm_Si[byte0(m_t[(i + s3) % words])] ^ k);
    }
    return 0;
}

// Zero is rejected along with partial blocks: with 16-byte blocks, 32 passes while 40 and 0 fail.
bool CRijndael::IsWholeBlocks(unsigned int length) const {
    return length != 0 && length % static_cast<unsigned int>(m_blockSize) == 0;
}

// The mode routines keep each cipher block in a local copy before writing the
// output, so every mode also works with the output over the input.

int CRijndael::Encrypt_OTHER(const unsigned char* input, unsigned char* output, unsigned int length) {
    if (!m_keyed || !IsWholeBlocks(length)) return -1;
    for (unsigned int offset = 0; offset < length; offset += m_blockSize) EncryptBlock(input + offset, output + offset);
    return 0;
}

int CRijndael::Decrypt_OTHER(const unsigned char* input, unsigned char* output, unsigned int length) {
    if (!m_keyed || !IsWholeBlocks(length)) return -1;
    for (unsigned int offset = 0; offset < length; offset += m_blockSize) DecryptBlock(input + offset, output + offset);
    return 0;
}

int CRijndael::Encrypt_CBC(const unsigned char* input, unsigned char* output, unsigned int length) {
    if (!m_keyed || !IsWholeBlocks(length)) return -1;
    for (unsigned int offset = 0; offset < length; offset += m_blockSize) {
        // CBC: the plaintext is xored into the previous cipher block, and the block enciphered in
        // place becomes both the output and the next chain value, so chaining carries over into
        // the next call.
        Xor(m_chain, input + offset);
        EncryptBlock(m_chain, m_chain);
        std::memcpy(output + offset, m_chain, m_blockSize);
    }
    return 0;
}

int CRijndael::Decrypt_CBC(const unsigned char* input, unsigned char* output, unsigned int length) {
    if (!m_keyed || !IsWholeBlocks(length)) return -1;
    unsigned char cipherBlock[kMaxBlockSize];
    for (unsigned int offset = 0; offset < length; offset += m_blockSize) {
        std::memcpy(cipherBlock, input + offset, m_blockSize);
        DecryptBlock(cipherBlock, output + offset);
        // The output is unmasked with the previous cipher block before the saved block becomes the
        // next chain value.
        Xor(output + offset, m_chain);
        std::memcpy(m_chain, cipherBlock, m_blockSize);
    }
    return 0;
}

int CRijndael::Encrypt_CFB(const unsigned char* input, unsigned char* output, unsigned int length) {
    if (!m_keyed || !IsWholeBlocks(length)) return -1;
    for (unsigned int offset = 0; offset < length; offset += m_blockSize) {
        // CFB over whole blocks: the chain is enciphered, then xoring in the plaintext gives the
        // cipher block, which is kept as the next chain.
        EncryptBlock(m_chain, m_chain);
        Xor(m_chain, input + offset);
        std::memcpy(output + offset, m_chain, m_blockSize);
    }
    return 0;
}

int CRijndael::Decrypt_CFB(const unsigned char* input, unsigned char* output, unsigned int length) {
    if (!m_keyed || !IsWholeBlocks(length)) return -1;
    unsigned char keyStream[kMaxBlockSize];
    for (unsigned int offset = 0; offset < length; offset += m_blockSize) {
        // CFB decryption also uses the forward cipher: the key stream comes from the old chain,
        // and the received cipher block becomes the new chain.
        EncryptBlock(m_chain, keyStream);
        std::memcpy(m_chain, input + offset, m_blockSize);
        Xor(keyStream, m_chain);
        std::memcpy(output + offset, keyStream, m_blockSize);
    }
    return 0;
}

int CRijndael::Xor(unsigned char* block, const unsigned char* other) {
    if (!m_keyed || block == nullptr || other == nullptr) return -1;
    // Covers m_blockSize bytes, so both pointers need a full block.
    for (int i = 0; i < m_blockSize; ++i) block[i] ^= other[i];
    return 0;
}

// Multiplies in GF(2^8) through the log and antilog tables by adding logs modulo 255; only the low
// 8 bits of each argument count, and zero is handled first because it has no logarithm.
int CRijndael::Mul(int a, int b) {
    a &= 0xFF;
    b &= 0xFF;
    if (a == 0 || b == 0) return 0;
    return sm_alog[(sm_log[a] + sm_log[b]) % 255];
}

int CRijndael::Mul4(int a, const unsigned char column[4]) {
    if ((a & 0xFF) == 0 || column == nullptr) return 0;
    std::uint32_t word = 0;
    // Multiplies each byte of the column by a and packs the results with column[0] in the top
    // byte; a zero a or a null column gives 0.
    for (int i = 0; i < 4; ++i) word = (word << 8) | static_cast<std::uint32_t>(Mul(a, column[i]));
    return static_cast<int>(word);
}

}  // namespace public_crypt
