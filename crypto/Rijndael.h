#pragma once

#include "crypto/Cipher.h"

#include <array>
#include <cstdint>

namespace public_crypt {

// Rijndael with 16-, 24- or 32-byte keys and blocks (AES with a 16-byte block),
// in ECB, CBC or CFB (full-block feedback). The chain runs on from call to call
// until ResetChain or Init.
//
// Encrypt/Decrypt use the padded frame: one pad-count byte p, then the cipher
// text of the input followed by p zero bytes (p < block size). The frame of
// L bytes is 1 + GetNeedLen(L) bytes long (1 byte for L = 0).
class CRijndael : public CCipher {
public:
    enum Mode : int { ECB = 0, CBC = 1, CFB = 2 };

    // Points at 32 zero bytes: the chain for callers that have none.
    static const unsigned char* const sm_chain0;

    // Keys the object unless key is null; an unkeyed object waits for Init.
    explicit CRijndael(const unsigned char* key = nullptr, const unsigned char* chain = nullptr, int mode = ECB,
                       int keyLength = 16, int blockSize = 16);
    CRijndael(const CRijndael& other);
    CRijndael& operator=(const CRijndael& other);

    // 0 on success; -1 for a null key or a key length or block size other than
    // 16, 24, 32 (the object is then left as it was). Mode 1 is CBC, 2 CFB, any
    // other ECB. A null chain means the zero chain.
    int Init(const unsigned char* key, const unsigned char* chain, int mode, int keyLength, int blockSize) override;
    // Writes the frame of the input and returns its length; -1 when not keyed,
    // -2 (nothing written) when the output capacity is below the frame length.
    int Encrypt(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                unsigned int outputCapacity) override;
    // Deciphers a frame of inputLength bytes and returns the count of plain
    // bytes in the output; -2 when the output capacity is below inputLength,
    // -1 when not keyed or the frame is malformed (bad pad count or length).
    int Decrypt(const unsigned char* input, unsigned int inputLength, unsigned char* output,
                unsigned int outputCapacity) override;
    virtual ~CRijndael();

    // Whole blocks in the selected mode, without framing: 0 on success, -1 when
    // not keyed or the length is 0 or not a multiple of the block size.
    int EncryptBlockN(const unsigned char* input, unsigned char* output, unsigned int length);
    int DecryptBlockN(const unsigned char* input, unsigned char* output, unsigned int length);

    // Starts the next call from the chain given to Init.
    void ResetChain();

    // -1 when not keyed.
    int GetKeyLength();
    int GetBlockSize();
    int GetRounds();
    // Cipher-text length for `length` plain bytes (whole blocks); 0 for length <= 0.
    int GetNeedLen(int length);

private:
    using ModeRoutine = int (CRijndael::*)(const unsigned char* input, unsigned char* output, unsigned int length);

    static const std::array<std::uint8_t, 256> sm_S;
    static const std::array<std::uint8_t, 256> sm_Si;
    static const std::array<std::uint32_t, 256> sm_T1;
    static const std::array<std::uint32_t, 256> sm_T2;
    static const std::array<std::uint32_t, 256> sm_T3;
    static const std::array<std::uint32_t, 256> sm_T4;
    static const std::array<std::uint32_t, 256> sm_T5;
    static const std::array<std::uint32_t, 256> sm_T6;
    static const std::array<std::uint32_t, 256> sm_T7;
    static const std::array<std::uint32_t, 256> sm_T8;
    static const std::array<std::uint32_t, 256> sm_U1;
    static const std::array<std::uint32_t, 256> sm_U2;
    static const std::array<std::uint32_t, 256> sm_U3;
    static const std::array<std::uint32_t, 256> sm_U4;
    static const std::array<int, 256> sm_alog;
    static const std::array<int, 256> sm_log;
    static const std::uint8_t sm_rcon[30];
    static const int sm_shifts[3][4][2];
    static const char* const sm_szErrorMsg1;
    static const char* const sm_szErrorMsg2;

    // One block of the configured size; input and output may be the same block.
    int EncryptBlock(const unsigned char* input, unsigned char* output);
    int DecryptBlock(const unsigned char* input, unsigned char* output);
    // One 16-byte block, rounds written out.
    int DefEncryptBlock(const unsigned char* input, unsigned char* output);
    int DefDecryptBlock(const unsigned char* input, unsigned char* output);

    int Encrypt_CBC(const unsigned char* input, unsigned char* output, unsigned int length);
    int Encrypt_CFB(const unsigned char* input, unsigned char* output, unsigned int length);
    int Encrypt_OTHER(const unsigned char* input, unsigned char* output, unsigned int length);
    int Decrypt_CBC(const unsigned char* input, unsigned char* output, unsigned int length);
    int Decrypt_CFB(const unsigned char* input, unsigned char* output, unsigned int length);
    int Decrypt_OTHER(const unsigned char* input, unsigned char* output, unsigned int length);

    // XORs block size bytes of `other` into `block`; -1 when not keyed.
    int Xor(unsigned char* block, const unsigned char* other);
    // GF(2^8) product through the logarithm tables.
    static int Mul(int a, int b);
    // Each byte of the column times `a`, as a big-endian word.
    static int Mul4(int a, const unsigned char column[4]);

    bool IsWholeBlocks(unsigned int length) const;

    ModeRoutine m_encipher;
    ModeRoutine m_decipher;
    bool m_keyed;
    std::uint32_t m_Ke[15][8];
    std::uint32_t m_Kd[15][8];
    int m_keyLength;
    int m_blockSize;
    int m_rounds;
    unsigned char m_chain0[32];
    unsigned char m_chain[32];
    std::uint32_t m_tk[8];
    std::uint32_t m_a[8];
    std::uint32_t m_t[8];
};

}  // namespace public_crypt
